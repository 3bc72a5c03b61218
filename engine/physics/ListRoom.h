#pragma once

namespace engine {

// Makes room for `needed` items in `list` (a std::vector or one of Bullet's arrays) ahead of the
// step that fills it. Once short it takes half as much again, so a list that keeps growing by an
// item at a time reserves a handful of times, not every step.
template <class List, class Count>
void keepListRoom(List& list, Count needed) {
    if (list.capacity() >= needed) return;
    list.reserve(needed + needed / 2);
}

}  // namespace engine
