/*
 * Creates the textures, atlases, movies and fonts that the game draws with. `createGameTextures`
 * opens the shared atlases at once, while movies, fonts and the store atlas are only defined and
 * get built when first asked for. An atlas takes its regions from a description that is either
 * read on the spot or fetched later. `LoadCount` tracks the fetches under way, and
 * `callWhenLoaded` holds a completion back until it returns to zero. The icon getters look into
 * these shared atlases and movies, so they need `createGameTextures` first.
 */
#include "game_lib/assets/Textures.h"

#include "game_lib/assets/GameAssets.h"
#include "game_lib/locale/TextStyles.h"
#include "game_lib/root/Platform.h"
#include "quelmar/FileLoad.h"
#include "quelmar/FileTextureSource.h"
#include "quelmar/QuelFont.h"
#include "quelmar/QuelMovie.h"
#include "quelmar/QuelMovieLayered.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelUtils.h"
#include "runtime/core/Json.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/ClipLibrary.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/storage/Files.h"
#include "zqf/AppBase.h"
#include "zqf/Util.h"

#include <cmath>

namespace game_lib {

namespace {

// The one item whose card picture is not named after its id.
constexpr int CHANCE_ITEM = 1011;
constexpr double SQUARE_MASK_SIDE = 32;
constexpr const char* DIGITS = "0123456789";
constexpr const char* SCORE_CHARACTERS = "0123456789.,";

// What `buildMovie` needs for one movie, with a reference to the place where the result is kept.
// `scale` applies to both axes.
struct MovieRow {
    OnDemand<QuelMovieDef>& movie;
    const char* clip;
    double frameRate;
    double scale;
    bool repeating = true;
};

// The closures in `createGameTextures` keep references to these rows, so the table has to outlive
// them, as a static array does. The icon movie alone does not repeat: its frames are picked one by
// one through `frameOfType`.
const MovieRow MOVIES[] = {
    {Textures::FlameBall, "anim_skyshot", 24, 0.5},
    {Textures::WormCrawl, "anim_wormburner", 24, 0.5},
    {Textures::TambloilizerBody, "anim_tambloilizerIdleBody", 24, 0.4},
    {Textures::TambloilizerArm, "anim_tambloilizerIdleArm", 24, 0.4},
    {Textures::TambloilizerBodyFire, "anim_tambloilizerFireBody", 24, 0.4},
    {Textures::TambloilizerArmFire, "anim_tambloilizerFireArm", 24, 0.4},
    {Textures::FuseLit, "link_bomb_fuse_spark", 24, 1},
    {Textures::FuseSmoke, "link_bomb_fuse_smoke", 15, 1},
    {Textures::PerkBuffIcons, "link_buff_iconTile_array", 30, 1, false},
};

Ref<QuelMovieDef> buildMovie(const MovieRow& row) {
    return QuelUtils::movieClipToQuelMovieDef(ClipLibrary::create(row.clip), 1, 0, row.frameRate, row.scale, row.scale,
                                              row.repeating);
}

// The title plate of the item panel stretches between its rounded ends, a fifth of its width each.
Ref<QuelTextureAtlas> sliceTitlePlate(const Ref<QuelTextureAtlas>& atlas) {
    const auto plate = atlas->getTexture("inst_storeTitlePlate");
    // Dividing by 5.0 keeps the fraction. A plate 200 wide has ends of 40 and a middle that starts
    // at 40 and is 120 wide.
    const double end = plate->SourceWidth / 5.0;
    atlas->sliceTexture("inst_storeTitlePlate", {end, 0, plate->SourceWidth - 2 * end, double(plate->SourceHeight)});
    return atlas;
}

Ref<QuelTextureAtlas> buildStoreAtlas() {
    const Ref<Clip> pieces = ClipLibrary::create("link_LowerStore");
    // Stops the clips before they are drawn, so that each piece is taken from a frame that stands
    // still.
    Util::stopAll(pieces);
    // The strings name the pieces to cut out. "inst_storeTitlePlate" must stay among them, because
    // `sliceTitlePlate` fetches it by that name.
    return sliceTitlePlate(QuelUtils::buildTextureAtlas(pieces, {"inst_storeMessage",
                                                                 "inst_recess_iPad",
                                                                 "inst_recess_iPhone",
                                                                 "inst_CardSaleBanner",
                                                                 "inst_plus",
                                                                 "inst_storeTutorialPlank",
                                                                 "inst_CloseBtn",
                                                                 "inst_saleBanner",
                                                                 "inst_DialogLock",
                                                                 "inst_DialogLockBlue",
                                                                 "inst_LockOverlay",
                                                                 "inst_blueLockOverlay",
                                                                 "inst_cardOverlay",
                                                                 "inst_cardBase",
                                                                 "inst_FreeCardSlotFront",
                                                                 "inst_FreeCardSlotBack",
                                                                 "ITEM_FLIPSIDE_INFO_GRAPHIC",
                                                                 "inst_bundle",
                                                                 "inst_bundle_one_time",
                                                                 "inst_storeTitlePlate"}));
}

Ref<QuelTexture> buildSquareMask() {
    const auto square = make<Shape>();
    square->graphics.beginFill(0xFFFFFF);
    square->graphics.drawRect(0, 0, SQUARE_MASK_SIDE, SQUARE_MASK_SIDE);
    square->graphics.endFill();
    return QuelUtils::displayObjectToTexture(square);
}

// The size goes to both the format and the filters, so that outlines and shadows suit the letters.
Ref<QuelFont> styledFont(std::string_view characters, TextStyles::Id style, double size) {
    return QuelFont::buildFont(characters, TextStyles::getTextFormat(style, size), true,
                               TextStyles::getTextFilters(style, size));
}

Ref<QuelFont> buildScoreFont() {
    return QuelFont::buildFont(SCORE_CHARACTERS,
                               {.font = TextStyles::EMBEDDED_FONT_STANDARD, .size = 42, .color = 0xFFFFCC}, true,
                               {DropShadowFilter{.distance = 1, .blurX = 2, .blurY = 2, .strength = 6}});
}

Ref<QuelFont> buildLevelNumberFont() {
    const auto font =
        QuelFont::buildFont(DIGITS, {.font = TextStyles::EMBEDDED_FONT_STANDARD, .size = 32, .color = 0xFFFFFF}, true,
                            {GlowFilter{.color = 0, .blurX = 2, .blurY = 2, .strength = 5}});
    // Negative spacing moves the digits closer together than their pictures alone would place
    // them.
    font->DefaultSpacing = -5;
    return font;
}

Ref<QuelFont> buildCardsLeftFont() {
    return QuelFont::buildFont("0123456789:", {.font = TextStyles::EMBEDDED_FONT_GAME, .size = 30, .color = 0x660000},
                               true, {GlowFilter{.color = 0xFFFFCC, .blurX = 3, .blurY = 3, .strength = 10}});
}

// Reads at once and throws if the file is absent, so callers get a text without having to check
// for one.
std::string installedText(const std::string& name) {
    auto text = files::readText(files::dataPath(name));
    if (!text)
        throw Error("the data folder has no file " + name);
    return std::move(*text);
}

// The atlas comes back without any regions. The caller adds them from a description, or takes the
// whole picture as one texture.
Ref<QuelTextureAtlas> atlasOverFile(const std::string& file, double width, double height, bool transparent,
                                    double pixelDensity, bool compressed) {
    return make<QuelTextureAtlas>(make<FileTextureSource>(GameAssets::assetFilenameToURL(file), width, height,
                                                          transparent, pixelDensity, compressed));
}

// Decoded meanwhile, and kept no larger than the atlas's texture, so that the first frame that needs it need not wait.
void prefetchAtTextureSize(const std::string& file, const QuelTextureAtlas& atlas) {
    // The address must be built just as in `atlasOverFile`, so that the decoded picture is the one
    // the atlas asks for.
    const QuelTextureSource& source = *atlas.TextureSource;
    prefetchImage(GameAssets::assetFilenameToURL(file), source.textureWidth(), source.textureHeight());
}

// On a GPU too small for the cards at the screen's density, they are kept at half the size.
Ref<QuelTextureAtlas> addCardFaces(double density) {
    constexpr double SIDE = 4096;
    // The side that the screen can make use of, at most the full 4096. With cards at density 2, a
    // screen of density 1 needs 2048 and one of density 2 or more needs 4096. A GPU limited to
    // 2048 thus takes the full atlas on the first screen and the halved one on the second.
    const double needed = SIDE * std::min(1.0, QuelUtils::ScreenPixelDensity / density);
    if (needed <= QuelTextureAtlas::MaxTextureWidth) {
        auto atlas =
            Textures::addAtlasFromFile("textures/PCCards1.png", "textures/PCCards1.xml", SIDE, SIDE, true, density);
        prefetchAtTextureSize("textures/PCCards1.png", *atlas);
        return atlas;
    }

    // Loads and halves the picture whenever it is called, so the closure itself holds no bitmap.
    const auto paint = [] {
        return Util::scaleBitmapData(Bitmap::load(files::dataPath("textures/PCCards1.png")), 0.5);
    };
    // Picture, sides, density and the description's scale are halved together. A card 300 pixels
    // wide at density 2 becomes 150 pixels at density 1, which is 150 units on the screen either
    // way. Changing just one of them would shift the regions or resize the cards.
    const auto atlas = make<QuelTextureAtlas>(make<CustomTextureSource>(paint, SIDE / 2, SIDE / 2, true, density / 2));
    atlas->addTextureData(installedText("textures/PCCards1.xml"), 0.5);
    return atlas;
}

void loadDescription(const Ref<QuelTextureAtlas>& atlas, const std::string& file, double scale, Completion<> onDone) {
    // Counted before the request, so that an answer that comes straight away still finds the count
    // raised.
    ++Textures::LoadCount;
    GameAssets::getTextAsset(file, closure([atlas, scale, onDone](const std::optional<std::string>& xml) {
                                 --Textures::LoadCount;
                                 if (xml)
                                     atlas->addTextureData(*xml, scale);
                                 else
                                     QuelTexture::fromAtlas(atlas);
                                 onDone();
                                 // Checked after `onDone`, which may itself start another load.
                                 // The count is then above zero again, and the waiting completion
                                 // stays until that load ends too.
                                 if (Textures::LoadCount == 0)
                                     Textures::OnComplete.finish();
                             }));
}

// In pixels. The worlds make their backgrounds before there is a GPU stage.
Point stageSize() {
    // The first source available wins: the GPU viewport, then the application's stage, and last
    // the game's own units, taken as one pixel each.
    if (const auto gpu = QuelStage::current())
        return {gpu->viewport().width, gpu->viewport().height};
    if (const Stage* stage = AppBase::TheApp ? AppBase::TheApp->stage() : nullptr)
        return {double(stage->stageWidth()), double(stage->stageHeight())};
    return {double(AppBase::VisibleWidth), double(AppBase::ScreenHeight)};
}

// Types count from 1, so type 3 is the frame at index 2. Type 0, a negative type or one past the
// last frame gives null, which callers have to expect.
Ref<QuelTexture> frameOfType(OnDemand<QuelMovieDef>& movie, int type) {
    if (!movie || type < 1 || type > std::ssize(movie->Frames))
        return nullptr;
    return movie->Frames[type - 1];
}

} // namespace

void Textures::init() {
    // Layered movies then find their files by the same rule as the atlases here.
    QuelMovieLayered::assetFilenameToURL = &GameAssets::assetFilenameToURL;
}

void Textures::createGameTextures(Completion<> onComplete) {
    SquareMask = buildSquareMask();
    // Faces and backs share this density, so that both sides of a card come out at the same size.
    // `Platform::current` has to be set by now.
    const double cardDensity = 2 * Platform::current->cardPDAdjust();
    Cards = addCardFaces(cardDensity);
    Cardbacks = addAtlasFromFile("textures/cardbacks.png", "textures/cardbacks.xml", 512, 1024, true, cardDensity);
    // The level's largest pictures are decoded meanwhile, so that its first frames need not wait for them.
    MiscGame = addAtlasFromFile("textures/Res.png", "textures/Res.xml", 2048, 2048, true, 2);
    prefetchAtTextureSize("textures/Res.png", *MiscGame);
    Megas = addAtlasFromFile("textures/Fire.png", "textures/Fire.xml", 1959, 325, true, 1);
    // Only a recipe is stored for each movie; its clip is not created until the movie is first
    // used.
    for (const MovieRow& row : MOVIES)
        row.movie.define([&row] { return buildMovie(row); });
    QuelMovieLayered::init(parseJson(installedText("movies/TrophiesMovie.json")));
    Store.define(buildStoreAtlas);
    // The descriptions above are read on the spot and add nothing to `LoadCount`. The completion
    // therefore runs at once, unless fetches started elsewhere are still under way.
    callWhenLoaded(std::move(onComplete));
}

// There is room for one waiting completion: a later one takes the place of an earlier one. An
// empty one leaves it alone, so `PlacardImages::init` without an argument does not disturb whoever
// is waiting.
void Textures::callWhenLoaded(Completion<> onComplete) {
    if (LoadCount == 0)
        onComplete();
    else if (onComplete)
        OnComplete = std::move(onComplete);
}

// Defines the fonts without building them. Each holds only the characters listed for it, so a text
// with any other sign needs a longer list here. The three floating fonts differ in style alone.
void Textures::setupFonts() {
    ScoreFont.define(buildScoreFont);
    LevelNumberFont.define(buildLevelNumberFont);
    CardsLeftFont.define(buildCardsLeftFont);
    ChallengeProgressFont.define([] { return styledFont("0123456789.,/", TextStyles::IVORY_STANDARD, 26); });
    FloatingScoreFont.define([] { return styledFont(SCORE_CHARACTERS, TextStyles::PLAY_CARD_SCORE, 36); });
    FloatingClearStackFont.define([] { return styledFont(SCORE_CHARACTERS, TextStyles::CLEAR_COLUMN_SCORE, 36); });
    FloatingClearBoardFont.define([] { return styledFont(SCORE_CHARACTERS, TextStyles::CLEAR_BOARD_SCORE, 36); });
}

Ref<QuelTextureAtlas> Textures::addAtlasFromFile(const std::string& sourceFilename, const std::string& description,
                                                 double width, double height, bool transparent, double pixelDensity,
                                                 bool compressed, double scale, Completion<> onDone) {
    // Sides are cut to whole pixels: 1959 at a scale of 0.5 gives 979. The same scale goes to the
    // description, so that the regions match the smaller picture.
    const auto atlas = atlasOverFile(sourceFilename, std::floor(width * scale), std::floor(height * scale), transparent,
                                     pixelDensity, compressed);
    // A named description is read now, so the regions are there and `onDone` has run when the
    // atlas is returned.
    if (!description.empty()) {
        atlas->addTextureData(installedText(description), scale);
        onDone();
    } else if (const size_t dot = sourceFilename.rfind('.'); dot != std::string::npos) {
        loadDescription(atlas, sourceFilename.substr(0, dot) + ".xml", scale, std::move(onDone));
    }
    return atlas;
}

// The picture is an embedded asset here, but the description still comes from the data folder, and
// its absence throws.
Ref<QuelTextureAtlas> Textures::addAtlas(const std::string& image, const std::string& description, double width,
                                         double height, bool transparent, double pixelDensity) {
    const auto atlas =
        QuelUtils::anythingToTextureAtlas(EmbeddedAsset{image}, width, height, transparent, pixelDensity);
    atlas->addTextureData(installedText(description));
    return atlas;
}

Ref<QuelTexture> Textures::addTextureFromFile(const std::string& file, double width, double height, bool transparent,
                                              double pixelDensity, bool compressed) {
    return QuelTexture::fromAtlas(atlasOverFile(file, width, height, transparent, pixelDensity, compressed));
}

// Opaque and at density 1, so one pixel of the picture is one unit on the map.
Ref<QuelTexture> Textures::addMapBackgroundTexture(const std::string& file, double width, double height) {
    return addTextureFromFile(file, width, height, false, 1);
}

Ref<QuelTexture> Textures::addBackgroundTexture(const std::string& file, double width, double height, bool compressed,
                                                std::string_view mode) {
    const Point screen = stageSize();
    // The larger ratio makes the picture cover the screen in both directions, with the excess
    // cropped. A picture of 1024 by 768 on a screen of 1280 by 800 has ratios 1.25 and about 1.04,
    // so the scale is 1.25.
    const double scale = std::max(screen.y / height, screen.x / width);
    // Picture pixels per game unit, chosen so that the cropped height fills `ScreenHeight`. If
    // that is 768, the example gives 800 / 768 / 1.25, about 0.833, and the 640 rows that are kept
    // span 768 units.
    const auto atlas = atlasOverFile(file, width, height, false, screen.y / AppBase::ScreenHeight / scale, compressed);

    // The division can land a hair above a whole number, which must not reach past the image.
    const auto cropSide = [scale](double pixels) { return std::ceil(pixels / scale - 1e-9); };
    // Sides in picture pixels: 1280 / 1.25 = 1024 and 800 / 1.25 = 640. A transition keeps the
    // full height instead, which makes its y 0 below.
    Rectangle crop{0, 0, cropSide(screen.x), mode == "transition" ? height : cropSide(screen.y)};
    crop.x = toInt((width - crop.width) / 2);
    // Underground pictures keep their bottom edge, others their middle. In the example y is 768 -
    // 640 = 128 for underground and 64 otherwise.
    crop.y = mode == "underground" ? height - crop.height : toInt((height - crop.height) / 2);
    return atlas->addTexture("default", crop.x, crop.y, crop.width, crop.height);
}

Ref<QuelTexture> Textures::getPremiumItemIconLargeTexture(int itemId) {
    // Item 1005 is looked up as "powerupCard1005". The pictures are part of the card atlas, so
    // `Cards` must exist already.
    return Cards->findTexture(itemId == CHANCE_ITEM ? "card_chance" : "powerupCard" + std::to_string(itemId));
}

Ref<QuelTexture> Textures::getPremiumItemIconSmallTexture(int itemId) {
    // Both sizes share one picture, and the caller does the scaling.
    return getPremiumItemIconLargeTexture(itemId);
}

Ref<QuelTexture> Textures::getPerkBuffIconTexture(int type) {
    return frameOfType(PerkBuffIcons, type);
}

Ref<QuelTexture> Textures::getPerkBuffIconEffectTexture(int type) {
    return frameOfType(PerkBuffIconEffects, type);
}

} // namespace game_lib
