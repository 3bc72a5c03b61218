#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiFillPart.h"
#include "engine/ui/UiSpriteNames.h"

#include <array>
#include <string>

namespace engine {

// Simple stretches the sprite over the rectangle; Sliced keeps the sprite's border unscaled.
enum class UiImageType { Simple, Sliced };
inline constexpr std::array<const char*, 2> kUiImageTypeNames{"Simple", "Sliced"};

// A rectangle drawn over its UiRect: a solid colour when `_sprite` is empty, otherwise the named
// sprite tinted by `_color`. A fill method shows only `_fillAmount` (0..1) of it. With
// `_raycastTarget` the whole rectangle catches the pointer (the hidden part of a fill too).
class UiImage : public Component {
public:
    void describe(FieldVisitor& visitor) override;

    const std::string& sprite() const { return _sprite; }
    void setSprite(std::string sprite) {
        _sprite = std::move(sprite);
        spriteIdFrom_ = nullptr;
    }
    // The sprite's id in `names`, looked up once per name and table.
    UiSpriteId spriteId(UiSpriteNames& names) const {
        if (spriteIdFrom_ != &names) {
            spriteId_ = names.idOf(_sprite);
            spriteIdFrom_ = &names;
        }
        return spriteId_;
    }
    const Color& color() const { return _color; }
    void setColor(const Color& color) { _color = color; }
    UiImageType imageType() const { return _imageType; }
    void setImageType(UiImageType type) { _imageType = type; }
    UiFillMethod fillMethod() const { return _fillMethod; }
    void setFillMethod(UiFillMethod method) { _fillMethod = method; }
    float fillAmount() const { return _fillAmount; }
    // Clamped to 0..1.
    void setFillAmount(float amount);
    bool raycastTarget() const { return _raycastTarget; }
    void setRaycastTarget(bool target) { _raycastTarget = target; }

    // Sizes the UiRect to the sprite's pixels, as the current UiSystem's sprite sizes report them.
    void setNativeSize();

private:
    std::string _sprite;
    mutable UiSpriteId spriteId_ = kNoSprite;
    mutable const UiSpriteNames* spriteIdFrom_ = nullptr;
    Color _color{1, 1, 1, 1};
    UiImageType _imageType = UiImageType::Simple;
    UiFillMethod _fillMethod = UiFillMethod::None;
    float _fillAmount = 1;
    bool _raycastTarget = true;
};

}  // namespace engine
