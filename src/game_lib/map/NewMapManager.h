// The world map screen, which is also the title screen. It shows one world at a time, and every level starts and ends
// here. There is one for the whole run.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/ui/IHUDController.h"
#include "quelmar/QuelElementContainer.h"

#include <array>

namespace quelmar {
class QuelTextRendered;
}
namespace zqf {
class GenericEaser;
}

namespace game_lib {

class ChangeWorldTimer;
class LevelDescriptor;
class Map;
class MapAnimationManager;
class MapLevel;
class PauseableSoundEffect;
class PlayerAvatar;
class WorldSign;
class WorldTransitionBlur;

class NewMapManager : public QuelElementContainer, public IHUDController {
public:
    static constexpr double VIEWPORT_HEIGHT = 730;
    static constexpr double MAP_WIDTH = 1024;
    // So much of the art lies beyond each end of the scroll range, for the rubber band to show.
    static constexpr double MAP_TOP_GUTTER_HEIGHT = 60;
    static constexpr double MAP_BOTTOM_GUTTER_HEIGHT = 60;

    // While set, a signed-in player needs a server session before the next level dialog opens.
    static inline bool _testForActiveServerSession = true;

    // Throws when there is one already.
    NewMapManager();

    // The next world change during a move dims the new map.
    bool dimMapOnChange = false;

    // Showing and closing: NewMapManager.cpp
    static Ref<NewMapManager> instance() { return _instance; }
    // Does not call back when the screen is already shown.
    static Ref<NewMapManager> show(Completion<> onShow = {});
    // Also closes the topmost dialog.
    static void close(bool zoomIn, Completion<> onReallyClosed = {});
    static void update(bool rebuild = false);
    static bool mapShowing() { return _instance && _instance->_isShowing; }
    static void showDialogs(Completion<> onDone = {});
    static bool canShowWorldPickerTutorial();
    static bool showWorldPickerTutorial(Completion<> onClose = {});

    Ref<HUDState> getHUDState() override { return _hudState; }
    void lockMap();
    void unlockMap();
    void updateMap();
    void updatePlayerAvatar();
    void showMapRefresh(bool refreshNow = false) { setMapRefresh(true, refreshNow); }
    void hideMapRefresh(bool refreshNow = false) { setMapRefresh(false, refreshNow); }
    void onEnterMap();
    void onLeaveMap();
    void setY(double y) override;

    // Scrolling and the avatar's place: NewMapManagerScroll.cpp
    void setPlayerAtLevel(int levelId, bool scroll = true, bool force = false, bool animate = true);
    void centerMapToPlayer(bool animate = true, Completion<> onDone = {});
    void centerMapToHighestLevel(bool animate = true, Completion<> onDone = {});
    void centerMapOnLevel(int levelId, Completion<> onDone = {}, bool movePlayer = true);
    bool isPlayerVisible() const;
    double mapScrollY() const { return _mapContainer->y(); }
    void setMapScrollY(double y);
    void scrollMapTo(int y, double seconds = 0.5, Completion<> onDone = {});
    void enableMapScroll(bool on) { _scrollContainer->interactive = on; }
    QuelElementContainer* scrollContainer() const { return _scrollContainer; }
    int levelidPlayer() const { return _levelidPlayer; }

    // Changing worlds: NewMapManagerWorlds.cpp
    const Ref<Map>& currentMap() const { return _currentMap; }
    int currentWorldId() const { return _currentWorldId; }
    void addMapForWorld(int worldId, Completion<> onDone = {});
    // Both are refused during a world change or a centring, and for an unknown world.
    void goToWorld(int worldId);
    bool goToNextWorld(int delta);
    void createBlurOverlay(int delta, Completion<> onDone = {});
    void showWorldTransitionSign();
    void updateWorldTransitionText();
    void destroyBlurOverlay(Completion<> onDone = {});
    void showWorldSign(bool silent = false);
    void hideWorldSign();

    // Into and out of a level: NewMapManagerLevels.cpp
    void portPlayerToLevel(int levelId, Completion<> onDone = {});
    void movePlayerToNextLevel(Completion<> onDone = {});
    void playEarnedStarAnimations(int firstNewStar, int numStars, Completion<> onDone);
    void playLevelUnlockAnimation(Completion<> onDone = {});
    bool canShowLevelSummary() const;
    void cancelNextLevel();
    const Ref<LevelDescriptor>& nextLevel() const { return _nextLevel; }

    // Without a level, that of the avatar.
    static void showLevelSummary(const Ref<LevelDescriptor>& level = nullptr);
    static void closeLevelSummary(bool showMap = true, bool closeDialog = true, bool enterMap = false);
    static void onCloseTournamentDashboard();
    static bool levelSummaryOpen();
    // A level dialog that was asked for from the map is showing, or about to.
    static bool summaryShowing() { return _instance && _instance->_summaryShowing; }
    static void setSummaryShowing(bool showing);

private:
    struct Placement {
        Point position;
        double scale = 1;
    };

    void showScreen(Completion<> onShow);
    void closeScreen(bool zoom, Completion<> onReallyClosed);
    void leaveStage(const Completion<>& onReallyClosed);
    void fadeIn(Completion<> onDone);
    void stopFadeIn();
    void zoomIn(Completion<> onDone);
    void zoomOut(Completion<> onDone);
    void easeScrollLayerTo(const Placement& placement, const Callback<>& onDone);
    void onAddedToStage();
    void rebuildMap();
    void setMapRefresh(bool marked, bool refreshNow);

    double mapHeight() const { return _mapHeight * MAP_SCALE; }
    double windowHeight() const { return VIEWPORT_HEIGHT / scaleY(); }
    bool mapChanging() const { return _mapChanging || _centring; }
    void setUpScrolling();
    void onScrollUpdate();
    void cullPins();
    void centerOnY(double levelY, bool animate, Completion<> onDone = {});
    void holdAndCenterOnY(double levelY, bool animate, Completion<> onDone);
    static void updateLocate();
    Ref<LevelDescriptor> playerLevel() const;
    Ref<MapLevel> playerPin() const;

    void buildTransitionSign();
    void discardMap();
    void placePlayerOnNewMap();
    void watchOverScroll();
    void changeWorld(int worldId);
    void clearTransition();
    void endMapChange() { _mapChanging = false; }

    void movePlayer(int levelId, Completion<> onDone);
    void enterWorld(const Ref<LevelDescriptor>& level, const Completion<>& onDone);
    void arriveAt(int levelId, const Completion<>& onDone);
    void unfurlPlayerPin();
    void autoOpenNextLevel();
    static void passSessionGate(const Ref<LevelDescriptor>& level);
    static void showConnectionDialog(const Ref<LevelDescriptor>& level);
    static void continueShowLevelSummary(Ref<LevelDescriptor> level);

    static inline Ref<NewMapManager> _instance;

    // From map units to the screen's own.
    const double MAP_SCALE;
    Ref<QuelElementContainer> _scrollContainer;
    Ref<QuelElementContainer> _mapContainer;
    int _mapHeight = 0;
    Ref<PlayerAvatar> _playerAvatar;
    int _levelidPlayer = -1;
    Ref<LevelDescriptor> _nextLevel;
    bool _summaryShowing = false;
    Ref<GenericEaser> _showHideEaser;
    bool _isShowing = false;
    bool _showMapRefresh = false;
    Ref<HUDState> _hudState;
    int _currentWorldId = 0;
    Ref<Map> _currentMap;
    // A world change and a centring overlap, and either may end last.
    bool _mapChanging = false;
    bool _centring = false;

    Ref<PauseableSoundEffect> _flingLoop;
    Ref<WorldTransitionBlur> _worldTransitionBlur;
    Ref<QuelElementContainer> _worldTransitionSign;
    Ref<QuelTextRendered> _worldTransitionText;
    Ref<WorldSign> _worldSign;
    Ref<ChangeWorldTimer> _nextWorldTimer;
    Ref<ChangeWorldTimer> _previousWorldTimer;

    // Where the scroll layer returns to; set while zoomed in.
    std::optional<Placement> _beforeZoom;

    std::array<Ref<QuelElementContainer>, 5> _animationLayers;
    Ref<MapAnimationManager> _mapAnimationManager;
};

} // namespace game_lib
