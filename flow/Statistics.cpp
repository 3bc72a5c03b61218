#include "flow/Statistics.h"

#include "engine/prefs/Prefs.h"
#include "flow/Constants.h"

namespace game {

namespace {

void store(const char* key, int value) {
    engine::PreferenceStore& prefs = engine::Prefs::current();
    prefs.setInt(key, value);
    prefs.commit();
}

}  // namespace

int Statistics::PlayerLevel() {
    return engine::Prefs::current().getInt(Constants::PreferenceKeyNames::PLAYER_LEVEL, 1);
}

void Statistics::SetPlayerLevel(int level) { store(Constants::PreferenceKeyNames::PLAYER_LEVEL, level); }

int Statistics::CurrentLevelIndex() {
    return engine::Prefs::current().getInt(Constants::PreferenceKeyNames::CURRENT_LEVEL_NUMBER, 0);
}

void Statistics::SetCurrentLevelIndex(int index) {
    store(Constants::PreferenceKeyNames::CURRENT_LEVEL_NUMBER, index);
}

bool Statistics::AllLevelsCompleted() {
    return engine::Prefs::current().getInt(Constants::PreferenceKeyNames::ALL_LEVELS_COMPLETED, 0) == 1;
}

void Statistics::SetAllLevelsCompleted(bool completed) {
    store(Constants::PreferenceKeyNames::ALL_LEVELS_COMPLETED, completed ? 1 : 0);
}

}  // namespace game
