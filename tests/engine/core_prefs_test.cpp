#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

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
        FAIL();
    } catch (const PreferenceError& e) {
        EXPECT_STREQ(e.what(), "disk full");
    }
    s.flush();  // only the next one failed
    s.failKey("JemAmount", 2, "locked");
    EXPECT_THROW(s.getInt("JemAmount", 0), PreferenceError);
    EXPECT_THROW(s.setInt("JemAmount", 1), PreferenceError);
    EXPECT_NO_THROW(s.setInt("JemAmount", 1));
    EXPECT_NO_THROW(s.setInt("CoinAmount", 1));
}

class FileStore : public ::testing::Test {
  protected:
    fs::path dir;
    FileStore() {
        Log::setConsole(false);
        dir = fs::temp_directory_path() / ("hamlet-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~FileStore() override { fs::remove_all(dir); }
    fs::path file() const { return dir / "prefs.json"; }
};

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
    FilePreferenceStore again(file());
    EXPECT_EQ(again.getInt("k99", 0), 99);
}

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
        s.abandon();
        FilePreferenceStore after(file());
        EXPECT_EQ(after.getString("Language", ""), "kr");
    }
}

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
        out << text.substr(0, text.size() / 2);
    }
    LogCapture cap;
    FilePreferenceStore s(file());
    EXPECT_EQ(s.getInt("CoinAmount", 0), 5);
    EXPECT_TRUE(cap.contains(LogLevel::Error, "is damaged"));
    bool aside = false;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find("prefs.json.damaged-") == 0) aside = true;
    EXPECT_TRUE(aside);
}

TEST_F(FileStore, AFailedWriteIsLoggedAndRetriedWithTheValuesKept) {
    fs::path blocked = dir / "sub";
    FilePreferenceStore s(blocked / "prefs.json");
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
        std::vector<std::string> aside;
    };
    const Case cases[] = {
        {"missing save, damaged backup",
         nullptr,
         "{\"CoinAmount\": 5",
         -1,
         "prefs.json.bak is damaged (",
         {"prefs.json.bak.damaged-"}},
        {"both damaged", "[]", "{", -1, "is damaged too", {"prefs.json.bak.damaged-", "prefs.json.damaged-"}},
        {"a value beyond 32 bits",
         "{\"CoinAmount\": 18446744073709551615}",
         good.c_str(),
         -1,
         "'CoinAmount' is out of range",
         {"prefs.json.damaged-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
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
            if (n.find(".damaged-") != std::string::npos) found.push_back(n.substr(0, n.find('-') + 1));
        }
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.aside);
    }
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<fs::path> damagedCopies(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find("prefs.json.damaged-") == 0) out.push_back(e.path());
    return out;
}

// One value of a kind the store does not hold costs only its own key.
TEST_F(FileStore, ABadValueIsLeftOutAndEveryGoodKeyKept) {
    const char* bad[] = {
        "1.5",         "true",       "false",        "null",        "1e3",        "18446744073709551615",
        "-2147483649", "2147483648", "\"\xff\xfe\"", "\"\\ud800\"", "[1, \"x\"]", "{\"a\": {\"b\": 1}}"};
    for (const char* v : bad) {
        SCOPED_TRACE(v);
        fs::remove_all(dir);
        fs::create_directories(dir);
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
        LogCapture again;
        FilePreferenceStore reread(file());
        EXPECT_FALSE(again.contains(LogLevel::Error, ""));
        EXPECT_EQ(reread.getInt("CoinAmount", 0), 5);
    }
}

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
    const auto size = FilePreferenceStore::kMaxFileBytes + 1;
    fs::resize_file(file(), size);
    LogCapture cap;
    FilePreferenceStore s(file());
    EXPECT_TRUE(cap.contains(LogLevel::Error, "is damaged (it is " + std::to_string(size) + " bytes"));
    EXPECT_EQ(s.getInt("CoinAmount", 0), 5);
    // Nor is such a file ever written.
    s.setString("Huge", std::string(FilePreferenceStore::kMaxFileBytes, 'a'));
    s.flush();
    s.writeNow();
    EXPECT_TRUE(s.pendingWrite());
    EXPECT_NE(s.lastWriteError().find("more than the"), std::string::npos);
    EXPECT_EQ(readAll(dir / "prefs.json.bak"), "{\"CoinAmount\": 5}");
}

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
        FilePreferenceStore::refuseMovesAside = true;
        {
            FilePreferenceStore s(file());
            EXPECT_EQ(s.getInt("CoinAmount", 0), 5);
            FilePreferenceStore::refuseMovesAside = !writableLater;
            s.setInt("Round", 1);
            s.flush();
            s.writeNow();
            EXPECT_EQ(s.writeCount(), 1);
        }
        FilePreferenceStore::refuseMovesAside = false;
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
        fs::remove(file());
        LogCapture cap;
        FilePreferenceStore fromBackup(file());
        EXPECT_GE(fromBackup.getInt("V", 0), 1);
        EXPECT_FALSE(cap.contains(LogLevel::Error, "damaged"));
    }
}

TEST(DeviceClock, AppQuitTimeRoundTripsAndAClockSetBackGivesNegativeSeconds) {
    Device d;
    d.setUtcOffsetSeconds(9 * 3600);
    DateTime left = DateTime::fromParts(2025, 3, 7, 21, 5, 9);
    int64_t bin = d.toBinaryLocal(left);
    EXPECT_LT(bin, 0);  // bit 63 marks local time
    EXPECT_EQ(d.fromBinary(bin), left);
    // UTC ticks are what is stored: read with another offset, the local time moves.
    Device other;
    other.setUtcOffsetSeconds(0);
    EXPECT_EQ(other.fromBinary(bin), DateTime::fromParts(2025, 3, 7, 12, 5, 9));
    d.setLocalNow(left.addSeconds(-90));
    EXPECT_EQ(d.now().secondsSince(left), -90);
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
    auto hms = DateTime::parse("083000", "HHmmss");
    ASSERT_TRUE(hms);
    EXPECT_EQ(hms->addMinutes(45).format("HHmmss"), "091500");
    EXPECT_FALSE(DateTime::parse("2023-02-29 00:00:00", "yyyy-MM-dd HH:mm:ss"));
    EXPECT_FALSE(DateTime::parse("2023-01-01", "yyyy-MM-dd HH:mm:ss"));
    EXPECT_EQ(DateTime::fromParts(1, 1, 1).ticks, 0);
    EXPECT_EQ(DateTime::fromParts(2000, 3, 1).format("yyyy-MM-dd"), "2000-03-01");
}

}  // namespace
