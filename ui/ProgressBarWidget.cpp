#include "ui/ProgressBarWidget.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace game {

void ProgressBarWidget::describe(engine::FieldVisitor& visitor) {
    Component::describe(visitor);
    engine::describeField(visitor, "_bar", _bar);
}

float ProgressBarWidget::ShownProgress(float progress) {
    // A level without a target reports not-a-number, then +infinity: empty, then full.
    if (std::isnan(progress)) return 0;
    return std::clamp(progress, 0.0f, 1.0f);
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
    bar->setFillAmount(ShownProgress(progress));
}

}  // namespace game
