#include "windows/TextShadow.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

namespace game {

void TextShadow::onCreate() {
    engine::SceneObject* face = sceneObject().find("Face");
    engine::SceneObject* shadow = sceneObject().find("Shadow");
    _face = face ? face->getComponent<engine::UiLabel>() : nullptr;
    _shadow = shadow ? shadow->getComponent<engine::UiLabel>() : nullptr;
    if (!_face || !_shadow) {
        engine::log::error("[TextShadow] '{}' needs the labels \"Face\" and \"Shadow\" below it", sceneObject().path());
        return;
    }
    _shadowAlpha = _shadow->color().a;
}

void TextShadow::onLateFrame() {
    if (!_face || !_shadow) return;
    if (_shadow->text() != _face->text()) _shadow->setText(_face->text());
    engine::Color color = _shadow->color();
    color.a = _shadowAlpha * _face->color().a;
    _shadow->setColor(color);
}

}  // namespace game
