// The slide-up item panel as a player sees it, on each shape of screen and in languages of different lengths.
#include "store/ShopFixture.h"

#include "game_lib/board/GameBoard.h"
#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottomDialog_v2.h"
#include "game_lib/storefront/StoreInLevelBase.h"

namespace game_lib {
namespace {

struct Screen {
    int width, height;
    const char* language;
};

// The box of the pixels that an element changes, in pixels of the picture: of those that change by more than
// `contrast` in a colour channel, which leaves out a text behind it that is drawn again a shade apart, and with a
// high contrast a soft glow around letters. Pixels that change from one picture to the next by themselves are left
// out too.
Rectangle drawnArea(rig::Game& game, QuelElement& element, int contrast = 8) {
    // Only where the panel lies: the preview of an armed powerup sparkles on the board.
    const Point from = game.design(540, 300);
    const auto pictures = [&] {
        const Ref<Bitmap> shown = game.picture();
        element.visible = false;
        const Ref<Bitmap> bare = game.picture();
        element.visible = true;
        return std::pair{shown, bare};
    };
    const auto [shown, bare] = pictures();
    const auto [shownAgain, bareAgain] = pictures();
    int left = shown->width(), top = shown->height(), right = -1, bottom = -1;
    for (int y = toInt(from.y); y < shown->height(); ++y)
        for (int x = toInt(from.x); x < shown->width(); ++x) {
            const uint32_t a = shown->getPixel32(x, y), b = bare->getPixel32(x, y);
            if (a != shownAgain->getPixel32(x, y) || b != bareAgain->getPixel32(x, y))
                continue;
            int most = 0;
            for (const int shift : {0, 8, 16})
                most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
            if (most <= contrast)
                continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    return right < 0 ? Rectangle{}
                     : Rectangle{double(left), double(top), double(right - left + 1), double(bottom - top + 1)};
}

std::string describe(const Rectangle& area) {
    return fmt::format("({}, {}) to ({}, {})", area.left(), area.top(), area.right(), area.bottom());
}

Ref<QuelElement> childNamed(const QuelElementContainer& parent, std::string_view name) {
    for (const Ref<QuelElement>& child : parent.children())
        if (child->name == name)
            return child;
    return nullptr;
}

class ItemPanelLook : public ShopFixture, public testing::WithParamInterface<Screen> {
protected:
    ItemPanelLook()
        : ShopFixture({.width = GetParam().width, .height = GetParam().height, .language = GetParam().language}) {}

    void SetUp() override {
        boot(1000);
        GameSettings::PowerupDropProbs = {Value::list()};
        board = game.startLevel(30);
        // The level's mission may have to be put away first.
        for (int tries = 0; tries < 10 && !game.waitUntil([this] { return board->Running; }, 4); ++tries)
            DialogBase::closeAll();
        ASSERT_TRUE(board->Running);
        game.wait(1.5);
    }

    // Opens the panel of an item, looks at it and closes it.
    void look(int item, bool free, std::string_view shot) {
        SCOPED_TRACE(shot);
        board->Store->showStoreItemDialog(item, false, free);
        game.wait(1.5);
        const auto panel = game.find<StoreInLevelBottomDialog_v2>();
        ASSERT_TRUE(panel);
        const auto& [width, height, language] = GetParam();
        game.screenshot(fmt::format("item_panel_{}_{}x{}_{}", shot, width, height, language));

        const Rectangle window{0, 0, double(width), double(height)};
        const auto inside = [&](const Rectangle& area) {
            return !area.isEmpty() && area.left() > window.left() && area.right() < window.right() &&
                   area.bottom() < window.bottom();
        };
        const Rectangle whole = drawnArea(game, *panel);
        EXPECT_TRUE(inside(whole)) << "the panel, drawn at " << describe(whole) << " on " << describe(window);
        if (const auto price = game.find("price")) {
            QuelElement& badge = *price.as<QuelElement>()->parent();
            ASSERT_TRUE(badge.visible) << "the item is for sale";
            const Rectangle drawn = drawnArea(game, badge);
            EXPECT_TRUE(inside(drawn)) << "the badge, drawn at " << describe(drawn) << " on " << describe(window);
        }

        const auto title = childNamed(*panel, "title"), plate = childNamed(*panel, "titlePlate");
        ASSERT_TRUE(title && plate);
        EXPECT_LT(panel->getChildIndex(plate), panel->getChildIndex(title)) << "the plate lies behind the name";
        const Rectangle letters = drawnArea(game, *title, 160), backing = drawnArea(game, *plate);
        EXPECT_FALSE(letters.isEmpty());
        EXPECT_EQ(backing.unionWith(letters), backing)
            << "the name at " << describe(letters) << ", its plate at " << describe(backing);
        // A plate as long as the longest name would leave a short one alone at its left end.
        EXPECT_LT(backing.width - letters.width, 0.2 * backing.width + 40 * height / 768.0)
            << "the name at " << describe(letters) << ", its plate at " << describe(backing);

        game.tap("closeButton");
        ASSERT_TRUE(game.waitUntil([] { return !StoreInLevelItemDialogBase::isShowing(); }));
        game.wait(0.5);
    }

    Ref<GameBoard> board;
};

// For sale, locked, of a free card; and the longest names of the items on the bar.
TEST_P(ItemPanelLook, StandsInsideTheWindowWithItsNameOnAPlate) {
    look(PremiumItems::ITEMID_SHUFFLE, false, "unlocked");
    look(PremiumItems::ITEMID_DEFUSER, false, "locked");
    look(PremiumItems::ITEMID_SHUFFLE, true, "free");
    look(PremiumItems::ITEMID_JOKER, false, "joker");
    look(PremiumItems::ITEMID_XRAY, false, "xray");
    // Earned once the level has begun, and named at the greatest length.
    game.tap(game.design(GameBoard::DRAW_X, GameBoard::DECK_Y));
    game.wait(1);
    ASSERT_TRUE(board->Store->movePowerupCardToStore(PremiumItems::ITEMID_GREATSHOT, 200, 200));
    game.wait(3);
    look(PremiumItems::ITEMID_GREATSHOT, false, "great_shot");
}

const Screen SCREENS[] = {{1024, 768, "en-US"},
                          {1920, 1080, "en-US"},
                          {2520, 1080, "en-US"},
                          {1024, 768, "ja-JP"},
                          {1920, 1080, "ko-KR"},
                          {2520, 1080, "ja-JP"},
                          // The narrowest screen on which the wider text area and the larger close button show.
                          {1152, 768, "zh-CN"}};

std::string nameOf(const testing::TestParamInfo<Screen>& info) {
    std::string language = info.param.language;
    std::erase(language, '-');
    return fmt::format("{}x{}_{}", info.param.width, info.param.height, language);
}

INSTANTIATE_TEST_SUITE_P(Screens, ItemPanelLook, testing::ValuesIn(SCREENS), nameOf);

} // namespace
} // namespace game_lib
