#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace game {

// A billboard: turns its object to the main camera every frame. Subclasses that extend the frame
// update call this one first.
class ItemViewWidget : public engine::Component {
public:
    void onFrame() override;

private:
    engine::SceneObject& CachedTransform();

    engine::Handle<engine::SceneObject> _cachedTransform;
    bool _warnedNoCamera = false;
};

}  // namespace game
