#include "input/InputTypes.h"

#include "engine/content/TypeRegistry.h"
#include "input/InputManager.h"

namespace game {

void registerInput(engine::TypeRegistry& types) { types.addComponent<InputManager>("InputManager"); }

}  // namespace game
