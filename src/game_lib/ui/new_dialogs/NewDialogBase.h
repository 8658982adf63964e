// The base of the dialogs that are laid out by template clips. docs/dialogs.md shows how to write one.
#pragma once

#include "game_lib/ui/DialogBase.h"
#include "game_lib/ui/StretchableButton.h"
#include "game_lib/ui/new_dialogs/NewDialogModList.h"
#include "game_lib/ui/new_dialogs/NewDialogStyle.h"

namespace runtime {
class TextField;
}

namespace quelmar {
class QuelTextRendered;
}

namespace game_lib {

class MultipartTextField;
class NewBulletTextBox;
class NewCheckBox;
class NewDialogScrollComponent;
class NewGlowTextAnimation;
class NewLightGroup;
class RayEffectAnimation;
struct NewGlowAnimStyle;
struct NewGlowStyle;

// A "template" is the name of a library clip, and a "tag" the dotted path of an instance in one. The dialog is built
// when it is shown, and its clean-up releases everything that the operations below have made.
class NewDialogBase : public DialogBase {
public:
    using Component = Ref<QuelElementContainer>;
    using Texts = std::vector<std::string>;

    // As a child index.
    static constexpr int ON_TOP = -1;

    explicit NewDialogBase(NewDialogStyle style);
    // A dialog drawn from a template: its style is the template's record for the frame, and the base's
    // `prepareDialogElements` records every named instance of the template at that frame.
    explicit NewDialogBase(std::string_view templateName, const Frame& frame = 1);

    // Runs once, when the closing starts.
    Completion<> onCloseFunction;
    Completion<> onInfoFunction;
    bool noOpeningAnimation = false;
    bool noClosingAnimation = false;

    // `onShow` runs when the dialog has landed, and `onHidden` when it has flown out, just before the clean-up.
    void show(Completion<> onShow = {}) override;
    void queue(Completion<> onShow = {});
    void close(Completion<> onHidden = {}) override;
    void cleanup() override;
    bool isCleanedUp() const { return cleanedUp; }
    bool showingCloseButton() const override;
    bool closedWithCloseButton() const { return _closedWithCloseButton; }
    void setY(double y) override;

    // Before the base's `prepareDialogElements` runs.
    void setDialogTitle(std::string_view title, bool upperCase = true);
    const std::string& dialogTitle() const { return _dialogTitle; }
    void setSuppressAddBlur(bool suppress) { _supressAddBlur = _supressRemoveBlur = suppress; }

    // The style is a NewLightGroup::Style, by default all on. The groups go dark while another dialog is on top.
    Ref<NewLightGroup> createLightGroup(const std::string& groupName, int style = 4);
    Ref<NewLightGroup> getLightGroup(std::string_view groupName) const;

    // Records the given instances, replacing earlier records. Without tags it records every named instance, and
    // one that is recorded already goes under its tag + "_frame" + the frame number. Only frame edits count here.
    void readComponentPositionsFromClip(std::string_view templateName, const Texts& tags = {}, const Frame& frame = 1,
                                        const NewDialogModList& edits = {});
    void readComponentPositions(const Clip& clip, const std::string& path = {});
    // Null for a tag that was not recorded; the others then give zeros, or a scale of 1.
    NewDialogElementInfo* getElementInfo(std::string_view tag);
    Rectangle getElementBounds(std::string_view tag) const { return infoOrDefault(tag).bounds; }
    Point getElementPosition(std::string_view tag) const { return infoOrDefault(tag).position(); }
    Point getElementSize(std::string_view tag) const { return infoOrDefault(tag).dimension(); }
    Point getElementScale(std::string_view tag) const { return infoOrDefault(tag).scale(); }
    int getElementRotation(std::string_view tag) const { return toInt(infoOrDefault(tag).rotation); }

    static void layoutComponent(QuelElement* element, const NewDialogElementInfo* info);
    void layoutComponentFromInstance(QuelElement* element, std::string_view tag);
    // Adds the positions of the instances that hold the tag, up to the root, and multiplies by their scales.
    void resolveNestedComponentLayout(QuelElement* element, std::string_view tag, std::string_view root);
    void resolveHorizontallyFlippedComponentLayout(QuelElement* element, std::string_view tag,
                                                   std::string_view parentTag = {});

    // With a layout the texture is drawn at its scale, and the layout is marked `prescaled`.
    Ref<QuelTexture> prepareComponent(std::string_view templateName, const Frame& frame = 1,
                                      const NewDialogModList& edits = {}, NewDialogElementInfo* layout = nullptr);
    Ref<QuelTexture> prepareComponentFromClip(const Ref<Clip>& clip, const Frame& frame = 1,
                                              NewDialogElementInfo* layout = nullptr,
                                              const NewDialogModList& edits = {});
    // Hands the texture's atlas over to the dialog, and returns the texture.
    Ref<QuelTexture> autoreleaseTexture(const Ref<QuelTexture>& texture);
    // A container with one image of the texture, which stays its owner's.
    Component installComponent(const Ref<QuelTexture>& texture, const NewDialogElementInfo* info = nullptr,
                               int index = ON_TOP);
    std::vector<Component> installComponentMultiple(const Ref<QuelTexture>& texture,
                                                    const std::vector<NewDialogElementInfo>& infos);
    // A picture of the template, which takes no input: at the tag's slot, or without a tag where it was drawn.
    Component prepareAndInstallComponent(std::string_view templateName, std::string_view tag = {},
                                         const Frame& frame = 1, const NewDialogModList& edits = {},
                                         int index = ON_TOP);
    // Frees its texture if that is the dialog's. Returns the child index that it had, or -1.
    int removeComponent(const Component& component);
    Component replaceComponent(const Component& component, std::string_view templateName, std::string_view tag,
                               const Frame& frame = 1, const NewDialogModList& edits = {});
    void addChildToComponent(QuelElement* element, std::string_view tag, const Component& component,
                             int index = ON_TOP);
    static Ref<QuelImage> getImageFromComponent(const Component& component);
    static Ref<QuelTexture> getTextureFromComponent(const Component& component);

    Ref<ButtonBase> prepareAndInstallButton(std::string_view templateName, std::string_view tag, Listener onClick,
                                            const Frame& frame = 1, int index = ON_TOP);
    // Both give none for a tag that was not recorded.
    Ref<StretchableButton> prepareAndInstallStretchableButton(std::string_view tag, Listener onClick,
                                                              std::string_view text,
                                                              const StretchableButtonOptions& options = {});
    Ref<StretchableButton> prepareStretchableButton(std::string_view tag, Listener onClick, std::string_view text,
                                                    const StretchableButtonOptions& options = {});
    Ref<NewCheckBox> createAndInstallCheckbox(std::string_view templateName, std::string_view tag,
                                              std::string_view caption = {});
    // The direction is a ScrollContainer::Direction. The caller places the list.
    Ref<NewDialogScrollComponent> prepareAndInstallScrollComponent(std::string_view templateName,
                                                                   const Frame& frame = 1, int direction = 0,
                                                                   int partitions = 1, int index = ON_TOP);

    // Each text is a line, drawn by the "inst_text" of the line template.
    Component prepareAndInstallTextBox(std::string_view tag, std::string_view lineTemplate, const Texts& texts);
    Ref<NewBulletTextBox> prepareAndInstallBulletTextBoxWithTag(std::string_view tag, std::string_view lineTemplate,
                                                                const Texts& texts);
    Ref<NewBulletTextBox> prepareAndInstallBulletTextBox(const Rectangle& bounds, Point position,
                                                         std::string_view lineTemplate, const Texts& texts);
    Ref<MultipartTextField>
    prepareAndInstallMultipartTextField(std::string_view templateName,
                                        const std::map<std::string, std::string, std::less<>>& texts,
                                        std::string_view tag = {}, int index = ON_TOP);
    Ref<NewGlowTextAnimation> prepareAndInstallAnimatedTextField(const Ref<TextField>& field, std::string_view text,
                                                                 const NewGlowStyle& glow,
                                                                 const NewGlowAnimStyle& textPulse,
                                                                 const NewGlowAnimStyle& glowPulse,
                                                                 bool autoStart = true);
    // A text that can change. Without a layout it lies where the field does in its own parent.
    Ref<QuelTextRendered> createLiveTextField(std::string_view templateName, std::string_view path,
                                              const Frame& frame = 1, const NewDialogElementInfo* layout = nullptr);
    Ref<QuelTextRendered> createAndInstallLiveTextField(std::string_view templateName, std::string_view path,
                                                        const Frame& frame = 1,
                                                        const NewDialogElementInfo* layout = nullptr);

protected:
    // Overrides of these two call the base's first; the first then reads further templates, and the second installs.
    virtual void prepareDialogElements();
    virtual void createDialogElements();
    virtual void animateDialogIn(Completion<> onShow);
    virtual void animateDialogOut(Completion<> onHidden);
    // After the landing and `onShow`; never for a dialog that was closed on its way in.
    virtual void onDialogReady();
    void onClickClose(Event& event) override;
    void onGotFocus() override;
    void onLostFocus() override;
    bool replacesOwnKind() const override { return false; }

    // For overrides of the two animations. The first drops from above the screen, or from `fromY`, and then runs
    // `onShow` and `onDialogReady`; the second leaves upwards, so much farther than needed, and does not clean up.
    void dropTo(double restY, Completion<> onShow, std::optional<double> fromY = std::nullopt);
    void flyOut(Completion<> onGone, double extraDistance = 0);
    // Where the background stands centred on the screen, with the style's offsets.
    Point restPosition() const;

    // Hidden until the dialog is ready. It is centred on the tag's slot, or else on the background.
    Ref<RayEffectAnimation>
    prepareRayAnimation(const NewRayEffectStyle& style = NewRayEffectStyle::DefaultRayAnimationStyle,
                        std::string_view tag = {});
    Ref<RayEffectAnimation> prepareAndInstallRayAnimation(const NewRayEffectStyle& style, std::string_view tag = {});
    void surgeRayAnimation();
    void startRayAnimation(bool fadeIn = false);
    void stopRayAnimation(bool fadeOut = false);

    NewDialogStyle _dialogStyle;
    // Only while the dialog is being built.
    Ref<Clip> _baseClip;
    Ref<QuelImage> _dialogBackground;
    Ref<ButtonBase> _exitButton;
    Ref<ButtonBase> _infoButton;
    Ref<GenericEaser> _easeIn;
    bool _closedWithCloseButton = false;

private:
    void createDialog();
    Ref<QuelTexture> rasteriseBackground();
    void readBulbs();
    void drawTitle();
    Ref<Clip> takeButtonPlaceholder(const std::string& placeholderName);
    Ref<ButtonBase> addCornerButton(const Ref<Clip>& placeholder, Listener onClick);
    void addBorderLights();
    void onLanded();
    void onClickInfo();
    void enableInfoButton();
    void releaseComponents();
    const NewDialogElementInfo& infoOrDefault(std::string_view tag) const;
    void insert(QuelElement* element, int index);

    std::string _dialogTitle;
    // The template whose instances are recorded, if the dialog was made from one.
    std::string layoutTemplate;
    Frame layoutFrame;
    Ref<Clip> exitPlaceholder;
    Ref<Clip> infoPlaceholder;
    std::vector<Point> bulbPositions;
    // The background's revision once the steps that every dialog takes have drawn on it.
    uint64_t baseClipRevision = 0;
    Completion<> onShown;
    Completion<> onFlownOut;
    bool cleanedUp = false;

    LayoutDictionary _componentPositionsDictionary;
    std::vector<Ref<QuelTextureAtlas>> _textureAtlas;
    std::vector<Ref<ButtonBase>> _buttonsAdded;
    std::vector<Ref<NewCheckBox>> _checkboxesAdded;
    std::vector<Ref<NewDialogScrollComponent>> _scrollComponentsAdded;
    std::vector<Ref<NewBulletTextBox>> _bulletTextBoxComponentsAdded;
    std::vector<Ref<RayEffectAnimation>> _rayAnimationsAdded;
    std::map<std::string, Ref<NewLightGroup>, std::less<>> _lightGroups;
    Ref<RayEffectAnimation> _dialogRayAnimation;
};

} // namespace game_lib
