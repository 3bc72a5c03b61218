/*
 * Checks how a clip turns keyed joint rotations into a rotation at a given time, and how it
 * describes bad data. Most tests build a one-track clip with clipOf, sample track 0 and compare
 * the pitch. Linear sampling is compared with slerp, looping with hand-worked times, and smooth
 * sampling by its speed on both sides of a key. The last test feeds broken clips to problem() and
 * looks for the expected text.
 */
#include "engine/animation/AnimationClip.h"
#include "tests/engine/animation/RigFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using Key = AnimationClip::Key;

// One track "Joint" over a clip of 1 s.
std::unique_ptr<AnimationClip> clipOf(std::vector<Key> keys, bool looping, AnimationClip::Interpolation interpolation) {
    // The length is fixed at 1 s, so in a looping clip the times t and t + 1 give the same sample.
    // The single track has index 0, which the tests pass to sample().
    auto clip = std::make_unique<AnimationClip>();
    clip->setName("test");
    clip->setLength(1);
    clip->setLooping(looping);
    clip->setInterpolation(interpolation);
    clip->addTrack("Joint", std::move(keys));
    return clip;
}

struct SampleCase {
    float time;
    float pitch;
};

TEST(AnimationClip, LinearSamplesHitTheKeysAndSlerpBetweenThem) {
    const auto clip =
        clipOf({{0, pitch(0)}, {0.5f, pitch(40)}, {0.75f, pitch(10)}}, false, AnimationClip::Interpolation::Linear);
    // 0.25 s is halfway from 0 to 40, giving 20; 0.625 s is halfway from 40 at 0.5 s down to 10 at
    // 0.75 s, giving 25.
    const SampleCase cases[] = {
        {0, 0},       {0.25f, 20}, {0.5f, 40},
        {0.625f, 25}, {0.75f, 10}, {0.9f, 10},  // after the last key of a clip that does not loop: held
        {-1, 0},                                // before the start: held
        {3, 10},
    };
    for (const SampleCase& c : cases) {
        EXPECT_NEAR(pitchOf(clip->sample(0, c.time)), c.pitch, 1e-3f) << "at " << c.time << " s";
    }
}

TEST(AnimationClip, LinearSamplingIsSlerpForAnyPairOfRotations) {
    const Quat a = fromEuler({10, 20, 30});
    const Quat b = fromEuler({-40, 60, 5});
    const auto clip = clipOf({{0.2f, a}, {0.6f, b}}, false, AnimationClip::Interpolation::Linear);
    for (float s : {0.0f, 0.3f, 0.5f, 1.0f}) {
        // 0.2 + 0.4 * s maps s from 0 to 1 onto the span between the keys at 0.2 s and 0.6 s, so s
        // is also the slerp weight.
        EXPECT_LT(angleBetween(clip->sample(0, 0.2f + 0.4f * s), slerp(a, b, s)), 1e-3f) << "s = " << s;
    }
}

TEST(AnimationClip, LoopingClipsWrapFromTheLastKeyToTheFirst) {
    // With no key at 1 s, the clip must blend from its last key at 0.5 s back to the first one,
    // placed at 1 s. `closed` writes that key out, and both must give equal samples.
    const std::vector<Key> open = {{0, pitch(0)}, {0.5f, pitch(40)}};
    const std::vector<Key> closed = {{0, pitch(0)}, {0.5f, pitch(40)}, {1, pitch(0)}};
    for (const auto& keys : {open, closed}) {
        const auto clip = clipOf(keys, true, AnimationClip::Interpolation::Linear);
        // Times wrap into the 1 s length, also from below: -0.25 becomes 0.75, halfway from 40 to
        // 0, giving 20; 7.5 becomes 0.5, giving 40.
        const SampleCase cases[] = {{0.75f, 20}, {1.0f, 0}, {1.25f, 20}, {1.5f, 40}, {-0.25f, 20}, {7.5f, 40}};
        for (const SampleCase& c : cases) {
            EXPECT_NEAR(pitchOf(clip->sample(0, c.time)), c.pitch, 1e-3f)
                << keys.size() << " keys, at " << c.time << " s";
        }
    }
}

TEST(AnimationClip, SmoothSamplesPassThroughTheKeysWithoutAKink) {
    const std::vector<Key> keys = {{0, pitch(0)}, {0.25f, pitch(10)}, {0.5f, pitch(40)}, {0.75f, pitch(20)}};
    const auto smooth = clipOf(keys, true, AnimationClip::Interpolation::Smooth);
    const auto linear = clipOf(keys, true, AnimationClip::Interpolation::Linear);
    for (const Key& key : keys) EXPECT_LT(angleBetween(smooth->sample(0, key.time), key.rotation), 1e-2f);

    // Angular speed just before and just after the key at 0.25 s (and at the loop's seam).
    const float h = 1e-3f;
    // One-sided differences over h: the first covers the span ending at t, the second the span
    // starting there. A kink at t shows as two different speeds.
    auto speeds = [&](const std::unique_ptr<AnimationClip>& clip, float t) {
        const float before = (pitchOf(clip->sample(0, t)) - pitchOf(clip->sample(0, t - h))) / h;
        const float after = (pitchOf(clip->sample(0, t + h)) - pitchOf(clip->sample(0, t))) / h;
        return std::pair(before, after);
    };
    // 1.0 s is the seam, where the second span is already sampled from the start of the next
    // round.
    for (float t : {0.25f, 1.0f}) {
        const auto [smoothBefore, smoothAfter] = speeds(smooth, t);
        EXPECT_NEAR(smoothBefore, smoothAfter, 3.0f) << "at " << t << " s";
    }
    // The linear clip shows that the measure does detect a kink: 10 in 0.25 s is 40 per second
    // before the key, 30 in 0.25 s is 120 after it.
    const auto [linearBefore, linearAfter] = speeds(linear, 0.25f);
    EXPECT_NEAR(linearBefore, 40, 0.5f);
    EXPECT_NEAR(linearAfter, 120, 0.5f);
}

TEST(AnimationClip, TracksAreFoundByJointName) {
    AnimationClip clip;
    clip.addTrack("Head", {{0, pitch(5)}});
    clip.addTrack("Spine1", {{0, pitch(7)}});
    // The index follows the order of addTrack, and an unknown joint gives -1.
    EXPECT_EQ(clip.findTrack("Spine1"), 1);
    EXPECT_EQ(clip.findTrack("Tail"), -1);
    EXPECT_NEAR(pitchOf(clip.sample(1, 0.3f)), 7, 1e-3f) << "a single key holds for the whole clip";
}

struct ProblemCase {
    const char* what;
    float length;
    bool looping;
    std::vector<AnimationClip::Track> tracks;
    // Part of the expected text, searched for within problem(), so surrounding words may change
    // without failing the case.
    const char* message;
};

TEST(AnimationClip, BadDataIsNamedByClipTrackAndKey) {
    const Quat q = identityRotation();
    const ProblemCase cases[] = {
        {"no length", 0, true, {}, "animation clip \"bad\": _length must be above 0"},
        {"no joint", 1, true, {{"", {{0, q}}}}, "animation clip \"bad\": _tracks[0] names no joint"},
        {"no keys", 1, true, {{"Head", {}}}, "track \"Head\": it has no keys"},
        {"twice", 1, true, {{"Head", {{0, q}}}, {"Head", {{0, q}}}}, "joint \"Head\" has more than one track"},
        {"outside", 1, true, {{"Head", {{0, q}, {1.5f, q}}}}, "track \"Head\": key 1 at 1.5 s lies outside"},
        {"order", 1, false, {{"Head", {{0.5f, q}, {0.2f, q}}}}, "key 1 at 0.2 s does not come after key 0 at 0.5 s"},
        {"open loop", 1, true, {{"Head", {{0, q}, {1, pitch(30)}}}}, "must repeat a key at 0 s"},
    };
    for (const ProblemCase& c : cases) {
        AnimationClip clip;
        clip.setName("bad");
        clip.setLength(c.length);
        clip.setLooping(c.looping);
        // Bad tracks must be accepted here without complaint, since the faults are reported later
        // by problem().
        for (const auto& track : c.tracks) clip.addTrack(track.joint, track.keys);
        EXPECT_NE(clip.problem().find(c.message), std::string::npos) << c.what << ": " << clip.problem();
    }
    // The counterpart to the open loop case: the key at 1 s equals the key at 0 s, so the loop
    // closes and the problem text is empty.
    const auto good = clipOf({{0, q}, {0.5f, pitch(10)}, {1, q}}, true, AnimationClip::Interpolation::Smooth);
    EXPECT_EQ(good->problem(), "");
}

}  // namespace
}  // namespace engine
