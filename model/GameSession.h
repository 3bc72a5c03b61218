#pragma once

#include "core/Singleton.h"
#include "model/StatsModel.h"

namespace game {

// The scene singleton that holds the stats model for everyone: GameSession::Instance()->StatsModel().
// The model lives as long as the component, from its construction on, so a lookup that finds the
// session before its creation hook ran still reaches a model.
class GameSession : public Singleton<GameSession> {
public:
    game::StatsModel& StatsModel() { return _statsModel; }

private:
    game::StatsModel _statsModel;
};

}  // namespace game
