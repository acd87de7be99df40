#pragma once
// The hub's small "Main" (HubTest) with the shop's real panel, tile template
// and popups, and a catalogue whose prices each test chooses. Tests set keys
// or prices before startShop(), then open tabs, tap offers and step time.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/world/Sprite.h"
#include "foundation/Util.h"
#include "hub/DecoItemDataMng.h"
#include "hub/MainManager.h"
#include "hub/Mall_Item.h"
#include "scenes/MainScene.h"
#include "support/HubFixture.h"

namespace shop_test {

// A price: coins, or jewels when coins is 0; {0, 0} is never for sale.
struct Price {
    int coins = 0;
    int jewels = 0;
};

inline engine::Sprite* thumb(const std::string& name) {
    if (engine::Sprite* s = engine::Sprite::find(name)) return s;
    return engine::Sprite::make(name, 1, 1);
}

class ShopTest : public testing_support::HubTest {
  protected:
    // Catalogue content: furniture Index i at position i, walls and roofs with Index position + 1.
    std::vector<Price> furniture = std::vector<Price>(10, Price{50});
    std::vector<Price> walls = {{100}, {120}, {0, 4}};
    std::vector<Price> roofs = {{100}, {140}, {0, 6}};

    void startShop() {
        start([this](MainManager& h) {
            auto* c = engine::GameObject::create("DecoItemDataMng")->addComponent<DecoItemDataMng>();
            for (size_t i = 0; i < furniture.size(); ++i)
                c->DecoItems.push_back(item(static_cast<int>(i), i % 2 ? 1 : 0, furniture[i], "Furniture"));
            for (size_t i = 0; i < walls.size(); ++i)
                c->WallItems.push_back(item(static_cast<int>(i) + 1, 2, walls[i], "Wall"));
            for (size_t i = 0; i < roofs.size(); ++i) {
                DecoItemDataMng::Roof r;
                r.Index = static_cast<int>(i) + 1;
                r.Thumb = thumb("Roof " + std::to_string(r.Index));
                r.Price = roofs[i].coins;
                r.JewelPrice = roofs[i].jewels;
                c->RoofItems.push_back(r);
            }
            scenes::MainSceneParts parts;
            parts.hub = &h;
            parts.hudCanvas = h.popupAlert->transform()->parent()->gameObject();
            scenes::buildMainShop(parts);
        });
        catalogue = DecoItemDataMng::instance();
        wallet = Util::instance();
    }

    // The tiles of a tab's list, in slot order.
    std::vector<Mall_Item*> offers(int tab) const {
        std::vector<Mall_Item*> out;
        for (engine::Transform* t : hub->itemlistParent[static_cast<size_t>(tab)]->children())
            if (auto* m = t->gameObject()->getComponent<Mall_Item>()) out.push_back(m);
        return out;
    }
    // (category, Index) of each offer of a tab.
    std::vector<std::pair<int, int>> shown(int tab) const {
        std::vector<std::pair<int, int>> out;
        for (Mall_Item* m : offers(tab))
            out.emplace_back(m->category, m->index);
        return out;
    }
    // The saved set of a tab: (category, list position) per slot.
    std::vector<std::pair<int, int>> saved(int tab) {
        std::string family = tab == 0 ? "LastMallInterior" : "LastMallExterior";
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < 6; ++i) {
            int p = store().getInt(family + "ItemsArrayNum" + std::to_string(i), -1);
            if (p == -1) break;
            out.emplace_back(store().getInt(family + "ItemsCategory" + std::to_string(i), -1), p);
        }
        return out;
    }
    Mall_Item* offer(int tab, int slot) { return offers(tab).at(static_cast<size_t>(slot)); }
    const std::string& countdown() const { return text(hub->txtMallRemainingTime.get()); }
    bool shownNow(const engine::Ref<engine::GameObject>& obj) const {
        return obj && obj->activeInHierarchy();
    }
    int coins() { return wallet->GetCoinInfo(); }
    int jewels() { return wallet->GetJewelInfo(); }
    int flushedInt(const std::string& key) {
        auto it = store().flushedValues().find(key);
        return it == store().flushedValues().end() ? -99 : std::get<int32_t>(it->second);
    }
    // Taps the offer and confirms the purchase popup.
    void buy(int tab, int slot) {
        offer(tab, slot)->SelectItem();
        hub->PurchaseMallItem();
    }

    DecoItemDataMng* catalogue = nullptr;
    Util* wallet = nullptr;

  private:
    static DecoItemDataMng::Item item(int index, int category, Price price, const std::string& kind) {
        DecoItemDataMng::Item it;
        it.Index = index;
        it.Category = category;
        it.Thumb = thumb(kind + " " + std::to_string(index));
        it.Name = {kind + " " + std::to_string(index)};
        it.Price = price.coins;
        it.JewelPrice = price.jewels;
        return it;
    }
};

}  // namespace shop_test
