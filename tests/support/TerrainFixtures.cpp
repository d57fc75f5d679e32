/*
 * Builds terrain input in memory: half-edge bytes from number pairs, and flat grids as vertex and
 * triangle arrays that AddMeshArrays hands to a node.
 */
#include "TerrainFixtures.h"

#include "engine/objects/iL3DNode.h"
#include "engine/world/KxEngineTypes.h"

namespace qmtest
{
std::string HalfEdgeFile(const std::vector<std::pair<int32_t, int32_t>>& entries)
{
    std::string s;
    auto put = [&s](int32_t v)
    {
        // Going through unsigned keeps the shifts well defined for negative entries: -1 goes out
        // as four 0xFF bytes.
        const auto u = static_cast<uint32_t>(v);
        for (int k = 0; k < 4; ++k)
            s.push_back(static_cast<char>((u >> (8 * k)) & 0xFF));
    };
    for (const auto& [end, twin] : entries)
    {
        put(end);
        put(twin);
    }
    return s;
}

void MeshArrays::AddVertex(float x, float y, float z)
{
    vertices.insert(vertices.end(), {x, y, z, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f});
}

void MeshArrays::AddTriangle(int a, int b, int c)
{
    triangles.insert(triangles.end(), {-1, 0, a, b, c});
}

MeshArrays FlatGrid(int iColumns, int iRows, float fSize, float x0, float y0, float fHeight)
{
    MeshArrays m;
    for (int j = 0; j <= iRows; ++j)
        for (int i = 0; i <= iColumns; ++i)
            m.AddVertex(x0 + i * fSize, y0 + j * fSize, fHeight);
    // Vertices were added row by row with iColumns + 1 in each row, so in a grid of 2 columns the
    // corner (1, 1) is vertex 1 * 3 + 1 = 4.
    auto at = [iColumns](int i, int j) { return j * (iColumns + 1) + i; };
    for (int j = 0; j < iRows; ++j)
        for (int i = 0; i < iColumns; ++i)
        {
            m.AddTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            m.AddTriangle(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    return m;
}

iL3DElement* AddMeshArrays(iL3DNode* pNode, const MeshArrays& mesh)
{
    return pNode->IndexedTriangles(mesh.vertices.data(), mesh.VertexCount(), 1, mesh.triangles.data(),
                                   mesh.TriangleCount(), 1, 1, NORMAL);
}
} // namespace qmtest
