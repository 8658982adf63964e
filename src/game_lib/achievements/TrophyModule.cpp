/*
 * Draws an achievement by filling in a stopped clip and rasterising it to a texture. createModule
 * sets what both pictures share, and drawRow and drawBanner then write the texts of their own
 * frame. Each call builds a new clip, so a texture shows the achievement as it was when drawn and
 * has to be drawn again after a change.
 */
#include "game_lib/achievements/TrophyModule.h"

#include "game_lib/achievements/PlayerAchievement.h"
#include "game_lib/locale/L.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "runtime/text/TextField.h"
#include "zqf/Util.h"

#include <algorithm>

namespace game_lib::trophy_module {

namespace {

constexpr const char* CLIP = "link_trophies_module";
constexpr int ROW_FRAME = 1;
constexpr int BANNER_FRAME = 2;
constexpr int BULB_COUNT = 3;
constexpr int COMPLETED_RIBBON = 6;
constexpr double METER_WIDTH = 230;
constexpr uint32_t COMPLETED_TITLE_COLOR = 0xEEBB00;
constexpr GlowFilter COMPLETED_TITLE_GLOW{0x220000, 1, 4, 4, 4};

ColorTransform meterTint(uint32_t color) {
    const double red = color >> 16 & 0xFF, green = color >> 8 & 0xFF, blue = color & 0xFF;
    // Channels above 128 also get an offset, which brightens even the dark parts of the fill. For
    // 0xFFCC33 the factors are 1, 0.8 and 0.2, and the offsets 127, 76 and 0.
    const auto offset = [](double channel) { return std::max(0.0, channel - 128); };
    return {red / 255, green / 255, blue / 255, 1, offset(red), offset(green), offset(blue), 0};
}

Ref<Clip> createModule(const PlayerAchievement& achievement, int frame) {
    const auto clip = clips::createStopped(CLIP, frame);
    Util::setText(clip->get<TextField>("inst_trophyTitle"), achievement.name());

    auto* fill = clip->get<DisplayObject>("inst_bar.inst_fill");
    fill->setMask(clip->get<DisplayObject>("inst_bar.inst_fillMask"));
    fill->setColorTransform(meterTint(achievement.getRibbonColor()));

    for (int tier = 0; tier < BULB_COUNT; ++tier) {
        auto* bulb = clip->get<Clip>("inst_check" + std::to_string(tier + 1));
        // The first bulb always shows, because an achievement without targets still has one tier.
        bulb->setVisible(tier == 0 || tier < std::ssize(achievement.tierTargets()));
        // A lit bulb stands on its last frame. When no tier is done getTierCompleted() is -1, so
        // none is lit.
        bulb->gotoAndStop(achievement.getTierCompleted() >= tier ? bulb->totalFrames() : 1);
    }
    // The level is capped at 5, which keeps frame 6 for completed achievements.
    const int ribbon = achievement.completed() ? COMPLETED_RIBBON : std::min(achievement.level(), COMPLETED_RIBBON - 1);
    clip->get<Clip>("inst_ribbon")->gotoAndStop(ribbon);
    return clip;
}

} // namespace

Rectangle rowBounds() {
    // Measured once and kept, since the bounds come from the clip alone and not from an
    // achievement.
    static const Rectangle bounds = [] {
        const auto clip = clips::createStopped(CLIP, ROW_FRAME);
        return clip->get<DisplayObject>("inst_Bounds")->getBounds(clip);
    }();
    return bounds;
}

Ref<QuelTexture> drawRow(const PlayerAchievement& achievement) {
    const auto clip = createModule(achievement, ROW_FRAME);
    const auto field = [&](const char* name) { return clip->get<TextField>(name); };
    Util::setText(field("inst_trophyTask"), achievement.task());
    if (achievement.completed()) {
        field("inst_trophyTitle")->setTextColor(COMPLETED_TITLE_COLOR);
        field("inst_trophyTitle")->setFilters({COMPLETED_TITLE_GLOW});
        Util::setText(field("inst_complete_txt"), L("MISSION_COMPLETE"));
    } else {
        Util::setText(field("inst_meterProgress_txt"), Util::numberFormat(achievement.progress()) + "/", false);
        Util::setText(field("inst_meterGoal_txt"), Util::numberFormat(achievement.getCurrentTierTarget()), false);
        // The fill slides left behind its mask: a tier progress of 0.75 puts it at -57.5, and 0 at
        // -230, the full width.
        clip->get<DisplayObject>("inst_bar.inst_fill")->setX(-(1 - achievement.getTierProgress()) * METER_WIDTH);
    }
    return clips::rasterise(clip);
}

Ref<QuelTexture> drawBanner(const PlayerAchievement& achievement) {
    const auto clip = createModule(achievement, BANNER_FRAME);
    auto* caption = clip->get<TextField>("inst_meterProgress_txt");
    // In a row this field holds just the progress number, so the caption gets twice the width.
    caption->setWidth(caption->width() * 2);
    Util::setText(caption, L("MISSION_COMPLETE"));
    return clips::rasterise(clip);
}

} // namespace game_lib::trophy_module
