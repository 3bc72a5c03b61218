#pragma once

#include "engine/render/CameraPose.h"

#include <optional>

namespace engine {

// The matrices of a camera pose for one viewport, in the left-handed world (X right, Y up, Z forward),
// and projection of world points to screen pixels from the bottom-left corner. Pure math: headless code
// (world-space widgets, hit tests) uses it as well as the renderer.
class CameraView {
public:
    CameraView(const CameraPose& pose, Vec2 viewportPixels);

    const Mat4& view() const { return view_; }
    const Mat4& projection() const { return projection_; }
    const Mat4& viewProjection() const { return viewProjection_; }
    const CameraPose& pose() const { return pose_; }
    Vec2 viewport() const { return viewport_; }
    Vec3 forward() const { return pose_.rotation * kForward; }

    // Pixel position of a world point; points off the viewport give coordinates outside it.
    // Empty for points at or behind the near plane.
    std::optional<Vec2> worldToScreen(const Vec3& world) const;

private:
    CameraPose pose_;
    Vec2 viewport_;
    Mat4 view_;
    Mat4 projection_;
    Mat4 viewProjection_;
};

}  // namespace engine
