// Reading templates, and installing what is drawn from them.
#include "game_lib/ui/new_dialogs/NewDialogBase.h"

#include "game_lib/locale/LocalizedStrings.h"
#include "game_lib/ui/ButtonUtils.h"
#include "game_lib/ui/MultipartTextField.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "game_lib/ui/new_dialogs/KeptPictures.h"
#include "game_lib/ui/new_dialogs/NewCheckBox.h"
#include "game_lib/ui/new_dialogs/NewDialogScrollComponent.h"
#include "game_lib/ui/new_dialogs/NewGlowTextAnimation.h"
#include "game_lib/ui/new_dialogs/NewTextBox.h"
#include "quelmar/QuelTextRendered.h"
#include "quelmar/QuelUtils.h"
#include "runtime/text/TextField.h"

namespace game_lib {

using Component = NewDialogBase::Component;

// Works on a temporary instance of the template, from which only the copied records remain.
// Without tags it goes through `readComponentPositions`, which keeps earlier records and stores
// colliding ones under a suffixed key. With tags it assigns straight to the key, so reading
// "panel.icon" again replaces what was there.
void NewDialogBase::readComponentPositionsFromClip(std::string_view templateName, const Texts& tags, const Frame& frame,
                                                   const NewDialogModList& edits) {
    const Ref<Clip> clip = clips::createStopped(templateName, frame);
    // Has to come before the reading: the frame a nested clip stands on decides which instances it
    // holds and where they lie.
    edits.applyFrames(*clip);
    if (tags.empty())
        readComponentPositions(*clip);
    // A tag that the clip lacks is skipped without a trace. An earlier record under it stays, and
    // if there is none the getters fall back to their defaults.
    for (const std::string& tag : tags)
        if (const DisplayObject* instance = clips::getElementFromTagName(*clip, tag))
            _componentPositionsDictionary[tag] = NewDialogElementInfo::of(*instance);
}

// Walks the tree depth first, building the dotted tags from the names. A clip "panel" that holds
// "icon" gives "panel" with an empty `parent`, and "panel.icon" with the parent "panel".
// `resolveNestedComponentLayout` climbs by these parents.
void NewDialogBase::readComponentPositions(const Clip& clip, const std::string& path) {
    for (const Ref<DisplayObject>& child : clip.children()) {
        // An unnamed clip is passed over with all that it holds, since no dotted path could lead
        // through it.
        if (!clips::isNamed(*child))
            continue;
        const std::string tag = path.empty() ? child->name() : path + "." + child->name();
        // The frame in the key is that of the clip directly holding the child. If "panel.icon"
        // exists and "panel" stands on frame 3, the new record becomes "panel.icon_frame3". Only
        // the plain tag is tested, so another read at the same frame overwrites that suffixed
        // record.
        const bool collides = getElementInfo(tag) != nullptr;
        const std::string key = collides ? fmt::format("{}_frame{}", tag, clip.currentFrame()) : tag;
        if (collides)
            trace(fmt::format("NewDialogBase - {} is recorded already, so this one goes under {}", tag, key));
        (_componentPositionsDictionary[key] = NewDialogElementInfo::of(*child)).parent = path;
        // Passes the plain tag on, not the suffixed key, so each nested instance is tested for a
        // collision under its own path.
        if (const auto nested = child.as<Clip>())
            readComponentPositions(*nested, tag);
    }
}

// Points at the record itself, not at a copy. When `prepareComponent` marks it `prescaled`, the
// mark stays, and a later `layoutComponent` with the same tag leaves the scale alone too.
NewDialogElementInfo* NewDialogBase::getElementInfo(std::string_view tag) {
    const auto found = _componentPositionsDictionary.find(tag);
    return found != _componentPositionsDictionary.end() ? &found->second : nullptr;
}

// The shared default lives as long as the program, so the reference is valid for an absent tag as
// well. It also lets callers chain lookups without testing for null.
const NewDialogElementInfo& NewDialogBase::infoOrDefault(std::string_view tag) const {
    static const NewDialogElementInfo ABSENT;
    const auto found = _componentPositionsDictionary.find(tag);
    return found != _componentPositionsDictionary.end() ? found->second : ABSENT;
}

// Doing nothing on null lets callers pass the result of `getElementInfo` unchecked: with an
// unknown tag the element stays as it was.
void NewDialogBase::layoutComponent(QuelElement* element, const NewDialogElementInfo* info) {
    if (!element || !info)
        return;
    // A `prescaled` texture already has the slot's size in its pixels. For a slot at 0.5, scaling
    // the element again would show it at a quarter of the size.
    if (!info->prescaled)
        element->setScale(info->scale().x, info->scale().y);
    element->setPosition(info->position());
    element->setRotation(info->rotation);
}

void NewDialogBase::layoutComponentFromInstance(QuelElement* element, std::string_view tag) {
    layoutComponent(element, getElementInfo(tag));
}

// Works from the innermost instance outwards. With root "a", take "a.b.c" at x 5, "a.b" at 10 and
// "a" at 20: the element goes from 5 to 15 to 35. Scales of 2 and 0.5 on the way multiply to 1.
// The climb needs the `parent` of each record.
void NewDialogBase::resolveNestedComponentLayout(QuelElement* element, std::string_view tag, std::string_view root) {
    const NewDialogElementInfo* info = getElementInfo(tag);
    if (!info)
        return trace("resolveNestedComponentLayout - null component info");
    // Gives the starting values. `nestIn` adds to and multiplies what the element has at that
    // moment, so this must come first.
    info->applyTo(*element);
    const auto nestIn = [&](std::string_view holderTag) {
        const NewDialogElementInfo& holder = infoOrDefault(holderTag);
        element->setPosition(element->position() + holder.position());
        element->setScale(element->scaleX() * holder.scale().x, element->scaleY() * holder.scale().y);
    };
    // Stops short of the root, which is applied once after the loop. That way it counts exactly
    // once, whether the chain reaches it or ends earlier at an empty parent.
    for (std::string holder = info->parent; !holder.empty() && holder != root; holder = infoOrDefault(holder).parent)
        nestIn(holder);
    nestIn(root);
}

// Shifts the x that the element already has, so place the element first and call this once; a
// second call would shift it again. With x at 300, a holder 200 wide and the tag's slot at 40, the
// result is 300 - 200 - 40 = 60. Without a holder nothing changes, not even the rotation.
void NewDialogBase::resolveHorizontallyFlippedComponentLayout(QuelElement* element, std::string_view tag,
                                                              std::string_view parentTag) {
    const std::string_view holder = parentTag.empty() ? infoOrDefault(tag).parent : parentTag;
    if (holder.empty())
        return;
    element->setX(element->x() - getElementSize(holder).x - getElementPosition(tag).x);
    element->setRotation(0);
}

// Edits that can give a key let the picture be requested from `KeptPictures` by that key. Those
// without one are drawn afresh through `prepareComponentFromClip`. Both ways end in
// `autoreleaseTexture`.
Ref<QuelTexture> NewDialogBase::prepareComponent(std::string_view templateName, const Frame& frame,
                                                 const NewDialogModList& edits, NewDialogElementInfo* layout) {
    const std::optional<std::string> editsKey = edits.key();
    if (!editsKey)
        return prepareComponentFromClip(clips::createStopped(templateName), frame, layout, edits);
    // A fresh instance of the template looks the same whenever these are.
    const Point scale = layout ? layout->scale() : Point{1, 1};
    // Whatever changes the look of the picture has to be part of this key, or two different
    // pictures would share one entry. The separator keeps neighbouring fields apart: without it,
    // "panel1" with frame 2 would read the same as "panel" with frame 12.
    const std::string key =
        fmt::format("{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}", templateName, frame.toString(), scale.x, scale.y,
                    QuelUtils::ScreenPixelDensity, LocalizedStrings::Language, *editsKey);
    // Set outside the lambda, which runs only if `KeptPictures` calls it. The texture has the
    // layout's scale either way, because that scale is in the key.
    if (layout)
        layout->prescaled = true;
    return autoreleaseTexture(KeptPictures::texture(key, [&] {
        const Ref<Clip> clip = clips::createStopped(templateName);
        clip->gotoAndStop(frame);
        clip->setScaleX(scale.x);
        clip->setScaleY(scale.y);
        edits.apply(*clip);
        return Ref<DisplayObject>(clip);
    }));
}

// Changes the caller's clip, which is left at this frame, with the layout's scale and the edits.
// Without a layout the clip is drawn at the scale it came with.
Ref<QuelTexture> NewDialogBase::prepareComponentFromClip(const Ref<Clip>& clip, const Frame& frame,
                                                         NewDialogElementInfo* layout, const NewDialogModList& edits) {
    clip->gotoAndStop(frame);
    if (layout) {
        clip->setScaleX(layout->scale().x);
        clip->setScaleY(layout->scale().y);
        layout->prescaled = true;
    }
    // Applied after the jump to the frame, so that the edits meet the instances which that frame
    // shows.
    edits.apply(*clip);
    return autoreleaseTexture(clips::rasterise(clip));
}

// Passes null through, so drawing and installing can be chained. `removeComponent` looks in this
// list to decide whether an atlas may be disposed of.
Ref<QuelTexture> NewDialogBase::autoreleaseTexture(const Ref<QuelTexture>& texture) {
    if (texture)
        _textureAtlas.push_back(texture->Atlas);
    return texture;
}

// `ON_TOP` becomes the index after the last child; other indices go on as they are. It equals the
// -1 that `removeComponent` returns, which `replaceComponent` relies on.
void NewDialogBase::insert(QuelElement* element, int index) {
    addChildAt(element, index == ON_TOP ? numChildren() : index);
}

// The layout goes on the container, not on the image, which keeps its own position. The image must
// stay child 0, where `getImageFromComponent` looks for it. A null texture installs nothing and
// returns null.
Component NewDialogBase::installComponent(const Ref<QuelTexture>& texture, const NewDialogElementInfo* info,
                                          int index) {
    if (!texture)
        return nullptr;
    const auto component = make<QuelElementContainer>();
    component->addChild(make<QuelImage>(texture));
    layoutComponent(component, info);
    insert(component, index);
    return component;
}

// Later entries lie above earlier ones. All the components share one texture, so if its atlas
// belongs to the dialog, removing one with `removeComponent` disposes of it for the others too.
std::vector<Component> NewDialogBase::installComponentMultiple(const Ref<QuelTexture>& texture,
                                                               const std::vector<NewDialogElementInfo>& infos) {
    std::vector<Component> components;
    for (const NewDialogElementInfo& info : infos)
        components.push_back(installComponent(texture, &info));
    return components;
}

Component NewDialogBase::prepareAndInstallComponent(std::string_view templateName, std::string_view tag,
                                                    const Frame& frame, const NewDialogModList& edits, int index) {
    NewDialogElementInfo* slot = getElementInfo(tag);
    // The same slot goes to both calls. The drawing, as an argument, finishes first and marks the
    // slot `prescaled`, so the layout that follows sets only position and rotation.
    const Component component = installComponent(prepareComponent(templateName, frame, edits, slot), slot, index);
    component->interactive = false;
    return component;
}

int NewDialogBase::removeComponent(const Component& component) {
    if (!component)
        return -1;
    // Read before the removal, after which the component has no parent to ask.
    const int index = component->parent() ? component->parent()->getChildIndex(component) : -1;
    component->removeFromParent();
    // `std::erase` drops every entry for the atlas and returns how many there were. A count of
    // zero means the dialog does not own it, and then it is left alone.
    if (const auto texture = getTextureFromComponent(component); texture && std::erase(_textureAtlas, texture->Atlas))
        texture->Atlas->dispose();
    return index;
}

// The new picture takes the old one's child index: one removed from index 2 is replaced at index
// 2, so the order of its siblings holds. If the old component was null or had no parent, the index
// is -1 and the new one goes on top.
Component NewDialogBase::replaceComponent(const Component& component, std::string_view templateName,
                                          std::string_view tag, const Frame& frame, const NewDialogModList& edits) {
    const int index = removeComponent(component);
    return installComponent(prepareComponent(templateName, frame, edits), getElementInfo(tag), index);
}

// Places the element in the component's own coordinates, adding the image's position so that the
// slot lines up with the picture. At index 0 the element goes beneath the picture, and
// `getImageFromComponent` then no longer finds the picture.
void NewDialogBase::addChildToComponent(QuelElement* element, std::string_view tag, const Component& component,
                                        int index) {
    const Ref<QuelImage> image = getImageFromComponent(component);
    element->setPosition(getElementPosition(tag) + (image ? image->position() : Point{}));
    element->setScale(getElementScale(tag).x, getElementScale(tag).y);
    component->addChildAt(element, index == ON_TOP ? component->numChildren() : index);
}

// Looks at the first child only. Null, an empty container or a first child of another type all
// give null.
Ref<QuelImage> NewDialogBase::getImageFromComponent(const Component& component) {
    return component && component->numChildren() > 0 ? component->getChildAt(0).as<QuelImage>() : nullptr;
}

Ref<QuelTexture> NewDialogBase::getTextureFromComponent(const Component& component) {
    const Ref<QuelImage> image = getImageFromComponent(component);
    return image ? image->texture() : nullptr;
}

Ref<ButtonBase> NewDialogBase::prepareAndInstallButton(std::string_view templateName, std::string_view tag,
                                                       Listener onClick, const Frame& frame, int index) {
    NewDialogElementInfo* slot = getElementInfo(tag);
    const auto texture = prepareComponent(templateName, frame, NewDialogModList().hideElement(std::string(tag)), slot);
    const Ref<ButtonBase> button = ButtonUtils::quelImageToButton(make<QuelImage>(texture), std::move(onClick));
    layoutComponent(button, slot);
    // Has to follow `layoutComponent`, which sets the bare slot position. With the slot at (100,
    // 40) and offsets of (30, 12), the button stands at (130, 52).
    button->setPosition(getElementPosition(tag) + Point{button->offsetX(), button->offsetY()});
    button->name = tag;
    insert(button, index);
    _buttonsAdded.push_back(button);
    return button;
}

// The button is listed with the dialog's buttons but not added as a child, so the caller chooses
// where it goes.
Ref<StretchableButton> NewDialogBase::prepareStretchableButton(std::string_view tag, Listener onClick,
                                                               std::string_view text,
                                                               const StretchableButtonOptions& options) {
    const NewDialogElementInfo* slot = getElementInfo(tag);
    if (!slot)
        return nullptr;
    const auto button = make<StretchableButton>(*slot, text, std::move(onClick), options);
    button->name = tag;
    _buttonsAdded.push_back(button);
    return button;
}

Ref<StretchableButton> NewDialogBase::prepareAndInstallStretchableButton(std::string_view tag, Listener onClick,
                                                                         std::string_view text,
                                                                         const StretchableButtonOptions& options) {
    const Ref<StretchableButton> button = prepareStretchableButton(tag, std::move(onClick), text, options);
    return button ? addChild(button) : nullptr;
}

Ref<NewCheckBox> NewDialogBase::createAndInstallCheckbox(std::string_view templateName, std::string_view tag,
                                                         std::string_view caption) {
    // No texture is prepared for the slot here, so its scale is applied to the check box itself,
    // unless an earlier picture for the same tag has marked the record `prescaled`.
    const auto checkBox = addChild(make<NewCheckBox>(templateName, caption));
    layoutComponentFromInstance(checkBox, tag);
    _checkboxesAdded.push_back(checkBox);
    return checkBox;
}

Ref<NewDialogScrollComponent> NewDialogBase::prepareAndInstallScrollComponent(std::string_view templateName,
                                                                              const Frame& frame, int direction,
                                                                              int partitions, int index) {
    // The cast checks nothing, so the caller must pass a number that is a value of the enum.
    const auto list = make<NewDialogScrollComponent>(templateName, frame,
                                                     static_cast<ScrollContainer::Direction>(direction), partitions);
    insert(list, index);
    _scrollComponentsAdded.push_back(list);
    return list;
}

// The box is needed only for the drawing, so the lines cannot change afterwards. The slot gives
// bounds and position, but its scale and rotation are not applied.
Component NewDialogBase::prepareAndInstallTextBox(std::string_view tag, std::string_view lineTemplate,
                                                  const Texts& texts) {
    const auto box = make<NewTextBox>(getElementBounds(tag), lineTemplate, texts);
    const Component component = installComponent(autoreleaseTexture(box->createTexture()));
    if (component)
        component->setPosition(getElementPosition(tag));
    return component;
}

Ref<NewBulletTextBox> NewDialogBase::prepareAndInstallBulletTextBoxWithTag(std::string_view tag,
                                                                           std::string_view lineTemplate,
                                                                           const Texts& texts) {
    return prepareAndInstallBulletTextBox(getElementBounds(tag), getElementPosition(tag), lineTemplate, texts);
}

Ref<NewBulletTextBox> NewDialogBase::prepareAndInstallBulletTextBox(const Rectangle& bounds, Point position,
                                                                    std::string_view lineTemplate, const Texts& texts) {
    const auto box = make<NewBulletTextBox>(bounds, lineTemplate, texts);
    // Listed before the drawing, so the box is tracked and returned even when there is no texture
    // to install.
    _bulletTextBoxComponentsAdded.push_back(box);
    if (const Component component = installComponent(autoreleaseTexture(box->createTexture()))) {
        component->setPosition(position);
        // Runs only for an installed component, which already stands at its final position.
        box->addLights(*this, *component);
    }
    return box;
}

Ref<MultipartTextField> NewDialogBase::prepareAndInstallMultipartTextField(std::string_view templateName,
                                                                           const MultipartTextField::Strings& texts,
                                                                           std::string_view tag, int index) {
    const auto field = MultipartTextField::fromLinkage(templateName, texts);
    // With no record for the tag, the field stays as `fromLinkage` made it.
    layoutComponentFromInstance(field, tag);
    insert(field, index);
    return field;
}

Ref<NewGlowTextAnimation>
NewDialogBase::prepareAndInstallAnimatedTextField(const Ref<TextField>& field, std::string_view text,
                                                  const NewGlowStyle& glow, const NewGlowAnimStyle& textPulse,
                                                  const NewGlowAnimStyle& glowPulse, bool autoStart) {
    return addChild(make<NewGlowTextAnimation>(field, text, glow, textPulse, glowPulse, autoStart));
}

Ref<QuelTextRendered> NewDialogBase::createLiveTextField(std::string_view templateName, std::string_view path,
                                                         const Frame& frame, const NewDialogElementInfo* layout) {
    // The path must lead to a text field that exists at this frame, as the field is used without a
    // test. A field at (10, 5) inside a nested clip gives (10, 5) without a layout: the holder's
    // offset is not added.
    const Ref<TextField> field = clips::createStopped(templateName, frame)->get<TextField>(path);
    const Ref<QuelTextRendered> text = QuelTextRendered::fromTextField(field);
    (layout ? *layout : NewDialogElementInfo::of(*field)).applyTo(*text);
    return text;
}

Ref<QuelTextRendered> NewDialogBase::createAndInstallLiveTextField(std::string_view templateName, std::string_view path,
                                                                   const Frame& frame,
                                                                   const NewDialogElementInfo* layout) {
    return addChild(createLiveTextField(templateName, path, frame, layout));
}

} // namespace game_lib
