/*
 * Ties the world's component classes to the string names they are registered under, each spelled
 * like its class.
 */
#include "world/WorldTypes.h"

#include "engine/content/TypeRegistry.h"
#include "world/CameraShowTarget.h"
#include "world/FollowWithOffset.h"
#include "world/LooseGoods.h"
#include "world/Rack.h"
#include "world/TakerThings.h"
#include "world/Thing.h"
#include "world/WiggleAndScrollComponent.h"

namespace game {

// A new component needs its header included above as well as a line here, because the class is
// passed as a template argument.
void registerWorld(engine::TypeRegistry& types) {
    types.addComponent<WiggleAndScrollComponent>("WiggleAndScrollComponent");
    types.addComponent<FollowWithOffset>("FollowWithOffset");
    types.addComponent<CameraShowTarget>("CameraShowTarget");
    types.addComponent<Thing>("Thing");
    types.addComponent<Rack>("Rack");
    types.addComponent<TakerThings>("TakerThings");
    types.addComponent<LooseGoods>("LooseGoods");
}

}  // namespace game
