/*
 * Turns the end of a level into saved progress and events for the rest of the game. When the
 * current level completes, the manager stops listening to it, advances the stored numbers and only
 * then notifies; a loss changes no number, so the next load by stored index brings the same level
 * again. Derived classes do the loading and supply the level count.
 */
#include "sequence/LevelManagerBase.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "flow/Statistics.h"

#include <algorithm>

namespace game {

void LevelManagerBase::describe(engine::FieldVisitor& visitor) {
    Component::describe(visitor);
    engine::describeField(visitor, "_levelRandomizerAfterAllLevelsCompleted", _levelRandomizerAfterAllLevelsCompleted);
}

void LevelManagerBase::onStart() {
    _randomLevelNumber.Init(LevelCount());
    engine::log::info("[Analytics] levels: {}, random after the list: {}", LevelCount(),
                      _levelRandomizerAfterAllLevelsCompleted);
}

int LevelManagerBase::ClampedStoredIndex() const {
    const int count = LevelCount();
    // Must come before the clamp, whose upper bound would be -1 and so below its lower bound. With
    // 5 levels, a stored 7 gives 4.
    if (count <= 0) return -1;
    return std::clamp(Statistics::CurrentLevelIndex(world()), 0, count - 1);
}

void LevelManagerBase::IncreaseLevelNumber() {
    const int count = LevelCount();
    Statistics::SetPlayerLevel(world(), Statistics::PlayerLevel(world()) + 1);
    if (Statistics::AllLevelsCompleted(world()) && _levelRandomizerAfterAllLevelsCompleted) {
        _currentLevelIndex = _randomLevelNumber.GetAvailable();
    } else if (_currentLevelIndex <= count - 2) {
        ++_currentLevelIndex;
    } else {
        _currentLevelIndex = _levelRandomizerAfterAllLevelsCompleted ? _randomLevelNumber.GetAvailable() : 0;
        Statistics::SetAllLevelsCompleted(world(), true);
    }
    // An empty bag answers -1; the list's first level is the only safe choice then.
    _currentLevelIndex = std::max(_currentLevelIndex, 0);
    Statistics::SetCurrentLevelIndex(world(), _currentLevelIndex);
}

void LevelManagerBase::ListenToCurrentLevel() {
    if (!_currentLevel) return;
    _currentLevel->OnLevelCompleted.Add(Handler<>(this, &LevelManagerBase::CurrentLevel_OnLevelCompleted));
    _currentLevel->OnLevelLosing.Add(Handler<>(this, &LevelManagerBase::CurrentLevel_OnLevelLosing));
}

void LevelManagerBase::StopListeningToCurrentLevel() {
    if (!_currentLevel) return;
    _currentLevel->OnLevelCompleted.Remove(Handler<>(this, &LevelManagerBase::CurrentLevel_OnLevelCompleted));
    _currentLevel->OnLevelLosing.Remove(Handler<>(this, &LevelManagerBase::CurrentLevel_OnLevelLosing));
}

void LevelManagerBase::CurrentLevel_OnLevelCompleted() {
    // Done before the notification, as a subscriber may load another level, and the handlers must
    // come off the finished one.
    StopListeningToCurrentLevel();
    // Subscribers already see the advanced player level; MainController subtracts 1 to log the
    // level just won.
    IncreaseLevelNumber();
    NotifyOnLevelCompleted();
}

void LevelManagerBase::CurrentLevel_OnLevelLosing() {
    StopListeningToCurrentLevel();
    NotifyOnLevelNotPassed();
}

}  // namespace game
