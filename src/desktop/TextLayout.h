#pragma once
// Where the characters of a text go: lines broken at '\n' and, with a wrap
// width, between words (after a space, around CJK characters) or inside a word
// too long for a line; each line cut into runs of one face. The work is linear
// in the text's length: every character is measured a bounded number of
// times, never as part of a growing prefix.
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "desktop/RenderLayout.h"

namespace desktop {

// A stretch of one line drawn in one face: bytes [begin, end) of the text, x
// pixels from the line's start.
struct LaidOutRun {
    size_t begin = 0, end = 0;
    int face = 0;
    int x = 0, width = 0;
};

struct LaidOutLine {
    std::vector<LaidOutRun> runs;
    int x = 0;  // the line's offset in the block, from its alignment
    int width = 0;
};

struct LaidOutText {
    std::vector<LaidOutLine> lines;
    int width = 0;  // of the widest line
};

struct TextMeasure {
    // The face that draws the character; `previous` is the face of the
    // character before it, kept for a combining mark when it has the mark.
    std::function<int(char32_t c, int previous)> faceOf;
    // The width in pixels of bytes of the text drawn in one face.
    std::function<int(int face, std::string_view piece)> width;
};

// Runs never hold more characters than this, so one call of the renderer
// never shapes an unbounded piece.
inline constexpr size_t kMaxRunChars = 256;

// A combining mark (drawn on the character before it).
bool isCombiningMark(char32_t c);

LaidOutText layoutText(std::string_view text, int wrapWidth, HAlign align, const TextMeasure& measure);

}  // namespace desktop
