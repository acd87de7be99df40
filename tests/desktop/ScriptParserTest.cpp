/*
 * Feeds script text to the parser and checks the commands, line numbers and refusal messages that
 * come back. Most tests hand a whole script to parseScript, whose result carries either the parsed
 * commands or an error with a line and a message. The others go a layer down: tokenizeLine splits
 * one line into words, while readScriptFile and readScriptLine bring text in under the byte
 * limits. Refusals are matched by line and by a piece of the message, so changing the parser's
 * wording can break these tests.
 */
#include "desktop/ScriptParser.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace desktop {
namespace {

TEST(ScriptParser, ReadsEveryCommandWithItsArguments) {
    ParsedScript s = parseScript(
        "wait 1.5\n"
        "frames 3\n"
        "tap 10 20\n"
        "tapworld -1.5 2\n"
        "tap-object Village/House1\n"
        "drag 0 0 100 50 0.5\n"
        "pinch 360 640 100 300 1\n"
        "scroll -2\n"
        "key Back\n"
        "click \"Shop Button\"\n"
        "focus off\n"
        "pause on\n"
        "clock +3600\n"
        "restart\n"
        "screenshot out.png\n"
        "dump tree.json\n"
        "expect-scene Main\n"
        "expect-active Canvas/Popup false\n"
        "expect-text LoadingText \"Loading...\\n99%\"\n"
        "expect-log \"no Singleton obj\"\n"
        "expect-pref StoryProgress 10\n"
        "load-scene Main\n"
        "set StoryProgress -2147483648\n"
        "set-text Mode \"\"\n"
        "drag-object Item3 Cell/7 0.5\n"
        "guide\n"
        "quit\n");
    // Both checks stop the test on failure, because the indexing below would run past the end of a
    // shorter list.
    ASSERT_FALSE(s.error) << s.error->message;
    ASSERT_EQ(s.commands.size(), 27u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].kind, CommandKind::Wait);
    EXPECT_DOUBLE_EQ(c[0].numbers[0], 1.5);
    EXPECT_EQ(c[3].kind, CommandKind::TapWorld);
    EXPECT_DOUBLE_EQ(c[3].numbers[0], -1.5);
    EXPECT_EQ(c[4].text, "Village/House1");
    EXPECT_EQ(c[5].numbers, (std::vector<double>{0, 0, 100, 50, 0.5}));
    EXPECT_EQ(c[8].key, engine::Key::Escape);
    EXPECT_EQ(c[9].text, "Shop Button");
    EXPECT_FALSE(c[10].flag);
    EXPECT_TRUE(c[11].flag);
    EXPECT_DOUBLE_EQ(c[12].numbers[0], 3600);
    EXPECT_EQ(c[17].text, "Canvas/Popup");
    EXPECT_FALSE(c[17].flag);
    // The script itself holds a backslash and the letter n between the quotes; the parser turns
    // the pair into one real line break.
    EXPECT_EQ(c[18].value, "Loading...\n99%");
    EXPECT_EQ(c[19].text, "no Singleton obj");
    EXPECT_EQ(c[20].text, "StoryProgress");
    // expect-pref keeps its expected value as text, while set, checked below, stores its integer
    // in numbers.
    EXPECT_EQ(c[20].value, "10");
    EXPECT_EQ(c[21].text, "Main");
    EXPECT_EQ(c[22].kind, CommandKind::Set);
    // The lowest 32-bit integer. A double holds every 32-bit integer exactly, so plain equality is
    // enough here.
    EXPECT_EQ(c[22].numbers[0], -2147483648.0);
    EXPECT_EQ(c[23].kind, CommandKind::SetText);
    // A quoted empty argument is a valid text for set-text, though click refuses one.
    EXPECT_EQ(c[23].value, "");
    EXPECT_EQ(c[24].text, "Item3");
    EXPECT_EQ(c[24].value, "Cell/7");
    EXPECT_DOUBLE_EQ(c[24].numbers[0], 0.5);
    EXPECT_EQ(c[25].kind, CommandKind::Guide);
    EXPECT_EQ(c[26].kind, CommandKind::Quit);
    EXPECT_EQ(c[26].line, 27);
}

TEST(ScriptParser, SkipsBlankAndCommentLinesButCountsThem) {
    ParsedScript s = parseScript("\xEF\xBB\xBF# start\r\n\r\n   \n  wait 1\r\nframes 2");
    ASSERT_FALSE(s.error);
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].line, 4);
    EXPECT_EQ(s.commands[1].line, 5);
}

TEST(ScriptParser, BadLinesNameTheLineAndTheReason) {
    struct Case {
        const char* script;
        int line;
        const char* reason;
    };
    // Each reason is only a part of the message. Several cases sit just past a limit: 2147483648
    // is one above the largest 32-bit integer, and -10000000001 is one beyond the clock's range.
    // 1e20 is refused for its notation, before its size matters.
    const Case cases[] = {
        {"wait 1\ntapp 1 2\n", 2, "unknown command 'tapp'"},
        {"wait\n", 1, "wait takes 1 argument (wait S), got 0"},
        {"tap 1\n", 1, "tap takes 2 arguments (tap X Y), got 1"},
        {"tap 1 2 3\n", 1, "got 3"},
        {"wait soon\n", 1, "'soon' is not a number"},
        {"wait -1\n", 1, "must not be negative"},
        {"frames 2.5\n", 1, "not a whole number"},
        {"tap 1e3 2\n", 1, "not a number"},
        {"tap nan 2\n", 1, "not a number"},
        {"focus maybe\n", 1, "focus takes on or off, not 'maybe'"},
        {"expect-active A yes\n", 1, "expects true or false"},
        {"key Hyper\n", 1, "unknown key 'Hyper'"},
        {"\n\nclick \"Shop\n", 3, "unterminated quote"},
        {"click \"a\"b\n", 1, "closing quote"},
        {"click a\"b\"\n", 1, "quote inside"},
        {"click \"\"\n", 1, "empty argument"},
        {"\"\" 1\n", 1, "unknown command ''"},
        {"restart now\n", 1, "restart takes 0 arguments"},
        {"quit\n# done\nexpect-scene Main\n", 3, "nothing can follow quit (line 1)"},
        {"wait 1\nset Coins 2147483648\n", 2, "'2147483648' is not a 32-bit integer"},
        {"set Coins -2147483649\n", 1, "not a 32-bit integer"},
        {"set Coins 1.5\n", 1, "not a 32-bit integer"},
        {"set Coins\n", 1, "set takes 2 arguments (set KEY INT)"},
        {"set-text Mode\n", 1, "set-text takes 2 arguments"},
        {"load-scene\n", 1, "load-scene takes 1 argument"},
        {"drag-object A B -1\n", 1, "must not be negative"},
        // Numbers beyond what later sums and conversions hold are refused here.
        {"clock +900000000000\n", 1, "'+900000000000' is out of range: at most 1e+10 either way"},
        {"clock -10000000001\n", 1, "out of range"},
        {"wait 1000001\n", 1, "out of range: at most 1e+06"},
        {"frames 1000000001\n", 1, "out of range: at most 1e+09"},
        {"tap 1e20 0\n", 1, "not a number"},
        {"tap 2000000 0\n", 1, "out of range"},
        {"scroll -1000001\n", 1, "out of range"},
        {"drag 0 0 1 1 9999999\n", 1, "out of range"},
        {"pinch 0 0 1 5000000 1\n", 1, "out of range"},
    };
    for (const Case& c : cases) {
        ParsedScript s = parseScript(c.script);
        // The error is dereferenced next, so a script that parses by mistake ends the test here
        // and is printed.
        ASSERT_TRUE(s.error) << c.script;
        EXPECT_EQ(s.error->line, c.line) << c.script;
        EXPECT_NE(s.error->message.find(c.reason), std::string::npos)
            << c.script << " -> " << s.error->message;
    }
}

// A script that never ends (/dev/zero) or a line without an end is refused
// with the limit, instead of read until memory runs out.
TEST(ScriptParser, AScriptOrALineBeyondItsLimitIsRefusedWithTheLimit) {
    // The line is 4098 bytes, two over the limit. It is a comment, which shows that the limit
    // holds for skipped lines too.
    const std::string longLine = "# " + std::string(kMaxScriptLineBytes, 'x');
    ParsedScript s = parseScript("frames 1\n" + longLine + "\n");
    ASSERT_TRUE(s.error);
    EXPECT_EQ(s.error->line, 2);
    EXPECT_NE(s.error->message.find("more than the 4096 bytes a script line may hold"), std::string::npos)
        << s.error->message;

    std::string text, error;
    EXPECT_FALSE(readScriptFile("/dev/zero", text, error));
    EXPECT_EQ(error, "the script /dev/zero is longer than the 4194304 bytes a script may hold");
    EXPECT_TRUE(text.empty());
    // The same error string is passed again, and the message must replace the earlier one, not
    // follow it.
    EXPECT_FALSE(readScriptFile("/nowhere/at/all.script", text, error));
    EXPECT_EQ(error, "cannot read the script /nowhere/at/all.script: No such file or directory");

    // The process id keeps test runs going on at the same time from sharing a file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("hamlet-script-limit-" + std::to_string(::getpid()) + ".script");
    // Exactly the limit is accepted and one byte more is refused.
    for (size_t size : {kMaxScriptBytes, kMaxScriptBytes + 1}) {
        SCOPED_TRACE(size);
        {
            // The inner block closes the stream, so every byte is written out before the size is
            // checked.
            std::ofstream out(file, std::ios::binary);
            const std::string line = "frames 1\n";
            for (size_t n = 0; n + line.size() <= size; n += line.size())
                out << line;
            // Line breaks fill what whole 9-byte lines leave over: 4194304 leaves 7 bytes, one
            // more leaves 8.
            out << std::string(size % line.size(), '\n');
        }
        ASSERT_EQ(std::filesystem::file_size(file), size);
        EXPECT_EQ(readScriptFile(file.string(), text, error), size == kMaxScriptBytes) << error;
        EXPECT_EQ(text.size(), size == kMaxScriptBytes ? size : 0u);
    }
    std::filesystem::remove(file);

    // The standard input a line at a time: a line too long stops the reading.
    std::istringstream in("frames 1\r\n\nlast", std::ios::binary);
    std::string line;
    // Starts as true so that the check after the loop proves the reader clears it.
    bool tooLong = true;
    std::vector<std::string> lines;
    while (readScriptLine(in, line, tooLong))
        lines.push_back(line);
    // Only the line feed is removed; the carriage return stays, and a last line without a break
    // still counts.
    EXPECT_EQ(lines, (std::vector<std::string>{"frames 1\r", "", "last"}));
    EXPECT_FALSE(tooLong);
    std::istringstream endless("frames 1\n" + std::string(kMaxScriptLineBytes + 1, '0'));
    EXPECT_TRUE(readScriptLine(endless, line, tooLong));
    // False also means the end of the input, so tooLong tells the two apart.
    EXPECT_FALSE(readScriptLine(endless, line, tooLong));
    EXPECT_TRUE(tooLong);
}

TEST(ScriptParser, QuotesKeepSpacesAndEscapes) {
    std::vector<std::string> words;
    std::string error;
    // The raw string ends with a tab before the empty quotes: spaces and tabs both separate words,
    // and a quoted empty word is kept.
    ASSERT_TRUE(tokenizeLine(R"(expect-text  "A \"B\" C\\D"   plain	"")", words, error));
    EXPECT_EQ(words, (std::vector<std::string>{"expect-text", "A \"B\" C\\D", "plain", ""}));
    ASSERT_TRUE(tokenizeLine(R"(x "\t stays")", words, error));
    // An escape the tokenizer does not know keeps its backslash.
    EXPECT_EQ(words[1], "\\t stays");
    ASSERT_TRUE(tokenizeLine("x \"한국어 텍스트\"", words, error));
    EXPECT_EQ(words[1], "한국어 텍스트");
}

// The sign is optional and may appear only once, so a bare 5 counts forward like +5 and ++5 is
// refused.
TEST(ScriptParser, ClockTakesSignedSeconds) {
    ParsedScript s = parseScript("clock +90\nclock -30\nclock 5\n");
    ASSERT_FALSE(s.error);
    EXPECT_DOUBLE_EQ(s.commands[0].numbers[0], 90);
    EXPECT_DOUBLE_EQ(s.commands[1].numbers[0], -30);
    EXPECT_DOUBLE_EQ(s.commands[2].numbers[0], 5);
    EXPECT_TRUE(parseScript("clock ++5\n").error);
}

}  // namespace
}  // namespace desktop
