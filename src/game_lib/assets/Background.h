// The backdrop behind the map and the board: the world's picture, its decorations, and a sheet that darkens them.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

namespace zqf {
class GenericEaser;
}

namespace quelmar {
class QuelRect;
}

namespace game_lib {

class GameBackground;
class Midground;

class Background : public QuelElementContainer {
public:
    static constexpr const char* GAME = "gameplayBackground";
    static constexpr const char* UNDERGROUND = "undergroundBackground";
    static constexpr const char* UNDERGROUND_TRANSITION = "undergroundTransitionBackground";
    static constexpr double TransitionTime = 1;
    static constexpr double UNDERGROUND_TIME_MULTIPLIER = 2;

    Background();

    static inline Ref<Background> Singleton;
    // The current world's.
    static inline Ref<GameBackground> Game;
    static inline Ref<QuelImage> BackgroundImg;
    static inline std::optional<std::string> CurrBackground;
    static inline std::optional<std::string> LastBackground;

    // Needs the element to exist.
    static void init();
    // When the new picture cannot be uploaded, the previous one comes back.
    static void setGameBackground(const Ref<GameBackground>& gameBackground, bool showBackground = true);
    // `onDone` replaces that of a switch still under way.
    static void goTo(const std::string& background, Completion<> onDone = {});
    static void setVisibility(bool shown);
    static Ref<QuelTexture> getGameBackgroundTexture();
    static Ref<QuelTexture> getBackgroundTexture(std::string_view background);

    // The store's foreground lies in the board during a level, and is parked out of sight otherwise.
    static void reparentForeground(const Ref<QuelElementContainer>& container);
    static void moveForegroundToBack();
    static void addToForeground(const Ref<QuelElement>& element);

    void darken(double seconds = 0.6);
    void undarken(double seconds = 0.5);

private:
    static void updateDecorations();
    static void replacePicture(const Ref<GameBackground>& fallback, bool showBackground);
    static void fallBackTo(const Ref<GameBackground>& fallback, bool showBackground);
    static double stackForSlide(QuelImage& oldImage);
    static void slide(double distance);
    static void endSwitch();

    static inline Ref<QuelElementContainer> Backgrounds;
    static inline Ref<Midground> Midgrounds;
    static inline Ref<QuelElementContainer> Foregrounds;
    static inline Completion<> Continuation;

    Ref<QuelRect> Darken;
    Weak<GenericEaser> darkening;
};

} // namespace game_lib
