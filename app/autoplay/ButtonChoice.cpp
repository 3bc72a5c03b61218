/*
 * Turns the buttons now on the screen into one tap, or none. A tappable continue button comes
 * first; failing that, nothing is tapped unless play can be, and an affordable upgrade goes ahead
 * of play when the caller allows buying. No state is kept between calls: buttons, gold and stat
 * levels are read afresh each time, so several upgrades are bought by asking again after each tap.
 */
#include "app/autoplay/ButtonChoice.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"
#include "model/DefsFacade.h"
#include "model/GameSession.h"
#include "model/PersistentItems.h"
#include "windows/ImprovementItemWidget.h"
#include "windows/ShownButtons.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace {

engine::Vec2 centre(engine::Vec2 min, engine::Vec2 size) { return min + size * 0.5f; }

// A button without area is passed over, as its centre would be no place to tap. Of several with
// one name the first in the list wins. The result points into `buttons`, so it must not outlive
// that vector.
const game::ShownButton* tappable(const std::vector<game::ShownButton>& buttons, std::string_view name) {
    for (const game::ShownButton& button : buttons) {
        if (button.interactable && button.name == name && button.size.x > 0 && button.size.y > 0) return &button;
    }
    return nullptr;
}

float weightOf(game::StatId id) {
    switch (id) {
        case game::StatId::Capacity: return ButtonChoice::kCapacityWeight;
        case game::StatId::Speed: return ButtonChoice::kSpeedWeight;
        case game::StatId::Strength: return ButtonChoice::kStrengthWeight;
    }
    return 1;
}

}  // namespace

std::optional<ButtonChoice::Tap> ButtonChoice::next(engine::World& world, bool buy) {
    const std::vector<game::ShownButton> buttons = game::ShownButtons(world);
    if (const game::ShownButton* proceed = tappable(buttons, "continue")) {
        return Tap{centre(proceed->min, proceed->size), proceed->name};
    }
    const game::ShownButton* play = tappable(buttons, "play");
    if (!play) return std::nullopt;
    if (buy) {
        if (std::optional<engine::Vec2> upgrade = bestUpgrade(world)) return Tap{*upgrade, "upgrade", true};
    }
    return Tap{centre(play->min, play->size), play->name};
}

std::optional<ButtonChoice::Tap> ButtonChoice::named(engine::World& world, std::string_view name) {
    const std::vector<game::ShownButton> buttons = game::ShownButtons(world);
    if (const game::ShownButton* button = tappable(buttons, name))
        return Tap{centre(button->min, button->size), button->name};
    return std::nullopt;
}

// The upgrade rows show the stats in the order of their definitions; of the rows whose buy button a
// tap reaches and whose price the gold covers, the largest weighted step of the stat's value wins
// (a value that falls, like a take time, counts by its size too).
std::optional<engine::Vec2> ButtonChoice::bestUpgrade(engine::World& world) {
    game::GameSession* session = game::GameSession::Instance(world);
    if (!session) return std::nullopt;
    const game::StatsModel& model = session->StatsModel();
    const std::vector<game::StatDef>& stats = game::DefsFacade::I(world).Player().Stats();
    const int gold = game::PersistentItems::I(world).Gold().Value();
    const std::vector<game::ShownButton> buttons = game::ShownButtons(world);

    std::vector<const game::ImprovementItemWidget*> rows;
    world.forEachObject([&rows](engine::SceneObject& object) {
        if (!object.activeInHierarchy()) return;
        if (const auto* row = object.getComponent<game::ImprovementItemWidget>(); row && row->enabled())
            rows.push_back(row);
    });

    std::optional<engine::Vec2> best;
    float bestGain = 0;
    // Row and stat are paired by index alone, so the order in which the rows were collected
    // matters; the shorter list ends the loop.
    for (std::size_t i = 0; i < rows.size() && i < stats.size(); ++i) {
        const engine::UiButton* buy = rows[i]->Button();
        const engine::UiRect* rect = buy ? buy->sceneObject().getComponent<engine::UiRect>() : nullptr;
        if (!rect) continue;
        const engine::UiScreenRect screen = rect->screenRect();
        // The row's button is matched to a shown one by an exactly equal rectangle, so both have
        // to be read from the same layout.
        const bool reachable = std::any_of(buttons.begin(), buttons.end(), [&](const game::ShownButton& shown) {
            return shown.interactable && shown.min == screen.min && shown.size == screen.size;
        });
        const game::StatId id = stats[i].ID();
        const int level = model.GetCurrentLevel(id);
        const game::StatLevelDef next = model.GetLevelDef(id, level + 1);
        // A price equal to the gold still passes; one of zero or less is never bought.
        if (!reachable || next.Price() <= 0 || next.Price() > gold) continue;
        // The lower bound keeps a stat whose value is zero from dividing by zero. As an example,
        // Capacity going from 4 to 5 scores 1 / 4 * 1.25 = 0.3125 and beats Speed going from 2 to
        // 2.5, which scores 0.25.
        const float now = std::max(std::abs(model.GetValue(id)), 1e-3f);
        const float gain = std::abs(next.Value() - model.GetValue(id)) / now * weightOf(id);
        // The first candidate is accepted even with a gain of zero; after that a tie keeps the
        // earlier row.
        if (!best || gain > bestGain) {
            best = centre(screen.min, screen.size);
            bestGain = gain;
        }
    }
    return best;
}
