/*
 * Defines the button skins as constants and derives a label's text format and a shape test from
 * them. Small helpers build the glow and shadow filters and the skins that differ in their picture
 * alone. The constants hold strings and filter lists and may be built during program start, so
 * start-up code in other source files cannot count on their being ready.
 */
#include "game_lib/ui/ButtonStyle.h"

#include "game_lib/locale/TextStyles.h"

namespace game_lib {

namespace {

// The strength of 10 suits all the glows here but that of White2Med, which passes 100.
constexpr GlowFilter glow(uint32_t color, double strength = 10) {
    return {.color = color, .blurX = 5, .blurY = 5, .strength = strength};
}

constexpr DropShadowFilter shadow(uint32_t color) {
    return {.distance = 2, .color = color, .alpha = 0.6, .blurX = 2, .blurY = 2, .strength = 5};
}

constexpr double NORMAL = 38;
constexpr double LARGE = 42;
constexpr uint32_t CREAM = 0xFFFFD0;
constexpr uint32_t BLACK = 0x000000;
constexpr GlowFilter GREEN_GLOW = glow(0x0E7F00);
constexpr GlowFilter ORANGE_GLOW = glow(0xE62E00);
constexpr DropShadowFilter WHITE_SHADOW = shadow(0xFFFFFF);

// Every skin made here has the same 38-point cream label with a black shadow, and keeps both
// scales at 1.
ButtonStyle plain(const char* textureName) {
    return {textureName, NORMAL, CREAM, {shadow(BLACK)}};
}

} // namespace

// XLarge reuses the picture of Big, and Large that of Med. What sets them apart is the larger
// label and the last two numbers, the scales across and down: a 200 by 80 picture would come to
// 224 by 100.
const ButtonStyle ButtonStyle::GreenXLarge{"inst_Green_Big", LARGE, CREAM, {GREEN_GLOW}, 1.12, 1.25};
const ButtonStyle ButtonStyle::GreenLarge{"inst_Green_Med", LARGE, CREAM, {GREEN_GLOW}, 1.12, 1.25};
const ButtonStyle ButtonStyle::GreenBig{"inst_Green_Big", NORMAL, CREAM, {GREEN_GLOW}};
const ButtonStyle ButtonStyle::GreenMed{"inst_Green_Med", NORMAL, CREAM, {GREEN_GLOW}};
const ButtonStyle ButtonStyle::OrangeXLarge{"inst_Orange_Big", LARGE, CREAM, {ORANGE_GLOW}, 1.12, 1.25};
const ButtonStyle ButtonStyle::OrangeLarge{"inst_Orange_Med", LARGE, CREAM, {ORANGE_GLOW}, 1.12, 1.25};
const ButtonStyle ButtonStyle::OrangeBig{"inst_Orange_Big", NORMAL, CREAM, {ORANGE_GLOW}};
const ButtonStyle ButtonStyle::OrangeMed{"inst_Orange_Med", NORMAL, CREAM, {ORANGE_GLOW}};
// The large white skins differ from the smaller ones in label size and colour alone, and keep the
// default scale of 1.
const ButtonStyle ButtonStyle::WhiteXLarge{"inst_White_Big", LARGE, CREAM, {WHITE_SHADOW}};
const ButtonStyle ButtonStyle::WhiteLarge{"inst_White_Med", LARGE, CREAM, {WHITE_SHADOW}};
const ButtonStyle ButtonStyle::WhiteBig{"inst_White_Big", NORMAL, BLACK, {WHITE_SHADOW}};
const ButtonStyle ButtonStyle::WhiteMed{"inst_White_Med", NORMAL, BLACK, {WHITE_SHADOW}};
// White2 shares the white pictures but sets a cream label in a dark glow instead of a black label
// with a white shadow.
const ButtonStyle ButtonStyle::White2Big{"inst_White_Big", NORMAL, CREAM, {glow(0x333333)}};
const ButtonStyle ButtonStyle::White2Med{"inst_White_Med", NORMAL, CREAM, {glow(0x333333, 100)}};
const ButtonStyle ButtonStyle::GreenCircle = plain("inst_Green_Circle");
const ButtonStyle ButtonStyle::GreenX = plain("inst_Green_X");
const ButtonStyle ButtonStyle::RedX = plain("inst_Red_X");
const ButtonStyle ButtonStyle::InsetX = plain("inst_InsetX");
const ButtonStyle ButtonStyle::InsetInfo = plain("inst_info");
const ButtonStyle ButtonStyle::CheckBox = plain("inst_Check_Box");
const ButtonStyle ButtonStyle::GreenCheck = plain("inst_Green_Check");
const ButtonStyle ButtonStyle::OrangeCircle = plain("inst_Orange_Circle");
const ButtonStyle ButtonStyle::BackToMap = plain("inst_backToMap");
const ButtonStyle ButtonStyle::Close = plain("inst_Close");
const ButtonStyle ButtonStyle::Replay = plain("inst_Replay");
const ButtonStyle ButtonStyle::NewReplay = plain("inst_newReplay");
const ButtonStyle ButtonStyle::NewLeftArrow = plain("inst_newLeftArrow");
const ButtonStyle ButtonStyle::NewRightArrow = plain("inst_newRightArrow");

// The filters are not part of the format, so whoever draws the label has to apply `textFilters`
// separately.
TextFormat ButtonStyle::textFormat() const {
    return {.font = TextStyles::EMBEDDED_FONT_STANDARD, .size = textSize, .color = textColor};
}

bool ButtonStyle::isCircle() const {
    // The test goes by picture name and not by object, so a copied style gives the same answer. A
    // new round skin with its own picture must be added to this list.
    for (const ButtonStyle* circle : {&OrangeCircle, &GreenCircle, &BackToMap, &Replay})
        if (textureName == circle->textureName)
            return true;
    return false;
}

} // namespace game_lib
