#include "quelmar/QuelUtils.h"

#include "quelmar/QuelMovie.h"
#include "quelmar/QuelTextureAtlas.h"
#include "quelmar/QuelTextureSource.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "zqf/Util.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

namespace quelmar {

namespace {

constexpr double FRAME_GAP = 2;

// What a frame draws, told from the state of its display list without drawing it: the objects shown, each with its
// content, placement, colour and effects, in drawing order. Two frames with equal pictures draw the same pixels. The
// objects are held, so that no address can be reused while pictures are compared.
class FramePicture {
public:
    explicit FramePicture(const DisplayObject& root) { visit(root); }

    bool operator==(const FramePicture&) const = default;

private:
    struct Drawn {
        Ref<DisplayObject> object;
        uint64_t content;
        Matrix matrix;
        double rotationY;
        ColorTransform color;
        BlendMode blendMode;
        bool visible;
        FilterList filters;
        const DisplayObject* mask;
        size_t children;

        bool operator==(const Drawn&) const = default;
    };

    void visit(const DisplayObject& object) {
        const auto children = object.shownChildren();
        drawn.push_back({const_cast<DisplayObject*>(&object), object.contentRevision(), object.matrix(),
                         object.rotationY(), object.colorTransform(), object.blendMode(), object.visible(),
                         object.filters(), object.mask(), children.size()});
        if (object.mask())
            visit(*object.mask());
        for (const Ref<DisplayObject>& child : children)
            visit(*child);
    }

    std::vector<Drawn> drawn;
};

// The frames of a clip, laid out in rows.
struct FrameSheet {
    struct Cell {
        Point corner;
        // The frame's bounds, in pixels from the registration point.
        Rectangle area;
    };

    // Shows each frame in turn. Nested animations advance with the frames and cycle.
    void forEachFrame(const std::function<void(int frame)>& visit) const {
        std::unordered_map<Ref<Clip>, int> clipDictionary;
        for (int frame = startFrame; frame <= endFrame; ++frame) {
            clip->gotoAndStop(frame);
            for (const Ref<DisplayObject>& child : clip->children())
                if (const auto nested = child.as<Clip>(); nested && nested->totalFrames() > 1)
                    nested->gotoAndStop(clipDictionary[nested]++ % nested->totalFrames() + 1);
            visit(frame);
        }
    }

    // Frames that look alike share the first one's cell, so that each picture is drawn once.
    void layOut(double inflate) {
        int x = 0;
        int y = 0;
        std::vector<std::pair<FramePicture, int>> pictures;
        forEachFrame([&](int frame) {
            FramePicture picture(*clip);
            if (const auto same = std::ranges::find(pictures, picture, &std::pair<FramePicture, int>::first);
                same != pictures.end()) {
                if (const auto cell = cells.find(same->second); cell != cells.end())
                    cells[frame] = cell->second;
                return;
            }
            pictures.emplace_back(std::move(picture), frame);
            drawnFrames.push_back(frame);
            Rectangle bounds = clip->getBounds();
            bounds.inflate(inflate, inflate);
            Rectangle area = scale.transformBounds(bounds);
            // A texture of size 0 would stand for the whole atlas.
            area.width = std::max(area.width, 1.0);
            area.height = std::max(area.height, 1.0);
            if (x + area.width > width) {
                x = 0;
                y = height;
            }
            if (y + area.height > QuelTextureAtlas::MaxTextureHeight)
                return trace("no room for frame " + std::to_string(frame));
            cells[frame] = {{double(x), double(y)}, area};
            x = toInt(x + area.width + FRAME_GAP);
            height = std::max(height, toInt(y + area.height + FRAME_GAP));
        });
        height = std::clamp(height, 1, QuelTextureAtlas::MaxTextureHeight);
        if (QuelTextureAtlas::PowerOfTwoRequired)
            height = QuelUtils::getNextPowerOfTwo(height);
    }

    Ref<Bitmap> buildAtlasBitmap() const {
        const auto bitmap = make<Bitmap>(width, height);
        forEachFrame([&](int frame) {
            const auto cell = cells.find(frame);
            if (cell == cells.end() || !std::ranges::binary_search(drawnFrames, frame))
                return;
            const auto& [corner, area] = cell->second;
            Matrix matrix = scale;
            matrix.translate(corner.x - area.x, corner.y - area.y);
            bitmap->draw(*clip, matrix);
        });
        return bitmap;
    }

    Ref<Clip> clip;
    int startFrame;
    int endFrame;
    Matrix scale;
    int width = QuelTextureAtlas::MaxTextureWidth / 2;
    int height = 0;
    std::map<int, Cell> cells{};
    // The frames whose pictures are drawn into the sheet, in order; the others show one of these.
    std::vector<int> drawnFrames{};
};

} // namespace

Ref<QuelMovieDef> QuelUtils::movieClipToQuelMovieDef(const Ref<Clip>& mc, int startFrame, int endFrame,
                                                     double frameRate, double scaleX, double scaleY, bool repeating,
                                                     double inflate) {
    Util::stopAll(mc);
    FrameSheet sheet{
        .clip = mc,
        .startFrame = std::max(startFrame, 1),
        .endFrame = endFrame == 0 ? mc->totalFrames() : std::min(endFrame, mc->totalFrames()),
        .scale = {.a = scaleX * ScreenPixelDensity, .d = scaleY * ScreenPixelDensity},
    };
    sheet.layOut(inflate);

    const auto atlas = make<QuelTextureAtlas>(make<CustomTextureSource>(
        [sheet] { return sheet.buildAtlasBitmap(); }, sheet.width, sheet.height, true, ScreenPixelDensity));
    std::vector<Ref<QuelTexture>> frames;
    for (const auto& [frame, cell] : sheet.cells)
        frames.push_back(atlas->addTexture("frame" + std::to_string(frame), cell.corner.x, cell.corner.y,
                                           cell.area.width, cell.area.height, cell.area.x, cell.area.y));
    return make<QuelMovieDef>(std::move(frames), frameRate, repeating);
}

Ref<QuelMovie> QuelUtils::movieClipToQuelMovie(const Ref<Clip>& mc, int startFrame, int endFrame, double frameRate,
                                               double scaleX, double scaleY, bool repeating, double inflate) {
    return make<QuelMovie>(
        movieClipToQuelMovieDef(mc, startFrame, endFrame, frameRate, scaleX, scaleY, repeating, inflate));
}

} // namespace quelmar
