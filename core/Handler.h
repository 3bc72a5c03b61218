#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

namespace game {

// One handler of an Event<Args...>: a callable with an identity, so that removing a handler finds
// the one that was added.
//   - Bound from (object, member function): equal to every handler bound to the same pair.
//   - Made from a plain function pointer: equal to every handler of the same function.
//   - Made from any other callable (a lambda): equal only to its own copies.
// Copies share the bound callable; calling does not allocate.
template <class... Args>
class Handler {
public:
    template <class Object, class Method>
    requires std::is_member_function_pointer_v<Method> && std::invocable<Method, Object*, Args&...> Handler(
        Object* object, Method method) {
        if (object == nullptr) {
            throw std::invalid_argument("Handler: member function bound to a null object");
        }
        if (method == nullptr) {
            throw std::invalid_argument("Handler: null member function");
        }
        _target = std::make_shared<const MemberTarget<Object, Method>>(object, method);
    }

    template <class Result, class... Params>
    requires std::invocable<Result (*)(Params...), Args&...> Handler(Result (*function)(Params...)) {
        if (function == nullptr) {
            throw std::invalid_argument("Handler: null function");
        }
        _target = std::make_shared<const FunctionTarget<Result (*)(Params...)>>(function);
    }

    // By value, so that no forwarding reference competes with the copy and move constructors.
    template <class Callable>
    requires(!std::same_as<Callable, Handler> && !std::is_pointer_v<Callable> && std::invocable<Callable&, Args&...>)
        Handler(Callable call) {
        if constexpr (std::is_same_v<Callable, std::function<void(Args...)>>) {
            if (!call) {
                throw std::invalid_argument("Handler: empty std::function");
            }
        }
        _target = std::make_shared<const CallableTarget<Callable>>(std::move(call));
    }

    void operator()(Args&... args) const { _target->Call(args...); }

    friend bool operator==(const Handler& a, const Handler& b) {
        return a._target == b._target || a._target->Equals(*b._target);
    }

private:
    class Target {
    public:
        virtual ~Target() = default;
        virtual void Call(Args&... args) const = 0;
        // Whether `other` calls the same operation on the same object; identity is checked before.
        virtual bool Equals(const Target& other) const = 0;
    };

    template <class Object, class Method>
    class MemberTarget final : public Target {
    public:
        MemberTarget(Object* object, Method method) : _object(object), _method(method) {}
        void Call(Args&... args) const override { std::invoke(_method, _object, args...); }
        bool Equals(const Target& other) const override {
            if (typeid(other) != typeid(*this)) {
                return false;
            }
            const auto& member = static_cast<const MemberTarget&>(other);
            return member._object == _object && member._method == _method;
        }

    private:
        Object* _object;
        Method _method;
    };

    template <class Function>
    class FunctionTarget final : public Target {
    public:
        explicit FunctionTarget(Function function) : _function(function) {}
        void Call(Args&... args) const override { _function(args...); }
        bool Equals(const Target& other) const override {
            return typeid(other) == typeid(*this) && static_cast<const FunctionTarget&>(other)._function == _function;
        }

    private:
        Function _function;
    };

    template <class Callable>
    class CallableTarget final : public Target {
    public:
        explicit CallableTarget(Callable call) : _call(std::move(call)) {}
        void Call(Args&... args) const override { _call(args...); }
        bool Equals(const Target&) const override { return false; }

    private:
        mutable Callable _call;
    };

    std::shared_ptr<const Target> _target;
};

}  // namespace game
