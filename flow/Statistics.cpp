/*
 * Keeps level progress as integer preferences. Level numbers are read through a check that swaps
 * missing, malformed or too-low entries for a default, while writes go in unchecked and are
 * committed straight away.
 */
#include "flow/Statistics.h"

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "flow/Constants.h"

#include <climits>

namespace game {

namespace {

// The stored int, or `fallback` with a warning when the entry is below `lowest` or not a whole
// number at all. The entry itself stays as it is.
int readLevel(engine::World& world, const char* key, int fallback, int lowest) {
    const engine::PreferenceStore& prefs = engine::Prefs::of(world);
    if (!prefs.hasKey(key)) return fallback;
    // INT_MIN stands for "no readable number" here. A stored INT_MIN would look the same, so a
    // second read with 0 as its default tells them apart: 0 means the entry is unreadable, INT_MIN
    // means it really was stored and fails the `lowest` test below.
    const int value = prefs.getInt(key, INT_MIN);
    if (value == INT_MIN && prefs.getInt(key, 0) == 0) {
        engine::log::warn("[Statistics] \"{}\" does not hold a whole number; {} is used", key, fallback);
        return fallback;
    }
    if (value < lowest) {
        engine::log::warn("[Statistics] \"{}\" holds {}; {} is used", key, value, fallback);
        return fallback;
    }
    return value;
}

void store(engine::World& world, const char* key, int value) {
    engine::PreferenceStore& prefs = engine::Prefs::of(world);
    prefs.setInt(key, value);
    prefs.commit();
}

}  // namespace

int Statistics::PlayerLevel(engine::World& world) {
    return readLevel(world, Constants::PreferenceKeyNames::PLAYER_LEVEL, 1, 1);
}

void Statistics::SetPlayerLevel(engine::World& world, int level) {
    store(world, Constants::PreferenceKeyNames::PLAYER_LEVEL, level);
}

// No upper bound is checked here: an index past the end of the level list comes back as stored.
int Statistics::CurrentLevelIndex(engine::World& world) {
    return readLevel(world, Constants::PreferenceKeyNames::CURRENT_LEVEL_NUMBER, 0, 0);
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
