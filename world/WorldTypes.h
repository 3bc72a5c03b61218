#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the shop world's components for content files: WiggleAndScrollComponent, FollowWithOffset,
// Thing, Rack and TakerThings.
void registerWorld(engine::TypeRegistry& types);

}  // namespace game
