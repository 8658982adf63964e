/*
 * Draws an element into a pass texture, then blurs it in passes along x and after that along y,
 * the last one writing to the target. The render call creates its buffers and textures when
 * needed, lifts the stage's clipping, draws the element with a margin and runs the passes. Each
 * pass sets its own Gaussian weights and offsets, and a colour, if set, is applied only at the
 * end. The buildGlow function wraps all this into an image that can stand behind the element.
 */
#include "quelmar/BlurFilter.h"

#include "quelmar/QuelRect.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelTextureSource.h"
#include "quelmar/QuelUtils.h"
#include "quelmar/TexturedDraw.h"
#include "runtime/gpu/GpuContext.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {

// The standard deviation of a full pass, in texels.
constexpr double MAX_SIGMA = 2;
constexpr double LEAST_BLUR = 0.001;
constexpr int BASE_MARGIN = 3;
constexpr int MIN_PASS_SIDE = 64;

int passesFor(double blur) {
    return toInt(std::ceil(blur));
}

// Maps the box onto the whole render target.
Matrix projectionOf(const Rectangle& box) {
    // The centre moves to 0 and each half side becomes 1, so in a box 200 wide x = -100 from the
    // centre lands on -1. The minus sign turns y from pointing down to pointing up.
    Matrix matrix;
    matrix.translate(-box.center().x, -box.center().y);
    matrix.scale(2 / box.width, -2 / box.height);
    return matrix;
}

// Puts the stage's clipping aside while drawing goes into a texture.
class ScissorScope {
public:
    ScissorScope(QuelStage& stage, const Matrix& transform) : stage(stage), previous(stage.getScissorRect()) {
        stage.ScissorTransform = transform;
        stage.setScissorRect(std::nullopt);
    }
    // The old rectangle comes back, but the transform returns to its default and not to a saved
    // value, so one scope inside another would lose the outer transform.
    ~ScissorScope() {
        stage.ScissorTransform = {};
        stage.setScissorRect(previous);
    }

private:
    QuelStage& stage;
    std::optional<Rectangle> previous;
};

} // namespace

BlurFilter::BlurFilter(double blurX, double blurY, double scale)
    : _blurX(std::max(0.0, blurX)), _blurY(std::max(0.0, blurY)), _scale(scale) {
    // Only the last pass writes to the target, so with no passes nothing would reach it. This tiny
    // blur forces one pass that practically copies.
    if (numPasses() == 0)
        _blurX = LEAST_BLUR;
}

int BlurFilter::getMarginX() const {
    // A blur of 1.5 takes 2 passes, which makes the margin 3 + 2 = 5.
    return BASE_MARGIN + passesFor(_blurX);
}

int BlurFilter::getMarginY() const {
    return BASE_MARGIN + passesFor(_blurY);
}

int BlurFilter::numPasses() const {
    return passesFor(_blurX) + passesFor(_blurY);
}

void BlurFilter::setColor(uint32_t color, double strength) {
    const ColorArgb tint = ColorArgb::fromRgb(color);
    _color = vec4(tint.red, tint.green, tint.blue, strength);
}

void BlurFilter::dispose() {
    release(_vertexBuffer);
    release(_indexBuffer);
    releasePassTextures();
}

void BlurFilter::releasePassTextures() {
    for (Ref<GpuTexture>& texture : _passTextures)
        release(texture);
    _passTextures.clear();
}

void BlurFilter::render(QuelElement& element, const Rectangle& bounds, RenderTextureSource& target, double alpha) {
    QuelStage& stage = *element.stage();
    updateBuffers(*stage.Context);
    updatePassTextures(*stage.Context, target.width(), target.height());
    const GpuTexture& first = getPassTexture(0);
    // Scales from the units of the bounds to pixels of the first pass texture, where the element
    // is drawn.
    const ScissorScope scissor(stage, {first.width / bounds.width, 0, 0, first.height / bounds.height, 0, 0});
    drawElement(stage, element, bounds, alpha);
    drawPasses(stage, target);
}

void BlurFilter::updateBuffers(GpuContext& context) {
    if (_vertexBuffer)
        return;
    std::vector<float> vertices;
    appendQuad(vertices, {0, 0, 1, 1}, {0, 0}, {1, 1});
    _vertexBuffer = createQuadVertices(context, vertices);
    _indexBuffer = createQuadIndices(context, 1);
}

void BlurFilter::updatePassTextures(GpuContext& context, int width, int height) {
    // Two textures serve any number of passes, since each pass reads one and writes the other. A
    // single pass reads its one texture and writes the target.
    const size_t count = numPasses() > 1 ? 2 : 1;
    if (_passTextures.size() == count)
        return;
    releasePassTextures();
    while (_passTextures.size() < count)
        _passTextures.push_back(
            context.createRectangleTexture(std::max(width, MIN_PASS_SIDE), std::max(height, MIN_PASS_SIDE), true));
}

GpuTexture& BlurFilter::getPassTexture(int pass) const {
    return *_passTextures[pass % _passTextures.size()];
}

void BlurFilter::drawElement(QuelStage& stage, QuelElement& element, const Rectangle& bounds, double alpha) {
    Rectangle box{0, 0, bounds.width, bounds.height};
    // Margins are in target pixels, so they are converted to stage units before the box grows.
    // With a scale of 2 and a stage density of 2, one pixel is one unit. The stage itself is drawn
    // without a margin.
    if (&element != &stage) {
        const double unitsPerPixel = _scale / (stage.scaleY() * stage.ContentScaleFactor);
        box.inflate(getMarginX() * unitsPerPixel, getMarginY() * unitsPerPixel);
    }
    const GpuContext::TargetScope scope(*stage.Context, getPassTexture(0));
    stage.Context->clear(0, 0, 0, 0);
    element.render(projectionOf(box), 1, alpha);
}

void BlurFilter::drawPasses(QuelStage& stage, RenderTextureSource& target) {
    GpuContext& context = *stage.Context;
    context.unbindInputs();
    useQuadVertices(context, _vertexBuffer);
    context.setVertexMatrix(0, projectionOf({0, 0, 1, 1}));
    // Each pass replaces what its target held, as the textures are reused and still contain
    // earlier passes.
    context.setBlendFactors(BlendFactor::one, BlendFactor::zero);
    context.setFragmentConstant(1, _color.value_or(Vec4()));
    for (int pass = 0; pass < numPasses(); ++pass) {
        const bool last = pass + 1 == numPasses();
        const GpuContext::TargetScope scope(context, last ? *target.texture() : getPassTexture(pass + 1));
        // Tinting waits for the last pass, so the earlier ones blur the element's own colours.
        context.setProgram(QuelProgram::get(stage, last && _color ? QuelProgram::TintedBlur : QuelProgram::Blur));
        context.setTextureAt(0, &getPassTexture(pass));
        updateParameters(context, pass, target.width(), target.height());
        context.drawTriangles(*_indexBuffer, 0, 2);
    }
    context.unbindInputs();
}

// Each linear tap reads two texels at once, so five taps make a Gaussian nine texels wide.
void BlurFilter::updateParameters(GpuContext& context, int pass, int width, int height) const {
    // The x passes come first. With blurX 1.5 and blurY 1, pass 0 has sigma 2, pass 1 has the
    // remaining 0.5 and so sigma 1, and pass 2 starts the y axis at sigma 2.
    const bool across = pass < _blurX;
    const double sigma = std::min(1.0, across ? _blurX - pass : _blurY - (pass - passesFor(_blurX))) * MAX_SIGMA;
    const double twiceVariance = 2 * sigma * sigma;
    std::array<double, 5> samples{};
    for (int distance = 0; distance < std::ssize(samples); ++distance)
        samples[distance] = std::exp(-distance * distance / twiceVariance) / std::sqrt(twiceVariance * PI);

    // The side samples count twice because the kernel is symmetric. Dividing by the sum keeps the
    // brightness although the Gaussian is cut off after four texels.
    const double sum = samples[0] + 2 * (samples[1] + samples[2] + samples[3] + samples[4]);
    const auto weight = [&](int first) { return (samples[first] + samples[first + 1]) / sum; };
    const auto offset = [&](int first) {
        const double moment = first * samples[first] + (first + 1) * samples[first + 1];
        // With a very small sigma the side samples underflow to 0, and the test avoids dividing by
        // that weight.
        return weight(first) > 0 ? moment / weight(first) / (across ? width : height) : 0;
    };
    context.setFragmentConstant(0, vec4(samples[0] / sum, weight(1), weight(3), 0));
    context.setVertexConstant(4, across ? vec4(offset(1), 0, offset(3), 0) : vec4(0, offset(1), 0, offset(3)));
}

Ref<QuelImage> BlurFilter::buildGlow(QuelElement& element, const Rectangle& bounds, uint32_t color, double strength,
                                     double blurX, double blurY, double scale) {
    const double screenDensity = QuelUtils::ScreenPixelDensity;
    // The filter lives only for this call and frees its buffers and pass textures on return, while
    // the image keeps the finished texture.
    BlurFilter filter(blurX * screenDensity, blurY * screenDensity, scale);
    filter.setColor(color, strength);
    const int marginX = filter.getMarginX();
    const int marginY = filter.getMarginY();

    const double density = screenDensity / scale;
    // The target holds the scaled element plus a margin on both sides. At screen density 1, scale
    // 2 and blurX 2, bounds 100 wide give 0.5 * 100 + 2 * 5 = 60 pixels.
    const auto source =
        make<RenderTextureSource>(density * bounds.width + 2 * marginX, density * bounds.height + 2 * marginY, density);
    const auto atlas = make<QuelTextureAtlas>(source);
    const Ref<QuelTexture> texture =
        atlas->addTexture("default", 0, 0, source->width(), source->height(), -marginX, -marginY);
    atlas->bind(element.stage());
    filter.render(element, bounds, *source);
    return make<QuelImage>(texture);
}

void BlurFilter::testGlow(QuelStage& stage, QuelTextureAtlas& atlas) {
    const auto square = stage.addChild(make<QuelRect>(100, 100, 0xFFFFFF));
    const auto squareGlow = buildGlow(*square, square->getBounds(&stage), 0xFF00FF, 1, 2, 2, 4);
    // Inserting at the square's own index puts the glow directly behind it.
    stage.addChildAt(squareGlow, stage.getChildIndex(square));
    square->setPosition(400, 400);
    squareGlow->setPosition(400, 400);

    const auto star = stage.addChild(make<QuelImage>(atlas.getTexture("challenge_star")));
    const auto starGlow = buildGlow(*star, star->getBounds(&stage), 0xFFAF00, 1, 2, 2, 2);
    stage.addChildAt(starGlow, stage.getChildIndex(star));
    star->setPosition(420, 420);
    starGlow->setPosition(star->position() + star->getBounds().topLeft());
}

} // namespace quelmar
