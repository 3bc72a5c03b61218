#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UiImage.h"
#include "ui/ProgressBarWidget.h"

namespace game {

// A progress bar with a pointer image that travels along it: at progress p the pointer's anchored
// position lies at p of the way from `_startPosPointer` to `_endPosPointer` (p clamped to 0..1).
class BarWithPointerWidget : public ProgressBarWidget {
public:
    void describe(engine::FieldVisitor& visitor) override;
    void SetProgress(float progress) override;

    engine::UiImage* Pointer() const { return _pointer.get(); }
    void SetPointer(engine::UiImage* pointer) { _pointer = engine::Handle<engine::UiImage>(pointer); }
    void SetPointerTravel(engine::Vec2 start, engine::Vec2 end);

private:
    engine::Handle<engine::UiImage> _pointer;
    engine::Vec2 _startPosPointer{0, 0};
    engine::Vec2 _endPosPointer{0, 0};
    bool _warnedNoPointer = false;
};

}  // namespace game
