#include "desktop/FontLibrary.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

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
constexpr LookAlike kLookAlikes[] = {
    {U'\u25BA', U'\u25B6'},  // pointer ► → triangle ▶
    {U'\u25C4', U'\u25C0'},  // pointer ◄ → triangle ◀
    {U'\u25B8', U'\u25B6'},  // small ▸ → ▶
    {U'\u25C2', U'\u25C0'},  // small ◂ → ◀
};

bool readable(const std::string& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

}  // namespace

std::string findKoreanFont() {
    if (readable(kNanumPath)) return kNanumPath;
    // Fixed command, no outside input in it.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen("fc-match -f '%{file}' ':lang=ko' 2>/dev/null", "r"),
                                               pclose);
    if (!pipe) return {};
    std::string out;
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe.get())) > 0)
        out.append(buf, n);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return readable(out) ? out : std::string();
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
            char32_t c = (char32_t(b & 0x0F) << 12) | (char32_t(text[i + 1] & 0x3F) << 6) |
                         char32_t(text[i + 2] & 0x3F);
            const LookAlike* hit = nullptr;
            for (const LookAlike& l : kLookAlikes)
                if (l.missing == c) hit = &l;
            if (hit && !provided(c) && provided(hit->nearest)) {
                out += engine::utf8::encode(hit->nearest);
                i += 3;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

FontLibrary::~FontLibrary() {
    for (auto& [key, c] : cache_)
        SDL_FreeSurface(c.surface);
    for (auto& [size, f] : fonts_)
        TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

bool FontLibrary::open(std::string& message) {
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            message = std::string("cannot start the font renderer: ") + TTF_GetError();
            return false;
        }
        ttfStarted_ = true;
    }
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
    fonts_[{16, false}] = probe;
    path_ = p;
    boldPath_ = p == kNanumPath && readable(kNanumBoldPath) ? kNanumBoldPath : p;
    return true;
}

TTF_Font* FontLibrary::font(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 4, 400);
    auto it = fonts_.find({pixelSize, bold});
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? boldPath_ : path_).c_str(), pixelSize);
    fonts_[{pixelSize, bold}] = f;  // a failure is remembered as null, not retried each frame
    return f;
}

SDL_Surface* FontLibrary::render(const std::string& text, int pixelSize, int wrapWidth, HAlign align,
                                 bool bold) {
    if (!ready() || text.empty() || pixelSize <= 0) return nullptr;
    auto key = std::make_tuple(text, pixelSize, std::max(0, wrapWidth), static_cast<int>(align), bold);
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.used = true;
        return it->second.surface;
    }
    Cached& c = cache_[key];
    c.used = true;
    TTF_Font* f = font(pixelSize, bold);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, align == HAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                               : align == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                        : TTF_WRAPPED_ALIGN_LEFT);
    const std::string shown = withLookAlikes(
        text, [f](char32_t c) { return TTF_GlyphIsProvided32(f, static_cast<Uint32>(c)) != 0; });
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, shown.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(std::max(0, wrapWidth)));
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = conv;
    }
    c.surface = s;
    return s;
}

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
