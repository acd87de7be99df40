/*
 * Keeps integer and text preferences by key in two stores. The memory store can be told to throw
 * on chosen calls and copies its live values aside on flush. The file store loads a JSON object
 * when constructed, falling back to a backup, and serves reads from memory. endOfFrame and
 * writeNow save while dirty_ is set and abandoned_ is not; both go through write, which replaces
 * the file by way of a temporary one so that an interrupted save leaves the previous contents in
 * place.
 */
#include "engine/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/Json.h"
#include "engine/Log.h"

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
    // A key that holds the other type reads as the default; nothing is converted.
    if (it == live_.end() || !std::holds_alternative<int32_t>(it->second)) return def;
    return std::get<int32_t>(it->second);
}
void MemoryPreferenceStore::setInt(const std::string& key, int32_t value) {
    // Checked before the change, so a fault leaves the old value in place.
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

// Keeps a damaged file for inspection instead of writing over it later.
static void moveAside(const fs::path& p) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    fs::path aside = withSuffix(p, std::string(".damaged-") + stamp);
    std::error_code ec;
    fs::rename(p, aside, ec);
    if (ec)
        Log::error("Could not move the damaged save file aside to " + aside.string() + ": " + ec.message());
    else
        Log::warning("The damaged save file was moved to " + aside.string());
}

// Tries the main file, then the .bak file, and starts empty if neither loads.
FilePreferenceStore::FilePreferenceStore(fs::path file) : file_(std::move(file)) {
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    bool missing = !fs::exists(file_);
    if (!missing) {
        std::string reason;
        if (load(file_, reason)) return;
        Log::error("Save file " + file_.string() + " is damaged (" + reason + ")");
        moveAside(file_);
    }
    fs::path bak = withSuffix(file_, ".bak");
    if (!fs::exists(bak)) return;
    std::string breason;
    if (load(bak, breason)) {
        Log::warning(missing ? "Save file " + file_.string() + " is missing; using the backup " + bak.string()
                             : "Using the backup save file " + bak.string());
        // Marks the recovered values for saving, so the main file is recreated by the next write.
        dirty_ = true;
        return;
    }
    values_.clear();
    Log::error("The backup save file " + bak.string() + " is damaged" + (missing ? "" : " too") + " (" +
               breason + ")");
    // The next writes would replace it: keep it aside as well.
    moveAside(bak);
}

FilePreferenceStore::~FilePreferenceStore() {
    if (dirty_ && !abandoned_) writeNow();
}

// Reads into a local map and replaces values_ only at the end, so a file refused halfway leaves
// nothing behind. One bad entry refuses the whole file.
bool FilePreferenceStore::load(const fs::path& p, std::string& reason) {
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        reason = "cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    Json j;
    try {
        j = Json::parse(ss.str());
    } catch (const std::exception& e) {
        reason = std::string("not valid JSON: ") + e.what();
        return false;
    }
    if (!j.is_object()) {
        reason = "not a JSON object";
        return false;
    }
    std::unordered_map<std::string, PrefValue> vals;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it->is_number_integer()) {
            // Unsigned values beyond the signed range would wrap when read as signed.
            bool huge = it->is_number_unsigned() && it->get<unsigned long long>() > INT32_MAX;
            // Without the check above, 18446744073709551615 would read as -1 and pass the range
            // test; 3000000000 is refused as well.
            auto v = it->get<long long>();
            if (huge || v < INT32_MIN || v > INT32_MAX) {
                reason = "the value of '" + it.key() + "' is out of range";
                return false;
            }
            vals[it.key()] = static_cast<int32_t>(v);
        } else if (it->is_string()) {
            vals[it.key()] = it->get<std::string>();
        } else {
            reason = "the value of '" + it.key() + "' is neither an integer nor a text";
            return false;
        }
    }
    values_ = std::move(vals);
    return true;
}

int32_t FilePreferenceStore::getInt(const std::string& key, int32_t def) {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int32_t>(it->second)) return def;
    return std::get<int32_t>(it->second);
}
void FilePreferenceStore::setInt(const std::string& key, int32_t value) {
    values_[key] = value;
}
std::string FilePreferenceStore::getString(const std::string& key, const std::string& def) {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return def;
    return std::get<std::string>(it->second);
}
void FilePreferenceStore::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
}
bool FilePreferenceStore::hasKey(const std::string& key) {
    return values_.count(key) != 0;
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

// The order is what protects the save: write and sync the temporary file, link the old file as
// backup, rename, sync the directory. On failure dirty_ stays set, so a later call tries again.
bool FilePreferenceStore::write(std::string& reason) {
    // Sorted keys make the file stable between writes.
    std::map<std::string, const PrefValue*> sorted;
    for (auto& [k, v] : values_)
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
    fs::path tmp = withSuffix(file_, ".tmp");
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        reason = tmp.string() + ": " + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    // write may take only part of the data or be interrupted by a signal, so the loop goes on from
    // done.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            reason = tmp.string() + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // Must precede the rename; otherwise a power loss could leave the new name on a file whose
    // data never reached the disk.
    if (::fsync(fd) != 0) {
        reason = tmp.string() + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    ::close(fd);
    if (crash_ == CrashPoint::AfterTempWrite) throw SimulatedCrash{};
    // The previous good file becomes the backup; the file itself is replaced atomically.
    fs::path bak = withSuffix(file_, ".bak");
    if (fs::exists(file_)) {
        ::unlink(bak.c_str());
        // The hard link gives the old file a second name, which keeps its contents when the rename
        // takes the first one away. The unlink comes first because link fails if the name exists;
        // the copy serves file systems without hard links.
        if (::link(file_.c_str(), bak.c_str()) != 0) {
            std::error_code ec;
            fs::copy_file(file_, bak, fs::copy_options::overwrite_existing, ec);
        }
    }
    if (crash_ == CrashPoint::AfterBackup) throw SimulatedCrash{};
    // The temporary file sits in the same directory, so both names share a file system, which
    // rename needs.
    if (::rename(tmp.c_str(), file_.c_str()) != 0) {
        reason = file_.string() + ": " + std::strerror(errno);
        return false;
    }
    if (file_.has_parent_path()) {
        // Syncing the directory makes the rename itself survive a power loss; a failure here is
        // not reported, as the new file is already in place.
        int dfd = ::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    dirty_ = false;
    ++writes_;
    return true;
}

}  // namespace engine
