/*
 * Builds a grid of child images on first use and switches them on or off over time to hide or
 * reveal what lies beneath. cover() and uncover() only set a target, unless the duration is zero,
 * when they finish at once; update() then moves progress_ toward that target each frame. In block
 * mode the progress becomes a number of blocks for showCount(), while in fade mode it becomes an
 * opacity for tintBlocks(). The pointer shield follows the shown count, so it is active exactly
 * while at least one block counts as shown.
 */
#include "engine/ui/BlockTransition.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void BlockTransition::setGrid(int columns, int rows) {
    // The grid is frozen once blocks exist, because blockCount() is computed from columns_ and
    // rows_ and must keep matching the size of blocks_.
    if (!blocks_.empty()) return;
    columns_ = std::max(1, columns);
    rows_ = std::max(1, rows);
}

void BlockTransition::makeBlocks() {
    if (!blocks_.empty()) return;
    // Sweep order: by diagonal from the top left, then by row.
    struct Cell {
        int c, r;
    };
    std::vector<Cell> cells;
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c)
            cells.push_back({c, r});
    std::stable_sort(cells.begin(), cells.end(), [](Cell a, Cell b) { return a.c + a.r < b.c + b.r; });
    // First child, so drawn (and hit) under every block: it takes what falls in a gap.
    GameObject* shield = GameObject::create<RectTransform>("PointerShield", transform());
    static_cast<RectTransform*>(shield->transform())->setStretch();
    shield->addComponent<Image>()->setColor({0, 0, 0, 0});
    shield->setActive(false);
    shield_ = shield;
    for (Cell cell : cells) {
        GameObject* block = GameObject::create<RectTransform>(
            "Block" + std::to_string(cell.r) + "_" + std::to_string(cell.c), transform());
        auto* rect = static_cast<RectTransform*>(block->transform());
        // In a 6 by 10 grid the cell at column 0, row 0 gets anchors from (0, 0.9) to (1/6, 1),
        // the top left corner.
        float w = 1.0f / static_cast<float>(columns_), h = 1.0f / static_cast<float>(rows_);
        // Rows counted from the top; anchors from the bottom.
        rect->setAnchorMin({static_cast<float>(cell.c) * w, 1 - static_cast<float>(cell.r + 1) * h});
        rect->setAnchorMax({static_cast<float>(cell.c + 1) * w, 1 - static_cast<float>(cell.r) * h});
        rect->setOffsetMin({0, 0});
        rect->setOffsetMax({0, 0});
        block->addComponent<Image>()->setColor(color_);
        block->setActive(false);
        blocks_.emplace_back(block);
    }
    on_.assign(blocks_.size(), false);
}

void BlockTransition::cover() {
    makeBlocks();
    target_ = blockCount();
    // With a positive duration progress_ is left alone, so a cover() during an uncover() carries
    // on from the point already reached.
    if (duration_ == 0) {
        progress_ = 1;
        showCount(target_);
        if (fade_) tintBlocks();
    }
}

void BlockTransition::uncover() {
    makeBlocks();
    target_ = 0;
    if (duration_ == 0) {
        progress_ = 0;
        showCount(0);
    }
}

void BlockTransition::showCount(int count) {
    count = std::clamp(count, 0, blockCount());
    const bool showing = count > shown_;
    // The scan always starts at the front of the sweep order and stops once shown_ reaches count.
    // With blocks 0 to 3 shown, going down to 2 hides 0 and 1; going back up to 3 shows 0 again.
    for (size_t i = 0; i < on_.size() && shown_ != count; ++i) {
        if (on_[i] == showing) continue;
        on_[i] = showing;
        shown_ += showing ? 1 : -1;
        if (GameObject* b = blocks_[i].get()) b->setActive(showing);
    }
    if (GameObject* s = shield_.get()) s->setActive(shown_ > 0);
}

void BlockTransition::tintBlocks() {
    Color c = color_;
    // Progress scales the configured opacity rather than replacing it: alpha 0.5 at progress 0.4
    // gives 0.2.
    c.a = color_.a * static_cast<float>(std::clamp(progress_, 0.0, 1.0));
    for (const Ref<GameObject>& b : blocks_)
        if (GameObject* go = b.get())
            if (auto* image = go->getComponent<Image>()) image->setColor(c);
}

void BlockTransition::update() {
    if (fade_) {
        double goal = target_ > 0 ? 1 : 0;
        if (progress_ == goal && shown_ == target_) return;
        // The step is the share of a whole sweep: 0.07 s of a 0.35 s sweep adds 0.2.
        double step = duration_ > 0 ? Engine::current().unscaledDeltaTime() / duration_ : 1;
        progress_ = goal > progress_ ? std::min(goal, progress_ + step) : std::max(goal, progress_ - step);
        // Shown while any of the fade is; the pointer is taken the whole time.
        showCount(progress_ > 0 || target_ > 0 ? blockCount() : 0);
        tintBlocks();
        return;
    }
    if (shown_ == target_) return;
    double step = duration_ > 0 ? Engine::current().unscaledDeltaTime() / duration_ : 1;
    double goal = static_cast<double>(target_) / blockCount();
    bool filling = target_ > shown_;
    progress_ = filling ? std::min(goal, progress_ + step) : std::max(goal, progress_ - step);
    // Rounding differs by direction so a block changes only when its full share of the time has
    // passed: with 60 blocks, progress 0.21 is 12.6 blocks, which shows 12 when filling and 13
    // when emptying. The 1e-9 stops a tiny rounding error from delaying a block by a frame.
    double blocks = progress_ * blockCount();
    int count =
        filling ? static_cast<int>(std::floor(blocks + 1e-9)) : static_cast<int>(std::ceil(blocks - 1e-9));
    if (progress_ == goal) count = target_;
    if (count != shown_) showCount(count);
}

}  // namespace engine
