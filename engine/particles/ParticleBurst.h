#pragma once

#include "engine/math/Math.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticlePreset.h"
#include "engine/particles/ParticleSettings.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <span>
#include <vector>

namespace engine {

// A particle effect on its scene object: play() emits `_count` particles (and more over time when
// the settings ask for it); the particles fly, age and die in the frame update on game time, held in a
// fixed pool. With `_playOnEnable` (the default) each activation plays it again, which suits pooled
// effects; deactivating the object stops it and clears its particles. Random numbers come from the
// host's seeded generator, so a seeded run repeats exactly.
class ParticleBurst : public Component {
public:
    static constexpr float kGravity = 9.81f;

    // The enabled bursts of `world`, in the order they were enabled.
    static const std::vector<ParticleBurst*>& enabledBursts(World& world);

    void describe(FieldVisitor& visitor) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

    // Starts emitting from the beginning; live particles stay. The first burst leaves in the next
    // frame update, from where the object is then.
    void play();
    // Ends emission; with `clear` the live particles go too, otherwise they live out their lives.
    void stop(bool clear = false);
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }

    bool playOnEnable() const { return _playOnEnable; }
    void setPlayOnEnable(bool play) { _playOnEnable = play; }
    const ParticleSettings& settings() const { return _settings; }
    // Takes the settings (out-of-range values corrected with a warning) and sizes the pool.
    void setSettings(const ParticleSettings& settings);

    std::span<const Particle> particles() const { return particles_; }
    std::size_t liveCount() const { return particles_.size(); }

    // Size and colour of a particle at its point in life.
    float sizeOf(const Particle& particle) const;
    Color colorOf(const Particle& particle) const;
    // Where a particle is drawn: its world position, rotation and size.
    Mat4 instanceMatrix(const Particle& particle) const;
    // A particle's world position.
    Vec3 worldPosition(const Particle& particle) const;

    // Calls submit(mesh, model matrix, colour) for every live particle.
    template <class Submit>
    void forEachInstance(Submit&& submit) const {
        for (const Particle& particle : particles_) {
            submit(_settings._mesh, instanceMatrix(particle), colorOf(particle));
        }
    }

private:
    void advance(float dt);
    void emitDue(float dt);
    void emit(int count);
    Vec3 emissionDirection() const;

    bool _playOnEnable = true;
    Handle<ParticlePreset> _preset;
    ParticleSettings _settings;

    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool firstFrame_ = false;  // played, no frame update since
    float elapsed_ = 0;        // seconds of emission since play
    float nextBurst_ = 0;      // emission time of the next repeated burst
    float rateCarry_ = 0;      // the part of a particle the rate owes from earlier frames
};

}  // namespace engine
