#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the staff's components (the salesmen's and the guards' controllers) under their class names.
void registerStaff(engine::TypeRegistry& types);

}  // namespace game
