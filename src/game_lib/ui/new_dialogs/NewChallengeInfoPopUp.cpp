/*
 * Fills a dialog template with the level's challenge description as bullet lines and a button that
 * closes it.
 */
#include "game_lib/ui/new_dialogs/NewChallengeInfoPopUp.h"

#include "game_lib/locale/L.h"
#include "game_lib/map/LevelDescriptor.h"

namespace game_lib {

namespace {

constexpr const char* TEMPLATE = "link_eventChallengeInfo";

} // namespace

NewChallengeInfoPopUp::NewChallengeInfoPopUp(const Ref<LevelDescriptor>& level, Completion<> onClose)
    : NewDialogBase(TEMPLATE), level(level) {
    setDialogTitle(L("MISSION_TITLE"));
    // The base finishes this when closing starts, before the dialog has flown out.
    onCloseFunction = std::move(onClose);
}

void NewChallengeInfoPopUp::createDialogElements() {
    NewDialogBase::createDialogElements();
    Texts lines{level->getChallengeDescription(true)};
    // The second bullet is left out when the description is exactly the MISSION_CLEARTAB text,
    // which then stands alone.
    if (lines.front() != L("MISSION_CLEARTAB"))
        lines.push_back(L("MISSION_DESC_2"));
    prepareAndInstallBulletTextBoxWithTag("inst_text1_bounds", "link_eventRulesCallout", lines);
    prepareAndInstallComponent("link_btnShade", "inst_btnShade");
    prepareAndInstallStretchableButton("inst_btn", method(this, &NewChallengeInfoPopUp::onClickClose),
                                       StretchableButton::getRandomButtonString(), {.jump = true});
}

} // namespace game_lib
