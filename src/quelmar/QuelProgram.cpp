/*
 * Keeps the shader sources and builds a GPU program from them when one is first asked for. A name
 * is turned into a recipe of two sources, some switches and a filter; the switches become #define
 * lines in front of both sources, so one source serves several programs. The finished programs sit
 * in a table by stage and name, which must have been set up by init before the first get. Callers
 * choose a name through textured or masked, or give it directly.
 */
#include "quelmar/QuelProgram.h"

#include "quelmar/QuelStage.h"
#include "runtime/gpu/GpuContext.h"

#include <fmt/format.h>

namespace quelmar {

namespace {

// The number of Sampling values, and so the length of each run of names that share a colour
// treatment. The order of the enum Name depends on it.
constexpr int SAMPLING_KINDS = 4;

// Put in front of every vertex source by build. Each row of the matrix is dotted with the point,
// and z and w are fixed at 0 and 1, so drawing is flat.
constexpr std::string_view VertexHelpers = R"(
vec4 transformed(vec4 p, vec4 row0, vec4 row1) { return vec4(dot(row0, p), dot(row1, p), 0.0, 1.0); }
)";

constexpr std::string_view PlainVertCode = R"(
void main() { setPosition(transformed(a0, c[0], c[1])); }
)";

// With COLORED, MASKED, both or neither.
constexpr std::string_view TexturedVertCode = R"(
out vec2 uv;
#ifdef COLORED
out vec4 tint;
#endif
#ifdef MASKED
out vec2 maskUv;
#endif
void main() {
    vec4 position = transformed(a0, c[0], c[1]);
    setPosition(position);
    uv = a1.xy;
#ifdef COLORED
    tint = a2;
#endif
#ifdef MASKED
    maskUv = transformed(position, c[4], c[5]).xy;
#endif
}
)";

// With RADIAL or without. The streams are those of `VertexData`.
constexpr std::string_view ParticleVertCode = R"(
out vec2 uv;
out vec4 tint;
void main() {
    float now = c[9].x;
    float age = fract((now - a3.x) / a3.y) * a3.y;
    bool shown = now >= a3.x && now < a3.z;
#ifdef RADIAL
    vec2 polar = a0.xy + a7.xy * age;
    vec2 center = c[10].xy - polar.y * vec2(cos(polar.x), sin(polar.x));
    shown = shown && polar.y >= c[10].w;
#else
    vec2 center = a0.xy + c[8].xy * age * age + a7.xy * age;
#endif
    float angle = a5.y + a7.w * age;
    vec2 offset = a4.xy * (shown ? a5.x + a7.z * age : 0.0);
    vec2 corner = center + offset.x * vec2(cos(angle), sin(angle)) + offset.y * vec2(-sin(angle), cos(angle));
    setPosition(transformed(vec4(corner, 0.0, 1.0), c[0], c[1]));
    uv = a1.xy;
    tint = a2 + a6 * age;
}
)";

constexpr std::string_view BlurVertCode = R"(
out vec2 uv;
out vec4 nearTaps;
out vec4 farTaps;
void main() {
    setPosition(transformed(a0, c[0], c[1]));
    uv = a1.xy;
    nearTaps = vec4(uv - c[4].xy, uv + c[4].xy);
    farTaps = vec4(uv - c[4].zw, uv + c[4].zw);
}
)";

// The constant is written out unchanged, so a caller that blends with premultiplied alpha must
// multiply it in first, as QuelRect does.
constexpr std::string_view PlainFragCode = R"(
void main() { color = k[0]; }
)";

// With any of MULT, ADD and MASKED.
constexpr std::string_view TexturedFragCode = R"(
in vec2 uv;
#ifdef MASKED
in vec2 maskUv;
#endif
void main() {
    vec4 texel = texture(sampler0, uv);
    vec4 result = texel;
#ifdef MULT
    result *= k[0];
#endif
#ifdef ADD
    result += k[1] * texel.a;
#endif
#ifdef MASKED
    vec2 inside = step(k[4].xy, maskUv) * (1.0 - step(k[4].zw, maskUv));
    result *= clamp(texture(sampler1, maskUv) * inside.x * inside.y * k[2] + k[3], 0.0, 1.0);
#endif
    color = result;
}
)";

// With MASKED or without.
constexpr std::string_view ParticleFragCode = R"(
in vec2 uv;
in vec4 tint;
#ifdef MASKED
in vec2 maskUv;
#endif
void main() {
    vec4 particle = texture(sampler0, uv) * tint;
#ifdef MASKED
    vec4 mask = texture(sampler1, clamp(maskUv, k[4].xy, k[4].zw));
    color = particle * clamp(mask.a * k[0].a + k[1].a, 0.0, 1.0);
#else
    color = clamp(particle, 0.0, 1.0);
#endif
}
)";

// The particle coloured at its age by k0, as it is to be laid over what lies beneath with premultiplied blending: k1.x
// is 1 where the particle's own blending weighed its colour by its alpha, and k1.y 0 where it kept what lay beneath.
constexpr std::string_view ParticleFrameFragCode = R"(
in vec2 uv;
void main() {
    vec4 particle = clamp(texture(sampler0, uv) * k[0], 0.0, 1.0);
    color = vec4(particle.rgb * mix(1.0, particle.a, k[1].x), particle.a * k[1].y);
}
)";

// With TINTED or without.
constexpr std::string_view BlurFragCode = R"(
in vec2 uv;
in vec4 nearTaps;
in vec4 farTaps;
void main() {
    vec4 sum = k[0].x * texture(sampler0, uv)
             + k[0].y * (texture(sampler0, nearTaps.xy) + texture(sampler0, nearTaps.zw))
             + k[0].z * (texture(sampler0, farTaps.xy) + texture(sampler0, farTaps.zw));
#ifdef TINTED
    color = vec4(k[1].rgb, 1.0) * sum.a * k[1].a;
#else
    color = sum;
#endif
}
)";

// The views point at string literals, so a recipe may be copied and returned freely.
struct Recipe {
    std::string_view vertexCode;
    std::string_view fragmentCode;
    std::vector<std::string_view> switches = {};
    TextureFilter filter = TextureFilter::linear;
};

// Reads the switches out of the number of the name, the reverse of QuelProgram::textured.
// LinearTexturedTintedMultAdd is 13: 13 / 4 = 3 sets both bits, for MULT and ADD, and 13 % 4 = 1
// is Linear.
Recipe texturedRecipe(QuelProgram::Name name) {
    Recipe recipe{TexturedVertCode, TexturedFragCode};
    const int treatment = name / SAMPLING_KINDS;
    if (treatment & 1)
        recipe.switches.push_back("MULT");
    if (treatment & 2)
        recipe.switches.push_back("ADD");
    // The compressed kinds keep the linear filter of the default.
    if (static_cast<QuelProgram::Sampling>(name % SAMPLING_KINDS) == QuelProgram::Sampling::Nearest)
        recipe.filter = TextureFilter::nearest;
    return recipe;
}

// Names outside the textured family need a case of their own. One without it would fall through to
// texturedRecipe, which would read its number as a treatment and a sampling and build a textured
// program without complaint.
Recipe recipeFor(QuelProgram::Name name) {
    switch (name) {
    case QuelProgram::MaskedNearestTexturedTintedMultAdd:
        return {TexturedVertCode, TexturedFragCode, {"MASKED", "MULT", "ADD"}, TextureFilter::nearest};
    case QuelProgram::MaskedLinearTexturedTintedMultAdd:
        return {TexturedVertCode, TexturedFragCode, {"MASKED", "MULT", "ADD"}};
    case QuelProgram::Plain: return {PlainVertCode, PlainFragCode};
    // COLORED is required here, because the particle fragment source reads tint in all its
    // variants; ParticleVertCode writes it without a switch.
    case QuelProgram::Particle: return {TexturedVertCode, ParticleFragCode, {"COLORED"}};
    case QuelProgram::MaskedParticle: return {TexturedVertCode, ParticleFragCode, {"COLORED", "MASKED"}};
    case QuelProgram::GravityParticle: return {ParticleVertCode, ParticleFragCode};
    case QuelProgram::RadialParticle: return {ParticleVertCode, ParticleFragCode, {"RADIAL"}};
    case QuelProgram::ParticleFrame: return {TexturedVertCode, ParticleFrameFragCode};
    case QuelProgram::Blur: return {BlurVertCode, BlurFragCode};
    case QuelProgram::TintedBlur: return {BlurVertCode, BlurFragCode, {"TINTED"}};
    default: return texturedRecipe(name);
    }
}

// Both stages get the same defines, since a switch such as MASKED adds an output to the vertex
// source and the matching input to the fragment source. The defines come first so that the #ifdef
// lines below see them.
Ref<GpuProgram> build(GpuContext& context, const Recipe& recipe) {
    std::string defines;
    for (const std::string_view name : recipe.switches)
        defines += fmt::format("#define {}\n", name);
    Ref<GpuProgram> program = context.createProgram();
    program->upload(fmt::format("{}{}{}", defines, VertexHelpers, recipe.vertexCode),
                    fmt::format("{}{}", defines, recipe.fragmentCode), recipe.filter);
    return program;
}

using ProgramBindings = std::array<Ref<GpuProgram>, QuelProgram::COUNT>;

// By stage id.
std::vector<ProgramBindings> Bindings;

} // namespace

// Makes room for one stage id, 0, and leaves an existing table alone, so a later stage does not
// lose programs already built.
void QuelProgram::init() {
    if (Bindings.empty())
        Bindings.resize(1);
}

// Each entry is emptied as its program is disposed, which makes the next get build it again.
void QuelProgram::disposeAll() {
    for (ProgramBindings& programs : Bindings)
        for (Ref<GpuProgram>& program : programs)
            if (program)
                std::exchange(program, nullptr)->dispose();
}

// Builds the program if the entry is empty or its program was disposed, for which the stage must
// have a context. The table holds the reference, so callers should ask again for each drawing
// instead of keeping the pointer. A stage id outside the table throws.
GpuProgram* QuelProgram::get(const QuelStage& stage, Name name) {
    Ref<GpuProgram>& program = Bindings.at(stage.StageID)[name];
    if (!program || program->isDisposed())
        program = build(*stage.Context, recipeFor(name));
    return program.get();
}

// Bit 1 of the treatment stands for multiplying and bit 2 for adding: Linear with adding only
// gives 2 * 4 + 1 = 9, LinearTexturedTintedAdd.
QuelProgram::Name QuelProgram::textured(Sampling sampling, bool multiplies, bool adds) {
    const int treatment = (multiplies ? 1 : 0) + (adds ? 2 : 0);
    return static_cast<Name>(treatment * SAMPLING_KINDS + static_cast<int>(sampling));
}

// The masked programs always multiply and add, so a caller without tints must still set neutral
// ones: ones in k0 and zeros in k1.
QuelProgram::Name QuelProgram::masked(Sampling sampling) {
    if (sampling == Sampling::Compressed || sampling == Sampling::CompressedAlpha)
        throw Error("mask not supported for compressed textures");
    return sampling == Sampling::Linear ? MaskedLinearTexturedTintedMultAdd : MaskedNearestTexturedTintedMultAdd;
}

} // namespace quelmar
