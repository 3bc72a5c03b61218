/*
 * Keeps a pool of item objects in step with a list. SetData() first grows CreatedItems to the
 * list's length through Create(), then walks the pool by index, so entry i is drawn by item i.
 * Items past the end of the list stay in the pool for a later, longer one.
 */
#pragma once

#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "windows/IItemRenderer.h"

#include <type_traits>
#include <vector>

namespace game {

// Fills a container with one item per entry of a list: creates items from the template as the list
// grows, fills and shows the first ones, hides the surplus. Items are never destroyed.
template <class TDataType, class TItemType>
class DataGroup {
    static_assert(std::is_base_of_v<IItemRenderer<TDataType>, TItemType>, "items render the data type");

public:
    DataGroup(const engine::Template& itemTemplate, engine::SceneObject& container)
        : _template(&itemTemplate), _container(&container) {}
    virtual ~DataGroup() = default;

    virtual void SetData(const std::vector<TDataType>& data) {
        while (CreatedItems.size() < data.size()) {
            // A failed creation ends the call before any item is filled, so the existing items
            // keep what they showed.
            if (!Create()) return;
        }
        for (std::size_t i = 0; i < CreatedItems.size(); ++i) {
            TItemType* item = CreatedItems[i].get();
            if (!item) continue;
            // With 5 items and 3 entries, items 0 to 2 are filled and shown, 3 and 4 are hidden.
            if (i < data.size()) {
                // Filled before it is activated, so a hidden item does not come back with an
                // earlier entry's data.
                item->SetData(data[i], static_cast<int>(i));
                item->sceneObject().setActive(true);
            } else {
                item->sceneObject().setActive(false);
            }
        }
    }

    const std::vector<engine::Handle<TItemType>>& Items() const { return CreatedItems; }

protected:
    std::vector<engine::Handle<TItemType>> CreatedItems;

private:
    bool Create() {
        if (!_container) return false;
        engine::SceneObject* object =
            _template->instantiate(*_container, _container->position(), engine::identityRotation());
        TItemType* item = object ? object->getComponent<TItemType>() : nullptr;
        if (!item) {
            engine::log::error("[DataGroup] the item template under '{}' has no item component", _container->path());
            return false;
        }
        CreatedItems.emplace_back(item);
        return true;
    }

    // A plain pointer, so the template has to outlive the group.
    const engine::Template* _template;
    engine::Handle<engine::SceneObject> _container;
};

}  // namespace game
