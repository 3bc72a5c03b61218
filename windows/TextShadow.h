#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UiLabel.h"

namespace game {

// A text that reads over any scene: its child "Face" is the label the game writes, its child
// "Shadow" a dark copy drawn behind it. Each frame the shadow takes the face's text and fades with it.
class TextShadow : public engine::Component {
public:
    void onCreate() override;
    void onLateFrame() override;

private:
    engine::Handle<engine::UiLabel> _face;
    engine::Handle<engine::UiLabel> _shadow;
    float _shadowAlpha = 1;
};

}  // namespace game
