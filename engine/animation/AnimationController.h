#pragma once

#include "engine/animation/AnimationGraph.h"
#include "engine/animation/AnimationParameters.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string_view>
#include <vector>

namespace engine {

class AnimationRig;
class RigJoint;

// Plays an AnimationGraph. Each physics step, early (before the characters copy the pose), it moves
// the blend by its parameters, advances every motion's clip by the step length times the speed
// parameter, and writes the target rotation of every joint of its rig. Without a rig (the camera
// rig) it only keeps the blend weight, which a camera reads. Which graph it plays is data.
class AnimationController : public Component {
public:
    static constexpr int kExecutionOrder = -50;

    // The id of a parameter name, stable across runs; callers compute it once per name.
    static constexpr int parameterId(std::string_view name) { return AnimationParameters::idOf(name); }

    void describe(FieldVisitor& visitor) override;
    void onCreate() override;
    void onStep() override;

    AnimationGraph* graph() const { return _graph.get(); }
    // Starts the graph from its beginning. Parameters already written keep their values; the graph's
    // initial values fill in the others.
    void setGraph(AnimationGraph* graph);
    // The rig whose joints it writes; without one, the AnimationRig on its own object.
    void setRig(AnimationRig* rig);

    // Any id may be written, also one the graph does not use; an id never written reads 0 (false).
    void setFloat(int id, float value) { parameters_.set(id, value); }
    void setBool(int id, bool value) { parameters_.set(id, value ? 1.0f : 0.0f); }
    float getFloat(int id) const { return parameters_.get(id); }
    bool getBool(int id) const { return parameters_.get(id) != 0; }
    void setFloat(std::string_view name, float value) { setFloat(parameterId(name), value); }
    void setBool(std::string_view name, bool value) { setBool(parameterId(name), value); }
    float getFloat(std::string_view name) const { return getFloat(parameterId(name)); }
    bool getBool(std::string_view name) const { return getBool(parameterId(name)); }

    // The weight of the graph's motion `index` in the current pose, 0 to 1.
    float motionWeight(std::size_t index) const;
    // The weight of the second motion: the "true" state of a BoolSwitch, which a camera blends toward.
    float blendWeight() const { return motionWeight(1); }
    // Seconds into the clip of motion `index`.
    float motionTime(std::size_t index) const;

    // One step of `dt` seconds: blend, advance the clips, write the pose. onStep passes the step length.
    void advance(float dt);

private:
    void start();
    void bindJoints();
    void updateBlend(float dt);
    void writePose();
    Quat motionPose(std::size_t joint, std::size_t motion) const;
    AnimationRig* rig() const;

    Handle<AnimationGraph> _graph;
    Handle<AnimationRig> _rig;

    AnimationParameters parameters_;
    bool playable_ = false;
    bool jointsBound_ = false;
    bool warnedNoGraph_ = false;
    int parameterId_ = 0;
    int speedId_ = 0;
    bool hasSpeed_ = false;
    std::vector<float> times_;  // per motion
    std::size_t lower_ = 0;     // the two motions of the pose and the weight of the upper one
    std::size_t upper_ = 0;
    float mix_ = 0;
    float switchWeight_ = 0;
    std::vector<Handle<RigJoint>> joints_;
    std::vector<int> tracks_;  // per joint and motion: the clip's track, or -1 for the rest pose
};

}  // namespace engine
