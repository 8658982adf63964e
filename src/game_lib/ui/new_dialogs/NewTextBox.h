// Blocks of text lines, each line drawn by a template's "inst_text", rasterised once for a box of a dialog.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/text/TextFormat.h"

namespace runtime {
class Clip;
class Sprite;
class TextField;
} // namespace runtime

namespace quelmar {
class QuelElementContainer;
class QuelTexture;
} // namespace quelmar

namespace game_lib {

class NewDialogBase;
class NewLightGroup;

// Stacks its lines and centres them vertically.
class NewTextBox : public Object {
public:
    NewTextBox(const Rectangle& box, std::string_view lineTemplate, const std::vector<std::string>& texts,
               int leading = 20);

    // Call it once. The texture's origin is the box's top left corner, and its atlas is the caller's.
    virtual Ref<QuelTexture> createTexture();

protected:
    struct Line {
        Ref<Clip> clip;
        Ref<TextField> field;
    };

    int blockHeight() const;
    void stackLines(int x);
    Ref<QuelTexture> drawLines();

    Rectangle box;
    std::vector<Line> lines;
    int leading;
};

// Also shrinks its lines together until they fit, centres them sideways, and puts a bulb at each "inst_bulb".
class NewBulletTextBox : public NewTextBox {
public:
    using NewTextBox::NewTextBox;

    Ref<QuelTexture> createTexture() override;
    // The parent is the element that shows the texture.
    void addLights(NewDialogBase& dialog, QuelElementContainer& parent, double seconds = 1.75);
    void startBulbAnimation();
    void stopBulbAnimation();
    void cleanup();

    int size() const { return fontSize; }
    // Lines count from 1, and a number outside them means the nearest.
    std::optional<Rectangle> getTextBounds(int line) const;
    const std::vector<Rectangle>& getTextBoundsArray() const { return lineBounds; }

private:
    int blockWidth() const;
    void setFontSize(int size);

    int fontSize = 0;
    std::vector<Rectangle> lineBounds;
    std::vector<Point> bulbPositions;
    Ref<NewLightGroup> lights;
};

} // namespace game_lib
