#pragma once

#include "engine/scene/Handle.h"
#include "sequence/LevelManagerBase.h"
#include "sequence/TemplateBasedLevelHolder.h"
#include "sequence/TemplatesContainer.h"

namespace game {

// Levels as templates of the level list, created one at a time under the level holder.
class TemplateBasedLevelManager : public LevelManagerBase {
public:
    void describe(engine::FieldVisitor& visitor) override;
    void onCreate() override;

    int LevelCount() const override;
    void LoadLevel() override;
    void LoadLevel(int id) override;
    void UnloadLevel(bool editor) override;

    void SetLevelParent(TemplateBasedLevelHolder* holder) { _levelParent = holder; }
    void SetTemplatesContainer(TemplatesContainer* container) { _templatesContainer = container; }

private:
    void Create(const engine::Template& level);
    void LevelLoaded();

    engine::Handle<TemplateBasedLevelHolder> _levelParent;
    engine::Handle<TemplatesContainer> _templatesContainer;
};

}  // namespace game
