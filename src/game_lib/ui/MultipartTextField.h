// One line made of the text fields that a clip places side by side, closed up, justified and shrunk to fit.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

#include <map>

namespace runtime {
class Clip;
class TextField;
} // namespace runtime

namespace game_lib {

// The clip's record "textStyle" may give a `padding` between the fields and a `justify`.
class MultipartTextField : public QuelElementContainer {
public:
    // By instance name.
    using Strings = std::map<std::string, std::string, std::less<>>;

    static constexpr const char* ALIGN_LEFT = "left";
    static constexpr const char* ALIGN_CENTER = "center";
    static constexpr const char* ALIGN_RIGHT = "right";

    explicit MultipartTextField(const Ref<Clip>& clip, const Strings& strings = {});
    static Ref<MultipartTextField> fromLinkage(std::string_view clipName, const Strings& strings = {});

    // Construction appends a space to every text but the last.
    std::string getText(std::string_view fieldName) const;
    void setText(std::string_view fieldName, std::string_view text);
    Ref<QuelTexture> redraw();

    void render(const Matrix& parentMatrix, double scale, double parentAlpha) override;

private:
    struct MultitextAlignment {
        Ref<TextField> textField;
        // From the right edge of the field before.
        double padding = 0;
    };

    TextField* findField(std::string_view fieldName) const;
    void realign();
    void rebuildImage();

    Ref<Clip> clip;
    Rectangle initialBounds;
    std::string justify = ALIGN_CENTER;
    // From left to right.
    std::vector<MultitextAlignment> alignments;
    Ref<QuelImage> image;
    bool needsRedraw = true;
};

} // namespace game_lib
