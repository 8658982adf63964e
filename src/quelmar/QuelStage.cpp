/*
 * Ties the element tree to a GPU context: it requests the context, draws the tree each time draw
 * is called, and passes the platform's pointer events down to the elements. The first context sets
 * the texture limits and the projection and then reports readiness; a later one means the old was
 * lost, so the children are taken off, atlases and programs are freed, and the tree is put back
 * and shown after two delays. Code that uses Context must allow for its being null or disposed.
 */
#include "quelmar/QuelStage.h"

#include "quelmar/Occlusion.h"
#include "quelmar/QuelProgram.h"
#include "runtime/core/Timer.h"
#include "runtime/display/Stage.h"
#include "runtime/gpu/GpuContext.h"
#include "runtime/gpu/GpuSlot.h"
#include "zqf/console/Console.h"

#include <fmt/format.h>

namespace quelmar {

namespace {

// The waits before the second request for a context, between taking the tree off and putting it
// back, and between that and showing it.
constexpr double RETRY_DELAY_MS = 100;
constexpr double REATTACH_DELAY_MS = 300;
constexpr double SHOW_DELAY_MS = 200;

// Weak, so that it does not keep a stage alive.
Weak<QuelStage> latestStage;

} // namespace

QuelStage::QuelStage(const Ref<Stage>& platformStage, Completion<> onReady, std::optional<Rectangle> viewport)
    : platformStage(platformStage), slot(GpuSlot::primary()), onReady(onReady), onReadyAgain(std::move(onReady)),
      viewport_(viewport.value_or(
          Rectangle{0, 0, double(platformStage->stageWidth()), double(platformStage->stageHeight())})) {
    QuelProgram::init();
    latestStage = this;
    QuelElementContainer::setStage(this);

    // The newest stage takes the slot over, with a context of its own.
    slot.removeAllEventListeners();
    // The listeners go on before the request, so that no answer can be missed.
    slot.addEventListener(GpuSlot::CONTEXT_CREATED, method(this, &QuelStage::onCreate));
    slot.addEventListener(ErrorEvent::ERROR, method(this, &QuelStage::onError));
    slot.requestContext(GpuProfile::baselineExtended);
    for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK})
        platformStage->addEventListener(type, method(this, &QuelStage::onPointer));

    for (Ref<QuelElementContainer>& layer : Layers) {
        layer = make<QuelElementContainer>();
        insertChild(*layer, std::nullopt);
    }
}

Ref<QuelStage> QuelStage::current() {
    return latestStage;
}

// An index out of range gives the bottom layer instead of failing.
Ref<QuelElementContainer> QuelStage::getLayer(int layer) const {
    return Layers[layer >= 0 && layer < LAYER_NUM ? layer : LAYER_BOTTOM];
}

void QuelStage::willAdd(const QuelElement&) {
    trace("A child is being added directly to the stage, please add to a proper layer or getLayerBase().");
}

// Runs for the first context and for each replacement; hadContext tells them apart. The back
// buffer is configured for both, but the projection depends only on the viewport and survives a
// lost context.
void QuelStage::onCreate() {
    const Ref<GpuContext> created = slot.context();
    if (!created || created->profile == GpuProfile::none)
        return creationFailed("no usable context");
    // The setting comes from the previous context, or from the copy that creationFailed kept when
    // it dropped that context.
    created->enableErrorChecking = Context ? Context->enableErrorChecking : errorChecking;
    Context = created;
    Console::info(fmt::format("QuelStage onCreate: {} {}", profileName(Context->profile), Context->driverInfo()));
    ContentScaleFactor = WantsBestResolution ? platformStage->contentsScaleFactor : 1;
    configureBackBuffer();
    if (std::exchange(hadContext, true))
        return recover();

    const bool extended = Context->profile == GpuProfile::baselineExtended;
    QuelTextureAtlas::MaxTextureWidth = QuelTextureAtlas::MaxTextureHeight =
        extended ? GpuSlot::EXTENDED_TEXTURE_SIZE : GpuSlot::BASELINE_TEXTURE_SIZE;
    buildProjection();
    onReady.finish();
}

void QuelStage::onError(ErrorEvent& event) {
    creationFailed(event.text);
}

// The first failure leads to one more attempt; after that the owner is told, through onReadyAgain
// if there has ever been a context. Context is null by then, which is how the owner can tell
// failure from success.
void QuelStage::creationFailed(const std::string& reason) {
    if (Context)
        errorChecking = std::exchange(Context, nullptr)->enableErrorChecking;
    Console::error("Creating the GPU context failed: " + reason);
    if (std::exchange(mayRetry, false))
        Timer::once(RETRY_DELAY_MS, method(this, &QuelStage::retryCreation));
    else if (hadContext)
        onReadyAgain();
    else
        onReady.finish();
}

// Names no profile, unlike the constructor, so onCreate must cope with one that is not extended.
void QuelStage::retryCreation() {
    slot.requestContext();
}

void QuelStage::configureBackBuffer() {
    slot.x = toInt(viewport_.x);
    slot.y = toInt(viewport_.y);
    slot.stageHeight = platformStage->stageHeight();
    Context->configureBackBuffer(toInt(viewport_.width), toInt(viewport_.height));
}

// Maps viewport pixels to clip space with y turned upwards. At 800 by 600, (0, 0) goes to (-1, 1),
// (400, 300) to (0, 0) and (800, 600) to (1, -1).
void QuelStage::buildProjection() {
    ModelView = {2 / viewport_.width, 0, 0, -2 / viewport_.height, -1, 1};
    InverseModelView = ModelView.inverted();
}

void QuelStage::recover() {
    try {
        setAllVisible(false);
        // Noted before removeChildren empties the list, and appended, since children from an
        // earlier recovery may still be waiting here.
        recovering.insert(recovering.end(), children().begin(), children().end());
        removeChildren();
        QuelTextureAtlas::disposeAll();
        QuelProgram::disposeAll();
        Timer::once(REATTACH_DELAY_MS, method(this, &QuelStage::reattachTree));
    } catch (const std::exception& error) {
        Console::error(fmt::format("Restoring the GPU context failed: {}", error.what()));
        Console::info(describe(error));
    }
}

// If the context has been lost again meanwhile, the children stay in recovering for the next
// recovery to put back.
void QuelStage::reattachTree() {
    if (!hasLiveContext())
        return;
    Timer::once(SHOW_DELAY_MS, method(this, &QuelStage::showAfterRecovery));
    for (const Ref<QuelElement>& child : std::exchange(recovering, {}))
        insertChild(*child, std::nullopt);
}

void QuelStage::showAfterRecovery() {
    // Children waiting here mean that another recovery has begun, and its own timer will show the
    // stage.
    if (recovering.empty())
        setAllVisible(true);
}

void QuelStage::setAllVisible(bool shown) {
    visible = shown;
    for (int index = 0; index < platformStage->numChildren(); ++index)
        platformStage->getChildAt(index)->setVisible(shown);
}

void QuelStage::setShown(bool shown) {
    visible = slot.visible = shown;
}

// A disposed context stays in Context until it is replaced, so a null check alone is not enough.
bool QuelStage::hasLiveContext() const {
    return Context && !Context->isDisposed();
}

bool QuelStage::isSoftwareRendering() const {
    return Context && asciiLower(Context->driverInfo()).find("software") != std::string::npos;
}

void QuelStage::disposeContext() {
    if (Context)
        Context->dispose();
}

void QuelStage::updateViewport(const Rectangle& rect) {
    if (rect == viewport_ || !hasLiveContext())
        return;
    // Set first, because both calls below read it.
    viewport_ = rect;
    configureBackBuffer();
    buildProjection();
}

// Remembered even without a context; QuelOffscreenLayer reads it back to restore the scissor after
// drawing to its texture.
void QuelStage::setScissorRect(const std::optional<Rectangle>& rect) {
    currentScissor = rect;
    if (Context)
        Context->setScissorRectangle(rect);
}

void QuelStage::draw() {
    if (!visible || !hasLiveContext())
        return;
    Context->clear(0, 0, 0, 1);
    setScissorRect(std::nullopt);
    QuelImage::numImagesRendered = QuelImage::numAlphaImages = 0;
    Context->unbindInputs();
    {
        // The scope spans just the drawing of the tree and ends before the frame is presented.
        const occlusion::Scope hidden(*this, ModelView);
        render(ModelView, 1, 1);
    }
    Context->present();
}

// Moves the children, layers included, to a container off the stage, and frees the atlases once
// nothing on the stage uses them. A second call does nothing, as a new container would replace the
// one holding the children.
void QuelStage::clearStage() {
    if (parking)
        return;
    parking = make<QuelElementContainer>();
    while (numChildren() > 0)
        parking->addChild(getChildAt(0));
    QuelTextureAtlas::disposeAll();
}

// Takes the parked children from the front, which keeps their order.
void QuelStage::restoreStage() {
    if (!parking)
        return;
    while (parking->numChildren() > 0)
        insertChild(*parking->getChildAt(0), std::nullopt);
    parking.reset();
}

// The point counts from the viewport's corner, and every point inside belongs to the stage itself.
QuelElement* QuelStage::hitTest(double x, double y) {
    return Rectangle{0, 0, viewport_.width, viewport_.height}.contains(x, y) ? this : nullptr;
}

Point QuelStage::inViewport(const MouseEvent& event) const {
    return {event.stageX - viewport_.x, event.stageY - viewport_.y};
}

void QuelStage::onPointer(MouseEvent& event) {
    const Point point = inViewport(event);
    // Something of the platform's that lies over the stage has already been hit.
    const bool takenAbove = event.target && event.target != platformStage;
    if (takenAbove || !interactive || !visible || !hitTest(point.x, point.y))
        return;
    const Point local = globalToLocal(point);
    // The platform's event is still on its own way, and must be neither retargeted nor stopped here.
    MouseEvent routed = event;
    handleMouseEvent(routed, local.x, local.y);
}

void QuelStage::enableMouseOver() {
    platformStage->addEventListener(MouseEvent::MOUSE_MOVE, method(this, &QuelStage::onPointerMove));
}

void QuelStage::onPointerMove(MouseEvent& event) {
    if (!interactive || !visible)
        return;
    const Point local = globalToLocal(inViewport(event));
    MouseEvent tracking = event;
    // Out is handled before over, so the element being left hears of it before the one being
    // entered.
    tracking.type = MouseEvent::MOUSE_OUT;
    handleMouseOutEvent(tracking, local.x, local.y);
    tracking.type = MouseEvent::MOUSE_OVER;
    handleMouseOverEvent(tracking, local.x, local.y);
}

} // namespace quelmar
