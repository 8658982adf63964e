/*
 * Runs a particle emitter from joining the stage to its callback, and draws it. Joining calls
 * bind, which makes the particles and their buffers; each frame then moves the clock on, and
 * render draws the first mNumParticles of them. In GPU mode the vertices hold birth and stop times
 * and a draw passes in little more than the time, whereas CPU mode steps the particles and
 * rewrites their quads. A run may be started before or after bind, since mEmissionTime carries it
 * over, and finish ends it in both modes.
 */
#include "quelmar/QuelEmitter.h"

#include "quelmar/ParticleFrames.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelTextureBinding.h"
#include "quelmar/TexturedDraw.h"
#include "runtime/gpu/GpuContext.h"
#include "zqf/TimeMan.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {

// A frame that took longer than this moves the effect on by 0.2 seconds only, so a stall slows it
// down instead of making it jump.
constexpr double LONGEST_STEP = 0.2;
constexpr double ENDLESS_STOP_TIME = 10000;
constexpr double DISABLED_RUN_TIME = 0.5;
constexpr QuadPattern PARTICLE_TRIANGLES{0, 1, 2, 1, 3, 2};

struct StreamLayout {
    int offset;
    int floats;
};

// By stream. Particles on the CPU have only the first three.
constexpr int CPU_STREAMS = 3;
constexpr StreamLayout STREAMS[GPU_STREAMS] = {
    {VertexData::POSITION_OFFSET, 3},   {VertexData::TEXCOORD_OFFSET, 2},      {VertexData::COLOR_OFFSET, 4},
    {VertexData::STARTTIME_OFFSET, 3},  {VertexData::OFFSETX_OFFSET, 2},       {VertexData::SCALE_OFFSET, 2},
    {VertexData::COLORDELTA_OFFSET, 4}, {VertexData::POSITIONDELTA_OFFSET, 4},
};

// The end of the life that the particle is in when the emission ends.
double stopTime(const Particle& particle, double duration) {
    // An infinite duration would make the sum below infinite too, so a finite time far ahead is
    // used.
    if (!std::isfinite(duration))
        return ENDLESS_STOP_TIME;
    // In a run of 5 seconds, a particle born at 0.5 that lives 2 gets ceil(4.5 / 2) = 3 lives and
    // stops at 6.5, so its last life is not cut short.
    return particle.currentTime +
           particle.totalTime * std::ceil((duration - particle.currentTime) / particle.totalTime);
}

} // namespace

// mUseGPU is declared before mVertexData, so it already has its value when the vertex layout is
// picked by it. The rate replaces particles as fast as they die: 500 that live 2 seconds are born
// at 250 a second.
QuelEmitter::QuelEmitter(const Ref<QuelEmitterConfig>& config, const Ref<QuelTexture>& texture)
    : mTexture(texture ? texture : config->mDefaultTexture), mConfig(config),
      mVertexData(0, mUseGPU ? VertexData::ELEMENTS_PER_VERTEX_PARTICLE : VertexData::ELEMENTS_PER_VERTEX_DEFAULT),
      mEmissionRate(config->mMaxNumParticles / config->mLifespan) {
    if (!mTexture)
        throw Error("texture must not be null");
    interactive = false;
}

void QuelEmitter::start(double duration, bool autoRemove, const Callback<>& onDone) {
    // Before bind, capacity() is 0 and there is no buffer; createGpuParticles then takes counts
    // and stop times from mEmissionTime. The old mEmissionTime has to be compared here, before it
    // is overwritten below.
    if (mUseGPU) {
        mNumParticles = mMaxParticles = capacity();
        if (mVertexBuffer && duration != mEmissionTime)
            rewriteStopTimes(duration);
    } else if (!Enabled) {
        // While disabled, bind adds no frame listener that could end the run, so a timed call does
        // it.
        TimeMan::callAfter(method(this, &QuelEmitter::finish), DISABLED_RUN_TIME);
    }
    mEmissionTime = duration;
    mAutoRemove = autoRemove;
    mOnDone = onDone;
    doneTarget = onDone.target();
    mTimePassed = unspentTime = 0;
    inRun = true;
}

void QuelEmitter::setMask(const Ref<QuelImage>& mask) {
    if (mUseGPU)
        throw Error("cant use GPU with mask");
    mMask = mask;
}

void QuelEmitter::drawFrom(const Ref<ParticleFrames>& frames) {
    // bind builds particles and buffers for one mode, so the mode must be settled before it.
    if (currentStage())
        throw Error("an emitter on the stage cannot change how it draws");
    mFrames = frames;
    if (!frames)
        return;
    mUseGPU = false;
    // The constructor may have laid the vertices out for the GPU. Passing no frames returns before
    // this and does not bring GPU mode back.
    mVertexData = VertexData(0, VertexData::ELEMENTS_PER_VERTEX_DEFAULT);
}

bool QuelEmitter::usesAtlas(const QuelTextureAtlas& atlas) const {
    return mTexture->Atlas == &atlas || (mFrames && mFrames->atlas().get() == &atlas);
}

TweenProperty QuelEmitter::tweenProperty(std::string_view property) {
    if (property == "emitterX")
        return tweenField<&QuelEmitter::emitterX>();
    if (property == "emitterY")
        return tweenField<&QuelEmitter::emitterY>();
    return QuelElement::tweenProperty(property);
}

void QuelEmitter::bind() {
    if (!mUseGPU && !Enabled)
        return;
    // A negative count gives no particles. The vertices and buffers below are sized by capacity(),
    // so this has to come first.
    mParticles.assign(std::clamp(mConfig->mMaxNumParticles, 0, QuelEmitterConfig::MAX_PARTICLES), {});
    mVertexData.setNumVertices(capacity() * VertexData::CORNERS);
    if (mUseGPU)
        createGpuParticles();
    else
        createCpuParticles();
    if (!mFrames)
        createBuffers();
    // A texture from a file starts loading now, not at the first draw.
    mTexture->Atlas->bind(*currentStage());
    // dispose may have let the target go, so it is taken from mOnDone again.
    doneTarget = mOnDone.target();
    TimeMan::frameListen(method(this, &QuelEmitter::onFrameUpdate));
}

void QuelEmitter::dispose() {
    release(mVertexBuffer);
    release(mIndexBuffer);
    TimeMan::stopFrameListen(method(this, &QuelEmitter::onFrameUpdate));
    mParticles.clear();
    if (!currentStage()->holdsTreeAside())
        doneTarget.reset();
}

// Staggers the births over one life span: at 250 a second the step is 0.004, so the last of 500 is
// born at 1.996, just before 2 seconds are up. Here currentTime holds the birth time, not an age,
// and it stays unchanged because rewriteStopTimes needs it again.
void QuelEmitter::createGpuParticles() {
    radial = mConfig->isRadial();
    const auto write = radial ? &VertexData::initRadialParticle : &VertexData::initGravityParticle;
    const double step = mEmissionRate > 0 ? 1 / mEmissionRate : 0;
    for (int index = 0; index < capacity(); ++index) {
        Particle& particle = mParticles[index];
        mConfig->initParticle(particle, *this, true);
        particle.currentTime = index * step;
        (mVertexData.*write)(index, particle, *mTexture, particle.currentTime, stopTime(particle, mEmissionTime));
    }
    // A run started before bind had no particles to count yet. Without a run the old count is
    // kept, but never beyond what the buffers hold.
    if (running())
        mNumParticles = mMaxParticles = capacity();
    mNumParticles = std::min(mNumParticles, capacity());
}

void QuelEmitter::createBuffers() {
    release(mVertexBuffer);
    release(mIndexBuffer);
    mVertexBuffer = context().createVertexBuffer(mVertexData.numVertices(), mVertexData.numElementsPerVertex());
    mVertexBuffer->upload(mVertexData.rawData());
    mIndexBuffer = createQuadIndices(context(), capacity(), PARTICLE_TRIANGLES);
}

// The vertices of one particle lie in a row, so vertices 4 to 7 take the stop time of particle 1.
void QuelEmitter::rewriteStopTimes(double duration) {
    for (int vertex = 0; vertex < mVertexData.numVertices(); ++vertex)
        mVertexData.setValue(vertex, VertexData::STOPTIME_OFFSET,
                             stopTime(mParticles[vertex / VertexData::CORNERS], duration));
    if (!mVertexBuffer->isDisposed())
        mVertexBuffer->upload(mVertexData.rawData());
}

void QuelEmitter::onFrameUpdate(UpdateEvent& event) {
    const double dt = std::min(event.UpdateIdealDelta, LONGEST_STEP);
    mTimePassed += dt;
    // Done before the particles are stepped, so those born on the CPU in this frame start from the
    // target's new place.
    followTarget();
    if (mUseGPU)
        countDown(dt);
    else
        stepCpuParticles(dt);
}

void QuelEmitter::followTarget() {
    if (!mFollow)
        return;
    const TweenProperty targetX = mFollow->tweenProperty("x");
    const TweenProperty targetY = mFollow->tweenProperty("y");
    // A target that lacks one of the two properties moves neither coordinate.
    if (targetX && targetY) {
        emitterX = targetX.get(*mFollow);
        emitterY = targetY.get(*mFollow);
    }
}

// mEmissionTime runs on below zero to time the wait for the last particles: with a life span of 2
// and a variance of 0.5, the run ends below -2.5. An endless run stays infinite until stop sets it
// to 0.
void QuelEmitter::countDown(double dt) {
    mEmissionTime -= dt;
    if (inRun && mEmissionTime < -(mConfig->mLifespan + mConfig->mLifespanVariance))
        finish();
}

// The callback comes last so that it can start a new run. Taking it out of mOnDone beforehand
// keeps a callback set by that run from being wiped.
void QuelEmitter::finish() {
    inRun = false;
    mNumParticles = 0;
    const Callback<> onDone = std::exchange(mOnDone, nullptr);
    doneTarget.reset();
    if (mAutoRemove)
        removeFromParent();
    onDone();
}

void QuelEmitter::render(const Matrix& parentMatrix, double, double) {
    // Emitters with frames get no vertex buffer, so they must branch off before the test for one.
    if (mFrames && mNumParticles > 0)
        return renderFrames(getTransform(parentMatrix));
    if (mNumParticles == 0 || !mVertexBuffer)
        return;
    const QuelStage& stage = *currentStage();
    if (!stage.Context)
        return dispose();
    const QuelTextureBinding* binding = mTexture->Atlas->bind(stage);
    if (!binding || !binding->TextureUploaded)
        return;

    GpuContext& gpu = context();
    if (mUseGPU)
        prepareGpuDraw(gpu);
    else if (!prepareCpuDraw(gpu))
        return;
    gpu.setBlendFactors(mConfig->mBlendFactorSource, mConfig->mBlendFactorDestination);
    gpu.setTextureAt(0, binding->BaseTexture);
    for (int stream = 0; stream < (mUseGPU ? GPU_STREAMS : CPU_STREAMS); ++stream)
        gpu.setVertexBufferAt(stream, mVertexBuffer, STREAMS[stream].offset, STREAMS[stream].floats);
    gpu.setVertexMatrix(0, getTransform(parentMatrix));
    gpu.drawTriangles(*mIndexBuffer, 0, 2 * mNumParticles);
    gpu.unbindInputs();
}

void QuelEmitter::prepareGpuDraw(GpuContext& gpu) {
    gpu.setProgram(
        QuelProgram::get(*currentStage(), radial ? QuelProgram::RadialParticle : QuelProgram::GravityParticle));
    gpu.setVertexConstant(9, vec4(mTimePassed, mTimePassed, mTimePassed, mTimePassed));
    // Radial particles get the emitter's present point and so move along with it. Gravity is
    // halved as in the distance g * t * t / 2, so 100 is passed as 50.
    if (radial)
        gpu.setVertexConstant(10, vec4(emitterX, emitterY, 0, mConfig->mMinRadius));
    else
        gpu.setVertexConstant(8, vec4(mConfig->mGravityX / 2, mConfig->mGravityY / 2, 0, 0));
}

} // namespace quelmar
