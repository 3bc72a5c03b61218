#pragma once

namespace game {

// Constants several parts share: the preference keys of Statistics and the name-object layer.
struct Constants {
    struct PreferenceKeyNames {
        static constexpr const char* PLAYER_LEVEL = "Level";
        static constexpr const char* CURRENT_LEVEL_NUMBER = "CurrentLevelNumber";
        static constexpr const char* ALL_LEVELS_COMPLETED = "AllLevelsCompleted";
    };
    struct LayersIds {
        static constexpr int NAME_OBJECT_ID = 8;
    };
};

}  // namespace game
