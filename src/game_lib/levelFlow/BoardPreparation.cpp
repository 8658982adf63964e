#include "game_lib/levelFlow/BoardPreparation.h"

#include "game_lib/assets/Textures.h"
#include "game_lib/root/GameRoot.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelTextureAtlas.h"
#include "runtime/display/ClipLibrary.h"
#include "zqf/TimeMan.h"

#include <iterator>
#include <tuple>

namespace game_lib {

namespace {

// Read once a run, on first use: the HUD's, the objective's and those of the objective's pop-up, in that order.
constexpr const char* FIRST_FRAME_CLIPS[] = {
    "link_ingame_HUD_score",
    "link_superCombo_meter",
    "link_ingame_HUD_pause_stroke",
    "link_ingame_HUD_challenge",
    "link_ingame_HUD_challengeMeter",
    "link_ingame_HUD_challengeMeter_endCap",
    "link_challengeShade",
    "link_greenCheck",
    "link_greenCheck_paint",
    "link_challenge_upDown",
    "link_eventChallengeInfo",
    "link_eventRulesCallout",
    "link_dialogBase_sm",
    "link_btnShade",
};

size_t ClipsRead = 0;
// The clip being read, and its frame to measure next.
Ref<Clip> Reading;
int NextFrame = 1;

// Measuring a frame parses its drawings, which keep their bounds from then on. Some frames take a good part of a
// frame's time, so each has a frame to itself.
void readNextFrame() {
    if (!Reading) {
        const char* name = FIRST_FRAME_CLIPS[ClipsRead];
        if (!ClipLibrary::has(name)) {
            ++ClipsRead;
            return;
        }
        Reading = ClipLibrary::create(name);
        NextFrame = 1;
    }
    Reading->gotoAndStop(NextFrame);
    std::ignore = Reading->getBounds();
    if (++NextFrame > Reading->totalFrames()) {
        Reading = nullptr;
        ++ClipsRead;
    }
}

void prepareNext(UpdateEvent&) {
    const Ref<QuelStage>& stage = GameRoot::GameStage;
    if (stage && Textures::Cards && !Textures::Cards->isBound(stage))
        Textures::Cards->bind(stage);
    else if (ClipsRead < std::size(FIRST_FRAME_CLIPS))
        readNextFrame();
    else
        TimeMan::stopFrameListen(&prepareNext);
}

void listen() {
    TimeMan::frameListen(&prepareNext);
}

} // namespace

// The frame that begins it has work enough of its own.
void BoardPreparation::begin() {
    TimeMan::callAfterNextFrame(&listen);
}

} // namespace game_lib
