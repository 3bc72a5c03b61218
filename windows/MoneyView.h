#pragma once

#include "core/CompositeDisposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/UiLabel.h"
#include "windows/MoneySource.h"

#include <cstdint>

namespace game {

// A money counter: the balance of its source in a label, and a coin icon that pulses on each change.
class MoneyView : public engine::Component {
public:
    static constexpr float kPulseScale = 1.15f;

    void describe(engine::FieldVisitor& visitor) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    void RefreshMoneyView(std::int32_t value);
    std::int32_t Shown() const { return _currentMoneyView; }

private:
    void RefreshText();

    engine::Handle<engine::UiLabel> viewMoneyText;
    engine::Handle<engine::SceneObject> coinIcon;
    MoneySource _source = MoneySource::TemplateBalance;
    std::int32_t _currentMoneyView = 0;
    engine::Sequence _addCoinSequence;
    CompositeDisposable _trash;
};

}  // namespace game
