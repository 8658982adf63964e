// The scroll with the objective's description, which drops from behind the objective's meter.
#pragma once

#include "game_lib/ui/ContainerBase.h"

namespace zqf {
class GenericEaser;
}

namespace quelmar {
class QuelTextRendered;
}

namespace game_lib {

class ChallengeShade : public ContainerBase {
public:
    explicit ChallengeShade(std::string description);
    ~ChallengeShade() override;

    // Where the text is to begin when the shade is open.
    void setOpenY(double textTop);
    bool getOpen() const { return _open; }
    void show();
    void hide();
    // Opens, and stamps a check mark on the description.
    void success();

protected:
    void create() override;
    void display() override;
    void destroy() override { removeChildren(); }

private:
    void createShade();
    void createSuccess();
    double height() const;

    std::string _description;
    Ref<QuelImage> _shade;
    Ref<QuelTextRendered> _text;
    Ref<QuelImage> _success;
    Ref<GenericEaser> slide;
    int _openY = 0;
    int _closedY = 0;
    bool _open = false;
};

} // namespace game_lib
