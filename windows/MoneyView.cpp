#include "windows/MoneyView.h"

#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "windows/MoneyFeed.h"

#include <string>

namespace game {

void MoneyView::describe(engine::FieldVisitor& visitor) {
    Component::describe(visitor);
    engine::describeField(visitor, "viewMoneyText", viewMoneyText);
    engine::describeField(visitor, "coinIcon", coinIcon);
    engine::describeField(visitor, "_source", _source, kMoneySourceNames);
}

void MoneyView::onCreate() {
    _currentMoneyView = MoneyFeed::Balance(world(), _source);
    RefreshText();
}

void MoneyView::onEnable() {
    MoneyFeed::OnChanged(world(), _source, Handler<std::int32_t>(this, &MoneyView::RefreshMoneyView), _trash);
}

void MoneyView::onDisable() { _trash.Dispose(); }

void MoneyView::RefreshMoneyView(std::int32_t value) {
    _currentMoneyView = value;
    _addCoinSequence.kill();
    if (coinIcon) {
        coinIcon->setLocalScale(engine::Vec3(1));
        _addCoinSequence = engine::tween::sequence(*coinIcon);
        _addCoinSequence.append(engine::tween::scale(*coinIcon, kPulseScale, 0.1f).ease(engine::Ease::OutQuint));
        _addCoinSequence.append(engine::tween::scale(*coinIcon, 1.f, 0.3f));
    }
    RefreshText();
}

void MoneyView::RefreshText() {
    if (viewMoneyText) viewMoneyText->setText(std::to_string(_currentMoneyView));
}

}  // namespace game
