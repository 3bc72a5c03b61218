/*
 * Takes a snapshot of a level for the autoplayer: positions of goods, salesmen, guards and racks,
 * the unloading zone, and how much the hero carries and the level still needs. The hero is looked
 * up first, and without one there is no survey. A recursive walk from the level's object then
 * sorts what it meets into lists by component and state. The result holds copied positions and
 * numbers, so it ages as the game moves on and has to be taken anew.
 */
#include "app/autoplay/ShopSurvey.h"

#include "core/StayTrigger.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "flow/Level.h"
#include "flow/Locator.h"
#include "hero/HeroController.h"
#include "staff/SalesmanController.h"
#include "staff/SecurityController.h"
#include "world/Rack.h"
#include "world/TakerThings.h"
#include "world/Thing.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kSunk = -0.1f;

engine::Vec3 whereIs(const game::Thing& thing) {
    const engine::RigidBody* body = thing.Body();
    return body ? body->position() : thing.sceneObject().position();
}

// The marked zone the car takes loot in: its trigger, or the car itself.
engine::Vec3 zoneOf(const game::TakerThings& taker) {
    const engine::SceneObject& car = taker.sceneObject();
    // Only direct children are searched, and the first active one with the trigger wins.
    for (std::size_t i = 0; i < car.childCount(); ++i) {
        const engine::SceneObject& child = car.child(i);
        if (child.activeInHierarchy() && child.getComponent<game::StayTrigger>()) return child.position();
    }
    return car.position();
}

// A rack's floor plan from its box collider; a rack without one is a point.
ShopSurvey::Rack planOf(const engine::SceneObject& object) {
    ShopSurvey::Rack plan;
    const engine::Quat turn = object.rotation();
    plan.across = turn * engine::Vec3(1, 0, 0);
    plan.along = turn * engine::Vec3(0, 0, 1);
    plan.centre = object.position();
    if (const auto* box = object.getComponent<engine::BoxCollider>()) {
        // The collider's centre is scaled before it is turned, as it is given in the object's own
        // axes. Sizes use the absolute scale so that a mirrored rack keeps positive halves, which
        // the clamp in nearestPoint relies on: a width of 2 at scale -1.5 gives 1.5.
        const engine::Vec3 scale = object.lossyScale();
        plan.centre = object.position() + turn * (box->center() * scale);
        plan.halfAcross = 0.5f * box->size().x * std::abs(scale.x);
        plan.halfAlong = 0.5f * box->size().z * std::abs(scale.z);
    }
    plan.centre.y = 0;
    return plan;
}

}  // namespace

// Projects the offset on the rack's two axes and clamps each to its half size. With halves 1 and
// 2, an offset of 3 across and 0.5 along gives the point 1 across and 0.5 along; a point within
// the plan comes back as itself at floor height.
engine::Vec3 ShopSurvey::Rack::nearestPoint(engine::Vec3 point) const {
    const engine::Vec3 offset{point.x - centre.x, 0, point.z - centre.z};
    const float a = std::clamp(glm::dot(offset, across), -halfAcross, halfAcross);
    const float b = std::clamp(glm::dot(offset, along), -halfAlong, halfAlong);
    return centre + across * a + along * b;
}

void ShopSurvey::visit(const engine::SceneObject& object) {
    // Returning here skips the children too, so nothing below an inactive object is listed.
    if (!object.activeInHierarchy()) return;
    if (const auto* thing = object.getComponent<game::Thing>(); thing && thing->enabled()) {
        // A good sunk into the floor is out of sight and reach.
        const engine::Vec3 at = whereIs(*thing);
        if (thing->IsActive() && !thing->IsConnected() && !thing->IsInPickup() && at.y > kSunk) takeable.push_back(at);
    }
    // A salesman on his feet is kicked; one curled up long enough is taken; one on the stack or on his
    // way into the car is left alone.
    if (auto* salesman = object.getComponent<game::SalesmanController>(); salesman && salesman->enabled()) {
        // Stun is tested before the states, so a salesman lands in one list at most. The states
        // are members of the controller and are told apart by address.
        if (salesman->IsInStun()) {
            fallen.push_back(salesman->HipsPosition());
        } else if (const auto* state = salesman->SalesmanSM.CurrentState();
                   state == &salesman->StateMovePointByPoint || state == &salesman->StateRunAway) {
            salesmen.push_back(salesman->HipsPosition());
        }
    }
    if (const auto* guard = object.getComponent<game::SecurityController>(); guard && guard->enabled()) {
        guards.push_back({guard->HipsPosition(), guard->SecuritySM.CurrentState() == &guard->StateChaseToHero});
    }
    if (const auto* rack = object.getComponent<game::Rack>(); rack && rack->enabled() && !rack->IsDestroyed()) {
        // Both lists grow together: the same index means the same rack in each.
        racks.push_back(object.position());
        rackPlans.push_back(planOf(object));
    }
    if (const auto* taker = object.getComponent<game::TakerThings>(); taker && taker->enabled()) {
        // With several takers the one visited last sets the zone.
        unloadingZone = zoneOf(*taker);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) visit(object.child(i));
}

std::optional<ShopSurvey> ShopSurvey::take(const game::Level& level) {
    const game::IHero* hero = game::Locator::HeroController(level.world());
    if (!hero) return std::nullopt;
    ShopSurvey survey;
    survey.hero = hero->HipsPosition();
    survey.visit(level.sceneObject());
    // The stack the player sees on the hero, with its MAX.
    if (const auto* controller = dynamic_cast<const game::HeroController*>(hero)) {
        survey.carried = controller->GrabberModule().CurrentThings();
        // At least 1, so that a capacity read as zero does not make an empty stack look full.
        survey.capacity = std::max(1, controller->GrabberModule().MaxThings());
    }
    const game::LevelProgress& progress = level.Progress();
    // Deliveries beyond the goal give 0 rather than a negative need: a goal of 10 with 12
    // delivered leaves nothing.
    survey.needed = std::max(0, static_cast<int>(progress.MaxValue()) - progress.CurrentValue);
    return survey;
}
