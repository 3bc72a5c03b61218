#pragma once

namespace engine {

class TypeRegistry;

// Registers the animation components (RigJoint, AnimationRig, AnimationController) and data assets
// (AnimationClip, AnimationGraph) under their class names.
void registerAnimation(TypeRegistry& types);

}  // namespace engine
