#pragma once

#include "engine/math/Math.h"

namespace engine {

// The scene's one directional light, its ambient light and its shadow.
struct LightSettings {
    Vec3 direction{-0.35f, -1.0f, 0.45f};  // the way the light travels
    Color color{1.0f, 0.96f, 0.9f};
    float intensity = 0.85f;
    Color ambient{0.42f, 0.45f, 0.52f};
    bool shadows = true;
    float shadowStrength = 0.8f;  // 0 leaves shadowed ground lit, 1 leaves it to the ambient light
    float shadowDistance = 30;    // side of the square around the camera's focus that casts shadows
};

}  // namespace engine
