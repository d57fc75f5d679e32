// Skins following the skeleton: the bind pose, preparing skins for a motion, deforming their vertices
// in software and the per-frame boxes that let culling skip a skin without deforming it.
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/KxMath.h"
#include "engine/objects/iL3DBlendTree.h"
#include "engine/objects/iL3DCharacter.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DGeometryData.h"
#include "engine/objects/iL3DMotionData.h"
#include "engine/objects/iL3DNode.h"
#include "engine/objects/iLSyList.h"
#include "engine/world/iL3DScene.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// The x minimum of 1 lies above the maximum of -1, which no measured box can have, so an entry
// holding this pattern counts as not yet filled. An entry is laid out as a min/max pair for each
// axis, then the three centre coordinates.
const float kEmptyEntry[KX_BOUNDS_FLOATS] = {1.0f, -1.0f, 1.0f, -1.0f, 1.0f, -1.0f, 0.0f, 0.0f, 0.0f};
const int kFloatsPerVertex = 8;

// What deformation reads and writes of one element; null source when the element takes no part.
struct SkinView
{
    const float* pSource = nullptr;
    float* pDeformed = nullptr;
    int iVertexCount = 0;
    const std::vector<iL3DInfluence>* pInfluences = nullptr;
};

// Collects the pointers deformation needs and returns a null source as soon as a check fails, so
// callers test only pSource. With bForDrawing set it also switches the element over to its
// deformed vertices; pure queries must pass false to avoid that side effect.
SkinView ViewOf(iL3DElement* e, bool bForDrawing)
{
    SkinView v;
    if (!e || !e->m_pData)
        return v;
    if (e->m_iKind == INDEXED_TRIANGLE)
    {
        auto* m = static_cast<iL3DMesh*>(e->m_pData);
        if ((m->m_uVertexType & 0xFFFFFFu) == 2 || m->m_iStride != kFloatsPerVertex)
            return v;
        const std::size_t uSet = static_cast<std::size_t>(m->m_iVertexCount) * kFloatsPerVertex;
        // The frame is held inside the stored sets before it becomes an offset. With 100 vertices
        // and 3 frames a set is 800 floats, so a current frame of 5 becomes set 2, starts at float
        // 1600 and needs 2400 floats to be present.
        const int iSet = std::clamp(e->m_iCurrentFrame, 0, std::max(m->m_iFrameCount - 1, 0));
        if (uSet == 0 || m->m_Frames.size() < uSet * static_cast<std::size_t>(iSet + 1) || m->m_Deformed.size() < uSet)
            return v;
        v.pSource = m->m_Frames.data() + uSet * static_cast<std::size_t>(iSet);
        v.pDeformed = m->m_Deformed.data();
        v.iVertexCount = m->m_iVertexCount;
        v.pInfluences = &m->m_Influences;
        if (bForDrawing)
            m->m_pVertices = m->m_Deformed.data();
        return v;
    }
    if (e->m_iKind == PROGRESSIVE_MESH)
    {
        auto* g = static_cast<iL3DGeometryData*>(e->m_pData);
        if ((g->GetVertexType() & 0xFFFFFFu) == 2 || !g->GetSourceVertices() || !g->GetDeformedVertices())
            return v;
        v.pSource = g->GetSourceVertices();
        v.pDeformed = g->GetDeformedVertices();
        v.iVertexCount = g->GetFullVertexNumber();
        v.pInfluences = &g->GetInfluences();
        if (bForDrawing)
            g->UseDeformedVertices(1);
        return v;
    }
    return v;
}

bool IsDeformable(iL3DElement* e)
{
    return ViewOf(e, false).pSource != nullptr;
}

// Only the x pair is compared, which is enough to tell the empty pattern from a measured box.
// Equality counts as filled, since a flat element can have the same minimum and maximum.
bool EntryFilled(const iL3DElement* e, int f)
{
    return f >= 0 && f < e->GetBoundsCount() &&
           e->m_Bounds[static_cast<std::size_t>(f) * KX_BOUNDS_FLOATS] <=
               e->m_Bounds[static_cast<std::size_t>(f) * KX_BOUNDS_FLOATS + 1];
}

// The skin node's box and sphere from its elements' entries for the frame.
void SetBoundsFromCache(iL3DNode* pSkin, int f)
{
    // Starting inverted lets the first filled entry replace every limit.
    float box[6] = {1e10f, -1e10f, 1e10f, -1e10f, 1e10f, -1e10f};
    float centre[3] = {0.0f, 0.0f, 0.0f};
    int n = 0;
    for (iL3DElement* e = pSkin->GetFirstElement(); e; e = e->m_pNext)
    {
        if (!IsDeformable(e) || !EntryFilled(e, f))
            continue;
        const float* b = &e->m_Bounds[static_cast<std::size_t>(f) * KX_BOUNDS_FLOATS];
        for (int k = 0; k < 3; ++k)
        {
            box[2 * k] = std::min(box[2 * k], b[2 * k]);
            box[2 * k + 1] = std::max(box[2 * k + 1], b[2 * k + 1]);
            centre[k] += b[6 + k];
        }
        ++n;
    }
    // With no filled entry the node keeps the bounds it had, instead of receiving the inverted
    // start values.
    if (n == 0)
        return;
    // Each element's centre counts equally, whatever its vertex count. The sphere radius below is
    // half the longest box side, so a box of 2 by 6 by 4 gives 3.
    for (float& c : centre)
        c /= static_cast<float>(n);
    pSkin->SetBoundingBox(box[0], box[1], box[2], box[3], box[4], box[5]);
    const float fSide = std::max({box[1] - box[0], box[3] - box[2], box[5] - box[4]});
    pSkin->SetBoundingSphere(centre[0], centre[1], centre[2], fSide * 0.5f);
}
} // namespace

int iL3DCharacter::SkinFrame() const
{
    const float f = m_bBlendTreeMode ? m_fNextFrame : m_fCurrentFrame;
    // The fraction is dropped, so 12.7 gives entry 12. Negative, NaN and huge values give -1,
    // which the callers treat as nothing to do, and the upper limit keeps the conversion within
    // int.
    return f >= 0.0f && f < 2e9f ? static_cast<int>(f) : -1;
}

// Poses the parts at iFrame, stores the inverse of each part's matrix relative to the base, then
// puts the parts back on the current pose. A negative frame is recorded but leaves the stored
// inverses untouched.
void iL3DCharacter::SetNaturalPose(int iFrame)
{
    m_iNaturalPose = iFrame;
    if (iFrame < 0 || !Poses())
        return;
    PartsGoto(static_cast<float>(iFrame));
    for (int i = 0; i < m_iPartCount; ++i)
    {
        iL3DNode* p = m_Parts[static_cast<std::size_t>(i)];
        if (!p)
            continue;
        float m[16], step[16];
        KxExpandMatrix43(p->GetLocalMatrix(), m);
        int iDepth = 0;
        // Locals are multiplied from the part upwards and the walk stops before the base, so the
        // base's own placement stays out of the bind matrix. The depth limit ends the walk even if
        // the parent chain loops.
        for (iL3DNode* q = p->m_pParent; q && q != m_pBase && iDepth < 4096; q = q->m_pParent, ++iDepth)
        {
            KxExpandMatrix43(q->GetLocalMatrix(), step);
            KxMultiplyMatrix44(m, m, step);
        }
        KxInverseMatrix(m, &m_InverseBind[static_cast<std::size_t>(i) * 16]);
    }
    const iL3DPose* pPose = PoseOf(m_iCurrentPose);
    if (!pPose)
        return;
    // The offset is kept inside the pose's range. With a range starting at 100 and 30 frames long,
    // a current frame of 45 becomes offset 29 and the parts go to frame 129; an empty range gives
    // offset 0.
    const float fOffset =
        std::clamp(m_fCurrentFrame, 0.0f, static_cast<float>(std::max(pPose->RangeLength() - 1, 0)));
    for (int i = 0; i < m_iPartCount; ++i)
        if (iL3DNode* p = m_Parts[static_cast<std::size_t>(i)])
        {
            p->SetPoseState(m_iCurrentPose, -1, 0, 0);
            p->ApplyMotionFrame(static_cast<float>(pPose->RangeStart()) + fOffset);
        }
}

void iL3DCharacter::PrepareSkin(iL3DNode* pNode)
{
    if (!pNode)
        return;
    const int n = std::max(m_iTotalFrames, 1);
    for (iL3DElement* e = pNode->GetFirstElement(); e; e = e->m_pNext)
    {
        const SkinView v = ViewOf(e, false);
        if (!v.pSource)
            continue;
        // Resizing keeps old entries, so the loop below resets each one; boxes measured before
        // this call are forgotten and get filled again by DeformSkin.
        e->m_Bounds.resize(static_cast<std::size_t>(n) * KX_BOUNDS_FLOATS);
        for (int f = 0; f < n; ++f)
            std::memcpy(&e->m_Bounds[static_cast<std::size_t>(f) * KX_BOUNDS_FLOATS], kEmptyEntry, sizeof(kEmptyEntry));
        // Deformation rewrites positions only, so the other floats of each vertex come from this
        // copy, as do whole vertices that no influence moves.
        std::memcpy(v.pDeformed, v.pSource,
                    static_cast<std::size_t>(v.iVertexCount) * kFloatsPerVertex * sizeof(float));
    }
}

// Builds each part's skin matrix as inverse bind, then current global, then inverse base, and
// leaves it in m_afWork, where DeformSkin reads it; it must therefore run first. Vertices and
// boxes end up in the base's space. A part bound at x 2 and now at x 5 under a base at x 1 gives a
// shift of 2.
void iL3DCharacter::ComputeSkinMatrices()
{
    float R[16];
    if (m_pBase)
        KxInverseMatrix(m_pBase->GetGlobalMatrix(), R);
    else
        KxSetIdentity44(R);
    for (int i = 0; i < m_iPartCount; ++i)
        if (iL3DNode* p = m_Parts[static_cast<std::size_t>(i)])
        {
            float m[16];
            KxMultiplyMatrix44(m, &m_InverseBind[static_cast<std::size_t>(i) * 16], p->GetGlobalMatrix());
            KxMultiplyMatrix44(p->m_afWork, m, R);
        }
}

// Deforms every usable element for one frame. With bMark the result is announced for drawing;
// without it the pass serves to measure the boxes. The frame must not be negative, which both
// callers check through SkinFrame.
void iL3DCharacter::DeformSkin(iL3DNode* pSkin, int iFrame, bool bMark)
{
    for (iL3DElement* e = pSkin->GetFirstElement(); e; e = e->m_pNext)
    {
        const SkinView v = ViewOf(e, true);
        if (!v.pSource)
            continue;
        // A drawing pass keeps an entry that is already filled, while a measuring pass overwrites
        // it.
        const bool bFill = iFrame < e->GetBoundsCount() && (!bMark || !EntryFilled(e, iFrame));
        float lo[3] = {1e10f, 1e10f, 1e10f}, hi[3] = {-1e10f, -1e10f, -1e10f}, sum[3] = {0.0f, 0.0f, 0.0f};
        for (int i = 0; i < v.iVertexCount; ++i)
        {
            const float* src = v.pSource + static_cast<std::size_t>(i) * kFloatsPerVertex;
            float* dst = v.pDeformed + static_cast<std::size_t>(i) * kFloatsPerVertex;
            // Vertices beyond the end of the influence list keep their present deformed position,
            // yet still count towards the box and centre below.
            if (static_cast<std::size_t>(i) < v.pInfluences->size())
            {
                const iL3DInfluence& r = (*v.pInfluences)[static_cast<std::size_t>(i)];
                const std::size_t n = std::min(r.m_Parts.size(), r.m_Weights.size());
                // The matrices are blended first and the point is transformed once. Two parts
                // weighted 0.5 each, shifting x by 2 and by 4, move the vertex by 3.
                float S[16] = {};
                bool bAny = false;
                for (std::size_t k = 0; k < n; ++k)
                {
                    // Weights as stored: influences that sum past 1 scale the vertex.
                    const iL3DNode* pPart = GetPartNode(r.m_Parts[k]);
                    if (!pPart)
                        continue; // a slot the skeleton lacks moves nothing
                    // A lone influence always moves the vertex fully, even if its stored weight
                    // is, say, 0.4.
                    const float w = n == 1 ? 1.0f : r.m_Weights[k];
                    for (int c = 0; c < 16; ++c)
                        S[c] += w * pPart->m_afWork[c];
                    bAny = true;
                }
                // If no slot found a part, the sum is still all zeros and would collapse the
                // vertex onto the origin, so the position is left alone.
                if (bAny)
                    KxTransformPoint(dst, src, S);
            }
            for (int k = 0; k < 3; ++k)
            {
                lo[k] = std::min(lo[k], dst[k]);
                hi[k] = std::max(hi[k], dst[k]);
                sum[k] += dst[k];
            }
        }
        if (bMark)
            e->m_uFlags |= KX_ELEMENT_REWRITE_POSITIONS;
        // Without vertices the limits are still inverted and the mean would divide by zero, so the
        // entry stays empty.
        if (bFill && v.iVertexCount > 0)
        {
            float* b = &e->m_Bounds[static_cast<std::size_t>(iFrame) * KX_BOUNDS_FLOATS];
            for (int k = 0; k < 3; ++k)
            {
                b[2 * k] = lo[k];
                b[2 * k + 1] = hi[k];
                b[6 + k] = sum[k] / static_cast<float>(v.iVertexCount);
            }
        }
    }
    SetBoundsFromCache(pSkin, iFrame);
    if (bMark)
        pSkin->m_iGeometryChanged = 1;
}

// Takes the boxes from filled entries where it can, judging each skin by its first element. The
// costly deformation runs only when no skin had an entry for this frame, and it fills the entries
// for later calls.
void iL3DCharacter::UpdateSkinBounds()
{
    const int f = SkinFrame();
    if (m_Skins.empty() || f < 0 || f >= m_iTotalFrames)
        return;
    bool bServed = false;
    for (iL3DNode* pSkin : m_Skins)
        if (pSkin && pSkin->GetFirstElement() && EntryFilled(pSkin->GetFirstElement(), f))
        {
            SetBoundsFromCache(pSkin, f);
            bServed = true;
        }
    if (bServed)
        return;
    ComputeSkinMatrices();
    for (iL3DNode* pSkin : m_Skins)
        if (pSkin)
            DeformSkin(pSkin, f, false);
}

void iL3DCharacter::DeformSkins(int bCull, const float* pClip)
{
    const int f = SkinFrame();
    if (m_Skins.empty() || f < 0 || f >= m_iTotalFrames)
        return;
    ComputeSkinMatrices();
    float test[16];
    if (bCull && pClip && m_pBase)
        KxMultiplyMatrix44(test, m_pBase->GetGlobalMatrix(), pClip);
    for (iL3DNode* pSkin : m_Skins)
    {
        if (!pSkin || !pSkin->GetFirstElement())
            continue;
        // A skin can be culled only once its box for this frame is known. One without an entry is
        // deformed regardless, which fills the entry for the next time the frame comes round.
        if (bCull && pClip && EntryFilled(pSkin->GetFirstElement(), f))
        {
            SetBoundsFromCache(pSkin, f);
            // A culled skin keeps its earlier deformed vertices and is not marked as changed.
            if (!KxIsBoxInFrustum(pSkin->m_Bounds.m_afBox, test))
                continue;
        }
        DeformSkin(pSkin, f, true);
    }
}

// Deforms the skins of each visible character in the scene. A null matrix turns culling off, so
// all their skins are deformed.
void KxDeformSceneSkins(iL3DScene* pScene, const float* pViewProjection)
{
    if (!pScene)
        return;
    for (iLSyListNode* e = pScene->GetCharacterList()->GetHead(); e; e = e->GetNext())
    {
        auto* pCharacter = static_cast<iL3DCharacter*>(e->GetItem());
        if (pCharacter && pCharacter->IsVisible())
            pCharacter->DeformSkins(pViewProjection ? 1 : 0, pViewProjection);
    }
}
