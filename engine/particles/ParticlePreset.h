#pragma once

#include "engine/particles/ParticleSettings.h"
#include "engine/scene/Asset.h"

namespace engine {

// A tuned starting point for an effect, kept as data (content/particles/NAME.json, type
// "ParticlePreset"): every field of ParticleSettings. A burst's `_preset` names one; the burst's
// own fields after it refine it.
class ParticlePreset final : public Asset {
public:
    void describe(FieldVisitor& visitor) override;
    const ParticleSettings& settings() const { return _settings; }

private:
    ParticleSettings _settings;
};

}  // namespace engine
