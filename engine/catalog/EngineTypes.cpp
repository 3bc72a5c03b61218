/*
 * Fills a TypeRegistry with the engine's classes, so that JSON content can create them by name and
 * error messages can show that name for a given class. Components and data assets go in through
 * different calls, and the animation module adds its own classes to the same registry at the end.
 */
#include "engine/catalog/EngineTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/content/TypeRegistry.h"
#include "engine/particles/ParticleBurst.h"
#include "engine/particles/ParticlePreset.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"

namespace engine {

void registerEngineTypes(TypeRegistry& registry) {
    registry.addComponent<RigidBody>("RigidBody");
    registry.addComponent<BoxCollider>("BoxCollider");
    registry.addComponent<SphereCollider>("SphereCollider");
    registry.addComponent<CapsuleCollider>("CapsuleCollider");
    registry.addComponent<RagdollJoint>("RagdollJoint");

    registry.addComponent<MeshRenderer>("MeshRenderer");
    registry.addComponent<Camera>("Camera");
    registry.addComponent<DirectionalLight>("DirectionalLight");
    registry.addComponent<FollowCamera>("FollowCamera");

    registry.addComponent<UiCanvas>("UiCanvas");
    registry.addComponent<UiRect>("UiRect");
    registry.addComponent<UiGroup>("UiGroup");
    registry.addComponent<UiImage>("UiImage");
    registry.addComponent<UiLabel>("UiLabel");
    registry.addComponent<UiButton>("UiButton");

    registry.addComponent<ParticleBurst>("ParticleBurst");
    // Registered as an asset, because the content library looks up the "type" of a data file among
    // assets and refuses a file whose type it does not find there.
    registry.addAsset<ParticlePreset>("ParticlePreset");

    registerAnimation(registry);
}

}  // namespace engine
