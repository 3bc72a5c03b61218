#pragma once

#include "core/IDisposable.h"

#include <vector>

namespace game {

// The disposables an object collects (its `_trash`), disposed together when it is torn down.
// Stays usable after Dispose: what is retained later goes with the next Dispose.
class CompositeDisposable : public IDisposable {
public:
    // An empty pointer is accepted here and reported by the next Dispose.
    void Retain(DisposablePtr disposable);

    // Disposes everything in the order of retention, then empties the list. A disposable that
    // throws ends the pass and leaves the list as it is; an empty one throws std::logic_error.
    void Dispose() override;

private:
    std::vector<DisposablePtr> _disposables;
};

}  // namespace game
