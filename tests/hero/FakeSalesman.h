#pragma once

#include "engine/scene/Component.h"
#include "world/ISalesman.h"

#include <functional>

// A stunned salesman as the hero's stack, punch and club hit see him: his answers are set by the
// test, and what the hero does to him is counted.
class FakeSalesman : public engine::Component, public game::ISalesman {
public:
    bool CanTake() override {
        ++asked;
        return barFull;
    }
    bool IsInStun() const override { return inStun; }
    bool CanHeroTake() const override { return heroMayTake; }
    // On the stack he is no longer in his in-stun state.
    void TryHeroTake(engine::SceneObject& slot) override {
        carriedOn = &slot;
        inStun = false;
    }
    float StackYOffset() const override { return yOffset; }
    void HeroPunch() override {
        ++punched;
        inStun = true;
    }
    engine::Vec3 HipsPosition() const override { return sceneObject().position(); }
    void DropFromStack() override {
        ++dropped;
        // Stunned anew, with an empty take bar.
        inStun = true;
        barFull = false;
        if (onDrop) onDrop();
    }

    bool barFull = true;
    bool inStun = true;
    bool heroMayTake = true;
    float yOffset = 0.8f;
    int asked = 0;
    int punched = 0;
    int dropped = 0;
    engine::SceneObject* carriedOn = nullptr;
    std::function<void()> onDrop;
};
