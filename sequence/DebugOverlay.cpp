/*
 * Builds a column of buttons from one template at start and lets F1 show or hide the panel that
 * holds them. Each button runs one of the class's actions and then closes the panel. The actions
 * reach the level manager or the windows through the main controller, look them up anew at each
 * call and do nothing when they are missing. Every wired button is recorded with its listener id,
 * which gives the next button its row and lets onDestroy undo the wiring.
 */
#include "sequence/DebugOverlay.h"

#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "flow/Level.h"

#include <cmath>
#include <string>

namespace game {

void DebugOverlay::describe(engine::FieldVisitor& visitor) {
    Component::describe(visitor);
    engine::describeField(visitor, "_mainController", _mainController);
    engine::describeField(visitor, "_panel", _panel);
    engine::describeField(visitor, "_buttonTemplate", _buttonTemplate);
    engine::describeField(visitor, "_fpsLabel", _fpsLabel);
}

void DebugOverlay::onStart() {
    if (!_mainController || !_panel || !_buttonTemplate) {
        engine::log::error("[DebugOverlay] '{}' needs _mainController, _panel and _buttonTemplate; F1 opens nothing",
                           sceneObject().path());
        return;
    }
    LevelManagerBase* manager = _mainController->Manager();
    // Without a manager there are no level buttons, but the four general ones below are still
    // added.
    const int levels = manager ? manager->LevelCount() : 0;
    for (int i = 0; i < levels; ++i) {
        // Names and captions count from 1, the list from 0: i = 0 gives "LEVEL 1" and calls
        // JumpToLevel(0).
        AddButton("debug-level-" + std::to_string(i + 1), "LEVEL " + std::to_string(i + 1),
                  [this, i] { JumpToLevel(i); });
    }
    AddButton("debug-hide-ui", "HIDE UI", [this] { SetInterfaceHidden(!_interfaceHidden); });
    // Asks the label for its own state at each click instead of keeping a flag, so it stays right
    // when other code shows or hides the label.
    AddButton("debug-fps", "FPS", [this] { SetFpsShown(!(_fpsLabel && _fpsLabel->sceneObject().activeSelf())); });
    AddButton("debug-win", "WIN", [this] { WinLevel(); });
    AddButton("debug-lose", "LOSE", [this] { LoseLevel(); });
}

void DebugOverlay::AddButton(const std::string& name, const std::string& text, std::function<void()> action) {
    // The row is the number of buttons wired so far: the third button finds 2 entries and sits at
    // -64 * 2 = -128.
    const int row = static_cast<int>(_listeners.size());
    engine::SceneObject* object = _buttonTemplate->instantiate(*_panel, _panel->position(), engine::identityRotation());
    auto* button = object ? object->getComponent<engine::UiButton>() : nullptr;
    if (!button) {
        engine::log::error("[DebugOverlay] the button template has no UiButton on its root");
        return;
    }
    object->setName(name);
    if (auto* rect = object->getComponent<engine::UiRect>())
        rect->setAnchoredPosition({0, -kRowHeight * static_cast<float>(row)});
    // The caption is optional: a template without a "Text" object or a label on it still gives a
    // working button.
    if (engine::SceneObject* face = object->find("Text")) {
        if (auto* label = face->getComponent<engine::UiLabel>()) label->setText(text);
    }
    // An entry closes the overlay, so the player sees what it did.
    _listeners.push_back({button, button->onClick().add([this, action = std::move(action)] {
                              action();
                              if (_panel) _panel->setActive(false);
                          })});
}

void DebugOverlay::onDestroy() {
    for (Listener& listener : _listeners) {
        // The button may be gone before the overlay, so its handle is tested first.
        if (listener.button) listener.button->onClick().remove(listener.id);
    }
}

void DebugOverlay::onFrame() {
    const bool down = engine::input::InputSystem::of(world()).keyboard().isDown(engine::input::Key::F1);
    // Acts only on the change from up to down, so holding F1 for many frames toggles once.
    if (down && !_keyWasDown) Toggle();
    _keyWasDown = down;
    if (_fpsLabel && _fpsLabel->sceneObject().activeInHierarchy()) {
        const double dt = world().clock().deltaTime;
        // Moves a tenth of the way to the newest rate: from 60, a frame of 1/30 s gives 60 + (30 -
        // 60) * 0.1 = 57. A zero frame time is skipped, as it would divide by zero.
        if (dt > 0) _fps += (static_cast<float>(1.0 / dt) - _fps) * kFpsSmoothing;
        _fpsLabel->setText(std::to_string(static_cast<int>(std::lround(_fps))) + " FPS");
    }
}

void DebugOverlay::Toggle() {
    if (_panel) _panel->setActive(!_panel->activeSelf());
}

void DebugOverlay::JumpToLevel(int index) {
    LevelManagerBase* manager = _mainController ? _mainController->Manager() : nullptr;
    if (manager) manager->LoadLevel(index);
}

void DebugOverlay::SetInterfaceHidden(bool hidden) {
    _interfaceHidden = hidden;
    if (SceneUI* ui = _mainController ? _mainController->UI() : nullptr) ui->SetActiveAllWindow(!hidden);
}

void DebugOverlay::SetFpsShown(bool shown) {
    if (_fpsLabel) _fpsLabel->sceneObject().setActive(shown);
}

// Raises the level's own event, so the loss takes the usual way through LevelManagerBase, which
// stops listening at the first completion or loss.
void DebugOverlay::LoseLevel() {
    LevelManagerBase* manager = _mainController ? _mainController->Manager() : nullptr;
    if (game::Level* level = manager ? manager->CurrentLevel() : nullptr) level->OnLevelLosing.Invoke();
}

void DebugOverlay::WinLevel() {
    LevelManagerBase* manager = _mainController ? _mainController->Manager() : nullptr;
    game::Level* level = manager ? manager->CurrentLevel() : nullptr;
    // A level that has not started or is already completing is left alone.
    if (!level || !level->LevelStarted() || level->IsCompleting()) return;
    // With a maximum of 10 and 7 counted, 3 are added; when nothing is missing, 1 is sent instead
    // of zero or a negative amount.
    const int missing = static_cast<int>(level->Progress().MaxValue()) - level->Progress().CurrentValue;
    level->ModifyLevelProgress(missing > 0 ? missing : 1);
}

}  // namespace game
