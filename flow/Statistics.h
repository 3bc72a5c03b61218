#pragma once

namespace game {

// The player's level progress in the preference store. Every write is committed at once.
class Statistics {
public:
    // The level number shown to the player ("Level", default 1).
    static int PlayerLevel();
    static void SetPlayerLevel(int level);
    // Index in the level list of the level to load ("CurrentLevelNumber", default 0).
    static int CurrentLevelIndex();
    static void SetCurrentLevelIndex(int index);
    // The end of the level list was reached once ("AllLevelsCompleted": true only for a stored 1).
    static bool AllLevelsCompleted();
    static void SetAllLevelsCompleted(bool completed);
};

}  // namespace game
