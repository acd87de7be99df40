#include "ads/AdColdStart.h"

#include "ads/AdManager.h"
#include "engine/Log.h"
#include "foundation/LoadingSceneController.h"

void AdColdStart::start() {
    if (AdManager* ads = AdManager::instance()) {
        ads->ColdStart();
        return;
    }
    // Without an advertising manager nothing would ever load the hub.
    engine::Log::warning("No advertising manager for the cold start: going to the village directly");
    if (LoadingSceneController* loading = LoadingSceneController::Instance()) loading->LoadScnee("Main");
}
