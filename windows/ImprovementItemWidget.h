#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "model/StatDef.h"
#include "windows/IItemRenderer.h"

#include <string>

namespace game {

// One stat of the upgrades panel: its name, icon and "LEVEL n", the price of the next level or
// "MAX", and the buy button, active only when the next level exists and the gold covers it.
class ImprovementItemWidget : public engine::Component, public IItemRenderer<StatDef> {
public:
    static constexpr float kPulseScale = 1.25f;

    void describe(engine::FieldVisitor& visitor) override;
    void onStart() override;
    void onDestroy() override;

    void SetData(const StatDef& data, int index) override;
    void UpdateView();
    // The buy button's object is named "upgrade-<stat name>" once the widget has its stat.
    engine::UiButton* Button() const { return _button.get(); }

private:
    void SetButtonActive(bool active);
    void OnClick();
    void Scaler();

    engine::Handle<engine::UiLabel> _name;
    engine::Handle<engine::UiLabel> _level;
    engine::Handle<engine::UiImage> _icon;
    engine::Handle<engine::UiLabel> _price;
    engine::Handle<engine::UiButton> _button;
    float _scalerDuration = 0.25f;
    engine::Color _defaultLevelColor{1, 1, 1, 1};
    engine::Color _disableLevelColor{0.7f, 0.7f, 0.7f, 1};
    engine::Handle<engine::UiGroup> _buttonGroup;
    float _buttonDefaultAlpha = 1;
    float _buttonDisableAlpha = 0.5f;
    StatDef _data;
    bool _hasData = false;
    engine::Tween _scalerTween;
    std::string _levelTextBuilder;
    engine::UiListenerId _clickListener = 0;
};

}  // namespace game
