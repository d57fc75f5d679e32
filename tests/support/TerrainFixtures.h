#pragma once
// Terrain meshes and half-edge files for the terrain, walking and picking tests and the fuzz seeds. The
// files are written byte by byte (little-endian end vertex, then twin), apart from the terrain's writer.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class iL3DNode;
struct iL3DElement;

namespace qmtest
{
// A half-edge file of the entries given: (end vertex, twin) each.
std::string HalfEdgeFile(const std::vector<std::pair<int32_t, int32_t>>& entries);

// Mesh arrays as the node's triangle builder takes them: 8 floats a vertex (position, normal (0, 0, 1),
// texture coordinate 0, 0) and five integers a triangle (material -1, one-sided, three vertices).
struct MeshArrays
{
    std::vector<float> vertices;
    std::vector<int32_t> triangles;
    int VertexCount() const { return static_cast<int>(vertices.size() / 8); }
    int TriangleCount() const { return static_cast<int>(triangles.size() / 5); }
    void AddVertex(float x, float y, float z);
    void AddTriangle(int a, int b, int c);
};

// A flat grid of iColumns x iRows squares of the given size in the plane z = fHeight, starting at (x0,
// y0), shared vertices, two counter-clockwise triangles a square (normal +z): square (i, j) has the
// triangles 2 (j iColumns + i) and 2 (j iColumns + i) + 1.
MeshArrays FlatGrid(int iColumns, int iRows, float fSize, float x0 = 0.0f, float y0 = 0.0f,
                    float fHeight = 0.0f);

// The arrays as a smooth triangle-mesh element of the node.
iL3DElement* AddMeshArrays(iL3DNode* pNode, const MeshArrays& mesh);
} // namespace qmtest
