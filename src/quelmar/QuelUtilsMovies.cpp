#include "quelmar/QuelUtils.h"

#include "quelmar/QuelMovie.h"
#include "quelmar/QuelTextureAtlas.h"
#include "quelmar/QuelTextureSource.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "zqf/Util.h"

#include <map>
#include <unordered_map>

namespace quelmar {

namespace {

constexpr double FRAME_GAP = 2;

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

    void layOut(double inflate) {
        int x = 0;
        int y = 0;
        forEachFrame([&](int frame) {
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
            if (cell == cells.end())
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
