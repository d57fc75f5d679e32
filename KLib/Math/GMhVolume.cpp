/*
 * Overlap tests that leave as soon as the answer is known: the box and sphere tests return 0 at
 * the first axis that rules out contact, the triangle test returns 1 at the first part found to
 * touch. They keep no state and only read their inputs. The triangle test builds on the vertex,
 * line and triangle tests of GMhIntersect.h, running the simpler ones first.
 */
#include "KLib/Math/GMhVolume.h"

#include "KLib/Math/GMhIntersect.h"

#include <cmath>

int GMhIsOBBIntersectOBB(const float* eA, const float* cA, const float* axesA, const float* eB, const float* cB,
                         const float* axesB)
{
    float d[3];
    // From here on the work is done in A's frame: t is the offset of B's centre along A's axes,
    // r[i][j] the cosine between Ai and Bj.
    GVtSub(d, cB, cA);
    float t[3], r[3][3], ar[3][3];
    for (int i = 0; i < 3; ++i)
    {
        t[i] = GVtDot(d, axesA + 3 * i);
        for (int j = 0; j < 3; ++j)
        {
            r[i][j] = GVtDot(axesA + 3 * i, axesB + 3 * j);
            ar[i][j] = std::fabs(r[i][j]);
        }
    }
    for (int i = 0; i < 3; ++i)
    {
        float fR = eA[i] + eB[0] * ar[i][0] + eB[1] * ar[i][1] + eB[2] * ar[i][2];
        if (std::fabs(t[i]) > fR)
            return 0;
    }
    for (int j = 0; j < 3; ++j)
    {
        float fR = eA[0] * ar[0][j] + eA[1] * ar[1][j] + eA[2] * ar[2][j] + eB[j];
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > fR)
            return 0;
    }
    for (int i = 0; i < 3; ++i)
    {
        // The axis is Ai x Bj, left unnormalised: both sides of the comparison scale with its
        // length, so no division is needed.
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j)
        {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float fR = eA[i1] * ar[i2][j] + eA[i2] * ar[i1][j] + eB[j1] * ar[i][j2] + eB[j2] * ar[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > fR)
                return 0;
        }
    }
    return 1;
}

int GMhIsAABBIntersectAABB(const float* eA, const float* cA, const float* eB, const float* cB)
{
    // Half extents 1 and 1 with centres 2 apart give 2 > 2, which fails, so touching faces return
    // 0.
    for (int i = 0; i < 3; ++i)
        if (!(eA[i] + eB[i] > std::fabs(cA[i] - cB[i])))
            return 0;
    return 1;
}

int GMhIsSphereIntersectAABB(const float* box, const float* centre, float limit)
{
    float sum = 0;
    for (int i = 0; i < 3; ++i)
    {
        if (centre[i] < box[i])
        {
            float f = centre[i] - box[i];
            sum += f * f;
        }
        else if (centre[i] > box[3 + i])
        {
            float f = centre[i] - box[3 + i];
            sum += f * f;
        }
        // The sum only grows, so leaving early is final. Box 0..1, centre (3, 0.5, 0.5), limit 4:
        // the sum is 4, 4 < 4 fails, and the sphere touches.
        if (limit < sum)
            return 0;
    }
    return 1;
}

int GMhIsAABBIntersectTriangle(const float* box, const float* tri)
{
    const float* t0 = tri;
    const float* t1 = tri + 3;
    const float* t2 = tri + 6;
    if (GMhIsVertexIntersectAABB(t0, box) || GMhIsVertexIntersectAABB(t1, box) || GMhIsVertexIntersectAABB(t2, box))
        return 1;
    if (GMhIsLineIntersectAABB(t0, t1, box) || GMhIsLineIntersectAABB(t0, t2, box) ||
        GMhIsLineIntersectAABB(t1, t2, box))
        return 1;
    // A triangle larger than the box, its edges all outside: every plane through the box crosses one of
    // its diagonals inside it.
    const float x0 = box[0], y0 = box[1], z0 = box[2], x1 = box[3], y1 = box[4], z1 = box[5];
    // Each row holds two opposite corners, so d and d + 3 are the ends of one diagonal.
    const float diag[4][6] = {{x0, y0, z0, x1, y1, z1},
                              {x0, y0, z1, x1, y1, z0},
                              {x1, y0, z0, x0, y1, z1},
                              {x0, y1, z0, x1, y0, z1}};
    for (const auto& d : diag)
        if (GMhIsLineIntersectTriangle(d, d + 3, tri))
            return 1;
    return 0;
}
