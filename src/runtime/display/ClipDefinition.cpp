/*
 * Turns a placement of a timeline into a live display object. Clip::buildFrame calls instantiate
 * for each arrival; makeContent picks the kind of object from the variant, and instantiate then
 * lays the placement's name, look and stance over it. Nested clips build their own first frame as
 * they are made, so one call can create a whole tree. ClipDefinition::find is the shared rule by
 * which a frame is resolved from a number or a label.
 */
#include "runtime/display/ClipDefinition.h"

#include "runtime/display/ClipLibrary.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"

#include <charconv>

namespace runtime {
namespace {

constexpr double HOVER_BRIGHTNESS = 1.1;
constexpr double PRESS_BRIGHTNESS = 0.85;

Ref<TextField> makeTextField(const TextDefinition& definition) {
    auto field = make<TextField>();
    field->setEmbedFonts(true);
    field->setBoxSize(definition.width, definition.height);
    field->setMultiline(definition.multiline);
    field->setWordWrap(definition.wordWrap);
    field->setDefaultTextFormat(definition.format);
    field->setText(definition.text);
    field->type = definition.input ? TextFieldType::Input : TextFieldType::Dynamic;
    field->selectable = field->mouseEnabled = field->tabEnabled = definition.input;
    field->hitCountsForParent = !definition.input;
    return field;
}

// The choice is a label, else a frame number if the model has no labels at all, else the model's
// current frame with changed brightness. An unlabelled clip of two frames thus shows frame 2 for
// "over", while "down" would need frame 3 and gets the up frame at 0.85.
Ref<Clip> buttonState(const Clip& model, const char* label, int number, double brightness) {
    Ref<Clip> state = model.newInstance();
    if (model.hasLabel(label)) {
        state->gotoAndStop(label);
    } else if (model.labels().empty() && number <= model.totalFrames()) {
        state->gotoAndStop(number);
    } else {
        state->gotoAndStop(model.currentFrame());
        state->setColorTransform({brightness, brightness, brightness});
    }
    return state;
}

// up has to be on its own frame before the other states are made, because buttonState falls back
// on the frame that it shows.
Ref<SimpleButton> makeButton(const Ref<Clip>& up) {
    if (up->hasLabel("up"))
        up->gotoAndStop("up");
    return make<SimpleButton>(up, buttonState(*up, "over", 2, HOVER_BRIGHTNESS),
                              buttonState(*up, "down", 3, PRESS_BRIGHTNESS), buttonState(*up, "hit", 4, 1));
}

Ref<DisplayObject> makeContent(const Placement& placement) {
    if (auto* art = std::get_if<std::shared_ptr<const Art>>(&placement.content))
        return make<Shape>(*art);
    if (auto* text = std::get_if<TextDefinition>(&placement.content))
        return makeTextField(*text);

    auto* use = std::get_if<LibraryUse>(&placement.content);
    auto definition =
        use ? ClipLibrary::definition(use->name) : std::get<std::shared_ptr<const ClipDefinition>>(placement.content);
    Ref<Clip> clip = use ? ClipLibrary::create(use->name) : make<Clip>(definition);
    // A frame given as text differs from Frame() even when it is "1", since it is held as a label.
    // So naming any frame stops the clip there, while naming none lets it play as its definition
    // says.
    if (use && use->frame != Frame())
        clip->gotoAndStop(use->frame);
    if (placement.isButton || definition->isButton)
        return makeButton(clip);
    return clip;
}

} // namespace

std::optional<int> ClipDefinition::find(const Frame& frame) const {
    if (frame.label.empty())
        return frame.number;
    // Labels come before digits: with a label "3" on frame 7, the text "3" gives 7. Without one,
    // "3" gives 3 and "3a" gives none. The result is not clamped; Clip::frameNumber does that, and
    // ClipLibrary's check rejects what is out of range.
    for (const FrameLabel& label : labels)
        if (label.name == frame.label)
            return label.frame;
    int number = 0;
    const char* end = frame.label.data() + frame.label.size();
    return std::from_chars(frame.label.data(), end, number).ptr == end ? std::optional(number) : std::nullopt;
}

Ref<DisplayObject> instantiate(const Placement& placement, int frame) {
    Ref<DisplayObject> object = makeContent(placement);
    const Stance& stance = placement.stanceOn(frame);
    if (!placement.name.empty())
        object->setName(placement.name);
    // When unset, a clip keeps the filters that its constructor took from its definition. A list
    // that is set replaces them, even if it is empty.
    if (placement.filters)
        object->setFilters(*placement.filters);
    if (!placement.tint.isIdentity())
        object->setColorTransform(placement.tint);
    object->setBlendMode(placement.blendMode);
    object->setMatrix(stance.matrix);
    // A bound class may have hidden or faded itself while it was made.
    object->setAlpha(object->alpha() * stance.alpha);
    object->setVisible(object->visible() && stance.visible);
    // Sizing to the text may move the field, so it has to stand in its place first.
    if (auto* text = std::get_if<TextDefinition>(&placement.content))
        object.as<TextField>()->setAutoSize(text->autoSize);
    return object;
}

} // namespace runtime
