/*
 * Runs one level from load to completion. The first frame announces the level, hooks the stay
 * trigger, moves the hero, switches input off and sets the progress target; StartGameProcess turns
 * input back on, so it has to come after onStart. Deliveries arrive through ModifyLevelProgress,
 * and the one that reaches the target leads to the payout and to a timed routine that raises
 * OnLevelCompleted.
 */
#include "flow/Level.h"

#include "core/SceneObjectExtensions.h"
#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Time.h"
#include "flow/IThingsHolder.h"
#include "flow/Locator.h"
#include "input/InputManager.h"
#include "model/PersistentItems.h"

namespace game {

namespace {

void switchInput(engine::World& world, bool isActive) {
    if (InputManager* input = InputManager::Instance(world)) {
        input->SetActive(isActive);
    } else {
        engine::log::warn("[Level] No InputManager in the scene; input stays as it is.");
    }
}

// Walks the tree depth first. An inactive object ends its branch, so goods below it are not
// counted, and components already marked for destruction are passed over. IThingsHolder is not a
// component type itself, hence the dynamic_cast on each component.
int countThings(const engine::SceneObject& object) {
    if (!object.activeInHierarchy()) return 0;
    int sum = 0;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        engine::Component& component = object.component(i);
        if (component.isDestroying()) continue;
        if (auto* holder = dynamic_cast<IThingsHolder*>(&component)) sum += holder->ThingsCount();
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) sum += countThings(object.child(i));
    return sum;
}

}  // namespace

void Level::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_heroSpawnPoint", _heroSpawnPoint);
    engine::describeField(visitor, "_racksContainer", _racksContainer);
    engine::describeField(visitor, "_heroTrigger", _heroTrigger);
    engine::describeField(visitor, "_income", _income);
}

std::optional<engine::DataProblem> Level::checkData() const {
    if (!_heroSpawnPoint)
        return engine::DataProblem{"_heroSpawnPoint", "a level needs the point where the hero starts"};
    return std::nullopt;
}

void Level::onStart() {
    OnLevelLoaded.Invoke();

    if (StayTrigger* trigger = _heroTrigger.get()) {
        trigger->OnInteract.Add(Handler<>(this, &Level::OnHeroStay));
    } else {
        engine::log::warn("[Level] '{}' has no _heroTrigger; the hero never counts as inside the shop.",
                          sceneObject().path());
    }

    IHero* hero = Locator::HeroController(world());
    engine::SceneObject* spawn = _heroSpawnPoint.get();
    if (hero == nullptr) {
        engine::log::warn("[Level] No hero in the locator; '{}' cannot place him.", sceneObject().path());
    } else if (spawn == nullptr) {
        engine::log::warn("[Level] '{}' has no _heroSpawnPoint; the hero stays where he is.", sceneObject().path());
    } else {
        hero->MoveTo(spawn->position());
    }

    switchInput(world(), false);

    // Rounding down keeps the target within reach: 10 goods give 6.6, so 6 deliveries complete the
    // level. A single good gives a target of 0, where progress is not-a-number and fails the >= 1
    // test until the first delivery makes it infinite.
    const int maxValue = static_cast<int>(CountThings() * kTargetShare);
    _levelProgress = LevelProgress(0, 0, maxValue);
}

void Level::onDestroy() {
    if (StayTrigger* trigger = _heroTrigger.get()) trigger->OnInteract.Remove(Handler<>(this, &Level::OnHeroStay));
}

int Level::CountThings() const {
    const engine::SceneObject* container = _racksContainer.get();
    return container ? countThings(*container) : 0;
}

void Level::StartGameProcess() {
    _levelStarted = true;
    switchInput(world(), true);
    OnStartGameProcess.Invoke();
}

void Level::ModifyLevelProgress(int deltaProgress) {
    _levelProgress.CurrentValue += deltaProgress;
    OnProgressUpdated.Invoke(_levelProgress);
    // The first change that reaches the target completes the level; later deliveries still count
    // but pay nothing and leave the running delay alone.
    if (!_isCompleting && _levelProgress.Progress() >= 1) OnCompleteLevel();
}

// The limit itself still counts as inside. With the last report at 5.0 s, the hero is inside at
// 5.1 s and outside at 5.3 s.
bool Level::IsHeroInShop() const { return !(engine::Time::now() > _timeHeroLastStay + kHeroStayMemory); }

void Level::OnHeroStay() { _timeHeroLastStay = engine::Time::now(); }

void Level::OnCompleteLevel() {
    // Set before the payout, so a delivery reported while the gold changes cannot pay a second
    // time.
    _isCompleting = true;
    switchInput(world(), false);
    IntPersistentProperty& gold = PersistentItems::I(world()).Gold();
    gold.SetValue(gold.Value() + _income);
    if (RunTotals* totals = Locator::Totals(world())) totals->IncomePaid += _income;
    stopRoutine(_delayBeforeCompleteLevelRoutine);
    _delayBeforeCompleteLevelRoutine = startRoutine(DelayBeforeComplete());
}

engine::Routine Level::DelayBeforeComplete() {
    co_await engine::waitSeconds(Locator::DelayBeforeEndLevel(world()));
    _isCompleted = true;
    OnLevelCompleted.Invoke();
}

}  // namespace game
