#pragma once

#include "engine/content/DataCheck.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Handle.h"
#include "model/ImprovementProgress.h"
#include "model/IntPersistentProperty.h"
#include "model/StatId.h"

#include <optional>
#include <vector>

namespace game {

// The player's progress, the data asset "PersistentItems": the gold balance and one saved level per
// stat. The data lists the stats; the values come from the world's preference store when the asset
// is enabled, which loading it does. Each world has its own (its content library loads it).
class PersistentItems : public engine::Asset, public engine::DataCheck {
public:
    // Its name in the content folder.
    static constexpr const char* kAssetName = "assets/PersistentItems";

    PersistentItems() = default;
    // One progress entry per listed stat, in order.
    explicit PersistentItems(const std::vector<StatId>& stats);

    // The world's loaded and enabled asset, loaded by name on first use. Throws engine::ContentError
    // when the file is bad, and EmptyHandleError (logged) when the world has no content library.
    static PersistentItems& I(engine::World& world);
    // Enables `asset` in `world` and makes it the one I(world) returns (an asset built in code;
    // tools and tests).
    static void SetInstance(engine::World& world, PersistentItems& asset);

    // Creates gold and every stat level from the world's store; what they held before is replaced.
    void OnEnable(engine::World& world);
    // Stores values that were edited directly: gold first, then each level in order.
    void Validate();

    // Valid once the asset is enabled.
    IntPersistentProperty& Gold();
    bool HasImprovement(StatId id) const;
    // The stat's level; 0 when the asset lists no such stat.
    std::int32_t GetImprovementLevel(StatId id) const;
    void ImprovementLevelUp(StatId id);
    void DiscardLevels(StatId id);

    void describe(engine::FieldVisitor& v) override;
    // Each stat's progress is listed once: its saved level is looked up by id.
    std::optional<engine::DataProblem> checkData() const override;

private:
    const ImprovementProgress* Find(StatId id) const;
    IntPersistentProperty* LevelOf(StatId id, const char* operation);

    std::optional<IntPersistentProperty> _gold;
    std::vector<ImprovementProgress> _progress;

    // The asset I(world) returns, remembered in the world.
    struct Slot {
        engine::Handle<PersistentItems> instance;
    };
};

}  // namespace game
