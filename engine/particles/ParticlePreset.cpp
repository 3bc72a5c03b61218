/*
 * Describes a preset as the asset's own fields followed by its settings'.
 */
#include "engine/particles/ParticlePreset.h"

namespace engine {

void ParticlePreset::describe(FieldVisitor& visitor) {
    Asset::describe(visitor);
    _settings.describe(visitor);
}

}  // namespace engine
