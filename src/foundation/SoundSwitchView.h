#pragma once
// Shows a sound switch on its button: the sound player's "on" picture while
// the switch (music or effects) is on, its "off" picture while it is off.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
}  // namespace engine

class SoundSwitchView : public engine::Behaviour {
  public:
    bool music = true;  // the music switch, else the effects switch
    engine::Ref<engine::Image> image;

    void lateUpdate() override { refresh(); }
    // Puts the picture of the switch's state now on the button.
    void refresh();
};
