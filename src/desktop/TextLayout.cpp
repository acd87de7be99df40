/*
 * Turns UTF-8 text into lines of runs with pixel positions. decode() must come first, since it
 * gives each character its byte range and face, and the rest works on character indices. Each
 * stretch between newlines then goes through paragraph(), which picks the breaks, and emit(),
 * which measures and appends a line. Alignment comes last because it needs the width of the widest
 * line.
 */
#include "desktop/TextLayout.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "engine/Text.h"

namespace desktop {

namespace {

struct Char {
    char32_t cp;
    uint32_t byte;  // where it starts in the text
    uint32_t size;  // its bytes
    int face;       // -1: not drawn (a control character)
};

// U+00A0 is not counted, so a no-break space holds its two words on one line.
bool isSpace(char32_t c) {
    return c == U' ' || c == U'\u3000';
}

// Ideographs, kana and their punctuation: a line may break before or after each.
bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// Marks that must not start a line.
bool closes(char32_t c) {
    switch (c) {
        case U'.':
        case U',':
        case U'!':
        case U'?':
        case U':':
        case U';':
        case U')':
        case U']':
        case U'\u3001':
        case U'\u3002':
        case U'\u300D':
        case U'\u300F':
        case U'\uFF01':
        case U'\uFF09':
        case U'\uFF0C':
        case U'\uFF0E':
        case U'\uFF1F':
            return true;
        default:
            return false;
    }
}

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

class Layout {
  public:
    Layout(std::string_view text, int wrap, const TextMeasure& m) : text_(text), wrap_(wrap), m_(m) {}

    LaidOutText run(HAlign align) {
        decode();
        size_t start = 0;
        // The loop runs one past the last character to close the final paragraph: an empty text
        // gives one empty line, and "a\n" gives two lines.
        for (size_t i = 0; i <= chars_.size(); ++i)
            if (i == chars_.size() || chars_[i].cp == U'\n') {
                paragraph(start, i);
                start = i + 1;
            }
        for (LaidOutLine& l : block_.lines)
            block_.width = std::max(block_.width, l.width);
        // Offsets are relative to the widest line, not the wrap width. In a block 100 wide, a
        // centred line of 41 starts at 59 / 2 = 29.
        for (LaidOutLine& l : block_.lines)
            l.x = align == HAlign::Center  ? (block_.width - l.width) / 2
                  : align == HAlign::Right ? block_.width - l.width
                                           : 0;
        return std::move(block_);
    }

  private:
    void decode() {
        chars_.reserve(text_.size());
        int previous = 0;
        for (size_t i = 0; i < text_.size();) {
            size_t n = engine::utf8::charLength(text_, i);
            char32_t cp = U'\uFFFD';
            // The cp stays U+FFFD for choosing a face, while the run still covers the original
            // byte. Stepping by one keeps the loop moving.
            if (n == 0) {
                n = 1;  // a stray byte, drawn as the face draws it
            } else {
                const auto b = [&](size_t k) {
                    return static_cast<char32_t>(static_cast<unsigned char>(text_[k]));
                };
                // The lead byte gives its low bits and each following byte six more: C3 A9 becomes
                // 0x03, then (0x03 << 6) | 0x29 = 0xE9.
                cp = n == 1 ? b(i) : n == 2 ? (b(i) & 0x1F) : n == 3 ? (b(i) & 0x0F) : (b(i) & 0x07);
                for (size_t k = 1; k < n; ++k)
                    cp = (cp << 6) | (b(i + k) & 0x3F);
            }
            int face = -1;
            if (!isControl(cp)) {
                // Only a mark is told the face before it; others pass -1. A control character
                // leaves `previous` alone, and a mark opening the text gets face 0.
                face = m_.faceOf(cp, isCombiningMark(cp) ? previous : -1);
                previous = face;
            }
            chars_.push_back({cp, static_cast<uint32_t>(i), static_cast<uint32_t>(n), face});
            i += n;
        }
    }

    std::string_view bytes(size_t a, size_t b) const {
        // Needed before indexing: an empty range may start at chars_.size() or end at 0.
        if (a >= b) return {};
        return text_.substr(chars_[a].byte, chars_[b - 1].byte + chars_[b - 1].size - chars_[a].byte);
    }

    // Width of characters [a, b), one measure per stretch of one face.
    int spanWidth(size_t a, size_t b) const {
        int w = 0;
        while (a < b) {
            if (chars_[a].face < 0) {
                ++a;
                continue;
            }
            size_t e = a + 1;
            while (e < b && chars_[e].face == chars_[a].face)
                ++e;
            w += m_.width(chars_[a].face, bytes(a, e));
            a = e;
        }
        return w;
    }

    int charWidth(size_t i) {
        const Char& c = chars_[i];
        if (c.face < 0) return 0;
        // Face in the high half, character in the low half, so the same character in two faces has
        // two entries. The face is not negative here.
        const uint64_t key = (static_cast<uint64_t>(c.face) << 32) | c.cp;
        auto it = charWidths_.find(key);
        if (it != charWidths_.end()) return it->second;
        const int w = m_.width(c.face, bytes(i, i + 1));
        charWidths_.emplace(key, w);
        return w;
    }

    bool breakAfter(size_t i, size_t end) const {
        // The end of the paragraph counts as a break, which stops the caller's word scan before it
        // reads past `end`.
        if (i + 1 >= end) return true;
        const char32_t a = chars_[i].cp, b = chars_[i + 1].cp;
        // In a row of spaces only the last allows a break, so the whole row stays with the word
        // before it. This is tested ahead of closes(), so a closing mark after a space may start a
        // line.
        if (isSpace(a)) return !isSpace(b);
        if (isSpace(b) || isCombiningMark(b) || closes(b)) return false;
        return isCjk(a) || isCjk(b);
    }

    void paragraph(size_t begin, size_t end) {
        // Most paragraphs fit whole: measured once, by their runs.
        emit(begin, end);
        if (wrap_ <= 0 || block_.lines.back().width <= wrap_) return;
        block_.lines.pop_back();
        size_t lineStart = begin, lineEnd = begin;  // lineEnd: after its last word's visible part
        int lineWidth = 0;                          // with the last word's trailing spaces
        // Each pass takes one word [ws, we), with [ws, ve) its part without trailing spaces. At 10
        // px a character and wrap 50, "aaa bb cc" puts "aaa" alone, as 40 + 20 is too wide, then
        // "bb cc", as 30 + 20 just fits.
        for (size_t ws = begin; ws < end;) {
            size_t we = ws;
            while (!breakAfter(we, end))
                ++we;
            ++we;
            size_t ve = we;
            while (ve > ws && isSpace(chars_[ve - 1].cp))
                --ve;
            const int visible = spanWidth(ws, ve);
            const int full = visible + spanWidth(ve, we);
            // Only the visible part has to fit, so spaces may hang over the edge. Without the
            // first test, a too-wide word at the start of a line would emit an empty line before
            // it.
            if (lineStart != ws && lineWidth + visible > wrap_) {
                emit(lineStart, lineEnd);
                lineStart = ws;
                lineWidth = 0;
            }
            if (lineStart == ws && visible > wrap_) {
                // Too long for any line: broken between characters, a mark kept with its base.
                size_t piece = ws;
                int acc = 0;
                for (size_t i = ws; i < ve; ++i) {
                    const int cw = charWidth(i);
                    // `i > piece` gives every line at least one character, even one wider than the
                    // wrap. Seven characters of 10 px at wrap 30 split into 3, 3 and 1.
                    if (i > piece && acc + cw > wrap_ && !isCombiningMark(chars_[i].cp)) {
                        emit(piece, i);
                        piece = i;
                        acc = 0;
                    }
                    acc += cw;
                }
                // The last piece stays open, so the next word can still join it on the same line.
                lineStart = piece;
                lineEnd = ve;
                lineWidth = acc + (full - visible);
            } else {
                lineEnd = ve;
                lineWidth += full;
            }
            ws = we;
        }
        // The paragraph's last line keeps its trailing spaces, as written.
        emit(lineStart, end);
    }

    // Appends a line even for an empty range: blank paragraphs keep their line, and paragraph()
    // can rely on lines.back().
    void emit(size_t a, size_t b) {
        LaidOutLine line;
        int x = 0;
        while (a < b) {
            if (chars_[a].face < 0) {
                ++a;
                continue;
            }
            size_t e = a + 1;
            // A run is cut at kMaxRunChars, but marks that follow directly still join it, so none
            // is parted from its base. 300 plain characters in one face give runs of 256 and 44.
            while (e < b && chars_[e].face == chars_[a].face &&
                   (e - a < kMaxRunChars || isCombiningMark(chars_[e].cp)))
                ++e;
            LaidOutRun r;
            r.begin = chars_[a].byte;
            r.end = chars_[e - 1].byte + chars_[e - 1].size;
            r.face = chars_[a].face;
            r.x = x;
            r.width = m_.width(r.face, bytes(a, e));
            x += r.width;
            line.runs.push_back(r);
            a = e;
        }
        line.width = x;
        block_.lines.push_back(std::move(line));
    }

    std::string_view text_;
    int wrap_;
    const TextMeasure& m_;
    std::vector<Char> chars_;
    std::unordered_map<uint64_t, int> charWidths_;
    LaidOutText block_;
};

}  // namespace

bool isCombiningMark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
           (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0x3099 && c <= 0x309A) || (c >= 0xFE20 && c <= 0xFE2F);
}

LaidOutText layoutText(std::string_view text, int wrapWidth, HAlign align, const TextMeasure& measure) {
    return Layout(text, wrapWidth, measure).run(align);
}

}  // namespace desktop
