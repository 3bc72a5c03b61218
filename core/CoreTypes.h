#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the core components content files may name: PoolItem, ReleaseAfterDelay,
// DisableAfterDelay and the six physics relays, under their class names. The pool makes itself.
void registerCore(engine::TypeRegistry& types);

}  // namespace game
