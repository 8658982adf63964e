/*
 * Prepares the placard textures and puts placards on the effects layer. The fixed words are
 * written once into one clip, which becomes an atlas cut into a texture per child. Texts that
 * change at run time share a single bitmap instead, redrawn and sent to its texture again at each
 * showing. `init` has to run before the rest, because the textures, the source clips and the
 * measured star widths are filled in there. The builders that show something also need a board in
 * play.
 */
#include "game_lib/assets/PlacardImages.h"

#include "game_lib/assets/Textures.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/locale/L.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "quelmar/QuelTextureSource.h"
#include "quelmar/QuelUtils.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/ClipLibrary.h"
#include "runtime/text/TextField.h"
#include "zqf/Util.h"

#include <algorithm>
#include <cmath>

namespace game_lib {

namespace {

constexpr double ATLAS_WIDTH = 1024;
constexpr double WORD_HEIGHT = 130;
constexpr double SUBTEXT_HEIGHT = 71;
// The room left for glows beside a text, as a share of its cell's height.
constexpr double GLOW_ROOM = 0.8;
constexpr double DYNAMIC_FONT_SIZE = 120;
constexpr double TIME_PLACARD_OFFSET = 300;
constexpr double STAR_GAP = 20;
constexpr double TWO_STARS_GAP = 40;

// Instance names in the sheet, paired with the keys of their texts. The star numbers are left to
// `writeStarNumbers`, since they take a number and a font size that is known only once the star
// message is written.
constexpr std::pair<const char*, const char*> WORDS[] = {
    {"inst_LevelCleared", "ALL_CARDS_CLEARED"},
    {"inst_ChallengeComplete", "MISSION_COMPLETE_PLACARD"},
    {"inst_Flawless", "FLAWLESS"},
    {"inst_FireMode", "FIRE_MODE"},
    {"inst_Fever", "FEVER_MODE"},
    {"inst_SuperCombo", "SUPER_COMBO"},
    {"inst_Star", "STAR_MESSAGE"},
};

TextField& fieldOf(Clip& word) {
    return *word.get<TextField>("inst_text");
}

// Also makes the text setter forget the size that it remembers for the field.
void setFontSize(TextField& field, double size) {
    // The default format governs text that is set later, while `setTextFormat` changes what the
    // field already holds, so both get the size.
    TextFormat format = field.defaultTextFormat();
    format.size = size;
    field.setBorderColor(0);
    field.setDefaultTextFormat(format);
    field.setTextFormat({.size = size});
}

// Turns one child of the sheet into a texture. A child is either a clip with a text field inside
// or a bare text field; the reference cast throws on anything else.
void cutTexture(QuelTextureAtlas& atlas, DisplayObject& child) {
    auto* word = dynamic_cast<Clip*>(&child);
    const TextField& field = word ? fieldOf(*word) : dynamic_cast<TextField&>(child);
    const double height = word ? WORD_HEIGHT : SUBTEXT_HEIGHT;
    // The cell is narrowed to the text plus glow room and kept in the middle of the child. A word
    // 300 wide in a child 600 wide at x 0 gets 300 + 0.8 * 130 = 404, starting at 98. A text
    // nearly as wide as its child keeps the child's width.
    const double width = std::min(child.width(), field.textWidth() + GLOW_ROOM * height);
    const double left = child.x() + (child.width() - width) / 2;
    // "inst_LevelCleared" becomes "levelcleared", the form in which `buildFixedPlacards` asks for
    // it. The first five characters go unchecked, so each child's name needs that prefix.
    const std::string name = asciiLower(child.name().substr(std::string_view("inst_").size()));
    atlas.addTexture(name, left, child.y(), std::min(width, ATLAS_WIDTH - left), height);
}

int bitmapSide(double points, int limit) {
    // At a density of 1.5, 1024 points need 1536 pixels, which become 2048 where powers of two are
    // required. The limit is applied before that rounding.
    const int pixels = std::min(toInt(std::ceil(points * QuelUtils::ScreenPixelDensity)), limit);
    return QuelTextureAtlas::PowerOfTwoRequired ? static_cast<int>(QuelUtils::getNextPowerOfTwo(pixels)) : pixels;
}

} // namespace

void PlacardImages::init(Completion<> onDone) {
    buildFixedPlacards();
    buildChangingPlacards();
    Textures::callWhenLoaded(std::move(onDone));
}

void PlacardImages::writeFixedTexts(Clip& sheet) {
    for (const auto& [instance, key] : WORDS)
        Util::setMaskText(sheet.get(instance), L(key));
    // Comes after the loop, because it measures the star message that the loop has just written.
    writeStarNumbers(sheet);
    for (const auto& [instance, multiplier] : {std::pair{"inst_subtext_yellow", GameSettings::FireScoreMultiplier},
                                               std::pair{"inst_subtext_blue", GameSettings::FlawlessScoreMultiplier},
                                               std::pair{"inst_subtext_purple", GameSettings::FeverScoreMultiplier}})
        Util::setText(sheet.get<TextField>(instance), L("CARDS_WORTH", {{"num", multiplier}}));
}

// The numbers follow the size to which the star message has shrunk.
void PlacardImages::writeStarNumbers(Clip& sheet) {
    const TextField& message = fieldOf(*sheet.get("inst_Star"));
    StarMessageWidth = message.textWidth();
    // The size is read from the first character as it now stands, and the numbers are set one
    // smaller: a message at 80 gives numbers at 79.
    const double size = message.getTextFormat(0, 1).size.value() - 1;
    for (const int stars : {1, 2, 3}) {
        Clip& number = *sheet.get("inst_Star" + std::to_string(stars));
        setFontSize(fieldOf(number), size);
        Util::setMaskText(&number, L("STAR_MESSAGE_NUM", {{"num", stars}}));
    }
    // The width of the 2 stands for all three numbers when `getStarPlacard` lays them out.
    StarNumWidth = fieldOf(*sheet.get("inst_Star2")).textWidth();
}

void PlacardImages::buildFixedPlacards() {
    const Ref<Clip> sheet = ClipLibrary::create("TextAtlas");
    // Filters are scaled only below a density of 1; otherwise they stay as the clip defines them.
    if (QuelUtils::ScreenPixelDensity < 1)
        Util::scaleFilters(sheet, QuelUtils::ScreenPixelDensity);
    writeFixedTexts(*sheet);

    PlacardAtlas = QuelUtils::anythingToTextureAtlas(Ref<Object>(sheet), ATLAS_WIDTH, std::ceil(sheet->height()));
    // Every direct child becomes a texture, so a child added to the clip must suit `cutTexture`.
    for (int i = 0; i < sheet->numChildren(); ++i)
        cutTexture(*PlacardAtlas, *sheet->getChildAt(i));

    LevelCleared = PlacardAtlas->getTexture("levelcleared");
    ChallengeComplete = PlacardAtlas->getTexture("challengecomplete");
    Flawless = PlacardAtlas->getTexture("flawless");
    FireMode = PlacardAtlas->getTexture("firemode");
    FeverMode = PlacardAtlas->getTexture("fever");
    SuperCombo = PlacardAtlas->getTexture("supercombo");
    StarMessage = PlacardAtlas->getTexture("star");
    Star1 = PlacardAtlas->getTexture("star1");
    Star2 = PlacardAtlas->getTexture("star2");
    Star3 = PlacardAtlas->getTexture("star3");
    FireSubtext = PlacardAtlas->getTexture("subtext_yellow");
    FlawlessSubtext = PlacardAtlas->getTexture("subtext_blue");
    FeverSubtext = PlacardAtlas->getTexture("subtext_purple");
}

void PlacardImages::buildChangingPlacards() {
    // The word for seconds is written once here; `showTimePlacard` later changes only the
    // multiplier.
    TimerSource = ClipLibrary::create("timeplacard");
    Util::setMaskText(TimerSource->get("inst_seconds"), L("SECONDS"));
    DynamicPlacardSource = ClipLibrary::create("DynamicPlacard");

    const int width = bitmapSide(DynamicPlacardWidth, QuelTextureAtlas::MaxTextureWidth);
    const int height = bitmapSide(DynamicPlacardHeight, QuelTextureAtlas::MaxTextureHeight);
    bonusBitmap = make<Bitmap>(width, height);
    // The offsets are minus half the size, -512 and -64 for a bitmap of 1024 by 128, so the
    // picture is centred on the placard's position.
    BonusPlacard = make<QuelTextureAtlas>(make<BitmapTextureSource>(bonusBitmap))
                       ->addTexture("placard", 0, 0, width, height, -width / 2.0, -height / 2.0);
}

void PlacardImages::bind(const Ref<QuelStage>& stage) {
    PlacardAtlas->bind(stage);
}

// Looked up afresh at each call, so that placards follow a change of board.
Ref<QuelElementContainer> PlacardImages::effectsLayer() {
    return GameRoot::Singleton->CurrentBoard()->StageEffects;
}

Ref<QuelImage> PlacardImages::buildPlacard(const Ref<QuelTexture>& texture) {
    const auto placard = effectsLayer()->addImage(texture, AppBase::ScreenWidth / 2.0, AppBase::ScreenHeight * 0.2);
    placard->center();
    return placard;
}

Ref<QuelImage> PlacardImages::buildDynamicPlacard(std::string_view text, double scaleFont) {
    Clip& word = *DynamicPlacardSource->get("inst_DynamicPlacard");
    // The size is set again for each text, so that one shrunk to fit does not leave the next one
    // small. A scale of 0.5 starts at 60.
    setFontSize(fieldOf(word), DYNAMIC_FONT_SIZE * scaleFont);
    Util::setMaskText(&word, text);
    return showChangingPlacard(*DynamicPlacardSource, DynamicPlacardSource->width());
}

void PlacardImages::showTimePlacard(std::string_view text, double x, double y) {
    Util::setMaskText(TimerSource->get("inst_multiplier"), text, false);
    const auto placard = showChangingPlacard(*TimerSource, DynamicPlacardWidth);
    // With an x of -1 the y is ignored as well.
    if (x != -1)
        placard->setPosition(x, y);
    flyInFloatUpFadeOut(placard, TIME_PLACARD_OFFSET);
}

Ref<QuelImage> PlacardImages::showChangingPlacard(const Clip& source, double width) {
    // The old placard must go before the bitmap is redrawn, or it would show the new text.
    if (CurrentBonusPlacard)
        CurrentBonusPlacard->removeFromParent();
    const double density = QuelUtils::ScreenPixelDensity;
    bonusBitmap->clear();
    // Scales the source to pixels and centres it across the bitmap. A source 800 wide at a density
    // of 1.5 covers 1200 pixels, so in a bitmap of 2048 it starts at 424.
    bonusBitmap->draw(source, {.a = density, .d = density, .tx = (bonusBitmap->width() - width * density) / 2},
                      density);
    // Has to follow the drawing, so that the texture takes up the new pixels.
    BonusPlacard->Atlas->refreshBinding();
    const auto placard =
        effectsLayer()->addImage(BonusPlacard, AppBase::ScreenWidth / 2.0, AppBase::ScreenHeight / 2.0);
    CurrentBonusPlacard = placard;
    return placard;
}

Ref<QuelElementContainer> PlacardImages::getStarPlacard(int stars) {
    const std::array numbers{Star1, Star2, Star3};
    // The lower bound is applied last, so that even 0 stars picks a valid entry: the first.
    stars = std::max(std::min({stars, GameSettings::LevelStars, int(numbers.size())}), 1);
    const double gap = stars == 2 ? TWO_STARS_GAP : STAR_GAP;
    // Centres message, gap and number together on the container's origin. With widths 400 and 100
    // and a gap of 20, half is 260: the message is centred at -60 and the number at 210, which
    // leaves 20 between them.
    const double halfWidth = (StarMessageWidth + gap + StarNumWidth) / 2;

    const auto pair = make<QuelElementContainer>();
    pair->addImage(StarMessage, StarMessageWidth / 2 - halfWidth)->center();
    pair->addImage(numbers[stars - 1], halfWidth - StarNumWidth / 2)->center();
    return pair;
}

} // namespace game_lib
