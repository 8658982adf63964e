/*
 * One screen covers start-up: show() creates it, a timer changes its tips, and each frame event
 * runs the steps that advance() has queued. A step that queues its successor through advance()
 * therefore gets a frame to itself. clear() takes the screen away and runs whatever is still
 * queued, so a waiting step is not lost.
 */
#include "game_lib/loading/LoadingScreen.h"

#include "game_lib/locale/L.h"
#include "game_lib/root/GameRoot.h"
#include "runtime/core/Timer.h"
#include "runtime/display/ClipLibrary.h"
#include "runtime/text/TextField.h"
#include "zqf/Util.h"

namespace game_lib {

namespace {

std::vector<std::string> collectTips() {
    const auto keyOf = [](size_t number) { return "LOADING_BLURB_" + std::to_string(number); };
    std::vector<std::string> tips;
    // Tips are numbered from 1 and the count ends at the first gap: with tips 1, 2 and 4 in the
    // table, only two are used.
    while (L.has(keyOf(tips.size() + 1)))
        tips.push_back(L(keyOf(tips.size() + 1)));
    // One empty tip keeps the list from being empty, because updateText() indexes it and divides
    // by its size.
    if (tips.empty())
        tips.emplace_back();
    Util::arrayShuffle(tips);
    return tips;
}

} // namespace

LoadingScreen::LoadingScreen() : clip(ClipLibrary::create("link_SummaryLoading")), tips(collectTips()) {
    Util::stopAll(clip);
    clip->setPosition(AppBase::ScreenWidth / 2.0, AppBase::ScreenHeight / 2.0);
    addChild(clip);
    clip->addEventListener(Event::ENTER_FRAME, method(this, &LoadingScreen::runWaitingSteps));
}

void LoadingScreen::show(bool showCreditLine) {
    if (Instance)
        return;
    Instance = make<LoadingScreen>();
    GameRoot::Singleton->addChild(Instance);
    Instance->clip->get<DisplayObject>("inst_ZQPresents")->setVisible(showCreditLine);
    Instance->updateText();
}

void LoadingScreen::clear() {
    // Instance is emptied before the waiting steps run, so a step that calls advance() here has
    // its successor run at once and not queued on a removed screen.
    if (const auto screen = std::exchange(Instance, nullptr)) {
        screen->stopTips();
        screen->removeFromParent();
        screen->runWaitingSteps();
    }
}

void LoadingScreen::advance(Completion<> nextStep) {
    if (Instance)
        Instance->waitingSteps.push_back(std::move(nextStep));
    else
        nextStep();
}

void LoadingScreen::runWaitingSteps() {
    // The queue is swapped out first. A step that calls advance() then adds to the fresh vector,
    // for the next frame, and does not disturb this loop.
    for (const Completion<>& step : std::exchange(waitingSteps, {}))
        step();
}

void LoadingScreen::setLoadingText(std::string_view text) {
    if (!Instance)
        return;
    Instance->stopTips();
    Instance->showInTipBar(text);
}

void LoadingScreen::setTopText(std::string_view text) {
    Util::setText(clip->get<TextField>("inst_TopText"), text);
}

void LoadingScreen::updateText() {
    showInTipBar(tips[currentTip]);
    currentTip = (currentTip + 1) % tips.size();
    tipTimer = Timer::once(MIN_BLURB_TIME * 1000, method(this, &LoadingScreen::updateText));
}

void LoadingScreen::stopTips() {
    if (tipTimer)
        tipTimer->stop();
}

void LoadingScreen::showInTipBar(std::string_view text) {
    Util::setText(clip->get<TextField>("inst_tipBar.inst_text.inst_text"), text);
}

} // namespace game_lib
