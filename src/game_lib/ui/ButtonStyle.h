// The named skins of a button: its picture in a button atlas, and the look of its label.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/display/Filter.h"
#include "runtime/text/TextFormat.h"

namespace game_lib {

struct ButtonStyle {
    static const ButtonStyle GreenXLarge, GreenLarge, GreenBig, GreenMed;
    static const ButtonStyle OrangeXLarge, OrangeLarge, OrangeBig, OrangeMed;
    static const ButtonStyle WhiteXLarge, WhiteLarge, WhiteBig, WhiteMed, White2Big, White2Med;
    static const ButtonStyle GreenCircle, GreenX, RedX, InsetX, InsetInfo, CheckBox, GreenCheck;
    static const ButtonStyle OrangeCircle, BackToMap, Close, Replay, NewReplay, NewLeftArrow, NewRightArrow;

    TextFormat textFormat() const;
    bool isCircle() const;
    bool isCheckbox() const { return textureName == CheckBox.textureName; }

    std::string textureName;
    double textSize;
    uint32_t textColor;
    FilterList textFilters;
    double scaleX = 1;
    double scaleY = 1;
};

} // namespace game_lib
