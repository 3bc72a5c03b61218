/*
 * Animates a money counter that trails the real balance until its coins land. AnimatedFlyCoin()
 * splits an added amount into shares and starts one flight per coin taken from _coins; Arrive()
 * then adds that coin's share to the shown number. Two subscriptions to the same feed divide the
 * work: one, held from onCreate() to onDestroy(), notes amounts while the view is inactive, the
 * other, held from onEnable() to onDisable(), animates them at once. Coins return to the pool
 * together, when their whole burst has ended.
 */
#include "windows/FlyMoneyView.h"

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "model/MyVibration.h"
#include "windows/MoneyFeed.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace game {

void FlyMoneyView::describe(engine::FieldVisitor& visitor) {
    Component::describe(visitor);
    engine::describeField(visitor, "viewMoneyText", viewMoneyText);
    engine::describeField(visitor, "coinEndFlyPoint", coinEndFlyPoint);
    engine::describeField(visitor, "coinTemplate", coinTemplate);
    engine::describeField(visitor, "spawnCoinParent", spawnCoinParent);
    engine::describeField(visitor, "activateWithWindow", activateWithWindow);
    engine::describeField(visitor, "uiGroupBased", uiGroupBased);
    engine::describeField(visitor, "_window", _window);
    engine::describeField(visitor, "maxSpawnCoinCount", maxSpawnCoinCount);
    engine::describeField(visitor, "minAddedMoneyValuePerCoin", minAddedMoneyValuePerCoin);
    engine::describeField(visitor, "randomSpawnXOffset", randomSpawnXOffset);
    engine::describeField(visitor, "randomSpawnYOffset", randomSpawnYOffset);
    engine::describeField(visitor, "_source", _source, kMoneySourceNames);
}

void FlyMoneyView::onCreate() {
    if (!coinTemplate || !spawnCoinParent || !coinEndFlyPoint) {
        engine::log::error("[FlyMoneyView] '{}' needs coinTemplate, spawnCoinParent and coinEndFlyPoint; no coin flies",
                           sceneObject().path());
    }
    // AnimatedFlyCoin() divides by the minimum value and by a coin count capped at the maximum, so
    // a zero in either would mean a division by zero.
    if (maxSpawnCoinCount < 1 || minAddedMoneyValuePerCoin < 1) {
        engine::log::error("[FlyMoneyView] '{}': maxSpawnCoinCount and minAddedMoneyValuePerCoin must be at least 1",
                           sceneObject().path());
        maxSpawnCoinCount = std::max(1, maxSpawnCoinCount);
        minAddedMoneyValuePerCoin = std::max(1, minAddedMoneyValuePerCoin);
    }
    for (int i = 0; i < maxSpawnCoinCount; ++i) SpawnCoin();
    _currentMoneyViewValue = MoneyFeed::Balance(world(), _source);
    MoneyFeed::OnAdded(world(), _source, Handler<std::int32_t>(this, &FlyMoneyView::NoteAdded), _lifetimeTrash);
    if (activateWithWindow) {
        // The panel wins when both are named. The subscription goes into _lifetimeTrash because
        // hiding the view disposes _trash, which would cut off the very event that has to show it
        // again.
        if (uiGroupBased) {
            _lifetimeTrash.Retain(uiGroupBased->OnEnableAll.Subscribe(Handler<bool>(this, &FlyMoneyView::SetActive)));
        } else if (_window) {
            _lifetimeTrash.Retain(_window->OnEnabled.Subscribe(Handler<bool>(this, &FlyMoneyView::SetActive)));
        } else {
            engine::log::error("[FlyMoneyView] '{}' activates with a window but names none", sceneObject().path());
        }
        sceneObject().setActive(false);
    }
}

void FlyMoneyView::onEnable() {
    const std::int32_t pending = _addedWhileHidden;
    _addedWhileHidden = 0;
    // The balance already includes the pending money, so it is taken off here and flown in below.
    // With a balance of 500 and 120 pending, the counter starts at 380 and climbs to 500.
    _currentMoneyViewValue = MoneyFeed::Balance(world(), _source) - pending;
    RefreshMoneyViewText();
    MoneyFeed::OnAdded(world(), _source, Handler<std::int32_t>(this, &FlyMoneyView::AnimatedFlyCoin), _trash);
    if (pending > 0) AnimatedFlyCoin(pending);
}

void FlyMoneyView::onDisable() { _trash.Dispose(); }

void FlyMoneyView::onDestroy() { _lifetimeTrash.Dispose(); }

void FlyMoneyView::SetActive(bool value) { sceneObject().setActive(value); }

void FlyMoneyView::NoteAdded(std::int32_t value) {
    // While the view is active AnimatedFlyCoin() receives the same event, so noting it here too
    // would count the amount twice.
    if (!isActiveAndEnabled()) _addedWhileHidden += value;
}

void FlyMoneyView::SpawnCoin() {
    if (!coinTemplate || !spawnCoinParent) return;
    engine::SceneObject* coin =
        coinTemplate->instantiate(*spawnCoinParent, spawnCoinParent->position(), engine::identityRotation());
    if (!coin) return;
    coin->setActive(false);
    _coins.emplace_back(coin);
}

// Takes a coin from the back of the pool, dropping those destroyed meanwhile, and creates one when
// the pool is empty. Returns null when that fails too.
engine::SceneObject* FlyMoneyView::GetFlyCoin() {
    while (!_coins.empty() && !_coins.back()) _coins.pop_back();
    if (_coins.empty()) SpawnCoin();
    if (_coins.empty()) return nullptr;
    engine::SceneObject* coin = _coins.back().get();
    _coins.pop_back();
    return coin;
}

void FlyMoneyView::AnimatedFlyCoin(std::int32_t value) {
    if (value <= 0 || !coinEndFlyPoint) {
        if (value > 0) {
            _currentMoneyViewValue += value;
            RefreshMoneyViewText();
        }
        return;
    }
    // One coin for each started minAddedMoneyValuePerCoin, up to the maximum. With the defaults of
    // 10 and 15, a value of 47 gives 5 coins: four carry 9 and the last 11. A value of 200 would
    // need 20, so 15 fly: fourteen carry 13 and the last 18. The last coin takes the remainder, so
    // the shares add up to the value.
    const int count = std::min(maxSpawnCoinCount,
                               static_cast<int>(std::ceil(static_cast<double>(value) / minAddedMoneyValuePerCoin)));
    const auto share = static_cast<std::int32_t>(std::floor(static_cast<double>(value) / count));
    const std::int32_t lastShare = value - share * (count - 1);
    // The random offsets are in the parent's units but are added to a world position: at a scale
    // of 0.5 an offset of 100 becomes 50.
    const float unit = spawnCoinParent ? spawnCoinParent->lossyScale().x : 1.f;

    engine::Sequence burst = engine::tween::sequence(sceneObject());
    auto coins = std::make_shared<std::vector<engine::Handle<engine::SceneObject>>>();
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* coin = GetFlyCoin();
        if (!coin) {
            // No coin to fly: count the rest at once.
            _currentMoneyViewValue += (i == count - 1) ? lastShare : share;
            continue;
        }
        coins->emplace_back(coin);
        coin->setActive(true);
        coin->setLocalScale(engine::Vec3(0));
        coin->setLocalPosition(engine::Vec3(0));
        // An idle coin rests on its parent, whose place the layout may have moved since.
        const engine::Vec3 start = coin->position();
        const float x = engine::random::range(randomSpawnXOffset.x, randomSpawnXOffset.y) * unit;
        const float y = engine::random::range(randomSpawnYOffset.x, randomSpawnYOffset.y) * unit;
        coin->setPosition({start.x + x, start.y + y, start.z});
        // Spreads the landings out, so the number climbs in steps rather than in one jump.
        const float delay = engine::random::range(0.1f, 0.4f);
        const std::int32_t coinShare = (i == count - 1) ? lastShare : share;
        engine::Handle<engine::SceneObject> handle(coin);
        engine::Handle<FlyMoneyView> self(this);
        engine::Sequence flight = engine::tween::sequence(*coin);
        flight.appendInterval(delay);
        flight.append(engine::tween::scale(*coin, 1.f, 0.2f).ease(engine::Ease::OutCirc));
        flight.join(engine::tween::move(*coin, coinEndFlyPoint->position(), 0.6f).ease(engine::Ease::InBack));
        flight.onComplete([self, handle, coinShare] {
            if (self) self->Arrive(handle, coinShare);
        });
        burst.insert(0, flight);
    }
    // Shows the shares that were counted in the loop for want of a coin.
    RefreshMoneyViewText();
    engine::Handle<FlyMoneyView> self(this);
    burst.onComplete([self, coins] {
        for (const engine::Handle<engine::SceneObject>& coin : *coins) {
            if (!coin) continue;
            // The last coin to land is still shrinking from Arrive(); left running, that tween
            // could switch the coin off during its next flight.
            engine::tween::killTweensOf(*coin);
            coin->setActive(false);
            coin->setLocalPosition(engine::Vec3(0));
            if (self) self->_coins.push_back(coin);
        }
    });
}

void FlyMoneyView::Arrive(engine::Handle<engine::SceneObject> coin, std::int32_t share) {
    if (coin) {
        // Only hides the coin; it is back in the pool once the burst ends.
        engine::tween::scale(*coin, 0.f, 0.2f).ease(engine::Ease::InCirc).onComplete([coin] {
            if (coin) coin->setActive(false);
        });
    }
    _currentMoneyViewValue += share;
    RefreshMoneyViewText();
    if (coinEndFlyPoint) {
        // Coins can land closer together than one pulse lasts. The running pulse is killed and the
        // scale put back to 1, so each pulse starts from rest.
        _endPointPulse.kill();
        coinEndFlyPoint->setLocalScale(engine::Vec3(1));
        _endPointPulse = engine::tween::sequence(*coinEndFlyPoint);
        _endPointPulse.append(engine::tween::scale(*coinEndFlyPoint, kPulseScale, 0.1f).ease(engine::Ease::OutQuint));
        _endPointPulse.append(engine::tween::scale(*coinEndFlyPoint, 1.f, 0.3f));
    }
    MyVibration::Haptic(world(), MyHapticTypes::LightImpact);
}

void FlyMoneyView::RefreshMoneyViewText() {
    if (viewMoneyText) viewMoneyText->setText(std::to_string(_currentMoneyViewValue));
}

}  // namespace game
