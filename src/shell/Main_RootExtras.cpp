#include "shell/DailyCheckIn.h"
#include "shell/Main_Root.h"
#include "shell/zidezaridi.h"

namespace shell {

namespace {

constexpr int LEVEL_THAT_OPENS_THE_HUB = 2;

} // namespace

void Main_Root::start_ads2() {
    minigame2 = zidezaridi::create();
    showInterstitial();
}

void Main_Root::add_game() {
    if (maxlev >= LEVEL_THAT_OPENS_THE_HUB && minigame2 && !contains(minigame2))
        addChild(minigame2);
}

void Main_Root::checkDailyCheckIn(bool start_check) {
    const CheckInRecord record;
    maxlev = record.maxlev();
    if (start_check && record.checkedInToday())
        return;
    dailyCheckIn = make<DailyCheckIn>();
    addChild(dailyCheckIn);
}

} // namespace shell
