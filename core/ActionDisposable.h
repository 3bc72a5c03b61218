#pragma once

#include "core/IDisposable.h"

#include <functional>

namespace game {

// A disposable that runs one callable on its first Dispose and nothing afterwards.
class ActionDisposable : public IDisposable {
public:
    explicit ActionDisposable(std::function<void()> onDispose);

    // Clears the callable before running it, so it runs at most once even when it disposes this
    // object again or throws.
    void Dispose() override;

private:
    std::function<void()> _onDispose;
};

}  // namespace game
