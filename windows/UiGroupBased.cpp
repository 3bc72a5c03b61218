#include "windows/UiGroupBased.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

namespace game {

void UiGroupBased::onCreate() {
    FadingGroup::onCreate();
    if (!_uiGroup)
        engine::log::error("[UiGroupBased] '{}' has no UiGroup; it never shows or hides", sceneObject().path());
}

}  // namespace game
