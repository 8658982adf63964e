/*
 * Lays particles out as floats, four vertices to a particle, for a vertex stage that moves them by
 * time. The init methods compute what a particle needs and pass it through the setters to write(),
 * which turns a vertex and element into a position in one flat vector and extends it when needed.
 * The radial form rewrites a copy of the particle and reuses the gravity form.
 */
#include "quelmar/VertexData.h"

#include "quelmar/Particle.h"
#include "quelmar/QuelTexture.h"

namespace quelmar {

VertexData::VertexData(int numVertices, int elementsPerVertex, bool premultipliedAlpha)
    : mPremultipliedAlpha(premultipliedAlpha), mNumElementsPerVertex(elementsPerVertex) {
    setNumVertices(numVertices);
}

void VertexData::append(const VertexData& other) {
    // Vertices of another size would shift all that follow them, so a mismatch throws before
    // anything is added.
    if (other.mNumElementsPerVertex != mNumElementsPerVertex)
        throw Error("append VectorData mismatch");
    mRawData.insert(mRawData.end(), other.mRawData.begin(), other.mRawData.end());
}

void VertexData::setQuadColor(int vertex, double r, double g, double b, double a) {
    for (int corner = 0; corner < CORNERS; ++corner)
        setColor(vertex + corner, r, g, b, a);
}

void VertexData::setQuadTexCoords(int vertex, const QuelTexture& texture) {
    // The low bit of the corner picks the column and the high bit the row: corner 2 is the bottom
    // left, with MinU and MaxV.
    for (int corner = 0; corner < CORNERS; ++corner)
        setTexCoords(vertex + corner, corner % 2 ? texture.MaxU : texture.MinU,
                     corner / 2 ? texture.MaxV : texture.MinV);
}

void VertexData::initGravityParticle(int particleIndex, const Particle& particle, const QuelTexture& texture,
                                     double startTime, double stopTime) {
    const int first = particleIndex * CORNERS;
    setQuadColor(first, particle.red, particle.green, particle.blue, particle.alpha);
    setQuadTexCoords(first, texture);
    for (int corner = 0; corner < CORNERS; ++corner) {
        const int vertex = first + corner;
        // All four corners get the same position; the offsets written below are what spread them
        // into a quad.
        setPosition(vertex, particle.x, particle.y, 0);
        // Three values in a row fill the elements 9, 10 and 11: start time, lifetime and stop
        // time.
        write(vertex, STARTTIME_OFFSET, {startTime, particle.totalTime, stopTime});
        const int column = corner % 2;
        const int row = corner / 2;
        // Measured from the centre: a texture 32 wide gives -16 on the left and 16 on the right.
        write(vertex, OFFSETX_OFFSET, {(column - 0.5) * texture.Width(), (row - 0.5) * texture.Height()});
        write(vertex, SCALE_OFFSET, {particle.scale, particle.rotation});
        write(vertex, COLORDELTA_OFFSET,
              {particle.redDelta, particle.greenDelta, particle.blueDelta, particle.alphaDelta});
        write(vertex, POSITIONDELTA_OFFSET, {particle.velocityX, particle.velocityY});
        write(vertex, SCALEDELTA_OFFSET, {particle.scaleDelta, particle.rotationDelta});
    }
}

void VertexData::initRadialParticle(int particleIndex, const Particle& particle, const QuelTexture& texture,
                                    double startTime, double stopTime) {
    // The layouts differ only in that position and velocity are polar.
    Particle polar = particle;
    // From here x holds an angle and y a radius, and the velocities are their rates of change.
    polar.x = particle.emitRotation;
    polar.y = particle.emitRadius;
    polar.velocityX = particle.emitRotationDelta;
    polar.velocityY = particle.emitRadiusDelta;
    initGravityParticle(particleIndex, polar, texture, startTime, stopTime);
}

void VertexData::write(int vertex, int firstElement, std::initializer_list<double> values) {
    if (vertex >= numVertices())
        setNumVertices(vertex + 1);
    // With 24 elements per vertex, element 3 of vertex 5 lies at 5 * 24 + 3 = 123. A list of
    // values too long for its vertex runs on into the next one, and at() throws only past the end
    // of the store.
    size_t position = size_t(vertex) * mNumElementsPerVertex + firstElement;
    for (const double value : values)
        mRawData.at(position++) = static_cast<float>(value);
}

} // namespace quelmar
