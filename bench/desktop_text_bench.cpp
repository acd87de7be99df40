// A text picture's cost against the text's length: the layout (faces, line
// breaks, widths) and the picture of a text of 50,000 and 200,000 characters,
// on one line and wrapped in a 600-pixel box, in words and as one word. The
// time per character should stay flat as the length grows.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "desktop/FontLibrary.h"

namespace {

desktop::FontLibrary& fonts() {
    static desktop::FontLibrary library;
    static bool opened = false;
    if (!opened) {
        std::string message;
        if (!library.open(message)) throw std::runtime_error(message);
        opened = true;
    }
    return library;
}

std::string nameOf(size_t chars, bool words) {
    const std::string piece = words ? "Wood Storage " : "W";
    std::string s;
    s.reserve(chars + piece.size());
    while (s.size() < chars)
        s += piece;
    s.resize(chars);
    return s;
}

void BM_TextPicture(benchmark::State& state) {
    const size_t chars = static_cast<size_t>(state.range(0));
    const int wrap = static_cast<int>(state.range(1));
    const bool words = state.range(2) != 0;
    const std::string text = nameOf(chars, words);
    desktop::FontLibrary& f = fonts();
    for (auto _ : state) {
        SDL_Surface* s = f.render(text, 28, wrap, desktop::HAlign::Center);
        benchmark::DoNotOptimize(s);
        // Two frames without it: the picture is let go, so the next one is made anew.
        f.endFrame();
        f.endFrame();
    }
    state.counters["s/char"] =
        benchmark::Counter(static_cast<double>(chars),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["chars"] = static_cast<double>(chars);
}
BENCHMARK(BM_TextPicture)
    ->ArgNames({"chars", "wrap", "words"})
    ->ArgsProduct({{50000, 200000}, {0, 600}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A screen's worth of short labels, each made anew: what a scene's first frame pays.
void BM_ShortLabels(benchmark::State& state) {
    desktop::FontLibrary& f = fonts();
    std::vector<std::string> labels;
    for (int i = 0; i < 100; ++i)
        labels.push_back("Wood Storage " + std::to_string(i) + "\n\uBAA9\uC7AC \uCC3D\uACE0");
    for (auto _ : state) {
        for (const std::string& l : labels)
            benchmark::DoNotOptimize(f.render(l, 28, 300, desktop::HAlign::Center));
        f.endFrame();
        f.endFrame();
    }
}
BENCHMARK(BM_ShortLabels)->Unit(benchmark::kMillisecond);

}  // namespace
