#include "desktop/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Text.h"

namespace desktop {
namespace {

// Faces of a test: 0 has Latin, the combining acute and the CJK full stop,
// 1 has Thai and the acute too, 2 has ideographs. Every character is 10 pixels
// wide; `measured` counts the bytes given to the measure.
struct FakeFaces {
    size_t measured = 0;
    TextMeasure measure() {
        TextMeasure m;
        m.faceOf = [](char32_t c, int previous) {
            const bool thai = c >= 0x0E00 && c <= 0x0E7F;
            const bool han = c >= 0x4E00 && c <= 0x9FFF;
            if (c == 0x0301 && (previous == 0 || previous == 1)) return previous;
            return thai ? 1 : han ? 2 : 0;
        };
        m.width = [this](int, std::string_view piece) {
            measured += piece.size();
            return static_cast<int>(10 * engine::utf8::length(piece));
        };
        return m;
    }
};

std::vector<std::string> linesOf(const std::string& text, const LaidOutText& block) {
    std::vector<std::string> out;
    for (const LaidOutLine& l : block.lines) {
        std::string s;
        for (const LaidOutRun& r : l.runs)
            s += text.substr(r.begin, r.end - r.begin);
        out.push_back(s);
    }
    return out;
}

TEST(TextLayout, LinesBreakAtLineBreaksBetweenWordsAndInsideWordsTooLongForALine) {
    struct Case {
        const char* text;
        int wrap;
        std::vector<std::string> lines;
        bool withinWidth = true;
    } cases[] = {
        {"one two three", 0, {"one two three"}},
        {"one two three", 70, {"one two", "three"}},
        {"one two three", 69, {"one", "two", "three"}},
        {"a\nb\n", 0, {"a", "b", ""}},
        {"abcdefghij", 30, {"abc", "def", "ghi", "j"}},
        {"\u5EE3\u544A\u9084\u6C92\u6709", 30, {"\u5EE3\u544A\u9084", "\u6C92\u6709"}},
        // A full stop does not start a line: it goes down with the ideograph before it.
        {"\u5EE3\u544A\u3002\u9084", 20, {"\u5EE3", "\u544A\u3002", "\u9084"}},
        // A combining mark stays with its base (here one as wide as a letter).
        {"ab\u0E01\u0E31", 30, {"ab\u0E01\u0E31"}, false},
        {"tab\tand\rreturn", 0, {"tabandreturn"}},
    };
    for (const Case& c : cases) {
        FakeFaces faces;
        LaidOutText block = layoutText(c.text, c.wrap, HAlign::Left, faces.measure());
        EXPECT_EQ(linesOf(c.text, block), c.lines) << c.text << " at " << c.wrap;
        if (c.wrap > 0 && c.withinWidth) {
            for (const LaidOutLine& l : block.lines)
                EXPECT_LE(l.width, c.wrap) << c.text;
        }
    }
}

TEST(TextLayout, ALineIsCutIntoRunsOfOneFaceSideBySideAndAligned) {
    const std::string text = "Hi \u0E42\u0E06\u0301 \u5EE3\u544A e\u0301";
    FakeFaces faces;
    LaidOutText block = layoutText(text, 0, HAlign::Left, faces.measure());
    ASSERT_EQ(block.lines.size(), 1u);
    struct Want {
        const char* text;
        int face, x;
    } want[] = {{"Hi ", 0, 0},
                {"\u0E42\u0E06\u0301", 1, 30},
                {" ", 0, 60},
                {"\u5EE3\u544A", 2, 70},
                {" e\u0301", 0, 90}};
    const auto& runs = block.lines[0].runs;
    ASSERT_EQ(runs.size(), std::size(want));
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(text.substr(runs[i].begin, runs[i].end - runs[i].begin), want[i].text) << i;
        EXPECT_EQ(runs[i].face, want[i].face) << i;
        EXPECT_EQ(runs[i].x, want[i].x) << i;
    }
    EXPECT_EQ(block.width, 120);

    LaidOutText centred = layoutText("one two three", 70, HAlign::Center, faces.measure());
    ASSERT_EQ(centred.lines.size(), 2u);
    EXPECT_EQ(centred.width, 70);
    EXPECT_EQ(centred.lines[0].x, 0);
    EXPECT_EQ(centred.lines[1].x, 10);
    LaidOutText right = layoutText("one two three", 70, HAlign::Right, faces.measure());
    EXPECT_EQ(right.lines[1].x, 20);
}

// The work grows with the text, not with its square: each character is
// measured a bounded number of times whatever the length, the wrap width or
// the words, and no run is longer than the renderer is given at once.
TEST(TextLayout, EachCharacterIsMeasuredABoundedNumberOfTimes) {
    auto repeat = [](const std::string& piece, size_t chars) {
        const size_t each = engine::utf8::length(piece);
        std::string s;
        for (size_t n = 0; n < chars; n += each)
            s += piece;
        return s;
    };
    for (size_t chars : {1000u, 50000u})
        for (const char* piece : {"word ", "x", "\u5EE3", "\u0E01\u0E31", "ab \u5EE3 \u0E01"})
            for (int wrap : {0, 1, 95, 300}) {
                const std::string text = repeat(piece, chars);
                FakeFaces faces;
                LaidOutText block = layoutText(text, wrap, HAlign::Center, faces.measure());
                EXPECT_LE(faces.measured, 4 * text.size() + 64) << piece << " x" << chars << " at " << wrap;
                size_t laid = 0;
                for (const LaidOutLine& l : block.lines)
                    for (const LaidOutRun& r : l.runs) {
                        const size_t n = engine::utf8::length(text.substr(r.begin, r.end - r.begin));
                        EXPECT_LE(n, kMaxRunChars + 1);
                        laid += r.end - r.begin;
                    }
                // Only the spaces where a line was broken are left out.
                EXPECT_LE(laid, text.size());
                EXPECT_GE(laid + block.lines.size(), text.size()) << piece << " at " << wrap;
            }
}

}  // namespace
}  // namespace desktop
