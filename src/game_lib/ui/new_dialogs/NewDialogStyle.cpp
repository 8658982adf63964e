/*
 * Reads a template clip's script records and turns them into a dialog style. The clip is first put
 * on the wanted frame, because findRecord picks records by the frame that is showing; styleOf and
 * effectOf then translate what it found. Missing keys get fallbacks and unknown names are traced,
 * so a caller gets a style in either case. The fallbacks for a record aren't all the struct's
 * defaults: showCloseButton is false in the struct but true for a record that leaves it out.
 */
#include "game_lib/ui/new_dialogs/NewDialogStyle.h"

#include "game_lib/ui/new_dialogs/ClipTools.h"

namespace game_lib {

namespace {

// Fields not named here keep the struct's defaults, among them no close button and a visible
// title.
NewDialogStyle smallPopup(int backgroundFrame, bool lights) {
    return {.dialogFrameStyle = NewDialogStyle::SMALL_DIALOG_FRAME,
            .backgroundFrameNumber = backgroundFrame,
            .showBorderLights = lights,
            .showInfoButton = false,
            .closeOpenDialogs = false};
}

// The most specific name wins: on frame 2 with the label wide, dialogStyle is sought as
// dialogStyle_wide, then dialogStyle_2, then dialogStyle. Null when none exists.
const Value* findRecord(const Clip& clip, const std::string& name) {
    if (const auto label = clip.currentFrameLabel())
        if (const Value* record = clip.record(name + "_" + *label))
            return record;
    const Value* numbered = clip.record(name + "_" + std::to_string(clip.currentFrame()));
    return numbered ? numbered : clip.record(name);
}

int frameStyleOf(const Value& name) {
    static const std::map<std::string, int> STYLES{
        {"large", NewDialogStyle::LARGE_DIALOG_FRAME},
        {"med", NewDialogStyle::MEDIUM_DIALOG_FRAME},
        {"medium", NewDialogStyle::MEDIUM_DIALOG_FRAME},
        {"small", NewDialogStyle::SMALL_DIALOG_FRAME},
        {"large_scroll", NewDialogStyle::LARGE_SCROLL_FRAME},
        {"med_scroll", NewDialogStyle::MEDIUM_SCROLL_FRAME},
        {"medium_scroll", NewDialogStyle::MEDIUM_SCROLL_FRAME},
        {"small_scroll", NewDialogStyle::SMALL_SCROLL_FRAME},
        {"large_legacy", NewDialogStyle::LARGE_LEGACY_DIALOG_FRAME},
        {"large_legacy_scroll", NewDialogStyle::LARGE_LEGACY_SCROLL_FRAME},
        {"tutorial_dropdown", NewDialogStyle::TUTORIAL_DROPDOWN_FRAME},
        {"store_tutorial", NewDialogStyle::STORE_TUTORIAL_FRAME},
    };
    if (const auto found = STYLES.find(name.toString()); found != STYLES.end())
        return found->second;
    // A missing name falls back to medium quietly; only a name that isn't in the table is traced.
    if (!name.isNil())
        trace("INVALID DIALOG BACKGROUND STYLE - " + name.toString());
    return NewDialogStyle::MEDIUM_DIALOG_FRAME;
}

std::optional<Frame> frameOf(const Value& value) {
    if (value.isNil())
        return std::nullopt;
    // A number selects a frame by index, and other values are taken as a label.
    return value.isNumber() ? Frame(value.toInt()) : Frame(value.toString());
}

std::optional<NewRayEffectStyle> effectOf(const Value* record) {
    if (!record || !record->has("effect"))
        return std::nullopt;
    const std::string effect = (*record)["effect"].toString();
    if (effect == "rays")
        return NewRayEffectStyle::createRayEffectStyleFromScript(*record);
    trace("NewDialogStyle - unsupported effect " + effect);
    return std::nullopt;
}

NewDialogStyle styleOf(const Value& record) {
    // A missing key counts as on, so a template has to switch these parts off explicitly.
    const auto onUnlessOff = [&](const char* key) { return !record.has(key) || record[key].toBool(); };
    // The key's mere presence makes a bare popup, whatever its value.
    const bool standsAlone = !record.has("isSibling");
    // showRedStripe is consulted only when showRedTrim is absent. A record with isSibling set to
    // false still loses its buttons and leaves open dialogs alone, though the style's own
    // isSibling is then false.
    return {
        .dialogFrameStyle = frameStyleOf(record["backgroundStyle"]),
        .backgroundFrameNumber = frameOf(record["backgroundFrame"]).value_or(1),
        .backgroundFrameNumberWide = frameOf(record["backgroundFrameWide"]),
        .showBorderLights = onUnlessOff("showLights"),
        .showInfoButton = standsAlone && onUnlessOff("showInfoButton"),
        .showCloseButton = standsAlone && onUnlessOff("showCloseButton"),
        .darkenBehindDialog = standsAlone && record["darkenBehindDialog"].toBool(),
        .closeOpenDialogs = standsAlone && !record["isPopup"].toBool(),
        .showRedTrim = onUnlessOff(record.has("showRedTrim") ? "showRedTrim" : "showRedStripe"),
        .showTitle = onUnlessOff("showTitle"),
        .isSibling = record["isSibling"].toBool(),
        .verticalOffset = record["verticalOffset"].toInt(),
        .horizontalOffset = record["horizontalOffset"].toInt(),
        .scrollbarStyle = frameOf(record["scrollbarStyle"]),
    };
}

} // namespace

// Set up during static initialisation, so the static initialisers of other source files can't rely
// on these values.
const NewDialogStyle NewDialogStyle::Popup_1 = smallPopup(1, true);
const NewDialogStyle NewDialogStyle::Popup_No_Lights_1 = smallPopup(1, false);
const NewDialogStyle NewDialogStyle::Legacy_Popup = smallPopup(4, false);

NewDialogStyle NewDialogStyle::createDialogStyleFromClip(std::string_view templateName, const Frame& frame) {
    const Ref<Clip> clip = clips::createStopped(templateName);
    if (!clips::tryShowFrame(*clip, frame))
        trace("NewDialogStyle - frame does not exist " + frame.toString());
    const Value* record = findRecord(*clip, "dialogStyle");
    if (!record)
        trace("NewDialogStyle - could not find dialogStyle code block");
    // An empty record stands in for a missing one, so the same fallbacks apply: medium frame,
    // background frame 1, lights and both buttons on.
    NewDialogStyle style = styleOf(record ? *record : Value::record());
    // The effect is looked up on its own, so it may come from the bare name even when the style
    // came from a record for this frame.
    style.dialogEffectStyle = effectOf(findRecord(*clip, "dialogEffectStyle"));
    return style;
}

} // namespace game_lib
