#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

// Identifies one listener of a UiEvent; 0 is never handed out.
using UiListenerId = std::uint64_t;

// A list of listeners without arguments. Listeners may add and remove listeners (themselves too)
// while it is raised: removed ones are not called any more, added ones only from the next raise on.
class UiEvent {
public:
    UiEvent() = default;
    UiEvent(const UiEvent&) = delete;
    UiEvent& operator=(const UiEvent&) = delete;

    UiListenerId add(std::function<void()> listener);
    // False when the id is not (or no longer) a listener of this event.
    bool remove(UiListenerId id);
    std::size_t listenerCount() const;

    // Calls every listener in the order they were added. A listener that throws is logged as an
    // error naming the event and `owner`'s path, and the others still run.
    void raise(const SceneObject& owner, std::string_view eventName);

private:
    struct Listener {
        UiListenerId id = 0;
        std::function<void()> call;
        bool removed = false;
    };

    std::vector<Listener> listeners_;
    std::vector<Listener> added_;  // added while raising
    UiListenerId nextId_ = 1;
    int raising_ = 0;
};

}  // namespace engine
