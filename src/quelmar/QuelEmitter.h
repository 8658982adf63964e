// Shows a particle effect. The particles are made once, on joining the stage, and the GPU moves them.
#pragma once

#include "quelmar/QuelElement.h"
#include "quelmar/QuelEmitterConfig.h"
#include "quelmar/VertexData.h"

namespace runtime {
class GpuIndexBuffer;
class GpuVertexBuffer;
} // namespace runtime

namespace zqf {
class UpdateEvent;
}

namespace quelmar {

class ParticleFrames;
class QuelImage;

// It runs on the ideal clock while on the stage, takes no pointer input, and ignores alpha and tint.
class QuelEmitter : public QuelElement {
public:
    static constexpr double ENDLESS = INFINITE;
    // With this off, emitters made afterwards step their particles on the CPU, and can be masked.
    static inline bool FORCE_GPU = true;
    // With this off, emitters on the CPU show nothing and end after half a second.
    static inline bool Enabled = true;

    // Without a texture it takes the description's, and throws when that has none either.
    explicit QuelEmitter(const Ref<QuelEmitterConfig>& config, const Ref<QuelTexture>& texture = {});

    Ref<QuelTexture> mTexture;
    // Where particles are born, in own space. Gravity particles take it when the emitter joins the stage.
    double emitterX = 0;
    double emitterY = 0;
    // Seconds on the stage since `start`.
    double mTimePassed = 0;

    // Emits for so many seconds. When the longest life has passed after that, it leaves its parent and calls back.
    void start(double duration = ENDLESS, bool autoRemove = true, const Callback<>& onDone = {});
    void stop() { mEmissionTime = 0; }
    bool running() const { return mEmissionTime > 0; }
    // From the next frame on the emitter point takes the target's "x" and "y"; none ends that.
    void follow(const Ref<Tweenable>& target) { mFollow = target; }

    int numParticles() const { return mNumParticles; }
    int maxParticles() const { return mMaxParticles; }
    bool usesGPU() const { return mUseGPU; }
    const Ref<QuelEmitterConfig>& getConfig() const { return mConfig; }
    const VertexData& vertexData() const { return mVertexData; }
    const Ref<QuelImage>& mask() const { return mMask; }
    // Throws for an emitter on the GPU.
    void setMask(const Ref<QuelImage>& mask);
    // Before it joins the stage: its particles are stepped here and each is drawn upright, without colours of its
    // own, from the frame nearest its turn and age. None when the frames are not of its description and texture.
    void drawFrom(const Ref<ParticleFrames>& frames);
    const Ref<ParticleFrames>& frames() const { return mFrames; }

    TweenProperty tweenProperty(std::string_view property) override;
    void onFrameUpdate(UpdateEvent& event);
    void render(const Matrix& parentMatrix, double scale, double parentAlpha) override;
    bool usesAtlas(const QuelTextureAtlas& atlas) const override;

protected:
    void bind() override;
    void dispose() override;

private:
    int capacity() const { return static_cast<int>(mParticles.size()); }
    void createGpuParticles();
    void createBuffers();
    void rewriteStopTimes(double duration);
    void followTarget();
    void countDown(double dt);
    void finish();
    void prepareGpuDraw(GpuContext& gpu);

    void createCpuParticles();
    void stepCpuParticles(double dt);
    void retireCpuParticles(double dt);
    void emitCpuParticles(double dt);
    void writeCpuQuad(int index);
    bool prepareCpuDraw(GpuContext& gpu);
    void renderFrames(const Matrix& transform);

    Ref<QuelEmitterConfig> mConfig;
    bool mUseGPU = FORCE_GPU;
    std::vector<Particle> mParticles;
    VertexData mVertexData;
    Ref<GpuVertexBuffer> mVertexBuffer;
    Ref<GpuIndexBuffer> mIndexBuffer;
    bool radial = false;
    int mNumParticles = 0;
    int mMaxParticles = 0;
    double mEmissionRate;
    double mEmissionTime = 0;
    // Time in which the CPU mode has yet to emit.
    double unspentTime = 0;
    // From `start` until the run has ended.
    bool inRun = false;
    bool mAutoRemove = false;
    Weak<Tweenable> mFollow;
    Callback<> mOnDone;
    // Let go when the emitter is taken off the stage, since it usually holds the emitter in turn.
    Ref<Object> doneTarget;
    Ref<QuelImage> mMask;
    Ref<ParticleFrames> mFrames;
};

} // namespace quelmar
