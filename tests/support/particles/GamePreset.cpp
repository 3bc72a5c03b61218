#include "tests/support/particles/GamePreset.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/particles/ParticlePreset.h"
#include "engine/scene/World.h"

#include <filesystem>

engine::ParticleSettings gamePreset(const std::string& name) {
    engine::TypeRegistry types;
    types.addAsset<engine::ParticlePreset>("ParticlePreset");
    engine::World world;
    engine::ContentLibrary library(world, std::filesystem::path(SHOPRAID_SOURCE_DIR) / "content", types);
    return library.load<engine::ParticlePreset>("particles/" + name).settings();
}
