#include "engine/particles/ParticleSystem.h"

#include "engine/scene/World.h"

namespace engine {

std::size_t ParticleSystem::liveCount() const {
    std::size_t count = 0;
    for (const ParticleBurst* burst : ParticleBurst::enabledBursts()) {
        if (belongs(*burst)) count += burst->liveCount();
    }
    return count;
}

bool ParticleSystem::belongs(const ParticleBurst& burst) const { return &burst.world() == &world_; }

}  // namespace engine
