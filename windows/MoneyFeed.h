#pragma once

#include "core/CompositeDisposable.h"
#include "core/Handler.h"
#include "windows/MoneySource.h"

#include <cstdint>

namespace engine {
class World;
}

namespace game {

// The money views' reading of their source: the balance, its changes (new balance) and its
// additions (amount added). For the player's gold an addition is any rise of the balance.
class MoneyFeed {
public:
    static std::int32_t Balance(engine::World& world, MoneySource source);
    // Subscriptions go into `trash`.
    static void OnChanged(engine::World& world, MoneySource source, Handler<std::int32_t> call,
                          CompositeDisposable& trash);
    static void OnAdded(engine::World& world, MoneySource source, Handler<std::int32_t> call,
                        CompositeDisposable& trash);
};

}  // namespace game
