// Rules every content file follows, whichever loader reads it: integers fit
// in 32 bits, files are read only from inside the assets folder, and the
// story's dialogue resource is there and readable.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "content/BattleData.h"
#include "content/BuildingData.h"
#include "content/CatalogueData.h"
#include "content/Content.h"
#include "content/DispatchData.h"
#include "content/StoryContent.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

// Turns the outcome of a load into text: the error's message, or "(accepted)" when nothing was
// thrown. Only ContentError is caught, so an exception of another type still fails the test.
std::string failure(const std::function<void()>& load) {
    try {
        load();
    } catch (const content::ContentError& e) {
        return e.what();
    }
    return "(accepted)";
}

// Gives each test an assets folder of its own under the system's temporary directory and points
// the resource loader at it. The destructor puts the former root back, so later tests find the
// real assets.
class ContentFiles : public ::testing::Test {
  protected:
    // The process id and the test's name go into the path, so tests running side by side do not
    // share a folder.
    fs::path root =
        fs::temp_directory_path() / ("hamlet-content-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Member initialisers run before the constructor's body, so this keeps the root as it was
    // before the switch. Tests also use it to copy real content files.
    std::string before = engine::Resources::assetsRoot();
    ContentFiles() {
        engine::Log::setConsole(false);
        // Anything left under the same name by an earlier run is cleared first, since a stray file
        // could change what a load finds.
        fs::remove_all(root);
        fs::create_directories(root / "data");
        fs::create_directories(root / "Resources/Data");
        engine::Resources::setAssetsRoot(root.string());
    }
    ~ContentFiles() override {
        engine::Resources::setAssetsRoot(before);
        engine::Resources::clearOverrides();
        fs::remove_all(root);
        // The link test puts this folder beside the root, not in it, so removing the root does not
        // reach it. Where it does not exist, remove_all does nothing.
        fs::remove_all(root.string() + "-outside");
    }
    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is
        // completely written before a load reads it.
        std::ofstream(root / "data" / name) << text;
    }
};

TEST_F(ContentFiles, AnIntegerOutsideThirtyTwoBitsIsRefusedWithFileRecordAndField) {
    struct Case {
        const char* text;
        const char* message;  // "" when accepted
    };
    // The cases sit on both sides of the limits: 2147483648 and -2147483649 are each one too far,
    // while 2147483647 and -2147483648 pass. Cut to 32 bits, 18446744073709551615 would turn into
    // -1 and look like a valid number. A nested object extends the record's path, as in
    // rows[0].cost, while nested lists extend the field's, as in waves[1][1].
    const Case cases[] = {
        {R"({"items": [{"count": 1}, {"count": 18446744073709551615}]})",
         "x.json: record items[1], field 'count': 18446744073709551615 is outside the 32-bit range"},
        {R"([{"hp": -2147483649}])", "x.json: record [0], field 'hp': -2147483649"},
        {R"({"rows": [{"cost": {"Coin": 4294967296}}]})", "x.json: record rows[0].cost, field 'Coin'"},
        {R"({"waves": [[1, 2], [3, 2147483648]]})", "x.json: record (top level), field 'waves[1][1]'"},
        {R"({"limit": 9223372036854775807})", "x.json: record (top level), field 'limit'"},
        {R"({"items": [{"count": 2147483647, "low": -2147483648}]})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write("x.json", c.text);
        // No field is asked for here: loadFile by itself has to find the bad number anywhere in
        // the document.
        std::string got = failure([] { content::loadFile("x.json"); });
        if (*c.message == '\0')
            EXPECT_EQ(got, "(accepted)");
        else
            EXPECT_NE(got.find(c.message), std::string::npos) << got;
    }
    // A document that did not come from a file is held to the same range field by field.
    Json doc = Json::parse(R"({"n": 18446744073709551615, "list": [1, 18446744073709551615]})");
    content::Record r(doc, "y.json", "record 0");
    EXPECT_EQ(failure([&] { r.integer("n"); }), "y.json: record 0, field 'n': is out of range");
    EXPECT_EQ(failure([&] { r.integers("list"); }), "y.json: record 0, field 'list[1]': is out of range");
}

TEST_F(ContentFiles, AContentFileLinkedFromOutsideTheAssetsIsRefused) {
    // The outside folder's path begins with the root's whole path, so a check that merely compared
    // the start of the two strings would take it for a folder inside.
    fs::path outside = root.string() + "-outside";
    fs::create_directories(outside);
    std::ofstream(outside / "rooms.json") << "{}";
    fs::create_symlink(outside / "rooms.json", root / "data" / "rooms.json");
    EXPECT_NE(failure([] { content::loadFile("rooms.json"); }).find("leads outside the assets folder"),
              std::string::npos);
    write("real.json", "{}");
    // A link as such is no reason to refuse: what counts is where it leads, and this one stays
    // within the assets.
    fs::create_symlink(root / "data" / "real.json", root / "data" / "alias.json");
    EXPECT_EQ(failure([] { content::loadFile("alias.json"); }), "(accepted)");
}

// Lists nested without end are refused while the file is parsed, with the
// file's name, as any damaged content is; the nesting content uses is read.
TEST_F(ContentFiles, ContentNestedTooDeepIsRefusedWithItsFile) {
    // Builds that many lists inside one another; nested(2) gives "[[]]".
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // Battle content is loaded below and the complaint has to name chapters.json, so the real
    // combatants file is put beside it. It comes from `before`, because the current root is the
    // empty test folder.
    fs::copy_file(fs::path(before) / "data" / "combatants.json", root / "data" / "combatants.json");
    struct Case {
        const char* file;
        const char* before;  // the text around the nested lists
        const char* after;
        std::function<void()> load;
    };
    const Case cases[] = {
        {"dispatch.json", "{\"tabs\": 3, \"missions\": ", "}", [] { content::loadDispatch(); }},
        {"chapters.json", "{\"chapters\": ", "}", [] { content::loadBattleContent({}); }},
        {"catalogue.json", "{\"items\": ", "}", [] { content::loadCatalogue(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // At 100000 levels, a parser that called itself for each list without a limit could run
        // out of stack, so the refusal has to come during parsing and not afterwards.
        write(c.file, c.before + nested(100000) + c.after);
        std::string got = failure(c.load);
        EXPECT_NE(got.find(c.file), std::string::npos) << got;
        EXPECT_NE(got.find("nested more than 64 deep"), std::string::npos) << got;
    }
    // An object around 63 lists is 64 deep: read; one list more is not.
    write("x.json", "{\"x\": " + nested(63) + "}");
    EXPECT_EQ(failure([] { content::loadFile("x.json"); }), "(accepted)");
    write("x.json", "{\"x\": " + nested(64) + "}");
    EXPECT_NE(failure([] { content::loadFile("x.json"); }).find("nested more than 64 deep"),
              std::string::npos);
}

// Texts and lists far beyond what the content needs would cost every frame
// that shows them: each is refused at load with its file and the limit, as
// the building count is.
TEST_F(ContentFiles, TextsAndListsBeyondTheirLimitsAreRefusedWithTheirFileAndTheLimit) {
    fs::copy_file(fs::path(before) / "data" / "combatants.json", root / "data" / "combatants.json");
    // The record is filled in completely, so the length of the name is the one thing that differs
    // between the building cases.
    auto building = [](const std::string& name) {
        return "{\"buildings\": [{\"Name\": [\"" + name +
               "\"], \"buildTime\": 30, \"costCoin\": 1, \"costWood\": 1, \"costMagicStone\": 0, \"x\": 0}]}";
    };
    // Puts a comma before each entry but the first, so many(3, "1") gives "1,1,1" and the result
    // can stand inside brackets as valid JSON.
    auto many = [](size_t n, const std::string& each) {
        std::string t;
        for (size_t i = 0; i < n; ++i)
            t += (i ? "," : "") + each;
        return t;
    };
    struct Case {
        const char* what;
        const char* file;
        std::string text;
        std::function<void()> load;
        const char* said;  // empty: accepted
    };
    // For names the limit is tested on both sides, with 1000 characters accepted and 1001 refused.
    // The lists and the object go one entry over 10000, except for the chapters, which hold
    // 100001.
    const Case cases[] = {
        {"a name of 200,000 characters", "buildings.json", building(std::string(200000, 'a')),
         [] { content::loadBuildings(); },
         "buildings.json: record buildings[0], field 'Name[0]': a text of 200000 characters, more than the "
         "1000 "
         "a content text may hold"},
        {"a name of 1,001 characters in Korean", "buildings.json", building([] {
             // Each character here takes three bytes in UTF-8, 3003 in all, yet the message must
             // say 1001: the limit counts characters, not bytes.
             std::string t;
             for (int i = 0; i < 1001; ++i)
                 t += "\xEA\xB0\x80";
             return t;
         }()),
         [] { content::loadBuildings(); }, "a text of 1001 characters, more than the 1000"},
        {"a name of 1,000 characters", "buildings.json", building(std::string(1000, 'a')),
         [] { content::loadBuildings(); }, ""},
        {"100,001 chapters", "chapters.json", "{\"chapters\": [" + many(100001, "{}") + "]}",
         [] { content::loadBattleContent({}); },
         "chapters.json': a list or object of more than the 10000 entries a content list may hold"},
        {"a list of 10,001 numbers", "catalogue.json", "{\"items\": [{\"x\": [" + many(10001, "1") + "]}]}",
         [] { content::loadCatalogue(); },
         "catalogue.json': a list or object of more than the 10000 entries"},
        {"an object of 10,001 members", "dispatch.json",
         "{\"tabs\": 3, \"missions\": [], \"extra\": {" +
             [] {
                 // The numbered keys k0 to k10000 are all different, so the object really has
                 // 10001 members and none replaces another.
                 std::string t;
                 for (int i = 0; i < 10001; ++i)
                     t += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": 0";
                 return t;
             }() +
             "}}",
         [] { content::loadDispatch(); }, "dispatch.json': a list or object of more than the 10000 entries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.file, c.text);
        std::string got = failure(c.load);
        if (*c.said == '\0')
            EXPECT_EQ(got, "(accepted)");
        else
            EXPECT_NE(got.find(c.said), std::string::npos) << got.substr(0, 300);
    }

    // The story's lines are texts too, and its rows a list.
    std::string story =
        "id,break,event,char,pos,face,kor,eng\n0,,0,0,1,0,안녕," + std::string(200000, 'h') + "\n";
    // Rows and fields count from 1 in the message and the header is not counted, so the long
    // English text is field 8 of row 1. The Korean text before it is short and passes.
    std::ofstream(root / "Resources/Data/DialogueData.csv", std::ios::binary) << story;
    EXPECT_NE(
        failure([] { content::checkDialogueData(); })
            .find("Resources/Data/DialogueData: row 1, field 8: a text of 200000 characters, more than the "
                  "1000 a content text may hold"),
        std::string::npos);
    story = "id,break,event,char,pos,face,kor,eng\n";
    // These are 10001 rows besides the header, one over the limit, and the message gives that same
    // number.
    for (int i = 0; i < 10001; ++i)
        story += "0,,0,0,1,0,a,b\n";
    std::ofstream(root / "Resources/Data/DialogueData.csv", std::ios::binary) << story;
    EXPECT_NE(failure([] {
                  content::checkDialogueData();
              }).find("Resources/Data/DialogueData: 10001 rows, more than the 10000 a content list may hold"),
              std::string::npos);
}

// Like any damaged content, a story file that cannot be played stops the game with its reason.
TEST_F(ContentFiles, AMissingEmptyOrGarbledStoryFileIsRefusedWithItsReason) {
    struct Case {
        const char* what;
        const char* text;  // null: no file
        const char* message;
    };
    // In the garbled case "id,b" and its line break fill bytes 0 to 4, so the first bad byte is
    // number 5, counted from 0. The byte 0x89 can only continue a UTF-8 character, never begin
    // one. A file with just a header, or with rows too short to use, counts as holding no line.
    const Case cases[] = {
        {"missing", nullptr, "Resources/Data/DialogueData: the story's dialogue file is missing"},
        {"empty", "", "Resources/Data/DialogueData: holds no dialogue line"},
        {"a header only", "id,break,event,char,pos,face,kor,eng\r\n", "holds no dialogue line"},
        {"rows of too few fields", "h\n0,a,b\n1,c\n", "holds no dialogue line"},
        {"bytes that are not text", "id,b\n\x89PNG\r\n\x1a\n\xff\xfe,0,0,0,0,0,x\n",
         "garbled, byte 5 is not UTF-8"},
        {"a good file", "id,break,event,char,pos,face,kor,eng\n0,,0,0,1,0,안녕,hi\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's file is removed first, so a null text really means no file, while an
        // empty text leaves a file of no bytes. The two are refused with different messages.
        fs::remove(root / "Resources/Data/DialogueData.csv");
        // Binary mode keeps the bytes as given, including the "\r\n" of the header case, on
        // platforms that would otherwise translate line ends.
        if (c.text) std::ofstream(root / "Resources/Data/DialogueData.csv", std::ios::binary) << c.text;
        std::string got = failure([] { content::checkDialogueData(); });
        if (*c.message == '\0')
            EXPECT_EQ(got, "(accepted)");
        else
            EXPECT_NE(got.find(c.message), std::string::npos) << got;
    }
}

}  // namespace
