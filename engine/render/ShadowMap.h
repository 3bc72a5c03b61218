#pragma once

#include "engine/render/LightSettings.h"

#include "engine/render/Gl.h"

namespace engine {

// The depth texture the light renders into and the scene pass compares against.
class ShadowMap {
public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Binds the map as the render target, sets the viewport and clears it.
    void beginPass() const;
    void bindTexture(int unit) const;
    int size() const { return size_; }

    // An orthographic view along the light over a square of `shadowDistance` around `focus`, moved in
    // whole texels so that shadows do not shimmer while the camera moves.
    static Mat4 lightViewProjection(const LightSettings& light, const Vec3& focus, int mapSize);

private:
    int size_;
    GLuint framebuffer_ = 0;
    GLuint depth_ = 0;
};

}  // namespace engine
