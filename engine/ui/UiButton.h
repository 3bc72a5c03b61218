#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Turns pointer events on the element (or anything below it that catches the pointer) into
// events: pointer down on a press over it, pointer up on the release of that press wherever it
// happens, click when that release is over it too, pointer exit when the pressing pointer leaves
// it. A button that is not interactable, or under a group that is not, raises none of them but
// still catches the pointer. The UiSystem raises them; listeners run inside its pointer calls.
class UiButton : public Component {
public:
    void describe(FieldVisitor& visitor) override;

    bool interactable() const { return _interactable; }
    void setInteractable(bool interactable) { _interactable = interactable; }

    UiEvent& onClick() { return onClick_; }
    UiEvent& onPointerDown() { return onPointerDown_; }
    UiEvent& onPointerUp() { return onPointerUp_; }
    UiEvent& onPointerExit() { return onPointerExit_; }

private:
    bool _interactable = true;
    UiEvent onClick_;
    UiEvent onPointerDown_;
    UiEvent onPointerUp_;
    UiEvent onPointerExit_;
};

}  // namespace engine
