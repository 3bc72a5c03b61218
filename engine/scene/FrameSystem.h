#pragma once

namespace engine {

class SceneObject;

// A host subsystem (input, physics, tweens, haptics, drawing) the World calls at fixed points of
// every frame, in the order the systems were added.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;

    // Frame start: device events are applied here.
    virtual void input() {}
    // Inside each physics step, after every component's onStep.
    virtual void physicsStep(float dt) { (void)dt; }
    // After the routines resumed (tweens advance here).
    virtual void afterRoutines() {}
    // After every component's onLateFrame.
    virtual void lateFrame() {}
    // Drawing; `interpolation` is the part of a step elapsed since the last physics step (0 to 1).
    virtual void draw(float interpolation) { (void)interpolation; }
    // An object is about to be destroyed (its components' onDestroy ran already).
    virtual void objectDestroyed(SceneObject&) {}
};

}  // namespace engine
