// The minigame hub: a frame for each of its four tabs, the first of which is the bet wheel with its readouts.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/display/Clip.h"

namespace shell {

class zidezaridi : public Clip {
public:
    static constexpr int BET_STEP = 100;

    static Ref<zidezaridi> create();
    zidezaridi();

    // "_closebtn" closes the hub.
    void onMouseClickHandler2(std::string_view command);
    // For a stake that the player cannot pay.
    void closeForCoinStore();
    void title_show() { showFirstTabs(true); }
    void title_hidden() { showFirstTabs(false); }
    void loadAdstatus();
    void showReadouts(int lastWin);
    Clip* close2() const { return get("close2"); }

    static inline Weak<zidezaridi> me;
    int bet_money = 0;
    bool act = true; // false while the wheel spins

protected:
    void frameEntered(int frame) override;

private:
    void hideMapStrip();
    void showMapStrip();
    void setUpWheelTab();
    void showFirstTabs(bool shown);
    void showBet();
    void selectTab(Event& event);
    void close();
    void watchAdvert();
    void resetBet();
    void raiseBet();

    // Whether the map's strip showed before the hub covered it.
    std::optional<bool> stripWasVisible;
};

// Says over the hub that a rewarded advert has paid.
class alert_window : public Clip {
public:
    alert_window();
};

} // namespace shell
