/*
 * Turns keyed joint rotations into a rotation at a given time and checks the data this relies on.
 * sample folds the time into the clip, finds the two keys around it and mixes them. It reads keys
 * through point, which extends a track past both ends, so wrapping and holding need no special
 * cases in the mixing. The search and the divisions depend on a positive length and strictly
 * rising key times; problem tests for both, and sampling does not test them again.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/scene/FieldLimits.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// Listed in the order of the Interpolation enumerators.
constexpr std::array<const char*, 2> kInterpolationNames{"Linear", "Smooth"};

// Cubic Hermite through p1 and p2 with tangents from their neighbours, on the quaternions' four
// components (signs aligned first), normalised: smooth, and exact at the keys.
Quat smoothBetween(const Quat& q0, const Quat& q1, Quat q2, Quat q3, float t0, float t1, float t2, float t3, float s) {
    const Vec4 p1(q1.x, q1.y, q1.z, q1.w);
    auto aligned = [](const Vec4& reference, const Quat& q) {
        const Vec4 v(q.x, q.y, q.z, q.w);
        // q and -q are the same rotation, so the sign with the non-negative dot product is taken;
        // otherwise the curve could take the long way round.
        return glm::dot(reference, v) < 0 ? -v : v;
    };
    const Vec4 p0 = aligned(p1, q0);
    const Vec4 p2 = aligned(p1, q2);
    // Aligned to p2 rather than p1, so each key agrees in sign with the one before it.
    const Vec4 p3 = aligned(p2, q3);
    const float h = t2 - t1;
    // Each tangent is the slope between a key's two neighbours, scaled by h because s runs from 0
    // to 1. With keys at 0, 1, 2 and 4 s, h is 1, m1 is half of p2 - p0 and m2 a third of p3 - p1.
    const Vec4 m1 = (p2 - p0) * (h / (t2 - t0));
    const Vec4 m2 = (p3 - p1) * (h / (t3 - t1));
    const float s2 = s * s;
    const float s3 = s2 * s;
    // At s = 0 the weights leave only p1, at s = 1 only p2.
    const Vec4 v = (2 * s3 - 3 * s2 + 1) * p1 + (s3 - 2 * s2 + s) * m1 + (-2 * s3 + 3 * s2) * p2 + (s3 - s2) * m2;
    // The Quat constructor takes w first, unlike the x, y, z, w order of the vectors.
    return glm::normalize(Quat(v.w, v.x, v.y, v.z));
}

}  // namespace

void AnimationClip::Key::describe(FieldVisitor& visitor) {
    describeField(visitor, "time", time, limits::kTime);
    describeField(visitor, "rotation", rotation);
}

void AnimationClip::Track::describe(FieldVisitor& visitor) {
    describeField(visitor, "joint", joint);
    describeField(visitor, "keys", keys);
}

void AnimationClip::describe(FieldVisitor& visitor) {
    Asset::describe(visitor);
    describeField(visitor, "_length", _length, limits::kTime);
    describeField(visitor, "_looping", _looping);
    describeField(visitor, "_interpolation", _interpolation, kInterpolationNames);
    describeField(visitor, "_tracks", _tracks);
}

void AnimationClip::addTrack(std::string joint, std::vector<Key> keys) {
    _tracks.push_back({std::move(joint), std::move(keys)});
}

int AnimationClip::findTrack(std::string_view joint) const {
    for (std::size_t i = 0; i < _tracks.size(); ++i) {
        if (_tracks[i].joint == joint) return static_cast<int>(i);
    }
    return -1;
}

float AnimationClip::localTime(float time) const {
    if (!_looping) return std::clamp(time, 0.0f, _length);
    // fmod keeps the sign of the time: with a length of 2 s, -0.5 stays -0.5 and is lifted to 1.5,
    // while 2 becomes 0. The length must not be 0 here.
    const float wrapped = std::fmod(time, _length);
    return wrapped < 0 ? wrapped + _length : wrapped;
}

int AnimationClip::periodKeyCount(const std::vector<Key>& keys) const {
    const int count = static_cast<int>(keys.size());
    // The closing key at the length is the first key of the next period.
    return (_looping && count > 1 && keys.back().time >= _length) ? count - 1 : count;
}

AnimationClip::Point AnimationClip::point(const std::vector<Key>& keys, int index) const {
    const int count = periodKeyCount(keys);
    if (!_looping) {
        const Key& key = keys[static_cast<std::size_t>(std::clamp(index, 0, count - 1))];
        return {key.time, key.rotation};
    }
    // Division that rounds down, also for negative indices. With 3 keys, index -1 gives period -1
    // and key 2, index -3 gives period -1 and key 0, and index 4 gives period 1 and key 1. An
    // empty track would divide by zero, so sample returns before it gets here.
    const int period = index >= 0 ? index / count : -((-index + count - 1) / count);
    const Key& key = keys[static_cast<std::size_t>(index - period * count)];
    return {key.time + static_cast<float>(period) * _length, key.rotation};
}

Quat AnimationClip::sample(std::size_t track, float time) const {
    const std::vector<Key>& keys = _tracks[track].keys;
    const int count = periodKeyCount(keys);
    if (count == 0) return identityRotation();
    if (count == 1) return keys.front().rotation;

    const float t = localTime(time);
    if (!_looping) {
        // Past these two returns t lies strictly between the first and last key, so the search can
        // start at key 1 and finds a key on either side.
        if (t <= keys.front().time) return keys.front().rotation;
        if (t >= keys.back().time) return keys.back().rotation;
    }
    // The segment [i, i + 1] that holds t; i is -1 before the first key of a looping clip.
    std::size_t next = _looping ? 0 : 1;
    while (next < static_cast<std::size_t>(count) && keys[next].time <= t) ++next;
    // In a looping 2 s clip with keys at 0.5 and 1.5 s, t = 0.25 gives i = -1: point returns the
    // last key at -0.5 s and the first at 0.5 s, so s is 0.75.
    const int i = static_cast<int>(next) - 1;

    const Point a = point(keys, i);
    const Point b = point(keys, i + 1);
    const float s = (t - a.time) / (b.time - a.time);
    if (_interpolation == Interpolation::Linear) return slerp(a.rotation, b.rotation, s);
    const Point before = point(keys, i - 1);
    const Point after = point(keys, i + 2);
    // At a held end the neighbour is the end key itself, so the tangent comes from one side.
    return smoothBetween(before.rotation, a.rotation, b.rotation, after.rotation, before.time, a.time, b.time,
                         after.time, s);
}

std::optional<DataProblem> AnimationClip::checkData() const {
    std::string found = problem();
    if (found.empty()) return std::nullopt;
    return DataProblem{"", std::move(found)};
}

std::string AnimationClip::problem() const {
    const std::string clip = "animation clip \"" + name() + "\"";
    // The negated comparison also rejects NaN.
    if (!(_length > 0)) return fmt::format("{}: _length must be above 0 (it is {})", clip, _length);
    for (std::size_t i = 0; i < _tracks.size(); ++i) {
        const Track& track = _tracks[i];
        if (track.joint.empty()) return fmt::format("{}: _tracks[{}] names no joint", clip, i);
        // findTrack returns the first match, so a different index means an earlier track has the
        // same joint.
        if (findTrack(track.joint) != static_cast<int>(i)) {
            return fmt::format("{}: joint \"{}\" has more than one track", clip, track.joint);
        }
        std::string trackError = trackProblem(track);
        if (!trackError.empty()) return fmt::format("{}: track \"{}\": {}", clip, track.joint, trackError);
    }
    return {};
}

std::string AnimationClip::trackProblem(const Track& track) const {
    const std::vector<Key>& keys = track.keys;
    if (keys.empty()) return "it has no keys";
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (keys[k].time < 0 || keys[k].time > _length) {
            return fmt::format("key {} at {} s lies outside the clip (0 to {} s)", k, keys[k].time, _length);
        }
        // Equal times are refused too, since sample divides by the time between two keys.
        if (k > 0 && keys[k].time <= keys[k - 1].time) {
            return fmt::format("key {} at {} s does not come after key {} at {} s", k, keys[k].time, k - 1,
                               keys[k - 1].time);
        }
    }
    // periodKeyCount leaves the closing key out and the first key takes its place one period
    // later. The two must therefore agree, or the closing rotation would be lost.
    if (_looping && keys.size() > 1 && keys.back().time >= _length &&
        (keys.front().time > 0 || angleBetween(keys.front().rotation, keys.back().rotation) > 0.01f)) {
        return fmt::format("the key at the length ({} s) of a looping clip must repeat a key at 0 s", _length);
    }
    return {};
}

}  // namespace engine
