#pragma once

#include "core/Event.h"
#include "core/Handler.h"
#include "core/IDisposable.h"
#include "engine/scene/Fields.h"
#include "model/PropertyEquality.h"

#include <utility>

namespace game {

// Handler of a property change: (new value, old value).
template <class T>
using OnPropertyChanged = Handler<T, T>;

// A value that reports every change to its subscribers with the new and the old value.
template <class T>
class ObservableProperty {
public:
    ObservableProperty() = default;
    explicit ObservableProperty(T value) : _value(std::move(value)) {}
    virtual ~ObservableProperty() = default;
    ObservableProperty(ObservableProperty&&) noexcept = default;
    ObservableProperty& operator=(ObservableProperty&&) noexcept = default;

    Event<T, T> OnChanged;

    DisposablePtr Subscribe(OnPropertyChanged<T> call) { return OnChanged.Subscribe(std::move(call)); }

    // Subscribes and calls the handler once with (current, current), so it starts from the value.
    DisposablePtr SubscribeAndInvoke(OnPropertyChanged<T> call) {
        DisposablePtr subscription = OnChanged.Subscribe(call);
        T current = _value;
        T old = _value;
        call(current, old);
        return subscription;
    }

    virtual const T& Value() const { return _value; }

    // Stores the value and raises OnChanged(new, old), unless it equals the current one.
    virtual void SetValue(T value) {
        if (sameValue(_value, value)) return;
        T old = std::move(_value);
        _value = value;
        InvokeChangedEvent(std::move(value), std::move(old));
    }

    // The value as the holder's data sets it.
    void describe(engine::FieldVisitor& v) { engine::describeField(v, "_value", _value); }

protected:
    void InvokeChangedEvent(T newValue, T oldValue) { OnChanged.Invoke(std::move(newValue), std::move(oldValue)); }

    T _value{};
};

}  // namespace game
