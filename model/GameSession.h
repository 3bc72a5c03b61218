#pragma once

#include "core/Singleton.h"
#include "model/StatsModel.h"

#include <optional>

namespace game {

// The scene singleton that holds the stats model for everyone:
// GameSession::Instance(world())->StatsModel(). The model is made on the first call, for the
// session's world, and lives as long as the component, so a lookup that finds the session before
// its creation hook ran still reaches a model.
class GameSession : public Singleton<GameSession> {
public:
    game::StatsModel& StatsModel() {
        if (!_statsModel) _statsModel.emplace(world());
        return *_statsModel;
    }

private:
    std::optional<game::StatsModel> _statsModel;
};

}  // namespace game
