#include "windows/ImprovementsPanel.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "model/DefsFacade.h"
#include "model/GameSession.h"
#include "model/PersistentItems.h"

namespace game {

void ImprovementsPanel::describe(engine::FieldVisitor& visitor) {
    Component::describe(visitor);
    engine::describeField(visitor, "_sellAllButton", _sellAllButton);
    engine::describeField(visitor, "_improvementsContainer", _improvementsContainer);
    engine::describeField(visitor, "_template", _template);
}

void ImprovementsPanel::onStart() {
    if (!_template || !_improvementsContainer) {
        engine::log::error("[ImprovementsPanel] '{}' has no item template or container; it shows no upgrades",
                           sceneObject().path());
        return;
    }
    _dataGroup = std::make_unique<DataGroup<StatDef, ImprovementItemWidget>>(*_template, *_improvementsContainer);
    if (_sellAllButton) {
        _sellAllButton->OnClick.Add(Handler<>(this, &ImprovementsPanel::SellAll));
        _subscribedToSellAll = true;
    }
    if (GameSession* session = GameSession::Instance(world())) {
        _trash.Retain(session->StatsModel().SubscribeOnUpgraded([this](StatId) { Refresh(); }));
    }
    _trash.Retain(PersistentItems::I(world()).Gold().Subscribe([this](int, int) { Refresh(); }));
    Refresh();
}

void ImprovementsPanel::onEnable() { Refresh(); }

void ImprovementsPanel::onDestroy() {
    if (_subscribedToSellAll && _sellAllButton)
        _sellAllButton->OnClick.Remove(Handler<>(this, &ImprovementsPanel::SellAll));
    _trash.Dispose();
}

void ImprovementsPanel::Refresh() {
    if (_dataGroup) _dataGroup->SetData(DefsFacade::I(world()).Player().Stats());
}

void ImprovementsPanel::SellAll() {
    if (GameSession* session = GameSession::Instance(world())) session->StatsModel().SellAllStats();
    Refresh();
}

}  // namespace game
