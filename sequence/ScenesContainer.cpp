/*
 * Narrows the listed scenes to those the project builds and rejects a list that leaves none.
 */
#include "sequence/ScenesContainer.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/scene/Fields.h"

#include <algorithm>

namespace game {

void ScenesContainer::describe(engine::FieldVisitor& visitor) {
    Asset::describe(visitor);
    engine::describeField(visitor, "_isDebug", _isDebug);
    engine::describeField(visitor, "_debugSceneLevel", _debugSceneLevel);
    engine::describeField(visitor, "_allScenes", _allScenes);
}

// Refills one member buffer and returns a reference to it, so a later call changes what an earlier
// caller still holds. With A, B, C listed and C, A built, the result is A, C.
const std::vector<std::string>& ScenesContainer::GetScenes(const std::vector<std::string>& builtScenes) {
    _sceneFields.clear();
    for (const std::string& scene : _allScenes) {
        if (std::find(builtScenes.begin(), builtScenes.end(), scene) != builtScenes.end())
            _sceneFields.push_back(scene);
    }
    return _sceneFields;
}

// The debug flag plays no part here: a debug scene does not make up for an empty result.
void ScenesContainer::Check(engine::ContentLibrary& library) {
    if (GetScenes(library.sceneNames()).empty()) {
        throw engine::ContentError(library.fileOf(name()) + ": asset \"" + name() +
                                   "\", field \"_allScenes\": no listed scene is in project.json");
    }
}

}  // namespace game
