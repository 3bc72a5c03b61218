#pragma once

#include "engine/tween/Tweens.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"

// The interface's tweens: a group's alpha, an image's colour and a label's text colour.
namespace engine::tween {

inline Tween fade(UiGroup& group, float alpha, float duration) {
    return to(group, &UiGroup::alpha, &UiGroup::setAlpha, alpha, duration);
}

inline Tween color(UiImage& image, const Color& color, float duration) {
    return to(image, &UiImage::color, &UiImage::setColor, color, duration);
}

inline Tween textColor(UiLabel& label, const Color& color, float duration) {
    return to(label, &UiLabel::color, &UiLabel::setColor, color, duration);
}

}  // namespace engine::tween
