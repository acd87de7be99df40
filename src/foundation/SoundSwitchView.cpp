#include "foundation/SoundSwitchView.h"

#include "engine/ui/Image.h"
#include "foundation/SoundManager.h"

void SoundSwitchView::refresh() {
    // The registered player only: a missing one is not searched for every frame.
    SoundManager* sound = SoundManager::_instance.get();
    if (!sound || !image) return;
    bool on = music ? sound->soundIsOn != 0 : sound->fxIsOn != 0;
    engine::Sprite* picture = music ? (on ? sound->imgMusicOn : sound->imgMusicOff).get()
                                    : (on ? sound->imgFxOn : sound->imgFxOff).get();
    if (picture && image->sprite() != picture) {
        image->setSprite(picture);
        image->setColor(engine::Color::white());
    }
}
