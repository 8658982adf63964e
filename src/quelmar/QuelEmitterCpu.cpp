// The emitter's other mode, in which particles are stepped here and their quads rebuilt every frame.
#include "quelmar/QuelEmitter.h"

#include "quelmar/ParticleFrames.h"
#include "quelmar/QuelStage.h"
#include "quelmar/TexturedDraw.h"
#include "runtime/gpu/GpuContext.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

// Texture coordinates do not depend on which particle uses a slot, so they are written once here
// and writeCpuQuad leaves them alone.
void QuelEmitter::createCpuParticles() {
    mNumParticles = 0;
    for (int index = 0; index < capacity(); ++index)
        mVertexData.setQuadTexCoords(index * VertexData::CORNERS, *mTexture);
}

// Retiring comes first: it frees slots for new particles, and it does not step these a second
// time, as emitCpuParticles has already aged them.
void QuelEmitter::stepCpuParticles(double dt) {
    retireCpuParticles(dt);
    if (running()) {
        emitCpuParticles(dt);
        // Held at zero, unlike in GPU mode, because here the end of the run shows in the count of
        // live particles.
        mEmissionTime = std::max(mEmissionTime - dt, 0.0);
    }
    // Returns at once, since finish may take the emitter off the stage, which clears the particles
    // that the loop below reads.
    if (inRun && mNumParticles == 0 && !running())
        return finish();
    for (int index = 0; index < mNumParticles && !mFrames; ++index)
        writeCpuQuad(index);
}

// Live particles fill the slots below mNumParticles without gaps. With 5 alive and slot 1 spent,
// slot 4 is swapped in and the count drops to 4; the index stays, because the particle now in slot
// 1 has not been stepped yet.
void QuelEmitter::retireCpuParticles(double dt) {
    for (int index = 0; index < mNumParticles;) {
        Particle& particle = mParticles[index];
        if (particle.currentTime < particle.totalTime) {
            mConfig->advanceParticle(particle, *this, dt);
            ++index;
        } else {
            std::swap(particle, mParticles[--mNumParticles]);
        }
    }
}

void QuelEmitter::emitCpuParticles(double dt) {
    const double interval = 1 / mEmissionRate;
    // A negative interval would keep the loop below from ending; the negated test also catches
    // not-a-number.
    if (!(interval > 0))
        return;
    // At an interval of 0.004, a step of 0.01 with nothing left over makes particles aged 0.01,
    // 0.006 and 0.002, and carries -0.002 into the next frame. Ageing them at birth spreads them
    // evenly instead of in clumps.
    for (unspentTime += dt; unspentTime > 0; unspentTime -= interval) {
        // The time is spent even when no slot is free, so no burst follows once slots open up.
        if (mNumParticles == capacity())
            continue;
        Particle& particle = mParticles[mNumParticles++];
        mConfig->initParticle(particle, *this);
        mConfig->advanceParticle(particle, *this, unspentTime);
        mMaxParticles = std::max(mMaxParticles, mNumParticles);
    }
}

void QuelEmitter::writeCpuQuad(int index) {
    const Particle& particle = mParticles[index];
    // Scaling, then turning, then moving lets the unit square turn about its own centre. Corners
    // go row by row, as PARTICLE_TRIANGLES expects.
    Matrix placement;
    placement.scale(mTexture->Width() * particle.scale, mTexture->Height() * particle.scale);
    placement.rotate(particle.rotation);
    placement.translate(particle.x, particle.y);

    const int first = index * VertexData::CORNERS;
    mVertexData.setQuadColor(first, particle.red, particle.green, particle.blue, particle.alpha);
    for (int corner = 0; corner < VertexData::CORNERS; ++corner) {
        const int column = corner % 2;
        const int row = corner / 2;
        const Point point = placement.transformPoint({column - 0.5, row - 0.5});
        mVertexData.setPosition2D(first + corner, point.x, point.y);
    }
}

bool QuelEmitter::prepareCpuDraw(GpuContext& gpu) {
    const QuelStage& stage = *currentStage();
    // Without a usable mask nothing is drawn in this frame, rather than the particles unmasked.
    if (mMask && !applyMaskImage(stage, *mMask, 0))
        return false;
    mVertexBuffer->upload(mVertexData.rawData());
    gpu.setProgram(QuelProgram::get(stage, mMask ? QuelProgram::MaskedParticle : QuelProgram::Particle));
    return true;
}

// Upright, from the frame's texture, and laid over what lies beneath as the frames were drawn to be; neighbouring
// particles share one draw. An emitter turned on the screen turns its particles' looks, from frames that go round,
// while their quads stay upright.
void QuelEmitter::renderFrames(const Matrix& transform) {
    QuelStage& stage = *currentStage();
    if (!stage.Context)
        return dispose();
    if (!mFrames->ready(stage))
        return;
    GpuContext& gpu = context();
    gpu.setProgram(QuelProgram::get(stage, QuelProgram::LinearTextured));
    // These factors suit colours already multiplied by alpha; the blend factors of the description
    // are not used here.
    gpu.setBlendFactors(BlendFactor::one, BlendFactor::oneMinusSourceAlpha);
    gpu.setTextureAt(0, mFrames->texture());
    const double half = mFrames->side() / 2;
    // In the viewport's pixels, where a turn is a turn and not a skew.
    Matrix pixels = transform;
    pixels.concat(stage.InverseModelView);
    // A mirrored emitter has a negative determinant and takes the plain path, as do frames that do
    // not go round.
    const bool turned = (pixels.b != 0 || pixels.c != 0) && pixels.determinant() > 0 && mFrames->wraps();
    // For a quarter turn at double size, turn is PI / 2 and grow is the root of 4, so 2. The turn
    // goes into the choice of frame and the growth into the quad.
    const double turn = turned ? std::atan2(pixels.b, pixels.a) : 0;
    const double grow = turned ? std::sqrt(pixels.determinant()) : 1;
    for (int index = 0; index < mNumParticles; ++index) {
        const Particle& particle = mParticles[index];
        const double reach = half * particle.scale;
        // Also skips a scale that is not a number.
        if (!(reach > 0))
            continue;
        const auto [minUv, maxUv] = mFrames->frame(mFrames->turnStep(particle.rotation + turn),
                                                   mFrames->ageStep(particle.currentTime / particle.totalTime));
        const std::array<Point, 4> uv{{minUv, {maxUv.x, minUv.y}, maxUv, {minUv.x, maxUv.y}}};
        const Point centre = pixels.transformPoint({particle.x, particle.y});
        std::array<float, GpuContext::QUAD_FLOATS> corners{};
        // Corners go round the quad here, not row by row as in writeCpuQuad, and must match the
        // order of uv. When turned, they are set out upright in pixels and then taken back through
        // ModelView.
        for (size_t corner = 0; corner < uv.size(); ++corner) {
            const double across = corner == 1 || corner == 2 ? 1 : -1;
            const double down = corner >= 2 ? 1 : -1;
            const Point placed =
                turned
                    ? stage.ModelView.transformPoint({centre.x + across * reach * grow, centre.y + down * reach * grow})
                    : transform.transformPoint({particle.x + across * reach, particle.y + down * reach});
            corners[corner * 4] = static_cast<float>(placed.x);
            corners[corner * 4 + 1] = static_cast<float>(placed.y);
            corners[corner * 4 + 2] = static_cast<float>(uv[corner].x);
            corners[corner * 4 + 3] = static_cast<float>(uv[corner].y);
        }
        gpu.drawQuad(corners);
    }
}

} // namespace quelmar
