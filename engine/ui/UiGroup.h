#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Settings shared by an element and everything below it: `_alpha` multiplies the colours drawn,
// `_interactable` off silences the buttons (they still catch the pointer), `_blocksPointer` off lets
// the pointer pass through every element of the group to what lies behind. Nested groups multiply
// their alphas and require every flag up the tree.
class UiGroup : public Component {
public:
    void describe(FieldVisitor& visitor) override;

    float alpha() const { return _alpha; }
    // Clamped to 0..1.
    void setAlpha(float alpha);
    bool interactable() const { return _interactable; }
    void setInteractable(bool interactable) { _interactable = interactable; }
    bool blocksPointer() const { return _blocksPointer; }
    void setBlocksPointer(bool blocks) { _blocksPointer = blocks; }

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksPointer = true;
};

}  // namespace engine
