#pragma once

#include "core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "flow/Level.h"
#include "sequence/RandomNoRepeate.h"

namespace game {

// Creates one level at a time and remembers in the store which level comes next: after the last
// level of the list the list starts again, or levels are drawn at random without repeats.
class LevelManagerBase : public engine::Component {
public:
    Event<> OnLevelCompleted;
    Event<> OnLevelNotPassed;
    Event<> OnLevelLoaded;

    void describe(engine::FieldVisitor& visitor) override;
    void onStart() override;

    game::Level* CurrentLevel() const { return _currentLevel.get(); }
    // The list index of the level shown, and the number of levels in the list.
    int CurrentLevelIndex() const { return _currentLevelIndex; }
    virtual int LevelCount() const = 0;

    // Loads the level the store names (clamped to the list).
    virtual void LoadLevel() = 0;
    // Loads the level at list index `id` (the overlay's jump); the stored index stays.
    virtual void LoadLevel(int id) = 0;
    virtual void UnloadLevel(bool editor) = 0;
    // Advances the player level and the stored index past the current level.
    void IncreaseLevelNumber();

    void SetRandomizerAfterAllLevelsCompleted(bool value) { _levelRandomizerAfterAllLevelsCompleted = value; }

protected:
    void NotifyOnLevelCompleted() { OnLevelCompleted.Invoke(); }
    void NotifyOnLevelNotPassed() { OnLevelNotPassed.Invoke(); }
    void NotifyOnLevelLoaded() { OnLevelLoaded.Invoke(); }

    // The stored index, clamped into the list; -1 for an empty list.
    int ClampedStoredIndex() const;
    // Listens to the completion and the loss of the current level.
    void ListenToCurrentLevel();
    void StopListeningToCurrentLevel();

    engine::Handle<game::Level> _currentLevel;
    int _currentLevelIndex = 0;

private:
    void CurrentLevel_OnLevelCompleted();
    void CurrentLevel_OnLevelLosing();

    bool _levelRandomizerAfterAllLevelsCompleted = false;
    RandomNoRepeate _randomLevelNumber;
};

}  // namespace game
