/*
 * Registers the pool item, the two delay components and the six collision and trigger relays with
 * the type registry, so that they can be found by name.
 */
#include "core/CoreTypes.h"

#include "core/DisableAfterDelay.h"
#include "core/EnterCollision.h"
#include "core/EnterTrigger.h"
#include "core/ExitCollision.h"
#include "core/ExitTrigger.h"
#include "core/PoolItem.h"
#include "core/ReleaseAfterDelay.h"
#include "core/StayCollision.h"
#include "core/StayTrigger.h"
#include "engine/content/TypeRegistry.h"

namespace game {

// The names are plain strings, not derived from the classes, so renaming a class leaves its
// registered name unchanged.
void registerCore(engine::TypeRegistry& types) {
    types.addComponent<PoolItem>("PoolItem");
    types.addComponent<ReleaseAfterDelay>("ReleaseAfterDelay");
    types.addComponent<DisableAfterDelay>("DisableAfterDelay");
    types.addComponent<EnterCollision>("EnterCollision");
    types.addComponent<StayCollision>("StayCollision");
    types.addComponent<ExitCollision>("ExitCollision");
    types.addComponent<EnterTrigger>("EnterTrigger");
    types.addComponent<StayTrigger>("StayTrigger");
    types.addComponent<ExitTrigger>("ExitTrigger");
}

}  // namespace game
