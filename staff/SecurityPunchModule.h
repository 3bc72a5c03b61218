#pragma once

#include "core/Module.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class FieldVisitor;
}

namespace game {

class SecurityController;

// Holds the club in a guard's right hand; the chase swings it by turning the right upper arm.
class SecurityPunchModule : public Module<SecurityController> {
public:
    void describe(engine::FieldVisitor& visitor);

    engine::SceneObject* Club() const { return _club.get(); }

private:
    engine::Handle<engine::SceneObject> _club;
};

}  // namespace game
