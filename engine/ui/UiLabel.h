#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <array>
#include <string>

namespace engine {

// Where the text block sits in the label's rectangle; every line is aligned on its own.
enum class UiTextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
inline constexpr std::array<const char*, 9> kUiTextAlignmentNames{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                                  "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                                  "LowerLeft",  "LowerCenter",  "LowerRight"};

// UTF-8 text drawn in its UiRect; "\n" breaks lines, nothing wraps or clips. `_fontSize` is the text
// height in layout units (scaled to pixels like everything else). Labels do not catch the pointer
// unless `_raycastTarget` is set.
class UiLabel : public Component {
public:
    void describe(FieldVisitor& visitor) override;

    const std::string& text() const { return _text; }
    void setText(std::string text) { _text = std::move(text); }
    float fontSize() const { return _fontSize; }
    void setFontSize(float size) { _fontSize = size; }
    const Color& color() const { return _color; }
    void setColor(const Color& color) { _color = color; }
    UiTextAlignment alignment() const { return _alignment; }
    void setAlignment(UiTextAlignment alignment) { _alignment = alignment; }
    bool raycastTarget() const { return _raycastTarget; }
    void setRaycastTarget(bool target) { _raycastTarget = target; }

private:
    std::string _text;
    float _fontSize = 32;
    Color _color{1, 1, 1, 1};
    UiTextAlignment _alignment = UiTextAlignment::MiddleCenter;
    bool _raycastTarget = false;
};

}  // namespace engine
