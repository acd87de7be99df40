#pragma once
// One offer tile of the shop: the slot it fills and the catalogue entry it
// sells. Its button opens the purchase popup through the hub; after a
// purchase it takes the bought look and marks its entry owned.
#include "engine/Engine.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class Mall_Item : public engine::Behaviour {
  public:
    int num = 0;       // offer slot, 0 to 5
    int index = 0;     // the entry's catalogue Index
    int category = 0;  // the entry's Category: 0 or 1 furniture, 2 wall, 3 roof
    engine::Ref<engine::Image> imgItemBg;
    engine::Ref<engine::Image> imgThumbBg;
    engine::Ref<engine::Image> imgThumbnail;
    engine::Ref<engine::GameObject> purchasedMarkObj;
    engine::Ref<engine::Image> imgPriceIcon;
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::GameObject> newMarkObj;

    // The tile's button: the hub's purchase popup for this entry; the entry counts as seen.
    void SelectItem();
    // The bought look, and the entry owned (saved, and no longer counted for sale).
    void ChangePurchased();
    // The bought look only: backgrounds [1] and the bought mark.
    void showPurchased();

    // Marks the entry of `entryCategory` with catalogue Index `entryIndex` owned;
    // false when there is no such entry or it was owned already (nothing changes then).
    static bool markOwned(int entryCategory, int entryIndex);
    // Whether that entry is owned; false when there is none.
    static bool isOwned(int entryCategory, int entryIndex);
};
