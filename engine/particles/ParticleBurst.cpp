/*
 * Simulates one object's particles: each frame first ages and moves the live ones, then emits what
 * is due, so a new particle starts at age zero. play() only arms the effect; emitDue decides when
 * and how many, and emit creates them up to the pool's limit. World-space particles take the
 * object's position and rotation at birth, while local ones stay in its frame and pass through its
 * transform when drawn.
 */
#include "engine/particles/ParticleBurst.h"

#include "engine/math/Random.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// The enabled bursts of one world, kept in its state, with room for every burst the world has made:
// enabling one (a pooled effect taken out) allocates nothing.
struct EnabledBursts {
    std::vector<ParticleBurst*> list;
    std::size_t made = 0;
};

Color lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A direction at most `degrees` away from the unit vector `axis`, uniform over that cap of the sphere.
Vec3 insideCone(const Vec3& axis, float degrees) {
    // The area of a spherical cap grows evenly with the cosine, so the cosine is drawn uniformly
    // and not the angle: 60 degrees draws from 0.5 to 1.
    const float cosTheta = random::range(std::cos(glm::radians(degrees)), 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    const float phi = random::range(0.0f, 2 * std::numbers::pi_v<float>);
    // The helper must not be parallel to the axis, or the cross product would be zero and could
    // not be normalized.
    const Vec3 helper = std::abs(axis.y) < 0.99f ? kUp : kRight;
    const Vec3 u = glm::normalize(glm::cross(helper, axis));
    const Vec3 w = glm::cross(axis, u);
    return axis * cosTheta + (u * std::cos(phi) + w * std::sin(phi)) * sinTheta;
}

}  // namespace

const std::vector<ParticleBurst*>& ParticleBurst::enabledBursts(World& world) {
    return world.state<EnabledBursts>().list;
}

void ParticleBurst::describe(FieldVisitor& v) {
    Component::describe(v);
    describeField(v, "_playOnEnable", _playOnEnable);
    // Compared after the visit, so a visitor that leaves the preset as it was does not reset the
    // settings.
    const ParticlePreset* before = _preset.get();
    describeField(v, "_preset", _preset);
    // A preset the data names replaces every setting; the fields after it refine it.
    if (_preset.get() != before) _settings = _preset ? _preset->settings() : ParticleSettings{};
    _settings.describe(v);
}

void ParticleBurst::onCreate() {
    // describe writes the fields directly, so they are corrected and the pool is sized here.
    setSettings(_settings);
    EnabledBursts& bursts = world().state<EnabledBursts>();
    ++bursts.made;
    if (bursts.list.capacity() < bursts.made) bursts.list.reserve(2 * bursts.made);
}

void ParticleBurst::onEnable() {
    world().state<EnabledBursts>().list.push_back(this);
    if (_playOnEnable) play();
}

void ParticleBurst::onDisable() {
    // std::erase keeps the others in the order they were enabled.
    std::erase(world().state<EnabledBursts>().list, this);
    stop(true);
}

void ParticleBurst::onFrame() {
    const float dt = Time::deltaTime();
    advance(dt);
    emitDue(dt);
}

void ParticleBurst::play() {
    emitting_ = true;
    firstFrame_ = true;
    elapsed_ = 0;
    nextBurst_ = 0;
    rateCarry_ = 0;
}

void ParticleBurst::stop(bool clear) {
    emitting_ = false;
    // A play() with no frame update since then emits nothing.
    firstFrame_ = false;
    if (clear) particles_.clear();
}

void ParticleBurst::setSettings(const ParticleSettings& settings) {
    _settings = settings.corrected("ParticleBurst on \"" + sceneObject().path() + "\"");
    const auto capacity = static_cast<std::size_t>(_settings._maxParticles);
    if (particles_.size() > capacity) particles_.resize(capacity);
    // emit stays within this capacity, so adding particles does not reallocate.
    particles_.reserve(capacity);
}

float ParticleBurst::sizeOf(const Particle& particle) const {
    const float t = particle.lifeFraction();
    return _settings._startSize + (_settings._endSize - _settings._startSize) * t;
}

Color ParticleBurst::colorOf(const Particle& particle) const {
    return lerp(_settings._startColor, _settings._endColor, particle.lifeFraction());
}

Mat4 ParticleBurst::instanceMatrix(const Particle& particle) const {
    const Mat4 own = glm::scale(glm::translate(Mat4(1), particle.position) * glm::mat4_cast(particle.rotation),
                                Vec3(sizeOf(particle)));
    return _settings._space == ParticleSpace::Local ? sceneObject().renderMatrix() * own : own;
}

Vec3 ParticleBurst::worldPosition(const Particle& particle) const {
    return _settings._space == ParticleSpace::Local ? sceneObject().transformPoint(particle.position)
                                                    : particle.position;
}

void ParticleBurst::advance(float dt) {
    // Local particles feel world gravity turned into the object's frame.
    const Vec3 down = _settings._space == ParticleSpace::Local ? sceneObject().inverseTransformDirection(-kUp) : -kUp;
    const Vec3 pull = down * (kGravity * _settings._gravityFactor * dt);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle takes the dead one's slot, and `i` stays so that it is examined
            // too. The order of particles is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += pull;
        p.position += p.velocity * dt;
        // The vector's length is the rate and its direction the axis; a zero vector has no axis to
        // divide out.
        const float spin = glm::length(p.angularVelocity);
        if (spin > 0) p.rotation = glm::normalize(glm::angleAxis(spin * dt, p.angularVelocity / spin) * p.rotation);
        ++i;
    }
}

void ParticleBurst::emitDue(float dt) {
    if (!emitting_) return;
    const ParticleSettings& s = _settings;
    if (firstFrame_) {
        firstFrame_ = false;
        // The first batch ignores dt and leaves `elapsed_` at 0, so the duration counts from this
        // frame. With neither an interval nor a rate, emission ends here.
        emit(s._count);
        nextBurst_ = s._burstInterval;
        emitting_ = s._burstInterval > 0 || s._rate > 0;
        return;
    }
    const float before = elapsed_;
    elapsed_ += dt;
    // Time past the duration earns nothing: going from 0.9 to 1.1 with a duration of 1 pays for
    // 0.1 seconds.
    const float end = s._duration > 0 ? std::min(elapsed_, s._duration) : elapsed_;
    if (s._rate > 0 && end > before) {
        rateCarry_ += s._rate * (end - before);
        const int due = static_cast<int>(rateCarry_);
        // At 30 per second and frames of 0.05 seconds, 1.5 are owed: one leaves, 0.5 carries over,
        // and the next frame emits two. What a full pool turns away is not owed again.
        rateCarry_ -= static_cast<float>(due);
        emit(due);
    }
    if (s._burstInterval > 0) {
        // A long frame catches up: with an interval of 0.5, a step from 0 to 1.2 emits at 0.5 and
        // 1.0. A burst due exactly at the end of the duration is left out.
        while (nextBurst_ <= elapsed_ && (s._duration <= 0 || nextBurst_ < s._duration)) {
            emit(s._count);
            nextBurst_ += s._burstInterval;
        }
    }
    if (s._duration > 0 && elapsed_ >= s._duration) emitting_ = false;
}

void ParticleBurst::emit(int count) {
    const ParticleSettings& s = _settings;
    // With 40 live of at most 50, a count of 20 adds 10 and the rest are dropped.
    const int room = s._maxParticles - static_cast<int>(particles_.size());
    const bool world = s._space == ParticleSpace::World;
    const SceneObject& object = sceneObject();
    const Quat turn = world ? object.rotation() : identityRotation();
    const Vec3 origin = world ? object.position() : Vec3(0);
    for (int i = 0; i < std::min(count, room); ++i) {
        Particle& p = particles_.emplace_back();
        p.lifetime = random::range(s._lifetime.x, s._lifetime.y);
        const float speed = random::range(s._speed.x, s._speed.y);
        p.velocity = turn * (emissionDirection() * speed);
        p.position = origin;
        if (s._startRadius > 0) p.position += turn * (random::insideUnitSphere() * s._startRadius);
        if (s._spin > 0) {
            p.rotation = glm::angleAxis(random::range(0.0f, 2 * std::numbers::pi_v<float>), random::onUnitSphere());
            // `_spin` is in degrees per second while advance works in radians; a negative rate
            // turns the other way.
            p.angularVelocity = random::onUnitSphere() * glm::radians(random::range(-s._spin, s._spin));
        }
    }
}

Vec3 ParticleBurst::emissionDirection() const {
    if (_settings._spread == ParticleSpread::Sphere) return random::onUnitSphere();
    return insideCone(glm::normalize(_settings._direction), _settings._coneAngle);
}

}  // namespace engine
