#pragma once

namespace game {

// Tag names of the host. An object's tag is empty until set; an empty tag passes every tag filter.
struct Tags {
    static constexpr const char* UNTAGGED = "";
    static constexpr const char* PLAYER = "Player";
    static constexpr const char* MAIN_CAMERA = "MainCamera";
};

}  // namespace game
