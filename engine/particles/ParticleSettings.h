#pragma once

#include "engine/math/Math.h"

#include <array>
#include <string>

namespace engine {

class FieldVisitor;

// The shape each particle is drawn as.
enum class ParticleMesh { Sphere, Box };
inline constexpr std::array<const char*, 2> kParticleMeshNames{"sphere", "box"};

// Where new particles fly: inside a cone around `_direction`, or in every direction.
enum class ParticleSpread { Cone, Sphere };
inline constexpr std::array<const char*, 2> kParticleSpreadNames{"cone", "sphere"};

// Local particles move with their object; world particles stay where they were emitted.
enum class ParticleSpace { World, Local };
inline constexpr std::array<const char*, 2> kParticleSpaceNames{"world", "local"};

// Everything that shapes a burst: how many particles, when, how they fly and how they look.
// Ranges are Vec2 (min, max), picked uniformly per particle. Field names are the data's.
struct ParticleSettings {
    // Emission: `_count` at play, again every `_burstInterval` seconds when that is above 0, plus
    // `_rate` per second; repeated bursts and the rate last `_duration` seconds (0: until stopped).
    int _count = 10;
    float _burstInterval = 0;
    float _rate = 0;
    float _duration = 0;
    // The fixed pool: emission beyond it is dropped.
    int _maxParticles = 64;

    // Motion.
    Vec2 _lifetime{0.5f, 1.0f};
    Vec2 _speed{1, 3};
    ParticleSpread _spread = ParticleSpread::Cone;
    Vec3 _direction{0, 1, 0};  // in the object's frame
    float _coneAngle = 30;     // degrees between `_direction` and the cone's rim
    float _startRadius = 0;    // particles start inside a ball of this radius around the object
    float _gravityFactor = 0;  // times 9.81 units/s² downwards
    float _spin = 0;           // degrees per second at most, about a random axis

    // Looks, interpolated over each particle's life.
    float _startSize = 0.1f;
    float _endSize = 0;
    Color _startColor{1, 1, 1, 1};
    Color _endColor{1, 1, 1, 1};
    ParticleMesh _mesh = ParticleMesh::Sphere;
    ParticleSpace _space = ParticleSpace::World;

    void describe(FieldVisitor& visitor);

    // A copy with every out-of-range value brought into range, each one reported as a warning that
    // starts with `where` and names the field.
    ParticleSettings corrected(const std::string& where) const;
};

}  // namespace engine
