#pragma once

namespace engine {
class World;
}

namespace game {

// The player's level progress in the world's preference store. Every write is committed at once.
class Statistics {
public:
    // The level number shown to the player ("Level", default 1).
    static int PlayerLevel(engine::World& world);
    static void SetPlayerLevel(engine::World& world, int level);
    // Index in the level list of the level to load ("CurrentLevelNumber", default 0).
    static int CurrentLevelIndex(engine::World& world);
    static void SetCurrentLevelIndex(engine::World& world, int index);
    // The end of the level list was reached once ("AllLevelsCompleted": true only for a stored 1).
    static bool AllLevelsCompleted(engine::World& world);
    static void SetAllLevelsCompleted(engine::World& world, bool completed);
};

}  // namespace game
