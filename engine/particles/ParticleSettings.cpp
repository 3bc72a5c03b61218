/*
 * Binds the settings of a burst to their data names and repairs values that lie outside their
 * ranges. The two jobs are separate: describe hands the fields to a visitor, while corrected works
 * on a copy, so the settings it is called on keep the values they were given. The helpers replace
 * a value and log the warning in one step, with the caller's `where` as its prefix.
 */
#include "engine/particles/ParticleSettings.h"

#include "engine/log/Log.h"
#include "engine/scene/FieldLimits.h"

#include <algorithm>

namespace engine {

namespace {

void warnField(const std::string& where, const char* field, const std::string& problem) {
    log::warn("{}: field \"{}\" {}", where, field, problem);
}

template <class T>
void atLeast(const std::string& where, const char* field, T& value, T minimum) {
    // A NaN fails this comparison as well, so it is replaced by the minimum.
    if (value >= minimum) return;
    warnField(where, field, fmt::format("is {}, below {}; using {}", value, minimum, minimum));
    value = minimum;
}

// A (min, max) range with min >= `minimum` and max >= min.
void orderedRange(const std::string& where, const char* field, Vec2& range, float minimum) {
    if (range.x >= minimum && range.y >= range.x) return;
    // The lower end is raised first and the upper end follows it. With a minimum of 0, [-1, 3]
    // becomes [0, 3] and [2, 1] becomes [2, 2].
    const Vec2 fixed{std::max(range.x, minimum), std::max({range.y, range.x, minimum})};
    warnField(where, field,
              fmt::format("is [{}, {}], not a range from {} up; using [{}, {}]", range.x, range.y, minimum, fixed.x,
                          fixed.y));
    range = fixed;
}

}  // namespace

void ParticleSettings::describe(FieldVisitor& v) {
    describeField(v, "_count", _count);
    describeField(v, "_burstInterval", _burstInterval, limits::kTime);
    describeField(v, "_rate", _rate, limits::kSpeed);
    describeField(v, "_duration", _duration, limits::kTime);
    describeField(v, "_maxParticles", _maxParticles);
    describeField(v, "_lifetime", _lifetime, limits::kTime);
    describeField(v, "_speed", _speed, limits::kSpeed);
    describeField(v, "_spread", _spread, kParticleSpreadNames);
    describeField(v, "_direction", _direction);
    describeField(v, "_coneAngle", _coneAngle);
    describeField(v, "_startRadius", _startRadius);
    describeField(v, "_gravityFactor", _gravityFactor);
    describeField(v, "_spin", _spin);
    describeField(v, "_startSize", _startSize);
    describeField(v, "_endSize", _endSize);
    describeField(v, "_startColor", _startColor);
    describeField(v, "_endColor", _endColor);
    describeField(v, "_mesh", _mesh, kParticleMeshNames);
    describeField(v, "_space", _space, kParticleSpaceNames);
}

ParticleSettings ParticleSettings::corrected(const std::string& where) const {
    ParticleSettings s = *this;
    atLeast(where, "_count", s._count, 0);
    atLeast(where, "_burstInterval", s._burstInterval, 0.0f);
    atLeast(where, "_rate", s._rate, 0.0f);
    atLeast(where, "_duration", s._duration, 0.0f);
    atLeast(where, "_maxParticles", s._maxParticles, 1);
    // The minimum is above zero so that no particle gets a life of no length: [0, 0] becomes
    // [0.01, 0.01].
    orderedRange(where, "_lifetime", s._lifetime, 0.01f);
    orderedRange(where, "_speed", s._speed, 0.0f);
    atLeast(where, "_startRadius", s._startRadius, 0.0f);
    atLeast(where, "_startSize", s._startSize, 0.0f);
    atLeast(where, "_endSize", s._endSize, 0.0f);
    if (s._coneAngle < 0 || s._coneAngle > 180) {
        const float fixed = std::clamp(s._coneAngle, 0.0f, 180.0f);
        warnField(where, "_coneAngle", fmt::format("is {}, outside 0 to 180 degrees; using {}", s._coneAngle, fixed));
        s._coneAngle = fixed;
    }
    // Only a cone needs a direction, so a zero one is left alone for the sphere spread. The small
    // threshold also catches vectors too short to give a dependable heading.
    if (s._spread == ParticleSpread::Cone && glm::length(s._direction) < 1e-6f) {
        warnField(where, "_direction", "is zero; using up (0, 1, 0)");
        s._direction = kUp;
    }
    return s;
}

}  // namespace engine
