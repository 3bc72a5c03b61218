#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "input/InputManager.h"

namespace game {

// Draws the virtual joystick the InputManager computes: the base where the drag began (or where a
// floating base was dragged to) and the knob, a child of the base, where the stick points. Shown
// from the manager's OnMove to its OnStop by switching the base's object on and off. Lives on a
// screen-space canvas at pixel size, so world positions are the manager's screen pixels. It only
// reads the manager.
class StickWidget : public engine::Component {
public:
    void describe(engine::FieldVisitor& visitor) override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

    // The manager's events: a drag has started, a drag has ended.
    void OnMove();
    void OnStop();

    // The two images, as the scene data sets them; read on the first frame.
    void SetImages(engine::UiImage* stickBase, engine::UiImage* stick);

private:
    bool Configure();
    void PlaceBase(const InputManager& manager);

    engine::Handle<engine::UiImage> _stickBase;
    engine::Handle<engine::UiImage> _stick;
    engine::Handle<engine::SceneObject> _stickBaseGo;
    engine::Handle<engine::UiRect> _stickBaseRect;
    engine::Handle<engine::UiRect> _stickRect;
    engine::Handle<InputManager> _inputManager;  // the one whose events it listens to
};

}  // namespace game
