/*
 * Starts the frame clock and a GPU stage, waits until the stage reports that it is ready, then
 * fits it to the window and draws it on every frame.
 */
#include "rig/Scene.h"

#include "quelmar/QuelUtils.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"

namespace rig {

Scene::Scene(const Options& options) : Device(options) {
    TimeMan::init(stage().frameRate);
    bool ready = false;
    gpu = make<QuelStage>(&stage(), closure([&ready] { ready = true; }));
    if (!waitUntil([&ready] { return ready; }))
        throw Error("the GPU stage did not start");

    // A window twice as high as the design height gives a scale of 2.
    const double scale = static_cast<double>(options.height) / AppBase::ScreenHeight;
    AppBase::measureVisibleArea(options.width, options.height);
    QuelUtils::ScreenPixelDensity = scale;
    gpu->setScale(scale);
    gpu->setX(toInt(design(0, 0).x));
    // The clock moves before the drawing, so what is drawn sees the time of the current frame.
    stage().addEventListener(Event::ENTER_FRAME, closure(gpu, [drawn = gpu.get()] {
                                 TimeMan::frameUpdate();
                                 drawn->draw();
                             }));
}

} // namespace rig
