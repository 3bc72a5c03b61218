#pragma once

#include "engine/particles/ParticleBurst.h"

#include <cstddef>

namespace engine {

class World;

// Hands the live particles of one World to whoever draws them. Windowed runs call forEachInstance
// from a scene layer of the RenderSystem and submit each instance to the renderer, where every mesh
// kind is one instanced batch; headless runs never make one, so particles simulate but are not drawn.
class ParticleSystem {
public:
    explicit ParticleSystem(World& world) : world_(world) {}

    // Calls submit(ParticleMesh, const Mat4& model, const Color&) for every live particle of every
    // enabled burst of the World.
    template <class Submit>
    void forEachInstance(Submit&& submit) const {
        for (const ParticleBurst* burst : ParticleBurst::enabledBursts(world_)) burst->forEachInstance(submit);
    }

    std::size_t liveCount() const;

private:
    World& world_;
};

}  // namespace engine
