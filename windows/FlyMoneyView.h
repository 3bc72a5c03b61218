#pragma once

#include "core/CompositeDisposable.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/UiLabel.h"
#include "windows/CanvasBasedWindow.h"
#include "windows/MoneySource.h"
#include "windows/UiGroupBased.h"

#include <cstdint>
#include <vector>

namespace game {

// The rewarding money counter: when money is added a burst of coins springs up around the coins'
// parent and flies to the counter's coin; the number rises coin by coin as they arrive, the coin
// pulses and a light haptic plays for each. Money added while the view is hidden flies in when it
// shows, so a window that opens after the gold was paid still sees its coins arrive.
class FlyMoneyView : public engine::Component {
public:
    static constexpr int kDefaultMaxSpawnCoinCount = 15;
    static constexpr int kDefaultMinAddedMoneyValuePerCoin = 10;
    static constexpr float kPulseScale = 1.15f;

    void describe(engine::FieldVisitor& visitor) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void SetActive(bool value);
    void AnimatedFlyCoin(std::int32_t value);
    std::int32_t Shown() const { return _currentMoneyViewValue; }
    // Coins waiting in the view's pool.
    std::size_t IdleCoins() const { return _coins.size(); }

private:
    void SpawnCoin();
    engine::SceneObject* GetFlyCoin();
    void Arrive(engine::Handle<engine::SceneObject> coin, std::int32_t share);
    void RefreshMoneyViewText();
    void NoteAdded(std::int32_t value);

    engine::Handle<engine::UiLabel> viewMoneyText;
    engine::Handle<engine::SceneObject> coinEndFlyPoint;
    engine::Handle<engine::Template> coinTemplate;
    engine::Handle<engine::SceneObject> spawnCoinParent;
    bool activateWithWindow = false;
    engine::Handle<UiGroupBased> uiGroupBased;
    // A window to follow instead of a panel, when the view sits in one.
    engine::Handle<CanvasBasedWindow> _window;
    int maxSpawnCoinCount = kDefaultMaxSpawnCoinCount;
    int minAddedMoneyValuePerCoin = kDefaultMinAddedMoneyValuePerCoin;
    engine::Vec2 randomSpawnXOffset{-100, 100};
    engine::Vec2 randomSpawnYOffset{-100, 100};
    MoneySource _source = MoneySource::TemplateBalance;

    std::vector<engine::Handle<engine::SceneObject>> _coins;
    std::int32_t _currentMoneyViewValue = 0;
    std::int32_t _addedWhileHidden = 0;
    engine::Sequence _endPointPulse;
    CompositeDisposable _trash;
    CompositeDisposable _lifetimeTrash;
};

}  // namespace game
