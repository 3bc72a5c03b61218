#include "model/DefsFacade.h"

#include "engine/content/ContentLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Fields.h"

namespace game {

DefsFacade& DefsFacade::I() {
    if (!_instance) {
        if (engine::ContentLibrary* library = engine::ContentLibrary::current()) {
            _instance = &library->load<DefsFacade>(kAssetName);
            _instance->reportMissingStats();
        } else {
            engine::log::error("[DefsFacade] No content library is open to load \"{}\"", kAssetName);
        }
    }
    return *_instance;
}

void DefsFacade::reportMissingStats() const {
    for (StatId id : kAllStatIds) {
        if (_player.GetStat(id).Levels().empty()) {
            engine::log::error("[DefsFacade] \"{}\" defines no levels of the stat \"{}\"; it cannot be upgraded",
                               name(), StatIdName(id));
        }
    }
}

void DefsFacade::SetInstance(DefsFacade& asset) { _instance = &asset; }

void DefsFacade::describe(engine::FieldVisitor& v) {
    Asset::describe(v);
    engine::describeField(v, "_player", _player);
}

}  // namespace game
