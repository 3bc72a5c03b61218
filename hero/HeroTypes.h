#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the hero's components (HeroController and its modules) under their class names.
void registerHero(engine::TypeRegistry& types);

}  // namespace game
