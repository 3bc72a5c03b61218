#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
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

// A salesman built as the real one is: his controller on the root, the collider the hero's zones and
// kick find on a body part below it, on the salesmen's layer.
inline FakeSalesman& makeFakeSalesman(engine::World& world, const engine::Vec3& at, const engine::Vec3& size) {
    engine::SceneObject& root = world.createObject("Salesman");
    root.setPosition(at);
    FakeSalesman& salesman = root.addComponent<FakeSalesman>();
    engine::SceneObject& hips = world.createObject("Hips", &root);
    hips.setLayer(10);
    hips.addComponent<engine::BoxCollider>().setSize(size);
    return salesman;
}
