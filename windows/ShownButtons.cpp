#include "windows/ShownButtons.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"
#include "windows/MyButton.h"

#include <algorithm>
#include <cstddef>
#include <utility>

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

// Where an object sits in the loaded scenes: its scene's index, then its index among its siblings
// from the root down. Comparing places compares the order in which the tree is walked.
std::vector<std::size_t> placeOf(const engine::World& world, const engine::SceneObject& object) {
    std::vector<std::size_t> place;
    const engine::SceneObject* at = &object;
    for (; at->parent() != nullptr; at = at->parent()) {
        const engine::SceneObject& parent = *at->parent();
        for (std::size_t i = 0; i < parent.childCount(); ++i) {
            if (&parent.child(i) == at) place.push_back(i);
        }
    }
    const engine::Scene* scene = at->scene();
    for (std::size_t i = 0; scene && i < scene->rootCount(); ++i) {
        if (&scene->root(i) == at) place.push_back(i);
    }
    for (std::size_t i = 0; i < world.sceneCount(); ++i) {
        if (&world.scene(i) == scene) place.push_back(i);
    }
    std::reverse(place.begin(), place.end());
    return place;
}

void collect(const engine::SceneObject& object, std::vector<ShownButton>& buttons) {
    if (!object.activeInHierarchy()) return;
    const auto* button = object.getComponent<engine::UiButton>();
    const auto* rect = object.getComponent<engine::UiRect>();
    if (button && button->enabled() && rect) {
        const Visibility visibility = visibilityOf(object);
        if (visibility.shown) {
            bool interactable = visibility.tappable && button->interactable();
            if (const auto* own = object.getComponent<MyButton>()) interactable = interactable && own->Interactable();
            const engine::UiScreenRect screen = rect->screenRect();
            buttons.push_back({object.name(), screen.min, screen.size, interactable});
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) collect(object.child(i), buttons);
}

}  // namespace

std::vector<ShownButton> ShownButtons(engine::World& world) {
    // Only the trees below enabled root canvases are drawn; walking them, not the whole world,
    // keeps this cheap enough for the autoplayer to ask every frame.
    std::vector<std::pair<std::vector<std::size_t>, const engine::SceneObject*>> roots;
    for (const engine::Handle<engine::UiCanvas>& handle : engine::UiCanvas::enabledCanvases(world)) {
        const engine::UiCanvas* canvas = handle.get();
        if (canvas && canvas->isRoot())
            roots.emplace_back(placeOf(world, canvas->sceneObject()), &canvas->sceneObject());
    }
    std::sort(roots.begin(), roots.end());
    std::vector<ShownButton> buttons;
    for (const auto& root : roots) collect(*root.second, buttons);
    return buttons;
}

}  // namespace game
