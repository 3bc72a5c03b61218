#include "world/WorldTypes.h"

#include "engine/content/TypeRegistry.h"
#include "world/FollowWithOffset.h"
#include "world/WiggleAndScrollComponent.h"

namespace game {

void registerWorld(engine::TypeRegistry& types) {
    types.addComponent<WiggleAndScrollComponent>("WiggleAndScrollComponent");
    types.addComponent<FollowWithOffset>("FollowWithOffset");
}

}  // namespace game
