#pragma once

#include "engine/content/DataCheck.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Handle.h"
#include "model/PlayerDef.h"

namespace engine {
class World;
}

namespace game {

// The read-only stat definitions, the data asset "DefsFacade".
class DefsFacade : public engine::Asset, public engine::DataCheck {
public:
    // Its name in the content folder.
    static constexpr const char* kAssetName = "assets/DefsFacade";

    DefsFacade() = default;
    explicit DefsFacade(PlayerDef player) : _player(std::move(player)) {}

    // The world's loaded asset, loaded by name on first use. Throws engine::ContentError
    // when the file is bad, and EmptyHandleError (logged) when the world has no content library.
    static DefsFacade& I(engine::World& world);
    // Makes `asset` the one I(world) returns (an asset built in code; tools and tests).
    static void SetInstance(engine::World& world, DefsFacade& asset);

    const PlayerDef& Player() const { return _player; }

    void describe(engine::FieldVisitor& v) override;
    // Each stat is defined once, with at least one level: lookups go by id.
    std::optional<engine::DataProblem> checkData() const override;

private:
    // Logs each stat that has no definition with at least one level.
    void ReportMissingStats() const;

    PlayerDef _player;

    // The asset I(world) returns, remembered in the world.
    struct Slot {
        engine::Handle<DefsFacade> instance;
    };
};

}  // namespace game
