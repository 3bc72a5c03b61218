#pragma once

#include "engine/math/Math.h"
#include "engine/render/EnabledRegistry.h"
#include "engine/render/LightSettings.h"
#include "engine/scene/Component.h"

namespace engine {

// The sun: light travels along its scene object's +Z. The RenderSystem lights the frame with the
// first enabled one of its world, and with the renderer's default light when there is none.
class DirectionalLight : public Component {
public:
    static DirectionalLight* main(World& world);

    void describe(FieldVisitor& visitor) override;
    void onEnable() override;
    void onDisable() override;

    LightSettings settings() const;

private:
    Color _color{1.0f, 0.96f, 0.9f};
    float _intensity = 0.85f;
    Color _ambient{0.42f, 0.45f, 0.52f};
    bool _shadows = true;
    float _shadowStrength = 0.8f;
    float _shadowDistance = 30;
};

}  // namespace engine
