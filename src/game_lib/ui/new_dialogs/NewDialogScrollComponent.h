// The scrolling list of a dialog, between the socket and the overlay of a clip.
//
//     auto scroller = prepareAndInstallScrollComponent("link_worldMap_scrollContainer");
//     layoutComponentFromInstance(scroller, "inst_scroller");
//     scroller->scrollContainer()->addContentContainer(row, bounds);
#pragma once

#include "game_lib/ui/ScrollContainer.h"
#include "runtime/display/Clip.h"

namespace game_lib {

// The clip holds "inst_socket" (behind the list; it takes presses), "inst_scrollMask" (in front of it) and
// "inst_scissorRect" (the window). Each is optional, and may have "_" and the frame after its name.
class NewDialogScrollComponent : public QuelElementContainer {
public:
    explicit NewDialogScrollComponent(std::string_view clipName, const Frame& frame = 1,
                                      ScrollContainer::Direction direction = ScrollContainer::SCROLL_VERTICAL,
                                      int partitions = 1);

    // Never null: without a clip, and after `cleanup`, it is an empty list.
    ScrollContainer* scrollContainer() const { return _scrollContainer; }
    void updateScissorRect() { _scrollContainer->updateScissorRect(); }
    void setX(double x) override;
    void setY(double y) override;
    void cleanup();

private:
    Ref<ScrollContainer> _scrollContainer;
    std::vector<Ref<QuelTextureAtlas>> atlases;
};

} // namespace game_lib
