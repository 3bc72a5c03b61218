#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "windows/GameWindow.h"
#include "windows/LosingWindow.h"
#include "windows/VictoryWindow.h"

#include <string>

namespace game {

// Holds the three windows of the main scene and hides them all on its first frame.
class SceneUI : public engine::Component {
public:
    void describe(engine::FieldVisitor& visitor) override;
    void onStart() override;

    void HideAll();
    // Activates or deactivates the three windows' scene objects (the overlay hides the interface).
    void SetActiveAllWindow(bool value);
    // "game", "victory", "losing" or "none": the window that is shown now.
    std::string ShownWindowName() const;

    game::GameWindow* GameWindow() const { return _gameWindow.get(); }
    game::VictoryWindow* VictoryWindow() const { return _victoryWindow.get(); }
    game::LosingWindow* LosingWindow() const { return _losingWindow.get(); }

private:
    engine::Handle<game::GameWindow> _gameWindow;
    engine::Handle<game::VictoryWindow> _victoryWindow;
    engine::Handle<game::LosingWindow> _losingWindow;
};

}  // namespace game
