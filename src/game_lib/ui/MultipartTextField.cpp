/*
 * Lays out several text fields as one line and shows them as a single image. Construction measures
 * the clip as designed, sorts its named fields from left to right and notes the gaps before any
 * text changes. Later edits through `setText` just mark the line as stale, and the next `render`
 * rebuilds the image. `redraw` closes up and justifies the fields, then turns the clip into a
 * texture, which rebuildImage shrinks if it is wider than the original clip.
 */
#include "game_lib/ui/MultipartTextField.h"

#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelUtils.h"
#include "runtime/display/Bitmap.h"
#include "runtime/text/TextField.h"
#include "zqf/Util.h"

#include <algorithm>

namespace game_lib {

namespace {

// The box follows the text, so it must be in a font that has its letters.
void write(TextField& field, const std::string& text) {
    Util::checkForValidFontWithText(&field, text);
    field.setText(text);
}

} // namespace

MultipartTextField::MultipartTextField(const Ref<Clip>& clip, const Strings& strings)
    : clip(clip), initialBounds(clip->getBounds()) {
    for (const Ref<DisplayObject>& child : clip->children())
        if (const auto field = child.as<TextField>(); field && clips::isNamed(*field))
            alignments.push_back({field});
    // The order matters, as padding and realign both treat the entry before as the left neighbour.
    std::ranges::sort(alignments, {}, [](const MultitextAlignment& part) { return part.textField->x(); });

    const Value style = clip->record("textStyle") ? *clip->record("textStyle") : Value();
    if (style.has("justify"))
        justify = style["justify"].toString();
    for (size_t i = 1; i < alignments.size(); ++i) {
        // Measured while the fields still hold their designed text. A field ending at 60 followed
        // by one at 65 gives a padding of 5.
        const double gap = alignments[i].textField->x() - alignments[i - 1].textField->boundsInParent().right();
        alignments[i].padding = style.has("padding") ? style["padding"].toNumber() : gap;
    }
    for (const MultitextAlignment& part : alignments) {
        TextField& field = *part.textField;
        const auto given = strings.find(field.name());
        // Anchored on the left, so that a box grows to the right and realign can chain the fields
        // by their right edges.
        field.setAutoSize(TextFieldAutoSize::Left);
        write(field,
              (given != strings.end() ? given->second : field.text()) + (&part != &alignments.back() ? " " : ""));
    }
}

Ref<MultipartTextField> MultipartTextField::fromLinkage(std::string_view clipName, const Strings& strings) {
    return make<MultipartTextField>(clips::createStopped(clipName), strings);
}

TextField* MultipartTextField::findField(std::string_view fieldName) const {
    return clip->find<TextField>(fieldName);
}

std::string MultipartTextField::getText(std::string_view fieldName) const {
    const TextField* field = findField(fieldName);
    return field ? field->text() : "";
}

void MultipartTextField::setText(std::string_view fieldName, std::string_view text) {
    if (TextField* field = findField(fieldName)) {
        write(*field, std::string(text));
        needsRedraw = true;
    }
}

void MultipartTextField::realign() {
    // The first field stays put and the others follow in turn, each relying on the one before
    // having been moved already.
    for (size_t i = 1; i < alignments.size(); ++i)
        alignments[i].textField->setX(alignments[i - 1].textField->boundsInParent().right() + alignments[i].padding);
}

Ref<QuelTexture> MultipartTextField::redraw() {
    realign();
    // Width left over after closing up. With 300 designed and 200 used it is 100, so the first
    // field goes to 0, 50 or 100 for left, centre or right. For too long a line it is negative.
    const double spare = initialBounds.width - clip->getBounds().width;
    if (!alignments.empty())
        alignments.front().textField->setX(justify == ALIGN_LEFT ? 0 : justify == ALIGN_RIGHT ? spare : spare / 2);
    // The first field may have moved, so the others have to be drawn after it again.
    realign();

    // The clip is edited again later, so the texture takes its pixels now.
    const double density = QuelUtils::ScreenPixelDensity;
    const Raster raster = clip->rasterise(density, density, density);
    if (!raster.bitmap)
        return nullptr;
    const Ref<QuelTexture> texture = QuelUtils::anythingToTexture(raster.bitmap, 0, 0, true, density);
    texture->setTextureDimensions(0, 0, raster.bitmap->width(), raster.bitmap->height(), toInt(raster.area.x * density),
                                  toInt(raster.area.y * density));
    return texture;
}

void MultipartTextField::rebuildImage() {
    if (!image)
        image = addChild(make<QuelImage>());
    // Each redraw makes a new texture, so the old atlas is disposed here before the image lets go
    // of it.
    if (image->texture())
        image->texture()->Atlas->dispose();
    image->setTexture(redraw());
    if (!image->texture())
        return;
    const Rectangle row = image->texture()->getBounds();
    // A row 360 wide in a space of 300 is scaled by 300 / 360. Its own offset, scaled alike, is
    // taken off x so that its left edge falls on that of the original clip. A row that fits keeps
    // the offset, which carries the justification.
    const bool tooWide = row.width > initialBounds.width;
    image->setScale(tooWide ? initialBounds.width / row.width : 1);
    image->setX(initialBounds.x - (tooWide ? row.x * image->scaleX() : 0));
}

void MultipartTextField::render(const Matrix& parentMatrix, double scale, double parentAlpha) {
    // Several edits between two frames cost one rebuild. It is done before the base renders, so
    // the new text shows in the same frame.
    if (std::exchange(needsRedraw, false))
        rebuildImage();
    QuelElementContainer::render(parentMatrix, scale, parentAlpha);
}

} // namespace game_lib
