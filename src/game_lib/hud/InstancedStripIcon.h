// A footer icon drawn from one frame of the clip link_hudArray, after which it is named.
#pragma once

#include "game_lib/hud/StripIcon.h"

namespace runtime {
class Clip;
class DisplayObject;
} // namespace runtime

namespace game_lib {

struct StripIconOptions {
    StripIcon::Location location = StripIcon::LOCATION_RIGHT;
    // The frame of the inner picture; 0 leaves it as drawn.
    int baseFrame = 0;
    std::string label{};
};

class InstancedStripIcon : public StripIcon {
public:
    InstancedStripIcon(std::string frame, Callback<> onTap, StripIconOptions options = {});

    void toggleNewText(bool show);

protected:
    void constructed() override;
    // Before the frame is rasterised, the first takes out the parts that the second makes into elements of their own.
    virtual void hideComponents(Clip& clip);
    virtual void generateComponents(Clip& clip);

    // These two do nothing for a part that the frame lacks.
    static void takeOut(Clip& clip, std::string_view part);
    Ref<QuelImage> addPartImage(Clip& clip, std::string_view part);

private:
    Ref<Clip> prepareClip() const;
    void measure(const Clip& clip);

    Callback<> onTap;
    StripIconOptions options;
    Ref<QuelImage> newBadge;
};

// With a check mark.
class DailyStripIcon : public InstancedStripIcon {
public:
    using InstancedStripIcon::InstancedStripIcon;

private:
    void hideComponents(Clip& clip) override;
    void generateComponents(Clip& clip) override;
};

} // namespace game_lib
