/*
 * Hands the type registry the hero's controller under its class name.
 */
#include "hero/HeroTypes.h"

#include "engine/content/TypeRegistry.h"
#include "hero/HeroController.h"

namespace game {

void registerHero(engine::TypeRegistry& types) { types.addComponent<HeroController>("HeroController"); }

}  // namespace game
