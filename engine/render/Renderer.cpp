/*
 * Draws a frame in three passes: a shadow map seen from the light, the lit scene, and a blended 2D
 * overlay. Between beginFrame and endFrame, submit sorts meshes into one instance list per kind
 * and the draw functions put quads into the overlay batch; nothing is rendered until endFrame
 * uploads and draws it all. Sprites refer to textures by index, so entries in that list must keep
 * their places.
 */
#include "engine/render/Renderer.h"

#include "engine/log/Log.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/OverlayBatch.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/Texture.h"

#include "engine/render/Gl.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

constexpr int kShadowMapSize = 2048;
constexpr int kSpriteUnit = 0;
constexpr int kGlyphUnit = 1;
constexpr int kShadowUnit = 2;

Vec3 rgb(const Color& color) { return {color.r, color.g, color.b}; }

// The vertex shape both scene passes share, followed by one pass's main function. Appended with
// known lengths: GCC 12 misreads `std::string(literal) + literal` here as an overflow (-Warray-bounds).
std::string shapeVertexWith(std::string_view main) {
    const std::string_view shape = shaders::kShapeVertex;
    std::string source;
    source.reserve(shape.size() + main.size());
    source.append(shape).append(main);
    return source;
}

}  // namespace

// Checks the context before the constructor runs, since that already creates GL objects. Returns
// null if the context falls short or a program does not build.
std::unique_ptr<Renderer> Renderer::create() {
    if (const std::string shortfall = gl::contextShortfall(); !shortfall.empty()) {
        log::error("Renderer: {}", shortfall);
        return nullptr;
    }
    std::unique_ptr<Renderer> renderer(new Renderer());
    if (!renderer->buildPrograms()) return nullptr;
    return renderer;
}

Renderer::Renderer()
    : glyphs_(GlyphAtlas::dejaVuSans()),
      meshes_(std::make_unique<MeshLibrary>()),
      shadowMap_(std::make_unique<ShadowMap>(kShadowMapSize)),
      overlay_(std::make_unique<OverlayBatch>()),
      cameraView_(cameraPose_, viewport_) {
    // Index 0 is the built-in atlas, which bindOverlayTexture also uses for runs of glyphs alone;
    // createSprite appends after it.
    textures_.push_back(Texture::fromImage(SpriteAtlas::builtin().image()));
    if (glyphs_.empty()) {
        // One texel of zero coverage keeps glyphTexture_ from being null, as drawOverlayPass binds
        // it every frame.
        glyphTexture_ = std::make_unique<Texture>(Texture::fromCoverage(1, 1, {0}));
    } else {
        glyphTexture_ =
            std::make_unique<Texture>(Texture::fromCoverage(glyphs_.width(), glyphs_.height(), glyphs_.coverage()));
    }
}

Renderer::~Renderer() = default;

bool Renderer::buildPrograms() {
    sceneProgram_ = ShaderProgram::build("scene", shapeVertexWith(shaders::kSceneVertexMain), shaders::kSceneFragment);
    shadowProgram_ =
        ShaderProgram::build("shadow", shapeVertexWith(shaders::kShadowVertexMain), shaders::kShadowFragment);
    overlayProgram_ = ShaderProgram::build("overlay", shaders::kOverlayVertex, shaders::kOverlayFragment);
    if (!sceneProgram_ || !shadowProgram_ || !overlayProgram_) return false;
    // Sampler uniforms stay with their program, so setting them once here is enough.
    sceneProgram_->use();
    sceneProgram_->set("u_shadowMap", kShadowUnit);
    overlayProgram_->use();
    overlayProgram_->set("u_sprites", kSpriteUnit);
    overlayProgram_->set("u_glyphs", kGlyphUnit);
    glUseProgram(0);
    return true;
}

void Renderer::setCamera(const CameraPose& pose) {
    cameraPose_ = pose;
    cameraView_ = CameraView(cameraPose_, viewport_);
}

void Renderer::beginFrame(Vec2 viewportPixels) {
    frameStart_ = std::chrono::steady_clock::now();
    // Whole pixels and at least 1 by 1: 1279.6 becomes 1280, and a window shrunk to zero still
    // gives a usable aspect ratio and image size.
    viewport_ = glm::max(glm::round(viewportPixels), Vec2(1));
    // Built again because the viewport may have changed since setCamera.
    cameraView_ = CameraView(cameraPose_, viewport_);
    for (auto& list : instances_) list.clear();
    overlay_->clear();
}

void Renderer::submit(MeshKind kind, const Mat4& model, const Color& color) {
    instances_[meshKindIndex(kind)].push_back({model, color});
}

void Renderer::drawRect(const ScreenRect& rect, const Color& color) {
    drawSprite(rect, builtinSprite(BuiltinSprite::White), color);
}

void Renderer::drawSprite(const ScreenRect& rect, const Sprite& sprite, const Color& color) {
    // A negative number would clash with kGlyph in the batch, and bindOverlayTexture uses the
    // number as an index.
    if (sprite.texture < 0 || sprite.texture >= int(textures_.size())) {
        log::error("Renderer: sprite texture {} does not exist; the quad is skipped", sprite.texture);
        return;
    }
    overlay_->addQuad(rect, sprite.uv, color, sprite.texture);
}

void Renderer::drawSlicedSprite(const ScreenRect& rect, const Sprite& sprite, const Color& color) {
    // The border shrinks to fit small rectangles: 8 pixels on a rectangle 10 high becomes 5, so
    // the middle row has no height and is skipped below.
    const float border = std::min({sprite.sliceBorder, rect.width * 0.5f, rect.height * 0.5f});
    if (border <= 0 || sprite.size.x <= 0 || sprite.size.y <= 0) {
        drawSprite(rect, sprite, color);
        return;
    }
    // Three columns and three rows: the corners keep their pixels, the edges and the middle stretch.
    const float xs[4] = {rect.x, rect.x + border, rect.x + rect.width - border, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + border, rect.y + rect.height - border, rect.y + rect.height};
    const float uvWidth = sprite.uv.right - sprite.uv.left;
    const float uvHeight = sprite.uv.bottom - sprite.uv.top;
    // The texture border uses the full sliceBorder even where the drawn one shrank: 8 of 32 pixels
    // across a uv width of 0.5 is 0.125.
    const float borderU = sprite.sliceBorder / sprite.size.x * uvWidth;
    const float borderV = sprite.sliceBorder / sprite.size.y * uvHeight;
    const float us[4] = {sprite.uv.left, sprite.uv.left + borderU, sprite.uv.right - borderU, sprite.uv.right};
    // Screen y grows upward while v grows downward, so the rows start from uv.bottom.
    const float vs[4] = {sprite.uv.bottom, sprite.uv.bottom - borderV, sprite.uv.top + borderV, sprite.uv.top};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const ScreenRect part{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            if (part.width <= 0 || part.height <= 0) continue;
            overlay_->addQuad(part, {us[column], vs[row + 1], us[column + 1], vs[row]}, color, sprite.texture);
        }
    }
}

void Renderer::drawText(std::string_view utf8, Vec2 baselineStart, float size, const Color& color) {
    glyphs_.layout(utf8, baselineStart, size, [&](const GlyphAtlas::Quad& quad) {
        overlay_->addQuad(quad.rect, quad.uv, color, OverlayBatch::kGlyph);
    });
}

Sprite Renderer::createSprite(const Image& image) {
    if (image.width() == 0 || image.height() == 0) {
        log::error("Renderer: cannot make a sprite of an empty image; the built-in white patch stands in");
        return builtinSprite(BuiltinSprite::White);
    }
    textures_.push_back(Texture::fromImage(image));
    Sprite sprite;
    sprite.texture = int(textures_.size()) - 1;
    sprite.size = {float(image.width()), float(image.height())};
    return sprite;
}

// Picks the point the shadows are centred on: the set focus if there is one, else where the view
// ray meets the ground at y = 0, else a point half the shadow distance ahead.
Vec3 Renderer::shadowFocus() const {
    if (shadowFocus_) return *shadowFocus_;
    const Vec3 forward = cameraView_.forward();
    const Vec3 position = cameraPose_.position;
    // Nearly level views are left out, as they would meet the ground very far off or divide by
    // almost zero.
    if (forward.y < -0.05f) {
        // From y = 10 with forward.y = -0.5 the ground is 20 away; from below the ground the
        // result is negative and the fallback applies.
        const float distance = -position.y / forward.y;
        if (distance > 0 && distance < cameraPose_.farPlane) return position + forward * distance;
    }
    return position + forward * (light_.shadowDistance * 0.5f);
}

void Renderer::endFrame() {
    stats_ = {};
    for (MeshKind kind : kMeshKinds) {
        const auto& list = instances_[meshKindIndex(kind)];
        // Empty lists are uploaded too, to reset the count left from the last frame.
        meshes_->uploadInstances(kind, list);
        stats_.instances += int(list.size());
    }
    // One matrix serves both passes: the scene must look up depths in the same space the shadow
    // pass wrote them in.
    const Mat4 lightViewProjection = ShadowMap::lightViewProjection(light_, shadowFocus(), shadowMap_->size());
    // The overlay pass leaves depth test and culling off, so both are set anew each frame.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);  // our meshes wind clockwise on screen in the left-handed world
    glDisable(GL_BLEND);
    if (light_.shadows) drawShadowPass(lightViewProjection);
    drawScenePass(lightViewProjection);
    drawOverlayPass();
    glBindVertexArray(0);
    glUseProgram(0);
    stats_.cpuMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart_).count();
}

void Renderer::drawShadowPass(const Mat4& lightViewProjection) {
    shadowMap_->beginPass();
    // Drawing back faces into the map keeps lit surfaces from shadowing themselves.
    glCullFace(GL_FRONT);
    shadowProgram_->use();
    shadowProgram_->set("u_lightViewProjection", lightViewProjection);
    for (MeshKind kind : kMeshKinds) {
        if (instances_[meshKindIndex(kind)].empty()) continue;
        shadowProgram_->set("u_capsule", kind == MeshKind::Capsule ? 1 : 0);
        stats_.triangles += meshes_->draw(kind);
        ++stats_.drawCalls;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::drawScenePass(const Mat4& lightViewProjection) {
    // Bound here as well because the shadow pass may have been skipped.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, GLsizei(viewport_.x), GLsizei(viewport_.y));
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glCullFace(GL_BACK);
    sceneProgram_->use();
    sceneProgram_->set("u_viewProjection", cameraView_.viewProjection());
    sceneProgram_->set("u_lightViewProjection", lightViewProjection);
    // Normalizing a zero vector would give NaN, so a direction that short counts as straight down.
    const Vec3 direction = glm::length(light_.direction) > 1e-6f ? glm::normalize(light_.direction) : -kUp;
    sceneProgram_->set("u_toLight", -direction);
    sceneProgram_->set("u_lightColor", rgb(light_.color) * light_.intensity);
    sceneProgram_->set("u_ambient", rgb(light_.ambient));
    sceneProgram_->set("u_shadows", light_.shadows ? 1 : 0);
    sceneProgram_->set("u_shadowStrength", clamp01(light_.shadowStrength));
    sceneProgram_->set("u_shadowTexel", Vec2(1.0f / static_cast<float>(shadowMap_->size())));
    // Sampling one and a half texels off the surface, along its normal, avoids shadow acne.
    sceneProgram_->set("u_shadowNormalOffset",
                       1.5f * std::max(light_.shadowDistance, 1.0f) / static_cast<float>(shadowMap_->size()));
    shadowMap_->bindTexture(kShadowUnit);
    for (MeshKind kind : kMeshKinds) {
        if (instances_[meshKindIndex(kind)].empty()) continue;
        sceneProgram_->set("u_capsule", kind == MeshKind::Capsule ? 1 : 0);
        stats_.triangles += meshes_->draw(kind);
        ++stats_.drawCalls;
    }
}

void Renderer::bindOverlayTexture(int texture) const {
    textures_[texture == OverlayBatch::kGlyph ? 0 : static_cast<std::size_t>(texture)].bind(kSpriteUnit);
}

void Renderer::drawOverlayPass() {
    // Quads cover each other in the order they were added, and they wind counter-clockwise, which
    // back face culling would drop.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    overlayProgram_->use();
    overlayProgram_->set("u_screen", viewport_);
    glyphTexture_->bind(kGlyphUnit);
    const int calls = overlay_->draw([this](int texture) { bindOverlayTexture(texture); });
    stats_.drawCalls += calls;
    stats_.overlayQuads = overlay_->quadCount();
    stats_.triangles += 2L * stats_.overlayQuads;
    glDisable(GL_BLEND);
}

// Call it after endFrame and before the buffers are swapped, since a swap leaves the back buffer
// undefined.
Image Renderer::readFrame() const {
    const int width = int(viewport_.x);
    const int height = int(viewport_.y);
    Image bottomUp(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.pixels().data());
    Image frame(width, height);
    const auto rows = static_cast<std::size_t>(height);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // GL returns the bottom row first and Image stores the top row first, so row 0 comes from row
    // height - 1.
    for (std::size_t row = 0; row < rows; ++row) {
        std::memcpy(&frame.pixels()[row * rowBytes], &bottomUp.pixels()[(rows - 1 - row) * rowBytes], rowBytes);
    }
    // Byte 3 of each pixel is its alpha; 255 makes the picture opaque whatever the framebuffer
    // held.
    for (std::size_t i = 3; i < frame.pixels().size(); i += 4) frame.pixels()[i] = 255;
    return frame;
}

}  // namespace engine
