/*
 * Holds the gold and stat levels of a world as persistent properties. The entries first carry only
 * stat ids; OnEnable then creates the properties that read their saved values. I() loads and
 * enables the asset once and keeps its handle in the world's state. Level changes go through
 * LevelOf, which logs and returns null when there is nothing to change.
 */
#include "model/PersistentItems.h"

#include "engine/content/ContentLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "model/PersistentItemNames.h"

namespace game {

PersistentItems::PersistentItems(const std::vector<StatId>& stats) {
    for (StatId id : stats) _progress.emplace_back(id);
}

PersistentItems& PersistentItems::I(engine::World& world) {
    engine::Handle<PersistentItems>& instance = world.state<Slot>().instance;
    if (!instance) {
        if (engine::ContentLibrary* library = engine::ContentLibrary::of(world)) {
            instance = &library->load<PersistentItems>(kAssetName);
            // Without this the entries would have ids but no gold or level properties.
            instance->OnEnable(world);
        } else {
            engine::log::error("[PersistentItems] The world has no content library to load \"{}\"", kAssetName);
        }
    }
    // Still empty when there was no content library; dereferencing it then throws
    // EmptyHandleError.
    return *instance;
}

void PersistentItems::SetInstance(engine::World& world, PersistentItems& asset) {
    asset.OnEnable(world);
    world.state<Slot>().instance = &asset;
}

void PersistentItems::OnEnable(engine::World& world) {
    // emplace destroys the earlier property, so references from Gold() and subscriptions to it do
    // not carry over.
    _gold.emplace(world, 0, PersistentItemName(PersistentItemNames::Gold));
    for (ImprovementProgress& entry : _progress) {
        entry.Level.emplace(world, 0, StatIdName(entry.Id));
    }
}

void PersistentItems::Validate() {
    if (_gold) _gold->Validate();
    for (ImprovementProgress& entry : _progress) {
        if (entry.Level) entry.Level->Validate();
    }
}

IntPersistentProperty& PersistentItems::Gold() {
    if (!_gold) {
        engine::log::error("[PersistentItems] Gold is read before the asset \"{}\" was enabled", kAssetName);
    }
    // value() throws std::bad_optional_access when gold does not exist yet, after the error above
    // is logged.
    return _gold.value();
}

bool PersistentItems::HasImprovement(StatId id) const { return Find(id) != nullptr; }

std::int32_t PersistentItems::GetImprovementLevel(StatId id) const {
    const ImprovementProgress* entry = Find(id);
    // An entry that is listed but not enabled also reads as 0, without a log.
    return entry && entry->Level ? entry->Level->Value() : 0;
}

void PersistentItems::ImprovementLevelUp(StatId id) {
    if (IntPersistentProperty* level = LevelOf(id, "raised")) level->SetValue(level->Value() + 1);
}

void PersistentItems::DiscardLevels(StatId id) {
    // A level already at 0 is unchanged, so nothing is written or raised.
    if (IntPersistentProperty* level = LevelOf(id, "discarded")) level->SetValue(0);
}

void PersistentItems::describe(engine::FieldVisitor& v) {
    Asset::describe(v);
    engine::describeField(v, "_progress", _progress);
}

const ImprovementProgress* PersistentItems::Find(StatId id) const {
    // The first match wins, which is why checkData() rejects a stat listed twice.
    for (const ImprovementProgress& entry : _progress) {
        if (entry.Id == id) return &entry;
    }
    return nullptr;
}

IntPersistentProperty* PersistentItems::LevelOf(StatId id, const char* operation) {
    for (ImprovementProgress& entry : _progress) {
        if (entry.Id != id) continue;
        if (!entry.Level) {
            engine::log::error("[PersistentItems] The level of \"{}\" is {} before the asset was enabled",
                               StatIdName(id), operation);
            return nullptr;
        }
        return &*entry.Level;
    }
    engine::log::error("[PersistentItems] \"{}\" lists no progress of the stat \"{}\"; its level is not {}", kAssetName,
                       StatIdName(id), operation);
    return nullptr;
}

std::optional<engine::DataProblem> PersistentItems::checkData() const {
    for (std::size_t i = 0; i < _progress.size(); ++i) {
        // Comparing only with earlier entries tests each pair once. For Speed, Capacity, Speed the
        // problem is reported at `_progress[2].Id`, naming index 0 as the other place.
        for (std::size_t j = 0; j < i; ++j) {
            if (_progress[j].Id == _progress[i].Id) {
                return engine::DataProblem{"_progress[" + std::to_string(i) + "].Id",
                                           std::string("\"") + StatIdName(_progress[i].Id) +
                                               "\" is listed twice (also at _progress[" + std::to_string(j) + "])"};
            }
        }
    }
    return std::nullopt;
}

}  // namespace game
