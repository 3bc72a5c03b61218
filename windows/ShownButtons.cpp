#include "windows/ShownButtons.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"
#include "windows/MyButton.h"

namespace game {

namespace {

// Below this a group or a scale leaves nothing to see.
constexpr float kInvisible = 0.02f;

struct Visibility {
    bool shown = true;
    bool tappable = true;
};

Visibility visibilityOf(const engine::SceneObject& object) {
    Visibility result;
    float alpha = 1;
    for (const engine::SceneObject* at = &object; at != nullptr; at = at->parent()) {
        if (const auto* canvas = at->getComponent<engine::UiCanvas>(); canvas && !canvas->enabled())
            result.shown = false;
        if (const auto* group = at->getComponent<engine::UiGroup>(); group && group->enabled()) {
            alpha *= group->alpha();
            if (!group->interactable() || !group->blocksPointer()) result.tappable = false;
        }
        if (at->localScale().x < kInvisible || at->localScale().y < kInvisible) result.shown = false;
    }
    if (alpha < kInvisible) result.shown = false;
    return result;
}

}  // namespace

std::vector<ShownButton> ShownButtons(const engine::World& world) {
    std::vector<ShownButton> buttons;
    world.forEachObject([&buttons](engine::SceneObject& object) {
        if (!object.activeInHierarchy()) return;
        const auto* button = object.getComponent<engine::UiButton>();
        const auto* rect = object.getComponent<engine::UiRect>();
        if (!button || !button->enabled() || !rect) return;
        const Visibility visibility = visibilityOf(object);
        if (!visibility.shown) return;
        bool interactable = visibility.tappable && button->interactable();
        if (const auto* own = object.getComponent<MyButton>()) interactable = interactable && own->Interactable();
        const engine::UiScreenRect screen = rect->screenRect();
        buttons.push_back({object.name(), screen.min, screen.size, interactable});
    });
    return buttons;
}

}  // namespace game
