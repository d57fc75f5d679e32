/*
 * Rebuilds the vertex normals of indexed triangle meshes from their faces. Both routines add each
 * face's cross product to its three corners and divide by the number of faces using the vertex, so
 * larger faces weigh more and results are not scaled to unit length. The mesh method computes
 * every face afresh, while the element function reuses stored face normals where it can and then
 * evens out vertices sharing a position. Both write through m_pVertices, which must already point
 * at the vertices to change.
 */
#include "engine/objects/iL3DElement.h"

#include "engine/objects/KxMath.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <vector>

// Writes the normal to floats 3 to 5 of each vertex, which is why a stride below 6 is refused.
void iL3DMesh::ComputeNormals()
{
    if (!m_pVertices || m_iVertexCount <= 0 || m_iStride < 6)
        return;
    // A negative face count becomes 0, and one larger than the array is cut to its size.
    const int nFaces = static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(std::max(m_iFaceCount, 0)), m_Faces.size()));
    std::vector<float> sums(static_cast<std::size_t>(m_iVertexCount) * 3, 0.0f);
    std::vector<int> uses(static_cast<std::size_t>(m_iVertexCount), 0);
    auto position = [this](int v) { return m_pVertices + static_cast<std::ptrdiff_t>(v) * m_iStride; };
    for (int f = 0; f < nFaces; ++f)
    {
        const int32_t* v = m_Faces[static_cast<std::size_t>(f)].m_aiVertex;
        // One index out of range drops the whole face, so it adds neither a sum nor a use.
        if (v[0] < 0 || v[1] < 0 || v[2] < 0 || v[0] >= m_iVertexCount || v[1] >= m_iVertexCount ||
            v[2] >= m_iVertexCount)
            continue;
        const float* a = position(v[0]);
        const float* b = position(v[1]);
        const float* c = position(v[2]);
        const float ab[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const float ac[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        float n[3];
        // The product is as long as twice the triangle's area: legs of 2 and 3 at a right angle
        // give length 6.
        KxCross(n, ab, ac);
        for (int k = 0; k < 3; ++k)
        {
            const std::size_t i = static_cast<std::size_t>(v[k]);
            sums[i * 3] += n[0];
            sums[i * 3 + 1] += n[1];
            sums[i * 3 + 2] += n[2];
            ++uses[i];
        }
    }
    for (int i = 0; i < m_iVertexCount; ++i)
    {
        float* normal = position(i) + 3;
        const int n = uses[static_cast<std::size_t>(i)];
        // A vertex without faces gets a fixed normal along z, which also avoids dividing by zero.
        if (n == 0)
        {
            normal[0] = 0.0f;
            normal[1] = 0.0f;
            normal[2] = 1.0f;
            continue;
        }
        // Faces giving (0, 0, 2) and (0, 4, 0) leave the vertex with (0, 2, 1).
        for (int k = 0; k < 3; ++k)
            normal[k] = sums[static_cast<std::size_t>(i) * 3 + k] / static_cast<float>(n);
    }
}

// Unlike the mesh method, this leaves the normals untouched when the mesh has no faces.
void KxComputeVertexNormals(iL3DElement* pElement)
{
    if (!pElement || pElement->m_iKind != INDEXED_TRIANGLE || !pElement->m_pData)
        return;
    auto& mesh = *static_cast<iL3DMesh*>(pElement->m_pData);
    const int nVertices = mesh.m_iVertexCount;
    const int nFaces = static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(std::max(mesh.m_iFaceCount, 0)), mesh.m_Faces.size()));
    if (!mesh.m_pVertices || nVertices <= 0 || nFaces == 0 || mesh.m_iStride < 6)
        return;
    const int iNormal = mesh.m_iStride >= 9 ? 4 : 3; // transformed vertices keep w after the position
    auto vertex = [&mesh](int v)
    { return mesh.m_pVertices + static_cast<std::ptrdiff_t>(v) * mesh.m_iStride; };
    auto valid = [nVertices](const int32_t* v) {
        return v[0] >= 0 && v[1] >= 0 && v[2] >= 0 && v[0] < nVertices && v[1] < nVertices &&
               v[2] < nVertices;
    };
    // A face-normal array that does not cover every face is made again rather than read past its end.
    if (mesh.m_FaceNormals.size() < static_cast<std::size_t>(nFaces) * 3)
    {
        // Filling with zeros first leaves faces with bad indices at zero. An array that already
        // covers every face is used as it stands, even if vertices have moved since, so it must be
        // emptied to have the normals recomputed.
        mesh.m_FaceNormals.assign(static_cast<std::size_t>(nFaces) * 3, 0.0f);
        for (int f = 0; f < nFaces; ++f)
        {
            const int32_t* v = mesh.m_Faces[static_cast<std::size_t>(f)].m_aiVertex;
            if (!valid(v))
                continue;
            const float *a = vertex(v[0]), *b = vertex(v[1]), *c = vertex(v[2]);
            const float ab[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            const float ac[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            KxCross(&mesh.m_FaceNormals[static_cast<std::size_t>(f) * 3], ab, ac);
        }
    }
    std::vector<float> sums(static_cast<std::size_t>(nVertices) * 3, 0.0f);
    std::vector<int> uses(static_cast<std::size_t>(nVertices), 0);
    for (int f = 0; f < nFaces; ++f)
    {
        const int32_t* v = mesh.m_Faces[static_cast<std::size_t>(f)].m_aiVertex;
        if (!valid(v))
            continue;
        const float* n = &mesh.m_FaceNormals[static_cast<std::size_t>(f) * 3];
        for (int k = 0; k < 3; ++k)
        {
            const std::size_t i = static_cast<std::size_t>(v[k]);
            for (int c = 0; c < 3; ++c)
                sums[i * 3 + c] += n[c];
            ++uses[i];
        }
    }
    for (int i = 0; i < nVertices; ++i)
    {
        float* normal = vertex(i) + iNormal;
        const int n = uses[static_cast<std::size_t>(i)];
        for (int c = 0; c < 3; ++c)
            normal[c] = n ? sums[static_cast<std::size_t>(i) * 3 + c] / static_cast<float>(n)
                          : (c == 2 ? 1.0f : 0.0f);
    }
    // Groups of equal positions, in the order of their first vertex.
    std::map<std::array<float, 3>, std::vector<int>> groups;
    for (int i = 0; i < nVertices; ++i)
    {
        const float* p = vertex(i);
        // Only exactly equal coordinates share a group; 1.0 and 1.0001 stay apart.
        groups[{p[0], p[1], p[2]}].push_back(i);
    }
    // The map visits groups sorted by x, then y, then z. The order does not affect the result,
    // because each vertex belongs to a single group.
    for (auto& [position, members] : groups)
    {
        if (members.size() < 2)
            continue;
        float mean[3] = {0.0f, 0.0f, 0.0f};
        // The mean is complete before any member is overwritten, and each member counts once
        // however many faces it has. Normals (0, 0, 1) and (1, 0, 0) at one position both become
        // (0.5, 0, 0.5), which hides the seam between them.
        for (int i : members)
            for (int c = 0; c < 3; ++c)
                mean[c] += vertex(i)[iNormal + c];
        for (float& m : mean)
            m /= static_cast<float>(members.size());
        for (int i : members)
            std::copy(mean, mean + 3, vertex(i) + iNormal);
    }
}
