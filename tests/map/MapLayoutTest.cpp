/*
 * Measures in stage pixels where pins, avatar and world sign land on screens of different shapes.
 * The fixture boots a game at the size and language of the test parameter, with the worlds
 * unlocked. The helpers walk an element's tree down to its pictures and turn them into rectangles,
 * which the tests then hold against the view, the top bar and the sign. One test centres the map
 * on pin after pin, the other stands it at its bottom end. Measurements follow a wait, because
 * moves of the map and the sign take time.
 */
#include "MapFixture.h"

#include "game_lib/assets/Particles.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/map/PlayerAvatar.h"
#include "game_lib/map/WorldSign.h"
#include "quelmar/QuelImage.h"

#include <gtest/gtest.h>

namespace game_lib {
namespace {

struct Shape {
    int width, height;
    const char* language;
};

// The pictures that an element shows, in stage pixels. Glows are soft and may run off the screen.
void collectDrawn(const QuelElement& element, std::vector<Rectangle>& into) {
    // A hidden or fully transparent container ends the walk here, so its children add nothing even
    // if they are visible themselves.
    if (!element.visible || element.alpha == 0)
        return;
    if (const auto* image = dynamic_cast<const QuelImage*>(&element)) {
        if (!image->texture() || image->texture() == Particles::EmberTexture)
            return;
        const Rectangle local = image->getBounds();
        // Two opposite corners are enough to give the stage rectangle of a picture that is moved
        // and scaled.
        const Point topLeft = image->localToGlobal(local.topLeft());
        const Point bottomRight = image->localToGlobal({local.right(), local.bottom()});
        into.push_back({topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y});
    } else if (const auto* container = dynamic_cast<const QuelElementContainer*>(&element)) {
        for (const Ref<QuelElement>& child : container->children())
            collectDrawn(*child, into);
    }
}

std::vector<Rectangle> drawnParts(const QuelElement& element) {
    std::vector<Rectangle> parts;
    collectDrawn(element, parts);
    return parts;
}

Rectangle drawnBounds(const QuelElement& element) {
    Rectangle bounds;
    // The first part replaces the empty start value; joining it instead could pull the origin into
    // the bounds. An element that draws nothing yields an empty rectangle.
    for (const Rectangle& part : drawnParts(element))
        bounds = bounds.isEmpty() ? part : bounds.unionWith(part);
    return bounds;
}

// Shared edges count as inside, so an element may end exactly where the view ends.
bool holds(const Rectangle& outer, const Rectangle& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

// Compares part with part, so that something standing in a gap between two pictures does not count
// as covered.
bool meetsAny(const std::vector<Rectangle>& parts, const std::vector<Rectangle>& others) {
    return std::ranges::any_of(parts, [&](const Rectangle& part) {
        return std::ranges::any_of(others, [&](const Rectangle& other) { return part.intersects(other); });
    });
}

class MapLayout : public testing::TestWithParam<Shape> {
protected:
    MapLayout() {
        Map::UnlockAll = true; // every pin of every world may then be the player's
        game.emplace(
            1, rig::Options{.width = GetParam().width, .height = GetParam().height, .language = GetParam().language});
    }

    // The screen above the footer.
    Rectangle view() const {
        // The design is 768 high; design() turns the footer's top edge into stage pixels, the unit
        // of the drawn rectangles.
        const double footerTop = game->design(0, 768 - TitleScreen::getNotificationStrip()->footerHeight()).y;
        return {0, 0, double(game->stage().stageWidth()), footerTop};
    }

    // Whether the element shows whole, with none of it under the top bar's counters.
    bool showsWhole(const QuelElement& element) const {
        return holds(view(), drawnBounds(element)) &&
               !meetsAny(drawnParts(element), drawnParts(*TitleScreen::getNotificationStrip()));
    }

    // Does nothing if the world is already shown; otherwise waits for the change to end before the
    // caller measures.
    void showWorld(int world) {
        if (game->map->currentWorldId() != world) {
            game->map->goToWorld(world);
            game->wait(1.5);
        }
    }

    // The worlds after them take the same maps again.
    static constexpr int MAP_TYPES = 11;
    // Optional, so that the constructor can set the static unlock flag before the game boots.
    std::optional<MapFixture> game;
};

// The sign rises each time the map is shown or changes world, wherever the map stands.
TEST_P(MapLayout, ThePlayersPinAndTheAvatarShowWholeAndClearOfTheSignWhereverTheMapCentresOnThem) {
    const auto avatar = game->find<PlayerAvatar>();
    const auto sign = game->find<WorldSign>();
    for (int world = 1; world <= MAP_TYPES; ++world) {
        showWorld(world);
        for (const Ref<MapLevel>& pin : game->map->currentMap()->getLevels()) {
            game->map->setPlayerAtLevel(pin->id(), true, true, false);
            game->wait(0.6);
            ASSERT_TRUE(pin->isPlayersPin());
            EXPECT_TRUE(showsWhole(*pin)) << "level " << pin->id();
            EXPECT_TRUE(showsWhole(*avatar)) << "the avatar at level " << pin->id();
            // The sign comes up after the checks for wholeness and goes down again at the end of
            // the round, so the next pin starts without it.
            game->map->showWorldSign(true);
            game->wait(0.6);
            // The sign counts as one rectangle, gaps included, cut to the view: what lies behind
            // the footer covers no pin.
            const std::vector<Rectangle> signParts{drawnBounds(*sign).intersection(view())};
            EXPECT_FALSE(meetsAny(drawnParts(*pin), signParts)) << "the sign over level " << pin->id();
            EXPECT_FALSE(meetsAny(drawnParts(*avatar), signParts)) << "the sign over the avatar at level " << pin->id();
            game->map->hideWorldSign();
        }
    }
    game->screenshot(fmt::format("map_centred-{}_{}x{}", GetParam().language, GetParam().width, GetParam().height));
}

// The sign rises while the map is near its bottom end.
TEST_P(MapLayout, AtTheBottomEndThePinsClearTheFooterAndTheWorldSign) {
    const auto sign = game->find<WorldSign>();
    const double middle = game->design(0, 384).y;
    for (int world = 1; world <= MAP_TYPES; ++world) {
        showWorld(world);
        // Far beyond the end of a map, so the test needs no map heights; it relies on the scroll
        // stopping at the bottom.
        game->map->setMapScrollY(-100000);
        game->wait(1.5);
        game->map->showWorldSign();
        game->wait(0.6);
        ASSERT_TRUE(sign->isUp());
        const std::vector<Rectangle> signParts{drawnBounds(*sign).intersection(view())};
        for (const Ref<MapLevel>& pin : game->map->currentMap()->getLevels()) {
            EXPECT_FALSE(meetsAny(drawnParts(*pin), signParts)) << "world " << world << ", level " << pin->id();
            // Those near the top run off it as the map scrolls.
            if (drawnBounds(*pin).bottom() > middle) {
                EXPECT_TRUE(showsWhole(*pin)) << "world " << world << ", level " << pin->id();
            }
        }
        if (world == 1 || world == 11)
            game->screenshot(
                fmt::format("map_bottom-{}_{}x{}-{}", GetParam().language, GetParam().width, GetParam().height, world));
    }
}

// The shapes are 4:3, 16:9 and 21:9. Test names hold just the size, such as W1024x768, and must be
// unique, so a second language at the same size needs a longer name.
INSTANTIATE_TEST_SUITE_P(Shapes, MapLayout,
                         testing::Values(Shape{1024, 768, "en-US"}, Shape{1920, 1080, "en-US"},
                                         Shape{2520, 1080, "ja-JP"}),
                         [](const auto& info) { return fmt::format("W{}x{}", info.param.width, info.param.height); });

} // namespace
} // namespace game_lib
