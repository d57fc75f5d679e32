#include "engine/objects/iL3DElement.h"

#include "engine/objects/KxMath.h"

#include <algorithm>
#include <cstddef>
#include <vector>

void iL3DMesh::ComputeNormals()
{
    if (!m_pVertices || m_iVertexCount <= 0 || m_iStride < 6)
        return;
    const int nFaces = static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(std::max(m_iFaceCount, 0)), m_Faces.size()));
    std::vector<float> sums(static_cast<std::size_t>(m_iVertexCount) * 3, 0.0f);
    std::vector<int> uses(static_cast<std::size_t>(m_iVertexCount), 0);
    auto position = [this](int v) { return m_pVertices + static_cast<std::ptrdiff_t>(v) * m_iStride; };
    for (int f = 0; f < nFaces; ++f)
    {
        const int32_t* v = m_Faces[static_cast<std::size_t>(f)].m_aiVertex;
        if (v[0] < 0 || v[1] < 0 || v[2] < 0 || v[0] >= m_iVertexCount || v[1] >= m_iVertexCount ||
            v[2] >= m_iVertexCount)
            continue;
        const float* a = position(v[0]);
        const float* b = position(v[1]);
        const float* c = position(v[2]);
        const float ab[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const float ac[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        float n[3];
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
        if (n == 0)
        {
            normal[0] = 0.0f;
            normal[1] = 0.0f;
            normal[2] = 1.0f;
            continue;
        }
        for (int k = 0; k < 3; ++k)
            normal[k] = sums[static_cast<std::size_t>(i) * 3 + k] / static_cast<float>(n);
    }
}
