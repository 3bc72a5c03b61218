/*
 * Wraps a callable as a disposable; an empty callable makes Dispose do nothing.
 */
#include "core/ActionDisposable.h"

#include <utility>

namespace game {

ActionDisposable::ActionDisposable(std::function<void()> onDispose) : _onDispose(std::move(onDispose)) {}

void ActionDisposable::Dispose() {
    auto onDispose = std::exchange(_onDispose, nullptr);
    if (onDispose) {
        onDispose();
    }
}

}  // namespace game
