#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

// Every class content files may name: the engine's and the game's.
void registerAllTypes(engine::TypeRegistry& registry);
