/*
 * Each clip given to add is drawn at once, at a scale cut down to fit the side limit, and kept as
 * a bitmap beside a bitmap of its caption. render works from those bitmaps alone: a first pass
 * places them in wrapping rows and finds the sheet's size, and a second copies them onto a sheet
 * of that size.
 */
#include "Sheet.h"

#include "runtime/display/Shape.h"
#include "runtime/text/TextField.h"

#include <algorithm>

namespace clipview {

using namespace runtime;

namespace {

constexpr double GAP = 12;
constexpr double ROW_WIDTH = 1800;
constexpr uint32_t TEXT_GUIDE = 0x00E0FF;
constexpr uint32_t BOX_GUIDE = 0xFF30D0;
constexpr double ORIGIN_ARM = 6;

void outlineBoxes(const DisplayObject& object, const Clip& top, Graphics& guides, double thickness) {
    const bool isText = dynamic_cast<const TextField*>(&object);
    auto* clip = dynamic_cast<const Clip*>(&object);
    if (isText || (clip && clip->hitCountsForParent)) {
        // Measured in the space of `top` at any depth, so the whole tree can be drawn into one set
        // of guides.
        const Rectangle box = object.getBounds(&top);
        guides.lineStyle(thickness, isText ? TEXT_GUIDE : BOX_GUIDE);
        guides.drawRect(box.x, box.y, box.width, box.height);
    }
    for (const auto& child : object.shownChildren())
        outlineBoxes(*child, top, guides, thickness);
}

// Line widths are divided by the scale so that they come out one and two pixels wide once scaled.
// The origin's arms are not, and grow or shrink with the clip.
Ref<Shape> guidesFor(const Clip& clip, double scale) {
    auto shape = make<Shape>();
    Graphics& guides = shape->graphics;
    outlineBoxes(clip, clip, guides, 1 / scale);
    guides.lineStyle(2 / scale, BOX_GUIDE);
    guides.moveTo(-ORIGIN_ARM, 0);
    guides.lineTo(ORIGIN_ARM, 0);
    guides.moveTo(0, -ORIGIN_ARM);
    guides.lineTo(0, ORIGIN_ARM);
    return shape;
}

Ref<Bitmap> captionPicture(const std::string& text) {
    auto field = make<TextField>();
    field->setDefaultTextFormat({.font = "M PLUS 1 Bold", .size = 13, .color = 0xFFFFFF});
    field->setAutoSize(TextFieldAutoSize::Left);
    field->setText(text);
    field->setFilters({GlowFilter{.color = 0, .blurX = 3, .blurY = 3, .strength = 6}});
    return field->rasterise(1, 1).bitmap;
}

} // namespace

void Sheet::add(Clip* clip, const std::string& caption) {
    const Rectangle bounds = clip->getBounds();
    // A clip 860 wide under a limit of 430 and a scale of 1 gets min(1, 0.5) = 0.5. The 1.0 keeps
    // an empty clip from dividing by zero.
    const double fitted = std::min(scale, largestSide / std::max({bounds.width, bounds.height, 1.0}));
    auto framed = make<Sprite>();
    framed->addChild(clip);
    if (showsGuides)
        framed->addChild(guidesFor(*clip, fitted));
    Ref<Bitmap> picture = framed->rasterise(fitted, fitted, fitted).bitmap;
    cells.push_back({picture ? picture : make<Bitmap>(1, 1), captionPicture(caption)});
}

Ref<Bitmap> Sheet::render(uint32_t background) const {
    std::vector<std::pair<Bitmap*, Point>> placed;
    Point corner{GAP, GAP};
    Point size = corner;
    for (const auto& [picture, caption] : cells) {
        const Rectangle heading = cells.size() > 1 ? caption->rect() : Rectangle();
        const double width = std::max<double>(picture->width(), heading.width);
        // The first test keeps a picture wider than a whole row from leaving an empty row above
        // it. size.y is already a gap below the tallest cell so far.
        if (corner.x > GAP && corner.x + width > ROW_WIDTH)
            corner = {GAP, size.y};
        if (!heading.isEmpty())
            placed.emplace_back(caption, corner);
        placed.emplace_back(picture, corner + Point{0, heading.height});
        corner.x += width + GAP;
        size = {std::max(size.x, corner.x), std::max(size.y, corner.y + heading.height + picture->height() + GAP)};
    }
    auto sheet = make<Bitmap>(int(size.x), int(size.y), true, background);
    for (const auto& [picture, place] : placed)
        sheet->copyPixels(*picture, picture->rect(), place, true);
    return sheet;
}

} // namespace clipview
