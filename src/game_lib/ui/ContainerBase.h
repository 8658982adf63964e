// The base of components that are built from a clip outside the dialogs.
#pragma once

#include "game_lib/ui/new_dialogs/NewDialogElementInfo.h"
#include "quelmar/QuelElementContainer.h"
#include "runtime/display/Clip.h"

namespace game_lib {

class ContainerBase : public QuelElementContainer {
protected:
    // Runs `create` and then `display`.
    void constructed() override;
    virtual void create() {}
    virtual void display() {}
    // For the subclass's own clean-up to call.
    virtual void destroy() {}

    // Both do nothing for an empty handle.
    void add(const Ref<QuelElement>& element);
    static void remove(const Ref<QuelElement>& element);

    static Ref<Clip> createMc(std::string_view clipName, const Frame& frame = 1);
    // A picture of the clip, placed like the instance recorded under the path. The caller disposes its atlas.
    Ref<QuelImage> createImage(std::string_view clipName, std::string_view path, bool positionOnly = false,
                               const Frame& frame = 1);

    static DisplayObject* getElement(Clip* clip, std::string_view path);
    // These return whether the instance was found.
    static bool setElementVisibility(Clip* clip, std::string_view path, bool visible);
    static bool hideElement(Clip* clip, std::string_view path) { return setElementVisibility(clip, path, false); }
    static bool showElement(Clip* clip, std::string_view path) { return setElementVisibility(clip, path, true); }

    // Records every named instance under its dotted path. Nested clips are moved to the same frame.
    void storeTransforms(Clip* clip, int frame = 1, const std::string& prefix = {});
    const NewDialogElementInfo* getTransformFromProperty(std::string_view path) const;

    // These do nothing when either argument is null.
    static void setTransform(const DisplayObject* instance, QuelElement* element);
    static void setPositionFromInfo(const NewDialogElementInfo* info, QuelElement* element);
    static void setTransformFromInfo(const NewDialogElementInfo* info, QuelElement* element);
    static void setSizeFromInfo(const NewDialogElementInfo* info, QuelImage* image);

    LayoutDictionary _transforms;
};

} // namespace game_lib
