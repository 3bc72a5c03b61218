#pragma once

namespace game {

// One slice of a controller's behaviour (movement, animation, carrying...), a plain object owned
// by the controller of class T, which forwards its host calls to it: Init on the controller's first
// frame, FrameUpdate each frame, StepUpdate each physics step, DestroyModule at its destruction.
// Target is empty until Init. Overrides call the base operation first. A module whose Init finds
// something it needs missing marks itself unbound, and its controller stops calling it.
template <class T>
class Module {
public:
    virtual ~Module() = default;

    virtual void Init(T* target) { Target = target; }
    virtual void FrameUpdate() {}
    virtual void StepUpdate() {}
    virtual void DestroyModule() {}

    bool IsBound() const { return _bound; }

protected:
    void BindingFailed() { _bound = false; }

    T* Target = nullptr;

private:
    bool _bound = true;
};

}  // namespace game
