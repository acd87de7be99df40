#include "desktop/SpriteImages.h"

#include <SDL_image.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace desktop {

namespace {

constexpr int kMinStep = 16;
constexpr int kMaxStep = 4096;

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A drawing cut short still parses, into an empty picture: refuse it by its text.
std::string svgFault(const std::string& text) {
    if (text.find("<svg") == std::string::npos) return "no <svg> element";
    if (text.find("</svg>") == std::string::npos) return "the file ends before </svg>";
    return {};
}

// Shapes a drawing may have, and its size: far beyond the game's own
// drawings (about 200 shapes), well before one takes seconds to draw.
constexpr size_t kMaxShapes = 5000;
constexpr uintmax_t kMaxDrawingBytes = 8u << 20;

// The shape elements of a drawing.
size_t shapeCount(const std::string& svg) {
    static const char* const kinds[] = {"rect", "circle", "ellipse", "line", "polyline", "polygon", "path"};
    size_t n = 0;
    for (size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
        for (const char* kind : kinds) {
            const size_t len = std::strlen(kind);
            if (svg.compare(at + 1, len, kind) != 0) continue;
            const char after = at + 1 + len < svg.size() ? svg[at + 1 + len] : '\0';
            if (after == ' ' || after == '/' || after == '>' || after == '\t' || after == '\n' ||
                after == '\r') {
                ++n;
                break;
            }
        }
    }
    return n;
}

// An attribute's text as the element writes it, or nullopt.
std::optional<std::string> textAttribute(const std::string& element, const char* name) {
    std::string key = std::string(" ") + name + "=\"";
    size_t at = element.find(key);
    if (at == std::string::npos) return std::nullopt;
    at += key.size();
    size_t end = element.find('"', at);
    if (end == std::string::npos) return std::nullopt;
    return element.substr(at, end - at);
}

// A number attribute of an element's text, or nullopt.
std::optional<float> attribute(const std::string& element, const char* name) {
    const std::optional<std::string> value = textAttribute(element, name);
    if (!value) return std::nullopt;
    char* stop = nullptr;
    float v = std::strtof(value->c_str(), &stop);
    if (stop == value->c_str() || *stop != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<engine::Color> hexColour(const std::string& v) {
    if (v.size() != 7 || v[0] != '#') return std::nullopt;
    unsigned rgb = 0;
    for (size_t i = 1; i < 7; ++i) {
        char ch = v[i];
        int d = ch >= '0' && ch <= '9'   ? ch - '0'
                : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                         : -1;
        if (d < 0) return std::nullopt;
        rgb = rgb << 4 | static_cast<unsigned>(d);
    }
    return engine::Color{((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, 1};
}

// The <svg> root's own size: width and height, else the view box's.
void readSvgSize(const std::string& svg, float& w, float& h) {
    size_t at = svg.find("<svg"), end = at == std::string::npos ? at : svg.find('>', at);
    if (end == std::string::npos) return;
    std::string root = svg.substr(at, end - at);
    std::optional<float> aw = attribute(root, "width"), ah = attribute(root, "height");
    if (aw && ah && *aw > 0 && *ah > 0) {
        w = *aw;
        h = *ah;
        return;
    }
    if (std::optional<std::string> box = textAttribute(root, "viewBox")) {
        float x = 0, y = 0, bw = 0, bh = 0;
        if (std::sscanf(box->c_str(), "%f %f %f %f", &x, &y, &bw, &bh) == 4 && bw > 0 && bh > 0) {
            w = bw;
            h = bh;
        }
    }
}

// Square-cornered filled rectangles and nothing else, in a root whose view box
// starts at 0 0: the drawing as fractions of its size. False for anything else.
bool readFlat(const std::string& svg, float w, float h, std::vector<FlatRect>& out) {
    if (w <= 0 || h <= 0) return false;
    size_t at = svg.find("<svg");
    size_t end = at == std::string::npos ? at : svg.find('>', at);
    if (end == std::string::npos) return false;
    const std::string root = svg.substr(at, end - at);
    if (std::optional<std::string> box = textAttribute(root, "viewBox")) {
        float x = 0, y = 0, bw = 0, bh = 0;
        if (std::sscanf(box->c_str(), "%f %f %f %f", &x, &y, &bw, &bh) != 4 || x != 0 || y != 0 || bw != w ||
            bh != h)
            return false;
    }
    if (root.find(" transform=") != std::string::npos) return false;
    size_t pos = end + 1;
    while (true) {
        size_t open = svg.find('<', pos);
        if (open == std::string::npos) return false;  // no </svg>
        if (svg.compare(open, 6, "</svg>") == 0) break;
        // Between elements only white space.
        for (size_t i = pos; i < open; ++i)
            if (!std::isspace(static_cast<unsigned char>(svg[i]))) return false;
        size_t close = svg.find("/>", open);
        if (svg.compare(open, 6, "<rect ") != 0 || close == std::string::npos) return false;
        const std::string el = svg.substr(open, close - open) + " ";
        if (el.find('>') != std::string::npos) return false;
        for (const char* unsupported : {" transform=", " stroke=", " style=", " class=", " ry="})
            if (el.find(unsupported) != std::string::npos) return false;
        std::optional<float> x = attribute(el, "x"), y = attribute(el, "y"), rw = attribute(el, "width"),
                             rh = attribute(el, "height"), rx = attribute(el, "rx"),
                             opacity = attribute(el, "opacity"), fillOpacity = attribute(el, "fill-opacity");
        std::optional<std::string> fill = textAttribute(el, "fill");
        std::optional<engine::Color> colour = fill ? hexColour(*fill) : std::nullopt;
        if (!rw || !rh || !colour || (rx && *rx != 0)) return false;
        engine::Color c = *colour;
        c.a = std::clamp(opacity.value_or(1) * fillOpacity.value_or(1), 0.f, 1.f);
        float x0 = x.value_or(0), y0 = y.value_or(0);
        out.push_back({x0 / w, y0 / h, (x0 + *rw) / w, (y0 + *rh) / h, c});
        pos = close + 2;
    }
    return !out.empty();
}

SDL_Surface* toArgb(SDL_Surface* raw) {
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return s;
}

// Parses and rasterises a drawing at sw x sh (0: its own size). Safe on any
// thread: the loader makes its parser and rasteriser for the call, and SDL
// keeps its error text per thread. `error` gets the reason of a failure.
SDL_Surface* rasterise(const std::string& svg, int sw, int sh, PictureRows& rows, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = toArgb(rw ? IMG_LoadSizedSVG_RW(rw, sw, sh) : nullptr);
    if (rw) SDL_RWclose(rw);
    if (!s || s->w <= 0 || s->h <= 0) {
        error = IMG_GetError();
        SDL_FreeSurface(s);
        return nullptr;
    }
    rows = measureRows(s);
    return s;
}

// Worker threads besides the caller for a batch of drawings: a few, the machine may be busy.
constexpr unsigned kMaxDrawingThreads = 4;

}  // namespace

SpriteImages::~SpriteImages() {
    for (auto& [key, s] : drawn_)
        if (s) {
            // A renderer may hold the surface a little longer; the rows go with us.
            s->userdata = nullptr;
            SDL_FreeSurface(s);
        }
    for (auto& [path, f] : files_)
        SDL_FreeSurface(f.bitmap);
    if (started_) IMG_Quit();
}

std::string SpriteImages::fileName(const std::string& spriteName) {
    static const std::string awkward = "/\\:<>\"|?*%";
    std::string out;
    for (unsigned char c : spriteName) {
        if (c < 0x20 || c == 0x7F || awkward.find(static_cast<char>(c)) != std::string::npos) {
            static const char* hex = "0123456789ABCDEF";
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    // "." and ".." alone would name folders.
    if (out == "." || out == "..") out = "%2E" + out.substr(1);
    return out;
}

int SpriteImages::sizeStep(int px) {
    if (px >= kMaxStep) return kMaxStep;
    // 16 * 2^(k/4), the first at least px; the steps are worked out once, as
    // this runs for every picture drawn.
    static const std::vector<int> steps = [] {
        std::vector<int> out{kMinStep};
        for (int k = 1; out.back() < kMaxStep; ++k)
            out.push_back(static_cast<int>(std::ceil(kMinStep * std::pow(2.0, k / 4.0))));
        return out;
    }();
    return std::min(*std::lower_bound(steps.begin(), steps.end(), px), kMaxStep);
}

const SpriteImages::File* SpriteImages::resolve(const std::string& spriteName, const std::string& imagePath,
                                                std::string& rel) {
    if (!imagePath.empty())
        if (const File* f = file(imagePath)) return rel = imagePath, f;
    if (spriteName.empty()) return nullptr;
    std::string base = "sprites/" + fileName(spriteName);
    if (const File* f = file(base + ".svg")) return rel = base + ".svg", f;
    if (const File* f = file(base + ".png")) return rel = base + ".png", f;
    return nullptr;
}

const std::vector<FlatRect>* SpriteImages::flatShapes(const std::string& spriteName,
                                                      const std::string& imagePath) {
    std::string rel;
    const File* found = resolve(spriteName, imagePath, rel);
    if (!found || found->svg.empty()) return nullptr;
    File& f = files_[rel];
    if (!f.flatRead) {
        f.flatRead = true;
        f.flat = readFlat(f.svg, f.svgW, f.svgH, f.rects);
        if (!f.flat) f.rects.clear();
    }
    return f.flat ? &f.rects : nullptr;
}

SDL_Surface* SpriteImages::get(const std::string& spriteName, const std::string& imagePath, int widthPx,
                               int heightPx) {
    // A drawing put off to drawPending() is this sprite's picture, not yet made: look no further.
    bool found = false;
    auto pick = [&](const std::string& rel) -> SDL_Surface* {
        const File* f = file(rel);
        if (!f) return nullptr;
        found = true;
        if (f->bitmap) return f->bitmap;
        return drawing(rel, *f, widthPx, heightPx);
    };
    if (!imagePath.empty())
        if (SDL_Surface* s = pick(imagePath); s || (deferring_ && found)) return s;
    if (spriteName.empty()) return nullptr;
    std::string base = "sprites/" + fileName(spriteName);
    if (SDL_Surface* s = pick(base + ".svg"); s || (deferring_ && found)) return s;
    if (SDL_Surface* s = pick(base + ".png")) return s;
    if (reported_.insert(spriteName).second)
        engine::Log::warning("no picture for the sprite '" + spriteName + "' (" + base +
                             ".svg): a plain shape stands in for it");
    return nullptr;
}

const SpriteImages::File* SpriteImages::file(const std::string& relativePath) {
    auto it = files_.find(relativePath);
    if (it != files_.end()) return it->second.bitmap || !it->second.svg.empty() ? &it->second : nullptr;
    File& slot = files_[relativePath];
    // Names come from scene data, not from the user: nothing may climb out of
    // the assets, by its spelling or by a link. A path refused here is quietly
    // without a picture (sprite names have their awkward characters escaped).
    if (!engine::Resources::safePath(relativePath)) return nullptr;
    std::string folder = folder_.empty() ? engine::Resources::assetsRoot() : folder_;
    std::optional<std::filesystem::path> found = engine::Resources::fileInside(folder, relativePath);
    if (!found) return nullptr;
    std::filesystem::path path = *found;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    if (!started_) {
        IMG_Init(IMG_INIT_PNG);
        started_ = true;
    }
    if (endsWith(relativePath, ".svg")) {
        const uintmax_t bytes = std::filesystem::file_size(path, ec);
        if (!ec && bytes > kMaxDrawingBytes) {
            engine::Log::warning("cannot read the picture " + path.string() + ": it is " +
                                 std::to_string(bytes) + " bytes, more than the " +
                                 std::to_string(kMaxDrawingBytes) +
                                 " a drawing may hold; a plain shape stands in for it");
            return nullptr;
        }
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string fault = in ? svgFault(text.str()) : "it cannot be read";
        if (fault.empty())
            if (size_t shapes = shapeCount(text.str()); shapes > kMaxShapes)
                fault = "it has " + std::to_string(shapes) + " shapes, more than the " +
                        std::to_string(kMaxShapes) + " a drawing may hold";
        if (!fault.empty()) {
            engine::Log::warning("cannot read the picture " + path.string() + ": " + fault +
                                 "; a plain shape stands in for it");
            return nullptr;
        }
        slot.svg = text.str();
        readSvgSize(slot.svg, slot.svgW, slot.svgH);
        return &slot;
    }
    slot.bitmap = toArgb(IMG_Load(path.string().c_str()));
    if (!slot.bitmap) {
        engine::Log::warning("cannot read the picture " + path.string() + ": " + IMG_GetError() +
                             "; a plain shape stands in for it");
        return nullptr;
    }
    return &slot;
}

SDL_Surface* SpriteImages::drawing(const std::string& relativePath, const File& f, int w, int h) {
    int sw = w > 0 ? sizeStep(w) : 0, sh = h > 0 ? sizeStep(h) : 0;
    // The size the drawing comes out at: its own shape scaled to fit the asked
    // box (the loader's rule), so asked sizes of one outcome share a picture.
    int ow = sw, oh = sh;
    if (f.svgW > 0 && f.svgH > 0) {
        double scale = sw > 0 && sh > 0 ? std::min(sw / double(f.svgW), sh / double(f.svgH))
                       : sw > 0         ? sw / double(f.svgW)
                       : sh > 0         ? sh / double(f.svgH)
                                        : 1.0;
        ow = static_cast<int>(std::ceil(f.svgW * scale));
        oh = static_cast<int>(std::ceil(f.svgH * scale));
    }
    auto key = std::make_tuple(relativePath, ow, oh);
    auto it = drawn_.find(key);
    if (it != drawn_.end()) return it->second;
    if (deferring_) {
        if (pendingKeys_.insert(key).second) pending_.push_back({key, &f, sw, sh});
        return nullptr;
    }
    // The drawing keeps its aspect within sw x sh; a sprite's drawing has the
    // sprite's aspect, so it comes out at about the size it is shown at.
    std::string error;
    auto rows = std::make_unique<PictureRows>();
    SDL_Surface* made = rasterise(f.svg, sw, sh, *rows, error);
    return keep(key, made, std::move(rows), error);
}

size_t SpriteImages::drawPending() {
    std::vector<Pending> jobs;
    jobs.swap(pending_);
    pendingKeys_.clear();
    if (jobs.empty()) return 0;
    // The largest first, so no thread is left with a big one at the end.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Pending& a, const Pending& b) {
        return int64_t(std::get<1>(a.key)) * std::get<2>(a.key) >
               int64_t(std::get<1>(b.key)) * std::get<2>(b.key);
    });
    std::vector<SDL_Surface*> made(jobs.size(), nullptr);
    std::vector<std::unique_ptr<PictureRows>> rows(jobs.size());
    std::vector<std::string> errors(jobs.size());
    for (auto& r : rows)
        r = std::make_unique<PictureRows>();
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < jobs.size();)
            made[i] = rasterise(jobs[i].file->svg, jobs[i].askW, jobs[i].askH, *rows[i], errors[i]);
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t helpers = std::min<size_t>({jobs.size() - 1, cores - 1, kMaxDrawingThreads});
    std::vector<std::thread> threads;
    for (size_t t = 0; t < helpers; ++t)
        threads.emplace_back(work);
    work();
    for (std::thread& t : threads)
        t.join();
    for (size_t i = 0; i < jobs.size(); ++i)
        keep(jobs[i].key, made[i], std::move(rows[i]), errors[i]);
#ifdef __GLIBC__
    // The rasterisers' scratch memory, freed on the helper threads, would stay
    // with those threads' heaps: hand it back.
    if (helpers > 0) malloc_trim(0);
#endif
    return jobs.size();
}

SDL_Surface* SpriteImages::keep(const std::tuple<std::string, int, int>& key, SDL_Surface* made,
                                std::unique_ptr<PictureRows> rows, const std::string& error) {
    ++drawingsMade_;
    if (!made) {
        engine::Log::warning("cannot draw the picture " + std::get<0>(key) + ": " + error +
                             "; a plain shape stands in for it");
    } else {
        made->userdata = rows.get();
        rows_.push_back(std::move(rows));
    }
    return drawn_[key] = made;
}

}  // namespace desktop
