/*
 * Checks how two preference stores, one in memory and one backed by a JSON save with a backup
 * beside it, keep values across flushes, restarts, damage and interrupted writes, and how the
 * device clock converts, formats and parses times. A file test plants bytes in its own folder,
 * then constructs a store, because reading, repair and reporting happen in the constructor.
 * Changes go through set, flush, then writeNow() or endOfFrame(); a second store on the same path
 * shows what reached the disk. A LogCapture has to be alive before the store it watches is
 * constructed, or the startup messages are missed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A restart goes back to the state of the last flush: 10 was flushed and 20 was not, so 10 comes
// back, although 20 was readable until then.
TEST(MemoryStore, WritesAreVisibleAtOnceAndOnlyFlushedOnesSurviveARestart) {
    MemoryPreferenceStore s;
    s.setInt("CoinAmount", 10);
    s.setString("Language", "en");
    EXPECT_EQ(s.getInt("CoinAmount", 0), 10);
    EXPECT_EQ(s.getInt("Language", -1), -1);  // a text is not an int
    s.flush();
    s.setInt("CoinAmount", 20);
    s.simulateRestart();
    EXPECT_EQ(s.getInt("CoinAmount", 0), 10);
    EXPECT_EQ(s.getString("Language", ""), "en");
    EXPECT_FALSE(s.hasKey("Nope"));
}

TEST(MemoryStore, FaultsByOperationAndByKey) {
    MemoryPreferenceStore s;
    s.failNext(MemoryPreferenceStore::Op::Flush, 1, "disk full");
    try {
        s.flush();
        // Reached only when flush() did not throw; without it a store that ignores the planned
        // fault would pass.
        FAIL();
    } catch (const PreferenceError& e) {
        EXPECT_STREQ(e.what(), "disk full");
    }
    s.flush();  // only the next one failed
    // The count is spent by reads and writes of the key alike: the getInt takes the first fault,
    // the setInt the second, and the next setInt goes through. Other keys are untouched.
    s.failKey("JemAmount", 2, "locked");
    EXPECT_THROW(s.getInt("JemAmount", 0), PreferenceError);
    EXPECT_THROW(s.setInt("JemAmount", 1), PreferenceError);
    EXPECT_NO_THROW(s.setInt("JemAmount", 1));
    EXPECT_NO_THROW(s.setInt("CoinAmount", 1));
}

// Gives a test its own folder, named after the process and the test, so that cases run side by
// side in several processes do not see each other's saves.
class FileStore : public ::testing::Test {
  protected:
    fs::path dir;
    FileStore() {
        Log::setConsole(false);
        dir = fs::temp_directory_path() / ("hamlet-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that was killed may have left a folder of the same
        // name; its files would be read as a save.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~FileStore() override { fs::remove_all(dir); }
    fs::path file() const { return dir / "prefs.json"; }
};

// flush() only marks the values as due, so 100 of them cost no write until endOfFrame(). The
// second endOfFrame() finds nothing newly flushed and leaves the count at 1.
TEST_F(FileStore, FlushesCoalesceIntoOneWriteAtTheEndOfTheFrame) {
    {
        FilePreferenceStore s(file());
        for (int i = 0; i < 100; ++i) {
            s.setInt("k" + std::to_string(i), i);
            s.flush();
        }
        EXPECT_EQ(s.writeCount(), 0);
        s.endOfFrame(0);
        EXPECT_EQ(s.writeCount(), 1);
        s.endOfFrame(0.02);
        EXPECT_EQ(s.writeCount(), 1);
    }
    // Opened after the first store's scope has ended, so the value can only come from the disk.
    FilePreferenceStore again(file());
    EXPECT_EQ(again.getInt("k99", 0), 99);
}

// What gets written is the state as of the last flush, not the live values: a = 2 was set after
// it, so neither endOfFrame() nor the end of the store's life may carry it to the disk.
TEST_F(FileStore, UnflushedValuesAreNotWritten) {
    {
        FilePreferenceStore s(file());
        s.setInt("a", 1);
        s.flush();
        s.writeNow();
        s.setInt("a", 2);  // never flushed
        s.endOfFrame(0);
    }
    FilePreferenceStore again(file());
    EXPECT_EQ(again.getInt("a", 0), 1);
}

// Both crash points lie before the new text takes the save's name, so "kr" must still be read. The
// second round also starts from whatever the first simulated crash left in the folder.
TEST_F(FileStore, ACrashBeforeTheRenameLeavesTheOldFile) {
    {
        FilePreferenceStore s(file());
        s.setString("Language", "kr");
        s.flush();
        s.writeNow();
    }
    for (auto point :
         {FilePreferenceStore::CrashPoint::AfterTempWrite, FilePreferenceStore::CrashPoint::AfterBackup}) {
        FilePreferenceStore s(file());
        s.setString("Language", "en");
        s.flush();
        s.setCrashPoint(point);
        EXPECT_THROW(s.writeNow(), FilePreferenceStore::SimulatedCrash);
        // The crashed store is still in scope while the next one opens the same path; abandoning
        // it keeps it from finishing the write, as a killed process could not.
        s.abandon();
        FilePreferenceStore after(file());
        EXPECT_EQ(after.getString("Language", ""), "kr");
    }
}

// Two writes are needed to get a backup: the second one keeps the save with 5 as the backup and
// puts 6 in its place. Reading 5 afterwards therefore proves that the backup was used.
TEST_F(FileStore, ATruncatedFileIsMovedAsideAndTheBackupUsed) {
    {
        FilePreferenceStore s(file());
        s.setInt("CoinAmount", 5);
        s.flush();
        s.writeNow();
        s.setInt("CoinAmount", 6);
        s.flush();
        s.writeNow();  // the first version is now the backup
    }
    std::string text;
    {
        std::ifstream in(file());
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    {
        std::ofstream out(file(), std::ios::trunc);
        // Half of the text has lost the closing brace, so it no longer parses as an object.
        out << text.substr(0, text.size() / 2);
    }
    LogCapture cap;
    FilePreferenceStore s(file());
    EXPECT_EQ(s.getInt("CoinAmount", 0), 5);
    EXPECT_TRUE(cap.contains(LogLevel::Error, "is damaged"));
    bool aside = false;
    // A result of 0 from find() means the name starts with the prefix. What follows the dash is
    // left open, since it differs from copy to copy.
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find("prefs.json.damaged-") == 0) aside = true;
    EXPECT_TRUE(aside);
}

TEST_F(FileStore, AFailedWriteIsLoggedAndRetriedWithTheValuesKept) {
    fs::path blocked = dir / "sub";
    FilePreferenceStore s(blocked / "prefs.json");
    // The folder goes after the store was constructed, and a plain file takes its name, so the
    // failure happens in the write and not at the start.
    fs::remove_all(blocked);
    {
        std::ofstream f(blocked);  // a file where the folder should be
    }
    LogCapture cap;
    s.setInt("a", 1);
    s.flush();
    s.endOfFrame(0);
    EXPECT_TRUE(cap.contains(LogLevel::Error, "Could not write the save file"));
    EXPECT_TRUE(s.pendingWrite());
    EXPECT_EQ(s.getInt("a", 0), 1);
    fs::remove(blocked);
    fs::create_directories(blocked);
    // The failure happened at time 0. No attempt at 0.5 and a successful one at 1.5 put the retry
    // delay between the two, measured by the time passed to endOfFrame().
    s.endOfFrame(0.5);  // too soon for a retry
    EXPECT_EQ(s.writeCount(), 0);
    s.endOfFrame(1.5);
    EXPECT_EQ(s.writeCount(), 1);
}

TEST_F(FileStore, TextsThatAreNotUtf8AreStillWritten) {
    {
        FilePreferenceStore s(file());
        s.setInt("CoinAmount", 7);
        s.setString("Nick\xff", "ab\xc3");  // a key and a value cut inside a character
        s.flush();
        EXPECT_NO_THROW(s.endOfFrame(0));
        EXPECT_EQ(s.writeCount(), 1);
        EXPECT_FALSE(s.pendingWrite());
    }
    LogCapture cap;
    FilePreferenceStore again(file());
    EXPECT_FALSE(cap.contains(LogLevel::Error, "damaged"));
    EXPECT_EQ(again.getInt("CoinAmount", 0), 7);
    // Bytes that are not UTF-8 are written as U+FFFD, which is EF BF BD. The stray FF in the key
    // and the lone lead byte C3 in the value each become one such character, so the key has to be
    // looked up under its replaced spelling.
    EXPECT_EQ(again.getString("Nick\xef\xbf\xbd", ""), "ab\xef\xbf\xbd");
}

// A damaged save or backup is reported and kept aside, never read as empty
// in silence nor replaced by later writes.
TEST_F(FileStore, DamagedFilesAreReportedAndKeptAside) {
    const std::string good = "{\"CoinAmount\": 5}";
    struct Case {
        const char* what;
        const char* main;    // null: no file
        const char* backup;  // null: no file
        int coins;           // what the store reads
        const char* error;   // the error logged
        // Expected name prefixes of the files kept aside, up to the dash and in sorted order.
        std::vector<std::string> aside;
    };
    // "[]" is valid JSON but not an object, so it counts as damage to the whole save. In the last
    // case 18446744073709551615 is 2^64 - 1, far beyond an int; the backup is readable but has no
    // such key, so the default -1 remains and just the save is kept aside.
    const Case cases[] = {
        {"missing save, damaged backup",
         nullptr,
         "{\"CoinAmount\": 5",
         -1,
         "prefs.json.bak is damaged (",
         {"prefs.json.bak.damaged-"}},
        {"both damaged", "[]", "{", -1, "is damaged too", {"prefs.json.bak.damaged-", "prefs.json.damaged-"}},
        {"a value beyond 32 bits the backup lacks",
         "{\"CoinAmount\": 18446744073709551615}",
         "{\"Other\": 1}",
         -1,
         "'CoinAmount' is out of range",
         {"prefs.json.damaged-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The temporary stream closes at the end of the statement, so the bytes are on the disk
        // before the store opens the file.
        if (c.main) std::ofstream(file()) << c.main;
        if (c.backup) std::ofstream(dir / "prefs.json.bak") << c.backup;
        LogCapture cap;
        {
            FilePreferenceStore s(file());
            EXPECT_EQ(s.getInt("CoinAmount", -1), c.coins);
            EXPECT_TRUE(cap.contains(LogLevel::Error, c.error));
            for (int i = 0; i < 2; ++i) {  // two writes: the second replaces the backup
                s.setInt("Round", i);
                s.flush();
                s.writeNow();
            }
        }
        std::vector<std::string> found;
        for (auto& e : fs::directory_iterator(dir)) {
            std::string n = e.path().filename().string();
            // Cuts the varying part off: "prefs.json.bak.damaged-" followed by anything becomes
            // "prefs.json.bak.damaged-", because the first dash in the name is the one after
            // "damaged".
            if (n.find(".damaged-") != std::string::npos) found.push_back(n.substr(0, n.find('-') + 1));
        }
        // A directory iterator promises no order, so the names are sorted before the comparison.
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.aside);
    }
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, the same as an
// empty file.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Finds copies of the save but not of the backup, whose names start with "prefs.json.bak."
// instead. The order is unspecified, and the folder must exist or the iterator throws.
std::vector<fs::path> damagedCopies(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find("prefs.json.damaged-") == 0) out.push_back(e.path());
    return out;
}

// One value of a kind the store does not hold costs only its own key.
TEST_F(FileStore, ABadValueIsLeftOutAndEveryGoodKeyKept) {
    // These spoil one value while the object around it still parses. They cover fractions and
    // exponents, the other JSON kinds, numbers one step outside the 32-bit range on both sides,
    // bytes that are not UTF-8, a lone surrogate and nested containers.
    const char* bad[] = {
        "1.5",         "true",       "false",        "null",        "1e3",        "18446744073709551615",
        "-2147483649", "2147483648", "\"\xff\xfe\"", "\"\\ud800\"", "[1, \"x\"]", "{\"a\": {\"b\": 1}}"};
    for (const char* v : bad) {
        SCOPED_TRACE(v);
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Good keys stand before and after the bad one, so a loader that stops at the first bad
        // value is caught. "Low" is the smallest int, the neighbour of the refused -2147483649.
        std::ofstream(file()) << "{\"CoinAmount\": 5, \"Bad\": " << v
                              << ", \"Language\": \"kr\", \"Low\": -2147483648}";
        LogCapture cap;
        {
            FilePreferenceStore s(file());
            EXPECT_EQ(s.getInt("CoinAmount", 0), 5);
            EXPECT_EQ(s.getString("Language", ""), "kr");
            EXPECT_EQ(s.getInt("Low", 0), INT32_MIN);
            EXPECT_FALSE(s.hasKey("Bad"));
            EXPECT_TRUE(cap.contains(LogLevel::Error, file().string() + ": the value of 'Bad' is"));
            EXPECT_EQ(damagedCopies(dir).size(), 1u);
            EXPECT_TRUE(s.pendingWrite());  // the good keys are written back at once
        }
        // No write is asked for above, so an error-free second read relies on the pending write
        // being carried out when the first store goes out of scope. Had the file kept the bad
        // value, the error would be logged again.
        LogCapture again;
        FilePreferenceStore reread(file());
        // An empty text is part of every line, so this rules out any error at all.
        EXPECT_FALSE(again.contains(LogLevel::Error, ""));
        EXPECT_EQ(reread.getInt("CoinAmount", 0), 5);
    }
}

// The values of a save, its backup one write older, and damage to one of them.
struct SaveDamage {
    std::string what;
    std::string key;   // the key that loses its value
    std::string text;  // the damaged save
};

// Takes the values as raw JSON text and inserts them unescaped, which lets callers plant text that
// no JSON writer would produce. Entries {a, 1} and {b, 2} give two indented lines with a comma
// after the first one only; an empty list gives an empty object.
std::string saveText(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string t = "{\n";
    for (size_t i = 0; i < entries.size(); ++i)
        t += "    \"" + entries[i].first + "\": " + entries[i].second +
             (i + 1 < entries.size() ? ",\n" : "\n");
    return t + "}\n";
}

// Every value the store cannot read, every key spoilt by a changed byte (to
// another key or to bytes that are no text) and every byte of the layout's
// text turned into a byte that is no text.
std::vector<SaveDamage> saveDamages(const std::vector<std::pair<std::string, std::string>>& good) {
    std::vector<SaveDamage> out;
    for (size_t k = 0; k < good.size(); ++k) {
        // Works on a copy and replaces entry k alone, so one damage touches one key and the other
        // entries show whether they were spared.
        auto with = [&](std::string key, std::string value) {
            auto e = good;
            e[k] = {std::move(key), std::move(value)};
            return saveText(e);
        };
        const std::string& key = good[k].first;
        // Some of these leave the object readable and cost one key; others, such as NaN and +5,
        // are no JSON at all and spoil the whole save. The test tells the two apart from the log.
        for (const char* v : {"5000.0", "2147483648", "-2147483649", "1e30", "NaN", "+5", "true", "null",
                              "[5]", "\"\\ud800\"", "\"a\xff\""})
            out.push_back({key + " = " + v, key, with(key, v)});
        // Flipping 0x01 gives another plain letter, so "JemAmount" becomes "KemAmount" and the
        // value sits under a wrong key. Flipping 0x80 turns 'J' (4A) into CA, a UTF-8 lead byte
        // without its continuation.
        for (size_t i = 0; i < key.size(); ++i)
            for (unsigned char flip : {0x01, 0x80}) {
                std::string spoilt = key;
                spoilt[i] = static_cast<char>(spoilt[i] ^ flip);
                // A quote or backslash would change the structure of the JSON instead of the
                // spelling of the key.
                if (spoilt[i] == '"' || spoilt[i] == '\\') continue;
                out.push_back({"byte " + std::to_string(i) + " of " + key + " ^ " + std::to_string(flip), key,
                               with(spoilt, good[k].second)});
            }
        // Text values only. The loop leaves out the first and last byte, which are the enclosing
        // quotes. Changing a backslash also leaves the quote after it bare, so the string ends
        // early and the object breaks.
        if (good[k].second.front() == '"')
            for (size_t i = 1; i + 1 < good[k].second.size(); ++i) {
                std::string spoilt = good[k].second;
                spoilt[i] = static_cast<char>(spoilt[i] | 0x80);
                out.push_back({"byte " + std::to_string(i) + " inside " + key, key, with(key, spoilt)});
            }
    }
    return out;
}

// A value lost from the save is taken from the backup and kept by every
// later write: neither file is left without it.
TEST_F(FileStore, AValueTheSaveLostIsTakenFromTheBackupAndNeitherFileLosesIt) {
    // JSON text stored as a JSON string, hence the doubled escaping; the store returns it as
    // {"Items":[{"Index":3,"x":1}]}.
    const std::string layout = "\"{\\\"Items\\\":[{\\\"Index\\\":3,\\\"x\\\":1}]}\"";
    const std::vector<std::pair<std::string, std::string>> save = {
        {"JemAmount", "12"}, {"HouseCnt", "1"}, {"HouseData_0", layout}, {"Language", "\"en\""}};
    // The backup: one write older, so each of its values differs.
    const std::string backup = saveText(
        {{"JemAmount", "11"}, {"HouseCnt", "2"}, {"HouseData_0", "\"older\""}, {"Language", "\"kr\""}});
    // Checks all four keys at once: a lost key must have the backup's value and the others the
    // save's. The marker "every key" stands for a save that was given up as a whole.
    auto expect = [&](PreferenceStore& s, const std::string& lost, const std::string& where) {
        SCOPED_TRACE(where);
        auto from = [&](const char* key) { return lost == key || lost == "every key"; };
        EXPECT_EQ(s.getInt("JemAmount", -1), from("JemAmount") ? 11 : 12);
        EXPECT_EQ(s.getInt("HouseCnt", -1), from("HouseCnt") ? 2 : 1);
        EXPECT_EQ(s.getString("HouseData_0", "-"),
                  from("HouseData_0") ? "older" : "{\"Items\":[{\"Index\":3,\"x\":1}]}");
        EXPECT_EQ(s.getString("Language", "-"), from("Language") ? "kr" : "en");
    };
    const std::vector<SaveDamage> damages = saveDamages(save);
    // Keeps the loop from passing on an empty or shrunken list. Eleven bad values for 4 keys and
    // two flips for each of 36 key bytes already make 44 + 72 = 116.
    ASSERT_GT(damages.size(), 100u);
    for (const SaveDamage& d : damages) {
        SCOPED_TRACE(d.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(file(), std::ios::binary) << d.text;
        std::ofstream(dir / "prefs.json.bak") << backup;
        LogCapture cap;
        std::string lost = d.key;
        {
            FilePreferenceStore s(file());
            // Damage that spoils the object around the value ("+5") loses the whole save to the backup.
            const bool whole = cap.contains(LogLevel::Error, "is damaged (");
            if (whole) lost = "every key";
            expect(s, lost, "read at the start");
            if (whole) {
                EXPECT_TRUE(cap.contains(LogLevel::Warning, "Using the backup save file"));
            } else {
                EXPECT_TRUE(cap.contains(LogLevel::Warning, "'" + d.key + "'"))
                    << "the warning names the key";
                EXPECT_TRUE(cap.contains(LogLevel::Warning,
                                         "the backup save file " + (dir / "prefs.json.bak").string()));
            }
            EXPECT_FALSE(s.startupReport().empty());
            for (int i = 0; i < 2; ++i) {  // the second write replaces the backup
                s.setInt("Round", i);
                s.flush();
                s.writeNow();
            }
        }
        // Each file is copied to a folder of its own under the save's name. With no backup beside
        // it, a value missing from it cannot be filled in from the other file and go unnoticed.
        for (const char* name : {"prefs.json", "prefs.json.bak"}) {
            fs::create_directories(dir / "copy");
            fs::copy_file(dir / name, dir / "copy" / "prefs.json", fs::copy_options::overwrite_existing);
            FilePreferenceStore reread(dir / "copy" / "prefs.json");
            expect(reread, lost, name);
            // The store is still alive when its folder is removed on the next line, so it must
            // have given up writing by then.
            reread.abandon();
            fs::remove_all(dir / "copy");
        }
    }
}

// A value of the other kind reads as the default, and says so once per key.
TEST_F(FileStore, AValueOfTheOtherKindIsNamedAndReadAsTheDefault) {
    std::ofstream(file()) << "{\"JemAmount\": \"12\", \"Language\": 5, \"CoinAmount\": 3}";
    LogCapture cap;
    FilePreferenceStore s(file());
    EXPECT_EQ(s.getInt("JemAmount", 7), 7);
    // The second read is there for the counts below: both reads return the default, but the
    // message may appear once.
    EXPECT_EQ(s.getInt("JemAmount", 7), 7);
    EXPECT_EQ(s.getString("Language", "en"), "en");
    EXPECT_EQ(s.getInt("CoinAmount", 0), 3);
    const std::string where = "Save file " + file().string() + ": the value of ";
    EXPECT_EQ(
        cap.count(where + "'JemAmount' is a text where an integer is expected; it reads as the default"), 1u);
    EXPECT_EQ(cap.count(where + "'Language' is an integer where a text is expected; it reads as the default"),
              1u);
    EXPECT_TRUE(cap.contains(LogLevel::Error, where + "'JemAmount'"));
    // Asked without a level: no line of any kind may mention a key whose value has the expected
    // kind.
    EXPECT_FALSE(cap.contains("CoinAmount"));
    s.abandon();
}

// The save is lost as a whole, so the backup supplies the values and gets the same treatment key
// by key: three bad entries are named and CoinAmount is still read. The key with the stray FF is
// logged with U+FFFD in its place.
TEST_F(FileStore, EachBadKeyIsNamedAndABadBackupKeepsItsGoodKeysToo) {
    std::ofstream(file()) << "{\"a\": 1";  // cut short: all of it is lost
    std::ofstream(dir / "prefs.json.bak") << "{\"x\": 1.5, \"CoinAmount\": 9, \"y\": null, \"k\xff\": 1}";
    LogCapture cap;
    FilePreferenceStore s(file());
    EXPECT_EQ(s.getInt("CoinAmount", 0), 9);
    for (const char* name : {"'x' is not an integer", "'y' is neither", "'k\xef\xbf\xbd' is"})
        EXPECT_TRUE(cap.contains(LogLevel::Error, name)) << name;
}

TEST_F(FileStore, AFileBeyondTheSizeLimitIsRefusedWithItsSize) {
    std::ofstream(dir / "prefs.json.bak") << "{\"CoinAmount\": 5}";
    { std::ofstream(file()) << "{}"; }
    // One byte over the limit, the smallest size to be refused. resize_file() fills the added part
    // with zero bytes.
    const auto size = FilePreferenceStore::kMaxFileBytes + 1;
    fs::resize_file(file(), size);
    LogCapture cap;
    FilePreferenceStore s(file());
    EXPECT_TRUE(cap.contains(LogLevel::Error, "is damaged (it is " + std::to_string(size) + " bytes"));
    EXPECT_EQ(s.getInt("CoinAmount", 0), 5);
    // Nor is such a file ever written.
    s.setString("Huge", std::string(FilePreferenceStore::kMaxFileBytes, 'a'));
    // The value alone is as long as the limit, so the key and the braces push the text over it.
    s.flush();
    s.writeNow();
    EXPECT_TRUE(s.pendingWrite());
    EXPECT_NE(s.lastWriteError().find("more than the"), std::string::npos);
    // The refusal has to come before the backup is touched, or a save that can't be written would
    // cost the good copy.
    EXPECT_EQ(readAll(dir / "prefs.json.bak"), "{\"CoinAmount\": 5}");
}

// Three damaged starts follow quickly on each other, so the names of the copies must differ even
// then. The number in each text shows which copies survived; losing one would shorten the list.
TEST_F(FileStore, DamagedCopiesNeverReplaceAnEarlierOne) {
    for (int i = 0; i < 3; ++i) {
        std::ofstream(file()) << "{damaged " << i;
        FilePreferenceStore s(file());
        s.abandon();
    }
    std::vector<std::string> kept;
    for (const fs::path& p : damagedCopies(dir))
        kept.push_back(readAll(p));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"{damaged 0", "{damaged 1", "{damaged 2"}));
}

// A damaged save that could not be moved aside never becomes the backup.
TEST_F(FileStore, DamagedBytesNeverReplaceTheBackup) {
    const std::string backup = "{\"CoinAmount\": 5}";
    for (bool writableLater : {false, true}) {
        SCOPED_TRACE(writableLater ? "the folder is writable again" : "moves still refused");
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(file()) << "{\"CoinAmount\": 7";
        std::ofstream(dir / "prefs.json.bak") << backup;
        // A static switch shared by all stores, so it outlives the store and has to be set back by
        // hand.
        FilePreferenceStore::refuseMovesAside = true;
        {
            FilePreferenceStore s(file());
            EXPECT_EQ(s.getInt("CoinAmount", 0), 5);
            // In the first round moves stay refused, so the damaged bytes are overwritten and no
            // copy remains. In the second they are allowed before the write, which then moves the
            // damaged save aside and leaves one copy.
            FilePreferenceStore::refuseMovesAside = !writableLater;
            s.setInt("Round", 1);
            s.flush();
            s.writeNow();
            EXPECT_EQ(s.writeCount(), 1);
        }
        FilePreferenceStore::refuseMovesAside = false;
        // A write normally turns the previous save into the backup. Here that save was damaged, so
        // the backup must stay as it was, byte for byte.
        EXPECT_EQ(readAll(dir / "prefs.json.bak"), backup);
        EXPECT_EQ(damagedCopies(dir).size(), writableLater ? 1u : 0u);
        FilePreferenceStore again(file());
        EXPECT_EQ(again.getInt("Round", 0), 1);
        EXPECT_EQ(again.getInt("CoinAmount", 0), 5);
    }
}

// A kill anywhere in a write leaves a good file and a good backup.
TEST_F(FileStore, ACrashDuringAWriteLeavesTheBackup) {
    for (auto point : {FilePreferenceStore::CrashPoint::AfterTempWrite,
                       FilePreferenceStore::CrashPoint::InBackupReplacement,
                       FilePreferenceStore::CrashPoint::AfterBackup}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            FilePreferenceStore s(file());
            // Leaves V = 2 in the save and V = 1 in the backup, so the interrupted third write has
            // both files to lose.
            for (int v : {1, 2}) {
                s.setInt("V", v);
                s.flush();
                s.writeNow();
            }
        }
        {
            FilePreferenceStore s(file());
            s.setInt("V", 3);
            s.flush();
            s.setCrashPoint(point);
            EXPECT_THROW(s.writeNow(), FilePreferenceStore::SimulatedCrash);
            s.abandon();
        }
        ASSERT_TRUE(fs::exists(dir / "prefs.json.bak")) << static_cast<int>(point);
        // With the save gone, the next start has nothing but the backup to read.
        fs::remove(file());
        LogCapture cap;
        FilePreferenceStore fromBackup(file());
        // The backup may hold 1 or 2, depending on how far the write had got; either is a complete
        // earlier save.
        EXPECT_GE(fromBackup.getInt("V", 0), 1);
        EXPECT_FALSE(cap.contains(LogLevel::Error, "damaged"));
    }
}

// Whatever sits under the save's names that is not a regular file is damaged:
// the start neither blocks in open() nor reads it, says which path it was, and
// goes on with the backup or a new game; the next write works.
TEST_F(FileStore, AnythingButARegularFileIsDamagedAndTheStartGoesOn) {
    enum class Kind { Folder, Fifo, LinkToFifo, LinkToZero, LinkToNull };
    struct Case {
        const char* what;
        Kind kind;
        bool asBackup;  // else as the save itself, with a good backup beside it
        const char* said;
    };
    const Case cases[] = {
        {"a folder as the save", Kind::Folder, false, "it is a folder, not a regular file"},
        {"a folder as the backup", Kind::Folder, true, "it is a folder, not a regular file"},
        {"a FIFO as the save", Kind::Fifo, false, "it is a FIFO, not a regular file"},
        {"a FIFO as the backup", Kind::Fifo, true, "it is a FIFO, not a regular file"},
        {"a link to a FIFO as the save", Kind::LinkToFifo, false, "it is a FIFO, not a regular file"},
        {"a link to a FIFO as the backup", Kind::LinkToFifo, true, "it is a FIFO, not a regular file"},
        {"a link to /dev/zero as the save", Kind::LinkToZero, false, "it is a device, not a regular file"},
        {"a link to /dev/zero as the backup", Kind::LinkToZero, true, "it is a device, not a regular file"},
        {"a link to /dev/null as the save", Kind::LinkToNull, false, "it is a device, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        // In the backup cases no save is written at all, so the start has nothing good to fall
        // back on and CoinAmount reads as the default -1.
        const fs::path odd = c.asBackup ? dir / "prefs.json.bak" : file();
        if (!c.asBackup) std::ofstream(dir / "prefs.json.bak") << "{\"CoinAmount\": 5}";
        switch (c.kind) {
            case Kind::Folder:
                // The folder is given content because neither a rename over it nor a plain remove
                // works on a folder that is not empty.
                fs::create_directories(odd / "inside");
                break;
            case Kind::Fifo:
                // Opening a FIFO for reading waits for a writer, and there is none here, so a
                // store that simply opened it would hang the test.
                ASSERT_EQ(::mkfifo(odd.c_str(), 0644), 0);
                break;
            case Kind::LinkToFifo:
                ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
                fs::create_symlink(dir / "pipe", odd);
                break;
            case Kind::LinkToZero:
                // /dev/zero has no end, so reading it to the end would not return.
                fs::create_symlink("/dev/zero", odd);
                break;
            case Kind::LinkToNull:
                // /dev/null reads as an empty file, so the kind of the file has to be checked to
                // report it as a device.
                fs::create_symlink("/dev/null", odd);
                break;
        }
        LogCapture cap;
        {
            FilePreferenceStore s(file());
            EXPECT_EQ(s.getInt("CoinAmount", -1), c.asBackup ? -1 : 5);
            EXPECT_TRUE(cap.contains(LogLevel::Error, odd.string() + " is damaged")) << odd;
            EXPECT_TRUE(cap.contains(LogLevel::Error, c.said));
            s.setInt("Round", 1);
            s.flush();
            s.writeNow();
            EXPECT_EQ(s.writeCount(), 1) << s.lastWriteError();
        }
        FilePreferenceStore again(file());
        EXPECT_EQ(again.getInt("Round", 0), 1);
        EXPECT_EQ(again.getInt("CoinAmount", -1), c.asBackup ? -1 : 5);
    }
}

// A write that cannot keep the previous good file as the backup (a folder in
// the way of the backup or of its temporary name) fails, is logged with the
// path and retried; the save file is not replaced meanwhile.
TEST_F(FileStore, ABackupThatCannotBeReplacedFailsTheWriteAndIsRetried) {
    for (const char* blocked : {"prefs.json.bak", "prefs.json.bak.tmp"}) {
        SCOPED_TRACE(blocked);
        fs::remove_all(dir);
        fs::create_directories(dir);
        FilePreferenceStore s(file());
        s.setInt("V", 1);
        s.flush();
        s.writeNow();
        const std::string first = readAll(file());
        // The inner folder keeps the obstacle from being replaced by a rename or removed as an
        // empty folder.
        fs::create_directories(dir / blocked / "inside");
        LogCapture cap;
        s.setInt("V", 2);
        s.flush();
        s.endOfFrame(0);
        EXPECT_TRUE(cap.contains(LogLevel::Error, "Could not write the save file " + file().string()));
        EXPECT_TRUE(cap.contains(LogLevel::Error, (dir / blocked).string()));
        EXPECT_TRUE(s.pendingWrite());
        EXPECT_NE(s.lastWriteError().find("backup"), std::string::npos) << s.lastWriteError();
        // The backup has to be in place before the save is replaced. In the other order this
        // failure would leave the new save with no copy of the previous one.
        EXPECT_EQ(readAll(file()), first);
        fs::remove_all(dir / blocked);
        s.endOfFrame(0.5);  // too soon for a retry
        EXPECT_TRUE(s.pendingWrite());
        s.endOfFrame(1.5);
        EXPECT_FALSE(s.pendingWrite());
        // The retry keeps the first save as the backup, so the failed attempt in between cost
        // neither version.
        EXPECT_EQ(readAll(dir / "prefs.json.bak"), first);
        EXPECT_FALSE(fs::exists(dir / "prefs.json.bak.tmp"));
        FilePreferenceStore again(file());
        EXPECT_EQ(again.getInt("V", 0), 2);
    }
}

// The limit is measured on the text the writer makes, at the read too: a
// compact file under the limit whose written form would not be is refused at
// once, so a save that loads can always be written again.
TEST_F(FileStore, ASaveThatLoadsCanBeWrittenAgain) {
    const size_t limit = FilePreferenceStore::kMaxFileBytes;
    // {"a":"…"} as read, {\n    "a": "…"\n}\n as written: 8 more bytes.
    struct Case {
        size_t valueBytes;
        bool loads;
    };
    // The written form adds 16 bytes to the value: limit - 16 comes to exactly the limit, limit -
    // 15 to one byte more. As read, the second file has just limit - 7 bytes, so a check of the
    // file size alone would let it through.
    const Case cases[] = {{limit - 16, true}, {limit - 15, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valueBytes);
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(file()) << "{\"a\":\"" << std::string(c.valueBytes, 'x') << "\"}";
        ASSERT_LE(fs::file_size(file()), limit);
        std::ofstream(dir / "prefs.json.bak") << "{\"CoinAmount\": 5}";
        LogCapture cap;
        FilePreferenceStore s(file());
        EXPECT_EQ(s.hasKey("a"), c.loads);
        EXPECT_EQ(s.getInt("CoinAmount", -1), c.loads ? -1 : 5);
        EXPECT_EQ(cap.contains(LogLevel::Error,
                               "as the game writes it, it would be " + std::to_string(limit + 1) + " bytes"),
                  !c.loads);
        s.flush();
        s.writeNow();
        EXPECT_FALSE(s.pendingWrite()) << s.lastWriteError();
        if (c.loads) {
            // The file went in with limit - 8 bytes, so this size shows that it was rewritten in
            // the writer's layout.
            EXPECT_EQ(fs::file_size(file()), limit);
        }
    }
}

// A byte-order mark at the start is read past; anywhere else it is damage.
TEST_F(FileStore, ALeadingByteOrderMarkIsReadPast) {
    struct Case {
        const char* text;
        int coins;
    };
    // 7 means the save was read, 5 that it was refused and the backup used. A mark after the
    // object is damage, and so is a second mark, since only the first stands at the start.
    const Case cases[] = {
        {"\xEF\xBB\xBF{\"CoinAmount\": 7}", 7},
        {"\xEF\xBB\xBF\n{\n    \"CoinAmount\": 7\n}\n", 7},
        {"{\"CoinAmount\": 7}\xEF\xBB\xBF", 5},
        {"\xEF\xBB\xBF\xEF\xBB\xBF{\"CoinAmount\": 7}", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(file(), std::ios::binary) << c.text;
        std::ofstream(dir / "prefs.json.bak") << "{\"CoinAmount\": 5}";
        LogCapture cap;
        FilePreferenceStore s(file());
        EXPECT_EQ(s.getInt("CoinAmount", 0), c.coins);
        EXPECT_EQ(cap.contains(LogLevel::Error, "is damaged"), c.coins != 7);
    }
}

TEST(DeviceClock, AppQuitTimeRoundTripsAndAClockSetBackGivesNegativeSeconds) {
    Device d;
    // Nine hours ahead of UTC, so 21:05:09 local is 12:05:09 UTC, the time that the device with
    // offset 0 reads back below.
    d.setUtcOffsetSeconds(9 * 3600);
    DateTime left = DateTime::fromParts(2025, 3, 7, 21, 5, 9);
    int64_t bin = d.toBinaryLocal(left);
    EXPECT_LT(bin, 0);  // bit 63 marks local time
    EXPECT_EQ(d.fromBinary(bin), left);
    // UTC ticks are what is stored: read with another offset, the local time moves.
    Device other;
    other.setUtcOffsetSeconds(0);
    EXPECT_EQ(other.fromBinary(bin), DateTime::fromParts(2025, 3, 7, 12, 5, 9));
    // The clock now stands 90 seconds before the moment of leaving. The difference keeps its sign,
    // so callers have to expect negative seconds.
    d.setLocalNow(left.addSeconds(-90));
    EXPECT_EQ(d.now().secondsSince(left), -90);
    // 1 + 0.9 = 1.9 seconds after midnight counts as 1: the fraction is dropped, not rounded.
    EXPECT_EQ(DateTime::fromParts(2025, 3, 7, 0, 0, 1)
                  .addSeconds(0.9)
                  .secondsSince(DateTime::fromParts(2025, 3, 7)),
              1);
    EXPECT_EQ(d.unixEpochLocal().format("yyyy-MM-dd HH:mm:ss"), "1970-01-01 09:00:00");
}

TEST(DeviceClock, FormatAndParse) {
    DateTime t = DateTime::fromParts(2024, 2, 29, 23, 59, 58);
    EXPECT_EQ(t.format("yyyy-MM-dd HH:mm:ss"), "2024-02-29 23:59:58");
    EXPECT_EQ(t.format("HHmmss"), "235958");
    EXPECT_EQ(DateTime::parse("2024-02-29 23:59:58", "yyyy-MM-dd HH:mm:ss"), t);
    // A pattern without a date is enough to parse a time of day, and minutes carry over into the
    // hour: 08:30 plus 45 minutes is 09:15.
    auto hms = DateTime::parse("083000", "HHmmss");
    ASSERT_TRUE(hms);
    EXPECT_EQ(hms->addMinutes(45).format("HHmmss"), "091500");
    // Impossible dates are refused, not rolled over to 1 March: 2023 is no leap year, while 2024
    // above is. A text shorter than its pattern is refused too.
    EXPECT_FALSE(DateTime::parse("2023-02-29 00:00:00", "yyyy-MM-dd HH:mm:ss"));
    EXPECT_FALSE(DateTime::parse("2023-01-01", "yyyy-MM-dd HH:mm:ss"));
    // Ticks count from the first day of year 1. The date after it checks the 400-year rule: 2000
    // had a 29 February, and a slip there would shift 1 March by a day.
    EXPECT_EQ(DateTime::fromParts(1, 1, 1).ticks, 0);
    EXPECT_EQ(DateTime::fromParts(2000, 3, 1).format("yyyy-MM-dd"), "2000-03-01");
}

}  // namespace
