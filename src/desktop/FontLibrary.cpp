/*
 * Finds fonts, opens them as texts need them and turns texts into white pictures that are cached
 * between frames. The main face comes first in faces_; a character it lacks makes faceFor ask the
 * finder, which searches through fontconfig, and a suitable face is appended. A picture is made by
 * swapping arrow marks for look-alikes, splitting the text into runs of one face, measuring and
 * wrapping them, then merging the rendered runs. open must succeed before anything is drawn, and
 * endFrame discards pictures that went unused.
 */
#include "desktop/FontLibrary.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include <fontconfig/fontconfig.h>

#include "desktop/TextLayout.h"
#include "engine/Text.h"

namespace desktop {

namespace {

// A rounded face with full Hangul, from the fonts-nanum package.
constexpr const char* kNanumPath = "/usr/share/fonts/truetype/nanum/NanumSquareRoundR.ttf";
// Its bold face, for titles.
constexpr const char* kNanumBoldPath = "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf";

// Arrow marks the rounded face lacks, drawn with the nearest shape it has.
struct LookAlike {
    char32_t missing, nearest;
};
// A new pair must have its missing mark between U+2000 and U+2FFF, whose UTF-8 form is three bytes
// starting with 0xE2; withLookAlikes examines no other characters.
constexpr LookAlike kLookAlikes[] = {
    {U'\u25BA', U'\u25B6'},  // pointer ► → triangle ▶
    {U'\u25C4', U'\u25C0'},  // pointer ◄ → triangle ◀
    {U'\u25B8', U'\u25B6'},  // small ▸ → ▶
    {U'\u25C2', U'\u25C0'},  // small ◂ → ◀
};

// The error_code form returns false where the other would throw. Permission to read isn't tested;
// that shows when the font is opened.
bool readable(const std::string& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

using Config = std::shared_ptr<FcConfig>;

Config loadConfig() {
    FcConfig* c = FcInitLoadConfigAndFonts();
    // The shared pointer owns the configuration and releases it with FcConfigDestroy; it is empty
    // when fontconfig can't load.
    return c ? Config(c, FcConfigDestroy) : Config();
}

// The scalable, non-colour faces fontconfig sorts first for the pattern (a
// sans-serif face with the given language or character), in its order.
template <class Visit>
void sortedFaces(FcConfig* config, const char* language, const FcCharSet* wanted, Visit visit) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    if (!pattern) return;
    if (language) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language));
    if (wanted) FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions have to run before sorting: the first applies the user's font rules, the
    // second fills in what the pattern leaves open.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off. Trimming would drop faces that add no characters beyond those of
    // earlier ones, and a caller that rejects an earlier face may need one of them.
    FcFontSet* set = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    for (int i = 0; set && i < set->nfont; ++i) {
        FcPattern* f = set->fonts[i];
        FcBool flag = FcFalse;
        // A face is skipped only when it states the unwanted property; one that says nothing stays
        // in. The colour test works the same way.
        if (FcPatternGetBool(f, FC_SCALABLE, 0, &flag) == FcResultMatch && !flag) continue;
        if (FcPatternGetBool(f, FC_COLOR, 0, &flag) == FcResultMatch && flag) continue;
        FcChar8* file = nullptr;
        if (FcPatternGetString(f, FC_FILE, 0, &file) != FcResultMatch || !file) continue;
        // Stays 0 when the pattern has no index; other values select a face within a collection
        // file.
        int index = 0;
        FcPatternGetInteger(f, FC_INDEX, 0, &index);
        FcCharSet* has = nullptr;
        if (FcPatternGetCharSet(f, FC_CHARSET, 0, &has) != FcResultMatch) has = nullptr;
        // visit returns true to stop the search. The character set belongs to the font set freed
        // below, so visit must not keep it; the path is copied into the FaceFile.
        if (visit(FaceFile{reinterpret_cast<const char*>(file), index}, has)) break;
    }
    if (set) FcFontSetDestroy(set);
    FcPatternDestroy(pattern);
}

}  // namespace

// The known file is tried first, which avoids loading fontconfig at all. An empty result means no
// usable font was found.
std::string findKoreanFont() {
    if (readable(kNanumPath)) return kNanumPath;
    Config config = loadConfig();
    if (!config) return {};
    std::string out;
    // Asking for Korean only affects the order of the faces, so each one is still tested for a
    // Hangul syllable.
    sortedFaces(config.get(), "ko", nullptr, [&](const FaceFile& f, const FcCharSet* has) {
        if (!has || !FcCharSetHasChar(has, U'\uD55C') || !readable(f.path)) return false;  // 한
        out = f.path;
        return true;
    });
    return out;
}

FaceFinder fontconfigFinder() {
    // Loaded on the first character the main face lacks, then kept.
    auto config = std::make_shared<Config>();
    // Kept apart from the configuration so that a failed load is remembered too and not repeated
    // for each character. Both are shared pointers, so copies of the returned function use the
    // same state.
    auto tried = std::make_shared<bool>(false);
    return [config, tried](char32_t c, const std::vector<FaceFile>& opened) -> FaceFile {
        if (!*tried) {
            *tried = true;
            *config = loadConfig();
        }
        if (!*config) return {};
        // The unique_ptr frees the character set on each way out.
        std::unique_ptr<FcCharSet, void (*)(FcCharSet*)> wanted(FcCharSetCreate(), FcCharSetDestroy);
        if (!wanted || !FcCharSetAddChar(wanted.get(), static_cast<FcChar32>(c))) return {};
        FaceFile out;
        sortedFaces(config->get(), nullptr, wanted.get(), [&](const FaceFile& f, const FcCharSet* has) {
            // Sorting only prefers faces with the character, so its presence is checked here.
            // Faces already open are passed over by path and index together, since one file can
            // hold several.
            if (!has || !FcCharSetHasChar(has, static_cast<FcChar32>(c))) return false;
            for (const FaceFile& o : opened)
                if (o.path == f.path && o.index == f.index) return false;
            if (!readable(f.path)) return false;
            out = f;
            return true;
        });
        return out;
    };
}

std::string withLookAlikes(const std::string& text, const std::function<bool(char32_t)>& provided) {
    // The marks are all three-byte sequences starting with 0xE2; most texts
    // have none and go back untouched.
    if (text.find('\xE2') == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        if (b == 0xE2 && i + 2 < text.size()) {
            // Joins the payload bits of the three bytes: for E2 96 BA these are 0x2000, 0x580 and
            // 0x3A, giving U+25BA.
            char32_t c = (char32_t(b & 0x0F) << 12) | (char32_t(text[i + 1] & 0x3F) << 6) |
                         char32_t(text[i + 2] & 0x3F);
            const LookAlike* hit = nullptr;
            for (const LookAlike& l : kLookAlikes)
                if (l.missing == c) hit = &l;
            // The mark is replaced only if the font lacks it and does have the substitute;
            // otherwise it stays as written.
            if (hit && !provided(c) && provided(hit->nearest)) {
                out += engine::utf8::encode(hit->nearest);
                i += 3;
                continue;
            }
        }
        // Copying byte by byte keeps other characters intact, because the later bytes of a UTF-8
        // sequence are never 0xE2.
        out += text[i++];
    }
    return out;
}

FontLibrary::FontLibrary() : finder_(fontconfigFinder()) {}

// The order counts: fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes
// last. Sizes that failed to open are stored as null and skipped.
FontLibrary::~FontLibrary() {
    for (auto& [key, c] : cache_)
        SDL_FreeSurface(c.surface);
    for (auto& face : faces_) {
        for (auto& [size, f] : face->sizes)
            if (f) TTF_CloseFont(f);
        TTF_CloseFont(face->probe);
    }
    if (ttfStarted_) TTF_Quit();
}

const std::string& FontLibrary::path() const {
    // Gives the returned reference something lasting to point at when no face is open.
    static const std::string none;
    return faces_.empty() ? none : faces_.front()->file.path;
}

// Can be called again: after a failure it retries without starting SDL_ttf twice, and after
// success it returns at once. message is written only on failure.
bool FontLibrary::open(std::string& message) {
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            message = std::string("cannot start the font renderer: ") + TTF_GetError();
            return false;
        }
        ttfStarted_ = true;
    }
    if (ready()) return true;
    std::string p = findKoreanFont();
    if (p.empty()) {
        message = "no font with Korean glyphs found (looked for " + std::string(kNanumPath) +
                  " and asked fontconfig for ':lang=ko'); texts are not drawn. Install the fonts-nanum "
                  "package (apt-get install fonts-nanum).";
        return false;
    }
    // Check that it opens before counting on it.
    TTF_Font* probe = TTF_OpenFont(p.c_str(), 16);
    if (!probe) {
        message = "cannot open the font " + p + ": " + TTF_GetError() + "; texts are not drawn.";
        return false;
    }
    auto face = std::make_unique<Face>();
    face->file = {p, 0};
    // The probe stays open as long as the face does and answers which characters it has; drawing
    // uses the fonts in sizes.
    face->probe = probe;
    face->boldPath = p == kNanumPath && readable(kNanumBoldPath) ? kNanumBoldPath : p;
    faces_.push_back(std::move(face));
    return true;
}

std::vector<std::string> FontLibrary::openedFaces() const {
    std::vector<std::string> out;
    for (const auto& f : faces_)
        out.push_back(f->file.path);
    return out;
}

bool FontLibrary::has(const Face& f, char32_t c) const {
    return TTF_GlyphIsProvided32(f.probe, static_cast<Uint32>(c)) != 0;
}

// Picks a face for a character, trying the cheapest source first: the previous character's face,
// the remembered answer, the open faces in order, then the finder. Starting with the previous face
// keeps neighbouring characters in one run. Returns -1 when no face has the character.
int FontLibrary::faceFor(char32_t c, int previous) {
    if (previous >= 0 && previous < static_cast<int>(faces_.size()) && has(*faces_[previous], c))
        return previous;
    auto it = faceOfChar_.find(c);
    if (it != faceOfChar_.end()) return it->second;
    int found = -1;
    for (size_t i = 0; i < faces_.size() && found < 0; ++i)
        if (has(*faces_[i], c)) found = static_cast<int>(i);
    if (found < 0 && ready() && finder_) {
        std::vector<FaceFile> opened;
        for (const auto& f : faces_)
            opened.push_back(f->file);
        FaceFile file = finder_(c, opened);
        if (!file.path.empty()) {
            TTF_Font* probe = TTF_OpenFontIndex(file.path.c_str(), 16, file.index);
            // The opened font is asked again, and a face that doesn't provide the character after
            // all is closed and not added.
            if (probe && TTF_GlyphIsProvided32(probe, static_cast<Uint32>(c))) {
                auto face = std::make_unique<Face>();
                face->file = file;
                face->probe = probe;
                faces_.push_back(std::move(face));
                // Faces are only appended, never removed before destruction, so indexes handed out
                // earlier stay valid.
                found = static_cast<int>(faces_.size()) - 1;
            } else if (probe) {
                TTF_CloseFont(probe);
            }
        }
    }
    // A failure is stored as -1 as well, so a character no font has costs one search, not one per
    // frame.
    faceOfChar_.emplace(c, found);
    return found;
}

TTF_Font* FontLibrary::font(int face, int pixelSize, bool bold) {
    // Clamped before the lookup, so sizes 400 and 500 share one font.
    pixelSize = std::clamp(pixelSize, 4, 400);
    Face& f = *faces_[static_cast<size_t>(face)];
    auto it = f.sizes.find({pixelSize, bold});
    if (it != f.sizes.end()) return it->second;
    // Faces added by faceFor have no bold file, so SDL_ttf thickens their regular glyphs instead.
    const bool ownBold = bold && !f.boldPath.empty();
    TTF_Font* font = TTF_OpenFontIndex((ownBold ? f.boldPath : f.file.path).c_str(), pixelSize, f.file.index);
    if (font && bold && !ownBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    f.sizes[{pixelSize, bold}] = font;  // a failure is remembered as null, not retried each frame
    return font;
}

// Needs an open main face; callers check ready() first. Only the main face is consulted, so a mark
// it lacks is swapped even if another face has it.
std::string FontLibrary::shown(const std::string& text) {
    Face& main = *faces_.front();
    return withLookAlikes(text, [&](char32_t c) { return has(main, c); });
}

// Counts characters no face can draw, repeats included. It may open further faces on the way,
// because it asks faceFor. Without a main face each printable character counts as missing.
size_t FontLibrary::missingGlyphs(const std::string& text) {
    const std::string s = ready() ? shown(text) : text;
    size_t missing = 0;
    for (size_t i = 0; i < s.size();) {
        size_t n = engine::utf8::charLength(s, i);
        char32_t c = U'\uFFFD';  // a stray byte
        // A byte that starts no valid character is counted as U+FFFD, and stepping over one byte
        // keeps the loop moving.
        if (n == 0)
            n = 1;
        else
            c = engine::utf8::decode(std::string_view(s).substr(i, n)).front();
        i += n;
        // Control characters such as line breaks and tabs have no glyph to miss.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) continue;
        if (!ready() || faceFor(c) < 0) ++missing;
    }
    return missing;
}

// The picture belongs to the cache: the caller must not free it or keep it past the endFrame that
// drops it. Null means there is nothing to draw or drawing failed.
SDL_Surface* FontLibrary::render(const std::string& text, int pixelSize, int wrapWidth, HAlign align,
                                 bool bold) {
    if (!ready() || text.empty() || pixelSize <= 0) return nullptr;
    // Negative wrap widths become 0 here, so they share one entry with no wrapping width.
    auto key = std::make_tuple(text, pixelSize, std::max(0, wrapWidth), static_cast<int>(align), bold);
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.used = true;
        return it->second.surface;
    }
    Cached& c = cache_[key];
    c.used = true;
    // A null result stays in the entry, so a failing text isn't drawn again while it keeps being
    // asked for.
    c.surface = draw(text, pixelSize, std::max(0, wrapWidth), align, bold);
    return c.surface;
}

namespace {

// Lays the white glyphs of `run` into the picture at (x, y): each pixel keeps
// the stronger coverage, so runs that touch never darken each other's edges.
// Every pixel written is white, so the larger value is the larger alpha.
void blitMax(SDL_Surface* run, SDL_Surface* into, int x, int y) {
    // Clips the run to the picture. With x at -3 the columns start at 0 and read the run from its
    // column 3, so neither surface is accessed outside its bounds.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(into->w, x + run->w), y1 = std::min(into->h, y + run->h);
    for (int py = y0; py < y1; ++py) {
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(run->pixels) +
                                                            static_cast<ptrdiff_t>(py - y) * run->pitch);
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(into->pixels) +
                                                static_cast<ptrdiff_t>(py) * into->pitch);
        for (int px = x0; px < x1; ++px)
            dst[px] = std::max(dst[px], src[px - x] | 0x00FFFFFFu);
    }
}

}  // namespace

// Draws one text into a new surface that the caller owns. Layout comes first, since it decides
// which faces are used; their metrics then give the line spacing and the size of the picture.
SDL_Surface* FontLibrary::draw(const std::string& text, int pixelSize, int wrapWidth, HAlign align,
                               bool bold) {
    if (!font(0, pixelSize, bold)) return nullptr;
    const std::string s = shown(text);
    TextMeasure measure;
    // A character without a face comes back as -1 and is given to face 0, so each run has a valid
    // index.
    measure.faceOf = [this](char32_t ch, int previous) { return std::max(0, faceFor(ch, previous)); };
    std::string piece;
    measure.width = [&](int face, std::string_view bytes) {
        TTF_Font* f = font(face, pixelSize, bold);
        if (!f || bytes.empty()) return 0;
        // The view isn't null-terminated, which SDL_ttf requires, so the bytes go through piece,
        // one buffer reused for all runs.
        piece.assign(bytes);
        int w = 0, h = 0;
        return TTF_SizeUTF8(f, piece.c_str(), &w, &h) == 0 ? w : 0;
    };
    const LaidOutText block = layoutText(s, wrapWidth, align, measure);

    // The lines share one baseline spacing, tall enough for every face they use.
    int ascent = 0, descent = 0, skip = 0;
    // Sized only after the layout, because measuring can open new faces and make faces_ longer.
    std::vector<bool> used(faces_.size(), false);
    used[0] = true;
    for (const LaidOutLine& l : block.lines)
        for (const LaidOutRun& r : l.runs)
            used[static_cast<size_t>(r.face)] = true;
    for (size_t i = 0; i < used.size(); ++i) {
        TTF_Font* f = used[i] ? font(static_cast<int>(i), pixelSize, bold) : nullptr;
        if (!f) continue;
        ascent = std::max(ascent, TTF_FontAscent(f));
        // SDL_ttf gives the descent as a negative number below the baseline, hence the sign
        // change.
        descent = std::max(descent, -TTF_FontDescent(f));
        skip = std::max(skip, TTF_FontLineSkip(f));
    }
    // Lines must not overlap even if the tallest ascent and the deepest descent come from
    // different faces.
    skip = std::max(skip, ascent + descent);
    const int64_t lines = static_cast<int64_t>(block.lines.size());
    // The last line adds its own height, not a full skip: 3 lines with skip 28, ascent 20 and
    // descent 5 make 2 * 28 + 25 = 81. The 64-bit sum is capped before it is narrowed to int.
    const int height =
        static_cast<int>(std::min<int64_t>(kMaxTextPictureSide, (lines - 1) * skip + ascent + descent));
    const int width = std::clamp(block.width, 1, kMaxTextPictureSide);
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, width, std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // Made clear (all zero); only the glyphs' pixels are written.
    for (size_t li = 0; li < block.lines.size(); ++li) {
        const LaidOutLine& l = block.lines[li];
        const int64_t top = static_cast<int64_t>(li) * skip;
        if (top >= out->h) break;
        for (const LaidOutRun& r : l.runs) {
            const int x = l.x + r.x;
            // Leaving the line here relies on its runs being in left-to-right order; a run wholly
            // off the left side is just skipped.
            if (x >= out->w) break;
            if (x + r.width <= 0) continue;
            TTF_Font* f = font(r.face, pixelSize, bold);
            if (!f) continue;
            // Run offsets count bytes in s, the text that was laid out, not in the caller's text.
            piece.assign(s, r.begin, r.end - r.begin);
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, piece.c_str(), SDL_Color{255, 255, 255, 255});
            if (!glyphs) continue;
            // blitMax reads each pixel as one 32-bit ARGB value, so other formats are converted
            // first. The original is freed even if the conversion fails.
            if (glyphs->format->format != SDL_PIXELFORMAT_ARGB8888) {
                SDL_Surface* conv = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(glyphs);
                glyphs = conv;
                if (!glyphs) continue;
            }
            // Puts all faces on one baseline: with a shared ascent of 24, a face whose ascent is
            // 20 starts 4 pixels lower.
            blitMax(glyphs, out, x, static_cast<int>(top) + ascent - TTF_FontAscent(f));
            SDL_FreeSurface(glyphs);
        }
    }
    return out;
}

// Meant to be called once per frame, after drawing. A picture requested since the last call
// survives with its mark cleared, and is freed by the next call unless it is requested again.
void FontLibrary::endFrame() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (!it->second.used) {
            SDL_FreeSurface(it->second.surface);
            it = cache_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace desktop
