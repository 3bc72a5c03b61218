#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the flow components content files may name: Locator, Level, KeepOnSceneLoad and
// PlayOnLevelStart.
void registerFlow(engine::TypeRegistry& types);

}  // namespace game
