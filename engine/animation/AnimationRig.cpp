/*
 * Finds the joints of a rig by walking its object tree and warns when expected names are missing
 * or doubled. The tree is walked anew on every call and nothing is cached, so results follow later
 * changes to the tree.
 */
#include "engine/animation/AnimationRig.h"

#include "engine/animation/RigJoint.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

// Adds an object's own joints before those of its children, which gives the depth-first order that
// findJoint depends on. This needs getComponents to append to the list.
void collectBelow(const SceneObject& object, std::vector<RigJoint*>& out) {
    object.getComponents(out);
    for (std::size_t i = 0; i < object.childCount(); ++i) collectBelow(object.child(i), out);
}

}  // namespace

void AnimationRig::onCreate() {
    std::vector<RigJoint*> joints;
    collectJoints(joints);
    for (std::string_view name : kJointNames) {
        const auto named = std::count_if(joints.begin(), joints.end(),
                                         [&](RigJoint* joint) { return joint->sceneObject().name() == name; });
        if (named == 0) {
            log::warn("animation rig \"{}\" has no joint \"{}\"", sceneObject().path(), name);
        } else if (named > 1) {
            log::warn("animation rig \"{}\" has {} joints named \"{}\"; the first one plays", sceneObject().path(),
                      named, name);
        }
    }
}

RigJoint* AnimationRig::findJoint(std::string_view name) const {
    std::vector<RigJoint*> joints;
    collectJoints(joints);
    for (RigJoint* joint : joints) {
        // The first match wins when several joints share a name.
        if (joint->sceneObject().name() == name) return joint;
    }
    return nullptr;
}

void AnimationRig::collectJoints(std::vector<RigJoint*>& out) const { collectBelow(sceneObject(), out); }

}  // namespace engine
