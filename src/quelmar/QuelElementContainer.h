// An element with an ordered list of children: the first lies at the bottom, the last on top.
#pragma once

#include "quelmar/QuelImage.h"

#include <string_view>
#include <vector>

namespace quelmar {

class QuelElementContainer : public QuelElement {
public:
    ~QuelElementContainer() override;

    // Clips the drawing of the subtree. It is in design points from the screen's top left corner, whatever the
    // placement of the container, and has no effect on hit tests.
    std::optional<Rectangle> scissorRect;

    int numChildren() const { return static_cast<int>(Children.size()); }
    // Copy the list before changing the children in a loop.
    const std::vector<Ref<QuelElement>>& children() const { return Children; }

    // Takes the child from its old parent, or moves it to the top when it is here already. Returns its argument,
    // which is any handle or pointer to an element.
    template <typename Handle>
    Handle addChild(Handle child) {
        willAdd(*child);
        insertChild(*child, std::nullopt);
        return child;
    }
    // The index runs from 0 to `numChildren()`.
    template <typename Handle>
    Handle addChildAt(Handle child, int index) {
        willAdd(*child);
        insertChild(*child, index);
        return child;
    }
    // A new image on top, which by default takes no pointer input.
    Ref<QuelImage> addImage(const Ref<QuelTexture>& texture, double x = 0, double y = 0, double scaleX = 1,
                            double scaleY = 1, double rotation = 0, bool smoothing = true, bool interactive = false,
                            bool centred = false);

    // Does nothing for an empty handle or an element that is not a child.
    Ref<QuelElement> removeChild(const Ref<QuelElement>& child);
    Ref<QuelElement> removeChildAt(int index);
    void removeChildren();

    Ref<QuelElement> getChildAt(int index) const;
    // The topmost direct child of that name, or none.
    Ref<QuelElement> getChildByName(std::string_view childName) const;
    // Searches the whole subtree, depth first and from the top.
    Ref<QuelElement> findChildByName(std::string_view childName) const;
    // -1 for an element that is not a child.
    int getChildIndex(const Ref<QuelElement>& child) const;
    // An index outside the list means the nearer end.
    void setChildIndex(const Ref<QuelElement>& child, int index);
    void swapChildren(const Ref<QuelElement>& a, const Ref<QuelElement>& b);
    void swapChildrenAt(int i, int j);

    void setStage(QuelStage* newStage) override;
    void render(const Matrix& parentMatrix, double scale, double parentAlpha) override;
    bool usesAtlas(const QuelTextureAtlas& atlas) const override;
    QuelElement* hitTest(double x, double y) override;
    QuelElement* handleMouseEvent(MouseEvent& event, double x, double y) override;
    QuelElement* handleMouseOutEvent(MouseEvent& event, double x, double y) override;
    QuelElement* handleMouseOverEvent(MouseEvent& event, double x, double y) override;

protected:
    // Runs first in `addChild` and `addChildAt`, and refuses the child by throwing.
    virtual void willAdd(const QuelElement&) {}
    // Runs after any change to the list.
    virtual void childrenChanged() {}
    // Adds without `willAdd`; no index means on top.
    void insertChild(QuelElement& child, std::optional<int> index);

private:
    using PointerHandler = QuelElement* (QuelElement::*)(MouseEvent&, double, double);

    template <typename Ask>
    QuelElement* askFromTop(double x, double y, Ask ask);
    bool offerToAll(PointerHandler handler, MouseEvent& event, double x, double y);
    int requireChild(const Ref<QuelElement>& child) const;

    std::vector<Ref<QuelElement>> Children;
};

} // namespace quelmar
