// The seven-day attendance popup, in which one tile a day can be tapped for coins.
#pragma once

#include "runtime/display/Clip.h"
#include "shell/CheckInRecord.h"

namespace shell {

class DailyCheckIn : public Clip {
public:
    DailyCheckIn();

    void destroy() { removeFromParent(); }

private:
    void refresh();
    void checkIn(int day);

    CheckInRecord checkIns;
};

} // namespace shell
