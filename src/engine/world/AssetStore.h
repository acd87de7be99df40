#pragma once
// Process-wide owner of assets (sprites, clips, sprite libraries): they are
// made once by content code and read by any scene, so they live for the run.
#include <memory>
#include <string>
#include <vector>

namespace engine::detail {

template <class T>
struct AssetStore {
    static std::vector<std::unique_ptr<T>>& items() {
        static auto* v = new std::vector<std::unique_ptr<T>>();  // never freed: outlives every Ref
        return *v;
    }
    static T* add(std::unique_ptr<T> p) {
        items().push_back(std::move(p));
        return items().back().get();
    }
    static T* find(const std::string& name) {
        auto& v = items();
        for (auto it = v.rbegin(); it != v.rend(); ++it)
            if ((*it)->name() == name) return it->get();
        return nullptr;
    }
};

}  // namespace engine::detail
