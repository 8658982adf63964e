#pragma once

#include "game_lib/Prelude.h"
#include "runtime/display/Filter.h"
#include "runtime/text/TextFormat.h"

namespace game_lib {

/// The named looks of the game's rasterised texts, read from the clip `link_textStyles`.
class TextStyles {
public:
    /// The worlds data names styles by these numbers.
    enum Id {
        YELLOW_GAME,
        RED_GAME,
        BROWN_GAME,
        BROWN_STANDARD,
        GENERIC_BUTTON,
        IVORY_STANDARD,
        IVORY_OUTLINE,
        PLAY_CARD_SCORE,
        CLEAR_COLUMN_SCORE,
        CLEAR_BOARD_SCORE,
        NEW_GENERIC_BUTTON,
        VIGA_OUTLINE,
        VIGA_STANDARD,
    };

    static inline std::string EMBEDDED_FONT_STANDARD = "GameDisplay";
    static inline std::string EMBEDDED_FONT_GAME = "GameDisplay";
    static inline std::string EMBEDDED_FONT_BUTTON = "GameDisplay";

    TextStyles() = delete;

    static void init();

    /// A size of 0 and no alignment mean the style's own. An unknown style is grey.
    static TextFormat getTextFormat(int style, double size = 0, std::optional<TextAlign> align = {});
    /// Larger texts get heavier outlines. An unknown style has no filters.
    static FilterList getTextFilters(int style, double size = 0);
};

} // namespace game_lib
