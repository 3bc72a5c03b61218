/*
 * Numbers objects from 1 and, as each one dies, gives up its handle slot if it had one.
 */
#include "engine/scene/Object.h"

#include "engine/scene/HandleTable.h"

#include <atomic>

namespace engine {

namespace {

std::atomic<std::int32_t> nextId{1};

}  // namespace

Object::Object() : id_(nextId.fetch_add(1, std::memory_order_relaxed)) {}

Object::~Object() {
    if (table_ != 0) HandleTable::release(*this);
}

}  // namespace engine
