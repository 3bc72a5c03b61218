#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UiImage.h"

namespace game {

// A bar that shows a fraction by the fill amount of its `_bar` image, in the fill direction the
// image's template sets. Game code drives it only through SetProgress.
class ProgressBarWidget : public engine::Component {
public:
    void describe(engine::FieldVisitor& visitor) override;

    // `progress` is expected in 0..1 (callers clamp it; the image clamps its fill as well). Not a
    // number shows empty, +infinity full.
    virtual void SetProgress(float progress);

    // The fill shown for `progress`: clamped to 0..1, not-a-number as 0.
    static float ShownProgress(float progress);

    engine::UiImage* Bar() const { return _bar.get(); }
    void SetBar(engine::UiImage* bar) { _bar = engine::Handle<engine::UiImage>(bar); }

private:
    engine::Handle<engine::UiImage> _bar;
    bool _warnedNoBar = false;
};

}  // namespace game
