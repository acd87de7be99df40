#pragma once
// A full-screen cover made of blocks, for hiding a change of what a scene
// shows without changing the scene. cover() fills the screen block by block in
// a diagonal sweep from the top left; uncover() takes the blocks away in the
// same order, the top left first. It runs on unscaled time, so a paused game
// still finishes a sweep, and while any block is shown it takes every pointer
// event over its rectangle, gaps between shown blocks included. Put it on a UI
// object of an overlay canvas drawn above everything it should hide; the
// blocks fill that object. With fade set, every block shows at once and their
// colour's opacity rises from 0 (falls back to 0) over the sweep's time instead:
// with a see-through colour, what lies under the cover stays in view, dimmed.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class GameObject;

class BlockTransition : public Behaviour {
  public:
    void cover();
    void uncover();
    // Every block shown / no block shown.
    bool covered() const {
        return shown_ == blockCount() && target_ == blockCount() && (!fade_ || progress_ >= 1);
    }
    bool clear() const { return shown_ == 0 && target_ == 0; }

    // Before the first cover(): grid size, block colour and the length of a sweep.
    void setGrid(int columns, int rows);
    void setColor(Color c) { color_ = c; }
    void setDuration(double seconds) { duration_ = seconds > 0 ? seconds : 0; }
    void setFade(bool on) { fade_ = on; }
    bool fade() const { return fade_; }
    double duration() const { return duration_; }
    int blockCount() const { return columns_ * rows_; }

    void update() override;

  private:
    void makeBlocks();
    // Shows or hides blocks until `count` are shown: shows the first hidden
    // ones in sweep order, hides the first shown ones in sweep order.
    void showCount(int count);
    // Fading: the blocks' opacity for the progress made.
    void tintBlocks();
    int columns_ = 6, rows_ = 10;
    Color color_{0.06f, 0.06f, 0.08f, 1};
    double duration_ = 0.35;
    std::vector<Ref<GameObject>> blocks_;  // in sweep order
    std::vector<bool> on_;                 // which of blocks_ are shown
    Ref<GameObject> shield_;               // an invisible sheet under the blocks taking the pointer
    int shown_ = 0;                        // blocks shown now
    int target_ = 0;                       // blocks the sweep is heading for
    double progress_ = 0;                  // 0 nothing, 1 everything, moving toward target_
    bool fade_ = false;
};

}  // namespace engine
