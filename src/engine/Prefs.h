#pragma once
// The key-value preference store: 32-bit ints and texts under text keys.
// Writes are visible to reads at once and reach the device on flush.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class PreferenceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;
    // A key that holds the other kind of value reads as absent.
    virtual int32_t getInt(const std::string& key, int32_t def) = 0;
    virtual void setInt(const std::string& key, int32_t value) = 0;
    virtual std::string getString(const std::string& key, const std::string& def) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual bool hasKey(const std::string& key) = 0;
    // Whether the key holds a text (false for an integer or no value); for
    // tools that read a key of either kind without a warning.
    virtual bool holdsText(const std::string& key) = 0;
    virtual void flush() = 0;
    // End of frame: one write carries every flush of the frame.
    virtual void endOfFrame(double /*now*/) {}
    // Focus loss, pause and quit: write what was flushed now.
    virtual void writeNow() {}
};

using PrefValue = std::variant<int32_t, std::string>;
struct SaveFileContents;

// In memory, for tests: fault injection and a restart that keeps only what was flushed.
class MemoryPreferenceStore : public PreferenceStore {
  public:
    enum class Op { GetInt, SetInt, GetString, SetString, HasKey, Flush, Any };
    int32_t getInt(const std::string& key, int32_t def) override;
    void setInt(const std::string& key, int32_t value) override;
    std::string getString(const std::string& key, const std::string& def) override;
    void setString(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) override;
    bool holdsText(const std::string& key) override;
    void flush() override;

    // The next `count` calls of `op` fail with `message`.
    void failNext(Op op, int count, std::string message);
    // The next `count` calls touching `key` fail with `message`.
    void failKey(const std::string& key, int count, std::string message);
    void clearFaults();
    // Drops every write that was not flushed, as after the process was killed.
    void simulateRestart() { live_ = flushed_; }
    int flushCount() const { return flushes_; }
    const std::map<std::string, PrefValue>& values() const { return live_; }
    const std::map<std::string, PrefValue>& flushedValues() const { return flushed_; }

  private:
    void check(Op op, const std::string* key);
    std::map<std::string, PrefValue> live_, flushed_;
    struct Fault {
        Op op;
        std::string key;
        int count;
        std::string message;
    };
    std::vector<Fault> faults_;
    int flushes_ = 0;
};

// One JSON file: an object from key to integer or string. Flushes coalesce into
// one atomic write at the end of the frame (temporary file, fsync, rename),
// keeping the previous good file as "<name>.bak"; a write that cannot keep it
// fails and is retried. A damaged file is kept aside as "<name>.damaged-<time>";
// a file with some bad values keeps its good keys, and takes the ones it lost
// from the backup when the backup has them. Anything but a regular file
// under either name is damaged. The store does not guard against a second
// process on the same file: the front end locks the save folder for that.
class FilePreferenceStore : public PreferenceStore {
  public:
    explicit FilePreferenceStore(std::filesystem::path file);
    ~FilePreferenceStore() override;
    int32_t getInt(const std::string& key, int32_t def) override;
    void setInt(const std::string& key, int32_t value) override;
    std::string getString(const std::string& key, const std::string& def) override;
    void setString(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) override;
    bool holdsText(const std::string& key) override;
    void flush() override { dirty_ = true; }
    void endOfFrame(double now) override;
    void writeNow() override;

    const std::filesystem::path& path() const { return file_; }
    bool pendingWrite() const { return dirty_; }
    int writeCount() const { return writes_; }
    // Why the latest write failed; empty once a write succeeded.
    const std::string& lastWriteError() const { return lastError_; }
    // A save larger than this, measured as the writer writes it, is refused as
    // damaged and never written.
    static constexpr uintmax_t kMaxFileBytes = 8u << 20;
    // Where a simulated crash happens during a write (tests).
    enum class CrashPoint { None, AfterTempWrite, InBackupReplacement, AfterBackup };
    void setCrashPoint(CrashPoint p) { crash_ = p; }
    // Drops pending writes (a killed process).
    void abandon() {
        dirty_ = false;
        abandoned_ = true;
    }
    struct SimulatedCrash {};
    // Tests: damaged files cannot be moved aside, as in a read-only folder.
    static inline bool refuseMovesAside = false;
    // What the start found wrong with the save and its backup, as logged; empty for a sound save.
    const std::vector<std::string>& startupReport() const { return startupReport_; }
    // Asked before every write; false (with the reason) refuses the write, as
    // when the save folder is no longer this game's.
    void setWriteGuard(std::function<bool(std::string&)> guard) { guard_ = std::move(guard); }

  private:
    // False when the file as a whole is damaged; otherwise its values and the keys left out.
    bool load(const std::filesystem::path& p, std::string& reason, SaveFileContents& contents);
    void note(bool error, const std::string& line);
    // A read of a key that holds the other kind of value.
    void wrongKind(const std::string& key, const char* what);
    bool write(std::string& reason);
    // The file's text for these values.
    static std::string render(const std::unordered_map<std::string, PrefValue>& values);
    std::filesystem::path file_;
    std::unordered_map<std::string, PrefValue> values_;
    bool dirty_ = false;
    bool abandoned_ = false;
    // The file on disk is damaged and is still where it was (not kept aside).
    bool mainDamaged_ = false;
    std::string lastError_;
    double retryAt_ = -1;
    int writes_ = 0;
    CrashPoint crash_ = CrashPoint::None;
    std::vector<std::string> startupReport_;
    std::set<std::string> wrongKindReported_;
    std::function<bool(std::string&)> guard_;
};

}  // namespace engine
