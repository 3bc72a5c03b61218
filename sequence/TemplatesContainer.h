#pragma once

#include "engine/scene/Asset.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Template.h"

#include <vector>

namespace engine {
class ContentLibrary;
}

namespace game {

// The level list: level templates in the order they are played, and a debug level that replaces
// them all while `isDebug` is set.
class TemplatesContainer : public engine::Asset {
public:
    // The list the main scene plays.
    static constexpr const char* kLevelListName = "levels/LevelList";

    void describe(engine::FieldVisitor& visitor) override;

    bool IsDebug() const { return isDebug; }
    const engine::Template* DebugLevel() const { return debugLevel.get(); }
    const std::vector<engine::Handle<engine::Template>>& Levels() const { return levels; }

    // Throws engine::ContentError naming the file and the field when the list holds no level
    // (or the debug flag names no debug level). Unknown template names are refused by the loader.
    void Check(const engine::ContentLibrary& library) const;

    void SetLevels(std::vector<engine::Handle<engine::Template>> list) { levels = std::move(list); }
    // Sets the debug flag with the level it plays (none: clears the flag).
    void SetDebug(engine::Template* level) {
        debugLevel = level;
        isDebug = level != nullptr;
    }

private:
    bool isDebug = false;
    engine::Handle<engine::Template> debugLevel;
    std::vector<engine::Handle<engine::Template>> levels;
};

}  // namespace game
