#pragma once

#include "engine/tween/TweenDriver.h"

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace engine {

// Where a tween's driver lives: built in place when it fits, so starting a common tween allocates
// nothing once the pool is warm, or adopted from the heap when the caller made it there. A slot
// never moves, so it is not copied or moved.
class DriverSlot {
public:
    static constexpr std::size_t kInlineSize = 96;

    DriverSlot() = default;
    ~DriverSlot() { reset(); }
    DriverSlot(const DriverSlot&) = delete;
    DriverSlot& operator=(const DriverSlot&) = delete;

    template <class Driver, class... Args>
    void emplace(Args&&... args) {
        reset();
        if constexpr (sizeof(Driver) <= kInlineSize && alignof(Driver) <= alignof(std::max_align_t)) {
            driver_ = new (storage_) Driver(std::forward<Args>(args)...);
            inPlace_ = true;
        } else {
            adopt(std::make_unique<Driver>(std::forward<Args>(args)...));
        }
    }
    void adopt(std::unique_ptr<TweenDriver> driver) {
        reset();
        heap_ = std::move(driver);
        driver_ = heap_.get();
    }
    void reset() {
        if (inPlace_) driver_->~TweenDriver();
        inPlace_ = false;
        heap_.reset();
        driver_ = nullptr;
    }
    TweenDriver* get() const { return driver_; }
    TweenDriver* operator->() const { return driver_; }

private:
    alignas(std::max_align_t) std::byte storage_[kInlineSize];
    TweenDriver* driver_ = nullptr;
    std::unique_ptr<TweenDriver> heap_;
    bool inPlace_ = false;
};

}  // namespace engine
