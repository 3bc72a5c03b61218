/*
 * Counts live particles by summing over the world's enabled bursts afresh at each call.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/scene/World.h"

namespace engine {

std::size_t ParticleSystem::liveCount() const {
    std::size_t count = 0;
    for (const ParticleBurst* burst : ParticleBurst::enabledBursts(world_)) count += burst->liveCount();
    return count;
}

}  // namespace engine
