/*
 * Fills the type registry with the UI components, pairing each C++ class with the string that
 * content uses to name it.
 */
#include "windows/WindowsTypes.h"

#include "engine/content/TypeRegistry.h"
#include "windows/FlyMoneyView.h"
#include "windows/GameWindow.h"
#include "windows/HideSettingsButton.h"
#include "windows/ImprovementItemWidget.h"
#include "windows/ImprovementsPanel.h"
#include "windows/LosingWindow.h"
#include "windows/MoneyView.h"
#include "windows/MyButton.h"
#include "windows/RowLayout.h"
#include "windows/SceneUI.h"
#include "windows/SettingButton.h"
#include "windows/TextShadow.h"
#include "windows/UiGroupBased.h"
#include "windows/VibroButton.h"
#include "windows/VictoryWindow.h"

namespace game {

// The keys are plain strings, independent of the C++ identifiers: renaming a class leaves its key
// as it was, while changing a key breaks content that still uses the old one. A new component
// needs a line here before content can name it.
void registerWindows(engine::TypeRegistry& types) {
    types.addComponent<UiGroupBased>("UiGroupBased");
    types.addComponent<GameWindow>("GameWindow");
    types.addComponent<VictoryWindow>("VictoryWindow");
    types.addComponent<LosingWindow>("LosingWindow");
    types.addComponent<SceneUI>("SceneUI");
    types.addComponent<MyButton>("MyButton");
    types.addComponent<SettingButton>("SettingButton");
    types.addComponent<HideSettingsButton>("HideSettingsButton");
    // VibroButton derives from MyButton but has its own key, so content chooses between the plain
    // button and the toggle.
    types.addComponent<VibroButton>("VibroButton");
    types.addComponent<ImprovementsPanel>("ImprovementsPanel");
    types.addComponent<ImprovementItemWidget>("ImprovementItemWidget");
    types.addComponent<MoneyView>("MoneyView");
    types.addComponent<FlyMoneyView>("FlyMoneyView");
    types.addComponent<TextShadow>("TextShadow");
    types.addComponent<RowLayout>("RowLayout");
}

}  // namespace game
