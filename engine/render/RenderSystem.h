#pragma once

#include "engine/math/Math.h"
#include "engine/scene/FrameSystem.h"

#include <functional>
#include <vector>

namespace engine {

class Renderer;
class World;

// Draws the world each frame: the main Camera's view, lit by the main DirectionalLight, of every
// enabled MeshRenderer on an active object of `world` and whatever the scene layers submit (particles),
// then the overlay layers in the order they were added (the UI draws there). Only windowed runs make
// one; headless runs have no renderer at all.
class RenderSystem : public FrameSystem {
public:
    // Scene layers submit extra meshes; overlay layers draw in screen pixels.
    using SceneLayer = std::function<void(Renderer&)>;
    using OverlayLayer = std::function<void(Renderer&)>;

    RenderSystem(World& world, Renderer& renderer, Vec2 screenPixels);

    // The drawable size; the app passes it on at every resize.
    void setScreenSize(Vec2 screenPixels) { screen_ = screenPixels; }
    void addSceneLayer(SceneLayer layer) { sceneLayers_.push_back(std::move(layer)); }
    void addOverlayLayer(OverlayLayer layer) { overlays_.push_back(std::move(layer)); }

    void draw(float interpolation) override;

private:
    World& world_;
    Renderer& renderer_;
    Vec2 screen_;
    std::vector<SceneLayer> sceneLayers_;
    std::vector<OverlayLayer> overlays_;
    bool warnedNoCamera_ = false;
};

}  // namespace engine
