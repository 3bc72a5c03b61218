/*
 * Leaves the start scene by loading the second name in the content library's scene list.
 */
#include "sequence/Loader.h"

#include "engine/content/ContentLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace game {

void Loader::onStart() {
    engine::ContentLibrary* library = engine::ContentLibrary::of(world());
    const std::vector<std::string>* scenes = library ? &library->sceneNames() : nullptr;
    // Index 1 needs two names; a missing library counts as too few.
    if (!scenes || scenes->size() < 2) {
        engine::log::error("[Loader] project.json lists no second scene to open");
        return;
    }
    world().loadScene((*scenes)[1]);
}

}  // namespace game
