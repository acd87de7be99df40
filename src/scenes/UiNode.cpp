/*
 * Implements the chainable calls that create and lay out UI objects. A UiNode holds only a
 * pointer, so copies act on the same object, and each chained call changes that object and returns
 * the node it was called on.
 */
#include "scenes/UiNode.h"

namespace scenes {

UiNode UiNode::make(engine::Transform* parent, std::string name) {
    return UiNode(engine::GameObject::create<engine::RectTransform>(std::move(name), parent));
}

// The cast is unchecked. It holds for nodes from make(); a node wrapped around another object
// needs a RectTransform too.
engine::RectTransform* UiNode::rect() const {
    return static_cast<engine::RectTransform*>(go_->transform());
}

UiNode& UiNode::stretch(engine::Vec2 offsetMin, engine::Vec2 offsetMax) {
    rect()->setStretch(offsetMin, offsetMax);
    return *this;
}

UiNode& UiNode::at(engine::Vec2 size, engine::Vec2 pos, engine::Vec2 anchor) {
    engine::RectTransform* r = rect();
    r->setAnchorMin(anchor);
    r->setAnchorMax(anchor);
    r->setPivot(anchor);
    r->setSizeDelta(size);
    r->setAnchoredPosition(pos);
    return *this;
}

// With the anchors at both sides, a width of 0 means the parent's full width. band(120, -10) gives
// a strip 120 high whose top is 10 below the parent's.
UiNode& UiNode::band(float height, float y, float anchorY) {
    engine::RectTransform* r = rect();
    r->setAnchorMin({0, anchorY});
    r->setAnchorMax({1, anchorY});
    r->setPivot({0.5f, anchorY});
    r->setSizeDelta({0, height});
    r->setAnchoredPosition({0, y});
    return *this;
}

// Reuses an Image already there, so a second call recolours it; a null sprite leaves the current
// picture.
UiNode& UiNode::image(engine::Color color, engine::Sprite* sprite) {
    auto* img = go_->getComponent<engine::Image>();
    if (!img) img = go_->addComponent<engine::Image>();
    img->setColor(color);
    if (sprite) img->setSprite(sprite);
    return *this;
}

UiNode& UiNode::decor(engine::Color color) {
    image(color);
    go_->getComponent<engine::Image>()->setRaycastTarget(false);
    return *this;
}

UiNode& UiNode::text(std::string value, int fontSize, engine::Color color, engine::TextAnchor align) {
    auto* t = go_->getComponent<engine::Text>();
    if (!t) t = go_->addComponent<engine::Text>();
    t->setText(std::move(value));
    t->setFontSize(fontSize);
    t->setColor(color);
    t->setAlignment(align);
    // Text takes no pointer hits, so a caption does not block the button under it.
    t->setRaycastTarget(false);
    return *this;
}

UiNode& UiNode::button() {
    if (!go_->getComponent<engine::Button>()) go_->addComponent<engine::Button>();
    return *this;
}

UiNode& UiNode::hidden() {
    go_->setActive(false);
    return *this;
}

}  // namespace scenes
