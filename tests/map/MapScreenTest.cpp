/*
 * Plays the map screen as a player would, with taps, drags and waits, and checks the map, its
 * sounds and its textures afterwards. The tests boot a MapFixture with a number of won levels,
 * which puts the player on the level after them, and go on to pulls between worlds, wins, the
 * world sign, the world picker and the star gate. Progress is changed directly in PlayerItems or
 * MapWorlds, and the map is then told to update or to move the avatar. Much depends on timing:
 * waits are chosen to fall just before or just after a change. A last group checks where the star
 * gate's text breaks in four languages, and how a spawner hands out its numbers.
 */
#include "MapFixture.h"

#include "game_lib/collections/Collections.h"
#include "game_lib/collections/PlayerCollection.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/locale/L.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/MapDialogManager.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/NewWorldLockedScreen.h"
#include "game_lib/map/NewWorldPickerDialog.h"
#include "game_lib/map/PlayerAvatar.h"
#include "game_lib/map/WorldPickerEntry.h"
#include "game_lib/map/WorldSign.h"
#include "game_lib/map/animations/MapAnimation.h"
#include "game_lib/map/animations/MapAnimationSpawner.h"
#include "game_lib/net/PuzzleServerConnection.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/storefront/InAppPurchase.h"
#include "quelmar/QuelTextRendered.h"
#include "rig/LoopbackServer.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/gpu/GpuSlot.h"
#include "runtime/text/TextField.h"
#include "vux/messages/Collections.h"
#include "vux/messages/Session.h"
#include "vux/messages/Store.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <unicode/unistr.h>

namespace game_lib {
namespace {

// The whole text must match: a field reading "12 NEEDED NOW" would not count as "12 NEEDED".
bool showsText(const rig::Device& device, std::string_view text) {
    for (const auto& shown : device.findAll<QuelTextRendered>())
        if (shown->text() == text)
            return true;
    return false;
}

// Useful as a difference: tests take the count before an action and compare it afterwards, since
// other sounds may be playing.
long playingChannels() {
    return std::ranges::count_if(AudioDevice::channels(), [](const auto& channel) { return channel->playing(); });
}

// Of the map picture: a world that the player has not reached is drawn at half brightness.
double brightnessOf(const Map& map) {
    // Red stands for the three colours here: 1 is full brightness and 0.5 is dimmed.
    return map.getChildAt(0).as<QuelElementContainer>()->getChildAt(0)->colorTransform().redMultiplier;
}

TEST(MapScreen, AnOpenPinMovesTheAvatarWhileALockedPinAndADragDoNot) {
    MapFixture game(4);
    game.screenshot("map");
    // Four levels are won, so the avatar waits at level 5, level 4 is open behind it and level 6
    // is still locked.
    EXPECT_EQ(game.map->levelidPlayer(), 5);
    EXPECT_TRUE(game.map->isPlayerVisible());

    game.tap(game.flagOf(6));
    game.step(2);
    EXPECT_EQ(AudioDevice::timesPlayed("invalid"), 1);
    // The finger goes down on an open flag and lifts 20 pixels lower. This must count as a drag,
    // or the summary would open.
    game.drag(game.flagOf(4), game.flagOf(4) + Point{0, 20});
    game.wait(1);
    EXPECT_FALSE(NewMapManager::summaryShowing());

    game.tap(game.flagOf(4));
    game.wait(2);
    EXPECT_EQ(game.map->levelidPlayer(), 4);
    EXPECT_TRUE(game.pin(4)->isPlayersPin());
    EXPECT_FALSE(game.pin(5)->isPlayersPin());
    EXPECT_TRUE(NewMapManager::summaryShowing());
    EXPECT_NEAR(game.find<PlayerAvatar>()->scaleX(), 0.82579, 1e-6);
}

TEST(MapScreen, HoldingPastTheTopChangesWorldAndLettingGoDoesNot) {
    MapFixture game(4, {.width = 1920, .height = 1080, .language = "ja-JP"});
    game.screenshot("map_wide");
    const Ref<Map> first = game.map->currentMap();
    EXPECT_EQ(brightnessOf(*first), 1);
    // Dimming sets the picture to half brightness by hand. Hiding the map leaves that value alone,
    // and showing it works the brightness out anew, which gives 1 for a world already reached.
    first->dimMapBackground(true);
    first->setVisible(false);
    EXPECT_EQ(brightnessOf(*first), 0.5) << "a hidden map is not updated";
    first->setVisible(true);
    EXPECT_EQ(brightnessOf(*first), 1) << "showing it again updates it";
    // Zero is the top end of the map, so the pull that follows goes past it at once.
    game.map->setMapScrollY(0);
    // Kept so that the channels started by the pull can be told from those that were there before.
    const auto before = AudioDevice::channels();
    game.pull(200);
    // The hold before a world change lasts longer than 0.9 s and at most 1.3 s: this pull lets go
    // too early, the later one with 1.3 s goes through.
    game.wait(0.9);
    game.screenshot("map_pull");
    EXPECT_GT(game.map->mapScrollY(), 0);
    EXPECT_LE(game.map->mapScrollY(), 60) << "the rubber band gives 60 at most";
    std::vector<Ref<SoundChannel>> countdown;
    std::ranges::copy_if(AudioDevice::channels(), std::back_inserter(countdown),
                         [&](const auto& channel) { return std::ranges::find(before, channel) == before.end(); });
    // Without this check an empty list would pass the test for silence below.
    ASSERT_FALSE(countdown.empty());
    game.letGo();
    game.wait(2);
    EXPECT_EQ(game.map->currentWorldId(), 1);
    EXPECT_EQ(game.map->mapScrollY(), 0);
    EXPECT_TRUE(std::ranges::none_of(countdown, [](const auto& channel) { return channel->playing(); }))
        << "letting go ends the countdown's sound";

    game.pull(200);
    game.wait(1.3);
    game.letGo();
    game.wait(1.5);
    game.screenshot("map_locked");
    EXPECT_EQ(game.map->currentWorldId(), 2);
    // Scroll values fall below zero towards the bottom. The player left world 1 over its top, and
    // so comes into world 2 from below rather than at its top, which would be 0.
    EXPECT_EQ(game.map->mapScrollY(), -1172);
    EXPECT_EQ(game.map->currentMap()->getWorldLockStatus(), Map::WORLD_LOCKED);
    EXPECT_EQ(brightnessOf(*game.map->currentMap()), 0.5);
    EXPECT_FALSE(game.map->isPlayerVisible());

    // The avatar stayed in world 1, so centring on it also changes the world back; that is why a
    // step of -1 then has nowhere to go.
    game.map->centerMapToPlayer();
    game.wait(1.3);
    EXPECT_TRUE(game.map->isPlayerVisible());
    EXPECT_FALSE(game.map->goToNextWorld(-1)) << "there is no world 0";
    EXPECT_TRUE(game.map->goToNextWorld(1)) << "locating the avatar must leave world changes possible";
}

TEST(MapScreen, AChangeToAWorldThatIsNotThereLeavesNoOverlayOrSound) {
    MapFixture game(4);
    const long before = playingChannels();
    // Puts up the overlay and its sound as a change of world would, before the change itself is
    // refused.
    game.map->createBlurOverlay(-1);
    game.wait(0.2);
    // Proves that a sound did start; otherwise the later return to the old count would mean
    // nothing.
    ASSERT_GT(playingChannels(), before);
    EXPECT_FALSE(game.map->goToNextWorld(-1));
    game.wait(0.2);
    EXPECT_EQ(playingChannels(), before);
    EXPECT_EQ(game.map->currentWorldId(), 1);
    EXPECT_TRUE(game.reach(game.pin(5))) << "the overlay is gone";
}

TEST(MapScreen, AWinFliesOnlyTheNewStarsAndUnfurlsTheNextFlag) {
    MapFixture game(4);
    PlayerItems::updateLevel(5, 9000, 3, 0);
    bool done = false;
    game.map->playEarnedStarAnimations(2, 2, closure([&] { done = true; }));
    ASSERT_TRUE(game.waitUntil([&] { return done; }));
    // The sounds tell which stars flew: the first star was not among them, the third was, once.
    EXPECT_EQ(AudioDevice::timesPlayed("starOne"), 0);
    EXPECT_EQ(AudioDevice::timesPlayed("starThree"), 1);

    // The win must be recorded and the current level worked out again before the avatar moves,
    // because the move goes to the level that this yields, here 6.
    PlayerItems::updateCurrentLevelID();
    game.map->movePlayerToNextLevel([] { NewMapManager::instance()->playLevelUnlockAnimation(); });
    ASSERT_TRUE(game.waitUntil([&] { return game.pin(6)->isPlayersPin(); }));
    game.wait(0.6);
    game.screenshot("map_won");
    // The summary follows the avatar's arrival with a delay: it is still closed after 0.6 s and
    // opens within one more second.
    EXPECT_FALSE(NewMapManager::summaryShowing());
    EXPECT_TRUE(game.waitUntil(&NewMapManager::summaryShowing, 1));
}

// The unfurling movie hands over to the pin's own flag and its tap areas: a flag that stayed a movie would hide the
// gold flag of the first win there with every star.
TEST(MapScreen, AFlagThatHasJustUnfurledTurnsGoldWhenItsLevelIsWonWithEveryStar) {
    MapFixture game(4);
    PlayerItems::updateLevel(5, 9000, 2, 0);
    PlayerItems::updateCurrentLevelID();
    game.map->movePlayerToNextLevel([] { NewMapManager::instance()->playLevelUnlockAnimation(); });
    ASSERT_TRUE(game.waitUntil([&] { return game.pin(6)->isPlayersPin(); }));
    // Left alone, the summary would open by itself, as in the test above, and the tap below would
    // prove nothing.
    game.map->cancelNextLevel();
    game.wait(1);
    // Well above the point that flagOf gives, which is (30, -50) on the pin.
    game.tap(game.pin(6)->localToGlobal({50, -110}));
    game.wait(2);
    EXPECT_TRUE(NewMapManager::summaryShowing()) << "the top of the large flag is no tap area";
    NewMapManager::closeLevelSummary();
    DialogBase::closeAll();
    game.wait(1.5);

    // The first win of level 6 comes with three stars, which is what turns its flag gold.
    PlayerItems::updateLevel(6, 9000, 3, 0);
    bool done = false;
    game.map->playEarnedStarAnimations(1, 3, closure([&] { done = true; }));
    ASSERT_TRUE(game.waitUntil([&] { return done; }));
    game.wait(0.5);
    game.screenshot("map_unfurled_gold");
    // On the cloth of the flag, beside its number.
    const Point cloth = game.pin(6)->localToGlobal({(-5.5 + 66 * 1.5) * 1.1, (-1 - 40 * 1.5) * 1.1});
    // Bits 8 to 15 hold green. A pixel of 0xFFE0B020, for example, gives 0xB0, or 176, and passes
    // the limit of 120.
    const uint32_t pixel = game.picture()->getPixel32(toInt(cloth.x), toInt(cloth.y));
    EXPECT_GT((pixel >> 8) & 0xFF, 120u) << std::hex << pixel << ": the flag is not gold";
}

TEST(MapScreen, WinningTheLastLevelOfAWorldCarriesTheAvatarIntoTheNext) {
    // Worlds 1 and 2 meet between levels 15 and 16, so with 14 wins the avatar stands on the last
    // level of world 1.
    MapFixture game(14);
    PlayerItems::updateLevel(15, 9000, 1, 0);
    PlayerItems::updateCurrentLevelID();
    game.map->movePlayerToNextLevel();
    ASSERT_TRUE(game.waitUntil(&NewMapManager::summaryShowing));
    EXPECT_EQ(game.map->currentWorldId(), 2);
    EXPECT_EQ(game.map->levelidPlayer(), 16);
    EXPECT_TRUE(game.pin(16)->isPlayersPin());
    EXPECT_TRUE(game.map->isPlayerVisible());
}

TEST(MapScreen, OnlyTheShownWorldHoldsTextures) {
    MapFixture game(4);
    // A frame is drawn before the count here and after each change of world, so that the two
    // counts compare like with like.
    game.picture();
    const int inTheFirstWorld = GpuSlot::liveTextures();
    // Four worlds up and four back, so the walk ends in world 1. A world that kept its textures
    // after being left would raise the final count.
    for (const int delta : {1, 1, 1, 1, -1, -1, -1, -1}) {
        ASSERT_TRUE(game.map->goToNextWorld(delta));
        game.wait(1.5);
        game.picture();
    }
    ASSERT_EQ(game.map->currentWorldId(), 1);
    EXPECT_EQ(GpuSlot::liveTextures(), inTheFirstWorld);
}

TEST(MapScreen, ZoomsInToCloseAndComesBackAsItWas) {
    MapFixture game(4);
    bool closed = false;
    NewMapManager::close(true, closure([&] { closed = true; }));
    // The zoom has reached double size by 1.4 s, but the map closes, and calls back, within the
    // next 0.3 s.
    game.wait(1.4);
    EXPECT_FALSE(closed);
    EXPECT_EQ(game.map->scrollContainer()->scaleX(), 2);
    ASSERT_TRUE(game.waitUntil([&] { return closed; }, 0.3));
    EXPECT_FALSE(game.map->isOnStage());

    NewMapManager::show();
    game.wait(1.1);
    // The close left the map at double size; unless showing it again resets position and scale,
    // the pins would be drawn and tapped in the wrong places.
    EXPECT_EQ(game.map->scrollContainer()->position(), Point{});
    EXPECT_EQ(game.map->scrollContainer()->scaleX(), 1);
    EXPECT_TRUE(game.reach(game.pin(5)));
}

TEST(MapEntry, ANewRunEndsTheOldOneAndOpensTheNextLevel) {
    MapFixture game(4);
    // The first run adds 1 and the second adds 10, so the sum tells who called back and how often:
    // 1 after the new run begins, 11 at the end. A second call from the old run would make it 12.
    int finished = 0;
    EXPECT_EQ(MapDialogManager::showMapDialogs(closure([&] { finished += 1; })), 4);
    PlayerItems::deltaTokens = 1;
    EXPECT_EQ(MapDialogManager::showMapDialogs(closure([&] { finished += 10; })), 5);
    EXPECT_EQ(finished, 1);
    game.wait(1);
    EXPECT_EQ(finished, 11);
    EXPECT_TRUE(NewMapManager::summaryShowing());
}

TEST(WorldSign, NamesTheWorldSinksByItselfAndOpensThePicker) {
    MapFixture game(30, {.width = 1920, .height = 1080}, 3);
    // The sign may still be up from the map's opening; hiding it first makes it rise anew, so the
    // waits count from here.
    game.map->hideWorldSign();
    game.map->showWorldSign();
    game.wait(0.6);
    EXPECT_TRUE(showsText(game, "WORLD 3"));
    game.screenshot("world_sign");
    const auto sign = game.waitFor<WorldSign>();
    game.tap(sign);
    game.waitFor<NewWorldPickerDialog>();
    // Long enough for the sign to sink on its own timer while the picker stands open.
    game.wait(5);
    EXPECT_FALSE(sign->isUp());
}

// The bottom end of the first world's map lies 610 points up at 4:3; 96 % of that is 586 and 94 % is 573.
TEST(WorldSign, RisesNearTheBottomEndAndSinksWhenScrolledAwayOrAfterFiveSeconds) {
    MapFixture game(4);
    const auto sign = game.waitFor<WorldSign>();
    game.map->hideWorldSign();
    // The sound plays for rising and for sinking alike, hence two more after one rise and one
    // fall.
    const int sounds = AudioDevice::timesPlayed("mapappear");
    game.map->setMapScrollY(-586);
    game.wait(0.6);
    EXPECT_TRUE(sign->isUp());
    game.map->setMapScrollY(-573);
    game.wait(0.6);
    EXPECT_FALSE(sign->isUp());
    EXPECT_EQ(AudioDevice::timesPlayed("mapappear"), sounds + 2);

    game.map->setMapScrollY(-586);
    // 5.3 s falls inside the 0.5 s of rising plus 5 s of standing; the next 0.4 s brings it to 5.7
    // s, past the end at 5.5 s.
    game.wait(5.3);
    EXPECT_TRUE(sign->isUp()) << "it rose in 0.5 s and stays 5 s";
    game.wait(0.4);
    EXPECT_FALSE(sign->isUp());

    // Raised once more so that the cleanup meets a sign that is up, with textures to free and a
    // tap area to remove.
    game.map->showWorldSign();
    game.wait(0.6);
    const int textures = GpuSlot::liveTextures();
    sign->cleanup();
    EXPECT_LT(GpuSlot::liveTextures(), textures);
    EXPECT_FALSE(game.reach(sign)) << "it takes no more taps";
}

TEST(WorldPicker, FindsTheCurrentWorldAgainAndGoesToOneOutOfReach) {
    // With 34 wins the player stands at level 35 in world 3, which leaves world 2 completed and
    // world 4 locked.
    MapFixture game(34, {}, 3);
    NewWorldPickerDialog::showCurrent();
    game.wait(2.5);
    game.screenshot("picker");
    const auto tile = [&](const char* name) { return game.find(name).as<WorldPickerEntry>(); };
    EXPECT_EQ(tile("world2")->kind(), WorldPickerEntry::WORLD_COMPLETED);
    EXPECT_EQ(tile("world3")->kind(), WorldPickerEntry::WORLD_CURRENT);
    EXPECT_EQ(tile("world4")->kind(), WorldPickerEntry::WORLD_LOCKED);

    // Scrolls the picker away from the current world. The drag must not choose a world, and the
    // locate button then brings the tiles round the player back.
    game.drag(game.design(400, 600), game.design(400, 150));
    game.wait(2);
    game.screenshot("picker_scrolled");
    EXPECT_EQ(game.map->currentWorldId(), 3);
    game.tap("inst_playerLoc");
    game.wait(1);
    const Point onWorld4 = tile("world4")->localToGlobal({100, 60});
    game.drag(onWorld4, onWorld4 + Point{0, 20});
    game.wait(1);
    EXPECT_EQ(game.map->currentWorldId(), 3) << "a drag of 20 pixels chose a world";
    // World 4 is locked, yet a tap still takes the map there and closes the picker.
    game.tap("world4");
    game.wait(1.5);
    EXPECT_EQ(game.map->currentWorldId(), 4);
    EXPECT_FALSE(NewWorldPickerDialog::instance());
}

// The sets come from the server: one with stickers to find in world 2, one in world 3.
TEST(WorldPicker, AStickerTapFetchesItsWorldsSetsOnceAndChoosesNoWorld) {
    MapFixture game(34, {}, 3);
    rig::LoopbackServer server;
    const auto sets = make<msg::GetCollectionsReply>();
    for (const int world : {2, 3}) {
        const auto set = sets->collections().emplace_back(make<msg::CollectionSet>());
        // The ids become 20 and 30, so the set of world 2 can be recognised by its 20 further
        // down.
        set->setId(world * 10);
        set->setType(1);
        const auto item = set->items().emplace_back(make<msg::CollectionItem>());
        item->setId(1);
        item->setCollectionId(set->id());
        item->setImage("sticker.png");
        item->setWorld(world);
    }
    server.always<msg::GetCollections>([&](auto&) { return rig::ServerResponse::with(sets); });
    game.connectTo(server);
    GameRoot::setNetAvailable(true);
    // The sign-in reply is set up before connect() asks for it, and the session must stand before
    // the collections are requested.
    server.once<msg::SignIn>(rig::ServerResponse::signedIn(7, 8));
    game.root->Server->connect("id", 1, "key", "token", {});
    ASSERT_TRUE(game.waitUntil(&GameRoot::hasServerSession));
    Collections::init();
    ASSERT_TRUE(game.waitUntil([] { return Collections::getFindableWorlds().size() == 2; }));

    NewWorldPickerDialog::showCurrent();
    game.wait(2.5);
    const auto tile = game.find("world2").as<WorldPickerEntry>();
    Ref<QuelImage> sticker;
    // The name alone is not enough, as other tiles may carry a sticker too; the parent ties it to
    // the tile of world 2.
    for (const auto& image : game.findAll<QuelImage>())
        if (image->name == "inst_sticker_icon" && image->parent() == tile.get())
            sticker = image;
    ASSERT_TRUE(sticker);
    EXPECT_FALSE(tile->findables()) << "nothing is fetched before the tap";

    const int clicks = AudioDevice::timesPlayed("button");
    game.tap(sticker);
    game.wait(0.5);
    EXPECT_EQ(AudioDevice::timesPlayed("button"), clicks + 1);
    ASSERT_TRUE(tile->findables());
    ASSERT_EQ(tile->findables()->size(), 1u);
    EXPECT_EQ(tile->findables()->front()->id(), 20);
    EXPECT_EQ(game.map->currentWorldId(), 3) << "the sticker lies over the tile, and chose its world";
    EXPECT_TRUE(NewWorldPickerDialog::instance());

    // Empties the known sets, so a second fetch would come back with nothing. The tile still
    // holding one set shows that it kept its first result.
    Collections::clear();
    game.tap(sticker);
    game.wait(0.5);
    EXPECT_EQ(AudioDevice::timesPlayed("button"), clicks + 2);
    EXPECT_EQ(tile->findables()->size(), 1u) << "only the first tap fetches";
}

TEST(StarGate, StandsBeforeALockedWorldAndSendsThePlayerBackForStars) {
    MapFixture game(15);
    // Fifteen levels with two stars make 30, and 42 are asked for, so 12 are missing.
    MapWorlds::getLevelByID(16)->setUnlockStars(42);
    // Changing the level's number does not by itself redraw the gate; update() brings the map in
    // line with it.
    NewMapManager::update();
    EXPECT_TRUE(showsText(game, "12 NEEDED"));
    game.tap(game.flagOf(16));
    game.waitFor<NewWorldLockedScreen>();
    game.wait(1);
    game.screenshot("star_gate");
    EXPECT_FALSE(NewMapManager::summaryShowing());

    game.tap("inst_playButton");
    ASSERT_TRUE(game.waitUntil(&NewMapManager::summaryShowing));
    // The fifteen won levels still lack a star, and the player is sent to the first of them.
    EXPECT_EQ(game.map->levelidPlayer(), 1);
    EXPECT_EQ(game.map->currentWorldId(), 1);
}

// 31 missing stars fly as 15 stars of 2; the shown count stops at the new total, which the last landing shows.
TEST(StarGate, ABoughtWorldFliesTheMissingStarsHomeAndOpensTheLevel) {
    MapFixture game(15);
    // Fifteen levels with two stars give 30, so the gate asks for 61.
    const int starsBefore = PlayerItems::getTotalStars();
    MapWorlds::getLevelByID(16)->setUnlockStars(starsBefore + 31);
    const auto products = make<msg::StoreProducts>();
    const auto unlock = make<msg::OtherStoreProduct>();
    unlock->setSku("world-unlock-2");
    unlock->setTokenPrice(100);
    products->otherProducts().push_back(unlock);
    // The desktop has no billing, which the catalogue says when it first arrives.
    game.expectError("No Android IAB!");
    InAppPurchase::init(products);
    PlayerItems::addBucks(500);
    // Read after the gift of 500, so that the later difference is the price of 100 and nothing
    // else.
    const int tokensBefore = PlayerItems::getTokens();
    NewMapManager::update();
    game.tap(game.flagOf(16));
    game.waitFor<NewWorldLockedScreen>();
    game.wait(1);

    const auto topLayer = GameRoot::GameStage->getLayerTop();
    // The flying stars are children of the top layer; what is already there is taken off the
    // count.
    const int before = topLayer->numChildren();
    const auto strip = TitleScreen::getNotificationStrip();
    int mostInFlight = 0;
    int mostShown = 0;
    game.tap("inst_buyButton");
    // The condition also samples at each look. The stars are gone once the dialog is open, and a
    // count that ran past the total for a moment would no longer show.
    ASSERT_TRUE(game.waitUntil([&] {
        mostInFlight = std::max(mostInFlight, topLayer->numChildren() - before);
        mostShown = std::max(mostShown, strip->getStars());
        return bool(NewLevelInNOutDialog::instance());
    }));
    EXPECT_EQ(mostInFlight, 15);
    EXPECT_EQ(mostShown, starsBefore + 31);
    EXPECT_EQ(strip->getStars(), starsBefore + 31);
    EXPECT_EQ(PlayerItems::getTotalStars(), starsBefore + 31);
    EXPECT_EQ(PlayerItems::getTokens(), tokensBefore - 100);
    EXPECT_FALSE(NewWorldLockedScreen::instance());
    EXPECT_FALSE(PlayerItems::isLevelLocked(MapWorlds::getLevelByID(16).get()));
}

// The instances below fill this by position, so the language must stay first.
struct Shape {
    const char* language;
    int width;
    int height;
};

// A line of a drawn field: its first character, and the extent of its characters.
struct DrawnLine {
    char16_t first;
    double left;
    double right;
    double width() const { return right - left; }
};

// Positions in the field count UTF-16 units while its text is UTF-8. The conversion makes
// charAt(i) and getCharBoundaries(i) speak of the same character.
std::vector<DrawnLine> linesOf(const TextField& field) {
    const icu::UnicodeString units = icu::UnicodeString::fromUTF8(field.text());
    std::vector<DrawnLine> lines;
    double top = -1;
    for (int i = 0; i < field.length(); ++i) {
        const auto box = field.getCharBoundaries(i);
        // Characters that take up no room, such as a line break, must neither begin a line nor
        // widen one.
        if (!box || box->width == 0)
            continue;
        // A new line begins when the top edge differs from that of the character before. Tops of
        // 2, 2 and 20 give two lines; the start value of -1 lets the first drawn character open
        // one, so back() below has a line to widen.
        if (std::exchange(top, box->y) != box->y)
            lines.push_back({units.charAt(i), box->x, box->right()});
        lines.back().right = std::max(lines.back().right, box->right());
    }
    return lines;
}

class StarGateText : public testing::TestWithParam<Shape> {};

// Every language and shape, so that a reader of each sees the count of stars as one sentence: no line begins with
// a closing mark, and in the languages written without spaces no scrap of a word is left alone on the last line.
TEST_P(StarGateText, BreaksWhereAReaderExpects) {
    const Shape shape = GetParam();
    MapFixture game(15, {.width = shape.width, .height = shape.height, .language = shape.language});
    // Stays empty until the field is drawn, which tells a text that never appeared from one
    // without visible characters.
    std::optional<std::vector<DrawnLine>> lines;
    // Must be the very sentence that the gate shows, 42 asked for less 30 held, as the observer
    // picks the field by its text.
    const std::string needed = L("STARS_TO_EARN", {{"stars", 12}});
    TextField::DrawnFieldObserver = [&](const TextField& field) {
        if (field.text() == needed)
            lines = linesOf(field);
    };
    MapWorlds::getLevelByID(16)->setUnlockStars(42);
    NewMapManager::update();
    game.tap(game.flagOf(16));
    game.waitFor<NewWorldLockedScreen>();
    game.wait(1);
    game.screenshot(fmt::format("star_gate-{}_{}x{}", shape.language, shape.width, shape.height));
    // The observer is static and refers to locals of this test, so it has to go before they do.
    TextField::DrawnFieldObserver = nullptr;

    ASSERT_TRUE(lines) << "the star gate did not draw \"" << needed << "\"";
    constexpr std::u16string_view CLOSING = u"!?.,:;)！？。、，：；）」』";
    for (const DrawnLine& line : *lines)
        EXPECT_EQ(CLOSING.find(line.first), CLOSING.npos) << "a line begins with a closing mark";
    // A single line has no line before it to compare with. Otherwise the last must be at least
    // half as wide as the one above: 150 under a line of 300.
    if (std::string_view(shape.language) != "en-US" && lines->size() > 1) {
        EXPECT_GE(lines->back().width(), 0.5 * (*lines)[lines->size() - 2].width()) << "the last line is a scrap";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, StarGateText,
                         testing::Values(Shape{"en-US", 1024, 768}, Shape{"en-US", 1920, 1080},
                                         Shape{"ja-JP", 1024, 768}, Shape{"ja-JP", 1920, 1080},
                                         Shape{"ko-KR", 1024, 768}, Shape{"ko-KR", 1920, 1080},
                                         Shape{"zh-CN", 1024, 768}, Shape{"zh-CN", 1920, 1080}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             std::string language = info.param.language;
                             // Test names may not contain a hyphen, so ja-JP becomes jaJP, as in
                             // jaJP_1024x768.
                             std::erase(language, '-');
                             return fmt::format("{}_{}x{}", language, info.param.width, info.param.height);
                         });

TEST(MapAnimations, ASpawnerReusesANumberOnlyAfterItsAnimationHasCompleted) {
    MapFixture game(4);
    const auto group = MapAnimationGroup::GetAnimationGroupForMapType("stage6");
    EXPECT_TRUE(group->getMatrixForIndex("inst_sheen21"));
    const auto layer = make<QuelElementContainer>();
    group->setLayer(MapAnimationGroup::LAYER_MID, layer);
    const auto spawner = make<MapAnimationSpawner>(
        group, [](int, MapAnimationGroup&) { return make<MapAnimation>(); }, 1);
    // Equal limits make the wait a fixed second, so the test can count on when the spawner's turns
    // come.
    spawner->minWait = spawner->maxWait = 1;
    spawner->spawnChance = 20;
    group->addSpawner(spawner);
    group->start();
    game.wait(3.5);
    // Several turns have passed in 3.5 s, yet one animation stands on the layer, because its
    // number is still in use.
    ASSERT_EQ(layer->numChildren(), 1);

    // Completing the animation takes it off the layer and frees its number, and the next turn
    // fills the place again.
    layer->getChildAt(0).as<MapAnimation>()->complete();
    EXPECT_EQ(layer->numChildren(), 0);
    game.wait(1);
    EXPECT_EQ(layer->numChildren(), 1);
    // Stopping clears the layer as well, and the wait of two turns shows that nothing new is
    // spawned.
    group->stop();
    game.wait(2);
    EXPECT_EQ(layer->numChildren(), 0);
}

} // namespace
} // namespace game_lib
