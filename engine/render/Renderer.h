#pragma once

#include "engine/render/CameraView.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Image.h"
#include "engine/render/LightSettings.h"
#include "engine/render/MeshInstance.h"
#include "engine/render/MeshKind.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ScreenRect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class MeshLibrary;
class OverlayBatch;
class ShaderProgram;
class ShadowMap;
class Texture;

// Draws one frame into the current GL 3.3 core context: a shadow pass and a lit scene pass of the
// submitted meshes, one instanced draw per mesh kind in each, then the 2D overlay in screen pixels
// from the bottom-left corner, in the order it was added. A frame is beginFrame(), any submit and
// overlay calls, then endFrame(); readFrame() before the buffers are swapped captures it.
class Renderer {
public:
    // Null (with the reason in the log) when the context cannot run the renderer's shaders.
    static std::unique_ptr<Renderer> create();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void setCamera(const CameraPose& pose);
    void setLight(const LightSettings& light) { light_ = light; }
    void setClearColor(const Color& color) { clearColor_ = color; }
    // The point the shadow square centres on; without one it is where the camera's view meets the floor.
    void setShadowFocus(std::optional<Vec3> focus) { shadowFocus_ = focus; }
    const LightSettings& light() const { return light_; }

    void beginFrame(Vec2 viewportPixels);
    void submit(MeshKind kind, const Mat4& model, const Color& color);

    void drawRect(const ScreenRect& rect, const Color& color);
    void drawSprite(const ScreenRect& rect, const Sprite& sprite, const Color& color);
    // Keeps `sprite.sliceBorder` pixels at each edge unscaled (rounded frames at any width).
    void drawSlicedSprite(const ScreenRect& rect, const Sprite& sprite, const Color& color);
    // Text with its first baseline starting at `baselineStart`; `size` is the font's pixel height.
    void drawText(std::string_view utf8, Vec2 baselineStart, float size, const Color& color);
    float measureText(std::string_view utf8, float size) const { return glyphs_.measure(utf8, size); }
    const GlyphAtlas& font() const { return glyphs_; }

    const Sprite& builtinSprite(BuiltinSprite which) const { return SpriteAtlas::builtin().sprite(which); }
    // A sprite of its own texture showing the whole image.
    Sprite createSprite(const Image& image);

    void endFrame();

    // The pixels of the frame just drawn, rows from the top; call it before the buffers are swapped.
    Image readFrame() const;
    const RenderStats& stats() const { return stats_; }
    // The camera of the current frame (world-space widgets project through it).
    const CameraView& cameraView() const { return cameraView_; }

private:
    Renderer();
    bool buildPrograms();
    Vec3 shadowFocus() const;
    void drawShadowPass(const Mat4& lightViewProjection);
    void drawScenePass(const Mat4& lightViewProjection);
    void drawOverlayPass();
    void bindOverlayTexture(int texture) const;

    const GlyphAtlas& glyphs_;
    std::unique_ptr<MeshLibrary> meshes_;
    std::unique_ptr<ShadowMap> shadowMap_;
    std::unique_ptr<OverlayBatch> overlay_;
    std::unique_ptr<ShaderProgram> sceneProgram_;
    std::unique_ptr<ShaderProgram> shadowProgram_;
    std::unique_ptr<ShaderProgram> overlayProgram_;
    std::vector<Texture> textures_;  // 0 is the built-in sprite atlas
    std::unique_ptr<Texture> glyphTexture_;

    std::array<std::vector<MeshInstance>, 5> instances_;
    CameraPose cameraPose_;
    Vec2 viewport_{1, 1};  // before the view, which is built from it
    CameraView cameraView_;
    LightSettings light_;
    Color clearColor_{0.55f, 0.7f, 0.85f, 1};
    std::optional<Vec3> shadowFocus_;
    RenderStats stats_;
    std::chrono::steady_clock::time_point frameStart_;
};

}  // namespace engine
