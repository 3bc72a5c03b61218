/*
 * Looks up the world's level once at start and begins its play, or logs a warning and leaves play
 * unstarted.
 */
#include "flow/PlayOnLevelStart.h"

#include "engine/log/Log.h"
#include "flow/Level.h"
#include "flow/Locator.h"

namespace game {

void PlayOnLevelStart::onStart() {
    if (game::Level* level = Locator::Level(world())) {
        level->StartGameProcess();
    } else {
        engine::log::warn("[PlayOnLevelStart] '{}' finds no level; play does not start.", sceneObject().path());
    }
}

}  // namespace game
