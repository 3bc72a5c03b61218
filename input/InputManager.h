#pragma once

#include "core/Event.h"
#include "core/IDisposable.h"
#include "core/Singleton.h"
#include "engine/input/InputAction.h"
#include "engine/math/Math.h"
#include "input/DeadZoneInPercent.h"
#include "input/InputControls.h"

#include <memory>
#include <utility>
#include <vector>

namespace game {

// The virtual joystick: a press anywhere inside the input area (the screen minus the dead-zone
// margins) places the stick, and each physics step turns the drag into a direction of length 0 to 1
// in screen axes (X right, Y up). A fixed stick keeps its base where the press began; a floating
// stick drags its base along when the finger goes beyond the radius. Reads the "Hero" map of its
// InputControls. Runs before other components, so a step's readers see this step's direction.
class InputManager : public Singleton<InputManager> {
public:
    static constexpr int kExecutionOrder = -1000;
    static constexpr float kDefaultStickRadius = 200;

    Event<> OnMove;
    Event<> OnStop;
    Event<> OnEnableInput;
    Event<> OnDisableInput;
    Event<> OnSpaceUp;
    Event<> OnSpaceDown;

    void describe(engine::FieldVisitor& visitor) override;
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onStep() override;
    void onDisable() override;
    void onDestroy() override;

    // The pointer position now, in pixels from the bottom-left corner; (0, 0) while input is off.
    engine::Vec2 TouchPosition() const;
    engine::Vec2 CurrentDirection() const { return _currentDirection; }
    engine::Vec2 CachedTouchPosition() const { return _cachedTouchPosition; }
    engine::Vec2 StartTouchPos() const { return _touchStartPos; }
    engine::Vec2 StickBasePos() const { return _touchStartPos; }
    // Where the knob is drawn: base plus deflection for a fixed stick, the finger for a floating one.
    engine::Vec2 StickPos() const;
    float StickRadius() const { return _stickRadius; }
    bool IsInputEnable() const { return _isInputEnable; }
    bool IsMoving() const { return _isTouching && _isInputEnable; }

    // Switches input on (enables the action set, raises OnEnableInput) or off.
    void SetActive(bool isActive);

    DisposablePtr SubscribeOnMove(Handler<> call) { return OnMove.Subscribe(std::move(call)); }
    DisposablePtr SubscribeOnStop(Handler<> call) { return OnStop.Subscribe(std::move(call)); }
    DisposablePtr SubscribeOnSpaceUp(Handler<> call) { return OnSpaceUp.Subscribe(std::move(call)); }
    DisposablePtr SubscribeOnSpaceDown(Handler<> call) { return OnSpaceDown.Subscribe(std::move(call)); }

    // A drag started or ended from code, without the input-area test.
    void InvokeStartDrag(engine::Vec2 currentPosition);
    void InvokeEndDrag();

    // Tuning the scene data sets; read from the first frame on.
    bool IsFixedStick() const { return _isFixedStick; }
    const DeadZoneInPercent& DeadZone() const { return _inputDeadZoneInPercent; }
    void SetStickRadius(float radius) { _stickRadius = radius; }
    void SetFixedStick(bool isFixed) { _isFixedStick = isFixed; }
    void SetDeadZone(const DeadZoneInPercent& deadZone) { _inputDeadZoneInPercent = deadZone; }

private:
    bool IsInInputArea(engine::Vec2 point) const;
    engine::Vec2 ComputeDirection();
    void TouchStart();
    void TouchEnd();
    void SpaceDown() { OnSpaceDown.Invoke(); }
    void SpaceUp() { OnSpaceUp.Invoke(); }
    void Listen(engine::input::InputAction& action, engine::input::InputActionPhase phase,
                void (InputManager::*handler)());

    float _stickRadius = kDefaultStickRadius;
    bool _isFixedStick = true;
    DeadZoneInPercent _inputDeadZoneInPercent;
    engine::Vec2 _cachedTouchPosition{0, 0};
    engine::Vec2 _currentDirection{0, 0};
    engine::Vec2 _touchStartPos{0, 0};
    engine::Vec2 _screenResolution{0, 0};
    std::unique_ptr<InputControls> _heroInput;
    bool _isInputEnable = false;
    bool _isTouching = false;
    std::vector<std::pair<engine::input::InputAction*, engine::input::InputAction::CallbackId>> _callbacks;
};

}  // namespace game
