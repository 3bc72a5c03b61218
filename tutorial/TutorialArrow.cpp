/*
 * Each frame moves the arrow's owner to the hero's hips and places the arrow object on the flat
 * line toward the target. Without a hero, an arrow object or a target, everything stays where it
 * was.
 */
#include "tutorial/TutorialArrow.h"

#include "engine/scene/Fields.h"
#include "flow/Locator.h"

#include <glm/geometric.hpp>

namespace game {

void TutorialArrow::describe(engine::FieldVisitor& visitor) {
    Component::describe(visitor);
    engine::describeField(visitor, "_arrow", _arrow);
    engine::describeField(visitor, "_radius", _radius);
    engine::describeField(visitor, "_offset", _offset);
}

void TutorialArrow::onFrame() {
    IHero* hero = Locator::HeroController(world());
    if (!hero || !_arrow || !_target) return;
    engine::SceneObject& own = sceneObject();
    own.setPosition(hero->HipsPosition());
    const engine::Vec3 at = own.position();
    _direction = _target->position() - at;
    // Dropping the height keeps the arrow level and makes the distance a horizontal one.
    _direction.y = 0;
    const float distance = glm::length(_direction);
    if (distance <= 0) {
        // A target right at the hero: the arrow sits on him.
        _arrow->setPosition(at);
        return;
    }
    const engine::Vec3 unit = _direction / distance;
    // With radius 1.5 and offset 0.5, a target 5 away gives a reach of 1.5, and one 1.8 away gives
    // 1.3; at 2 both branches agree, so the arrow does not jump.
    const float reach = distance > _radius + _offset ? _radius : distance - _offset;
    _arrow->setPosition(at + unit * reach);
    _arrow->setRotation(engine::lookRotation(_direction));
}

}  // namespace game
