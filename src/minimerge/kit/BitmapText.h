// A number drawn from a strip of glyph cells. Its width is a whole cell for each character, whatever the spacing.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/display/BitmapObject.h"

namespace minimerge {

class BitmapText : public BitmapObject {
public:
    // `strip` names the clip that holds the cells, in the order of `queue`; `offset` is added to their pitch.
    BitmapText(std::string_view strip, int titleWidth, int titleHeight, int offset = 0,
               std::string queue = "0123456789");

    const std::string& text() const { return text_; }
    void setText(std::string text);

private:
    Ref<Bitmap> souce;
    int titleWidth;
    int titleHeight;
    int offset;
    std::string queue;
    std::string text_;
};

} // namespace minimerge
