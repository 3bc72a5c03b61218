#include "windows/MoneyFeed.h"

#include "model/MoneyHandler.h"
#include "model/PersistentItems.h"

namespace game {

std::int32_t MoneyFeed::Balance(engine::World& world, MoneySource source) {
    if (source == MoneySource::PlayerGold) return PersistentItems::I(world).Gold().Value();
    return MoneyHandler::MoneyData(world).Value();
}

void MoneyFeed::OnChanged(engine::World& world, MoneySource source, Handler<std::int32_t> call,
                          CompositeDisposable& trash) {
    if (source == MoneySource::PlayerGold) {
        trash.Retain(PersistentItems::I(world).Gold().Subscribe([call](std::int32_t now, std::int32_t) { call(now); }));
        return;
    }
    trash.Retain(MoneyHandler::OnValueChanged(world).Subscribe(std::move(call)));
}

void MoneyFeed::OnAdded(engine::World& world, MoneySource source, Handler<std::int32_t> call,
                        CompositeDisposable& trash) {
    if (source == MoneySource::PlayerGold) {
        trash.Retain(PersistentItems::I(world).Gold().Subscribe([call](std::int32_t now, std::int32_t old) {
            if (now <= old) return;
            std::int32_t added = now - old;
            call(added);
        }));
        return;
    }
    trash.Retain(MoneyHandler::OnValueAdded(world).Subscribe(std::move(call)));
}

}  // namespace game
