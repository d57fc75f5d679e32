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

namespace
{
struct NormalMesh
{
    iL3DMesh mesh;
    iL3DElement element;
    NormalMesh(const std::vector<std::vector<float>>& positions, const std::vector<std::vector<int>>& faces)
    {
        mesh.m_iVertexCount = static_cast<int32_t>(positions.size());
        for (const auto& p : positions)
            mesh.m_Frames.insert(mesh.m_Frames.end(), {p[0], p[1], p[2], 9, 9, 9, 0, 0});
        mesh.m_pVertices = mesh.m_Frames.data();
        for (const auto& f : faces)
        {
            iL3DFace face;
            face.m_aiVertex[0] = f[0], face.m_aiVertex[1] = f[1], face.m_aiVertex[2] = f[2];
            mesh.m_Faces.push_back(face);
        }
        mesh.m_iFaceCount = static_cast<int32_t>(faces.size());
        element.m_iKind = INDEXED_TRIANGLE;
        element.m_pData = &mesh;
    }
    ~NormalMesh() { element.m_pData = nullptr; }
    std::vector<float> Normal(int v) const
    {
        const float* p = mesh.m_pVertices + v * 8 + 3;
        return {p[0], p[1], p[2]};
    }
};

TEST(KxComputeVertexNormalsTest, FlatSquareSharingAnEdgeFacesOneWay)
{
    NormalMesh m({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 2, 3}});
    KxComputeVertexNormals(&m.element);
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ((std::vector<float>{0, 0, 1}), m.Normal(v)) << v;
    EXPECT_EQ(6u, m.mesh.m_FaceNormals.size()); // made once and kept
}

TEST(KxComputeVertexNormalsTest, CoincidentCornerVerticesShareTheMeanOfTheirFaces)
{
    // One corner of a cube: three faces with separate vertices meeting at the origin, normals -X, -Y, -Z.
    // clang-format off
    NormalMesh m({{0, 0, 0}, {0, 0, 1}, {0, 1, 0},  // x = 0 face
                  {0, 0, 0}, {1, 0, 0}, {0, 0, 1},  // y = 0 face
                  {0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, // z = 0 face
                 {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}});
    // clang-format on
    KxComputeVertexNormals(&m.element);
    const float t = -1.0f / 3.0f;
    for (int v : {0, 3, 6})
    {
        std::vector<float> n = m.Normal(v);
        EXPECT_NEAR(t, n[0], 1e-6) << v;
        EXPECT_NEAR(t, n[1], 1e-6) << v;
        EXPECT_NEAR(t, n[2], 1e-6) << v;
    }
    // (0, 0, 1) is shared by the x and y faces only.
    EXPECT_EQ((std::vector<float>{-0.5f, -0.5f, 0}), m.Normal(1));
    EXPECT_EQ(m.Normal(1), m.Normal(5));
}

TEST(KxComputeVertexNormalsTest, AnExistingFaceArrayIsUsedAndOtherKindsAreLeft)
{
    NormalMesh m({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}}, {{0, 1, 2}});
    m.mesh.m_FaceNormals = {0, 1, 0};
    KxComputeVertexNormals(&m.element);
    EXPECT_EQ((std::vector<float>{0, 1, 0}), m.Normal(0));
    EXPECT_EQ((std::vector<float>{0, 0, 1}), m.Normal(3)); // used by no face

    NormalMesh bad({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 7}});
    KxComputeVertexNormals(&bad.element); // a face naming a vertex past the end is skipped
    EXPECT_EQ((std::vector<float>{0, 0, 1}), bad.Normal(0));

    NormalMesh board({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
    board.element.m_iKind = BOARD;
    KxComputeVertexNormals(&board.element);
    EXPECT_EQ((std::vector<float>{9, 9, 9}), board.Normal(0));
}
} // namespace
