/*
 * Finds a world's stat definitions and checks them. The first I() call loads the asset, remembers
 * it in the world's state and logs stats that lack levels; later calls return the remembered one.
 * checkData returns a problem for bad definitions, while a stat left out altogether is only
 * logged.
 */
#include "model/DefsFacade.h"

#include "engine/content/ContentLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

namespace game {

DefsFacade& DefsFacade::I(engine::World& world) {
    engine::Handle<DefsFacade>& instance = world.state<Slot>().instance;
    if (!instance) {
        if (engine::ContentLibrary* library = engine::ContentLibrary::of(world)) {
            instance = &library->load<DefsFacade>(kAssetName);
            instance->ReportMissingStats();
        } else {
            // The handle stays empty here, so the dereference below throws and the next call tries
            // again.
            engine::log::error("[DefsFacade] The world has no content library to load \"{}\"", kAssetName);
        }
    }
    return *instance;
}

void DefsFacade::ReportMissingStats() const {
    for (StatId id : kAllStatIds) {
        if (_player.GetStat(id).Levels().empty()) {
            engine::log::error("[DefsFacade] \"{}\" defines no levels of the stat \"{}\"; it cannot be upgraded",
                               name(), StatIdName(id));
        }
    }
}

// An asset set before the first I() call replaces loading, and ReportMissingStats is not run on
// it.
void DefsFacade::SetInstance(engine::World& world, DefsFacade& asset) { world.state<Slot>().instance = &asset; }

std::optional<engine::DataProblem> DefsFacade::checkData() const {
    const std::vector<StatDef>& stats = _player.Stats();
    for (std::size_t i = 0; i < stats.size(); ++i) {
        const std::string field = "_player._stats[" + std::to_string(i) + "]";
        if (stats[i].Levels().empty())
            return engine::DataProblem{field + "._levels", "a stat needs at least one level"};
        // Comparing only with earlier entries meets each pair once and blames the later one: if
        // entries 0 and 2 share an id, the problem names _stats[2] and mentions 0.
        for (std::size_t j = 0; j < i; ++j) {
            if (stats[j].ID() == stats[i].ID()) {
                return engine::DataProblem{field + "._id", std::string("\"") + StatIdName(stats[i].ID()) +
                                                               "\" is defined twice (also at _stats[" +
                                                               std::to_string(j) + "])"};
            }
        }
    }
    return std::nullopt;
}

void DefsFacade::describe(engine::FieldVisitor& v) {
    Asset::describe(v);
    engine::describeField(v, "_player", _player);
}

}  // namespace game
