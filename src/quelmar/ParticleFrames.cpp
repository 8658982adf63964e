/*
 * Draws a particle's picture ahead of time into one target texture, at a fixed number of rotations
 * and ages, so that a particle can be shown by picking a frame. make refuses emitters whose look
 * cannot be reduced to such frames. turnStep and ageStep turn a particle's state into step
 * numbers, from which frame gives the corners within the target. ready must have returned true for
 * the stage before the texture is used: it waits for the art, builds the target and redraws it
 * when it has become outdated.
 */
#include "quelmar/ParticleFrames.h"

#include "quelmar/QuelEmitterConfig.h"
#include "quelmar/QuelProgram.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelTexture.h"
#include "quelmar/QuelTextureAtlas.h"
#include "quelmar/QuelTextureBinding.h"
#include "quelmar/QuelTextureSource.h"
#include "quelmar/QuelUtils.h"
#include "runtime/gpu/GpuContext.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {

// Clear pixels around each frame, so that smooth sampling at its edges takes in none of its neighbours.
constexpr int GAP = 1;

// Counts a setting that is not a number as 0, since it would otherwise spread through every sum
// and upset the comparisons.
double known(double value) {
    return std::isnan(value) ? 0 : value;
}

bool varies(const ColorArgb& variance) {
    return known(variance.red) != 0 || known(variance.green) != 0 || known(variance.blue) != 0 ||
           known(variance.alpha) != 0;
}

double screenDensity() {
    return QuelUtils::ScreenPixelDensity > 0 ? QuelUtils::ScreenPixelDensity : 1;
}

// Gathers the colours that the frames are drawn with, so that ready can notice a change by
// comparing them.
std::array<double, 8> colorsOf(const QuelEmitterConfig& config) {
    const ColorArgb& from = config.mStartColor;
    const ColorArgb& to = config.mEndColor;
    return {from.red, from.green, from.blue, from.alpha, to.red, to.green, to.blue, to.alpha};
}

// The frame program's second constant: whether the colour takes the particle's alpha, and whether alpha is kept, so
// that ordinary premultiplied blending of the frame gives what the particle's own blending gave.
std::optional<Vec4> blendingOf(const QuelEmitterConfig& config) {
    using enum BlendFactor;
    const BlendFactor source = config.mBlendFactorSource;
    const BlendFactor destination = config.mBlendFactorDestination;
    const bool bySourceAlpha = source == sourceAlpha;
    if (!bySourceAlpha && source != one)
        return std::nullopt;
    // Additive: the frame's alpha is written as 0, so premultiplied blending, which adds the
    // destination times one minus alpha, leaves the destination whole.
    if (destination == one)
        return vec4(bySourceAlpha ? 1 : 0, 0, 0, 0);
    // Here alpha must survive in the frame, because it decides how much of the destination is
    // covered.
    if (destination == oneMinusSourceAlpha)
        return vec4(bySourceAlpha ? 1 : 0, 1, 0, 0);
    return std::nullopt;
}

} // namespace

Ref<ParticleFrames> ParticleFrames::make(const Ref<QuelEmitterConfig>& config, const Ref<QuelTexture>& texture,
                                         const Steps& steps) {
    // Written as a negation so that a period that is not a number is refused as well.
    if (!config || !texture || steps.turns < 1 || steps.ages < 1 || !(steps.period > 0))
        return nullptr;
    // Colours that vary from particle to particle cannot share frames. draw dereferences
    // blendingOf without a check, so the config must keep blend factors that pass here.
    if (varies(config->mStartColorVariance) || varies(config->mEndColorVariance) || !blendingOf(*config))
        return nullptr;
    // Qualified, because plain `make` would find this very method.
    return runtime::make<ParticleFrames>(config, texture, steps);
}

ParticleFrames::ParticleFrames(const Ref<QuelEmitterConfig>& config, const Ref<QuelTexture>& texture,
                               const Steps& steps)
    : _config(config), _texture(texture), _steps(steps) {
    // A particle turns from its start to its end, so it never leaves the span between their extremes.
    const QuelEmitterConfig& c = *config;
    const double startSpread = std::abs(known(c.mStartRotationVariance));
    const double endSpread = std::abs(known(c.mEndRotationVariance));
    // A start of 0 give or take 0.5 and an end of 1 give or take 0.25 span -0.5 to 1.25, which is
    // 1.75.
    const double low = std::min(known(c.mStartRotation) - startSpread, known(c.mEndRotation) - endSpread);
    const double high = std::max(known(c.mStartRotation) + startSpread, known(c.mEndRotation) + endSpread);
    // Once the span covers a whole period, each look of the picture can occur, so the steps go
    // round one period from 0.
    _wraps = steps.anyTurn || high - low >= steps.period;
    _firstTurn = _wraps ? 0 : low;
    _turnSpan = _wraps ? steps.period : high - low;

    const double width = texture->Width();
    const double height = texture->Height();
    if (steps.round) {
        // A round picture grows no wider when turned, so its longer side is enough.
        _reach = std::max(width, height);
    } else {
        for (int step = 0; step < steps.turns; ++step) {
            const double turn = turnOf(step);
            // The upright box around the turned picture: 10 by 10 turned by 45 degrees needs about
            // 14.14 each way. The largest box over all steps sizes every cell.
            const double across = std::abs(width * std::cos(turn)) + std::abs(height * std::sin(turn));
            const double down = std::abs(width * std::sin(turn)) + std::abs(height * std::cos(turn));
            _reach = std::max({_reach, across, down});
        }
    }
    // Makes the grid nearly square: 10 turns at 3 ages are 30 frames, in 6 columns.
    _columns = static_cast<int>(std::ceil(std::sqrt(double(steps.turns) * steps.ages)));
    fit(screenDensity());
}

void ParticleFrames::fit(double density) {
    _density = density;
    _cell = std::max(1, static_cast<int>(std::ceil(_reach * density)));
}

int ParticleFrames::turnStep(double rotation) const {
    if (_wraps) {
        // fmod keeps the sign of the rotation, so a negative share is moved up by one below. With
        // a period of 6 and 8 steps, a rotation of -1.5 gives -0.25, then 0.75, then step 6.
        const double share = std::fmod(rotation, _turnSpan) / _turnSpan;
        const int step = static_cast<int>(std::lround((share < 0 ? share + 1 : share) * _steps.turns));
        // Rounding up at the end of the period gives the step count itself, which is step 0 again.
        return step % _steps.turns;
    }
    if (_steps.turns == 1 || !(_turnSpan > 0))
        return 0;
    const double share = (rotation - _firstTurn) / _turnSpan;
    // Both ends of the span have a step of their own, so 8 steps over 1.75 lie 0.25 apart. From
    // -0.5, a rotation of 0 falls on step 2.
    return std::clamp(static_cast<int>(std::lround(share * (_steps.turns - 1))), 0, _steps.turns - 1);
}

int ParticleFrames::ageStep(double lifeShare) const {
    // A share of 1, at the very end of life, would land one past the last step and is clamped to
    // it.
    const int step = static_cast<int>(std::floor(known(lifeShare) * _steps.ages));
    return std::clamp(step, 0, _steps.ages - 1);
}

// The inverse of turnStep, and it must stay so, or particles would show frames drawn at another
// angle. A single step that does not wrap takes the middle of the span.
double ParticleFrames::turnOf(int step) const {
    if (_wraps)
        return _turnSpan * step / _steps.turns;
    return _steps.turns == 1 ? _firstTurn + _turnSpan / 2 : _firstTurn + _turnSpan * step / (_steps.turns - 1);
}

double ParticleFrames::ageOf(int step) const {
    // A frame shows the middle of its stretch of life: 4 steps stand for 0.125, 0.375, 0.625 and
    // 0.875.
    return (step + 0.5) / _steps.ages;
}

std::pair<Point, Point> ParticleFrames::frame(int turn, int age) const {
    // The turns of one age follow each other, then those of the next. With 10 turns and 6 columns,
    // turn 3 of age 1 is index 13, in column 1 of row 2. A cell of 15 has a pitch of 17 and so
    // starts at 18, 35.
    const int index = age * _steps.turns + turn;
    const int pitch = _cell + 2 * GAP;
    const int column = index % _columns;
    const int row = index / _columns;
    const double left = column * pitch + GAP;
    const double top = row * pitch + GAP;
    // Without a target the divisor is 1, and the corners come out in pixels.
    const double width = _target.source() ? _target.source()->textureWidth() : 1;
    const double height = _target.source() ? _target.source()->textureHeight() : 1;
    return {{left / width, top / height}, {(left + _cell) / width, (top + _cell) / height}};
}

runtime::GpuTexture* ParticleFrames::texture() const {
    return _target.source() ? _target.source()->texture().get() : nullptr;
}

bool ParticleFrames::ready(QuelStage& stage) {
    if (!stage.Context)
        return false;
    // Frames drawn before the art is uploaded would lack the picture and still count as drawn.
    const QuelTextureBinding* art = _texture->Atlas->bind(stage);
    if (!art || !art->TextureUploaded)
        return false;
    const double density = screenDensity();
    // The cell size depends on the density, so the old target no longer fits and is given up
    // before fit.
    if (density != _density) {
        dispose();
        fit(density);
    }
    if (!_target.source()) {
        const int pitch = _cell + 2 * GAP;
        // Rounds up, so that a last row that is only partly filled still gets its space.
        const int rows = (_steps.turns * _steps.ages + _columns - 1) / _columns;
        _target.make(_columns * pitch, rows * pitch, density);
    }
    if (!_target.bind(stage))
        return false;
    // A different texture object holds none of the frames, and changed colours make the existing
    // ones outdated.
    if (_drawnInto != _target.source()->texture() || _drawnColors != colorsOf(*_config))
        draw(stage);
    return true;
}

// Each frame is the particle as its program coloured it, turned and aged to the frame's step, replacing what was
// there.
void ParticleFrames::draw(QuelStage& stage) {
    GpuContext& gpu = *stage.Context;
    const QuelTextureBinding& art = *_texture->Atlas->bind(stage);
    // The stage may be in the middle of drawing with a scissor. It is put aside here and restored
    // after the block has ended the target scope.
    const std::optional<Rectangle> scissor = stage.getScissorRect();
    stage.setScissorRect(std::nullopt);
    {
        const GpuContext::TargetScope scope(gpu, *_target.source()->texture());
        gpu.setScissorRectangle(std::nullopt);
        gpu.clear(0, 0, 0, 0);
        gpu.setProgram(QuelProgram::get(stage, QuelProgram::ParticleFrame));
        gpu.setBlendFactors(BlendFactor::one, BlendFactor::zero);
        gpu.setTextureAt(0, art.BaseTexture.get());
        gpu.setFragmentConstant(1, *blendingOf(*_config));
        const QuelTexture& t = *_texture;
        const double targetWidth = _target.source()->textureWidth();
        const double targetHeight = _target.source()->textureHeight();
        const ColorArgb& from = _config->mStartColor;
        const ColorArgb& to = _config->mEndColor;
        for (int age = 0; age < _steps.ages; ++age) {
            const double share = ageOf(age);
            const auto mix = [share](double start, double end) { return start + (end - start) * share; };
            gpu.setFragmentConstant(0, vec4(mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue),
                                            mix(from.alpha, to.alpha)));
            for (int turn = 0; turn < _steps.turns; ++turn) {
                const auto [topLeft, bottomRight] = frame(turn, age);
                // frame answers in shares of the texture, which are turned back into target pixels
                // here.
                const Point middle{(topLeft.x + bottomRight.x) / 2 * targetWidth,
                                   (topLeft.y + bottomRight.y) / 2 * targetHeight};
                const double angle = turnOf(turn);
                // The density is folded into both factors, so turning a corner also scales it from
                // texture units to pixels.
                const double cos = std::cos(angle) * _density;
                const double sin = std::sin(angle) * _density;
                std::array<float, GpuContext::QUAD_FLOATS> corners{};
                const std::array<Point, 4> uv{{{t.MinU, t.MinV}, {t.MaxU, t.MinV}, {t.MaxU, t.MaxV}, {t.MinU, t.MaxV}}};
                const std::array<Point, 4> offsets{{{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}};
                for (size_t corner = 0; corner < 4; ++corner) {
                    // Turned as a particle's corners are, y downward.
                    const double x = offsets[corner].x * t.Width();
                    const double y = offsets[corner].y * t.Height();
                    const double px = middle.x + x * cos - y * sin;
                    const double py = middle.y + x * sin + y * cos;
                    // Maps pixels to clip space: 0 becomes -1 and the full width becomes 1. The
                    // next line flips y, so that the top row lies at 1.
                    corners[corner * 4] = static_cast<float>(px / targetWidth * 2 - 1);
                    corners[corner * 4 + 1] = static_cast<float>(1 - py / targetHeight * 2);
                    corners[corner * 4 + 2] = static_cast<float>(uv[corner].x);
                    corners[corner * 4 + 3] = static_cast<float>(uv[corner].y);
                }
                gpu.drawQuad(corners);
            }
        }
    }
    stage.setScissorRect(scissor);
    // Noted once all frames are drawn, so that ready skips the work until the texture or the
    // colours differ.
    _drawnInto = _target.source()->texture();
    _drawnColors = colorsOf(*_config);
    ++_drawings;
}

// The object stays usable: the next ready builds a new target and draws into it.
void ParticleFrames::dispose() {
    _target.release();
    _drawnInto = nullptr;
}

} // namespace quelmar
