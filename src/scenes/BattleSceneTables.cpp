// The battle's shared tables made from the content files: chapters with their
// backgrounds, member statistics with their panel, turn-bar and figure
// pictures, and enemy statistics with their thumbnails and figure templates.
// There is no art: every picture is a named, coloured shape whose label says
// what it shows (a member's figure names the state it plays).
#include <string>

#include "battle/BattleEnemy.h"
#include "battle/ChapterMng.h"
#include "battle/CharacterManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/world/Animator.h"
#include "engine/world/AssetStore.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteLibrary.h"
#include "engine/world/SpriteRenderer.h"
#include "scenes/BattleScene.h"
#include "scenes/UiNode.h"

namespace scenes {

namespace {

using engine::Color;

// The name is the key: a picture already made under it is returned as it is, and w, h and color
// are ignored then. Two looks must therefore have two names, or the second caller gets the first
// one's size and colour.
engine::Sprite* picture(const std::string& name, float w, float h, Color color) {
    if (engine::Sprite* s = engine::Sprite::find(name)) return s;
    return engine::Sprite::make(name, w, h, color);
}

// Scales the colour and leaves the alpha alone. A k below 1 darkens, above 1 brightens, with no
// clamp here: red 0.9 at k 1.15 becomes 1.035.
Color shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

constexpr Color kFallen{0.45f, 0.45f, 0.48f, 1};
constexpr Color kEnemyBar{0.86f, 0.25f, 0.22f, 1};

// The pictures of a member's battle figure, one per animation state.
engine::SpriteLibraryAsset* memberLibrary(const content::Combatant& m) {
    // name[0] serves as the key for the asset and its pictures, so it must exist and differ
    // between members.
    const std::string& n = m.name[0];
    std::string asset = "Battle " + n;
    // Assets last the run: made once, whatever the number of scene loads.
    if (auto* lib = engine::detail::AssetStore<engine::SpriteLibraryAsset>::find(asset)) return lib;
    if (auto* lib = engine::SpriteLibraryAsset::make(asset)) {
        // The first argument is the state's key, the picture's name its visible label. Idle and
        // Run share size and colour but need names of their own so that the label tells them
        // apart.
        lib->setSprite("Idle", picture(n, 1.2f, 1.7f, m.color));
        lib->setSprite("Attack", picture(n + " attacks!", 1.4f, 1.7f, shade(m.color, 1.15f)));
        lib->setSprite("Skill", picture(n + " SKILL!", 1.6f, 1.8f, {1, 0.9f, 0.35f, 1}));
        lib->setSprite("Hit", picture(n + " hit", 1.2f, 1.7f, shade(m.color, 0.6f)));
        lib->setSprite("Die", picture(n + " down", 1.7f, 0.8f, kFallen));
        lib->setSprite("Run", picture(n + " runs", 1.2f, 1.7f, m.color));
        return lib;
    }
    return nullptr;
}

// Finds the enemy's library or makes it, then sets its three pictures again on each call;
// picture() hands back the same ones by name, so a repeat sets what was already there. An enemy
// gets no Skill, Die or Run picture, unlike a member.
engine::Prefab enemyFigurePrefab(const content::Combatant& e) {
    const std::string n = e.name[0];
    auto* lib = engine::detail::AssetStore<engine::SpriteLibraryAsset>::find("Battle enemy " + n);
    if (!lib) lib = engine::SpriteLibraryAsset::make("Battle enemy " + n);
    lib->setSprite("Idle", picture(n, 1.3f, 1.5f, e.color));
    lib->setSprite("Attack", picture(n + " attacks!", 1.5f, 1.5f, shade(e.color, 1.2f)));
    lib->setSprite("Hit", picture(n + " hit", 1.3f, 1.5f, shade(e.color, 0.6f)));
    engine::Prefab bar = hpBarPrefab("EnemyHpBar", kFigureBarSize, kEnemyBar);
    // The function runs later, when a figure is spawned, so it captures its own copies of the name
    // and the bar template, and a pointer to the library, which outlives the scenes.
    return {"Enemy_" + n, [n, lib, bar](engine::Transform* parent) -> engine::GameObject* {
                engine::GameObject* go = engine::GameObject::create("Enemy_" + n, parent);
                auto* r = go->addComponent<engine::SpriteRenderer>();
                // Set by hand as well, so the figure has its Idle picture from the moment it is
                // created.
                r->setSprite(lib->getSprite("Idle"));
                r->setSortingOrder(5);
                go->addComponent<engine::SpriteLibrary>()->setSpriteLibraryAsset(lib);
                go->addComponent<engine::Animator>()->setDefaultState("Idle");
                auto* enemy = go->addComponent<BattleEnemy>();
                enemy->HpBarObj = bar;
                // Over the figure's head at the enemy slots' scale.
                enemy->hpBarHeight = 1.05f * kFigureScale;
                return go;
            }};
}

}  // namespace

// name is captured as a bare pointer, so it must outlive the template; the string literal passed
// for the enemy bar does.
engine::Prefab hpBarPrefab(const char* name, engine::Vec2 size, Color fill) {
    return {name, [name, size, fill](engine::Transform* parent) -> engine::GameObject* {
                UiNode bar = UiNode::make(parent, name).at(size).decor({0.08f, 0.08f, 0.1f, 0.85f});
                // Inset by 2 on each side, so the dark bar frames the fill: a 170 x 20 bar leaves
                // 166 x 16.
                UiNode area = UiNode::make(bar, "Fill Area").stretch({2, 2}, {-2, -2});
                UiNode f = UiNode::make(area, "Fill").stretch().decor(fill);
                auto* slider = bar.go()->addComponent<engine::Slider>();
                slider->setFillRect(f.rect());
                // A read-out, not a control: the player must not be able to drag it.
                slider->setInteractable(false);
                slider->setValue(1);
                return bar.go();
            }};
}

void buildBattleTables(const content::BattleContent& content) {
    engine::GameObject* chaptersObj = engine::GameObject::create("ChapterMng");
    auto* chapters = chaptersObj->addComponent<ChapterMng>();
    for (const content::ChapterSpec& spec : content.chapters) {
        ChapterMng::Chapter ch;
        ch.Index = spec.index;
        ch.name = spec.name;
        ch.BgImage = picture("Battlefield " + spec.name, kFieldW, kFieldH, spec.background);
        for (const content::StageSpec& s : spec.stages) {
            ChapterMng::Stage st;
            st.Index = s.index;
            st.name = s.name;
            st.RewardCoin = s.rewardCoin;
            st.RewardPowerStone = s.rewardPowerStone;
            st.RewardReputation = s.rewardReputation;
            for (size_t w = 0; w < s.waves.size(); ++w) {
                ChapterMng::Phase ph;
                // A wave's index is its place in the list, from 0, whereas chapters and stages
                // bring theirs from the content.
                ph.Index = static_cast<int>(w);
                ph.monters = s.waves[w];
                st.phases.push_back(std::move(ph));
            }
            ch.stages.push_back(std::move(st));
        }
        chapters->Chapters.push_back(std::move(ch));
    }

    engine::GameObject* statsObj = engine::GameObject::create("CharacterManager");
    auto* stats = statsObj->addComponent<CharacterManager>();
    // The part members and enemies have in common. The loops below add the pictures that differ
    // and move the record into its list.
    auto common = [](const content::Combatant& c) {
        CharacterManager::Character out;
        out.Index = c.index;
        out.name = c.name;
        out.Hp = c.hp;
        out.Attack = c.attack;
        out.Defense = c.defense;
        out.Speed = c.speed;
        out.Attack2 = c.attack2;
        out.turnImg = picture(c.name[0] + "_turn", 0.8f, 0.8f, c.color);
        return out;
    };
    for (const content::Combatant& m : content.members) {
        CharacterManager::Character c = common(m);
        // The order counts: the normal panel is entry 0 and the skill panel entry 1.
        c.uiImg = {picture(m.name[0] + "_panel", 1.5f, 1.5f, m.color),
                   picture(m.name[0] + "_panel SKILL", 1.5f, 1.5f, {1, 0.9f, 0.35f, 1})};
        c.sprLib = {memberLibrary(m)};
        stats->Characters.push_back(std::move(c));
    }
    for (const content::Combatant& e : content.enemies) {
        CharacterManager::Character c = common(e);
        c.thumbImg = picture(e.name[0] + "_thumb", 1.2f, 1.2f, e.color);
        c.EmenyPref = enemyFigurePrefab(e);
        stats->Enemys.push_back(std::move(c));
    }
}

}  // namespace scenes
