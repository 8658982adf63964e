/*
 * Runs the board's effects in a live level and checks what they leave behind: cleared cards,
 * positions at given moments, sounds, tints and input. Most tests deal a small layout and keep its
 * cards in slot order, tap or switch a mode, advance the game clock by fixed amounts, and then
 * look. The waits add up along a test, so changing one moves the later checks to another moment of
 * the effect. Where drawing itself is in question, two renderings are compared pixel by pixel.
 * HeartFlight works outside a board and follows an image from frame to frame.
 */
#include "BoardFixture.h"

#include "game_lib/assets/Background.h"
#include "game_lib/assets/Particles.h"
#include "game_lib/assets/PlacardImages.h"
#include "game_lib/assets/Textures.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/effects/BallisticArc.h"
#include "game_lib/effects/ConsumeHeartAnimation.h"
#include "game_lib/effects/ConvertCard.h"
#include "game_lib/effects/DispensePowerupCards.h"
#include "game_lib/effects/FlipOver.h"
#include "game_lib/effects/FloatingScore.h"
#include "game_lib/effects/RayEffectAnimation.h"
#include "game_lib/effects/TintBake.h"
#include "game_lib/effects/placards/GameBoardEffectModePlacard.h"
#include "game_lib/effects/placards/GameBoardEffectSuperComboPlacard.h"
#include "game_lib/flawless/FlawlessMode.h"
#include "game_lib/hud/LevelProgress_v2.h"
#include "game_lib/hud/LongDrive.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/hud/ScoreDisplay.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/powerups/BonusCard.h"
#include "game_lib/powerups/Powerups.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/root/TopBarMessageQueue.h"
#include "game_lib/special_cards/Special_Card.h"
#include "quelmar/QuelRect.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelText.h"
#include "rig/Bot.h"
#include "runtime/audio/AudioDevice.h"
#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/gpu/GpuSlot.h"
#include "zqf/AppBase.h"
#include "zqf/SeededRand.h"

#include <optional>
#include <set>

namespace game_lib {
namespace {

class EffectsTest : public BoardTest {
protected:
    // The first discard is a 5.
    void deal(const Slots& slots) {
        // The pile begins with 5 and 9, so the first draw after the opening 5 is a 9.
        start({layoutDocument(slots, {5, 9})});
        game.wait(4);
        cards = board->tableauCards();
        // Sorting by row and then by column restores the order in which the slots were written, so
        // cards[i] is slot i.
        std::sort(cards.begin(), cards.end(),
                  [](const auto& a, const auto& b) { return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x()); });
    }

    // Does not wait for the card to land, unlike play, so that a test can act while the card is in
    // flight.
    void tap(int slot) { game.tap(cards[slot]->localToGlobal({0, 0})); }

    void playBonus(int slot, int kind) {
        // Makes the card a bonus card in place, so its dealt rank no longer decides whether it can
        // be played.
        cards[slot]->setValue(kind, GameCard::SUIT_BONUS);
        tap(slot);
    }

    // Fire from a bonus card, then flawless, until fever holds; the cards left are 6, 7, 8, 11 and 3.
    void dealIntoFever() {
        deal({{1}, {6}, {7}, {8}, {11}, {3}});
        playBonus(0, GameCard::BONUS_FIRE);
        game.wait(0.6);
        FlawlessMode::setFlawlessRun(60);
        FlawlessMode::setFlawlessMode(true);
        // A failed ASSERT returns from this helper only, so callers ask HasFatalFailure() before
        // they go on.
        ASSERT_TRUE(game.waitUntil([&] { return board->feverMode(); }));
    }

    // Lists the slots in rising order, which the exact comparisons with ElementsAre rely on.
    std::vector<int> clearedSlots() const {
        std::vector<int> slots;
        for (size_t i = 0; i < cards.size(); ++i)
            if (cards[i]->IsPlayed)
                slots.push_back(i);
        return slots;
    }

    // The wait is part of the test's timeline, not just of the screenshot: the checks that follow
    // count on it.
    void look(double after, const std::string& name) {
        game.wait(after);
        game.screenshot("effects-" + name);
    }

    // Taken once by deal. Played cards stay in the list, so they can still be asked about their
    // state after leaving the stage.
    CardList cards;
};

using testing::ElementsAre;

TEST(BallisticArc, RisesFirstAndReachesItsTargetAtTheEndOfItsTime) {
    BallisticArc toPile({512, 300}, {512, 695});
    const struct { double at, y; } path[] = {{0.156, 244.1}, {0.3, 291.4}, {0.6, 695}};
    double time = 0;
    for (const auto& point : path) {
        // advance takes the time since the last call. exchange hands back the previous moment
        // while storing the new one, so the steps are 0.156, 0.144 and 0.3 s.
        toPile.advance(point.at - std::exchange(time, point.at));
        EXPECT_NEAR(toPile.position().y, point.y, 0.1) << point.at;
    }
    EXPECT_TRUE(toPile.hasArrived());
    // Time beyond the arrival must not carry the position past the target.
    toPile.advance(1);
    EXPECT_EQ(toPile.position().x, 512);
    EXPECT_NEAR(toPile.position().y, 695, 1e-9);
}

TEST_F(EffectsTest, ACardTurnedUpTwiceAtOnceEndsFaceUp) {
    deal({{4, {1}}, {9}});
    cards[0]->Facedown = true;
    FlipOver::flipCard(cards[0]);
    game.step();
    // Asks for the card to be turned up again one frame into the first turn. If each request
    // merely switched the face, the card would end face down.
    cards[0]->setClickable();
    game.wait(1);
    EXPECT_FALSE(cards[0]->Facedown);
}

TEST_F(EffectsTest, RoughSwallowsTheDiscardEvenInFlightAndStays) {
    // Type "R" is a rough card. The 6 goes onto the opening 5, and the rough 7 is tapped five
    // frames later, while the 6 is still in the air.
    deal({{6}, {7, {}, "R"}, {4, {}, "R"}, {11}});
    tap(0);
    game.step(5);
    // Read after the 6 was played and before the rough card, so that the comparison below covers
    // the rough card alone.
    const int score = board->Score->getScore();
    tap(1);
    look(0.33, "rough");
    game.wait(1);
    // The 6 is swallowed and the 5 beneath it is the discard again. The rough card stays in the
    // tableau as a normal card that can still be played.
    EXPECT_EQ(board->CurrentDiscard->Value, 5);
    EXPECT_EQ(board->VisibleDiscard, board->CurrentDiscard);
    EXPECT_FALSE(cards[0]->isOnStage());
    EXPECT_TRUE(cards[1]->isNormalCard() && cards[1]->Clickable);
    EXPECT_EQ(board->Score->getScore(), score);

    const int pile = board->Draw->length();
    // The rough 4 swallows the 5, the last discard. The pile must then supply a new one, which is
    // why it is shorter by one card and a discard is showing.
    play(4);
    EXPECT_EQ(board->Draw->length(), pile - 1);
    ASSERT_TRUE(board->VisibleDiscard);
    EXPECT_EQ(board->Longdrive->getCurrentDrive(), 1);
}

TEST_F(EffectsTest, LocksOpenWithTheLastWaterCardAndWithTheWedge) {
    deal({{6, {}, "W"}, {7, {}, "W"}, {1, {}, "N", "waterLocked"}, {11, {}, "D"}, {2, {}, "N", "sandLocked"}});
    play(6);
    // One water card is still on the board, so the water lock must hold.
    EXPECT_TRUE(cards[2]->isLocked());
    tap(1);
    game.step(2);
    // The wedge is played two frames after the last water card, so both kinds of lock open while
    // cards are in flight.
    tap(3);
    look(0.2, "unlock");
    game.wait(1);
    for (const int slot : {2, 4})
        EXPECT_TRUE(cards[slot]->Clickable && !cards[slot]->Facedown && !cards[slot]->isLocked()) << slot;
    // The wedge is used up and leaves the stage, so the 7 played before it is the discard.
    EXPECT_EQ(board->VisibleDiscard, cards[1]);
    EXPECT_FALSE(cards[3]->isOnStage());
}

TEST_F(EffectsTest, CrabgrassTurnsRoughAfterFivePlaysAndSpreadsNearby) {
    deal({{6}, {7}, {8}, {9}, {10}, {2}, {2}, {2, {}, "GG"}, {2}, {2}, {11, {}, "GG"}});
    for (const int rank : {6, 7, 8, 9})
        play(rank);
    // Four plays have brought the counter down to 1; the 10 below is the fifth.
    EXPECT_EQ(cards[7]->Special_CardTimer, 1);
    Special_Card::convertCardToCrabgrass(cards[10]);
    // Takes slot 10 out of the board's crabgrass. Its 11 later becomes the discard, which a card
    // turned rough would not do.
    board->removeCrabgrassCard(cards[10]);
    play(10);
    look(0.1, "crabgrass");
    EXPECT_EQ(cards[7]->Special_CardType, Special_Card::ROUGH);
    EXPECT_TRUE(cards[7]->Clickable);
    play(11);
    game.wait(1);
    EXPECT_EQ(board->VisibleDiscard, cards[10]);
    // Slots 5 to 9 are the rest of the crabgrass card's row. At least one neighbour must have
    // stopped being a normal card; which one is left open.
    EXPECT_TRUE(std::any_of(cards.begin() + 5, cards.begin() + 10,
                            [&](const auto& card) { return card != cards[7] && !card->isNormalCard(); }));
}

TEST_F(EffectsTest, BombSparesTheSecondLayerRoughAndWhatIsFar) {
    // Slot 0 lies on slot 1, which lies on slot 2, so slot 2 is two layers below the bomb. Slot 10
    // begins the next row, directly under the bomb, 135 units away.
    deal({{1}, {2, {0}}, {3, {1}}, {8, {}, "R"}, {9}, {}, {}, {}, {}, {}, {10}});
    playBonus(0, GameCard::BONUS_EXPLOSIVE);
    look(0.25, "bomb");
    game.wait(1);
    EXPECT_THAT(clearedSlots(), ElementsAre(0, 1, 10));
    // The rough card, 288 units from the bomb, is not cleared but loses its roughness. The 9 at
    // 384 units stays as well.
    EXPECT_TRUE(cards[3]->isNormalCard());
    EXPECT_EQ(board->VisibleDiscard->Value, 5);
}

TEST_F(EffectsTest, WormClearsItsRowAndSetsOffASkyballThatClearsItsColumnInDepth) {
    Slots slots(30);
    // Slot 24 lies on 14 and 14 on 4, three cards in one column of different rows.
    slots[4].under = {14};
    slots[14].under = {24};
    deal(slots);
    cards[24]->setValue(GameCard::BONUS_SKYBALL, GameCard::SUIT_BONUS);
    // Less than the 96 units between columns, so the skyball reaches only its own column.
    GameSettings::SkyballRadius = 50;
    playBonus(20, GameCard::BONUS_WORM);
    look(1.1, "worm");
    look(0.95, "skyball");
    ASSERT_TRUE(game.waitUntil([&] { return board->PowerupPauser->getPowerupCount() == 0; }));
    // The worm takes 20 to 29, including the skyball in 24, which in turn takes 14 and 4 although
    // both were covered.
    EXPECT_THAT(clearedSlots(), ElementsAre(4, 14, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29));
}

TEST_F(EffectsTest, TheTableauWaitsForTheSkyballWhichStandsStillInAPause) {
    deal({{1}, {2}});
    playBonus(0, GameCard::BONUS_SKYBALL);
    // The tableau is already empty while the skyball is still under way, so the board must not
    // finish yet.
    ASSERT_TRUE(game.waitUntil([&] { return board->CardsOnBoard == 0; }));
    game.wait(0.3);
    EXPECT_TRUE(board->Running);
    game.minimise();
    game.wait(3);
    EXPECT_FALSE(board->GameFinishing);
    game.restore(); // to the pause dialog
    // Looks the button up again on each call, since the dialog is still on its way in; reach then
    // tells whether a tap would get to it.
    const auto resume = [&] { return game.find("inst_btn_2b").as<QuelElement>(); };
    ASSERT_TRUE(game.waitUntil([&] { return resume() && game.reach(resume().get()); }));
    game.tap(resume().get());
    ASSERT_TRUE(game.waitUntil([&] { return board->Running; }));
    // The skyball still counts as running after the pause, so the 3 s spent minimised did not use
    // up its time.
    EXPECT_EQ(board->PowerupPauser->getPowerupCount(), 1);
    EXPECT_TRUE(game.waitUntil([&] { return !board->Running; }, 3));
}

TEST_F(EffectsTest, TheLastLuckyBounceMayLeaveANewLuckyCard) {
    GameSettings::LuckyBounceMax = 4;
    // A chance of 1 makes the new lucky card certain, so that the test does not depend on luck.
    GameSettings::LUCKY_STICKY_CARD_CHANCE = 1;
    deal(Slots(10));
    playBonus(0, GameCard::BONUS_LUCKYBOUNCE);
    look(0.65, "lucky");
    ASSERT_TRUE(game.waitUntil([&] { return board->PowerupPauser->getPowerupCount() == 0; }));
    EXPECT_EQ(clearedSlots().size(), 3u);
    const CardList left = board->tableauCards();
    // The one bonus card left in the tableau is a new one, because the card that was played has
    // left the stage.
    EXPECT_EQ(std::count_if(left.begin(), left.end(), [](const auto& card) { return card->isBonusCard(); }), 1);
    EXPECT_FALSE(cards[0]->isOnStage());
}

TEST_F(EffectsTest, BonusCardsReplacePlainCardsFaceUpAsFarAsThereIsRoom) {
    // Only two of the three can be replaced: slot 0 is rough. Slot 1 is covered and therefore
    // starts face down.
    deal({{1, {}, "R"}, {2, {0}}, {3}});
    GameSettings::BonusCardProbs = {Value::list({2, 2, 2})};
    const auto rand = make<SeededRand>(1);
    // With no kinds given and these probabilities, nothing is added.
    EXPECT_TRUE(BonusCard::addBonusCards(cards, 0, rand, std::nullopt, LEVEL).empty());
    // Announced beforehand, because asking for three kinds with room for two reports an error.
    game.expectError("Clipping premium cards");
    EXPECT_EQ(BonusCard::addBonusCards(cards, 0, rand, std::vector{1, 2, 3}, LEVEL).size(), 2u);
    EXPECT_FALSE(cards[0]->isBonusCard());
    // The covered card is turned face up as it becomes a bonus card.
    EXPECT_TRUE(cards[1]->isBonusCard() && !cards[1]->Facedown);
}

TEST_F(EffectsTest, AStoppedConversionCallsBackOnceAndChangesTheCardOnlyFromItsWipeOn) {
    deal({{1}, {2}, {3}});
    int calls = 0;
    ConvertCard::convertCard(cards[0], 3, GameCard::SUIT_BONUS, true, 0.5, 0, closure([&] { ++calls; }));
    // Starts 0.9 s after the first. At 1.03 s the first conversion has reached its wipe, while
    // this one has run for only 0.13 s.
    ConvertCard::convertCard(cards[1], 3, GameCard::SUIT_BONUS, true, 0.5, 0.9, closure([&] { ++calls; }));
    look(1.03, "convert");
    ConvertCard::stopAll();
    // Gives a stopped conversion time to call back a second time, if it wrongly could.
    game.wait(2);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(cards[0]->isBonusCard());
    // Stopped before its wipe, the second card keeps its value and gets its full size back.
    EXPECT_EQ(cards[1]->Value, 2);
    EXPECT_EQ(cards[1]->scaleX(), 1);
}

TEST_F(EffectsTest, ModesComeAndGoAndADroppedPlacardCanBeQueuedAgain) {
    deal({{1}, {6}, {7}, {8}, {11}});
    playBonus(0, GameCard::BONUS_FIRE);
    game.wait(0.6);
    tap(1);
    look(0.3, "fire");
    const auto glow = game.find("fireGlow").as<QuelElementContainer>();
    ASSERT_TRUE(glow) << "the blaze shows";
    // The blaze's art itself is coloured, so that it draws without a colouring program.
    const auto glowBlue = [&] {
        // Fetches the glow's texture anew on each call, because fever shows a differently coloured
        // picture, and adds up its blue channel as a measure of the colour.
        const Ref<Bitmap> art =
            glow->getChildAt(0).as<QuelImage>()->texture()->getBitmapData(closure([](const Ref<Bitmap>&) {}));
        uint64_t blue = 0;
        for (int y = 0; y < art->height(); ++y)
            for (int x = 0; x < art->width(); ++x)
                blue += art->pixels()[y * art->width() + x] & 255;
        return blue;
    };
    const uint64_t fireBlue = glowBlue();
    EXPECT_GT(fireBlue, 0u);
    FlawlessMode::setFlawlessRun(60);
    FlawlessMode::setFlawlessMode(true);
    // Drops the flawless placard before it has been shown. Switching the mode off and on must
    // queue it again, and the placard found further down proves it.
    TopBarMessageQueue::clearQueue();
    FlawlessMode::setFlawlessMode(false);
    FlawlessMode::setFlawlessMode(true);
    game.wait(0.7);
    tap(2);
    look(0.3, "flawless");
    EXPECT_TRUE(game.find<GameBoardEffectModePlacard>());
    ASSERT_TRUE(game.waitUntil([&] { return board->feverMode(); }));
    look(1.3, "fever");
    EXPECT_GT(glowBlue(), 2 * fireBlue) << "fever turns the blaze magenta";
    board->triggerSuperCombo(true);
    look(1.6, "combo");
    look(0.7, "combo-points");

    // Both modes are ended by hand, and the glow's colours are compared without any time passing
    // in between.
    FlawlessMode::reset(true);
    board->Longdrive->endFireMode();
    EXPECT_EQ(glowBlue(), fireBlue) << "the blaze takes its own colours back with fever's end";
    game.wait(10);
    EXPECT_FALSE(game.find<GameBoardEffectPlacard>());
    EXPECT_FALSE(game.find("fireGlow"));
    // The emitter itself stays on the board and has only stopped, unlike the glow and the
    // placards, which are gone.
    EXPECT_FALSE(game.find("flames").as<QuelEmitter>()->running());
}

// A mode lights the star meter only when its placard's light lands there, 1.5 s after the drop-in and 0.5 s in the
// air. A placard that the queue refuses is never seen, yet its light comes all the same.
TEST_F(EffectsTest, AModeLightsTheMeterWhenItsPlacardsLightHasFlownThere) {
    deal({{1}, {2}});
    // A badge is found only while it shows.
    const auto lit = [&](const char* badge) { return bool(game.find(badge)); };
    board->Longdrive->startFireMode();
    game.wait(0.55);
    const auto placard = game.find<GameBoardEffectModePlacard>();
    ASSERT_TRUE(placard);
    EXPECT_DOUBLE_EQ(placard->y(), 40) << "it has dropped in";
    // Finds a piece by its texture and gives its bounds in the placard's own coordinates. A
    // missing piece is recorded as a failure and yields an empty rectangle, so the test can go on.
    const auto pictureOf = [&](const Ref<QuelTexture>& texture) {
        for (int child = 0; child < placard->numChildren(); ++child)
            if (const auto image = placard->getChildAt(child).as<QuelImage>(); image && image->texture() == texture)
                return image->getBounds(placard);
        ADD_FAILURE() << "a piece of the placard is missing";
        return Rectangle{};
    };
    const Rectangle subtitle = pictureOf(PlacardImages::FireSubtext);
    const Rectangle light = pictureOf(Textures::MiscGame->getTexture("light_fire0002"));
    // The subtitle's picture ends with its text, so a light any further left would hide the end of the sentence.
    EXPECT_NEAR(light.x, subtitle.right(), 0.5) << "the light stands just to the subtitle's right";
    EXPECT_NEAR(light.center().y, subtitle.y + 0.4 * subtitle.height, 0.5);
    // 0.55 + 0.85 = 1.4 s, just before the light leaves at 1.5 s. The next wait reaches 2.1 s,
    // just after it lands at 2.0 s.
    game.wait(0.85);
    EXPECT_FALSE(lit("inst_fireMult")) << "the light is still on the placard";
    game.wait(0.7);
    EXPECT_TRUE(lit("inst_fireMult"));
    EXPECT_TRUE(placard->isOnStage()) << "the placard stays while nothing waits behind it";

    // Something of this priority takes the place of the fire placard, and is then in the way of
    // the flawless one.
    const int notice = TopBarMessageQueue::addToQueue(closure([] {}), {}, TopBarMessageQueue::MED_HIGH_PRIORITY);
    game.wait(0.4);
    ASSERT_TRUE(TopBarMessageQueue::isQueueObjectShowing(notice));
    EXPECT_FALSE(placard->isOnStage()) << "the fire placard gave way to the notice";
    FlawlessMode::setFlawlessRun(60);
    FlawlessMode::setFlawlessMode(true);
    game.step();
    const auto refused = game.findAll<GameBoardEffectModePlacard>();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_LE(refused[0]->y(), -200) << "a refused placard stays above the top edge";
    // Enough for the flight of 0.5 s but not for the 1.5 s that a shown placard holds its light.
    game.wait(0.6);
    EXPECT_TRUE(lit("inst_flawlessMult")) << "the light of a refused placard flies at once";
}

// The points of a filled combo bounce in half a second after the placard, rest, and fly to the score.
TEST_F(EffectsTest, AFilledCombosPointsFlyToTheScoreAndThePlacardLeaves) {
    deal({{1}, {2}});
    board->triggerSuperCombo(true);
    game.wait(1.6);
    // Silent at 1.6 s and heard at 1.7 s: the two checks pin the moment to a tenth of a second.
    EXPECT_EQ(AudioDevice::timesPlayed("superComboEnd_A"), 0);
    EXPECT_TRUE(game.find<GameBoardEffectSuperComboPlacard>());
    game.wait(0.1);
    EXPECT_EQ(AudioDevice::timesPlayed("superComboEnd_A"), 1) << "the points leave 1.25 s after the drop-in began";
    game.wait(1);
    EXPECT_FALSE(game.find<GameBoardEffectSuperComboPlacard>());
}

// The rays start on the ellipse whichever way their sets have turned, the scale is that of the rays, and a fade-out
// takes the effect off its layer.
TEST_F(EffectsTest, RaysTurnBothWaysFromTheirEllipseAndFadeAway) {
    deal({{1}, {2}});
    const auto rays = board->StageEffects->addChild(make<RayEffectAnimation>(nullptr, 4, 90));
    rays->setPosition(512, 384);
    rays->setScaleX(2);
    rays->setScaleY(1.2);
    const auto emitter = rays->getChildAt(0).as<QuelEmitter>();
    const auto container = rays->getChildAt(1).as<QuelElementContainer>();
    ASSERT_TRUE(emitter && container);
    // The qualified call reads the effect's own scale, which stays 1; setScaleX and setScaleY are
    // passed on to the container that holds the rays.
    EXPECT_EQ(rays->QuelElementContainer::scaleX(), 1);
    EXPECT_EQ((Point{container->scaleX(), container->scaleY()}), (Point{2, 1.2}));
    EXPECT_DOUBLE_EQ(emitter->scaleX(), 1.6);
    rays->start(true);
    game.wait(1);
    // After a second at 90 degrees a second, the sets stand a quarter turn each way.
    const auto distances = [&](int set) {
        std::vector<double> found;
        // Takes the distance of each ray from the centre, rounded so that the turn's small
        // remainders do not disturb the exact comparison.
        for (const Ref<QuelElement>& holder : container->getChildAt(set).as<QuelElementContainer>()->children())
            found.push_back(std::round(holder.as<QuelElementContainer>()->getChildAt(0)->y()));
        return found;
    };
    // Neighbouring rays are a quarter turn apart, so they alternate between the long half-axis of
    // 160 and the short one of 80. Both sets must agree although they turn against each other.
    EXPECT_THAT(distances(0), ElementsAre(160, 80, 160, 80)) << "counter-clockwise";
    EXPECT_THAT(distances(1), ElementsAre(160, 80, 160, 80)) << "clockwise";
    EXPECT_EQ(rays->alpha, 1);
    game.wait(0.2);
    rays->stop(true);
    // The fade lasts between 0.3 and 0.5 s: the effect is half faded at the first look and off its
    // layer at the second.
    game.wait(0.3);
    EXPECT_TRUE(rays->isOnStage());
    EXPECT_LT(rays->alpha, 1);
    game.wait(0.2);
    EXPECT_FALSE(rays->isOnStage());
}

// The banner of the next tableau has its two ray sets behind its title, turning against each other.
TEST_F(BoardTest, TheRoundBannerStandsOnRaysTurningBothWays) {
    // The first tableau is a single 5 on an opening 4, so one play clears it and brings up the
    // banner of the second.
    start({layoutDocument({{5}}, {4}), layoutDocument({{6}, {9}})});
    play(5);
    ASSERT_TRUE(game.waitUntil([this] { return bool(game.find<LevelProgress_v2>()); }));
    game.wait(0.8);
    const auto banner = game.find<LevelProgress_v2>();
    const auto rays = game.find<RayEffectAnimation>();
    ASSERT_TRUE(banner && rays);
    EXPECT_EQ(rays->parent(), banner);
    EXPECT_EQ(banner->getChildIndex(rays), 0) << "behind the title";
    EXPECT_EQ(rays->alpha, 1);
    const auto sets = rays->getChildAt(0).as<QuelElementContainer>();
    const double before[] = {sets->getChildAt(0)->rotation(), sets->getChildAt(1)->rotation()};
    game.wait(0.25);
    // 15 degrees in a quarter of a second is 60 degrees a second, with opposite signs for the two
    // sets.
    EXPECT_NEAR(sets->getChildAt(0)->rotation() - before[0], -15, 0.5);
    EXPECT_NEAR(sets->getChildAt(1)->rotation() - before[1], 15, 0.5);
    game.screenshot("effects-round_banner");
}

// The tinted background is drawn once into a copy, which must look as the picture drawn through the tint does, and be
// drawn again when a lost GPU context takes it.
TEST_F(EffectsTest, ALastingTintShowsTheBackgroundAsTintingItWouldThroughALostContextAndLeavesWithIt) {
    deal({{1}, {6}, {7}});
    board->Longdrive->startFireMode();
    game.wait(1);
    ASSERT_TRUE(game.find("tintedBackground"));
    EXPECT_EQ(Background::BackgroundImg->alpha, 0) << "the copy hides the picture, which is then not drawn at all";
    // What the copy shows, against what the tinting program shows.
    const auto compare = [&] {
        const auto copy = game.find("tintedBackground").as<QuelImage>();
        if (!copy)
            return std::pair<Ref<Bitmap>, Ref<Bitmap>>{};
        // Takes one picture with the copy and one with the original drawn through the tint, with
        // no step in between, so that nothing moves. Afterwards the copy is visible and the
        // original transparent again, as the running game expects.
        const Ref<Bitmap> copied = game.picture();
        copy->visible = false;
        Background::BackgroundImg->alpha = 1;
        const Ref<Bitmap> tinted = game.picture();
        copy->visible = true;
        Background::BackgroundImg->alpha = 0;
        return std::pair{copied, tinted};
    };
    // Rows between the cards and the flames, where only the background and its decorations show.
    const int top = game.design(0, 300).y, bottom = game.design(0, 500).y;
    // Counts the pixels in which red, green or blue is off by more than the given number of
    // levels. A pixel counts once, however many of its channels differ.
    const auto differing = [&](const std::pair<Ref<Bitmap>, Ref<Bitmap>>& shown, int levels) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < shown.first->width(); ++x) {
                const uint32_t a = shown.first->getPixel32(x, y), b = shown.second->getPixel32(x, y);
                for (const int shift : {0, 8, 16})
                    if (std::abs(int(a >> shift & 255) - int(b >> shift & 255)) > levels) {
                        ++count;
                        break;
                    }
            }
        return count;
    };
    const auto shown = compare();
    ASSERT_TRUE(shown.first);
    // One pixel in a hundred of the compared rows; 200 rows of 1024 pixels would allow 2048.
    const int few = (bottom - top) * shown.first->width() / 100;
    EXPECT_LT(differing(shown, 3), few);

    GpuSlot::primary().loseContext();
    game.wait(2);
    ASSERT_TRUE(game.find("tintedBackground")) << "the copy that the lost context took is drawn again";
    EXPECT_EQ(Background::BackgroundImg->alpha, 0);
    // The new context's textures may round a few levels differently, and the decorations have moved on.
    EXPECT_LT(differing({shown.first, game.picture()}, 8), 3 * few);

    board->Longdrive->endFireMode();
    game.wait(1);
    EXPECT_FALSE(game.find("tintedBackground"));
    // When the mode ends, the original must be drawn again at full strength and without a tint of
    // its own.
    EXPECT_EQ(Background::BackgroundImg->alpha, 1);
    EXPECT_FALSE(Background::BackgroundImg->hasTintMult());
}

// Fever's colours are drawn into copies of the blaze's and the frame's art; each copy, drawn plainly, must show what
// the original shows through its tint and blending.
TEST_F(EffectsTest, ColouredCopiesOfArtDrawAsTheirTintedOriginals) {
    deal({{1}});
    // Weakens green strongly and adds 200 to blue, so multipliers and offsets are both exercised
    // and blue can run into its upper limit.
    const ColorTransform tint{.redMultiplier = 0.95, .greenMultiplier = 0.3, .blueOffset = 200};
    const Ref<QuelTexture> strip = Textures::MiscGame->getTexture("FlawlessHoriz");
    // The original is drawn with the tint, the alpha and, where set, additive blending. The copy
    // is drawn with none of them, since it must already contain them.
    struct Case {
        Ref<QuelTexture> original;
        bool additive;
        double alpha;
        Ref<QuelTexture> copy;
    };
    Case cases[] = {
        {Particles::FireGlowTexture, true, 1, tint_bake::additiveCopy(*Particles::FireGlowTexture, tint)},
        {Particles::FireGlowTexture, true, 0.6, tint_bake::additiveCopy(*Particles::FireGlowTexture, tint, 0.6)},
        {strip, false, 1, nullptr},
    };
    const Ref<tint_bake::TintedCopy> stripCopy = tint_bake::TintedCopy::make(*GameRoot::GameStage, strip);
    ASSERT_TRUE(stripCopy);
    // The copy takes its tint from restart and is then drawn in full before its texture is used;
    // the third case gets its texture only here.
    stripCopy->restart(tint);
    stripCopy->drawWhole();
    cases[2].copy = stripCopy->copy();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.additive ? "additive art" : "blended art");
        ASSERT_TRUE(test.copy);
        QuelElementContainer& layer = *board->StageEffects;
        layer.removeChildren();
        const double width = test.original->Width(), height = test.original->Height();
        for (const double y : {400.0, 500.0})
            layer.addChild(make<QuelRect>(width, height, 0x336699))->setPosition(100, y);
        const Ref<QuelImage> tinted = layer.addImage(test.original, 100, 400);
        tinted->setColorTransform(tint);
        tinted->alpha = test.alpha;
        if (test.additive)
            tinted->setAdditive();
        layer.addImage(test.copy, 100, 500);
        const Ref<Bitmap> shown = game.picture();
        int differing = 0;
        for (int y = 0; y < int(height); ++y)
            for (int x = 0; x < int(width); ++x) {
                // The same point of both pictures: the copy is drawn exactly 100 rows below the
                // original.
                const uint32_t a = shown->getPixel32(100 + x, 400 + y), b = shown->getPixel32(100 + x, 500 + y);
                for (const int shift : {0, 8, 16})
                    if (std::abs(int(a >> shift & 255) - int(b >> shift & 255)) > 2) {
                        ++differing;
                        break;
                    }
            }
        // Half a percent of the pixels may be off by more than two levels.
        EXPECT_LE(differing, int(width * height) / 200);
    }
    board->StageEffects->removeChildren();
}

TEST_F(EffectsTest, APauseFreezesACardInFlight) {
    deal({{6}, {7}, {11}});
    tap(0);
    // Eight frames of a flight that lasts about 36, so the card is well short of the pile.
    game.step(8);
    game.minimise(); // as the pause dialog does once it has arrived, this stops the game's clock
    game.step();
    const Point held = cards[0]->position();
    EXPECT_NE(held, board->VisibleDiscard->position());
    game.wait(2);
    EXPECT_EQ(cards[0]->position(), held);
    game.restore();
    game.wait(1);
    // The flight goes on from where it was held, and the card ends exactly on the discard pile.
    EXPECT_EQ(board->VisibleDiscard, cards[0]);
    EXPECT_EQ(cards[0]->position(), (Point{GameBoard::DISCARD_X, GameBoard::DECK_Y}));
}

TEST_F(EffectsTest, FeverFollowsBothModesAfterItsDelayAndEndsWithEither) {
    deal({{1}, {6}, {7}, {11}});
    FlawlessMode::setFlawlessRun(60);
    // Flawless stays on throughout the first part, so only fire decides whether fever comes.
    FlawlessMode::setFlawlessMode(true);
    LongDrive& drive = *board->Longdrive;
    drive.startFireMode();
    game.wait(1);
    // Ending fire must also cancel the fever that was on its way: nothing may come of it during
    // the next second.
    drive.endFireMode();
    game.wait(1);
    EXPECT_FALSE(board->feverMode()) << "fire was over before the delay";

    drive.startFireMode();
    // The delay counts anew from the second start. Looking 0.1 s before and 0.1 s after its end
    // pins it down.
    game.wait(GameBoard::FEVER_MODE_DELAY - 0.1);
    EXPECT_FALSE(board->feverMode());
    game.wait(0.2);
    EXPECT_TRUE(board->feverMode());
    FlawlessMode::setFlawlessMode(false);
    // Checked without a step, so fever ends in the same call that ends one of its modes; fire goes
    // on alone.
    EXPECT_FALSE(board->feverMode());
    EXPECT_TRUE(board->fireMode());
}

// Counts the channels that are playing the fire loop at this moment, so it finds both a loop left
// running and a loop started twice.
long fireLoops() {
    return std::ranges::count_if(AudioDevice::channels(), [](const Ref<SoundChannel>& channel) {
        return channel->playing() && channel->sound()->name() == "fire_loop";
    });
}

TEST_F(EffectsTest, PlayedCardsArcAndSpinDrawnCardsHopAndTurnAndTheNewestStaysOnThePile) {
    deal({{4}, {10}, {1}});
    struct Flight {
        double seconds = 0;
        bool turned = false;
        double highest;
    };
    const auto follow = [&](const Ref<GameCard>& card) {
        Flight flight{.highest = card->y()};
        // Steps until the card becomes the visible discard, for at most 119 frames, so a card that
        // does not land cannot hang the test. y grows downwards, so the highest point is the
        // smallest y.
        for (int frame = 1; board->VisibleDiscard != card && frame < 120; ++frame) {
            game.step();
            flight.seconds = frame / 60.0;
            flight.turned = flight.turned || std::abs(card->rotation()) > 1;
            flight.highest = std::min(flight.highest, card->y());
        }
        return flight;
    };

    tap(0);
    const Flight played = follow(cards[0]);
    EXPECT_NEAR(played.seconds, 0.6, 0.05);
    EXPECT_TRUE(played.turned);
    const auto floaties = [&] {
        return std::ranges::count_if(board->CardStage->children(),
                                     [](const Ref<QuelElement>& child) { return child->name == "floatingScore"; });
    };
    EXPECT_EQ(floaties(), 2); // the card's points and those of the stack it cleared

    game.tap(game.design(GameBoard::DRAW_X, GameBoard::DECK_Y));
    // The drawn card is the current discard from the tap on, but the visible one only once it
    // lands; follow relies on that gap.
    const Ref<GameCard> drawn = board->CurrentDiscard;
    const Flight hop = follow(drawn);
    EXPECT_NEAR(hop.seconds, 0.3, 0.05);
    EXPECT_TRUE(hop.turned);
    // The card must rise more than 100 units above the deck on its way.
    EXPECT_LT(hop.highest, GameBoard::DECK_Y - 100);

    // The draw lands first, and the card played before it must not cover it.
    tap(1);
    game.step();
    // The 10 tapped a frame earlier needs about 0.6 s and the draw about 0.3 s, so they land in
    // the reverse of the order in which they were played.
    game.tap(game.design(GameBoard::DRAW_X, GameBoard::DECK_Y));
    const Ref<GameCard> newest = board->CurrentDiscard;
    ASSERT_NE(newest, cards[1]);
    game.wait(1);
    EXPECT_EQ(board->VisibleDiscard, newest);
    // Landing late, the 10 is taken off the stage and does not cover the newer card.
    EXPECT_FALSE(cards[1]->isOnStage());

    FloatingScore::add(1234567, FloatingScore::FLOATING_SCORE_CLEAR_CARD, board->CardStage, 1020, 400);
    game.wait(0.2);
    // The newest child is the score just added.
    const auto edge = board->CardStage->getChildAt(board->CardStage->numChildren() - 1).as<QuelElementContainer>();
    ASSERT_TRUE(edge && edge->name == "floatingScore");
    const double halfWidth = edge->getChildAt(0).as<QuelText>()->textWidth() / 2;
    // The text is centred on its x. At 1020 a wide number would run over the right edge, so it is
    // moved left until its end is 5 units inside the screen.
    EXPECT_NEAR(edge->x() + halfWidth, AppBase::ScreenWidth - 5, 1);
}

TEST_F(EffectsTest, GivingUpInTheMiddleOfModesAndFlightsLeavesNoSoundTintOrCard) {
    dealIntoFever();
    if (HasFatalFailure())
        return;
    ASSERT_EQ(fireLoops(), 1);
    tap(1);
    game.step(6); // the card is in the air
    game.tap("inst_pauseBtn");
    // The dialog has to arrive first; the button is tapped only once a tap can reach it.
    ASSERT_TRUE(game.waitUntil([&] { return game.reach(game.find("inst_btn_2a").as<QuelElement>()).has_value(); }));
    game.tap("inst_btn_2a");
    ASSERT_TRUE(game.waitUntil([] { return !GameRoot::isGameInProgress(); }));
    // Time for leftover effects to show themselves before the stage is searched for them.
    game.wait(2);

    EXPECT_TRUE(game.findAll<GameCard>().empty());
    EXPECT_FALSE(Background::BackgroundImg && Background::BackgroundImg->hasTintMult());
    EXPECT_FALSE(game.find("tintedBackground"));
    // The tinted copy hides the picture by setting its alpha to 0, so leaving in the middle of
    // fever has to bring it back.
    EXPECT_TRUE(Background::BackgroundImg && Background::BackgroundImg->alpha == 1);
    EXPECT_EQ(fireLoops(), 0);
    EXPECT_TRUE(GameRoot::GameStage->interactive);
}

// Leaving by the sign-in path goes to the map; a restart deals the level afresh.
TEST_F(EffectsTest, LeavingOrRestartingInTheMiddleOfModesAndFlightsLeavesNoSoundTintOrCard) {
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "restart" : "leave");
        dealIntoFever();
        if (HasFatalFailure())
            return;
        tap(1);
        game.step(6); // the card is in the air
        // Held on to because board is replaced on a restart. It also keeps the old board alive, so
        // the new one cannot be mistaken for it when the two are compared.
        const Ref<GameBoard> left = board;
        if (restart)
            left->restartGame();
        else
            left->exitGame();
        game.wait(2);
        if (restart) {
            ASSERT_TRUE(game.waitUntil([&] { return game.root->CurrentBoard() != left; }));
            board = game.root->CurrentBoard();
            awaitPlay();
            // A restarted level must begin without the modes of the one before.
            EXPECT_FALSE(board->fireMode() || board->feverMode());
        } else {
            EXPECT_FALSE(GameRoot::isGameInProgress());
        }
        const auto shown = game.findAll<GameCard>();
        // Cards may be on stage after a restart only, and the loop below makes sure that none of
        // them is from the old deal.
        EXPECT_EQ(restart, !shown.empty());
        for (const Ref<GameCard>& card : cards)
            EXPECT_EQ(std::ranges::count(shown, card), 0);
        EXPECT_FALSE(Background::BackgroundImg && Background::BackgroundImg->hasTintMult());
        EXPECT_FALSE(game.find("tintedBackground"));
        EXPECT_EQ(fireLoops(), 0);
        EXPECT_TRUE(GameRoot::GameStage->interactive);
    }
}

TEST_F(EffectsTest, RewardEffectsCallBackAndGiveInputBack) {
    deal({{1}, {2}});
    const auto rays = board->StageEffects->addChild(make<RayEffectAnimation>());
    rays->setPosition(512, 384);
    rays->start(true);
    look(0.6, "rays");
    rays->stop(true);

    int calls = 0;
    // Input is off from this call until the cards have been dispensed; only then do the checks go
    // on.
    make<DispensePowerupCards>(std::vector{1002, 0, 1}, std::vector{3, 2, 1010}, Point{300, 300}, 0.3, std::nullopt, 1,
                               std::nullopt, 1, closure([&] { ++calls; }));
    EXPECT_FALSE(GameRoot::GameStage->interactive);
    look(0.95, "dispense");
    ASSERT_TRUE(game.waitUntil([] { return GameRoot::GameStage->interactive; }));
    EXPECT_EQ(AudioDevice::timesPlayed("coinsadd_loop"), 21);
    EXPECT_FALSE(rays->isOnStage());

    // Any image can play the heart, so a card's picture is used.
    const auto heart = board->StageEffects->addImage(cards[0]->cardImage()->texture(), 500, 500);
    ConsumeHeartAnimation::consumeHeart(heart, cards[1], 1, 1, closure([&] { ++calls; }), true);
    game.wait(1.3);
    EXPECT_EQ(heart->parent(), board->StageEffects);
    // The heart is still on its own layer, 90 units to the right of where it was put.
    EXPECT_EQ(heart->position(), (Point{590, 500}));
    ConsumeHeartAnimation::restoreHeart(heart, 1, 1, closure([&] { ++calls; }), true);
    game.wait(1);
    EXPECT_FALSE(heart->isOnStage());
    // One call from each of the three effects: dispensing, consuming and restoring.
    EXPECT_EQ(calls, 3);
}

// Follows the hearts that the level dialog flies between the lives counter and PLAY NOW.
class HeartFlight : public testing::Test {
protected:
    // One record per frame: the heart's place together with the counter's reading, so that the two
    // can be related in time.
    struct Frame {
        Point heart; // where its middle is, globally
        int livesShown;
    };

    void awaitDialog(int mode) {
        // The instance is null until the dialog exists, hence the check before its mode is read.
        // The limit is 60 s.
        ASSERT_TRUE(game.waitUntil(
            [&] { return NewLevelInNOutDialog::instance() && NewLevelInNOutDialog::instance()->dialogMode() == mode; },
            60));
    }

    // Steps frames from the moment a heart joins the top layer until it leaves it. The first heart is the first image
    // to join; later ones have its size.
    std::vector<Frame> followHeart(const std::function<void()>& start) {
        QuelElementContainer& top = *GameRoot::GameStage->getLayerTop();
        // Collects the visible images of the top layer; once a heart's size is known, only those
        // of that size.
        const auto hearts = [&] {
            std::set<QuelElement*> found;
            for (int i = 0; i < top.numChildren(); ++i)
                if (const auto image = top.getChildAt(i).as<QuelImage>();
                    image && image->visible && image->texture() &&
                    (!heartSize || *heartSize == Point{image->texture()->Width(), image->texture()->Height()}))
                    found.insert(image.get());
            return found;
        };
        // Noted before the flight is started, so that images already there are not mistaken for
        // the heart.
        const std::set<QuelElement*> before = hearts();
        start();
        Ref<QuelElement>& heart = followed;
        heart = nullptr;
        std::vector<Frame> frames;
        // Ends when the heart has moved to another parent, or after 1800 frames, which is 30 s, if
        // none comes or it does not leave.
        for (int frame = 0; frame < 60 * 30 && (!heart || heart->parent().get() == &top); ++frame) {
            if (!heart)
                for (QuelElement* image : hearts())
                    if (!before.contains(image))
                        heart = image;
            if (heart && !heartSize) {
                const Ref<QuelTexture>& texture = heart.as<QuelImage>()->texture();
                heartSize = Point{texture->Width(), texture->Height()};
            }
            // Recorded before the step, so the first entry is the heart as it was found and the
            // last is its final frame on the top layer.
            if (heart)
                frames.push_back({top.localToGlobal(heart->position()), strip().livesShown()});
            game.step();
        }
        return frames;
    }

    static NotificationStrip& strip() { return *TitleScreen::getNotificationStrip(); }

    rig::Game game;
    // Kept between flights: the first one sets it and the later ones recognise their heart by it.
    std::optional<Point> heartSize;
    // Still refers to the heart after the flight, so a test can ask where it ended up.
    Ref<QuelElement> followed;
};

TEST_F(HeartFlight, GoesToPlayNowPausingAsTheLivesDropAndComesBackAfterAFullClear) {
    game.savePlayer(1);
    game.bootIntoGame();
    awaitDialog(NewLevelInNOutDialog::MODE_BEGIN);
    game.wait(3);
    const int lives = strip().livesShown();
    ASSERT_GT(lives, 0);
    const Point counter = strip().getLivesIconsPos();
    const auto playNow = game.find("inst_btn_1").as<QuelElementContainer>();
    ASSERT_TRUE(playNow);

    const std::vector<Frame> out = followHeart([&] { game.tap("inst_btn_1"); });
    ASSERT_GT(out.size(), 20u);
    // The heart must set out from the lives counter, within 60 units.
    EXPECT_LT(Point::distance(out.front().heart, counter), 60);
    EXPECT_EQ(followed->parent(), playNow) << "the heart lands in PLAY NOW";
    // The first frame in which the counter shows fewer lives.
    const auto drop = std::ranges::find_if(out, [&](const Frame& frame) { return frame.livesShown < lives; });
    ASSERT_NE(drop, out.end());
    EXPECT_EQ(drop->livesShown, lives - 1);
    // Makes sure that there are six frames to look back on before the drop.
    ASSERT_GT(drop - out.begin(), 6);
    EXPECT_EQ((drop - 1)->heart, (drop - 6)->heart) << "the heart holds still until the counter drops";
    // At the drop the heart is still more than 60 units from its last place, so the pause comes
    // during the flight and not at its end.
    EXPECT_GT(Point::distance(drop->heart, out.back().heart), 60) << "half-way";

    ASSERT_TRUE(game.waitUntil([] { return GameRoot::isGameInProgress(); }));
    ASSERT_EQ(rig::Bot(game).playLevel(), rig::Bot::Outcome::Won);
    awaitDialog(NewLevelInNOutDialog::MODE_SUCCEED);
    const int shownAtTheEnd = strip().livesShown();
    // Nothing is tapped: the dialog of a won level sends the heart by itself.
    const std::vector<Frame> back = followHeart([] {});
    ASSERT_GT(back.size(), 10u);
    EXPECT_LT(Point::distance(back.back().heart, counter), 60);
    // The counter goes up only after the heart has left the top layer, so one more frame is
    // needed.
    game.step();
    EXPECT_EQ(strip().livesShown(), shownAtTheEnd + 1);
}

} // namespace
} // namespace game_lib
