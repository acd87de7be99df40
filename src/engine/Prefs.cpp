#include "engine/Prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/SaveFileParser.h"

namespace engine {

// ---------------------------------------------------------------- memory store

void MemoryPreferenceStore::check(Op op, const std::string* key) {
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        // A fault with an empty key matches by operation, one with a key matches any call on that
        // key. With no other fault queued, after failNext(Op::SetInt, 2) the next two setInt calls
        // throw and the third works.
        bool hit = it->key.empty() ? (it->op == op || it->op == Op::Any) : (key && *key == it->key);
        if (!hit) continue;
        // Copied first, because erase destroys the fault that holds it.
        std::string msg = it->message;
        if (--it->count <= 0) faults_.erase(it);
        throw PreferenceError(msg);
    }
}

int32_t MemoryPreferenceStore::getInt(const std::string& key, int32_t def) {
    check(Op::GetInt, &key);
    auto it = live_.find(key);
    if (it == live_.end() || !std::holds_alternative<int32_t>(it->second)) return def;
    return std::get<int32_t>(it->second);
}
void MemoryPreferenceStore::setInt(const std::string& key, int32_t value) {
    check(Op::SetInt, &key);
    live_[key] = value;
}
std::string MemoryPreferenceStore::getString(const std::string& key, const std::string& def) {
    check(Op::GetString, &key);
    auto it = live_.find(key);
    if (it == live_.end() || !std::holds_alternative<std::string>(it->second)) return def;
    return std::get<std::string>(it->second);
}
void MemoryPreferenceStore::setString(const std::string& key, const std::string& value) {
    check(Op::SetString, &key);
    live_[key] = value;
}
bool MemoryPreferenceStore::hasKey(const std::string& key) {
    check(Op::HasKey, &key);
    return live_.count(key) != 0;
}
bool MemoryPreferenceStore::holdsText(const std::string& key) {
    check(Op::HasKey, &key);
    auto it = live_.find(key);
    return it != live_.end() && std::holds_alternative<std::string>(it->second);
}
void MemoryPreferenceStore::flush() {
    check(Op::Flush, nullptr);
    flushed_ = live_;
    ++flushes_;
}
void MemoryPreferenceStore::failNext(Op op, int count, std::string message) {
    faults_.push_back({op, {}, count, std::move(message)});
}
void MemoryPreferenceStore::failKey(const std::string& key, int count, std::string message) {
    faults_.push_back({Op::Any, key, count, std::move(message)});
}
void MemoryPreferenceStore::clearFaults() {
    faults_.clear();
}

// ---------------------------------------------------------------- file store

namespace fs = std::filesystem;

static fs::path withSuffix(const fs::path& p, const std::string& suffix) {
    // Appends to the whole name: save.json gives save.json.bak, whereas replacing the extension
    // would lose .json.
    return fs::path(p.string() + suffix);
}

// Keeps a damaged file for inspection instead of writing over it later. An
// earlier copy is never replaced: a hard link fails on a taken name, where a
// rename would not; copies within the same second are numbered.
static bool moveAside(const fs::path& p) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string problem;
    if (FilePreferenceStore::refuseMovesAside) problem = "the folder is read-only";
    for (int n = 1; n <= 1000 && problem.empty(); ++n) {
        fs::path aside =
            withSuffix(p, std::string(".damaged-") + stamp + (n > 1 ? "-" + std::to_string(n) : ""));
        if (::link(p.c_str(), aside.c_str()) == 0) {
            if (::unlink(p.c_str()) == 0) {
                Log::warning("The damaged save file was moved to " + aside.string());
                return true;
            }
            problem = aside.string() + ": " + std::strerror(errno);
            ::unlink(aside.c_str());
            break;
        }
        if (errno == EEXIST) continue;
        if (errno == EPERM || errno == ENOTSUP || errno == EXDEV || errno == EMLINK) {
            // No hard links on this file system: a rename to a name not yet taken.
            std::error_code ec;
            if (fs::exists(aside, ec)) continue;
            fs::rename(p, aside, ec);
            if (!ec) {
                Log::warning("The damaged save file was moved to " + aside.string());
                return true;
            }
            problem = aside.string() + ": " + ec.message();
            break;
        }
        problem = aside.string() + ": " + std::strerror(errno);
        break;
    }
    if (problem.empty()) problem = "every name for it is taken";
    Log::error("Could not move the damaged save file " + p.string() + " aside (" + problem + ")");
    return false;
}

FilePreferenceStore::FilePreferenceStore(fs::path file) : file_(std::move(file)) {
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    const fs::path bak = withSuffix(file_, ".bak");
    // A link that leads nowhere is there (and damaged), not missing.
    bool missing = !fs::exists(fs::symlink_status(file_, ec));
    if (!missing) {
        std::string reason;
        SaveFileContents main;
        if (load(file_, reason, main)) {
            values_ = std::move(main.values);
            // The game never removes a key, so one the backup holds and the
            // save lacks was lost from the save (a value it could not read, a
            // key spoilt by a changed byte): it is taken from the backup.
            SaveFileContents backup;
            std::string breason;
            bool backupGood = fs::exists(fs::symlink_status(bak, ec)) && load(bak, breason, backup);
            std::map<std::string, std::string> unreadable;  // key -> what was wrong with it
            for (size_t i = 0; i < main.refusedKeys.size(); ++i)
                if (!values_.count(main.refusedKeys[i])) unreadable[main.refusedKeys[i]] = main.refused[i];
            std::map<std::string, const PrefValue*> restored;
            if (backupGood)
                for (const auto& [key, value] : backup.values)
                    if (!values_.count(key)) restored[key] = &value;
            if (unreadable.empty() && restored.empty()) return;
            for (const auto& [key, problem] : unreadable)
                if (!restored.count(key))
                    note(true, "Save file " + file_.string() + ": " + problem + "; the key is left out");
            for (const auto& [key, value] : restored)
                values_[key] = *value;
            // Taken back only while the save can still be written.
            const bool fits = restored.empty() || render(values_).size() <= kMaxFileBytes;
            for (const auto& [key, value] : restored) {
                auto bad = unreadable.find(key);
                const std::string what = bad != unreadable.end() ? bad->second : "'" + key + "' is missing";
                if (fits) {
                    note(false, "Save file " + file_.string() + ": " + what +
                                    "; the value the backup save file " + bak.string() + " holds is used");
                } else {
                    values_.erase(key);
                    note(true, "Save file " + file_.string() + ": " + what + "; the backup save file " +
                                   bak.string() + " holds it, but with it the save would pass the " +
                                   std::to_string(kMaxFileBytes) + " bytes a save file may hold: left out");
                }
            }
            // Every good key stays; the file itself is kept aside and written anew.
            mainDamaged_ = !moveAside(file_);
            dirty_ = true;
            return;
        }
        note(true, "Save file " + file_.string() + " is damaged (" + reason + ")");
        mainDamaged_ = !moveAside(file_);
    }
    if (!fs::exists(fs::symlink_status(bak, ec))) return;
    std::string breason;
    SaveFileContents backup;
    if (load(bak, breason, backup)) {
        values_ = std::move(backup.values);
        note(false, missing ? "Save file " + file_.string() + " is missing; using the backup " + bak.string()
                            : "Using the backup save file " + bak.string());
        for (const std::string& r : backup.refused)
            note(true, "Backup save file " + bak.string() + ": " + r + "; the key is left out");
        dirty_ = true;
        return;
    }
    values_.clear();
    note(true, "The backup save file " + bak.string() + " is damaged" + (missing ? "" : " too") + " (" +
                   breason + ")");
    // The next writes would replace it: keep it aside as well.
    moveAside(bak);
}

void FilePreferenceStore::note(bool error, const std::string& line) {
    if (error)
        Log::error(line);
    else
        Log::warning(line);
    startupReport_.push_back(line);
}

FilePreferenceStore::~FilePreferenceStore() {
    if (dirty_ && !abandoned_) writeNow();
}

// What a save file's path holds when it is no regular file, for the log.
static std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

bool FilePreferenceStore::load(const fs::path& p, std::string& reason, SaveFileContents& contents) {
    // Without blocking: a FIFO would wait for a writer in open(), deaf to a
    // termination request. Only a regular file is read, and never more than
    // one byte past the limit (a device can go on for ever).
    int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        reason = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        reason = std::string("cannot be read: ") + std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = "it is " + kindOf(st.st_mode) + ", not a regular file";
        ::close(fd);
        return false;
    }
    auto tooLarge = [&](const std::string& size) {
        reason = "it is " + size + " bytes, more than the " + std::to_string(kMaxFileBytes) +
                 " bytes a save file may hold";
        return false;
    };
    if (static_cast<uintmax_t>(st.st_size) > kMaxFileBytes) {
        ::close(fd);
        return tooLarge(std::to_string(st.st_size));
    }
    std::string text(static_cast<size_t>(st.st_size) + 1, '\0');
    size_t got = 0;
    while (true) {
        if (got == text.size()) {
            if (text.size() > kMaxFileBytes) break;
            text.resize(std::min<size_t>(text.size() * 2, kMaxFileBytes + 1));
        }
        ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = std::string("cannot be read: ") + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    // The file grew while it was read.
    if (got > kMaxFileBytes) return tooLarge("more than " + std::to_string(kMaxFileBytes));
    text.resize(got);
    if (!SaveFileParser::parse(text, contents, reason)) return false;
    // The size the writer would give these values is the one measure of a
    // save, so a file that loads can always be written again.
    size_t written = render(contents.values).size();
    if (written > kMaxFileBytes) {
        reason = "as the game writes it, it would be " + std::to_string(written) + " bytes, more than the " +
                 std::to_string(kMaxFileBytes) + " bytes a save file may hold";
        return false;
    }
    return true;
}

int32_t FilePreferenceStore::getInt(const std::string& key, int32_t def) {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (!std::holds_alternative<int32_t>(it->second)) {
        wrongKind(key, "a text where an integer");
        return def;
    }
    return std::get<int32_t>(it->second);
}
void FilePreferenceStore::setInt(const std::string& key, int32_t value) {
    values_[key] = value;
}
std::string FilePreferenceStore::getString(const std::string& key, const std::string& def) {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (!std::holds_alternative<std::string>(it->second)) {
        wrongKind(key, "an integer where a text");
        return def;
    }
    return std::get<std::string>(it->second);
}

void FilePreferenceStore::wrongKind(const std::string& key, const char* what) {
    // Once per key: the game may read it every frame.
    if (!wrongKindReported_.insert(key).second) return;
    Log::error("Save file " + file_.string() + ": the value of '" + key + "' is " + what +
               " is expected; it reads as the default");
}
void FilePreferenceStore::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
}
bool FilePreferenceStore::hasKey(const std::string& key) {
    return values_.count(key) != 0;
}
bool FilePreferenceStore::holdsText(const std::string& key) {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<std::string>(it->second);
}

void FilePreferenceStore::endOfFrame(double now) {
    if (!dirty_ || abandoned_) return;
    // A negative retryAt_ means no retry is pending. After a failure at now = 10.0, calls are
    // skipped until now reaches 11.0, which keeps a full disk from causing an attempt and a log
    // line every frame.
    if (retryAt_ >= 0 && now < retryAt_) return;
    std::string reason;
    if (write(reason)) {
        retryAt_ = -1;
    } else {
        Log::error("Could not write the save file " + file_.string() + " (" + reason + "); will retry");
        retryAt_ = now + 1.0;
    }
}

void FilePreferenceStore::writeNow() {
    if (!dirty_ || abandoned_) return;
    std::string reason;
    if (!write(reason))
        Log::error("Could not write the save file " + file_.string() + " (" + reason + "); will retry");
}

std::string FilePreferenceStore::render(const std::unordered_map<std::string, PrefValue>& values) {
    // Sorted keys make the file stable between writes.
    std::map<std::string, const PrefValue*> sorted;
    for (auto& [k, v] : values)
        sorted[k] = &v;
    // A text that is not valid UTF-8 keeps its place with U+FFFD for the bad
    // bytes instead of failing every write (and the frame) from now on.
    auto quoted = [](const std::string& t) {
        return Json(t).dump(-1, ' ', false, Json::error_handler_t::replace);
    };
    std::string text = "{";
    bool first = true;
    for (auto& [k, v] : sorted) {
        text += first ? "\n    " : ",\n    ";
        first = false;
        text += quoted(k);
        text += ": ";
        if (std::holds_alternative<int32_t>(*v))
            text += std::to_string(std::get<int32_t>(*v));
        else
            text += quoted(std::get<std::string>(*v));
    }
    text += first ? "}\n" : "\n}\n";
    return text;
}

bool FilePreferenceStore::write(std::string& reason) {
    if (guard_ && !guard_(reason)) {
        lastError_ = reason;
        return false;
    }
    std::string text = render(values_);
    if (text.size() > kMaxFileBytes) {
        // A file the next start would refuse is not written at all.
        reason = "the save would be " + std::to_string(text.size()) + " bytes, more than the " +
                 std::to_string(kMaxFileBytes) + " bytes a save file may hold";
        lastError_ = reason;
        return false;
    }
    fs::path tmp = withSuffix(file_, ".tmp");
    auto failed = [&](const std::string& what) {
        reason = what + ": " + std::strerror(errno);
        lastError_ = reason;
        return false;
    };
    // A fresh file of our own: whatever sits under the temporary name (a FIFO
    // that would block, a link to elsewhere) is not written through.
    ::unlink(tmp.c_str());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return failed(tmp.string());
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            failed(tmp.string());
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        failed(tmp.string());
        ::close(fd);
        return false;
    }
    ::close(fd);
    if (crash_ == CrashPoint::AfterTempWrite) throw SimulatedCrash{};
    // A damaged file that could not be kept aside at start-up: try again now,
    // and never let its bytes become the backup.
    if (mainDamaged_ && moveAside(file_)) mainDamaged_ = false;
    // The previous good file becomes the backup, atomically like the file
    // itself: linked to a temporary name, then renamed over the old backup, so
    // a kill between the two steps still leaves a backup.
    // Without a backup the file is not replaced: the write fails, is logged
    // and retried, and the previous good copy stays where it is.
    fs::path bak = withSuffix(file_, ".bak");
    std::error_code ec;
    if (!mainDamaged_ && fs::exists(file_, ec)) {
        fs::path bakTmp = withSuffix(file_, ".bak.tmp");
        ::unlink(bakTmp.c_str());
        if (::link(file_.c_str(), bakTmp.c_str()) != 0) {
            fs::copy_file(file_, bakTmp, fs::copy_options::overwrite_existing, ec);
            if (ec) {
                reason = "the backup " + bakTmp.string() + " could not be made: " + ec.message();
                lastError_ = reason;
                return false;
            }
        }
        if (crash_ == CrashPoint::InBackupReplacement) throw SimulatedCrash{};
        if (::rename(bakTmp.c_str(), bak.c_str()) != 0) {
            const int renameError = errno;
            ::unlink(bakTmp.c_str());
            errno = renameError;
            return failed("the backup " + bak.string() + " could not be replaced");
        }
    }
    if (crash_ == CrashPoint::AfterBackup) throw SimulatedCrash{};
    if (::rename(tmp.c_str(), file_.c_str()) != 0) return failed(file_.string());
    mainDamaged_ = false;
    if (file_.has_parent_path()) {
        int dfd = ::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    dirty_ = false;
    lastError_.clear();
    ++writes_;
    return true;
}

}  // namespace engine
