#pragma once

#include "core/Event.h"
#include "core/Handler.h"
#include "core/IDisposable.h"
#include "core/Lock.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace engine {
class SceneObject;
}

namespace game {

// A character's hit points with a maximum, an immunity lock and a heal effect. Health changes only
// through ModifyHealth, FullHeal and SetMaxHealth; every change is announced by the events.
class HealthComponent : public engine::Component {
public:
    Event<> OnDamage;
    Event<> OnDie;
    Event<> OnHealth;
    Event<float> OnChange;

    void describe(engine::FieldVisitor& visitor) override;
    void onCreate() override;

    float Health() const { return _health; }
    float MaxHealth() const { return _maxHealth; }
    // Retain it to refuse damage; release it to take damage again.
    Lock& Immune() { return _immune; }

    // Applies a change of health; false when it was refused (dead, full, or immune to damage).
    bool ModifyHealth(float healthDelta);
    void FullHeal();
    void SetMaxHealth(float maxHp);
    // Shows the heal effect for one second, restarting the second when called again.
    void ShowHealParticles();

    DisposablePtr SubscribeOnDamage(Handler<> call) { return OnDamage.Subscribe(std::move(call)); }
    DisposablePtr SubscribeOnDie(Handler<> call) { return OnDie.Subscribe(std::move(call)); }
    DisposablePtr SubscribeOnHealth(Handler<> call) { return OnHealth.Subscribe(std::move(call)); }
    DisposablePtr SubscribeOnChange(Handler<float> call) { return OnChange.Subscribe(std::move(call)); }

private:
    engine::Routine HealParticles();
    void SetHealParticlesShown(bool shown);

    float _health = 0;
    engine::Handle<engine::SceneObject> _healParticles;
    Lock _immune;
    float _maxHealth = 0;
    engine::RoutineHandle _healParticlesRoutine;
};

}  // namespace game
