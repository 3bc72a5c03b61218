/*
 * Stores listeners and calls them in order while letting them change the list from inside a call.
 * raising_ counts nested raises: while it is above zero, add goes to added_ and remove only marks.
 * The outermost raise applies both kinds of change when it ends.
 */
#include "engine/ui/UiEvent.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <exception>

namespace engine {

UiListenerId UiEvent::add(std::function<void()> listener) {
    if (!listener) {
        log::warn("UiEvent: an empty listener was not added");
        return 0;
    }
    // Ids are not reused, so one kept after its removal cannot hit a later listener.
    const UiListenerId id = nextId_++;
    (raising_ > 0 ? added_ : listeners_).push_back({id, std::move(listener), false});
    return id;
}

bool UiEvent::remove(UiListenerId id) {
    for (auto* list : {&listeners_, &added_}) {
        for (Listener& listener : *list) {
            // A marked listener counts as gone, so removing it twice within one raise gives false
            // the second time.
            if (listener.id != id || listener.removed) continue;
            // While raising, the listener may be the one running: mark it and sweep it afterwards.
            if (raising_ > 0) {
                listener.removed = true;
            } else {
                // This invalidates the loop's iterators, hence the return straight after.
                std::erase_if(*list, [&](const Listener& entry) { return entry.id == id; });
            }
            return true;
        }
    }
    return false;
}

std::size_t UiEvent::listenerCount() const {
    const auto live = [](const Listener& entry) { return !entry.removed; };
    return static_cast<std::size_t>(std::count_if(listeners_.begin(), listeners_.end(), live) +
                                    std::count_if(added_.begin(), added_.end(), live));
}

void UiEvent::raise(const SceneObject& owner, std::string_view eventName) {
    ++raising_;
    // Indexing, not iterators: nothing is appended to listeners_ while raising, so it never moves.
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (listeners_[i].removed) continue;
        try {
            listeners_[i].call();
        } catch (const std::exception& failure) {
            log::error("{} listener on '{}' failed: {}", eventName, owner.path(), failure.what());
        }
    }
    // A listener may raise the same event again; sweeping in that inner raise would shift entries
    // under the outer loop's index.
    if (--raising_ > 0) return;
    std::erase_if(listeners_, [](const Listener& entry) { return entry.removed; });
    for (Listener& entry : added_) {
        // One added and removed within the same raise is dropped without ever being called.
        if (!entry.removed) listeners_.push_back(std::move(entry));
    }
    added_.clear();
}

}  // namespace engine
