#pragma once
// The authored chapter tables: chapters, their stages with rewards, and each
// stage's waves with the ids of the enemies that appear. One shared instance,
// made from scene data, survives scene changes; the battle and the hub's
// stage list read it. Only the in-memory wave-cleared flags ever change.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
}

class ChapterMng : public engine::Behaviour {
  public:
    // One wave: the enemy ids by entry number (1 to 3 of them).
    struct Phase {
        int Index = 0;
        std::vector<int> monters;
        bool isClear = false;  // set when the wave is won; kept for the run, never saved
    };

    struct Stage {
        int Index = 0;
        std::string name;
        bool isClear = false;  // not used
        std::vector<Phase> phases;
        int RewardCoin = 0;
        int RewardPowerStone = 0;
        int RewardReputation = 0;
    };

    struct Chapter {
        int Index = 0;
        std::string name;
        engine::Ref<engine::Sprite> BgImage;  // battle background of the chapter's stages
        bool isClear = false;                 // not used
        std::vector<Stage> stages;
    };

    int admode = 0;        // not used
    std::string playLang;  // not used
    int langNum = 0;       // 1 from creation; no text reads it
    std::vector<Chapter> Chapters;

    static ChapterMng* instance();

    void awake() override;

  private:
    static inline engine::Ref<ChapterMng> _instance;
};
