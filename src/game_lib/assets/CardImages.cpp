/*
 * Fills the table of card faces in the order that the card numbers count on, and keeps a single
 * texture for the card back. `init` needs the atlases of `Textures`; `updateCardback` then copies
 * the preferred back into that one texture, so whatever draws it changes without being given
 * another. The sheet with all the backs can be held as a bitmap on the side, and is replaced or
 * disposed separately.
 */
#include "game_lib/assets/CardImages.h"

#include "game_lib/assets/Textures.h"
#include "game_lib/settings/Settings.h"
#include "quelmar/QuelTextureSource.h"
#include "quelmar/QuelUtils.h"
#include "runtime/display/Bitmap.h"

#include <fmt/format.h>

namespace game_lib {

namespace {

constexpr int DECK_SIZE = 52;
// By kind, from 1.
constexpr const char* BONUS_FACES[] = {"card_skyball",     "card_worm", "card_bomb", "card_chance",
                                       "card_luckyBounce", "card_fire", "card_bird", "powerupCard1009"};

// Corrects a preference that names no back.
Ref<QuelTexture> chosenCardback() {
    const auto backs = CardImages::getCardbackTextures();
    // Falls back to the first back. If there are none at all, `at` throws.
    if (Settings::CardBack() < 0 || Settings::CardBack() >= std::ssize(backs))
        Settings::setCardBack(0);
    return backs.at(Settings::CardBack());
}

Ref<QuelTexture> blankTextureLike(const QuelTexture& model) {
    const auto bitmap = make<Bitmap>(toInt(model.PixelWidth), toInt(model.PixelHeight));
    // The density is capped at that of the screen.
    const double density = std::min(model.Atlas->TextureSource->pixelDensity(), QuelUtils::ScreenPixelDensity);
    return QuelTexture::fromAtlas(make<QuelTextureAtlas>(make<BitmapTextureSource>(bitmap, density)));
}

} // namespace

void CardImages::init() {
    // Starting over with one null entry lets `init` run again and makes the numbers begin at 1.
    CardTextures.assign(1, nullptr);
    // The order gives 1 to 52, then 53 to 104 for the "b" art, then the bonus cards from 105. Suit
    // 2, rank 3 is 16, "card0016"; with `CLASSIC_ART` it is 68, "card0016b".
    for (const char* art : {"", "b"})
        for (int number = 1; number <= DECK_SIZE; ++number)
            CardTextures.push_back(Textures::Cards->findTexture(fmt::format("card{:04}{}", number, art)));
    for (const char* face : BONUS_FACES)
        CardTextures.push_back(Textures::Cards->findTexture(face));

    // The size is that of the back chosen now; a later choice is written into the same texture.
    CardBackTexture = blankTextureLike(*chosenCardback());
    updateCardback();
    HorseshoeTexture = Textures::MiscGame->getTexture("silver_horseshoe");
}

void CardImages::updateCardback() {
    if (!CardBackTexture)
        return;
    chosenCardback()->getBitmapData([](const Ref<Bitmap>& back) {
        CardBackTexture->Atlas->setImage("default", *back);
        // Follows `setImage`, so that the binding takes up the new pixels.
        CardBackTexture->Atlas->refreshBinding();
    });
}

std::vector<Ref<QuelTexture>> CardImages::getCardbackTextures() {
    return Textures::Cardbacks->SubTextures();
}

Ref<Bitmap> CardImages::getCardBitmapData(int index) {
    // An index beyond the table throws, and 0 must not be asked for, as that entry is null.
    return CardTextures.at(index)->getBitmapData();
}

void CardImages::loadCardbackData(Completion<> onComplete) {
    Textures::Cardbacks->getBitmapData(closure([onComplete](const Ref<Bitmap>& image) {
        // The old bitmap is held until the new one has arrived.
        disposeCardbackData();
        cardbackData = image;
        onComplete();
    }));
}

void CardImages::disposeCardbackData() {
    if (cardbackData)
        std::exchange(cardbackData, nullptr)->dispose();
}

} // namespace game_lib
