#include "windows/SceneUI.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

namespace game {

void SceneUI::describe(engine::FieldVisitor& visitor) {
    Component::describe(visitor);
    engine::describeField(visitor, "_gameWindow", _gameWindow);
    engine::describeField(visitor, "_victoryWindow", _victoryWindow);
    engine::describeField(visitor, "_losingWindow", _losingWindow);
}

void SceneUI::onStart() { HideAll(); }

void SceneUI::HideAll() {
    if (_gameWindow) _gameWindow->Enable(false, -1, -1);
    if (_victoryWindow) _victoryWindow->Enable(false, -1, -1);
    if (_losingWindow) _losingWindow->Enable(false, -1, -1);
}

void SceneUI::SetActiveAllWindow(bool value) {
    for (CanvasBasedWindow* window :
         {static_cast<CanvasBasedWindow*>(_gameWindow.get()), static_cast<CanvasBasedWindow*>(_victoryWindow.get()),
          static_cast<CanvasBasedWindow*>(_losingWindow.get())}) {
        if (window) window->sceneObject().setActive(value);
    }
}

std::string SceneUI::ShownWindowName() const {
    const auto shown = [](const CanvasBasedWindow* window) {
        return window && window->sceneObject().activeInHierarchy() && window->IsShown();
    };
    if (shown(_gameWindow.get())) return "game";
    if (shown(_victoryWindow.get())) return "victory";
    if (shown(_losingWindow.get())) return "losing";
    return "none";
}

}  // namespace game
