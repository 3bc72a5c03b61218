/*
 * Plays a graph by blending at most two of its motions into target rotations for the joints of a
 * rig. start checks the graph and resets the playback state; nothing plays until it has set
 * playable_. Each advance then binds the joints if needed, moves the blend, advances the clip
 * times and writes the pose, in that order. The blend is held in lower_, upper_ and mix_, which
 * both writePose and motionWeight read. Changing the rig only drops the binding, so clip times and
 * blend carry on.
 */
#include "engine/animation/AnimationController.h"

#include "engine/animation/AnimationRig.h"
#include "engine/animation/RigJoint.h"
#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <string>

namespace engine {

void AnimationController::describe(FieldVisitor& visitor) {
    Component::describe(visitor);
    describeField(visitor, "_graph", _graph);
    describeField(visitor, "_rig", _rig);
}

void AnimationController::onCreate() {
    if (_graph) start();
}

void AnimationController::onStep() { advance(Time::fixedDeltaTime()); }

void AnimationController::setGraph(AnimationGraph* graph) {
    _graph = graph;
    start();
}

void AnimationController::setRig(AnimationRig* rig) {
    _rig = rig;
    jointsBound_ = false;
}

void AnimationController::start() {
    // Cleared first, so a missing or faulty graph leaves the controller idle instead of playing on
    // with state from the previous one.
    playable_ = false;
    jointsBound_ = false;
    const AnimationGraph* graph = _graph.get();
    if (!graph) return;
    const std::string problem = graph->problem();
    if (!problem.empty()) {
        log::error("animation controller \"{}\": {}; it plays nothing", sceneObject().path(), problem);
        return;
    }
    for (const AnimationGraph::Parameter& parameter : graph->parameters()) {
        const int id = parameterId(parameter.name);
        // contains tells a parameter written as 0 from one never written, so a value set before
        // the start is not replaced by the graph's initial one.
        if (!parameters_.contains(id)) parameters_.set(id, parameter.value);
    }
    parameterId_ = parameterId(graph->parameter());
    hasSpeed_ = !graph->speedParameter().empty();
    speedId_ = parameterId(graph->speedParameter());
    times_.assign(graph->motions().size(), 0.0f);
    // Starts at the weight the bool asks for, so a switch that is already true does not fade in.
    // This must follow the loop above, which may supply the bool.
    switchWeight_ = getBool(parameterId_) ? 1.0f : 0.0f;
    playable_ = true;
    // A step of zero length picks the motions at once, so motionWeight is right before the first
    // advance.
    updateBlend(0);
}

AnimationRig* AnimationController::rig() const {
    if (AnimationRig* own = _rig.get()) return own;
    return sceneObject().getComponent<AnimationRig>();
}

void AnimationController::bindJoints() {
    // Set even when no rig is found, so the search and its warnings run once per binding rather
    // than each step.
    jointsBound_ = true;
    joints_.clear();
    tracks_.clear();
    const std::vector<AnimationGraph::Motion>& motions = _graph->motions();
    AnimationRig* target = rig();
    std::vector<RigJoint*> found;
    if (target) target->collectJoints(found);
    for (RigJoint* joint : found) {
        joints_.emplace_back(joint);
        for (const AnimationGraph::Motion& motion : motions) {
            // Adds one entry per motion for each joint, in step with joints_; motionPose relies on
            // this layout.
            tracks_.push_back(motion.clip ? motion.clip->findTrack(joint->sceneObject().name()) : -1);
        }
    }
    // Tracks that no joint plays point at a mistake in the rig or the clip.
    for (const AnimationGraph::Motion& motion : motions) {
        if (!motion.clip) continue;
        for (const AnimationClip::Track& track : motion.clip->tracks()) {
            const bool played = std::any_of(found.begin(), found.end(), [&](RigJoint* joint) {
                return joint->sceneObject().name() == track.joint;
            });
            if (played) continue;
            if (!target) {
                log::warn("animation controller \"{}\" plays clip \"{}\" but has no animation rig",
                          sceneObject().path(), motion.clip->name());
                // Without a rig no track can be played, so one warning stands for all of them.
                return;
            }
            log::warn("animation controller \"{}\": clip \"{}\" animates \"{}\", which rig \"{}\" does not have",
                      sceneObject().path(), motion.clip->name(), track.joint, target->sceneObject().path());
        }
    }
}

void AnimationController::advance(float dt) {
    if (!_graph) {
        if (!warnedNoGraph_) {
            log::warn("animation controller \"{}\" has no graph; it plays nothing", sceneObject().path());
        }
        warnedNoGraph_ = true;
        return;
    }
    if (!playable_) return;
    if (!jointsBound_) bindJoints();
    updateBlend(dt);
    const float rate = hasSpeed_ ? getFloat(speedId_) : 1.0f;
    const std::vector<AnimationGraph::Motion>& motions = _graph->motions();
    for (std::size_t i = 0; i < motions.size(); ++i) {
        // Motions with no weight advance as well, so a motion that blends in later is already
        // under way. One without a clip stays at 0.
        if (const AnimationClip* clip = motions[i].clip.get()) times_[i] = clip->localTime(times_[i] + dt * rate);
    }
    writePose();
}

void AnimationController::updateBlend(float dt) {
    const AnimationGraph& graph = *_graph;
    if (graph.kind() == AnimationGraph::Kind::BoolSwitch) {
        const float target = getBool(parameterId_) ? 1.0f : 0.0f;
        const float blendTime = graph.blendTime();
        if (blendTime <= 0) {
            switchWeight_ = target;
        } else {
            const float reach = dt / blendTime;
            // Moves toward the target by at most reach and never past it. With a blend time of
            // 0.25 s and a step of 0.02 s, reach is 0.08: a weight of 0 becomes 0.08, and 0.96
            // becomes 1.
            switchWeight_ = std::clamp(target, switchWeight_ - reach, switchWeight_ + reach);
        }
        lower_ = 0;
        upper_ = 1;
        mix_ = switchWeight_;
        return;
    }
    const std::vector<AnimationGraph::Motion>& motions = graph.motions();
    const float x = getFloat(parameterId_);
    const std::size_t last = motions.size() - 1;
    mix_ = 0;
    // Written as a negation so that a NaN parameter falls to the first motion instead of reaching
    // the search below.
    if (!(x > motions.front().threshold)) {
        lower_ = upper_ = 0;
    } else if (x >= motions[last].threshold) {
        lower_ = upper_ = last;
    } else {
        // The checks above place x between the first and last threshold, so the search stops
        // inside the list. With thresholds 0, 2 and 6, x = 3 gives lower_ 1, upper_ 2 and a mix_
        // of 0.25.
        lower_ = 0;
        while (motions[lower_ + 1].threshold <= x) ++lower_;
        upper_ = lower_ + 1;
        mix_ = (x - motions[lower_].threshold) / (motions[upper_].threshold - motions[lower_].threshold);
    }
}

float AnimationController::motionWeight(std::size_t index) const {
    if (!playable_) return 0;
    // Tested first because mix_ is 0 when one motion plays alone.
    if (index == lower_ && index == upper_) return 1;
    if (index == lower_) return 1 - mix_;
    if (index == upper_) return mix_;
    return 0;
}

float AnimationController::motionTime(std::size_t index) const { return index < times_.size() ? times_[index] : 0.0f; }

Quat AnimationController::motionPose(std::size_t joint, std::size_t motion) const {
    // times_ has one entry per motion, so its size is the row length: with 3 motions, joint 2 and
    // motion 1 read entry 7.
    const int track = tracks_[joint * times_.size() + motion];
    const AnimationClip* clip = _graph->motions()[motion].clip.get();
    if (track < 0 || !clip) return identityRotation();
    return clip->sample(static_cast<std::size_t>(track), times_[motion]);
}

void AnimationController::writePose() {
    for (std::size_t j = 0; j < joints_.size(); ++j) {
        RigJoint* joint = joints_[j].get();
        // Skipped joints still count in j, which keeps the rows of tracks_ matched to the joints.
        if (!joint) continue;
        Quat pose = motionPose(j, lower_);
        // The upper motion is sampled only when it has weight.
        if (upper_ != lower_ && mix_ > 0) pose = slerp(pose, motionPose(j, upper_), mix_);
        joint->setTargetRotation(pose);
    }
}

}  // namespace engine
