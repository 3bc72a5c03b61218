#pragma once

#include "engine/log/Log.h"
#include "model/ObservableProperty.h"
#include "model/PersistentPropertySaver.h"

#include <utility>

namespace game {

// An observable value kept in a world's preference store: read once at construction, written
// through on every change, committed by the world's PersistentPropertySaver. `_stored` is what the store holds;
// `_value` may drift from it only when the holder's data was edited directly, which Validate() repairs.
template <class T>
class PersistentProperty : public ObservableProperty<T> {
public:
    const T& Value() const override { return _stored; }

    // Writes the store, notifies the saver, then raises OnChanged(new, old); nothing when unchanged.
    void SetValue(T value) override {
        if (sameValue(_stored, value)) return;
        T old = this->_value;
        Write(value);
        this->_value = value;
        _stored = value;
        this->InvokeChangedEvent(std::move(value), std::move(old));
    }

    // Stores an edited `_value`, raising OnChanged(_value, _value).
    void Validate() {
        if (!sameValue(_stored, this->_value)) SetValue(this->_value);
    }

protected:
    PersistentProperty(engine::World& world, T defaultValue) : _world(&world), _defaultValue(std::move(defaultValue)) {}
    PersistentProperty(PersistentProperty&&) noexcept = default;

    // Takes the stored value without raising anything or writing back.
    void Init() {
        T value = Read(_defaultValue);
        this->_value = value;
        _stored = std::move(value);
    }

    virtual void Write(const T& value) {
        (void)value;
        if (PersistentPropertySaver* saver = PersistentPropertySaver::Instance(*_world)) {
            saver->SomeonePropertyChanged();
        } else {
            engine::log::warn(
                "[PersistentProperty] No PersistentPropertySaver in the scene; the change is "
                "stored but nothing commits it");
        }
    }

    virtual T Read(const T& defaultValue) const = 0;

    engine::World& OwningWorld() const { return *_world; }

private:
    engine::World* _world;
    T _stored{};
    const T _defaultValue;
};

}  // namespace game
