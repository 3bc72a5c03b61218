#pragma once

#include "core/Event.h"
#include "engine/prefs/Prefs.h"

#include <string>
#include <utility>

namespace game {

// A saved value that loads itself from its world's preference store on its first read, under the key
// "DataValue " followed by its save key. Writing raises OnChangeValue every time and neither loads
// nor saves; Save() puts the value into the store without committing it.
template <class T>
class DataValueSavable {
public:
    static constexpr const char* kKeyPrefix = "DataValue ";

    DataValueSavable(engine::World& world, std::string saveKey) : _world(world), _saveKey(std::move(saveKey)) {}
    virtual ~DataValueSavable() = default;
    DataValueSavable(const DataValueSavable&) = delete;
    DataValueSavable& operator=(const DataValueSavable&) = delete;

    Event<T> OnChangeValue;

    const T& Value() {
        if (!_isLoaded) Load();
        return _value;
    }

    void SetValue(T value) {
        _value = value;
        OnChangeValue.Invoke(std::move(value));
    }

    virtual void Load() { _isLoaded = true; }
    virtual void Save() {}

    const std::string& SaveKey() const { return _saveKey; }
    std::string StoreKey() const { return kKeyPrefix + _saveKey; }

protected:
    engine::PreferenceStore& Store() const { return engine::Prefs::of(_world); }

    T _value{};
    bool _isLoaded = false;

private:
    engine::World& _world;
    std::string _saveKey;
};

}  // namespace game
