// The large words that announce events on the board, and the ways in which they come and go.
//
// Whatever is built or shown here goes onto the effects layer of the board in play, and takes no input.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

namespace runtime {
class Clip;
}

namespace game_lib {

class PlacardImages {
public:
    static constexpr double DynamicPlacardWidth = 1024;
    static constexpr double DynamicPlacardHeight = 128;

    PlacardImages() = delete;

    // These keep the language that was chosen when `init` ran.
    static inline Ref<QuelTexture> LevelCleared;
    static inline Ref<QuelTexture> ChallengeComplete;
    static inline Ref<QuelTexture> Flawless;
    static inline Ref<QuelTexture> FireMode;
    static inline Ref<QuelTexture> FeverMode;
    static inline Ref<QuelTexture> SuperCombo;
    static inline Ref<QuelTexture> StarMessage;
    static inline Ref<QuelTexture> Star1;
    static inline Ref<QuelTexture> Star2;
    static inline Ref<QuelTexture> Star3;
    static inline Ref<QuelTexture> FireSubtext;
    static inline Ref<QuelTexture> FlawlessSubtext;
    static inline Ref<QuelTexture> FeverSubtext;

    static void init(Completion<> onDone = {});
    // Draws and uploads the fixed placards ahead of their first use.
    static void bind(const Ref<QuelStage>& stage);

    static Ref<QuelImage> buildPlacard(const Ref<QuelTexture>& texture);
    // These two share one texture, so each takes the previous such placard off the screen.
    static Ref<QuelImage> buildDynamicPlacard(std::string_view text, double scaleFont = 1);
    // An x of -1 starts it at the centre of the screen.
    static void showTimePlacard(std::string_view text, double x = -1, double y = -1);

    // The star message and its number, in a container that is not added anywhere.
    static Ref<QuelElementContainer> getStarPlacard(int stars);
    // Flies the star to the meter. The placard may be none.
    static void runStarPlacardAnimation(const Ref<QuelElement>& placard, const Ref<QuelElement>& star, double targetX,
                                        double targetY, Completion<> onDone = {});

    static void flyInFloatUpFadeOut(const Ref<QuelElement>& placard, double offsetX);
    // The only one that leaves the placard in its parent.
    static void fadeInFlyOut(const Ref<QuelElement>& placard, double delay = 0.8);
    static void slideInOut(const Ref<QuelImage>& placard, double slideInTime = 1, double delay = 1.5);
    static void showFlyUpFade(const Ref<QuelElement>& placard);
    static void flyInFadeOut(const Ref<QuelElement>& placard, double delay = 1.5);
    static void bounceInFadeOut(const Ref<QuelElement>& placard, double delay = 2.2);

private:
    static Ref<QuelElementContainer> effectsLayer();
    static void writeFixedTexts(Clip& sheet);
    static void writeStarNumbers(Clip& sheet);
    static void buildFixedPlacards();
    static void buildChangingPlacards();
    static Ref<QuelImage> showChangingPlacard(const Clip& source, double width);

    static inline Ref<QuelTextureAtlas> PlacardAtlas;
    static inline Ref<Bitmap> bonusBitmap;
    static inline Ref<QuelTexture> BonusPlacard;
    static inline Ref<Clip> TimerSource;
    static inline Ref<Clip> DynamicPlacardSource;
    static inline Weak<QuelImage> CurrentBonusPlacard;
    static inline double StarMessageWidth = 0;
    static inline double StarNumWidth = 0;
};

} // namespace game_lib
