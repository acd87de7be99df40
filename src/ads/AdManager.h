#pragma once
// MINIMAL STAND-IN until the advertising manager lands: only what the hub
// reaches (the accessor and the rewarded-advert request). The advertising
// issue replaces this file with the whole class.
#include "engine/Engine.h"
#include "engine/Ref.h"

class AdManager : public engine::Behaviour {
  public:
    static inline engine::Ref<AdManager> _instance;

    // The registered manager; else one found in the loaded scenes; else
    // nullptr with the log "no Singleton obj".
    static AdManager* instance();

    void awake() override;

    // Request codes: 0 the daily gift, 1 the shop re-roll, 2 finishing a dispatch now.
    void LoadRewardedAd(int requestCode);
};
