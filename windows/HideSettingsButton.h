#pragma once

#include "windows/MyButton.h"

namespace game {

// The button that closes the settings panel; its OnClick is what the settings button listens to.
class HideSettingsButton : public MyButton {};

}  // namespace game
