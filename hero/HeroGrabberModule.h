#pragma once

#include "core/CompositeDisposable.h"
#include "core/Module.h"
#include "core/StayTrigger.h"
#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "model/StatId.h"

#include <vector>

namespace engine {
class FieldVisitor;
}

namespace game {

class HeroController;
class ISalesman;
class Thing;

// The hero's carried stack: goods and stunned salesmen piled above his hands, one per slot, up to
// the Capacity stat. The grab zone reports what is near every step; an item whose take bar is full
// flies onto the next slot at the height of everything below it. Items leave from the top only (the
// pickup point, a guard's blow). While it holds anything the arms hold the carrying pose, and while
// it is full a "MAX" sign shows above it. An item whose object is gone (destroyed with its level)
// leaves the list the next time the stack reads it, and the items above it close up.
class HeroGrabberModule : public Module<HeroController> {
public:
    static constexpr int kDefaultMaxGrabbed = 3;

    void describe(engine::FieldVisitor& visitor);

    void Init(HeroController* target) override;
    void StepUpdate() override;
    void DestroyModule() override;

    // Removes the top item and returns its object; empty only when the stack holds nothing.
    engine::Handle<engine::SceneObject> GiveAwayThing();

    bool HaveThing() const { return CurrentThings() > 0; }
    // The carried items whose objects still exist.
    int CurrentThings() const;
    int MaxThings() const { return _maxGrabbed; }
    // Height of the top of the stack above the slots' parent.
    float YPos() const { return _yPos; }

private:
    // One carried item: its object, the slot it rides on (a child of the container), its height and
    // how far its origin lies above its bottom (the slot holds the origin).
    struct Carried {
        engine::Handle<engine::SceneObject> object;
        int slot = 0;
        float height = 0;
        float base = 0;
    };

    void OnGrab(engine::SceneObject& obj);
    void OnHeroUpgraded(StatId id);
    void TakeThing(Thing& thing);
    // `root` carries his controller; the stack keeps it, the pickup point delivers it.
    void TakeSalesman(ISalesman& salesman, engine::SceneObject& root);
    // The lowest slot no item rides on, placed `base` above `_yPos`; null (logged once) when there is none.
    engine::SceneObject* FreeSlot(int& index, float base);
    void Push(engine::SceneObject& object, int slot, float height, float base);
    void DropVanished();
    void RefreshInscription();

    engine::Handle<engine::SceneObject> _maxInscription;
    float _maxInscriptionYOffset = 0;
    engine::Handle<StayTrigger> _grabTrigger;
    engine::Handle<engine::SceneObject> _pointsContainer;
    int _maxGrabbed = kDefaultMaxGrabbed;
    engine::Vec3 _leftArmRotation{0};
    engine::Vec3 _rightArmRotation{0};
    std::vector<Carried> _things;
    float _yPos = 0;
    CompositeDisposable _trash;
    bool _reportedMissingSlot = false;
};

}  // namespace game
