#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the game's widgets for content files: ProgressBarWidget,
// BarWithPointerWidget, ProgressBarLookAtCameraWidget and ItemViewWidget.
void registerUi(engine::TypeRegistry& types);

}  // namespace game
