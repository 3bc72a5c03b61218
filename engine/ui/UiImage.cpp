/*
 * Describes the image's fields and sizes its UiRect to the sprite. setNativeSize goes from the
 * world's UiSystem to its sprite sizes and looks the sprite up by name; when a step fails it logs
 * a warning and leaves the rectangle as it was.
 */
#include "engine/ui/UiImage.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSpriteSizes.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void UiImage::describe(FieldVisitor& visitor) {
    Component::describe(visitor);
    describeField(visitor, "_sprite", _sprite);
    spriteIdFrom_ = nullptr;  // the data may have named another sprite
    describeField(visitor, "_color", _color);
    describeField(visitor, "_imageType", _imageType, kUiImageTypeNames);
    describeField(visitor, "_fillMethod", _fillMethod, kUiFillMethodNames);
    describeField(visitor, "_fillAmount", _fillAmount);
    describeField(visitor, "_raycastTarget", _raycastTarget);
    // A visitor can write the field without going through setFillAmount, so the range is enforced
    // again.
    _fillAmount = clamp01(_fillAmount);
}

void UiImage::setFillAmount(float amount) { _fillAmount = clamp01(amount); }

void UiImage::setNativeSize() {
    UiRect* rect = sceneObject().getComponent<UiRect>();
    if (!rect) {
        log::warn("UiImage on '{}' has no UiRect to size", sceneObject().path());
        return;
    }
    if (_sprite.empty()) {
        log::warn("UiImage on '{}' has no sprite, so it has no native size", sceneObject().path());
        return;
    }
    const UiSystem* system = UiSystem::of(world());
    const UiSpriteSizes* sizes = system ? system->spriteSizes() : nullptr;
    // No system, no size source and no entry for the name all end as an empty optional and share
    // the warning below.
    const auto size = sizes ? sizes->spriteSize(_sprite) : std::nullopt;
    if (!size) {
        log::warn("UiImage on '{}': no size known for sprite '{}'", sceneObject().path(), _sprite);
        return;
    }
    rect->setSize(*size);
}

}  // namespace engine
