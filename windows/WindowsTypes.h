#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the windows, buttons, the upgrades panel, the money views and the settings buttons
// for content files, under their class names.
void registerWindows(engine::TypeRegistry& types);

}  // namespace game
