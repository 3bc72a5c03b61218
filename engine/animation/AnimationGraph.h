#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/content/DataCheck.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Handle.h"

#include <string>
#include <vector>

namespace engine {

// What an AnimationController plays, as data. Both kinds mix two neighbouring motions at a time:
// - Blend1D: the float `_parameter` places the motions by their thresholds (ascending); between two
//   thresholds their weights change linearly, outside them the nearest motion plays alone.
// - BoolSwitch: two motions, the first while the bool `_parameter` is false, the second while it is
//   true; the weight of the second moves toward 1 or 0 at 1 / `_blendTime` per second.
// Every clip advances by the step length times the float `_speedParameter` (1 when it is empty).
// `_parameters` are the values the controller starts with.
class AnimationGraph : public Asset, public DataCheck {
public:
    enum class Kind { Blend1D, BoolSwitch };

    struct Motion {
        std::string name;
        Handle<AnimationClip> clip;  // none: the rest pose (camera rig states have no clip)
        float threshold = 0;
        void describe(FieldVisitor& visitor);
    };

    struct Parameter {
        std::string name;
        float value = 0;  // bools: 1 or 0
        void describe(FieldVisitor& visitor);
    };

    void describe(FieldVisitor& visitor) override;

    Kind kind() const { return _kind; }
    const std::string& parameter() const { return _parameter; }
    const std::string& speedParameter() const { return _speedParameter; }
    float blendTime() const { return _blendTime; }
    const std::vector<Motion>& motions() const { return _motions; }
    const std::vector<Parameter>& parameters() const { return _parameters; }

    void setKind(Kind kind) { _kind = kind; }
    void setParameter(std::string name) { _parameter = std::move(name); }
    void setSpeedParameter(std::string name) { _speedParameter = std::move(name); }
    void setBlendTime(float seconds) { _blendTime = seconds; }
    void addMotion(std::string name, AnimationClip* clip, float threshold = 0);
    void addParameter(std::string name, float value);

    // The first thing wrong with the graph or one of its clips; empty when none.
    std::string problem() const;
    // The same problem, found when the content is validated rather than when the animation plays.
    std::optional<DataProblem> checkData() const override;

private:
    Kind _kind = Kind::Blend1D;
    std::string _parameter;
    std::string _speedParameter;
    float _blendTime = 0.25f;
    std::vector<Motion> _motions;
    std::vector<Parameter> _parameters;
};

}  // namespace engine
