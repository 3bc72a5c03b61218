#pragma once

#include "engine/content/DataCheck.h"
#include "engine/math/Math.h"
#include "engine/scene/Asset.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Keyframed joint rotations: per joint a track of keys in time order. Between keys the rotation moves
// along the shorter arc, by slerp (Linear) or by a cubic through the neighbouring keys (Smooth). A
// looping clip wraps from its last key back to its first; a key at the clip's length closes the loop
// and repeats the first key. A clip that does not loop holds its first and last keys outside them.
class AnimationClip : public Asset, public DataCheck {
public:
    enum class Interpolation { Linear, Smooth };

    struct Key {
        float time = 0;
        Quat rotation = identityRotation();  // Euler degrees in data
        void describe(FieldVisitor& visitor);
    };

    struct Track {
        std::string joint;
        std::vector<Key> keys;
        void describe(FieldVisitor& visitor);
    };

    void describe(FieldVisitor& visitor) override;

    float length() const { return _length; }
    bool looping() const { return _looping; }
    Interpolation interpolation() const { return _interpolation; }
    const std::vector<Track>& tracks() const { return _tracks; }

    void setLength(float seconds) { _length = seconds; }
    void setLooping(bool looping) { _looping = looping; }
    void setInterpolation(Interpolation interpolation) { _interpolation = interpolation; }
    void addTrack(std::string joint, std::vector<Key> keys);

    // The index of the joint's track, or -1.
    int findTrack(std::string_view joint) const;
    // The rotation of a track at `time` seconds, wrapped into the clip when it loops.
    Quat sample(std::size_t track, float time) const;
    // Wraps (looping) or clamps a time into [0, length].
    float localTime(float time) const;

    // The first thing wrong with the data, naming the clip, the track and the key; empty when none.
    std::string problem() const;
    // The same problem, found when the content is validated rather than when the animation plays.
    std::optional<DataProblem> checkData() const override;

private:
    struct Point {
        float time;
        Quat rotation;
    };

    // Key `index` of the track extended beyond its ends: repeated with the period of the clip when
    // it loops, held at the first and last key otherwise.
    Point point(const std::vector<Key>& keys, int index) const;
    int periodKeyCount(const std::vector<Key>& keys) const;
    std::string trackProblem(const Track& track) const;

    float _length = 1;
    bool _looping = true;
    Interpolation _interpolation = Interpolation::Linear;
    std::vector<Track> _tracks;
};

}  // namespace engine
