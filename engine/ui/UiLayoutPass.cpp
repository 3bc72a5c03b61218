/*
 * Walks a world's root canvases, turns each element into a screen rectangle and gathers pointer
 * targets and, when a draw list is given, draw items. run sorts the roots and gets a frame for
 * each from rootFrame; then visitContent emits what an object holds and calls visit for its
 * children, which derives their frames from the parent's. Group settings and the innermost button
 * travel down by value in Inherited. Both outputs fill back to front, parents before children.
 */
#include "engine/ui/UiLayoutPass.h"

#include "engine/scene/ComponentCast.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiFontMetrics.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine {

namespace {

// A scene object without a UiRect keeps its parent's rectangle, moved by its local position and
// scaled by its local scale.
UiFrame passThroughFrame(const SceneObject& object, const UiFrame& parent) {
    // Size and rectMin stay as they are in layout units. With a parent origin of (100, 50) and
    // scale 2, a local position of (10, 5) puts the new origin at (120, 60).
    UiFrame frame = parent;
    frame.origin = parent.toScreen(Vec2(object.localPosition()));
    frame.scale = parent.scale * Vec2(object.localScale());
    return frame;
}

// Both slots rely on the enum running row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2
// is right and 5 / 3 = 1 is middle.
int horizontalSlot(UiTextAlignment alignment) { return static_cast<int>(alignment) % 3; }
int verticalSlot(UiTextAlignment alignment) { return static_cast<int>(alignment) / 3; }

Color faded(Color color, float alpha) {
    color.a *= alpha;
    return color;
}

}  // namespace

void UiLayoutPass::run(const Input& input, std::vector<UiHitTarget>& targets, UiDrawList* drawList) {
    // The helpers read these members, so they are set before the walk. A null draw list asks for
    // pointer targets only.
    input_ = input;
    targets_ = &targets;
    drawList_ = drawList;
    targets.clear();
    if (drawList) drawList->clear();
    collectRoots(*input.world);
    for (UiCanvas* canvas : roots_) {
        const std::optional<UiFrame> frame = rootFrame(*canvas);
        if (!frame) {
            // Otherwise laidOut() would go on reporting the frame of an earlier pass.
            canvas->clearLayout();
            continue;
        }
        canvas->setFrame(*frame);
        // Calls visitContent rather than visit, which would lay the canvas object out a second
        // time as if it had a parent frame.
        visitContent(canvas->sceneObject(), *frame, Inherited{});
    }
    // The raw pointers serve this pass only; clearing keeps the vector's storage for the next.
    roots_.clear();
}

void UiLayoutPass::collectRoots(World& world) {
    roots_.clear();
    for (const Handle<UiCanvas>& handle : UiCanvas::enabledCanvases(world)) {
        UiCanvas* canvas = handle.get();
        if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRoot()) continue;
        roots_.push_back(canvas);
    }
    // Equal sort orders keep creation order (instance ids grow with it); a plain sort with that tie
    // needs no temporary buffer, unlike a stable sort.
    std::sort(roots_.begin(), roots_.end(), [](const UiCanvas* a, const UiCanvas* b) {
        if (a->sortOrder() != b->sortOrder()) return a->sortOrder() < b->sortOrder();
        return a->instanceId() < b->instanceId();
    });
}

std::optional<UiFrame> UiLayoutPass::rootFrame(UiCanvas& canvas) const {
    SceneObject& object = canvas.sceneObject();
    const float factor = canvas.scaleFactor(input_.screen);
    const Vec2 scale{factor, factor};
    if (canvas.renderMode() == UiRenderMode::ScreenSpace) {
        // The canvas object carries the scale itself, so world positions below it are screen pixels.
        if (object.localPosition() != Vec3(0)) object.setLocalPosition(Vec3(0));
        // Compared first, so a canvas that already has the right values is not written on every
        // pass.
        if (object.localScale() != Vec3(factor, factor, 1)) object.setLocalScale({factor, factor, 1});
        // A 1080x1920 screen at factor 2 gives a rectangle of 540x960 layout units.
        return UiFrame{{0, 0}, scale, {0, 0}, input_.screen / factor};
    }
    if (!input_.projection || !*input_.projection) return std::nullopt;
    const std::optional<Vec2> origin = (*input_.projection)(object.position());
    // Without a projected point the canvas has no place on screen, and run skips its whole tree.
    if (!origin) return std::nullopt;
    if (UiRect* rect = object.getComponent<UiRect>()) return rect->layoutAsWorldRoot(*origin, scale);
    // Without a UiRect the canvas is a zero-size frame at the projected point, from which its
    // children are still laid out.
    return UiFrame{*origin, scale, {0, 0}, {0, 0}};
}

void UiLayoutPass::visit(SceneObject& object, const UiFrame& parent, Inherited inherited) {
    if (!object.activeInHierarchy() || object.isDestroying()) return;
    UiRect* rect = nullptr;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& component = object.component(i);
        // A disabled canvas cuts off its object and everything below it. An enabled nested one
        // changes nothing here.
        if (auto* canvas = componentCast<UiCanvas>(&component); canvas && !canvas->isActiveAndEnabled()) return;
        // Taken whether or not the component is enabled, unlike the components visitContent reads.
        if (auto* found = componentCast<UiRect>(&component)) rect = found;
    }
    visitContent(object, rect ? rect->layout(parent) : passThroughFrame(object, parent), inherited);
}

void UiLayoutPass::visitContent(SceneObject& object, const UiFrame& frame, Inherited inherited) {
    // Groups and buttons are gathered before anything is emitted, so a group also affects an image
    // that stands earlier in the component list. inherited is a copy, so siblings do not see these
    // changes.
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& component = object.component(i);
        if (!component.isActiveAndEnabled()) continue;
        if (const auto* group = componentCast<const UiGroup>(&component)) {
            inherited.alpha *= group->alpha();
            inherited.interactable = inherited.interactable && group->interactable();
            inherited.blocksPointer = inherited.blocksPointer && group->blocksPointer();
        } else if (auto* button = componentCast<UiButton>(&component)) {
            // Replaces a button from further up, which makes the innermost one own the targets
            // below.
            inherited.button = Handle<UiButton>(button);
        }
    }
    const UiScreenRect rect = frame.screenRect();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Component& component = object.component(i);
        if (!component.isActiveAndEnabled()) continue;
        if (const auto* image = componentCast<const UiImage>(&component)) {
            addImage(*image, rect, inherited);
        } else if (const auto* label = componentCast<const UiLabel>(&component)) {
            addLabel(*label, frame, rect, inherited);
        }
    }
    // Children come after the object's own content and so lie in front of it.
    for (std::size_t i = 0; i < object.childCount(); ++i) visit(object.child(i), frame, inherited);
}

void UiLayoutPass::addImage(const UiImage& image, const UiScreenRect& rect, const Inherited& inherited) {
    // Comes before the alpha and fill checks and uses the full rectangle, so a fully faded image
    // or an empty fill still catches the pointer.
    if (image.raycastTarget() && inherited.blocksPointer) {
        targets_->push_back({rect, inherited.button, inherited.interactable});
    }
    const Color color = faded(image.color(), inherited.alpha);
    if (!drawList_ || color.a <= 0) return;
    const UiFillPart part = fillPart(rect, image.fillMethod(), image.fillAmount());
    // A fill amount of 0 leaves no area to draw.
    if (part.rect.size.x <= 0 || part.rect.size.y <= 0) return;
    UiDrawItem& item = drawList_->add(UiDrawKind::Quad);
    item.rect = part.rect;
    item.color = color;
    item.sprite = input_.spriteNames ? image.spriteId(*input_.spriteNames) : kNoSprite;
    item.cropMin = part.cropMin;
    item.cropMax = part.cropMax;
    item.sliced = image.imageType() == UiImageType::Sliced;
}

void UiLayoutPass::addLabel(const UiLabel& label, const UiFrame& frame, const UiScreenRect& rect,
                            const Inherited& inherited) {
    if (label.raycastTarget() && inherited.blocksPointer) {
        targets_->push_back({rect, inherited.button, inherited.interactable});
    }
    const Color color = faded(label.color(), inherited.alpha);
    const std::string_view text = label.text();
    if (!drawList_ || color.a <= 0 || text.empty()) return;

    // The font is first needed here, so a pass without a draw list never touches it.
    const UiFontMetrics& font = *input_.font;
    // A mirrored scale is negative, but text height has to be positive.
    const float size = label.fontSize() * std::abs(frame.scale.y);
    if (size <= 0) return;
    const float ascent = font.ascent(size);
    const float lineHeight = font.lineHeight(size);
    const auto lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
    // Descent is negative, so subtracting it adds height. Two lines with ascent 16, descent -4 and
    // line height 24 make 16 + 4 + 24 = 44.
    const float blockHeight = ascent - font.descent(size) + (lines - 1) * lineHeight;
    const float top = rect.max().y;
    float baselineY = top - ascent;
    switch (verticalSlot(label.alignment())) {
        // Screen y points up, so the first baseline lies one ascent below the block's top. For
        // that block of 44 around a centre of 100 it is 100 + 22 - 16 = 106, and the second is 82.
        case 1: baselineY = rect.center().y + blockHeight * 0.5f - ascent; break;
        case 2: baselineY = rect.min.y + blockHeight - ascent; break;
        default: break;
    }

    std::size_t start = 0;
    // An end at text.size() moves start past it and stops the loop. The <= lets a trailing newline
    // yield one last empty line, matching the count in lines.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        // An empty line adds no entry but still moves the baseline down below.
        if (!line.empty()) {
            // Measured per line, so lines of different widths are each centred or right-aligned by
            // themselves.
            const float width = font.measure(line, size);
            float x = rect.min.x;
            if (horizontalSlot(label.alignment()) == 1) x = rect.center().x - width * 0.5f;
            if (horizontalSlot(label.alignment()) == 2) x = rect.max().x - width;
            UiDrawItem& item = drawList_->add(UiDrawKind::Text);
            item.rect = rect;
            item.color = color;
            item.text.assign(line);
            item.baseline = {x, baselineY};
            item.textSize = size;
        }
        baselineY -= lineHeight;
        start = end + 1;
    }
}

}  // namespace engine
