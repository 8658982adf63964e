// Which parts of the top bar a screen or dialog wants. Sends Event::CHANGE when the bar should follow.
#pragma once

#include "game_lib/ui/IHUDController.h"

#include <deque>

namespace game_lib {

class HUDState : public EventDispatcher {
public:
    explicit HUDState(IHUDController* owner, bool lives = true, bool stars = true, bool tickets = false,
                      bool buffs = false, bool tokens = true);

    static Ref<HUDState> createDefaultState(IHUDController* owner);
    // Nothing shows, and the counters are frozen.
    static Ref<HUDState> createHiddenState(IHUDController* owner);

    // The class of the owner, for warnings.
    const std::string Owner;

    bool lives() const { return Lives; }
    bool stars() const { return Stars; }
    bool tickets() const { return Tickets; }
    bool buffs() const { return Buffs; }
    bool tokens() const { return Tokens; }
    bool showingAnything() const { return Lives || Stars || Tickets || Buffs || Tokens; }
    // Call updateHUD after these five. Lives and tickets share a place, so each switches the other off.
    void setLives(bool wanted);
    void setTickets(bool wanted);
    void setStars(bool wanted) { Stars = wanted; }
    void setBuffs(bool wanted) { Buffs = wanted; }
    void setTokens(bool wanted) { Tokens = wanted; }

    bool allowUpdates() const { return _allowUpdates; }
    bool plusIcons() const { return _plusIcons; }
    bool interactive() const { return _interactive; }
    void setAllowUpdates(bool allow);
    void setPlusIcons(bool show) { setOption(_plusIcons, show); }
    void setInteractive(bool on) { setOption(_interactive, on); }

    // The callback runs once this state is on top and the bar has followed it.
    void updateHUD(const Callback<>& onReady = {});
    bool hasOnHUDReady() const { return !onHUDReady.empty(); }
    void processOnHUDReady();

private:
    void setOption(bool& option, bool value);

    bool Lives;
    bool Stars;
    bool Tickets;
    bool Buffs;
    bool Tokens;
    // Not completions: the owner holds this state, and may release it with callbacks still waiting.
    std::deque<Callback<>> onHUDReady;
    bool _allowUpdates = true;
    bool _plusIcons = true;
    bool _interactive = true;
};

} // namespace game_lib
