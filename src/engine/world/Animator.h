#pragma once
// Animation state of a figure: one named state at a time, played at once, and
// bool parameters. The state is kept while the object is hidden, so a state
// played on a hidden figure is the one it shows when it is shown again.
#include <map>
#include <string>
#include <vector>

#include "engine/Changes.h"
#include "engine/Component.h"

namespace engine {

class Animator : public Behaviour {
  public:
    // Switches to the state at once (restarting it when it is the current one).
    void play(const std::string& state);
    const std::string& currentState() const { return state_; }
    bool isInState(const std::string& state) const { return state_ == state; }
    // Times play() was called since creation (restarts included).
    int playCount() const { return playCount_; }

    // The state shown before any play().
    const std::string& defaultState() const { return default_; }
    void setDefaultState(std::string s);

    void setBool(const std::string& name, bool value) {
        if (auto it = bools_.find(name); it != bools_.end() && it->second == value) return;
        bools_[name] = value;
        detail::visualChanged();
    }
    // False for a parameter never set.
    bool getBool(const std::string& name) const;
    const std::map<std::string, bool>& bools() const { return bools_; }

  private:
    std::string default_;
    std::string state_;
    int playCount_ = 0;
    std::map<std::string, bool> bools_;
};

}  // namespace engine
