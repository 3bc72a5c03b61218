#pragma once

namespace engine {

class TypeRegistry;

// Registers every engine component and asset class under its class name, so content files can name
// them. The program and the tests that load content call it once per registry.
void registerEngineTypes(TypeRegistry& registry);

}  // namespace engine
