#include "engine/objects/iL3DElement.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST(iL3DElementTest, ComputeNormalsAveragesFaceNormalsAndGivesUnusedVerticesUp)
{
    // Two faces sharing vertices 0 and 1: one in the XY plane (normal +Z), one in the XZ plane ((0, 0, 1) x
    // (1, 0, 0) = +Y); vertex 4 is used by no face.
    const float p[5][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {7, 7, 7}};
    iL3DMesh mesh;
    mesh.m_iVertexCount = 5;
    for (const auto& v : p)
        mesh.m_Frames.insert(mesh.m_Frames.end(), {v[0], v[1], v[2], 9, 9, 9, 0, 0});
    mesh.m_pVertices = mesh.m_Frames.data();
    iL3DFace a, b;
    a.m_aiVertex[0] = 0, a.m_aiVertex[1] = 1, a.m_aiVertex[2] = 2;
    b.m_aiVertex[0] = 0, b.m_aiVertex[1] = 3, b.m_aiVertex[2] = 1;
    mesh.m_Faces = {a, b};
    mesh.m_iFaceCount = 2;
    mesh.ComputeNormals();
    auto normal = [&](int v)
    { return std::vector<float>(mesh.m_pVertices + v * 8 + 3, mesh.m_pVertices + v * 8 + 6); };
    EXPECT_EQ(normal(0), (std::vector<float>{0, 0.5f, 0.5f})); // averaged, not normalised again
    EXPECT_EQ(normal(2), (std::vector<float>{0, 0, 1}));
    EXPECT_EQ(normal(3), (std::vector<float>{0, 1, 0}));
    EXPECT_EQ(normal(4), (std::vector<float>{0, 0, 1}));
}
} // namespace
