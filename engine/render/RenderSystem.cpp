/*
 * Turns one world into one rendered frame: camera and light are set, beginFrame empties the
 * renderer's lists, mesh renderers and layers fill them, and endFrame draws. Anything submitted
 * before beginFrame would be lost.
 */
#include "engine/render/RenderSystem.h"

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace engine {

RenderSystem::RenderSystem(World& world, Renderer& renderer, Vec2 screenPixels)
    : world_(world), renderer_(renderer), screen_(screenPixels) {}

void RenderSystem::draw(float) {
    Camera* camera = Camera::main(world_);
    if (camera) {
        renderer_.setCamera(camera->pose());
        renderer_.setClearColor(camera->backgroundColor());
        // Re-arms the warning, so each loss of the camera is logged once and not every frame.
        warnedNoCamera_ = false;
    } else if (!warnedNoCamera_) {
        log::warn("RenderSystem: no enabled Camera in the scene; drawing from the last camera pose");
        warnedNoCamera_ = true;
    }
    DirectionalLight* light = DirectionalLight::main(world_);
    // Without a light the default settings apply, so the scene is still lit.
    renderer_.setLight(light ? light->settings() : LightSettings{});

    renderer_.beginFrame(screen_);
    for (const MeshRenderer* mesh : MeshRenderer::enabledRenderers(world_).items()) {
        renderer_.submit(mesh->mesh(), mesh->modelMatrix(), mesh->color());
    }
    for (const SceneLayer& layer : sceneLayers_) layer(renderer_);
    for (const OverlayLayer& layer : overlays_) layer(renderer_);
    renderer_.endFrame();
}

}  // namespace engine
