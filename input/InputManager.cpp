/*
 * Turns pointer presses into a drag and the drag into a direction. Action callbacks subscribed in
 * onStart set or clear the touching flag and raise OnMove and OnStop; onStep then caches the
 * pointer position and computes the direction from it and the drag's base, in that order. With
 * input switched off or no touch, the direction becomes zero at the next step.
 */
#include "input/InputManager.h"

#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace game {

using engine::Vec2;
using engine::input::InputAction;
using engine::input::InputActionPhase;

void InputManager::describe(engine::FieldVisitor& visitor) {
    Singleton::describe(visitor);
    engine::describeField(visitor, "_stickRadius", _stickRadius);
    engine::describeField(visitor, "_isFixedStick", _isFixedStick);
    engine::describeField(visitor, "_inputDeadZoneInPercent", _inputDeadZoneInPercent);
}

// The controls exist only from here on, which is why SetActive and TouchPosition test the pointer
// first.
void InputManager::onCreate() {
    Singleton::onCreate();
    _heroInput = std::make_unique<InputControls>(engine::input::InputSystem::of(world()));
}

void InputManager::onEnable() { SetActive(true); }

void InputManager::onDisable() { SetActive(false); }

void InputManager::onStart() {
    _screenResolution = engine::input::InputSystem::of(world()).screenSize();
    // The negated test also catches NaN, which a plain `<= 0` would let through; ComputeDirection
    // divides by this value.
    if (!(_stickRadius > 0)) {
        engine::log::error("[InputManager] _stickRadius on '{}' must be positive, not {}; {} is used.",
                           sceneObject().path(), _stickRadius, kDefaultStickRadius);
        _stickRadius = kDefaultStickRadius;
    }
    HeroActions& hero = _heroInput->Hero();
    Listen(hero.TouchButton(), InputActionPhase::Started, &InputManager::TouchStart);
    Listen(hero.TouchButton(), InputActionPhase::Cancelled, &InputManager::TouchEnd);
    Listen(hero.Space(), InputActionPhase::Started, &InputManager::SpaceDown);
    Listen(hero.Space(), InputActionPhase::Cancelled, &InputManager::SpaceUp);
}

void InputManager::onStep() {
    _cachedTouchPosition = TouchPosition();
    _currentDirection = ComputeDirection();
}

// The callbacks capture `this`, so they have to be unsubscribed before the component goes away.
void InputManager::onDestroy() {
    for (auto& [action, id] : _callbacks) action->unsubscribe(id);
    _callbacks.clear();
    Singleton::onDestroy();
}

void InputManager::Listen(InputAction& action, InputActionPhase phase, void (InputManager::*handler)()) {
    _callbacks.emplace_back(&action, action.subscribe(phase, [this, handler](InputAction&) { (this->*handler)(); }));
}

Vec2 InputManager::TouchPosition() const {
    return _heroInput ? _heroInput->Hero().TouchPosition().readVec2() : Vec2{0, 0};
}

// With the base at (300, 300), direction (0.5, 0) and radius 200, a fixed stick's knob is at (400,
// 300).
Vec2 InputManager::StickPos() const {
    return _isFixedStick ? _touchStartPos + _currentDirection * _stickRadius : _cachedTouchPosition;
}

void InputManager::SetActive(bool isActive) {
    _isInputEnable = isActive;
    if (isActive) {
        if (_heroInput) _heroInput->Enable();
        OnEnableInput.Invoke();
    } else {
        if (_heroInput) _heroInput->Disable();
        OnDisableInput.Invoke();
    }
}

void InputManager::InvokeStartDrag(Vec2 currentPosition) {
    _touchStartPos = currentPosition;
    _isTouching = true;
    OnMove.Invoke();
}

void InputManager::InvokeEndDrag() {
    _isTouching = false;
    OnStop.Invoke();
}

// The borders count as inside: on a width of 1000 with left and right at 0.1, x from 100 to 900
// passes.
bool InputManager::IsInInputArea(Vec2 point) const {
    const float width = _screenResolution.x;
    const float height = _screenResolution.y;
    const DeadZoneInPercent& zone = _inputDeadZoneInPercent;
    return point.x >= zone.left * width && point.x <= width - width * zone.right && point.y >= zone.down * height &&
           point.y <= height - height * zone.up;
}

Vec2 InputManager::ComputeDirection() {
    if (!_isInputEnable || !_isTouching) return {0, 0};
    const Vec2 drag = _cachedTouchPosition - _touchStartPos;
    const float radius = _stickRadius;
    const bool beyondRadius = glm::dot(drag, drag) > radius * radius;
    // With radius 200, a drag of (100, 0) gives (0.5, 0), while (300, 400), of length 500, is cut
    // to (0.6, 0.8).
    if (_isFixedStick) return beyondRadius ? glm::normalize(drag) : drag / radius;
    if (beyondRadius) {
        // Pulls the base to one radius behind the finger: base (0, 0), finger (500, 0) and radius
        // 200 move it to (300, 0), and the direction below becomes (1, 0).
        _touchStartPos = _cachedTouchPosition + radius * glm::normalize(_touchStartPos - _cachedTouchPosition);
    }
    return (_cachedTouchPosition - _touchStartPos) / radius;
}

void InputManager::TouchStart() {
    _touchStartPos = TouchPosition();
    if (!IsInInputArea(_touchStartPos)) return;
    _isTouching = true;
    engine::log::debug("[InputManager] drag starts at ({}, {})", _touchStartPos.x, _touchStartPos.y);
    OnMove.Invoke();
}

// The release ends the drag wherever the base lies: a floating base dragged into a margin must not
// leave the hero walking with no finger down. A press in a margin started nothing, so its release
// has nothing to end.
void InputManager::TouchEnd() {
    if (!_isTouching) return;
    // Cleared before OnStop so that listeners already see IsMoving() false; _currentDirection
    // keeps its last value until the next onStep.
    _isTouching = false;
    engine::log::debug("[InputManager] drag ends with direction ({}, {})", _currentDirection.x, _currentDirection.y);
    OnStop.Invoke();
}

}  // namespace game
