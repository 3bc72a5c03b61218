#pragma once

#include "core/CompositeDisposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "model/StatDef.h"
#include "windows/DataGroup.h"
#include "windows/ImprovementItemWidget.h"
#include "windows/MyButton.h"

#include <memory>

namespace game {

// The upgrades panel: one item per stat definition, in the definitions' order, refreshed whenever
// gold changes, a stat is upgraded or sold, or the panel is enabled; and the sell-all button.
class ImprovementsPanel : public engine::Component {
public:
    void describe(engine::FieldVisitor& visitor) override;
    void onStart() override;
    void onEnable() override;
    void onDestroy() override;

    void Refresh();
    const DataGroup<StatDef, ImprovementItemWidget>* Items() const { return _dataGroup.get(); }

private:
    void SellAll();

    engine::Handle<MyButton> _sellAllButton;
    engine::Handle<engine::SceneObject> _improvementsContainer;
    engine::Handle<engine::Template> _template;
    std::unique_ptr<DataGroup<StatDef, ImprovementItemWidget>> _dataGroup;
    CompositeDisposable _trash;
    bool _subscribedToSellAll = false;
};

}  // namespace game
