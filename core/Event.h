#pragma once

#include "core/ActionDisposable.h"
#include "core/Handler.h"
#include "core/IDisposable.h"

#include <memory>
#include <utility>
#include <vector>

namespace game {

// The handler list behind every `On…` event. Handlers run in the order they were added; the same
// handler may be added several times, and Remove takes out its last occurrence. A raise calls the
// list as it stood when the raise began: the list is an immutable vector replaced on every change,
// so raising only takes a reference to it and never allocates (some events fire every physics
// step). A handler that throws ends the raise and the exception reaches the raiser.
//
// Disposables from Subscribe hold the list weakly: disposing one after the event is gone does
// nothing. Events move with their owner but are not copied.
template <class... Args>
class Event {
public:
    using HandlerType = Handler<Args...>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    void Add(HandlerType handler) { slot().Add(std::move(handler)); }

    // Removes the last occurrence of an equal handler; nothing if there is none.
    void Remove(const HandlerType& handler) {
        if (_slot) {
            _slot->Remove(handler);
        }
    }

    // Adds the handler and returns the disposable that removes that same handler.
    DisposablePtr Subscribe(HandlerType handler) {
        Add(handler);
        std::weak_ptr<Slot> weakSlot = _slot;
        return std::make_shared<ActionDisposable>([weakSlot, handler = std::move(handler)] {
            if (auto liveSlot = weakSlot.lock()) {
                liveSlot->Remove(handler);
            }
        });
    }

    void Invoke(Args... args) const {
        if (!_slot) {
            return;
        }
        const std::shared_ptr<const List> snapshot = _slot->handlers;
        if (!snapshot) {
            return;
        }
        for (const HandlerType& handler : *snapshot) {
            handler(args...);
        }
    }

private:
    using List = std::vector<HandlerType>;

    // The current list; empty (null) when no handler is present.
    struct Slot {
        std::shared_ptr<const List> handlers;

        void Add(HandlerType handler) {
            auto next = handlers ? std::make_shared<List>(*handlers) : std::make_shared<List>();
            next->push_back(std::move(handler));
            handlers = std::move(next);
        }

        void Remove(const HandlerType& handler) {
            if (!handlers) {
                return;
            }
            for (auto it = handlers->rbegin(); it != handlers->rend(); ++it) {
                if (*it == handler) {
                    auto next = std::make_shared<List>(*handlers);
                    next->erase(next->begin() + (handlers->rend() - it - 1));
                    handlers = next->empty() ? nullptr : std::move(next);
                    return;
                }
            }
        }
    };

    Slot& slot() {
        if (!_slot) {
            _slot = std::make_shared<Slot>();
        }
        return *_slot;
    }

    std::shared_ptr<Slot> _slot;
};

}  // namespace game
