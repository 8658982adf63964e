// A display object that owns an ordered list of children, the last on top.
#pragma once

#include "runtime/display/InteractiveObject.h"

#include <string_view>
#include <vector>

namespace runtime {

class DisplayObjectContainer : public InteractiveObject {
public:
    ~DisplayObjectContainer() override;

    // When off, the container is the target in place of any of its descendants.
    bool mouseChildren = true;
    // When off, the tab key passes over its descendants.
    bool tabChildren = true;

    // Adding takes the child from its old parent. A bad index, a null child or a cycle throws.
    void addChild(DisplayObject* child);
    void addChildAt(DisplayObject* child, int index);
    // Does nothing for an object that is not a child.
    void removeChild(DisplayObject* child);
    Ref<DisplayObject> removeChildAt(int index);
    void removeChildren();
    void setChildIndex(DisplayObject* child, int index);

    int numChildren() const { return int(children_.size()); }
    const std::vector<Ref<DisplayObject>>& children() const { return children_; }
    DisplayObject* getChildAt(int index) const;
    // The lowest child of that name, or null.
    DisplayObject* getChildByName(std::string_view name) const;
    // -1 for an object that is not a child.
    int getChildIndex(const DisplayObject* child) const;
    // True for the container itself and any descendant.
    bool contains(const DisplayObject* object) const;

    std::span<const Ref<DisplayObject>> shownChildren() const override { return children_; }

private:
    std::vector<Ref<DisplayObject>> children_;
};

} // namespace runtime
