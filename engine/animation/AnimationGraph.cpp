/*
 * Describes the graph's data and checks it before a controller plays it. problem reports the first
 * fault it meets, going from the graph's own fields to its motions and then into each motion's
 * clip. checkData wraps the same text for content validation, while AnimationController calls
 * problem itself and refuses to play a graph that fails. The controller's blending depends on
 * these checks, since it indexes and divides without repeating them.
 */
#include "engine/animation/AnimationGraph.h"

#include "engine/scene/FieldLimits.h"

#include <fmt/format.h>
#include <array>

namespace engine {

namespace {

// Listed in the order of the Kind enumerators.
constexpr std::array<const char*, 2> kKindNames{"Blend1D", "BoolSwitch"};

}  // namespace

void AnimationGraph::Motion::describe(FieldVisitor& visitor) {
    describeField(visitor, "name", name);
    describeField(visitor, "clip", clip);
    describeField(visitor, "threshold", threshold);
}

void AnimationGraph::Parameter::describe(FieldVisitor& visitor) {
    describeField(visitor, "name", name);
    describeField(visitor, "value", value);
}

void AnimationGraph::describe(FieldVisitor& visitor) {
    Asset::describe(visitor);
    describeField(visitor, "_kind", _kind, kKindNames);
    describeField(visitor, "_parameter", _parameter);
    describeField(visitor, "_speedParameter", _speedParameter);
    describeField(visitor, "_blendTime", _blendTime, limits::kTime);
    describeField(visitor, "_motions", _motions);
    describeField(visitor, "_parameters", _parameters);
}

void AnimationGraph::addMotion(std::string name, AnimationClip* clip, float threshold) {
    _motions.push_back({std::move(name), clip, threshold});
}

void AnimationGraph::addParameter(std::string name, float value) { _parameters.push_back({std::move(name), value}); }

std::optional<DataProblem> AnimationGraph::checkData() const {
    std::string found = problem();
    if (found.empty()) return std::nullopt;
    return DataProblem{"", std::move(found)};
}

std::string AnimationGraph::problem() const {
    const std::string graph = "animation graph \"" + name() + "\"";
    if (_parameter.empty()) return graph + ": _parameter names no parameter";
    // The controller reads the first and last motion without testing for an empty list.
    if (_motions.empty()) return graph + ": _motions is empty";
    // The blend of a BoolSwitch uses motions 0 and 1 directly.
    if (_kind == Kind::BoolSwitch && _motions.size() != 2) {
        return fmt::format("{}: a BoolSwitch has two motions (false, true), not {}", graph, _motions.size());
    }
    if (_kind == Kind::BoolSwitch && _blendTime < 0) {
        return fmt::format("{}: _blendTime cannot be negative (it is {})", graph, _blendTime);
    }
    for (std::size_t i = 0; i < _motions.size(); ++i) {
        const Motion& motion = _motions[i];
        // Equal thresholds are refused as well, because the blend divides by their difference: 0,
        // 2, 2 fails at the third motion. A BoolSwitch ignores thresholds, so they are not checked
        // there.
        if (_kind == Kind::Blend1D && i > 0 && motion.threshold <= _motions[i - 1].threshold) {
            return fmt::format("{}: motion \"{}\" has threshold {}, not above the {} of \"{}\"", graph, motion.name,
                               motion.threshold, _motions[i - 1].threshold, _motions[i - 1].name);
        }
        // A motion without a clip is valid and plays the rest pose.
        if (const AnimationClip* clip = motion.clip.get()) {
            std::string clipError = clip->problem();
            if (!clipError.empty()) return fmt::format("{}: motion \"{}\": {}", graph, motion.name, clipError);
        }
    }
    return {};
}

}  // namespace engine
