// The out-of-cards bar over a running level, in each screen shape: it must leave in view what the player reads to
// choose between its buttons.
#include "MapFixture.h"

#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/hud/HudStarMeter.h"
#include "game_lib/levelFlow/LevelFailScreen2.h"
#include "game_lib/levelFlow/LevelFailUpsell_v2.h"
#include "game_lib/map/challenge/ChallengeUI.h"
#include "quelmar/QuelTextRendered.h"
#include "rig/Bot.h"

#include <gtest/gtest.h>

namespace game_lib {
namespace {

struct Shape {
    int width;
    int height;
};

// The drawn pictures in and under an element, in stage space.
std::vector<Rectangle> picturesOf(const Ref<QuelElement>& element) {
    std::vector<Rectangle> pictures;
    if (!element || !element->visible || element->alpha <= 0)
        return pictures;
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

class OutOfCardsBar : public testing::TestWithParam<Shape> {};

TEST_P(OutOfCardsBar, LeavesTheCountTheScoreTheObjectiveAndTheDiscardInView) {
    MapFixture game(15, {.width = GetParam().width, .height = GetParam().height});
    const Ref<GameBoard> board = game.startLevel(3);
    game.wait(3);
    DialogBase::closeAll();
    rig::Bot(game).drawUntilOutOfCards();
    ASSERT_TRUE(LevelFailUpsell_v2::showing());
    game.wait(2);
    game.back();
    const auto bar = game.waitFor<LevelFailScreen2>();
    game.wait(3);
    game.screenshot(fmt::format("out_of_cards_bar-{}x{}", GetParam().width, GetParam().height));

    std::map<std::string, std::vector<Rectangle>> needed{
        {"the cards left", picturesOf(game.find("cardsLeft").as<QuelElement>())}};
    for (const auto& meter : game.findAll<HudStarMeter>())
        for (int child = 0; child < meter->numChildren(); ++child)
            if (const auto text = meter->getChildAt(child).as<QuelTextRendered>())
                needed["the score"] = picturesOf(text);
    for (const auto& objective : game.findAll<ChallengeUI>())
        for (int child = 0; child < objective->numChildren(); ++child)
            if (const auto text = objective->getChildAt(child).as<QuelTextRendered>())
                for (const Rectangle& picture : picturesOf(text))
                    needed["the objective"].push_back(picture);
    for (const auto& card : game.findAll<GameCard>())
        if (card->parent() && card->parent()->name == "DrawArea")
            needed["the discard's corners"] = indicesOf(card);

    const std::vector<Rectangle> covers = picturesOf(bar);
    ASSERT_FALSE(covers.empty());
    for (const auto& [what, pictures] : needed) {
        EXPECT_FALSE(pictures.empty()) << "no " << what << " on the screen";
        const Rectangle screen{0, 0, double(GetParam().width), double(GetParam().height)};
        for (const Rectangle& picture : pictures)
            for (const Rectangle& cover : covers)
                EXPECT_FALSE(cover.intersects(picture.intersection(screen)))
                    << "the bar covers " << what << " at " << picture.x << ", " << picture.y << " with a picture at "
                    << cover.x << ", " << cover.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, OutOfCardsBar, testing::Values(Shape{1024, 768}, Shape{1920, 1080}, Shape{2520, 1080}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

} // namespace
} // namespace game_lib
