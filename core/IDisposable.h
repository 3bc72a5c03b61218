#pragma once

#include <memory>

namespace game {

// Something that can be undone once: a subscription, a group of subscriptions.
//
// Disposables are held as std::shared_ptr<IDisposable> (DisposablePtr): a subscriber may keep one
// subscription in a field to end it early and retain the same pointer in its `_trash` composite;
// disposing twice is harmless. An empty DisposablePtr is "no disposable".
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

using DisposablePtr = std::shared_ptr<IDisposable>;

}  // namespace game
