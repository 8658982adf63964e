// The card faces by number, and the one card back that every face-down card draws.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelTextureAtlas.h"

namespace game_lib {

class CardImages {
public:
    // A card's index is (suit - 1) * 13 + rank, plus CLASSIC_ART for the 52-card art; a bonus card's is its kind plus
    // BONUS_CARDS.
    static constexpr int CLASSIC_ART = 52;
    static constexpr int BONUS_CARDS = 104;

    CardImages() = delete;

    // Entry 0 is empty.
    static inline std::vector<Ref<QuelTexture>> CardTextures;
    // Its pixels follow the player's preference.
    static inline Ref<QuelTexture> CardBackTexture;
    static inline Ref<QuelTexture> HorseshoeTexture;

    static void init();
    // Shows the preferred back. Does nothing before `init`.
    static void updateCardback();
    // The position in this list is the value of the preference.
    static std::vector<Ref<QuelTexture>> getCardbackTextures();

    // These two bitmaps are filled once the image has loaded.
    static Ref<Bitmap> getCardBitmapData(int index);
    static Ref<Bitmap> getBonusCardImage(int kind) { return getCardBitmapData(BONUS_CARDS + kind); }
    static void loadCardbackData(Completion<> onComplete = {});
    static void disposeCardbackData();

private:
    static inline Ref<Bitmap> cardbackData;
};

} // namespace game_lib
