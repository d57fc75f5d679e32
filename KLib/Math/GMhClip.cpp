#include "KLib/Math/GMhClip.h"

#include "KLib/Graphics/GGxGeometryListData.h"
#include "KLib/Utility/GUtLList.h"

namespace
{
GGxVertexListData* VertexAt(GUtLList& list, int iPos)
{
    return static_cast<GGxVertexListData*>(list.GetAt(iPos));
}

// Inserts the crossing of the edge P->Q with the plane k = fBound at iPos; TRUE when there is one.
bool InsertCrossing(GUtLList& list, int iPos, const GGxVertexListData& p, const GGxVertexListData& q, int k,
                    float fBound)
{
    float fDelta = q.position[k] - p.position[k];
    if (fDelta == 0)
        return false;
    float t = (fBound - p.position[k]) / fDelta;
    // Strict: a corner lying on the bound is not duplicated.
    if (!(t > 0 && t < 1))
        return false;
    GGxVertexListData* pNew = new GGxVertexListData;
    for (int j = 0; j < 3; ++j)
    {
        pNew->position[j] = j == k ? fBound : p.position[j] + t * (q.position[j] - p.position[j]);
        pNew->normal[j] = p.normal[j];
    }
    for (int j = 0; j < 2; ++j)
        pNew->uv[j] = p.uv[j] + t * (q.uv[j] - p.uv[j]);
    list.Insert(iPos, pNew);
    return true;
}

void ClipToBound(GUtLList& list, int k, float fBound, bool bMinimum)
{
    int n = list.GetCount();
    if (n == 2)
    {
        InsertCrossing(list, 1, *VertexAt(list, 0), *VertexAt(list, 1), k, fBound);
    }
    else if (n > 2)
    {
        for (int i = 0; i < n; ++i)
        {
            GGxVertexListData* p = VertexAt(list, i);
            GGxVertexListData* q = VertexAt(list, i + 1 == n ? 0 : i + 1);
            if (InsertCrossing(list, i + 1, *p, *q, k, fBound))
            {
                // Continue after the new corner: its edge to Q lies on the bound's inner side.
                ++n;
                ++i;
            }
        }
    }
    for (int i = list.GetCount() - 1; i >= 0; --i)
    {
        float f = VertexAt(list, i)->position[k];
        if (bMinimum ? f < fBound : f > fBound)
            list.Delete(i);
    }
}
} // namespace

void GMhClipPolygonXY(GUtLList& vertices, float minX, float maxX, float minY, float maxY)
{
    ClipToBound(vertices, 0, minX, true);
    ClipToBound(vertices, 0, maxX, false);
    ClipToBound(vertices, 1, minY, true);
    ClipToBound(vertices, 1, maxY, false);
}

void GMhClipPolygonXYZ(GUtLList& vertices, float minX, float maxX, float minY, float maxY, float minZ,
                       float maxZ)
{
    GMhClipPolygonXY(vertices, minX, maxX, minY, maxY);
    ClipToBound(vertices, 2, minZ, true);
    ClipToBound(vertices, 2, maxZ, false);
}

void GMhTriangulateFaces(GUtLList& faces)
{
    for (int c = 0; c < faces.GetCount(); ++c)
    {
        GGxFaceListData* pFace = static_cast<GGxFaceListData*>(faces.GetAt(c));
        int n = pFace->count;
        if (n <= 3)
            continue;
        // Each new triangle goes in at c, so they end up in the order (0, 1, 2), (0, 2, 3), ...
        for (int i = n - 3; i >= 0; --i)
        {
            GGxFaceListData* pTri = new GGxFaceListData;
            pTri->SetCount(3);
            pTri->material = pFace->material;
            pTri->indices[0] = pFace->indices[0];
            pTri->indices[1] = pFace->indices[i + 1];
            pTri->indices[2] = pFace->indices[i + 2];
            faces.Insert(c, pTri);
        }
        c += n - 2;
        faces.Delete(c);
        // The walk continues after the deleted polygon; the triangles before it are not visited again.
        --c;
    }
}
