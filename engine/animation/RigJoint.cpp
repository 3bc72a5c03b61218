/*
 * Adds one rotation to the fields the base class describes, base first.
 */
#include "engine/animation/RigJoint.h"

#include "engine/scene/Fields.h"

namespace engine {

void RigJoint::describe(FieldVisitor& visitor) {
    Component::describe(visitor);
    describeField(visitor, "_targetRotation", _targetRotation);
}

}  // namespace engine
