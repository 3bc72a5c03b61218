/*
 * Builds view and projection matrices from a pose, first forcing its numbers into a usable range,
 * and projects points with their product.
 */
#include "engine/render/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

CameraView::CameraView(const CameraPose& pose, Vec2 viewportPixels)
    : pose_(pose), viewport_(glm::max(viewportPixels, Vec2(1))) {
    const Mat4 cameraToWorld = glm::translate(Mat4(1), pose.position) * glm::mat4_cast(glm::normalize(pose.rotation));
    view_ = glm::inverse(cameraToWorld);
    const float nearPlane = std::max(pose.nearPlane, 1e-4f);
    // Keeps the depth range from collapsing: near 0.3 with far 0.1 gives far 0.6.
    const float farPlane = std::max(pose.farPlane, nearPlane * 2);
    const float fieldOfView = std::clamp(pose.fieldOfView, 1.0f, 179.0f);
    projection_ = glm::perspectiveLH_NO(glm::radians(fieldOfView), viewport_.x / viewport_.y, nearPlane, farPlane);
    viewProjection_ = projection_ * view_;
}

std::optional<Vec2> CameraView::worldToScreen(const Vec3& world) const {
    const Vec4 clip = viewProjection_ * Vec4(world, 1);
    // clip.w is the depth along the camera's forward axis, so this also prevents dividing by zero
    // or mirroring points from behind the camera.
    if (clip.w <= std::max(pose_.nearPlane, 1e-4f) * 0.999f) return std::nullopt;
    const Vec2 ndc = Vec2(clip) / clip.w;
    return (ndc * 0.5f + 0.5f) * viewport_;
}

}  // namespace engine
