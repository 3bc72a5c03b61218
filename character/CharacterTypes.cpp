/*
 * Enters the shared health component in the type registry under its class name.
 */
#include "character/CharacterTypes.h"

#include "character/HealthComponent.h"
#include "engine/content/TypeRegistry.h"

namespace game {

void registerCharacter(engine::TypeRegistry& types) { types.addComponent<HealthComponent>("HealthComponent"); }

}  // namespace game
