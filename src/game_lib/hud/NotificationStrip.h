// The top bar with its counters, the footer of the map, and the player's notifications. There is one strip for the
// whole run: see TitleScreen::getNotificationStrip.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"
#include "vux/messages/Forward.h"
#include "zqf/easing/GenericEaser.h"

namespace runtime {
class Clip;
class Timer;
} // namespace runtime

namespace quelmar {
class QuelTextRendered;
}

namespace game_lib {

class HUDState;
class InstancedStripIcon;
class SettingsButton;
class StripIcon;
class TimedStripIcon;

class NotificationStrip : public QuelElementContainer {
public:
    using NotificationList = std::vector<Ref<msg::Notification>>;

    static constexpr int PLAYER_NOTIFICATION = 2;
    static constexpr int SYSTEM_NOTIFICATION = 100;
    static constexpr int PUSH_NOTIFICATION = 101;

    // Building and input: NotificationStrip.cpp
    void destroy();
    void enable();
    // Without a time, until `enable`.
    void disable(double seconds = 0);
    void disableWhileDialogShown(QuelElement* dialog = nullptr);
    static void sendClickEvent(const std::string& eventName);

    // Where flying icons aim, in stage pixels. A hidden part reports its place above the screen.
    Point getLivesIconsPos() const;
    Point getStarsIconPos() const;
    Point getTokensIconPos() const;
    Point getTicketsIconsPos() const;
    Point getPerksBuffsHUDPos() const;

    // The stack of states, whose top decides what shows: NotificationStripStates.cpp
    Ref<HUDState> getCurrentHUDState() const;
    void setCurrentHUDState(const Ref<HUDState>& state);
    void releaseHUDState(const Ref<HUDState>& state = nullptr);
    void updateHUDfromState();

    void showStars(Completion<> onDone = {});
    void hideStars(Completion<> onDone = {});
    void showLives(Completion<> onDone = {});
    void hideLives(Completion<> onDone = {});
    void showTickets(Completion<> onDone = {});
    void hideTickets(Completion<> onDone = {});
    void showPerksBuffs(Completion<> onDone = {}, bool animate = true);
    void hidePerksBuffs(Completion<> onDone = {}, bool animate = true);
    void showTokens(Completion<> onDone = {});
    void hideTokens(Completion<> onDone = {});

    bool isShowing() const { return _isShowing; }
    bool isTopHUDShowing() const;
    bool isLivesHUDShowing() const { return livesPart.showing; }
    bool isStarsHUDShowing() const { return starsPart.showing; }
    bool isTokenHUDShowing() const { return tokensPart.showing; }
    bool isVisible() const { return visible; }

    // The counters: NotificationStripCounters.cpp. Unless forced, an update is skipped while the top state is frozen
    // or does not want the part. The other operations change only the number shown.
    void update();
    void updateStars(bool force = false);
    int getStars() const;
    void setStars(int count);
    void addStars(int count = 1) { setStars(getStars() + count); }
    void decrementStars(int count = 1) { addStars(-count); }
    void updateLives(bool force = false);
    void bounceUpdateLives();
    void incrementLives(int count = 1);
    void decrementLives(int count = 1);
    // What the lives counter reads, which may lag behind the player's lives while a heart flies.
    int livesShown() const;
    void updateTickets(bool force = false);
    void incrementTickets(int count = 1);
    void decrementTickets(int count = 1);
    void updateTokens(bool noBounce = false, bool force = false);
    void incrementTokens(int count = 1);
    void decrementTokens(int count = 1);
    int getTokenValue() const { return _tokenCount; }
    void updatePerkBuffUI(bool force = false);
    void showPlusIcons();
    void hidePlusIcons();

    // The footer: NotificationStripFooter.cpp
    void showFooter();
    void hideFooter();
    bool isFooterVisible() const { return _footerShowing; }
    QuelElementContainer* footer() const { return _footer; }
    double footerHeight() const { return _footerHeight; }
    void addIcon(StripIcon* icon, int index = -1, const Callback<>& onDone = {});
    void removeIcon(StripIcon* icon, const Callback<>& onRemoved = {});
    bool replaceIcon(StripIcon* old, StripIcon* replacement);

    // What each icon shows and does: NotificationStripIcons.cpp
    void updateRewardVideo();
    void updatePerksBuffsIcon();
    void updateTournament();
    void updateWorldPicker();
    void updateIAPStore();
    void updateBundle();
    void updateCollections();
    void updateAchievements();
    void updateLogin();
    void updateLocate();
    void checkForUnseenFindables();
    void updateCollectionRewardCount();
    void hideCollectionsIcon(bool hide = true);
    void hideAchievementsIcon(bool hide = true);
    void hideDailyIcon(bool hide = true);
    void hideTournamentIcon(bool hide = true);
    void signalCollectionsUnlocked();
    void signalAchievementsUnlocked();
    void signalDailyUnlocked();
    void signalWorldMenuAvailable();
    void addWorldMenuIcon();
    // In the space of the footer's parent.
    Point getCollectionsIconPos() const;
    Point getAchievementsIconPos() const;
    Point getWorldPickerIconPos() const;
    Point getDailyIconPos() const;
    Point getTournamentIconPos() const;
    Point getPerksBuffsIconPos() const;

    // Notifications and coin awards: NotificationStripMessages.cpp
    static void setNotifications(const NotificationList& list);
    static void addNotification(const Ref<msg::Notification>& notification);
    // Replaces the list by this one push message.
    static void addPush(const Value& payload);
    static void clearNotifications();
    static const NotificationList& getNotifications() { return notifications; }
    static bool hasNotifications() { return !notifications.empty(); }
    static Ref<msg::Notification> getNotificationByReplyId(int id);
    static int getNumUnreadNotifications();
    static bool hasViewedNotification(int id);
    static void addNotificationViewed(int id);
    static void removeClaimedNotifications();
    // The two ends of showing an entry. No screen lists the entries yet.
    static void readNotification(const Ref<msg::Notification>& notification, Completion<> onDone = {});
    static void onPrizeClaimed(const Ref<msg::ClaimPrizeReply>& reply, const Value& data, Completion<> onDone = {});

    // Flies coins to the bar and credits them when the last lands. They start at the object, else at (x, y) when x is
    // above 0, else in the middle of the screen.
    static void add_coins2(int amount = 0, QuelElement* fromObject = nullptr, double x = 0, double y = 0,
                           int maxIcons = 20, int cheer = 1, Completion<> onCredited = {}, std::string receipt = {});
    static void add_coins(int amount);

protected:
    void constructed() override { init(); }

private:
    // A group of the bar that slides in and out.
    struct Part {
        Ref<QuelElementContainer> holder;
        double closedY = 0;
        bool showing = false;
        Ref<GenericEaser> slide;
        Completion<> onArrival;
    };
    enum class Pass { Hide, Show };
    using Wish = bool (HUDState::*)() const;

    void init();
    static void buildTextureAtlas();
    static Ref<QuelImage> addPiece(QuelElementContainer& box, std::string_view piece, double x = 0);
    void buildLives(const Clip& art);
    void buildTickets(const Clip& art);
    void buildStars(const Clip& art);
    void buildTokens(const Clip& art);
    std::array<Part*, 5> parts() { return {&starsPart, &livesPart, &ticketsPart, &buffsPart, &tokensPart}; }
    void listenToRoot();
    Listener whileVisible(const Callback<>& refresh);
    void onPerkBuffUpdated(Event& event);
    void setTakesTaps(bool on);
    void onClickLives();
    void onClickTickets();
    void onClickTokens();

    void onHUDStateChange(Event& event);
    void deferredUpdate();
    void showWantedParts(const Ref<HUDState>& state);
    void runPass(Pass pass, const HUDState& state, Completion<> next);
    void slideIn(Part& part, Completion<> onDone, bool animate = true);
    void slideOut(Part& part, Completion<> onDone, bool animate = true);
    void slide(Part& part, Easing curve, Completion<> onDone, bool animate);
    void finishSlide(Part& part);
    void watchForClockClear();
    void onClockCleared();
    void drawTicketArt(int frame);
    void placePerksBuffs();

    bool mayRefresh(Wish wish, bool force) const;
    void showTokenCount(int count, bool withBounce);
    void updateTotalScore();
    void updateTimeToNextLife();
    void restartTicks();
    void showLifeCountdown(bool show);
    void updateTicketCountdown();
    void onTicketTick() { updateTickets(); }
    void updateLivesPlus();
    void updateBookends();

    void buildFooter();
    void buildIcons();
    void layoutIcons();
    void slideFooter();
    double footerRestY() const;
    void onFooterArrived();
    void updateFooterIcons();
    void updateAchievementCount();
    Point iconPosition(const StripIcon* icon) const;
    Point iconCorner(const StripIcon* icon) const;
    void onClickIAPs();
    void onClickBundle();
    void onClickTokenVideo();
    void onClickHUDPerksBuffs();
    void onClickTournament();
    void onClickAchievements();
    void onClickLogin();
    void onClickWorldPicker();
    void onClickLocate();
    void onClickSettings();

    static constexpr double TAP_LOCK_SECONDS = 1;

    static inline Ref<QuelTextureAtlas> atlas;
    static inline NotificationList notifications;
    static inline Value notificationsViewed = Value::record();

    std::vector<Ref<HUDState>> _activeHUDStates; // the top comes first
    Ref<Timer> _hudUpdater;
    bool _isShowing = false;
    bool _plusIconsCanShow = true;
    std::vector<std::pair<const char*, Listener>> listening;

    Part starsPart, livesPart, ticketsPart, buffsPart, tokensPart;
    Ref<QuelElementContainer> _livesHUD, _livesCounterHUD, _starsHUD, _tokensHUD, _perksBuffsHUD, _ticketsCounterHUD;
    Ref<QuelTextRendered> _lives, _livesCounter, _stars, _tokens, _tokens2, _tickets, _ticketsCounter;
    Ref<QuelImage> _livesBookend, _livesCounterBookend, _ticketsBookend, _livesPlus, _ticketsPlus, _ticketsArt;
    double _livesHUDWidth = 0;
    double _livesCounterHUDWidth = 0;
    double tokenFontSize = 0;
    Point tokensIcon;
    int _tokenCount = 0;
    int _ticketArtIndex = -1;
    std::map<int, Ref<QuelImage>> _activePerksBuffs;

    Ref<QuelElementContainer> _footer, _iconContainerLeft, _iconContainerRight;
    Ref<SettingsButton> _settingsButton;
    Ref<GenericEaser> _easer2;
    double _footerHeight = 0;
    bool _footerShowing = false;
    Ref<InstancedStripIcon> _iconIAPStore, _iconRewardVideo, _iconPerksBuffs, _iconTournamentPrize, _iconTournament,
        _iconDailyReward, _iconLogin, _iconIncentivizedLogin, _iconAchievements, _iconCollections, _iconBundle,
        _iconWorldPicker, _iconLocate, _currentTournamentIcon;
    Ref<TimedStripIcon> _iconPerksBuffsTimer, _iconTournamentTimer;
    int _lastUnclaimedRewards = 0;
};

} // namespace game_lib
