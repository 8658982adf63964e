/*
 * These tests run a whole game against a loopback server and check achievements and sticker
 * collections by what is on stage, which sounds played and which requests arrived. The fixture
 * owns two reply objects that the server hands out for the list requests. A test therefore fills
 * them first, signs in next, and only then causes banners, claims or awards. Replies to be given
 * once are registered before the action that asks for them. Waiting runs through the game object,
 * so flights, strips and dialogs get time to play out.
 */
#include "game_lib/achievements/AchievementListItem.h"
#include "game_lib/achievements/AchievementNotification.h"
#include "game_lib/achievements/Achievements.h"
#include "game_lib/achievements/AchievementsDialog_v2.h"
#include "game_lib/achievements/PlayerAchievement.h"
#include "game_lib/collections/CollectionGoober.h"
#include "game_lib/collections/CollectionNotification.h"
#include "game_lib/collections/Collections.h"
#include "game_lib/collections/NewFeatureCollections.h"
#include "game_lib/friends/FriendData.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/WorldDescriptor.h"
#include "game_lib/net/PuzzleServerConnection.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/TopBarMessageQueue.h"
#include "game_lib/storefront/PowerupCard.h"
#include "game_lib/ui/new_dialogs/NewLightGroup.h"
#include "quelmar/QuelEmitter.h"
#include "quelmar/QuelMovie.h"
#include "quelmar/QuelStage.h"
#include "rig/Bot.h"
#include "rig/Game.h"
#include "rig/LoopbackServer.h"
#include "runtime/storage/Files.h"
#include "vux/messages/Play.h"
#include "vux/messages/Prizes.h"
#include "vux/messages/Session.h"
#include "zqf/TimeMan.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace game_lib {
namespace {

using rig::ServerResponse;

class Trophies : public testing::Test {
protected:
    // The handlers capture the fixture and read the reply members when a request arrives, so
    // records added after construction are still served.
    Trophies() {
        server.always<msg::GetAchievements>([this](auto&) { return ServerResponse::with(achievements); });
        server.always<msg::GetCollections>([this](auto&) { return ServerResponse::with(sets); });
    }

    // Brings the game to a signed-in state with both features started. The lists must be filled
    // before this call, and the two init calls come after the server session exists.
    void signIn() {
        game.savePlayer(30);
        game.bootIntoGame();
        game.connectTo(server);
        GameRoot::setNetAvailable(true);
        // The sign-in answer has to be in place before connect sends the request.
        server.once<msg::SignIn>(ServerResponse::signedIn(7, 8));
        game.root->Server->connect("id", 1, "key", "token", {});
        ASSERT_TRUE(game.waitUntil(&GameRoot::hasServerSession));
        Achievements::init();
        Collections::init();
        game.wait(1);
        // Closes whatever dialogs start-up has opened, so that later searches and taps by name
        // meet what the test itself opens.
        DialogBase::closeAll();
    }

    // It is completed at 100, and then pays 7 coins.
    void addAchievement(int objective, int progress) {
        // The objective number doubles as the record's id, so a claim can be traced back to its
        // objective. With tiers at 10, 50 and 100, a progress of 9 or 99 is one step short of a
        // tier.
        const auto record = achievements->achievements().emplace_back(make<msg::Achievement>());
        record->setId(objective);
        record->setObjective(objective);
        record->setProgress(progress);
        // The comparison result takes the place of a time: 99 gives false, which is zero, and 100
        // gives true, which is nonzero.
        record->setTimeCompleted(progress >= 100);
        record->setTierTargets({10, 50, 100});
        // Spreads the records over levels 1 to 5: objective 7 gets level 3, and objective 20 gets
        // level 1.
        record->setLevel(objective % 5 + 1);
        record->setRewardItemId(1);
        record->setRewardQuantity(7);
    }

    // The player has one of each sticker.
    Ref<msg::CollectionSet> addSet(int id) {
        // Adds a set to the served reply and returns the same object, so a test can still change
        // its items before signing in. Item ids run from 1 to 4 in each set, so two sets' stickers
        // differ only by their collection id.
        const auto set = sets->collections().emplace_back(make<msg::CollectionSet>());
        set->setId(id);
        set->setType(1);
        // The picture is written to disk because the items name it by a path relative to the
        // textures folder. A second set writes the same file again, and an existing folder is no
        // error.
        std::filesystem::create_directories(files::storagePath("textures"));
        make<Bitmap>(256, 256, true, 0xFF4F9D3F)->save(files::storagePath("textures/sticker.png"));
        for (int itemId = 1; itemId <= 4; ++itemId) {
            const auto item = set->items().emplace_back(make<msg::CollectionItem>());
            item->setId(itemId);
            item->setCollectionId(id);
            item->setQuantity(1);
            item->setImage("sticker.png");
        }
        return set;
    }

    // The box around the images that the container shows, in the target's space.
    static Rectangle imageBounds(const QuelElementContainer& container, const Ref<QuelElement>& target) {
        // Walks the tree depth first and unites the boxes of images only. Containers count through
        // their contents, and other kinds of element are skipped. With no image inside, the result
        // is the default rectangle.
        Rectangle bounds;
        for (const Ref<QuelElement>& child : container.children()) {
            if (const auto image = child.as<QuelImage>())
                bounds = bounds.unionWith(image->getBounds(target));
            else if (const auto inner = child.as<QuelElementContainer>())
                bounds = bounds.unionWith(imageBounds(*inner, target));
        }
        return bounds;
    }

    // The middle of the last bulb that the open dialog placed on top of itself.
    Point headerBulb() const {
        // Needs the dialog to be open. The search runs from the last child backwards, because
        // later children are drawn over earlier ones, and it takes the first container whose
        // single child is a movie. The offset is turned into global coordinates so that it can
        // address a pixel of the screen picture.
        const auto dialog = game.find<AchievementsDialog_v2>();
        const auto& parts = dialog->children();
        for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
            const auto bulb = part->as<QuelElementContainer>();
            if (bulb && bulb->numChildren() == 1 && bulb->getChildAt(0).as<QuelMovie>()) {
                return bulb->localToGlobal(NewLightGroup::bulbMovieOffset());
            }
        }
        throw Error("the dialog has no header lights");
    }

    // Hands an award straight to the reply handler without any request, so a test chooses exactly
    // which stickers arrive and when.
    static void pushAward(const std::vector<Ref<msg::CollectionItem>>& items) {
        const auto reply = make<msg::GiveCollectionItemReply>();
        reply->setAction(msg::GiveCollectionItem::CollectionAction::EARN_STAR);
        reply->setItems(items);
        Collections::onGiveCollectionItemReply(nullptr, reply, nullptr);
    }

    // Declared before the game, so it is destroyed after it and outlives the game's connection.
    rig::LoopbackServer server;
    rig::Game game{{.width = 1366, .height = 768, .language = "ja-JP", .userFolder = {}}};
    Ref<msg::GetAchievementsReply> achievements = make<msg::GetAchievementsReply>();
    Ref<msg::GetCollectionsReply> sets = make<msg::GetCollectionsReply>();
};

// One step takes FIRE from 9 to its first tier and FEVER from 99 to its last. Only FEVER is then
// complete, which is why a single reward is unclaimed although two banners are due.
TEST_F(Trophies, ReachingATierDropsABannerEvenAfterTheTopBarHasDroppedOne) {
    addAchievement(AchievementObjective::FIRE, 9);
    addAchievement(AchievementObjective::FEVER, 99);
    signIn();
    // An empty message occupies the top bar when the first tier is reached, and the queue is then
    // cleared. Both banners must still appear, one after the other.
    TopBarMessageQueue::addToQueue([] {}, {}, TopBarMessageQueue::HIGH_PRIORITY);
    Achievements::onEnterFire();
    TopBarMessageQueue::clearQueue();
    Achievements::onEnterFever();
    EXPECT_EQ(Achievements::getNumUnclaimedRewards(), 1);

    const auto first = game.waitFor<AchievementNotification>();
    game.wait(0.8);
    game.screenshot("trophy_banner");
    ASSERT_TRUE(game.waitUntil([&] { return !first->isOnStage(); }));
    game.waitFor<AchievementNotification>();
    // Dropping the timed calls while the second banner shows must take that banner away too.
    TimeMan::clearAllCalls(false);
    game.wait(0.6);
    EXPECT_FALSE(game.find<AchievementNotification>());
}

TEST_F(Trophies, TheListDrawsOnlyNearRowsAndAClaimOutlastsTheDialog) {
    // Progress runs from 5 to 100 in steps of 5, so only objective 20 is complete and there is
    // just one reward to tap.
    for (int objective = 1; objective <= 20; ++objective)
        addAchievement(objective, objective * 5);
    signIn();
    const auto reply = make<msg::ClaimPrizeReply>();
    const auto prize = reply->prize().emplace_back(make<msg::Prize>());
    prize->setType(msg::Prize::PrizeType::COINS);
    prize->setQuantity(7);
    server.once<msg::ClaimPrize>(ServerResponse::with(reply));

    game.invoke("app://dialog/achievements");
    const auto dialog = game.waitFor<AchievementsDialog_v2>();
    game.wait(2.5);
    game.screenshot("trophy_list");
    // Twenty records exist, but only the rows in or near the visible part may be on stage.
    const auto rows = game.findAll<AchievementListItem>();
    EXPECT_GE(rows.size(), 6u);
    EXPECT_LE(rows.size(), 8u);

    // Forgets earlier sounds, so the counts below start with the tap.
    AudioDevice::clearPlayed();
    game.tap("reward");
    const Ref<QuelElementContainer> top = GameRoot::GameStage->getLayerTop();
    std::vector<Point> bursts;
    // Each check notes a burst's position when it differs from the last one noted. The wait ends
    // at the first coin sound, so the last entry tells where the coins were landing at that
    // moment.
    ASSERT_TRUE(game.waitUntil([&] {
        for (const Ref<QuelElement>& child : top->children())
            if (child.as<QuelEmitter>() && (bursts.empty() || bursts.back() != child->position()))
                bursts.push_back(child->position());
        return AudioDevice::timesPlayed("coinsadd_loop") > 0;
    }));
    game.screenshot("trophy_claim");
    ASSERT_FALSE(bursts.empty());
    // The counter is measured in the top layer's space because the bursts' positions are relative
    // to that layer.
    const Rectangle counter = imageBounds(*game.find("coinBox").as<QuelElementContainer>(), top);
    EXPECT_TRUE(counter.contains(bursts.back().x, bursts.back().y))
        << "coins land at " << bursts.back().x << ", right of the counter's " << counter.x << " to " << counter.right();
    // The dialog closes as soon as the first coin has sounded. The remaining coins must still be
    // counted, up to five sounds for the prize of 7.
    dialog->close();
    EXPECT_TRUE(game.waitUntil([&] { return dialog->isCleanedUp(); }));
    EXPECT_EQ(AudioDevice::timesPlayed("coinsadd_loop"), 5);
    EXPECT_EQ(server.messages<msg::ClaimPrize>().at(0)->id(), 20);
}

TEST_F(Trophies, AFailedClaimCreditsNothingAndTheRewardTakesNoSecondTap) {
    addAchievement(AchievementObjective::FIRE, 100);
    signIn();
    server.once<msg::ClaimPrize>(ServerResponse::error(5, "no prize"));
    // The balance is read before the tap, so the comparison after the failed claim shows whether
    // anything was credited.
    const int coins = PlayerItems::getTokens();
    game.allowError("no prize");
    game.invoke("app://dialog/achievements");
    game.waitFor<AchievementsDialog_v2>();
    game.wait(2.5);
    game.tap("reward");
    game.wait(3);
    const auto row = game.find<AchievementListItem>();
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->isAnimating());
    EXPECT_FALSE(row->achievement()->hasClaimedReward());
    EXPECT_FALSE(game.find("NewLoadingSpinner"));
    EXPECT_EQ(PlayerItems::getTokens(), coins);
    game.allowError("");
    // After the failure the reward may be gone or out of reach, and both are acceptable. It is
    // tapped only if a tap can reach it, and the number of claim requests must stay at one either
    // way.
    if (const auto reward = game.find("reward"); reward && game.reach(reward.as<QuelElement>().get()))
        game.tap("reward");
    game.wait(2);
    EXPECT_EQ(server.messages<msg::ClaimPrize>().size(), 1u);
}

// Seven records go from 9 to 10, so seven banners are due at nearly the same time. One shows at
// once, five wait and one is dropped, which leaves 1 + 5 = 6.
TEST_F(Trophies, AtMostFiveBannersWaitAndTheOldestWaitingGivesWay) {
    for (int objective = 1; objective <= 7; ++objective)
        addAchievement(objective, 9);
    signIn();
    for (int objective = 1; objective <= 7; ++objective)
        Achievements::addAchievementProgress(AchievementObjective::fromValue(objective), 1);
    std::vector<AchievementNotification*> shown;
    // Banners come one after another, so the wait collects distinct ones over time and has a long
    // limit. It ends only when six have been seen and none is left on stage.
    ASSERT_TRUE(game.waitUntil(
        [&] {
            for (const Ref<AchievementNotification>& banner : game.findAll<AchievementNotification>())
                if (std::find(shown.begin(), shown.end(), banner.get()) == shown.end())
                    shown.push_back(banner.get());
            return shown.size() >= 6 && !game.find<AchievementNotification>();
        },
        90));
    // A seventh banner would turn up during this extra time.
    game.wait(5);
    EXPECT_FALSE(game.find<AchievementNotification>());
    EXPECT_EQ(shown.size(), 6u);
}

TEST_F(Trophies, TheHeaderLightsOfTheListBlink) {
    addAchievement(AchievementObjective::FIRE, 50);
    signIn();
    game.invoke("app://dialog/achievements");
    const auto dialog = game.waitFor<AchievementsDialog_v2>();
    game.wait(2);
    // Eight samples, a quarter of a second apart, cover two seconds. A set keeps equal colours
    // once, so two entries prove that the bulb changed.
    std::set<uint32_t> looks;
    for (int shot = 0; shot < 8; ++shot) {
        game.wait(0.25);
        looks.insert(game.picture()->getPixel32(headerBulb().x, headerBulb().y));
    }
    EXPECT_GE(looks.size(), 2u) << "the bulbs never change";
    game.screenshot("trophy_header");
}

TEST_F(Trophies, APowerupPrizeFliesAsCardsAndAnEmptyPrizeStillEnds) {
    constexpr int JOKER_ITEM = 1009;
    addAchievement(AchievementObjective::JOKER, 100);
    achievements->achievements()[0]->setRewardItemId(JOKER_ITEM);
    signIn();
    // With quantity 2, two cards must be in flight one second after the claim and gone a second
    // later. With 0 there are no cards, yet the row must still stop animating.
    for (const int quantity : {2, 0}) {
        const auto reply = make<msg::ClaimPrizeReply>();
        const auto prize = reply->prize().emplace_back(make<msg::Prize>());
        prize->setType(msg::Prize::PrizeType::ITEM);
        prize->setItemId(JOKER_ITEM);
        prize->setQuantity(quantity);
        server.once<msg::ClaimPrize>(ServerResponse::with(reply));
        const auto dialog = make<AchievementsDialog_v2>();
        dialog->show();
        game.wait(2.5);
        game.tap("reward");
        const auto row = game.find<AchievementListItem>();
        ASSERT_TRUE(game.waitUntil([&] { return row->achievement()->hasClaimedReward(); }));
        game.wait(1);
        EXPECT_EQ(std::ssize(game.findAll<PowerupCard>()), quantity);
        game.wait(1);
        EXPECT_FALSE(row->isAnimating());
        EXPECT_FALSE(game.find<PowerupCard>());
        dialog->close();
        game.wait(1);
    }
}

TEST_F(Trophies, AWorldRuleWinsOverALevelRuleAndADailyRuleOverBoth) {
    // The vector is a copy, but its elements refer to the served items, so these changes reach the
    // reply as long as they come before sign-in.
    const auto items = addSet(1)->items();
    items[0]->setWorld(4);
    items[0]->setMaxWorld(5);
    items[0]->setMinLevel(1);
    items[1]->setDaily(1);
    items[1]->setWorld(2);
    items[2]->setMinLevel(2);
    signIn();
    // Item 0 gives worlds 4 and 5, and its minimum level is ignored. Item 1 is daily, so its world
    // 2 is absent. Item 2 has only a level rule and gives world 1, from the second level on, so
    // the first level there has nothing to find.
    EXPECT_EQ(Collections::getFindableWorlds(), (std::vector{4, 5, 1}));
    const auto& levels = MapWorlds::getWorldByID(1)->levels;
    EXPECT_FALSE(Collections::hasFindablesForLevel(levels[0]));
    EXPECT_TRUE(Collections::hasFindablesForLevel(levels[1]));
    EXPECT_TRUE(Collections::getFindablesByWorld(MapWorlds::getWorldByID(2)).empty());
}

TEST_F(Trophies, StickersFlyIntoOneStripPerSetAndUnsafePicturesAreLeftOut) {
    const auto first = addSet(1), second = addSet(2);
    // This path leads back to the picture that does exist, so it must be refused for its form and
    // not because a file is missing.
    second->items()[1]->setImage("../textures/sticker.png");
    second->items()[2]->setImage("/sticker.png");
    signIn();
    // Four stickers are awarded and two have refused pictures, which leaves one sticker for each
    // set. The strip of set 2 is expected first, then that of set 1.
    pushAward({first->items()[0], second->items()[0], second->items()[1], second->items()[2]});
    // Nothing is tapped in this part, so the stickers have to set off by themselves shortly after
    // this wait.
    game.wait(4.5);
    EXPECT_EQ(game.findAll<CollectionGoober>().size(), 2u);
    EXPECT_EQ(game.waitFor<CollectionNotification>(1)->collectionId, 2);
    game.wait(1.4);
    game.screenshot("sticker_strip");
    EXPECT_EQ(game.find<CollectionNotification>()->collectionId, 1);
    EXPECT_TRUE(game.waitUntil([&] { return !game.find<CollectionNotification>(); }));
    EXPECT_EQ(AudioDevice::timesPlayed("get_star_gameplay_3rd"), 2);

    // Here a tap starts the flight early. Dropping the timed calls must then remove both the
    // stickers and the strip at once, without another frame.
    pushAward({first->items()[0], first->items()[1]});
    game.wait(1);
    game.tap(game.find<CollectionGoober>());
    game.waitFor<CollectionNotification>(1);
    TimeMan::clearAllCalls(false);
    EXPECT_FALSE(game.find<CollectionGoober>());
    EXPECT_FALSE(game.find<CollectionNotification>());
}

TEST_F(Trophies, StickersGoneBeforeTheirStripCameLeaveNoStripToDrop) {
    const auto set = addSet(1);
    signIn();
    // Another message holds the top of the screen meanwhile.
    const int banner = TopBarMessageQueue::addToQueue([] {}, {}, TopBarMessageQueue::HIGH_PRIORITY);
    pushAward({set->items()[0], set->items()[1]});
    game.wait(1);
    const auto stickers = game.findAll<CollectionGoober>();
    ASSERT_EQ(stickers.size(), 2u);
    // The tapped sticker asks for a strip that cannot show while the other message holds the bar.
    // Both stickers are then removed by hand, so nothing is left for the strip to count once the
    // bar is free.
    game.tap(stickers[0]);
    game.wait(0.5);
    for (const auto& sticker : stickers)
        sticker->cleanup();
    game.wait(5);
    TopBarMessageQueue::removeFromQueue(banner);
    // The wait is meant to run out: three seconds without a strip is the passing result.
    EXPECT_FALSE(game.waitUntil([&] { return bool(game.find<CollectionNotification>()); }, 3))
        << "a strip with a count taken down for nothing";
}

TEST_F(Trophies, AStickerWonWhileAStripShowsStillGoesWithTheBoard) {
    const auto first = addSet(1), second = addSet(2);
    signIn();
    pushAward({first->items()[0]});
    game.wait(0.5);
    game.tap(game.find<CollectionGoober>());
    game.waitFor<CollectionNotification>(1);
    // The second set's sticker arrives while the first set's strip is on screen, so it joins a
    // sequence that is already under way.
    pushAward({second->items()[0]});
    // The strip goes, and the sequence ends with it, while the new sticker waits for its tap.
    ASSERT_TRUE(game.waitUntil([&] { return !game.find<CollectionNotification>(); }, 4));
    ASSERT_TRUE(game.find<CollectionGoober>());
    // Even with no sequence running, dropping the timed calls must take the waiting sticker along.
    // One frame passes before the check.
    TimeMan::clearAllCalls(false);
    game.step();
    EXPECT_FALSE(game.find<CollectionGoober>());
}

TEST_F(Trophies, AStarEarnedInPlayBringsTheServersStickerIntoItsStrip) {
    const auto set = addSet(1);
    const auto reply = make<msg::GiveCollectionItemReply>();
    reply->setAction(msg::GiveCollectionItem::CollectionAction::EARN_STAR);
    reply->setItems({set->items()[2]});
    server.always<msg::GiveCollectionItem>([&](auto&) { return ServerResponse::with(reply); });
    server.always<msg::GameStart>([](auto&) { return ServerResponse::with(make<msg::GameStartReply>()); });
    server.always<msg::GameEnd>([](auto&) { return ServerResponse::with(make<msg::GameEndReply>()); });
    signIn();
    const auto board = game.startLevel(31);
    rig::Bot bot(game);
    // Plays for at most 180 rounds of 60 tries and stops early once a sticker appears. Game over
    // is checked between rounds only.
    for (int second = 0; second < 180 && !game.find<CollectionGoober>() && !board->GameOver; ++second) {
        bool moved = false;
        for (int frame = 0; frame < 60 && !game.find<CollectionGoober>(); ++frame)
            moved = bot.move() || moved;
        if (!moved)
            bot.whenBlocked(game);
    }
    // On failure the two counts tell whether no star was earned or a star brought no request.
    ASSERT_TRUE(game.find<CollectionGoober>())
        << board->NumStarsEarned() << " stars, " << server.messages<msg::GiveCollectionItem>().size() << " requests";
    EXPECT_FALSE(server.messages<msg::GiveCollectionItem>().empty());
    game.wait(0.5);
    game.screenshot("sticker_won_in_play");
    game.tap(game.find<CollectionGoober>());
    EXPECT_EQ(game.waitFor<CollectionNotification>(2)->collectionId, 1);
}

TEST_F(Trophies, TheIntroductionCollectsItsSampleAndCloses) {
    const auto reply = make<msg::GiveCollectionItemReply>();
    reply->setAction(msg::GiveCollectionItem::CollectionAction::TUTORIAL);
    // The tutorial answer carries a whole set instead of single items, and its four items are the
    // four stickers expected on stage.
    reply->setCollections({addSet(1)});
    server.once<msg::GiveCollectionItem>(ServerResponse::with(reply));
    signIn();
    const auto dialog = make<NewFeatureCollections>();
    dialog->show();
    game.wait(2);
    game.screenshot("sticker_introduction");
    EXPECT_EQ(game.findAll<CollectionGoober>().size(), 4u);
    // One press of the button must collect all four stickers, show the strip and let the dialog
    // close without a further tap.
    game.tap(game.find<StretchableButton>());
    game.waitFor<CollectionNotification>(1);
    EXPECT_TRUE(game.waitUntil([&] { return dialog->isCleanedUp(); }));
    EXPECT_FALSE(game.find<CollectionGoober>());
}

TEST_F(Trophies, AFriendsListAndABragComeFromTheServer) {
    addAchievement(AchievementObjective::BRAG, 0);
    signIn();
    const auto pal = make<FriendData>(Value::record({{"raveId", "pal-1"}}));
    bool answered = false;
    Achievements::getFriendAchievements(pal, closure([&] { answered = true; }));
    ASSERT_TRUE(game.waitUntil([&] { return answered; }));
    // The latest request is taken, since sign-in may already have asked for the player's own list.
    // The friend's request must name the user and ask for completed records only, five at most.
    const auto asked = server.messages<msg::GetAchievements>().back();
    ASSERT_TRUE(asked->userId());
    EXPECT_EQ(asked->userId()->userId(), "pal-1");
    EXPECT_TRUE(asked->completed());
    EXPECT_EQ(asked->max(), 5);
    EXPECT_EQ(pal->Achievements->size(), 1u);

    server.once<msg::GetAchievements>(ServerResponse::error(5, "gone"));
    // The flag is reset before the second request; otherwise the wait would pass on the first
    // answer.
    answered = false;
    Achievements::getFriendAchievements(pal, closure([&] { answered = true; }));
    ASSERT_TRUE(game.waitUntil([&] { return answered; }));
    EXPECT_TRUE(pal->Achievements->empty()) << "no answer leaves the friend with an empty list";

    // The answer repeats the id of the stored record with progress 1. It must update that record
    // from 0 to 1 and leave the list at one entry.
    const auto updated = make<msg::GetAchievementsReply>();
    const auto record = updated->achievements().emplace_back(make<msg::Achievement>());
    record->setId(AchievementObjective::BRAG);
    record->setObjective(AchievementObjective::BRAG);
    record->setProgress(1);
    record->setTierTargets({10, 50, 100});
    server.once<msg::UpdateAchievement>(ServerResponse::with(updated));
    Achievements::onBrag();
    ASSERT_TRUE(game.waitUntil([] { return Achievements::achievements.front()->progress() == 1; }));
    const auto sent = server.messages<msg::UpdateAchievement>().at(0);
    EXPECT_EQ(sent->objective(), "brag");
    // The request carries the increase, not the new total.
    EXPECT_EQ(sent->progressAdd(), 1);
    EXPECT_EQ(Achievements::achievements.size(), 1u) << "merged by its id";
}

} // namespace
} // namespace game_lib
