#pragma once

#include "engine/scene/Handle.h"
#include "engine/ui/UiImage.h"
#include "windows/MyButton.h"

#include <string>

namespace game {

// Switches vibration on and off and shows the state with one of two sprites. The click that turns
// vibration off plays no haptic; the one that turns it on plays one.
class VibroButton : public MyButton {
public:
    void describe(engine::FieldVisitor& visitor) override;
    void onStart() override;

    void ClickButton() override;
    void ChangeImage();

private:
    engine::Handle<engine::UiImage> _targetImage;
    std::string _onImage;
    std::string _offImage;
};

}  // namespace game
