/*
 * Shows one upgradable stat as a panel item and asks for its next level on a click. SetData()
 * stores the stat, and UpdateView() derives what is shown from it, the session's stats and the
 * gold balance. OnClick() raises the level through the session, starts the pulse and refreshes the
 * view. Until there is both data and a session, a refresh changes nothing.
 */
#include "windows/ImprovementItemWidget.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "model/GameSession.h"
#include "model/PersistentItems.h"

#include <charconv>

namespace game {

void ImprovementItemWidget::describe(engine::FieldVisitor& visitor) {
    Component::describe(visitor);
    engine::describeField(visitor, "_name", _name);
    engine::describeField(visitor, "_level", _level);
    engine::describeField(visitor, "_icon", _icon);
    engine::describeField(visitor, "_price", _price);
    engine::describeField(visitor, "_button", _button);
    engine::describeField(visitor, "_scalerDuration", _scalerDuration);
    engine::describeField(visitor, "_defaultLevelColor", _defaultLevelColor);
    engine::describeField(visitor, "_disableLevelColor", _disableLevelColor);
    engine::describeField(visitor, "_buttonGroup", _buttonGroup);
    engine::describeField(visitor, "_buttonDefaultAlpha", _buttonDefaultAlpha);
    engine::describeField(visitor, "_buttonDisableAlpha", _buttonDisableAlpha);
}

void ImprovementItemWidget::onStart() {
    if (!_button) {
        engine::log::error("[ImprovementItemWidget] '{}' has no _button; it cannot buy", sceneObject().path());
        return;
    }
    // The listener captures a plain this, so onDestroy() has to remove it: the button may outlive
    // this item.
    _clickListener = _button->onClick().add([this] { OnClick(); });
}

void ImprovementItemWidget::onDestroy() {
    if (_button) _button->onClick().remove(_clickListener);
}

void ImprovementItemWidget::SetData(const StatDef& data, int) {
    _data = data;
    _hasData = true;
    if (_button) _button->sceneObject().setName("upgrade-" + _data.Name());
    UpdateView();
}

void ImprovementItemWidget::UpdateView() {
    GameSession* session = GameSession::Instance(world());
    if (!_hasData || !session) return;
    const StatsModel& model = session->StatsModel();
    const int level = model.GetCurrentLevel(_data.ID());
    if (_name) _name->setText(_data.Name());
    if (_level) {
        // Built in place, so a refresh of a steady panel makes no new text.
        char digits[16];
        // The label shows the stored level plus one, so a stored 0 reads LEVEL 1. The buffer is
        // ample, as a 32-bit int takes at most 11 characters with its sign.
        const auto end = std::to_chars(digits, digits + sizeof digits, level + 1).ptr;
        _levelTextBuilder.assign("LEVEL ");
        _levelTextBuilder.append(digits, end);
        if (_level->text() != _levelTextBuilder) _level->setText(_levelTextBuilder);
    }
    if (_icon && _icon->sprite() != _data.Icon()) {
        _icon->setSprite(_data.Icon());
        _icon->setNativeSize();
    }
    const StatLevelDef next = model.GetLevelDef(_data.ID(), level + 1);
    // A price of 0 stands for no further level: the button is disabled and the price reads MAX.
    if (next.Price() == 0) {
        SetButtonActive(false);
        if (_price && _price->text() != "MAX") _price->setText("MAX");
        return;
    }
    // Exactly enough gold will do: at a price of 50, a balance of 50 enables the button and 49
    // does not.
    SetButtonActive(PersistentItems::I(world()).Gold().Value() >= next.Price());
    if (_price) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, next.Price()).ptr;
        const std::string_view price(digits, static_cast<std::size_t>(end - digits));
        // Compared as a view first, so an unchanged price builds no string.
        if (_price->text() != price) _price->setText(std::string(price));
    }
}

void ImprovementItemWidget::SetButtonActive(bool active) {
    if (_button) _button->setInteractable(active);
    if (_buttonGroup) _buttonGroup->setAlpha(active ? _buttonDefaultAlpha : _buttonDisableAlpha);
    if (_level) _level->setColor(active ? _defaultLevelColor : _disableLevelColor);
}

void ImprovementItemWidget::OnClick() {
    if (!_button || !_button->interactable() || !_hasData) return;
    GameSession* session = GameSession::Instance(world());
    // When LevelUp() refuses, the item neither pulses nor refreshes.
    if (!session || !session->StatsModel().LevelUp(_data.ID())) return;
    Scaler();
    UpdateView();
}

void ImprovementItemWidget::Scaler() {
    // Both halves of the pulse are kept in _scalerTween, so this stops whichever is running;
    // otherwise quick clicks would leave two tweens pulling at the same scale.
    _scalerTween.kill();
    const float duration = _scalerDuration;
    engine::Handle<ImprovementItemWidget> self(this);
    // The way back to scale 1 starts when the growth completes, through a handle because the item
    // may be gone by then.
    _scalerTween = engine::tween::scale(sceneObject(), kPulseScale, duration).onComplete([self, duration] {
        if (self) self->_scalerTween = engine::tween::scale(self->sceneObject(), 1.f, duration);
    });
}

}  // namespace game
