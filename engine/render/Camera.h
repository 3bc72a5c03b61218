#pragma once

#include "engine/render/CameraView.h"
#include "engine/render/EnabledRegistry.h"
#include "engine/scene/Component.h"

#include <optional>

namespace engine {

// A perspective camera at its scene object's world pose, looking along the object's +Z. The
// RenderSystem draws through the first enabled one of its world.
class Camera : public Component {
public:
    // The camera the world's frame is drawn through (its first enabled camera), or null.
    static Camera* main(World& world);

    void describe(FieldVisitor& visitor) override;
    void onEnable() override;
    void onDisable() override;

    float fieldOfView() const { return _fieldOfView; }
    void setFieldOfView(float degrees) { _fieldOfView = degrees; }
    const Color& backgroundColor() const { return _backgroundColor; }
    void setBackgroundColor(const Color& color) { _backgroundColor = color; }

    CameraPose pose() const;
    // The view for a screen of `screenPixels` (world-space widgets project through it).
    CameraView view(Vec2 screenPixels) const { return CameraView(pose(), screenPixels); }

private:
    float _fieldOfView = 50;  // vertical, degrees
    float _nearPlane = 0.3f;
    float _farPlane = 200;
    Color _backgroundColor{0.55f, 0.7f, 0.85f, 1};
};

}  // namespace engine
