#include "engine/world/Animator.h"

namespace engine {

void Animator::play(const std::string& state) {
    // Hidden or not, the state is taken now and kept: a figure shown later
    // shows what was last played on it.
    if (state_ != state) detail::visualChanged();  // the figure's picture follows its state
    state_ = state;
    ++playCount_;
}

void Animator::setDefaultState(std::string s) {
    default_ = std::move(s);
    if (playCount_ == 0 && state_ != default_) {
        state_ = default_;
        detail::visualChanged();
    }
}

bool Animator::getBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

}  // namespace engine
