/*
 * Merges the bounds records of a node's elements into one box, centre and radius. A record holds a
 * minimum and maximum per axis, then a centre. Compute can first refresh the record of each
 * element's current frame from its points, while SelectFrame reads stored records only. Both walk
 * the node's element list, pass over labels, elements without data and those ScreenSpace picks
 * out, collect the rest in a Merge and store it at the end. Box, centre and radius keep their old
 * values when the merge ends up empty.
 */
#include "engine/objects/iL3DBoundingVolume.h"

#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DGeometryData.h"
#include "engine/objects/iL3DNode.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace
{
// Running union of records. The box starts inverted so that the first record with points sets both
// ends, and centres are summed times their weight, to be divided only in Store.
struct Merge
{
    float afMin[3] = {1000000.0f, 1000000.0f, 1000000.0f};
    float afMax[3] = {-1000000.0f, -1000000.0f, -1000000.0f};
    float afCentre[3] = {};
    float fWeight = 0.0f;

    // A record made from no points changes nothing here: its minimum of 1.0e10 is not below the
    // starting 1000000, and its maximum of -1.0e10 is not above the starting -1000000.
    void Add(const float* r, float fRecordWeight)
    {
        for (int k = 0; k < 3; ++k)
        {
            if (r[2 * k] < afMin[k])
                afMin[k] = r[2 * k];
            if (r[2 * k + 1] >= afMax[k])
                afMax[k] = r[2 * k + 1];
            afCentre[k] += fRecordWeight * r[6 + k];
        }
        // Weights of 300 at x = 0 and 1 at x = 301 sum to 301, as does the weighted x, so Store
        // puts the centre at x = 1.
        fWeight += fRecordWeight;
    }

    void Store(iL3DBoundingVolume& v) const
    {
        // Still inverted means no record with points was added. One axis can stand for all three
        // because a point always brings three coordinates.
        if (!(afMin[2] <= afMax[2]))
            return;
        float fLargest = 0.0f;
        for (int k = 0; k < 3; ++k)
        {
            v.m_afBox[2 * k] = afMin[k];
            v.m_afBox[2 * k + 1] = afMax[k];
            fLargest = std::max(fLargest, afMax[k] - afMin[k]);
            // Elements without points leave the centre where it was.
            if (fWeight > 0.0f)
                v.m_afCentre[k] = afCentre[k] / fWeight;
        }
        // Box sides of 2, 4 and 10 give a radius of 5.
        v.m_fRadius = 0.5f * fLargest;
    }
};

// Box and plain centre of n points iStride floats apart, position first.
void PointsRecord(const float* p, int n, int iStride, float* r)
{
    float afMin[3] = {1.0e10f, 1.0e10f, 1.0e10f};
    float afMax[3] = {-1.0e10f, -1.0e10f, -1.0e10f};
    float afSum[3] = {};
    // With n = 0 the loop is skipped, which leaves the box inverted and the centre zero.
    for (int i = 0; i < n; ++i)
    {
        const float* v = p + static_cast<std::ptrdiff_t>(i) * iStride;
        for (int k = 0; k < 3; ++k)
        {
            afMin[k] = std::min(afMin[k], v[k]);
            afMax[k] = std::max(afMax[k], v[k]);
            afSum[k] += v[k];
        }
    }
    for (int k = 0; k < 3; ++k)
    {
        r[2 * k] = afMin[k];
        r[2 * k + 1] = afMax[k];
        r[6 + k] = n > 0 ? afSum[k] / static_cast<float>(n) : 0.0f;
    }
}

// Reads m_pData without a test, so callers must rule out null first. Only the low 24 bits of the
// vertex type count, whatever the top byte holds.
bool ScreenSpace(const iL3DElement* e)
{
    if (e->m_iKind == INDEXED_TRIANGLE)
        return (static_cast<const iL3DMesh*>(e->m_pData)->m_uVertexType & 0xFFFFFFu) == 2;
    if (e->m_iKind == PROGRESSIVE_MESH)
        return (static_cast<const iL3DGeometryData*>(e->m_pData)->GetVertexType() & 0xFFFFFFu) == 2;
    return false;
}

// The weight is the element's point count, so dense elements pull the centre towards them. A board
// counts as one point, and a kind not listed gets 0: its record can widen the box but not move the
// centre.
float WeightOf(const iL3DElement* e)
{
    switch (e->m_iKind)
    {
    case INDEXED_TRIANGLE:
        return static_cast<float>(static_cast<const iL3DMesh*>(e->m_pData)->m_iVertexCount);
    case PROGRESSIVE_MESH:
        return static_cast<float>(static_cast<const iL3DGeometryData*>(e->m_pData)->GetVertexNumber());
    case BOARD:
        return 1.0f;
    case LINES:
        return static_cast<float>(static_cast<const iL3DLines*>(e->m_pData)->m_Points.size() / 3);
    case BSPLINE:
        return static_cast<float>(static_cast<const iL3DCurve*>(e->m_pData)->m_Points.size() / 3);
    case BSPLINE_SURFACE:
    {
        const auto* s = static_cast<const iL3DSurface*>(e->m_pData);
        // Converting before multiplying keeps large row and column counts from overflowing an int.
        return static_cast<float>(s->m_iRows) * static_cast<float>(s->m_iColumns);
    }
    default:
        return 0.0f;
    }
}

// Recomputes the record of the element's frame from its points; false when it has none to read.
bool RecomputeRecord(iL3DElement* e, int iFrame)
{
    if (iFrame < 0)
        return false;
    // Grows the storage before r is taken, since a resize can move the block. Frame 4 of an
    // element with one record adds records 1 to 4, filled with zeros.
    if (e->GetBoundsCount() <= iFrame)
        e->m_Bounds.resize(static_cast<std::size_t>(iFrame + 1) * KX_BOUNDS_FLOATS, 0.0f);
    float* r = e->m_Bounds.data() + static_cast<std::ptrdiff_t>(iFrame) * KX_BOUNDS_FLOATS;
    switch (e->m_iKind)
    {
    case INDEXED_TRIANGLE:
    {
        const auto* m = static_cast<const iL3DMesh*>(e->m_pData);
        const std::size_t uStart =
            static_cast<std::size_t>(iFrame) * static_cast<std::size_t>(m->m_iVertexCount) * 8;
        // Vertex frames lie back to back with 8 floats a vertex. Frame 2 of a 100-vertex mesh
        // starts at float 1600 and needs 800 more, so m_Frames must hold at least 2400.
        const std::size_t uNeeded = static_cast<std::size_t>(std::max(m->m_iVertexCount, 0)) * 8;
        if (m->m_iVertexCount < 0 || uStart + uNeeded > m->m_Frames.size())
            return false;
        PointsRecord(m->m_Frames.data() + uStart, m->m_iVertexCount, 8, r);
        return true;
    }
    case PROGRESSIVE_MESH:
    {
        const auto* g = static_cast<const iL3DGeometryData*>(e->m_pData);
        // There is one set of vertices here, so a frame other than 0 has nothing to read.
        if (iFrame != 0 || !g->GetVertices())
            return false;
        PointsRecord(g->GetVertices(), g->GetVertexNumber(), 8, r);
        return true;
    }
    case BOARD:
    {
        const auto* b = static_cast<const iL3DBoard*>(e->m_pData);
        // Half the diagonal, used on all three axes, so the box holds the board however it is
        // turned about its position. A 6 by 8 board reaches 5 units each way.
        const float h = std::sqrt(b->m_fWidth * b->m_fWidth + b->m_fHeight * b->m_fHeight) * 0.5f;
        const float* p = b->m_afPosition;
        const float box[KX_BOUNDS_FLOATS] = {p[0] - h, p[0] + h, p[1] - h, p[1] + h, p[2] - h,
                                             p[2] + h, p[0],     p[1],     p[2]};
        std::copy(box, box + KX_BOUNDS_FLOATS, r);
        return true;
    }
    case LINES:
    {
        const auto& pts = static_cast<const iL3DLines*>(e->m_pData)->m_Points;
        PointsRecord(pts.data(), static_cast<int>(pts.size() / 3), 3, r);
        return true;
    }
    case BSPLINE:
    {
        const auto& pts = static_cast<const iL3DCurve*>(e->m_pData)->m_Points;
        PointsRecord(pts.data(), static_cast<int>(pts.size() / 3), 3, r);
        return true;
    }
    case BSPLINE_SURFACE:
    {
        const auto* s = static_cast<const iL3DSurface*>(e->m_pData);
        // The product is taken in 64 bits so that the size test below works on the true point
        // count.
        const long long n = static_cast<long long>(s->m_iRows) * s->m_iColumns;
        if (s->m_iRows < 0 || s->m_iColumns < 0 || static_cast<std::size_t>(n) * 3 > s->m_Points.size())
            return false;
        PointsRecord(s->m_Points.data(), static_cast<int>(n), 3, r);
        return true;
    }
    default:
        return false;
    }
}

// The record index an element contributes for a frame request (negative: its current frame), or -1.
int RecordIndex(const iL3DElement* e, int iFrame)
{
    // Only these two kinds are looked up by vertex frame; the others keep their bounds in record 0
    // whatever frame is asked for.
    if (e->m_iKind == INDEXED_TRIANGLE || e->m_iKind == PROGRESSIVE_MESH)
        return iFrame < 0 ? e->m_iCurrentFrame : iFrame;
    return 0;
}
} // namespace

void iL3DBoundingVolume::Compute(iL3DNode* pNode, int iRecompute)
{
    if (!pNode || !pNode->m_pFirstElement)
        return;
    Merge merge;
    for (iL3DElement* e = pNode->m_pFirstElement; e; e = e->m_pNext)
    {
        if (e->m_iKind == LABEL || !e->m_pData || ScreenSpace(e))
            continue;
        const int iRecord = RecordIndex(e, -1);
        // With iRecompute set, an element whose points cannot be read is left out of the merge;
        // otherwise its stored record is used as it stands.
        if (iRecompute && !RecomputeRecord(e, iRecord))
            continue;
        // Matters when nothing was recomputed: the current frame may be negative or have no stored
        // record.
        if (iRecord < 0 || iRecord >= e->GetBoundsCount())
            continue;
        merge.Add(e->m_Bounds.data() + static_cast<std::ptrdiff_t>(iRecord) * KX_BOUNDS_FLOATS, WeightOf(e));
    }
    merge.Store(*this);
}

void iL3DBoundingVolume::SelectFrame(iL3DNode* pNode, int iFrame)
{
    if (!pNode || iFrame == m_iSelectedFrame)
        return;
    // Set before merging, so a repeated request for this frame returns early even if no record was
    // found for it.
    m_iSelectedFrame = iFrame;
    Merge merge;
    for (iL3DElement* e = pNode->m_pFirstElement; e; e = e->m_pNext)
    {
        if (e->m_iKind == LABEL || !e->m_pData || ScreenSpace(e) || iFrame >= e->GetBoundsCount())
            continue;
        const int iRecord = RecordIndex(e, iFrame);
        // Needed for a negative iFrame, which passes the test above and is then replaced by the
        // element's current frame.
        if (iRecord < 0 || iRecord >= e->GetBoundsCount())
            continue;
        merge.Add(e->m_Bounds.data() + static_cast<std::ptrdiff_t>(iRecord) * KX_BOUNDS_FLOATS, WeightOf(e));
    }
    merge.Store(*this);
}
