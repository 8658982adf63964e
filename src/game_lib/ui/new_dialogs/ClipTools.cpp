/*
 * Prepares clips for being drawn into textures: creates them with their timelines stopped, picks
 * frames, finds named instances, fits text into its bounds and finally rasterises the result. The
 * functions keep no state between calls, but several change the object they are given.
 */
#include "game_lib/ui/new_dialogs/ClipTools.h"

#include "quelmar/QuelTexture.h"
#include "quelmar/QuelUtils.h"
#include "runtime/display/ClipLibrary.h"
#include "runtime/text/TextField.h"
#include "zqf/Util.h"

namespace game_lib::clips {

namespace {

constexpr size_t MAX_PATH_NAMES = 5;

// The share of its width, from the left, at which a field holds its text.
double anchorOf(const TextField& field) {
    const TextAlign align = field.defaultTextFormat().align.value_or(TextAlign::Left);
    return align == TextAlign::Left ? 0 : align == TextAlign::Center ? 0.5 : 1;
}

// A field shrinks about the point that its alignment holds, so that a centred text stays over the middle of its box
// rather than sliding off toward the box's left edge.
void fitText(TextField& field, const DisplayObject& bounds) {
    const double oldWidth = field.width();
    if (field.textHeight() * field.scaleY() > bounds.height())
        field.setScale(bounds.height() / field.textHeight());
    // Starts from the scale left by the height step and can only reduce it. Text of 300 by 40 in
    // bounds of 100 by 20 is first scaled to 0.5, is then still 150 wide, and ends at a third.
    if (field.textWidth() * field.scaleX() > bounds.width())
        field.setScale(bounds.width() / field.textWidth());

    // The space above the first character, taken off below so that the letters are centred and not
    // the field's box.
    const double gutter = field.getCharBoundaries(0).value_or(Rectangle{}).y * field.scaleY();
    // When the width drops from 200 to 100, a left-aligned field stays, a centred one moves right
    // by 50 and a right-aligned one by 100.
    field.setPosition(field.x() + (oldWidth - field.width()) * anchorOf(field),
                      bounds.y() + (bounds.height() - field.textHeight() * field.scaleY()) / 2 - gutter);
}

} // namespace

Ref<Clip> createStopped(std::string_view clipName, const Frame& frame) {
    const Ref<Clip> clip = ClipLibrary::create(clipName);
    clip->gotoAndStop(frame);
    // Comes after the frame is chosen, since that frame may bring in child clips with timelines of
    // their own.
    Util::stopAll(clip);
    return clip;
}

bool tryShowFrame(Clip& clip, const Frame& frame) {
    // A number passes without a label, and is not checked here against the clip's frame count.
    if (!clip.hasLabel(frame.label) && !Util::isNumber(frame.toString()))
        return false;
    clip.gotoAndStop(frame);
    return true;
}

bool isNamed(const DisplayObject& object) {
    // Flash names unnamed instances itself, as in "instance12".
    return !object.name().empty() && !object.name().starts_with("instance");
}

DisplayObject* findForFrame(const Clip& clip, const std::string& name, const Frame& frame) {
    DisplayObject* found = clip.member(name);
    // For "title" on frame 2 the second try is "title_2".
    return found ? found : clip.member(name + "_" + frame.toString());
}

DisplayObject* getElementFromTagName(const Clip& clip, std::string_view path) {
    if (split(path, ".").size() > MAX_PATH_NAMES)
        return nullptr;
    const size_t lastDot = path.rfind('.');
    // A missing parent is only reported; the search below still runs and decides the result.
    if (lastDot != std::string_view::npos && !clip.find(path.substr(0, lastDot)))
        trace(fmt::format("New Dialog Base - error {} does not exist", path));
    return clip.find(path);
}

void centerTextInBounds(TextField* field, DisplayObject* bounds, bool hideBounds) {
    if (field && bounds && field->length() > 0)
        fitText(*field, *bounds);
    if (bounds && hideBounds)
        bounds->setVisible(false);
}

Ref<QuelTexture> rasterise(const Ref<DisplayObject>& object) {
    // The scaled filters are written back to the object, so rasterising it twice would scale them
    // twice.
    object->setFilters(QuelUtils::scaleFilters(object->filters(), QuelUtils::ScreenPixelDensity));
    if (const auto container = object.as<DisplayObjectContainer>())
        QuelUtils::scaleChildFilters(container, QuelUtils::ScreenPixelDensity);
    return QuelUtils::displayObjectToTexture(object);
}

} // namespace game_lib::clips
