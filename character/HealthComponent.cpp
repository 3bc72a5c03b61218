/*
 * Keeps a character's health between changes and tells subscribers about them. ModifyHealth first
 * checks for refusal, then applies and clamps the change, and raises OnChange before the one event
 * that names the outcome.
 */
#include "character/HealthComponent.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

namespace game {

void HealthComponent::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_health", _health);
    engine::describeField(visitor, "_healParticles", _healParticles);
}

// The described starting health also becomes the maximum, so `_health` must be filled in before
// this runs.
void HealthComponent::onCreate() { _maxHealth = _health; }

bool HealthComponent::ModifyHealth(float healthDelta) {
    if (_health <= 0) return false;
    if (healthDelta > 0 && _health >= _maxHealth) return false;
    if (healthDelta < 0 && _immune.IsLocked()) return false;
    _health += healthDelta;
    // Healing 90 of 100 by 25 gives 115, which is cut to 100 before anyone hears of it.
    if (_health > _maxHealth) _health = _maxHealth;
    OnChange.Invoke(_health);
    if (_health <= 0) {
        OnDie.Invoke();
    } else if (healthDelta < 0) {
        OnDamage.Invoke();
    } else if (healthDelta > 0) {
        OnHealth.Invoke();
    }
    return true;
}

void HealthComponent::FullHeal() {
    _health = _maxHealth;
    OnChange.Invoke(_health);
}

void HealthComponent::SetMaxHealth(float maxHp) {
    _maxHealth = maxHp;
    OnChange.Invoke(_health);
}

void HealthComponent::ShowHealParticles() {
    SetHealParticlesShown(false);
    // Without this, the earlier routine would hide the restarted effect too soon.
    stopRoutine(_healParticlesRoutine);
    _healParticlesRoutine = startRoutine(HealParticles());
}

engine::Routine HealthComponent::HealParticles() {
    SetHealParticlesShown(true);
    co_await engine::waitSeconds(1);
    SetHealParticlesShown(false);
}

void HealthComponent::SetHealParticlesShown(bool shown) { _healParticles->setActive(shown); }

}  // namespace game
