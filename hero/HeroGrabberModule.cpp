/*
 * Keeps the carried items in a list ordered from bottom to top, with `_yPos` as the sum of their
 * heights. The trigger's event enters at OnGrab, which tells a good from a salesman; the matching
 * take method asks for a slot, records the item and then hands the slot to it. GiveAwayThing pops
 * the end of the list, and DropVanished restacks the rest after an object disappears. Init
 * subscribes to the trigger and to stat upgrades, and DestroyModule ends both subscriptions.
 */
#include "hero/HeroGrabberModule.h"

#include "core/SceneObjectExtensions.h"
#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "hero/HeroController.h"
#include "model/GameSession.h"
#include "world/ISalesman.h"
#include "world/Thing.h"

#include <algorithm>

namespace game {

namespace {

// A carried object destroyed with its level (or by anything else) no longer counts.
bool isGone(const engine::Handle<engine::SceneObject>& object) {
    // An object being destroyed can still be reached through its handle, so the null test alone
    // would count it as carried.
    const engine::SceneObject* live = object.get();
    return live == nullptr || live->isDestroying();
}

}  // namespace

void HeroGrabberModule::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_maxInscription", _maxInscription);
    engine::describeField(visitor, "_maxInscriptionYOffset", _maxInscriptionYOffset);
    engine::describeRequired(visitor, "_grabTrigger", _grabTrigger);
    engine::describeRequired(visitor, "_pointsContainer", _pointsContainer);
    engine::describeField(visitor, "_maxGrabbed", _maxGrabbed);
    engine::describeField(visitor, "_leftArmRotation", _leftArmRotation);
    engine::describeField(visitor, "_rightArmRotation", _rightArmRotation);
}

void HeroGrabberModule::Init(HeroController* target) {
    Module::Init(target);
    if (StayTrigger* trigger = _grabTrigger.get()) {
        trigger->OnInteractObject.Add(Handler<engine::SceneObject&>(this, &HeroGrabberModule::OnGrab));
    } else {
        engine::log::error("[HeroGrabberModule] '{}' has no _grabTrigger; the hero never takes anything.",
                           target->sceneObject().path());
    }
    // Taking and giving never allocate: the list has room for every slot.
    if (const engine::SceneObject* container = _pointsContainer.get()) _things.reserve(container->childCount());
    if (GameSession* session = GameSession::Instance(Target->world())) {
        _trash.Retain(
            session->StatsModel().SubscribeOnUpgraded(Handler<StatId>(this, &HeroGrabberModule::OnHeroUpgraded)));
        // Called by hand so that the current Capacity applies from the start, not only after the
        // next upgrade.
        OnHeroUpgraded(StatId::Capacity);
    } else {
        engine::log::error("[HeroGrabberModule] No GameSession in the scene; the stack holds {}.", _maxGrabbed);
    }
}

void HeroGrabberModule::DestroyModule() {
    Module::DestroyModule();
    if (StayTrigger* trigger = _grabTrigger.get()) {
        trigger->OnInteractObject.Remove(Handler<engine::SceneObject&>(this, &HeroGrabberModule::OnGrab));
    }
    _trash.Dispose();
}

// Upgrades of other stats are ignored. The cast cuts the value to a whole number, so 4.9 lets him
// carry 4. Items already held above a lower limit stay, since the limit only stops new ones.
void HeroGrabberModule::OnHeroUpgraded(StatId id) {
    if (id != StatId::Capacity) return;
    _maxGrabbed = static_cast<int>(GameSession::Instance(Target->world())->StatsModel().GetValue(StatId::Capacity, -1));
}

void HeroGrabberModule::StepUpdate() {
    Module::StepUpdate();
    // Done every step, so the pile closes up even while nothing is taken or given.
    DropVanished();
    HeroPhysicsAnimatorModule& animator = Target->HeroPhysicsAnimator();
    if (HaveThing()) {
        // Safe to repeat each step, since the call returns at once when the flag is unchanged and
        // so starts one crossfade per change. The poses must be set again after every switch,
        // because turning the copy back on clears them.
        animator.SetIsArmsAnimEnable(false);
        animator.SetRightArmRotation(_rightArmRotation);
        animator.SetLeftArmRotation(_leftArmRotation);
    } else {
        animator.SetIsArmsAnimEnable(true);
    }
}

void HeroGrabberModule::OnGrab(engine::SceneObject& obj) {
    // Vanished items go first, so that `_yPos` and the free slots are right before a new item is
    // placed.
    DropVanished();
    if (CurrentThings() >= _maxGrabbed) return;
    if (Thing* thing = obj.getComponent<Thing>()) {
        if (thing->CanTake()) TakeThing(*thing);
        // A good ends the search even when it cannot be taken yet; its parents are not searched
        // for a salesman.
        return;
    }
    engine::SceneObject* root = nullptr;
    // The trigger may report a part of the salesman's body, so the search climbs the parents;
    // `root` receives the object to be stored in the stack.
    ISalesman* salesman = SceneObjectExtensions::GetInterfaceInParent<ISalesman>(obj, &root);
    if (salesman != nullptr && salesman->CanTake()) TakeSalesman(*salesman, *root);
}

void HeroGrabberModule::TakeThing(Thing& thing) {
    if (!thing.IsActive()) return;
    int index = 0;
    // The slot is placed before Push raises `_yPos`, so the item rests on the old top. With
    // `_yPos` 0.8, a good of height 0.4 and base depth 0.1 gets its slot at 0.9, and the top
    // becomes 1.2.
    engine::SceneObject* slot = FreeSlot(index, thing.BaseDepth());
    if (slot == nullptr) return;
    Push(thing.sceneObject(), index, thing.YOffset(), thing.BaseDepth());
    thing.Connect(*slot);
}

void HeroGrabberModule::TakeSalesman(ISalesman& salesman, engine::SceneObject& root) {
    // Tested before a slot is sought, so a refusal leaves the stack and the slots as they were.
    if (!salesman.CanHeroTake() || !salesman.IsInStun()) return;
    // His hips, which the slot holds, lie in the middle of his curled body.
    const float base = salesman.StackYOffset() * 0.5f;
    int index = 0;
    engine::SceneObject* slot = FreeSlot(index, base);
    if (slot == nullptr) return;
    Push(root, index, salesman.StackYOffset(), base);
    salesman.TryHeroTake(*slot);
}

// Does not reserve the slot: it counts as used only once Push has stored its index, so the caller
// must push before asking again. A slot's number says nothing about its height. If slots 0, 1 and
// 2 are used and the item on 1 vanishes, the next item rides on slot 1 but lies on top of the
// pile.
engine::SceneObject* HeroGrabberModule::FreeSlot(int& index, float base) {
    engine::SceneObject* container = _pointsContainer.get();
    const std::size_t slots = container != nullptr ? container->childCount() : 0;
    // Items leave from the top, so this is child number count - 1 of the new count; after a vanished
    // item it is the one that item left.
    for (std::size_t i = 0; i < slots; ++i) {
        const bool used = std::any_of(_things.begin(), _things.end(),
                                      [&](const Carried& carried) { return carried.slot == static_cast<int>(i); });
        if (used) continue;
        index = static_cast<int>(i);
        engine::SceneObject& slot = container->child(i);
        slot.setLocalPosition({0, _yPos + base, 0});
        return &slot;
    }
    // The trigger can ask again every step, so the flag keeps the log to one line.
    if (!_reportedMissingSlot) {
        _reportedMissingSlot = true;
        engine::log::error("[HeroGrabberModule] '{}' has {} slots in _pointsContainer; a stack of {} needs more.",
                           Target->sceneObject().path(), slots, _maxGrabbed);
    }
    return nullptr;
}

// `_yPos` is raised before the sign is refreshed, because the sign is placed from the new top.
void HeroGrabberModule::Push(engine::SceneObject& object, int slot, float height, float base) {
    _things.push_back({engine::Handle<engine::SceneObject>(&object), slot, height, base});
    _yPos += height;
    RefreshInscription();
}

engine::Handle<engine::SceneObject> HeroGrabberModule::GiveAwayThing() {
    // Clears dead entries first, so the last one left is a live object and an empty handle means
    // an empty stack.
    DropVanished();
    if (_things.empty()) return {};
    // Copied, because pop_back destroys the entry while its height and object are still needed.
    const Carried top = _things.back();
    _things.pop_back();
    _yPos -= top.height;
    RefreshInscription();
    return top.object;
}

// Counts live objects and not the list's size, since a const call cannot remove the vanished ones.
int HeroGrabberModule::CurrentThings() const {
    return static_cast<int>(
        std::count_if(_things.begin(), _things.end(), [](const Carried& carried) { return !isGone(carried.object); }));
}

// remove_if keeps the order of the items left, so the list still runs from bottom to top. With
// heights 0.4, 0.5 and 0.3 and bases of 0, losing the middle item lowers the top item's slot from
// 0.9 to 0.4 and `_yPos` from 1.2 to 0.7.
void HeroGrabberModule::DropVanished() {
    const auto gone = std::remove_if(_things.begin(), _things.end(), [](const Carried& c) { return isGone(c.object); });
    if (gone == _things.end()) return;
    _things.erase(gone, _things.end());
    // The items left close up: each slot in use sits on the heights of the items below it.
    engine::SceneObject* container = _pointsContainer.get();
    const std::size_t slots = container != nullptr ? container->childCount() : 0;
    _yPos = 0;
    for (const Carried& carried : _things) {
        const auto slot = static_cast<std::size_t>(carried.slot);
        // A slot that no longer exists is skipped, but its item's height still counts for those
        // above.
        if (slot < slots) container->child(slot).setLocalPosition({0, _yPos + carried.base, 0});
        _yPos += carried.height;
    }
    RefreshInscription();
}

void HeroGrabberModule::RefreshInscription() {
    engine::SceneObject* inscription = _maxInscription.get();
    if (inscription == nullptr) return;
    const bool full = CurrentThings() >= _maxGrabbed;
    // The sign is moved only while it is to be shown, and moved before it is switched on, so it
    // appears at the right height.
    if (full) inscription->setLocalPosition({0, _yPos + _maxInscriptionYOffset, 0});
    if (inscription->activeSelf() != full) inscription->setActive(full);
}

}  // namespace game
