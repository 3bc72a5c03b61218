/*
 * Exposes the level list's fields to the engine and checks the list, throwing at the first problem
 * found.
 */
#include "sequence/TemplatesContainer.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/scene/Fields.h"

namespace game {

void TemplatesContainer::describe(engine::FieldVisitor& visitor) {
    Asset::describe(visitor);
    engine::describeField(visitor, "isDebug", isDebug);
    engine::describeField(visitor, "debugLevel", debugLevel);
    engine::describeField(visitor, "levels", levels);
}

// TemplateBasedLevelManager uses the entries without a null test of its own, so a list has to pass
// here before it is played.
void TemplatesContainer::Check(const engine::ContentLibrary& library) const {
    const std::string where = library.fileOf(name()) + ": asset \"" + name() + "\", field ";
    if (levels.empty()) throw engine::ContentError(where + "\"levels\": the list holds no level");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // The index counts from 0: an empty second entry is reported as levels[1].
        if (!levels[i]) throw engine::ContentError(where + "\"levels[" + std::to_string(i) + "]\": no level template");
    }
    if (isDebug && !debugLevel)
        throw engine::ContentError(where + "\"debugLevel\": isDebug is set but no level is named");
}

}  // namespace game
