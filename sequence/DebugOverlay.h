#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiLabel.h"
#include "sequence/MainController.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

// The level designer's overlay, opened and closed with F1: jump to any level of the list, hide the
// windows, show frames per second, and win or lose the level being played (no part of the game loses
// one).
class DebugOverlay : public engine::Component {
public:
    static constexpr float kRowHeight = 64;
    // Weight of the newest frame in the shown frame rate.
    static constexpr float kFpsSmoothing = 0.1f;

    void describe(engine::FieldVisitor& visitor) override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

    // What the overlay's buttons do, also for tests and tools.
    void Toggle();
    void JumpToLevel(int index);
    void SetInterfaceHidden(bool hidden);
    void SetFpsShown(bool shown);
    void LoseLevel();
    // Counts the deliveries the level still needs, as if they had all arrived.
    void WinLevel();
    bool IsOpen() const { return _panel && _panel->activeSelf(); }

private:
    void AddButton(const std::string& name, const std::string& text, std::function<void()> action);

    engine::Handle<MainController> _mainController;
    engine::Handle<engine::SceneObject> _panel;
    engine::Handle<engine::Template> _buttonTemplate;
    engine::Handle<engine::UiLabel> _fpsLabel;

    struct Listener {
        engine::Handle<engine::UiButton> button;
        engine::UiListenerId id = 0;
    };
    std::vector<Listener> _listeners;
    bool _keyWasDown = false;
    bool _interfaceHidden = false;
    float _fps = 60;
};

}  // namespace game
