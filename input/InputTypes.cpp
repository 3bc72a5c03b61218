/*
 * Enters the joystick's input component and its on-screen widget in the type registry by class
 * name.
 */
#include "input/InputTypes.h"

#include "engine/content/TypeRegistry.h"
#include "input/InputManager.h"
#include "input/StickWidget.h"

namespace game {

void registerInput(engine::TypeRegistry& types) {
    types.addComponent<InputManager>("InputManager");
    types.addComponent<StickWidget>("StickWidget");
}

}  // namespace game
