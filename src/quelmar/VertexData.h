// A store of floats in which particle vertices are laid out, vertex after vertex.
#pragma once

#include <span>
#include <vector>

namespace quelmar {

class QuelTexture;
struct Particle;

// A particle owns four vertices: top left, top right, bottom left, bottom right.
class VertexData {
public:
    // Three floats of position, four of colour and two of texture coordinates.
    static constexpr int ELEMENTS_PER_VERTEX_DEFAULT = 9;
    static constexpr int ELEMENTS_PER_VERTEX_PARTICLE = 24;
    static constexpr int CORNERS = 4;

    // Offsets count floats from the start of a vertex. Methods write neighbouring elements in one
    // go, so the order within a group must stay as it is.
    static constexpr int POSITION_OFFSET = 0;
    static constexpr int COLOR_OFFSET = 3;
    static constexpr int TEXCOORD_OFFSET = 7;
    // The default layout ends at element 8, so this element and those after it belong to particle
    // vertices only.
    static constexpr int STARTTIME_OFFSET = 9;
    static constexpr int LIFETIME_OFFSET = 10;
    static constexpr int STOPTIME_OFFSET = 11;
    static constexpr int OFFSETX_OFFSET = 12;
    static constexpr int OFFSETY_OFFSET = 13;
    static constexpr int SCALE_OFFSET = 14;
    static constexpr int ROTATION_OFFSET = 15;
    static constexpr int COLORDELTA_OFFSET = 16;
    static constexpr int POSITIONDELTA_OFFSET = 20;
    static constexpr int SCALEDELTA_OFFSET = 22;
    static constexpr int ROTATIONDELTA_OFFSET = 23;

    // The vertices begin as zeros.
    VertexData(int numVertices, int elementsPerVertex, bool premultipliedAlpha = false);

    // Adds the other store's vertices after these; throws when the two differ in elements per
    // vertex.
    void append(const VertexData& other);

    // A write past the end extends the store.
    void setValue(int vertex, int element, double value) { write(vertex, element, {value}); }
    // Unlike a write, a read past the end throws instead of extending the store.
    double getValue(int vertex, int element) const { return mRawData.at(vertex * mNumElementsPerVertex + element); }
    // Leaves the third element of the position as it was.
    void setPosition2D(int vertex, double x, double y) { write(vertex, POSITION_OFFSET, {x, y}); }
    void setPosition(int vertex, double x, double y, double z) { write(vertex, POSITION_OFFSET, {x, y, z}); }
    void setColor(int vertex, double r, double g, double b, double a) { write(vertex, COLOR_OFFSET, {r, g, b, a}); }
    // Here `vertex` is the first of four in a row, so particle 2 is reached with 8.
    void setQuadColor(int vertex, double r, double g, double b, double a);
    void setTexCoords(int vertex, double u, double v) { write(vertex, TEXCOORD_OFFSET, {u, v}); }
    void setQuadTexCoords(int vertex, const QuelTexture& texture);

    // Takes the index of a particle, not of a vertex, and needs ELEMENTS_PER_VERTEX_PARTICLE
    // elements per vertex: with fewer, the later groups would land in the vertices that follow.
    void initGravityParticle(int particleIndex, const Particle& particle, const QuelTexture& texture, double startTime,
                             double stopTime);
    void initRadialParticle(int particleIndex, const Particle& particle, const QuelTexture& texture, double startTime,
                            double stopTime);

    bool premultipliedAlpha() const { return mPremultipliedAlpha; }
    int numElementsPerVertex() const { return mNumElementsPerVertex; }
    int numVertices() const { return static_cast<int>(mRawData.size()) / mNumElementsPerVertex; }
    // Growing adds zeros; shrinking drops the last vertices.
    void setNumVertices(int count) { mRawData.resize(size_t(count) * mNumElementsPerVertex); }
    // A view into the store, which any call that extends it may leave dangling.
    std::span<const float> rawData() const { return mRawData; }

private:
    // The one path by which the setters store values, and so the place where the store grows.
    void write(int vertex, int firstElement, std::initializer_list<double> values);

    std::vector<float> mRawData;
    bool mPremultipliedAlpha;
    // Divides the size in numVertices(), so it must not be zero.
    int mNumElementsPerVertex;
};

} // namespace quelmar
