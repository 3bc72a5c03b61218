#include "engine/particles/ParticlePreset.h"

namespace engine {

namespace {

// A quick spray of hot sparks in every direction, for a punched salesman.
ParticleSettings punchHit() {
    ParticleSettings s;
    s._count = 14;
    s._maxParticles = 32;
    s._lifetime = {0.25f, 0.45f};
    s._speed = {3, 6};
    s._spread = ParticleSpread::Sphere;
    s._gravityFactor = 0.6f;
    s._startSize = 0.12f;
    s._endSize = 0;
    s._startColor = {1, 0.95f, 0.6f, 1};
    s._endColor = {1, 0.45f, 0.1f, 1};
    return s;
}

// Tumbling wooden chips thrown up and outward, falling back to the floor.
ParticleSettings rackBreak() {
    ParticleSettings s;
    s._count = 18;
    s._maxParticles = 32;
    s._lifetime = {0.6f, 1.0f};
    s._speed = {2.5f, 5};
    s._coneAngle = 70;
    s._startRadius = 0.3f;
    s._gravityFactor = 1;
    s._spin = 360;
    s._startSize = 0.15f;
    s._endSize = 0.05f;
    s._startColor = {0.62f, 0.43f, 0.25f, 1};
    s._endColor = {0.45f, 0.3f, 0.18f, 1};
    s._mesh = ParticleMesh::Box;
    return s;
}

// Green motes rising around the character while the effect's object is shown; they move with him.
ParticleSettings heal() {
    ParticleSettings s;
    s._count = 6;
    s._rate = 30;
    s._maxParticles = 48;
    s._lifetime = {0.6f, 1.0f};
    s._speed = {0.5f, 1.2f};
    s._coneAngle = 20;
    s._startRadius = 0.5f;
    s._gravityFactor = -0.1f;
    s._startSize = 0.08f;
    s._endSize = 0;
    s._startColor = {0.4f, 1, 0.5f, 1};
    s._endColor = {0.8f, 1, 0.8f, 1};
    s._space = ParticleSpace::Local;
    return s;
}

// A shell of golden stars every half second until stopped, fading to pink as they fall.
ParticleSettings fireworks() {
    ParticleSettings s;
    s._count = 40;
    s._burstInterval = 0.5f;
    s._maxParticles = 128;
    s._lifetime = {0.9f, 1.4f};
    s._speed = {4, 6};
    s._spread = ParticleSpread::Sphere;
    s._startRadius = 0.2f;
    s._gravityFactor = 0.35f;
    s._startSize = 0.16f;
    s._endSize = 0.02f;
    s._startColor = {1, 0.85f, 0.3f, 1};
    s._endColor = {1, 0.2f, 0.4f, 1};
    return s;
}

}  // namespace

ParticleSettings presetSettings(ParticlePreset preset) {
    switch (preset) {
        case ParticlePreset::None: return {};
        case ParticlePreset::PunchHit: return punchHit();
        case ParticlePreset::RackBreak: return rackBreak();
        case ParticlePreset::Heal: return heal();
        case ParticlePreset::Fireworks: return fireworks();
    }
    return {};
}

}  // namespace engine
