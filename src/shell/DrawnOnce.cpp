/*
 * Draws clips from the library into bitmaps and keeps each finished bitmap by clip name, so that
 * slow art is filled a single time. A timer draws the listed pictures ahead, one band per tick,
 * while picture() finishes a wanted one on the spot; both work on the same half-drawn picture and
 * put it in the map only when it is whole. show() then swaps a clip for the large picture or for a
 * copy fitted to the hub's scale, and create() fills a library clip with its picture.
 */
#include "shell/DrawnOnce.h"

#include "runtime/core/Timer.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapObject.h"
#include "runtime/display/ClipLibrary.h"
#include "shell/zidezaridi.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace shell {

namespace {

constexpr const char* PICTURES[] = {"wuzi_menu_waves", "merge_hemp", "m21_hemp", "money"};
// Patterns fill quickly only at a whole scale; the picture is then shown smaller, and stays sharp on large screens.
constexpr double PICTURE_SCALE = 2;
constexpr double FRAME_MS = 1000.0 / 60;
// A whole backdrop takes several frames' time to fill: prepared ahead, it is drawn a band of rows a frame.
constexpr int BAND_ROWS = 192;

// A picture on its way, drawn from the top down.
struct Drawing {
    std::string name;
    // In the clip's own units. The bitmap rounds up, so a clip 100.3 wide gets 201 columns.
    Rectangle bounds;
    Ref<Bitmap> picture;
    int rowsDrawn = 0;

    explicit Drawing(std::string_view clipName)
        : name(clipName), bounds(ClipLibrary::create(clipName)->getBounds()),
          picture(make<Bitmap>(toInt(std::ceil(bounds.width * PICTURE_SCALE)),
                               toInt(std::ceil(bounds.height * PICTURE_SCALE)))) {}

    bool done() const { return rowsDrawn >= picture->height(); }

    // Draws the next rows into a small bitmap and copies them below those already there. A picture
    // 500 rows high takes bands of 192, 192 and 116; for the second, the art is moved up by 192
    // pixels, so what lies 96 units below its top lands on row 0.
    void drawBand() {
        const int rows = std::min(BAND_ROWS, picture->height() - rowsDrawn);
        const auto band = make<Bitmap>(picture->width(), rows);
        band->draw(
            *ClipLibrary::create(name),
            {PICTURE_SCALE, 0, 0, PICTURE_SCALE, -bounds.x * PICTURE_SCALE, -bounds.y * PICTURE_SCALE - rowsDrawn},
            PICTURE_SCALE);
        std::copy_n(band->pixels(), static_cast<size_t>(rows) * picture->width(),
                    picture->editPixels() + static_cast<size_t>(rowsDrawn) * picture->width());
        rowsDrawn += rows;
    }
};

// picture() may replace it while the timer is still working on another name; the rows drawn so far
// are then lost, and prepareNext() starts that picture again from the top.
std::optional<Drawing> drawing;

} // namespace

void DrawnOnce::prepare() {
    if (pictures.size() == std::size(PICTURES) || (preparing && preparing->running()))
        return;
    preparing = make<Timer>(FRAME_MS, Timer::FOREVER, &DrawnOnce::prepareNext);
    preparing->start();
}

void DrawnOnce::prepareNext() {
    if (!drawing) {
        const auto missing = std::ranges::find_if(PICTURES, [](const char* name) { return !pictures.contains(name); });
        if (missing == std::end(PICTURES))
            return preparing->stop();
        drawing.emplace(*missing);
    }
    drawing->drawBand();
    if (drawing->done()) {
        pictures.emplace(drawing->name, drawing->picture);
        drawing.reset();
    }
}

Bitmap* DrawnOnce::picture(std::string_view clipName) {
    if (const auto known = pictures.find(clipName); known != pictures.end())
        return known->second;
    // Wanted before it was ready: the rest is drawn at once.
    if (!drawing || drawing->name != clipName)
        drawing.emplace(clipName);
    while (!drawing->done())
        drawing->drawBand();
    Bitmap* const drawn = pictures.emplace(drawing->name, drawing->picture).first->second;
    drawing.reset();
    return drawn;
}

namespace {

Ref<BitmapObject> shownAt(Bitmap* picture, Point corner) {
    const auto shown = make<BitmapObject>(picture, true);
    shown->setScale(1 / PICTURE_SCALE);
    shown->setPosition(corner.x, corner.y);
    return shown;
}

} // namespace

void DrawnOnce::show(Clip& holder, std::string_view instance) {
    Clip* drawn = holder.get(instance);
    DisplayObjectContainer* parent = drawn->parent();
    const Rectangle bounds = drawn->getBounds();
    const Point corner{drawn->x() + bounds.x, drawn->y() + bounds.y};
    const std::string name = drawn->libraryName();
    // The tab fills the hub, unscaled, so the backdrop is shown at the hub's scale.
    const zidezaridi* hub = zidezaridi::me.get();
    const Matrix toStage = hub && hub->stage() ? hub->concatenatedMatrix() : Matrix();
    // The length of the hub's x axis on the stage, which gives the scale even if the hub is
    // turned; without a hub on a stage it is 1.
    const double scale = std::hypot(toStage.a, toStage.b);
    Ref<BitmapObject> shown;
    if (!std::isfinite(scale) || scale <= 0 || scale >= PICTURE_SCALE) {
        shown = shownAt(picture(name), corner);
    } else {
        auto known = shownSizes.find(name);
        if (known == shownSizes.end() || known->second.scale != scale) {
            Bitmap* large = picture(name);
            // At scale 1.5 a large picture 800 wide becomes 600 pixels, shown at 1 / 1.5 as 400
            // units: the width of the clip itself, with one bitmap pixel to each screen pixel.
            const auto fitted = make<Bitmap>(toInt(std::ceil(large->width() * scale / PICTURE_SCALE)),
                                             toInt(std::ceil(large->height() * scale / PICTURE_SCALE)));
            const double shrink = scale / PICTURE_SCALE;
            fitted->draw(*make<BitmapObject>(large, true), {shrink, 0, 0, shrink, 0, 0});
            known = shownSizes.insert_or_assign(name, ShownSize{scale, fitted}).first;
        }
        shown = make<BitmapObject>(known->second.picture.get(), true);
        shown->setScale(1 / scale);
        shown->setPosition(corner.x, corner.y);
    }
    // The hub knows a backdrop, ready to show at once, by its name.
    shown->setName(drawn->name());
    parent->addChildAt(shown, parent->getChildIndex(drawn));
    drawn->removeFromParent();
}

void DrawnOnce::forgetShownSizes() {
    shownSizes.clear();
}

Ref<Clip> DrawnOnce::create(std::string_view clipName) {
    const Ref<Clip> clip = ClipLibrary::create(clipName);
    const Rectangle bounds = clip->getBounds();
    // The bounds are read first, since the emptied clip no longer has its art to measure.
    clip->removeChildren();
    clip->addChild(shownAt(picture(clipName), bounds.topLeft()));
    return clip;
}

} // namespace shell
