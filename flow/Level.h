#pragma once

#include "core/Event.h"
#include "core/StayTrigger.h"
#include "engine/content/DataCheck.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "flow/LevelProgress.h"

namespace game {

// One shop to rob, the root of a level's tree: places the hero on its spawn point, keeps input off
// until play begins, counts the goods on its racks into the progress target (66 %, rounded down),
// and at the first delivery that reaches the target switches input off, pays its income once and
// raises OnLevelCompleted after the locator's end-of-level delay. It also tells the guards whether
// the hero is inside the shop.
class Level : public engine::Component, public engine::DataCheck {
public:
    static constexpr int kDefaultIncome = 100;
    // How long the hero counts as inside after the shop's trigger last reported him.
    static constexpr float kHeroStayMemory = 0.2f;
    static constexpr double kTargetShare = 0.66;

    Event<> OnLevelLoaded;
    Event<> OnLevelCompleted;
    // No part of the game loses a level; the losing chain runs only when this is raised.
    Event<> OnLevelLosing;
    Event<LevelProgress> OnProgressUpdated;
    Event<> OnStartGameProcess;

    void describe(engine::FieldVisitor& visitor) override;
    std::optional<engine::DataProblem> checkData() const override;
    void onStart() override;
    void onDestroy() override;

    // Begins play: input on, OnStartGameProcess raised.
    void StartGameProcess();
    // Counts `deltaProgress` deliveries; the first change that reaches the target completes the level.
    void ModifyLevelProgress(int deltaProgress);

    int Income() const { return _income; }
    bool IsHeroInShop() const;
    bool LevelStarted() const { return _levelStarted; }
    void SetLevelStarted(bool started) { _levelStarted = started; }
    const LevelProgress& Progress() const { return _levelProgress; }
    // The completion ran: input went off and the income was paid.
    bool IsCompleting() const { return _isCompleting; }
    bool IsCompleted() const { return _isCompleted; }

    // The goods on the active racks below `_racksContainer`, counted now.
    int CountThings() const;

    void SetHeroSpawnPoint(engine::SceneObject* point) { _heroSpawnPoint = point; }
    void SetRacksContainer(engine::SceneObject* container) { _racksContainer = container; }
    void SetHeroTrigger(StayTrigger* trigger) { _heroTrigger = trigger; }
    void SetIncome(int income) { _income = income; }

private:
    void OnHeroStay();
    void OnCompleteLevel();
    engine::Routine DelayBeforeComplete();

    engine::Handle<engine::SceneObject> _heroSpawnPoint;
    engine::Handle<engine::SceneObject> _racksContainer;
    engine::Handle<StayTrigger> _heroTrigger;
    int _income = kDefaultIncome;
    LevelProgress _levelProgress;
    engine::RoutineHandle _delayBeforeCompleteLevelRoutine;
    float _timeHeroLastStay = 0;
    bool _levelStarted = false;
    bool _isCompleting = false;
    bool _isCompleted = false;
};

}  // namespace game
