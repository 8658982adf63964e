// The renderer's only source of GPU programs: each is built on first request and kept per stage.
#pragma once

#include "quelmar/Prelude.h"

namespace runtime {
class GpuProgram;
}

namespace quelmar {

class QuelStage;

// Registers: c0-c3 the transform, k0 the multiply tint, k1 the add tint. The masked programs add c4-c7 (clip space
// to mask coordinates), the mask's tints and k4 (its rectangle).
class QuelProgram {
public:
    // The textured family comes first, ordered by colour treatment and then by `Sampling`.
    enum Name {
        NearestTextured,
        LinearTextured,
        CompressedTextured,
        CompressedAlphaTextured,
        NearestTexturedTintedMult,
        LinearTexturedTintedMult,
        CompressedTexturedTintedMult,
        CompressedAlphaTexturedTintedMult,
        NearestTexturedTintedAdd,
        LinearTexturedTintedAdd,
        CompressedTexturedTintedAdd,
        CompressedAlphaTexturedTintedAdd,
        NearestTexturedTintedMultAdd,
        LinearTexturedTintedMultAdd,
        CompressedTexturedTintedMultAdd,
        CompressedAlphaTexturedTintedMultAdd,
        MaskedNearestTexturedTintedMultAdd,
        MaskedLinearTexturedTintedMultAdd,
        Plain,
        Particle,
        MaskedParticle,
        GravityParticle,
        RadialParticle,
        // Draws a particle's frame for an emitter that draws from frames drawn in advance.
        ParticleFrame,
        Blur,
        TintedBlur,
    };
    static constexpr int COUNT = TintedBlur + 1;

    enum class Sampling { Nearest, Linear, Compressed, CompressedAlpha };

    QuelProgram() = delete;

    static void init();
    // Frees the programs of every stage; the next request builds them again.
    static void disposeAll();

    static GpuProgram* get(const QuelStage& stage, Name name);

    // The cheapest program of the textured family that does what is asked.
    static Name textured(Sampling sampling, bool multiplies, bool adds);
    // Throws for the compressed kinds.
    static Name masked(Sampling sampling);
};

} // namespace quelmar
