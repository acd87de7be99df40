// The dialogue reader: records across line ends, quoting, defaults, short rows,
// grouping and ordering of blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Resources.h"
#include "story/DialogueCSVLoader.h"
#include "story/QuestCSVLoader.h"
#include "support/GameTest.h"

namespace {

using Row = DialogueCSVLoader::DialogueCSVData;
using engine::LogLevel;

// The loader drops the first record that isn't blank, so every test that wants its first data row
// read puts this line before it. Its eight names give the column order the rows below follow.
constexpr const char* kHeader = "dialogueID,isBreak,eventNum,charIndex,position,faceNum,Kor,Eng\n";

// Feeds text to the loader through the resource override, so no file on disk is needed. The
// override uses the path with its folder, while LoadDialogueData takes the bare name and looks
// under "Data/" itself.
class StoryLoader : public testing_support::EngineTest {
  protected:
    std::vector<Row> load(const std::string& text) {
        engine::Resources::overrideText("Data/TestDialogue", text);
        return DialogueCSVLoader::LoadDialogueData("TestDialogue");
    }
};

// A quote switches the quoted state and is itself dropped, wherever it stands in the field. So
// "a""b" gives ab, with no quote kept from the doubled pair, and a"b,c"d gives ab,cd because the
// comma falls inside the quotes. An empty line still gives one empty field.
TEST(StoryLoaderSplit, FieldsAndQuotes) {
    struct Case {
        const char* line;
        std::vector<std::string> fields;
    } cases[] = {
        {"a,b,", {"a", "b", ""}},        {"", {""}}, {"\"a,b\",c", {"a,b", "c"}}, {"\"a\"\"b\"", {"ab"}},
        {" x , y ", {" x ", " y "}},  // the splitter does not trim
        {"a\"b,c\"d,e", {"ab,cd", "e"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DialogueCSVLoader::ParseCSVLine(c.line), c.fields) << c.line;
}

// ParseInt accepts a number only when the whole cell, less its outer blanks, is one that fits an
// int. "1.5" therefore gives the default 7 and not 1, and "2147483648", one above the largest int,
// gives 5.
TEST(StoryLoaderSplit, NumbersAndFlags) {
    struct IntCase {
        const char* v;
        int def, want;
    } ints[] = {{"", -1, -1},         {"   ", 0, 0},   {" 12 ", 0, 12}, {"-3", 0, -3},
                {"+4", 0, 4},         {"1.5", 7, 7},   {"x", -1, -1},   {"2147483647", 0, 2147483647},
                {"2147483648", 5, 5}, {"\t8\t", 0, 8}, {"+-5", 3, 3},   {"--5", 3, 3}};
    for (const auto& c : ints)
        EXPECT_EQ(DialogueCSVLoader::ParseInt(c.v, c.def), c.want) << "'" << c.v << "'";

    // A blank cell takes the default, but other text that is not a word for true gives false even
    // when the default is true: "2" with default true is false, while two spaces with default true
    // stay true.
    struct BoolCase {
        const char* v;
        bool def, want;
    } bools[] = {{"TRUE", false, true}, {"  yes ", false, true}, {"1", false, true},
                 {"True", false, true}, {"no", true, false},     {"0", true, false},
                 {"2", true, false},    {"", false, false},      {"  ", true, true}};
    for (const auto& c : bools)
        EXPECT_EQ(DialogueCSVLoader::ParseBool(c.v, c.def), c.want) << "'" << c.v << "'";
}

// The text mixes all three line endings. Inside quotes a CR LF pair counts as one line end and
// becomes one space, while a lone CR outside quotes ends the record.
TEST_F(StoryLoader, QuotedCellAcrossLineEndsBecomesOneRecordWithSpaces) {
    auto rows =
        load(std::string(kHeader) + "0,FALSE,0,0,1,0,\"first\r\nsecond\",\"one\n\ntwo\"\r3,TRUE,5,,0,0,,\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Kor, "first second");
    EXPECT_EQ(rows[0].Eng, "one  two");  // the empty line inside the open cell adds one more space
    EXPECT_EQ(rows[1].dialogueID, 3);
    EXPECT_TRUE(rows[1].isBreak);
    EXPECT_EQ(rows[1].eventNum, 5);
    // The record count in the log includes the header: one header and two data rows make 3.
    EXPECT_TRUE(log().contains(LogLevel::Info, "📊 완전한 행 수: 3"));
}

// Blank lines stand before and after the header to show that neither hides it nor counts as a row.
// The doubled backslash puts a backslash and an n in the cell, which the loader turns into a real
// line break after the outer blanks are gone.
TEST_F(StoryLoader, DefaultsTextCleaningAndShortRows) {
    auto rows = load(std::string("\n  \n") + kHeader + "\n" +
                     "x,,,,,,\"  안녕\\n하세요 \",\" Hi\\nthere \"\n"  // unreadable numbers take the defaults
                     "1,TRUE,2,,0\n"                                   // 5 fields: skipped
                     "2,false,9,1,2,3,kor only\n"                      // 7 fields: Eng empty
                     "4,no,0,0,0,0,a,b,extra,more\n");
    // Four data rows go in and the one with 5 fields is dropped, so rows[1] is the row with ID 2
    // and rows[2] the one with ID 4.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].dialogueID, 0);
    EXPECT_FALSE(rows[0].isBreak);
    EXPECT_EQ(rows[0].eventNum, 0);
    EXPECT_EQ(rows[0].charIndex, -1);
    EXPECT_EQ(rows[0].position, 0);
    EXPECT_EQ(rows[0].faceNum, 0);
    EXPECT_EQ(rows[0].Kor, "안녕\n하세요");
    EXPECT_EQ(rows[0].Eng, "Hi\nthere");
    EXPECT_EQ(rows[1].Eng, "");
    EXPECT_EQ(rows[1].Kor, "kor only");
    EXPECT_EQ(rows[1].charIndex, 1);
    EXPECT_EQ(rows[1].faceNum, 3);
    // Fields after the eighth are ignored, so "extra" and "more" do not make the row invalid.
    EXPECT_EQ(rows[2].Eng, "b");
    // Blank lines are dropped before counting, so the short row is data record 2.
    EXPECT_TRUE(log().contains(LogLevel::Warning, "Row 2: 필드 개수 부족 (5/7)"));
    // This total counts the rows that were kept, unlike the record count, which is taken before
    // short rows are dropped.
    EXPECT_TRUE(log().contains(LogLevel::Info, "📊 총 3개의 대화 데이터 로드 완료!"));
    EXPECT_TRUE(log().contains("첫 번째: ID=0, Text=안녕\n하세요"));
    EXPECT_TRUE(log().contains("마지막: ID=4, Text=a"));
}

TEST_F(StoryLoader, FirstNonBlankRecordIsTheHeaderWhateverItHolds) {
    // No real header: the first data row is taken as one and skipped.
    auto rows = load("0,FALSE,0,0,1,0,first,first\n0,FALSE,0,0,1,0,second,second\n");
    // Both rows are the same but for their texts, so the text that is left tells which of them was
    // taken as the header.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Eng, "second");
    EXPECT_TRUE(load(kHeader).empty());
    EXPECT_TRUE(load("").empty());
}

TEST_F(StoryLoader, StrayQuoteKeepsTheRestOfTheFileInOneRecord) {
    auto rows = load(std::string(kHeader) + "0,FALSE,0,0,1,0,\"open,never closed\n1,FALSE,0,0,1,0,a,b\n");
    // The unclosed record swallows the next line and is still added.
    ASSERT_EQ(rows.size(), 1u);
    // The open quote turns the later commas into plain text. The record then has exactly 7 fields,
    // the least a row may have, which is why it is kept with an empty Eng.
    EXPECT_EQ(rows[0].Kor, "open,never closed 1,FALSE,0,0,1,0,a,b");
    EXPECT_EQ(rows[0].Eng, "");
}

TEST_F(StoryLoader, MissingResourceLogsAndGivesNothing) {
    EXPECT_TRUE(DialogueCSVLoader::LoadDialogueData("NoSuchFile").empty());
    EXPECT_TRUE(log().contains(LogLevel::Error, "CSV 파일을 찾을 수 없습니다: Data/NoSuchFile"));
}

// The two rows with id 2 are apart in the file, yet they land in one block in the order they were
// read. Blocks are then sorted by id, so the block read first comes last.
TEST_F(StoryLoader, BlocksGroupedByIdInFileOrderAndSorted) {
    auto rows = load(std::string(kHeader) +
                     "2,FALSE,0,0,1,0,k1,e1\n"
                     "0,FALSE,0,1,2,4,k2,e2\n"
                     "2,TRUE,7,,0,0,,\n"
                     "1,FALSE,0,0,3,0,k4,e4\n");
    auto blocks = DialogueCSVLoader::ConvertToDialogueFormat(rows);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].index, 0);
    EXPECT_EQ(blocks[1].index, 1);
    EXPECT_EQ(blocks[2].index, 2);
    ASSERT_EQ(blocks[2].dialogs.size(), 2u);
    EXPECT_EQ(blocks[2].dialogs[0].dialog[0], "e1");
    EXPECT_TRUE(blocks[2].dialogs[1].isBreakDialog);
    EXPECT_EQ(blocks[2].dialogs[1].dialogEventNum, 7);
    const auto& line = blocks[0].dialogs[0];
    EXPECT_EQ(line.position, 2);
    EXPECT_EQ(line.charIndex, 1);
    EXPECT_EQ(line.faceNum, 4);
    // Slot 0 holds the English text and slots 1 and 2 both hold the Korean one, so language 2 has
    // a text to show as well.
    EXPECT_EQ(line.dialog, (std::array<std::string, 3>{"e2", "k2", "k2"}));
}

TEST_F(StoryLoader, GapsInIdsCloseUpInPositions) {
    // Blocks are addressed by position: ids 0 and 5 become positions 0 and 1.
    auto blocks = DialogueCSVLoader::ConvertToDialogueFormat(
        load(std::string(kHeader) + "5,FALSE,0,0,1,0,b,b\n0,FALSE,0,0,1,0,a,a\n"));
    ASSERT_EQ(blocks.size(), 2u);
    // The block keeps its id in index although it now stands at position 1, so index must not be
    // used to look a block up.
    EXPECT_EQ(blocks[1].index, 5);
}

// Seven rows with ids 0 to 6 are loaded. The fifth has id 4 and must be logged, and the sixth, id
// 5, is the first that must not be.
TEST_F(StoryLoader, TestLoadCsvLogsTheFirstFiveRows) {
    std::string text = kHeader;
    for (int i = 0; i < 7; ++i)
        text += std::to_string(i) + ",FALSE,0,1,1,0,k" + std::to_string(i) + ",e\n";
    engine::Resources::overrideText("Data/DialogueData", text);
    DialogueCSVLoader().TestLoadCSV();
    EXPECT_TRUE(log().contains("=== CSV 로드 테스트 성공 ==="));
    EXPECT_TRUE(log().contains("ID:4, Char:1, Dialog:k4"));
    EXPECT_FALSE(log().contains("ID:5, Char:1, Dialog:k5"));
}

TEST_F(StoryLoader, QuestLoaderReadsTheSameFormat) {
    engine::Resources::overrideText("Data/QuestData", std::string(kHeader) + "3,yes,1,2,3,4,\"k,k\",e\n");
    auto rows = QuestCSVLoader::LoadQuestData("QuestData");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].dialogueID, 3);
    EXPECT_TRUE(rows[0].isBreak);
    EXPECT_EQ(rows[0].Kor, "k,k");
}

}  // namespace
