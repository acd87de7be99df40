#pragma once
// A small fluent helper for building UI in scene builders, so a panel reads
// like its layout:
//   UiNode::make(parent, "popupAlert").stretch().image(kDim).hidden();
// Positions are canvas units: pixels of the landscape screen, 1080 high and
// 1920 (16:9) to 2520 (21:9) wide, so what spans the screen is anchored to its edges.
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

namespace scenes {

class UiNode {
  public:
    explicit UiNode(engine::GameObject* go = nullptr) : go_(go) {}
    // A new UI object under parent (a root object when parent is null).
    static UiNode make(engine::Transform* parent, std::string name);
    static UiNode make(const UiNode& parent, std::string name) {
        return make(parent.transform(), std::move(name));
    }

    // Covers the parent, inset by the offsets.
    UiNode& stretch(engine::Vec2 offsetMin = {}, engine::Vec2 offsetMax = {});
    // Size and position, both anchor and pivot at `anchor` of the parent
    // ((0.5, 0.5) centre, (0.5, 1) top centre, ...); pos is from that point.
    UiNode& at(engine::Vec2 size, engine::Vec2 pos = {}, engine::Vec2 anchor = {0.5f, 0.5f});
    // The parent's whole width, `height` high, anchored and pivoted at `anchorY`
    // of the parent's height (1 top, 0 bottom), y from that line.
    UiNode& band(float height, float y = 0, float anchorY = 1);
    UiNode& image(engine::Color color, engine::Sprite* sprite = nullptr);
    // A picture that pointer hits pass through.
    UiNode& decor(engine::Color color);
    UiNode& text(std::string value, int fontSize = 28, engine::Color color = engine::Color::white(),
                 engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
    UiNode& button();
    template <class C, class... M, class... Fixed>
    UiNode& onClick(C* target, void (C::*method)(M...), Fixed... fixed) {
        engine::Button* b = go_->getComponent<engine::Button>();
        if (!b) b = go_->addComponent<engine::Button>();
        if (target) b->onClick.bind(target, method, fixed...);
        return *this;
    }
    UiNode& hidden();

    engine::GameObject* go() const { return go_; }
    engine::Transform* transform() const { return go_->transform(); }
    engine::RectTransform* rect() const;
    template <class T>
    T* get() const {
        return go_->getComponent<T>();
    }
    operator engine::GameObject*() const { return go_; }  // NOLINT: builders pass nodes where objects go

  private:
    engine::GameObject* go_;
};

}  // namespace scenes
