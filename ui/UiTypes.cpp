/*
 * Makes the UI widget classes available to content by pairing each one with a name string, which
 * has to match the name that content files use.
 */
#include "ui/UiTypes.h"

#include "engine/content/TypeRegistry.h"
#include "ui/BarWithPointerWidget.h"
#include "ui/ItemViewWidget.h"
#include "ui/ProgressBarLookAtCameraWidget.h"
#include "ui/ProgressBarWidget.h"

namespace game {

void registerUi(engine::TypeRegistry& types) {
    types.addComponent<ProgressBarWidget>("ProgressBarWidget");
    types.addComponent<BarWithPointerWidget>("BarWithPointerWidget");
    types.addComponent<ProgressBarLookAtCameraWidget>("ProgressBarLookAtCameraWidget");
    types.addComponent<ItemViewWidget>("ItemViewWidget");
}

}  // namespace game
