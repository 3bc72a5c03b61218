#include "hero/HeroTypes.h"

#include "engine/content/TypeRegistry.h"
#include "hero/HealthComponent.h"
#include "hero/HeroController.h"

namespace game {

void registerHero(engine::TypeRegistry& types) {
    types.addComponent<HeroController>("HeroController");
    types.addComponent<HealthComponent>("HealthComponent");
}

}  // namespace game
