// The pin of one level on the map: its base, stars and flag. A tap on it leads to the level's dialog.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/map/PressTracker.h"
#include "quelmar/QuelElementContainer.h"
#include "zqf/easing/GenericEaser.h"

#include <memory>

namespace game_lib {

class LevelDescriptor;
struct MapLevelArt;

class MapLevel : public QuelElementContainer {
public:
    static constexpr double SMALL_PIN_SCALE = 1;
    static constexpr double LARGE_PIN_SCALE = 1.5;

    explicit MapLevel(const Ref<LevelDescriptor>& level);

    // Relative to a pin; none before the first is made.
    static std::optional<Point> getPlayerAvatarPosition();
    static std::optional<Point> getFriendsAvatarPosition();

    int id() const;
    const Ref<LevelDescriptor>& levelData() const { return _levelData; }
    bool isDrawnLocked() const { return _levelLocked; }
    bool isPlayersPin() const { return _playerIsAtThisLevel; }
    std::optional<Rectangle> getFlagBounds() const;

    // A tap on a pin that is not enabled only shakes it; while the UI is locked, it does nothing.
    void setEnabled(bool enabled);
    bool shouldEnable() const;
    void lockLevelUI() { _UIlocked = true; }
    void unlockLevelUI() { _UIlocked = false; }

    void setPlayerAtLevel(bool playerIsAtThisLevel, bool fadeIn = false);
    void updateFriends();
    void removeFriends();
    void debugUnlockLevel() { rebuild(false); }
    void cleanup();

    // MapLevelAnimations.cpp. The completions are always called.
    void playEarnedStarAnimations(int startingStar, int numStarsEarned, Completion<> onDone);
    void playLevelUnlockAnimation(Completion<> onDone = {});
    void startGlow();
    void stopGlow();

private:
    bool startsLocked() const;
    void readStars();
    void rebuild(bool locked, bool fadeIn = false);
    Ref<QuelImage> addFlag(bool locked);
    Ref<QuelTexture> drawFlag(const char* clipName, std::string_view numberPath, double scale) const;
    void rebuildTapAreas();
    void addFindablesIcon();
    void onMouseDown();
    void onMouseUp();
    void openLevel();

    void easeFlagScale(double from, double to, const Callback<>& onDone = {});
    void playEarnedStarAnim(int star, int lastStar, const Completion<>& onDone);
    void landStar(int star, QuelElement& flying);
    void popGoldFlag(const Completion<>& onDone);
    void resumeGlow();
    void endGlowTweens();
    void pulseGlow();
    void pulseFlagGlow();

    Ref<LevelDescriptor> _levelData;
    // None after the clean-up, which animations under way may outlast.
    std::shared_ptr<const MapLevelArt> art;
    int _numStarsEarned = 0;
    bool _levelLocked = false;
    bool _isEnabled = false;
    bool _UIlocked = false;
    bool _playerIsAtThisLevel = false;
    PressTracker press;

    Ref<QuelElementContainer> _pinContainer;
    Ref<QuelElementContainer> _flagContainer;
    Ref<QuelImage> _starsImage;
    Ref<QuelElement> _clickTarget;
    Ref<QuelElement> _bigFlagClickTarget;
    Ref<QuelImage> _glowOverlay;
    Ref<QuelImage> _flagGlowOverlay;
    Ref<GenericEaser> _glowEaser;
    Ref<GenericEaser> _flagGlowEaser;
    Ref<GenericEaser> flagEaser;
    Ref<QuelElement> _friendAvatars;
    Ref<QuelElement> _friendsClickTarget;
};

} // namespace game_lib
