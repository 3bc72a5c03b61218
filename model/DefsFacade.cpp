#include "model/DefsFacade.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"

namespace game {

DefsFacade& DefsFacade::I() {
    if (!_instance) {
        engine::log::error("[DefsFacade] The data asset \"{}\" is not loaded", kAssetName);
    }
    return *_instance;
}

void DefsFacade::SetInstance(DefsFacade& asset) { _instance = &asset; }

void DefsFacade::describe(engine::FieldVisitor& v) {
    Asset::describe(v);
    engine::describeField(v, "_player", _player);
}

}  // namespace game
