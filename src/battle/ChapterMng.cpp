#include "battle/ChapterMng.h"

#include "engine/Log.h"
#include "foundation/Persistent.h"

ChapterMng* ChapterMng::instance() {
    return foundation::persistentInstance(_instance);
}

void ChapterMng::awake() {
    engine::Log::info("ChapterMng Awake()");
    // The first holder keeps its wave flags for the run; a later copy goes.
    if (!foundation::registerPersistent(_instance, this)) return;
    langNum = 1;
}
