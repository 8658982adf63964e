// The atlases, frame movies and bitmap fonts that the whole game shares, and textures made from image files.
#pragma once

#include "game_lib/assets/OnDemand.h"
#include "quelmar/QuelTextureAtlas.h"

namespace quelmar {
class QuelFont;
class QuelMovieDef;
} // namespace quelmar

namespace game_lib {

class Textures {
public:
    Textures() = delete;

    static inline Ref<QuelTextureAtlas> Cards;
    static inline Ref<QuelTextureAtlas> Cardbacks;
    static inline Ref<QuelTextureAtlas> MiscGame;
    static inline Ref<QuelTextureAtlas> Megas;
    static inline OnDemand<QuelTextureAtlas> Store;
    // White, 32 points square.
    static inline Ref<QuelTexture> SquareMask;
    // No world has an underground, so nothing loads these.
    static inline Ref<QuelTexture> Underground;
    static inline Ref<QuelTexture> UndergroundTransition;

    static inline OnDemand<QuelMovieDef> FlameBall;
    static inline OnDemand<QuelMovieDef> WormCrawl;
    static inline OnDemand<QuelMovieDef> TambloilizerBody;
    static inline OnDemand<QuelMovieDef> TambloilizerArm;
    static inline OnDemand<QuelMovieDef> TambloilizerBodyFire;
    static inline OnDemand<QuelMovieDef> TambloilizerArmFire;
    static inline OnDemand<QuelMovieDef> FuseLit;
    static inline OnDemand<QuelMovieDef> FuseSmoke;
    static inline OnDemand<QuelMovieDef> PerkBuffIcons;
    // Never defined.
    static inline OnDemand<QuelMovieDef> PerkBuffIconEffects;

    static inline OnDemand<QuelFont> ScoreFont;
    static inline OnDemand<QuelFont> LevelNumberFont;
    static inline OnDemand<QuelFont> CardsLeftFont;
    static inline OnDemand<QuelFont> ChallengeProgressFont;
    static inline OnDemand<QuelFont> FloatingScoreFont;
    static inline OnDemand<QuelFont> FloatingClearStackFont;
    static inline OnDemand<QuelFont> FloatingClearBoardFont;

    // How many atlas descriptions are still being read, and who waits for the last of them.
    static inline int LoadCount = 0;
    static inline Completion<> OnComplete;

    // Lets layered movies find their images through the asset lookup.
    static void init();
    static void createGameTextures(Completion<> onComplete = {});
    // Needs the text styles.
    static void setupFonts();
    // Calls back at once, or when the last description has been read.
    static void callWhenLoaded(Completion<> onComplete);

    // `description` names an installed file. Without one, the ".xml" file beside the image is read, and comes later.
    static Ref<QuelTextureAtlas> addAtlasFromFile(const std::string& sourceFilename, const std::string& description,
                                                  double width, double height, bool transparent, double pixelDensity,
                                                  bool compressed = false, double scale = 1, Completion<> onDone = {});
    // Over an image and a description that are both installed.
    static Ref<QuelTextureAtlas> addAtlas(const std::string& image, const std::string& description, double width,
                                          double height, bool transparent, double pixelDensity);
    static Ref<QuelTexture> addTextureFromFile(const std::string& file, double width, double height, bool transparent,
                                               double pixelDensity, bool compressed = false);
    static Ref<QuelTexture> addMapBackgroundTexture(const std::string& file, double width, double height);
    // The part of the image that exactly fills the stage: its middle, its bottom in the mode "underground", or all of
    // its height in the mode "transition".
    static Ref<QuelTexture> addBackgroundTexture(const std::string& file, double width, double height,
                                                 bool compressed = false, std::string_view mode = "game");

    // These give none for an item or a type that has no picture.
    static Ref<QuelTexture> getPremiumItemIconLargeTexture(int itemId);
    static Ref<QuelTexture> getPremiumItemIconSmallTexture(int itemId);
    static Ref<QuelTexture> getPerkBuffIconTexture(int type);
    static Ref<QuelTexture> getPerkBuffIconEffectTexture(int type);
};

} // namespace game_lib
