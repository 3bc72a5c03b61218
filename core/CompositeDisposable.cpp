#include "core/CompositeDisposable.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace game {

void CompositeDisposable::Retain(DisposablePtr disposable) { _disposables.push_back(std::move(disposable)); }

void CompositeDisposable::Dispose() {
    // Indexed, with a copy of each pointer: a disposable may retain into or dispose this composite.
    for (std::size_t i = 0; i < _disposables.size(); ++i) {
        DisposablePtr disposable = _disposables[i];
        if (!disposable) {
            throw std::logic_error("CompositeDisposable: retained disposable #" + std::to_string(i) +
                                   " is empty (Retain was given no disposable)");
        }
        disposable->Dispose();
    }
    _disposables.clear();
}

}  // namespace game
