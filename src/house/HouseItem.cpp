/*
 * Turns the selection of a list row into a call on the live HouseMng, passing the row's index with
 * a kind string chosen from its category; ChangeItem applies it later.
 */
#include "house/HouseItem.h"

#include "foundation/SoundManager.h"
#include "house/HouseMng.h"

void HouseItem::Select() {
    if (SoundManager* sound = SoundManager::instance()) sound->PlayClick();
    HouseMng* house = HouseMng::Instance.get();
    if (!house) return;
    switch (category) {
        case 0:
        case 1:
            house->SelectItem(index, "Deco");
            break;
        case 2:
            house->SelectItem(index, "Wall");
            break;
        case 3:
            house->SelectItem(index, "Roof");
            break;
        default:
            break;
    }
}
