/*
 * Fills the registry by passing it to the engine's registration and then to each game module's; a
 * new module needs its own call here to have its types registered.
 */
#include "app/GameTypes.h"

#include "core/CoreTypes.h"
#include "engine/catalog/EngineTypes.h"
#include "flow/FlowTypes.h"
#include "hero/HeroTypes.h"
#include "input/InputTypes.h"
#include "model/ModelTypes.h"
#include "ui/UiTypes.h"
#include "world/WorldTypes.h"

void registerAllTypes(engine::TypeRegistry& registry) {
    engine::registerEngineTypes(registry);
    game::registerCore(registry);
    game::registerModel(registry);
    game::registerInput(registry);
    game::registerFlow(registry);
    game::registerHero(registry);
    game::registerWorld(registry);
    game::registerUi(registry);
}
