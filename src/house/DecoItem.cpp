/*
 * Records the tapped slot in HouseMng before asking it for the furniture list of this Index.
 */
#include "house/DecoItem.h"

#include "foundation/SoundManager.h"
#include "house/HouseMng.h"

void DecoItem::Select() {
    HouseMng* house = HouseMng::Instance.get();
    if (!house) return;
    house->selectedDecoPosNum = posNum;
    if (SoundManager* sound = SoundManager::instance()) sound->PlayClick();
    house->LoadAbleInteriorList(Index);
}
