#pragma once

#include "engine/scene/Asset.h"

#include <string>
#include <vector>

namespace engine {
class ContentLibrary;
}

namespace game {

// A level list of scenes: the level scenes in play order, of which only those the project builds
// (lists in project.json) count, and a debug scene that replaces them while `_isDebug` is set.
class ScenesContainer : public engine::Asset {
public:
    void describe(engine::FieldVisitor& visitor) override;

    // The listed scenes that the project builds, in list order.
    const std::vector<std::string>& GetScenes(const std::vector<std::string>& builtScenes);
    bool IsDebug() const { return _isDebug; }
    const std::string& DebugSceneLevel() const { return _debugSceneLevel; }

    void SetScenes(std::vector<std::string> scenes) { _allScenes = std::move(scenes); }

    // Throws engine::ContentError naming the file and the field when no listed scene is built.
    void Check(engine::ContentLibrary& library);

private:
    bool _isDebug = false;
    std::string _debugSceneLevel;
    std::vector<std::string> _allScenes;
    std::vector<std::string> _sceneFields;
};

}  // namespace game
