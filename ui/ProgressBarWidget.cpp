#include "ui/ProgressBarWidget.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

namespace game {

void ProgressBarWidget::describe(engine::FieldVisitor& visitor) {
    Component::describe(visitor);
    engine::describeField(visitor, "_bar", _bar);
}

void ProgressBarWidget::SetProgress(float progress) {
    engine::UiImage* bar = _bar.get();
    if (!bar) {
        // Bars are set every frame while something fills: say it once, not sixty times a second.
        if (!_warnedNoBar) {
            engine::log::error("ProgressBarWidget on '{}' has no _bar image; its progress is not shown",
                               sceneObject().path());
            _warnedNoBar = true;
        }
        return;
    }
    bar->setFillAmount(progress);
}

}  // namespace game
