// The out-of-cards bar over a running level, in each screen shape: it must leave in view what the player reads to
// choose between its buttons.
#include "MapFixture.h"

#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/hud/HudStarMeter.h"
#include "game_lib/levelFlow/LevelFailScreen2.h"
#include "game_lib/levelFlow/LevelFailUpsell_v2.h"
#include "game_lib/map/challenge/ChallengeUI.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "quelmar/QuelTextRendered.h"
#include "rig/Bot.h"
#include "runtime/core/Json.h"

#include <gtest/gtest.h>
#include <numeric>

namespace game_lib {
namespace {

// The size handed to MapFixture. It also goes into the screenshot's name and the test's name.
struct Shape {
    int width;
    int height;
};

// The drawn pictures in and under an element, in stage space.
std::vector<Rectangle> picturesOf(const Ref<QuelElement>& element) {
    std::vector<Rectangle> pictures;
    // A hidden or fully transparent element rules out everything beneath it, so the walk stops
    // here without visiting the children. A null reference, which a failed cast gives, ends in the
    // same empty list.
    if (!element || !element->visible || element->alpha <= 0)
        return pictures;
    // The image and container checks are separate rather than either-or, so an element that is
    // both adds its own picture and those of its children. Bounds taken against the stage let
    // pictures with different parents be compared directly.
    if (const auto image = element.as<QuelImage>())
        pictures.push_back(image->getBounds(GameRoot::GameStage));
    if (const auto container = element.as<QuelElementContainer>())
        for (int child = 0; child < container->numChildren(); ++child)
            for (const Rectangle& picture : picturesOf(container->getChildAt(child)))
                pictures.push_back(picture);
    return pictures;
}

// The rank and suit in two corners of a card.
std::vector<Rectangle> indicesOf(const Ref<GameCard>& card) {
    // A share of the face's width and height. A face 100 by 140 at x 200 gives corners of 30 by
    // 42, the first starting at x 200 and the second, at the bottom right, at x 270.
    constexpr double CORNER = 0.3;
    std::vector<Rectangle> corners;
    for (const Rectangle& face : picturesOf(card)) {
        const double width = face.width * CORNER;
        const double height = face.height * CORNER;
        corners.push_back({face.x, face.y, width, height});
        corners.push_back({face.right() - width, face.bottom() - height, width, height});
    }
    return corners;
}

// Past the objective, drawing every card and declining the offer of more, as a player who has run out would.
Ref<LevelFailScreen2> drawUntilTheBar(MapFixture& game) {
    // The wait lets the level come up first, so that closeAll also takes away the dialogs that
    // opened with it and the bot plays on an uncovered board.
    game.wait(3);
    DialogBase::closeAll();
    rig::Bot(game).drawUntilOutOfCards();
    // Null means that the offer did not come up, and both callers assert on the result before they
    // go on.
    if (!LevelFailUpsell_v2::showing())
        return nullptr;
    game.wait(2);
    game.back();
    const auto bar = game.waitFor<LevelFailScreen2>();
    // Bounds are measured right after this returns, so the bar needs time to come to rest.
    game.wait(3);
    return bar;
}

class OutOfCardsBar : public testing::TestWithParam<Shape> {};

// Gathers the boxes of what the player must still read, then checks each of them against each
// picture of the bar. Working picture by picture lets the bar's outer bounds overlap a needed
// thing as long as nothing is drawn over it.
TEST_P(OutOfCardsBar, LeavesTheCountTheScoreTheObjectiveAndTheDiscardInView) {
    MapFixture game(15, {.width = GetParam().width, .height = GetParam().height});
    const Ref<GameBoard> board = game.startLevel(3);
    const auto bar = drawUntilTheBar(game);
    ASSERT_TRUE(bar);
    game.screenshot(fmt::format("out_of_cards_bar-{}x{}", GetParam().width, GetParam().height));

    // Keyed by the words that a failure message prints, so each key has to read well after "no"
    // and after "the bar covers".
    std::map<std::string, std::vector<Rectangle>> needed{
        {"the cards left", picturesOf(game.find("cardsLeft").as<QuelElement>())}};
    for (const auto& meter : game.findAll<HudStarMeter>())
        for (int child = 0; child < meter->numChildren(); ++child)
            if (const auto text = meter->getChildAt(child).as<QuelTextRendered>())
                needed["the score"] = picturesOf(text);
    // An objective can have several lines of text, so their pictures are added up here, where the
    // score's are assigned.
    for (const auto& objective : game.findAll<ChallengeUI>())
        for (int child = 0; child < objective->numChildren(); ++child)
            if (const auto text = objective->getChildAt(child).as<QuelTextRendered>())
                for (const Rectangle& picture : picturesOf(text))
                    needed["the objective"].push_back(picture);
    // The search returns cards from all over the game, and the parent's name picks out the
    // discard. Only two corners are required to stay in view; the bar may cover the rest of the
    // card.
    for (const auto& card : game.findAll<GameCard>())
        if (card->parent() && card->parent()->name == "DrawArea")
            needed["the discard's corners"] = indicesOf(card);

    const std::vector<Rectangle> covers = picturesOf(bar);
    // With no covers the loops below would compare nothing and pass, so an empty list ends the
    // test. The check for empty pictures in the loop has the same purpose.
    ASSERT_FALSE(covers.empty());
    for (const auto& [what, pictures] : needed) {
        EXPECT_FALSE(pictures.empty()) << "no " << what << " on the screen";
        // Only the part of a picture that lies on the screen can be covered. One that starts at x
        // -20 and is 100 wide counts from 0 to 80.
        const Rectangle screen{0, 0, double(GetParam().width), double(GetParam().height)};
        for (const Rectangle& picture : pictures)
            for (const Rectangle& cover : covers)
                EXPECT_FALSE(cover.intersects(picture.intersection(screen)))
                    << "the bar covers " << what << " at " << picture.x << ", " << picture.y << " with a picture at "
                    << cover.x << ", " << cover.y;
    }
}

// Screens of 4:3, 16:9 and 21:9. The generated names, such as 1024x768, keep to the letters,
// digits and underscores that GoogleTest accepts in a parameter's name.
INSTANTIATE_TEST_SUITE_P(Shapes, OutOfCardsBar, testing::Values(Shape{1024, 768}, Shape{1920, 1080}, Shape{2520, 1080}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

// A tournament level cannot be restarted, so GIVE UP stands alone in the middle of its panel.
TEST(OutOfCardsBarOfATournament, HasOnlyGiveUpInTheMiddle) {
    MapFixture game(15);
    game.runTournament(R"({"id": 7, "world_id": 1000005, "ticket_cost": 1, "mode_thresholds": [1, 2, 3],
                           "strings": {"en": {}}})",
                       60);
    // Enough for the ticket_cost of 1 in the tournament's data above.
    PlayerItems::setTickets(5);

    game.startLevel(TournamentEvent::FIRST_LEVEL_ID);
    ASSERT_TRUE(drawUntilTheBar(game));
    game.screenshot("out_of_cards_bar-tournament");

    EXPECT_FALSE(game.find("inst_retryButton"));
    const auto giveUp = game.find("inst_abandonButton").as<QuelElement>();
    ASSERT_TRUE(giveUp);
    // The first child of the button's parent stands for the panel. It must come to exactly one
    // picture, or its centre would not be the panel's.
    const std::vector<Rectangle> art = picturesOf(giveUp->parent()->getChildAt(0));
    const std::vector<Rectangle> button = picturesOf(giveUp);
    ASSERT_EQ(art.size(), 1);
    ASSERT_FALSE(button.empty());
    // A button may be drawn in several pieces, so its centre is that of their union: pieces from
    // 100 to 160 and from 150 to 240 join into 100 to 240, with centre 170. Starting from the
    // first piece changes nothing, as a union with itself is itself.
    const Rectangle whole =
        std::accumulate(button.begin(), button.end(), button.front(),
                        [](const Rectangle& sum, const Rectangle& part) { return sum.unionWith(part); });
    // As near as the width of the plaque's outline.
    EXPECT_NEAR(whole.center().x, art.front().center().x, 5);
}

} // namespace
} // namespace game_lib
