/*
 * Owns a depth-only framebuffer and computes the matrix that fits the light's view into it.
 * beginPass() makes the map the render target, and bindTexture() later offers the same depth
 * texture for sampling. The matrix passed to the shadow pass and to the scene pass has to be the
 * same one, or lookups land on the wrong texels.
 */
#include "engine/render/ShadowMap.h"

#include "engine/log/Log.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {

ShadowMap::ShadowMap(int size) : size_(size) {
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes sampler2DShadow lookups return a comparison result, 1 where the reference depth is not
    // beyond the stored one, instead of the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    // glDrawBuffer is missing from WebGL 2; the one-entry list means the same.
    const GLenum noColour = GL_NONE;
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log::error("ShadowMap: the {}x{} depth framebuffer is incomplete; shadows will be missing", size, size);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &depth_);
}

// Leaves the map's framebuffer and viewport set, so the caller restores its own before drawing the
// scene. The clear has an effect only while depth writes are enabled.
void ShadowMap::beginPass() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::bindTexture(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, depth_);
}

Mat4 ShadowMap::lightViewProjection(const LightSettings& light, const Vec3& focus, int mapSize) {
    // A near-zero direction cannot be normalized, so it falls back to -kUp.
    const Vec3 direction = glm::length(light.direction) > 1e-6f ? glm::normalize(light.direction) : -kUp;
    const float half = std::max(light.shadowDistance, 1.0f) * 0.5f;
    // Far enough back that tall things around the focus still cast.
    const float depth = half * 4;
    // lookAt needs an up vector that is not parallel to the view direction, so a nearly vertical
    // light switches to kForward.
    const Vec3 up = std::abs(direction.y) > 0.99f ? kForward : kUp;
    // The eye sits half the depth range before the focus: a shadowDistance of 40 gives half 20,
    // depth 80 and an eye 40 units back.
    const Mat4 view = glm::lookAtLH(focus - direction * depth * 0.5f, focus, up);
    Mat4 projection = glm::orthoLH_NO(-half, half, -half, half, 0.0f, depth);
    // The world origin serves as the anchor for snapping: if it falls on texel 100.3, everything
    // shifts by -0.3 texel. The projection is orthographic, so w is 1 and one shift fits all
    // points.
    const Vec4 origin = projection * view * Vec4(0, 0, 0, 1);
    const Vec2 texels = Vec2(origin) * (static_cast<float>(mapSize) * 0.5f);
    const Vec2 shift = (glm::round(texels) - texels) / (static_cast<float>(mapSize) * 0.5f);
    projection[3][0] += shift.x;
    projection[3][1] += shift.y;
    return projection * view;
}

}  // namespace engine
