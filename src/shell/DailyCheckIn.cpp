/*
 * Shows the check-in cycle as tiles and pays for the one that is due. The constructor wires the
 * taps and captions, then refresh sets each tile from the record. A tap on the due tile records
 * the day, shows the coins won and refreshes again.
 */
#include "shell/DailyCheckIn.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/locale/L.h"
#include "runtime/text/TextField.h"
#include "shell/ShellWidgets.h"

namespace shell {

namespace {

enum TileFrame { AVAILABLE = 1, LOCKED, DONE };

std::string tileName(int day) {
    return fmt::format("D{}", day);
}

} // namespace

DailyCheckIn::DailyCheckIn() : Clip("DailyCheckIn") {
    for (int day = 0; day < CheckInRecord::CYCLE_DAYS; ++day)
        onTap(*this, tileName(day), closure(this, [this, day] { checkIn(day); }));
    onTap(*this, "closeButton2", method(this, &DailyCheckIn::destroy));
    takeBackKey(*this, method(this, &DailyCheckIn::destroy));
    for (const char* title : {"t1", "t2"})
        setCaption(*this, title, L("dailyCheckIn_t1"));
    refresh();
}

void DailyCheckIn::refresh() {
    // Must come before the count is read: a finished cycle would give 7, and no tile would match
    // it.
    checkIns.restartFinishedCycle();
    const int reached = checkIns.consecutiveDays();
    for (int day = 0; day < CheckInRecord::CYCLE_DAYS; ++day) {
        Clip* tile = get(tileName(day));
        tile->buttonMode = day == reached && checkIns.isLaterDay();
        // After three check-ins, tiles 0 to 2 are done and 4 to 6 locked; tile 3 is available on a
        // later day and locked until then.
        tile->gotoAndStop(day < reached ? DONE : tile->buttonMode ? AVAILABLE : LOCKED);
        tile->get("prize")->gotoAndStop(day + 1);
        for (const char* caption : {"txt", "txt1"})
            tile->get<TextField>(caption)->setText(fmt::format("Day {}", day + 1));
    }
}

void DailyCheckIn::checkIn(int day) {
    // Every tile keeps its tap handler whatever frame it shows, so the condition for an available
    // tile is tested again.
    if (day != checkIns.consecutiveDays() || !checkIns.isLaterDay())
        return;
    if (const int coins = checkIns.checkIn(); coins > 0) {
        SoundEffects::play("button");
        NotificationStrip::add_coins2(coins);
    }
    refresh();
}

} // namespace shell
