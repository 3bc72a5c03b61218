/*
 * Makes the animation classes known to a TypeRegistry, with components and data assets going
 * through separate calls. The names are literals that content files use, so renaming a class does
 * not rename it there.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationController.h"
#include "engine/animation/AnimationGraph.h"
#include "engine/animation/AnimationRig.h"
#include "engine/animation/RigJoint.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

void registerAnimation(TypeRegistry& types) {
    types.addComponent<RigJoint>("RigJoint");
    types.addComponent<AnimationRig>("AnimationRig");
    types.addComponent<AnimationController>("AnimationController");
    types.addAsset<AnimationClip>("AnimationClip");
    types.addAsset<AnimationGraph>("AnimationGraph");
}

}  // namespace engine
