// The top bar and the footer of the map.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class HUDState;

class NotificationStrip : public QuelElementContainer {
public:
    Point getLivesIconsPos() const { return {}; }                                                    // PENDING
    Point getTokensIconPos() const { return {}; }                                                    // PENDING
    Point getTicketsIconsPos() const { return {}; }                                                  // PENDING
    void incrementLives(int = 1) {}                                                                  // PENDING
    void decrementLives(int = 1) {}                                                                  // PENDING
    void decrementTickets(int = 1) {}                                                                // PENDING
    void incrementTokens(int = 1) {}                                                                 // PENDING
    static void add_coins2(int, QuelElement* = nullptr, double = 0, double = 0, int = 0, int = 0) {} // PENDING
    void updateLocate() {}                                                                           // PENDING
    double footerHeight() const { return 0; }                                                        // PENDING
    QuelElementContainer* footer() { return this; }                                                  // PENDING
    Point getStarsIconPos() const { return {}; }                                                     // PENDING
    int getStars() const { return 0; }                                                               // PENDING
    void addStars(int) {}                                                                            // PENDING
    void updateStars(bool) {}                                                                        // PENDING
    void setCurrentHUDState(const Ref<HUDState>&) {}                                                 // PENDING
    void releaseHUDState(const Ref<HUDState>&) {}                                                    // PENDING
    static void setNotifications(const std::vector<Ref<msg::Notification>>&) {}                      // PENDING
    void enable() {}                                                                                 // PENDING
    void disable(double /*seconds*/ = 0) {}                                                          // PENDING
    void showFooter() {}                                                                             // PENDING
    void hideFooter() {}                                                                             // PENDING
    void update() {}                                                                                 // PENDING
    bool isShowing() const { return false; }                                                         // PENDING
    void checkForUnseenFindables() {}                                                                // PENDING
    void updateTournament() {}                                                                       // PENDING
    void updateLives(bool = false) {}                                                                // PENDING
};

} // namespace game_lib
