/*
 * Keeps parameter values in a small unsorted list that is searched from the front. set overwrites
 * an existing entry before it would add one, so each id occurs at most once.
 */
#include "engine/animation/AnimationParameters.h"

namespace engine {

void AnimationParameters::set(int id, float value) {
    for (Entry& entry : entries_) {
        if (entry.id == id) {
            entry.value = value;
            return;
        }
    }
    entries_.push_back({id, value});
}

float AnimationParameters::get(int id) const {
    const Entry* entry = find(id);
    return entry ? entry->value : 0.0f;
}

const AnimationParameters::Entry* AnimationParameters::find(int id) const {
    for (const Entry& entry : entries_) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

}  // namespace engine
