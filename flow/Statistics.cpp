#include "flow/Statistics.h"

#include "engine/prefs/Prefs.h"
#include "flow/Constants.h"

namespace game {

namespace {

void store(engine::World& world, const char* key, int value) {
    engine::PreferenceStore& prefs = engine::Prefs::of(world);
    prefs.setInt(key, value);
    prefs.commit();
}

}  // namespace

int Statistics::PlayerLevel(engine::World& world) {
    return engine::Prefs::of(world).getInt(Constants::PreferenceKeyNames::PLAYER_LEVEL, 1);
}

void Statistics::SetPlayerLevel(engine::World& world, int level) {
    store(world, Constants::PreferenceKeyNames::PLAYER_LEVEL, level);
}

int Statistics::CurrentLevelIndex(engine::World& world) {
    return engine::Prefs::of(world).getInt(Constants::PreferenceKeyNames::CURRENT_LEVEL_NUMBER, 0);
}

void Statistics::SetCurrentLevelIndex(engine::World& world, int index) {
    store(world, Constants::PreferenceKeyNames::CURRENT_LEVEL_NUMBER, index);
}

bool Statistics::AllLevelsCompleted(engine::World& world) {
    return engine::Prefs::of(world).getInt(Constants::PreferenceKeyNames::ALL_LEVELS_COMPLETED, 0) == 1;
}

void Statistics::SetAllLevelsCompleted(engine::World& world, bool completed) {
    store(world, Constants::PreferenceKeyNames::ALL_LEVELS_COMPLETED, completed ? 1 : 0);
}

}  // namespace game
