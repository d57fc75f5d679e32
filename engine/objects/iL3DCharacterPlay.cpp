// Character playback: poses, pose connections, stepping with and without root motion, blend trees made
// on the fly and compose motions.
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/KxMath.h"
#include "engine/objects/iL3DBlendTree.h"
#include "engine/objects/iL3DCharacter.h"
#include "engine/objects/iL3DMotionData.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyGameWorld.h"

#include "KLib/Utility/GUtLog.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Turns blend progress, counted in frames, into the weight of the incoming pose. The curve runs
// from 0 to iFrames, so progress 5 of 10 frames is evaluated at the middle of the curve.
float BlendWeight(float fProgress, int iFrames, int iCurve)
{
    // A blend of no frames is over as soon as it starts.
    if (iFrames <= 0)
        return 1.0f;
    return KxGetInterpolationWeight(fProgress, 0.0f, static_cast<float>(iFrames), iCurve);
}

// Tree time returns to 0 once it gets this large. Near 1e9 neighbouring floats are 64 apart, so
// adding an ordinary step would no longer change the value.
const float kWrapTime = 1e9f;

// GotoFrame takes its frame as absolute but bounds it by the pose's length, which scripts rely on; off,
// the bound would be the pose's own range.
const bool kGotoFrameBoundIsPoseLength = true;

// A frame as a key index; frames set from outside may be anything.
int FrameIndex(float f)
{
    // Converting a float outside the range of int is undefined in C++, so the bounds sit just
    // inside it. NaN fails both comparisons and also gives 0. Valid frames are truncated towards
    // zero.
    return f > -2e9f && f < 2e9f ? static_cast<int>(f) : 0;
}

void ResetMatrix(iL3DNode* pNode)
{
    // The connection node is created by the first SetPoseConnection, so callers such as SetPose
    // may pass null here.
    if (pNode)
        pNode->Translate(0.0f, 0.0f, 0.0f, REPLACE);
}
} // namespace

// ---------------------------------------------------------------- shared steps

void iL3DCharacter::Finish(int bDeform)
{
    // Bounds are refreshed even when the caller asks for no deformation. Paths that change the
    // parts' poses call this last, after the parts have their new frame.
    UpdateSkinBounds();
    if (bDeform)
        DeformSkins(0, nullptr);
}

// Poses the parts only. The character's own frame fields are not written, so the caller must keep
// m_fCurrentFrame in step with fFrame. Empty part slots are skipped here and in the other part
// loops.
void iL3DCharacter::PartsGoto(float fFrame)
{
    for (int i = 0; i < m_iPartCount; ++i)
        if (iL3DNode* p = m_Parts[static_cast<std::size_t>(i)])
            p->ApplyMotionFrame(fFrame);
}

// Mixes the two frames stored in each part's animation, not the character's copies. A caller that
// changes the current or next frame must therefore hand it to the parts before calling this.
void iL3DCharacter::PartsBlend(float fWeight)
{
    for (int i = 0; i < m_iPartCount; ++i)
        if (iL3DNode* p = m_Parts[static_cast<std::size_t>(i)])
        {
            const iL3DNodeAnimation* a = p->GetAnimation();
            p->ApplyBlendedFrames(a->m_fCurrentFrame, a->m_fNextFrame, fWeight);
        }
}

// One evaluated weight list drives the whole character, so the parts stay in step with each other.
// In node blend mode this is not used, as the parts then advance their own trees.
void iL3DCharacter::PartsApply(const iL3DFrameWeightList* pList, float fTime)
{
    for (int i = 0; i < m_iPartCount; ++i)
        if (iL3DNode* p = m_Parts[static_cast<std::size_t>(i)])
            p->ApplyBlendPose(pList, fTime);
}

// Writes just the arguments that are -1 or above. -1 is a real value, meaning for example no next
// pose, while -2 leaves the field as it is. SetPoseState(-2, -2, 1, -2) thus changes nothing but
// the blending flag.
void iL3DCharacter::SetPoseState(int iCurrentPose, int iNextPose, int iBlending, int iConnectKind)
{
    if (iCurrentPose >= -1)
        m_iCurrentPose = iCurrentPose;
    if (iNextPose >= -1)
        m_iNextPose = iNextPose;
    if (iBlending >= -1)
        m_sBlending = static_cast<int16_t>(iBlending);
    if (iConnectKind >= -1)
        m_sConnectKind = static_cast<int16_t>(iConnectKind);
}

// Follows the same convention as SetPoseState: anything below -1 keeps the old value.
void iL3DCharacter::SetFrames(float fCurrentFrame, float fNextFrame, float fProgress)
{
    if (fCurrentFrame >= -1.0f)
        m_fCurrentFrame = fCurrentFrame;
    if (fNextFrame >= -1.0f)
        m_fNextFrame = fNextFrame;
    if (fProgress >= -1.0f)
        m_fBlendProgress = fProgress;
}

// ---------------------------------------------------------------- poses

void iL3DCharacter::SetPose(int iPose, float fOffset, int bDeform)
{
    // An unknown pose is refused before any state changes, so the character goes on with what it
    // was playing.
    const iL3DPose* pPose = PoseOf(iPose);
    if (!pPose)
        return;
    // The offset counts from the start of the pose and is held between 0 and its length less one.
    // With a start of 10 and a length of 20, an offset of 25 becomes 19 and the absolute frame is
    // 29.
    if (fOffset < 0.0f)
        fOffset = 0.0f;
    const int iLength = pPose->RangeLength();
    if (fOffset >= static_cast<float>(iLength))
        fOffset = static_cast<float>(iLength - 1);
    const float a = static_cast<float>(pPose->RangeStart()) + fOffset;
    // Next pose -1 and connect kind 0 end any running connection, so NextFrame takes its plain
    // pose branch from here on.
    SetPoseState(iPose, -1, 0, 0);
    m_fCurrentFrame = a;
    m_fNextFrame = 0.0f;
    m_fBlendProgress = 0.0f;
    for (int i = 0; i < m_iPartCount; ++i)
        if (iL3DNode* p = m_Parts[static_cast<std::size_t>(i)])
        {
            p->SetPoseState(iPose, -1, 0, 0);
            p->ApplyMotionFrame(a);
        }
    // A connection cut short may have left a turn on this node, which would otherwise still act on
    // the parts parented to it.
    ResetMatrix(m_pConnection);
    m_bBlendTreeMode = 0;
    Finish(bDeform);
}

// Plays iPose from fOffset up to its connect frame and then blends into the start of iNextPose.
// This method only sets up the state and shows the first frame; NextFrame carries out the
// connection.
void iL3DCharacter::SetPoseConnection(int iPose, int iNextPose, float fOffset, float fTurn, int bMovesBase,
                                      int bDeform)
{
    const iL3DPose* pPose = PoseOf(iPose);
    const iL3DPose* pNext = PoseOf(iNextPose);
    if (!pPose || !pNext)
        return;
    // The node is made once and then reused. Parts flagged in m_PartTranslation are moved under it
    // in that same call, so turning this one node during a blend turns them together while the
    // base keeps its heading.
    if (!m_pConnection && m_pScene)
    {
        m_pConnection = KxFindNode(m_pScene->CreateNode(GetBase()));
        const uint32_t uConnection = KxGetNodeID(m_pConnection);
        for (int i = 0; uConnection && i < m_iPartCount; ++i)
            if (iL3DNode* p = m_Parts[static_cast<std::size_t>(i)]; p && m_PartTranslation[static_cast<std::size_t>(i)])
                p->SetParent(uConnection);
    }
    // The turn is spread over the blend by weight and handed to the base when the connection ends.
    // A fresh connection starts from angle 0; ReplaceConnectPose may set another start angle
    // later.
    m_fConnectionTurn = fTurn;
    m_fConnectionStartAngle = 0.0f;
    m_bConnectionMovesBase = bMovesBase;
    ResetMatrix(m_pConnection);
    const float s = static_cast<float>(pPose->RangeStart());
    const float e = static_cast<float>(pPose->RangeEnd());
    const float c = static_cast<float>(pPose->m_iConnectFrame);
    const float a = s + fOffset;
    // An offset that reaches the end of the pose leaves the poses and frames as they were, though
    // the turn settings above are already stored.
    if (a >= e)
        return;
    const float fNextStart = static_cast<float>(pNext->RangeStart());
    m_fCurrentFrame = a;
    m_fNextFrame = fNextStart;
    m_fBlendProgress = 0.0f;
    // Starting at or past the connect frame means blending at once. With a start of 0 and a
    // connect frame of 12, offset 8 plays on first, while offset 12 sets the flag straight away.
    const int iBlending = a < c ? 0 : 1;
    SetPoseState(iPose, iNextPose, iBlending, 2);
    for (int i = 0; i < m_iPartCount; ++i)
        if (iL3DNode* p = m_Parts[static_cast<std::size_t>(i)])
        {
            p->SetPoseState(iPose, iNextPose, iBlending, 2);
            p->SetPoseFrames(-2.0f, fNextStart, iBlending ? 0.0f : -2.0f);
            p->ApplyMotionFrame(a);
        }
    m_bBlendTreeMode = 0;
    Finish(bDeform);
}

// Changes the pose a connection leads to while it is under way. Before the blend has begun this is
// just bookkeeping; during the blend it starts again from progress 0 towards the new pose.
void iL3DCharacter::ReplaceConnectPose(int iNextPose)
{
    const iL3DPose* pNext = PoseOf(iNextPose);
    // Connect kind 2 marks a connection set up by SetPoseConnection. Without one there is no next
    // pose to replace.
    if (m_sConnectKind != 2 || !pNext)
        return;
    m_iNextPose = iNextPose;
    m_fNextFrame = static_cast<float>(pNext->RangeStart());
    for (int i = 0; i < m_iPartCount; ++i)
        if (iL3DNode* p = m_Parts[static_cast<std::size_t>(i)])
        {
            p->SetPoseState(-2, iNextPose, -2, -2);
            p->SetPoseFrames(-2.0f, m_fNextFrame, -2.0f);
        }
    if (!m_sBlending)
        return;
    m_fBlendProgress = 0.0f;
    for (int i = 0; i < m_iPartCount; ++i)
        if (iL3DNode* p = m_Parts[static_cast<std::size_t>(i)])
            p->SetPoseFrames(-2.0f, -2.0f, 0.0f);
    PartsBlend(BlendWeight(0.0f, pNext->m_iBlendFrames, pNext->m_iBlendCurve));
    // The turn reached so far becomes the new start angle. The restarted blend has weight near 0,
    // so without this the parts would snap back to their heading from before the connection.
    if (m_pConnection)
    {
        float q[4], fAngle = 0.0f, axis[3];
        KxMatrixToQuaternion(m_pConnection->GetLocalMatrix(), q);
        KxQuaternionToAxisAngle(q, &fAngle, axis);
        // The axis may come out pointing along negative Z. A turn of 30 about that axis equals -30
        // about positive Z, which is the form the later Z_AXIS rotations expect.
        m_fConnectionStartAngle = axis[2] < 0.0f ? -fAngle : fAngle;
    }
    if (m_pBase)
        m_pBase->SetPoseFrames(-2.0f, -2.0f, 0.0f);
}

// ---------------------------------------------------------------- stepping

void iL3DCharacter::MoveByRootKey(float* pKey, float fScale, const float* pScales, int f, float g, int h, int l)
{
    // pScales: forward, up, right.
    pKey[0] *= fScale;
    pKey[4] *= fScale;
    pKey[5] *= fScale;
    pKey[6] *= fScale;
    // Forward is the negative of key[5]. The moves run forward, right, up, and a negative result
    // stops the ones after it and the turn as well, so a refused move does not still rotate the
    // base.
    int r = MoveForward(-pKey[5] * pScales[0], f, g, h, l);
    if (r >= 0)
        r = MoveRight(pKey[4] * pScales[2], f, g, h, l);
    if (r >= 0)
        r = MoveUp(pKey[6] * pScales[1], l);
    if (std::fabs(pKey[0]) > KX_TINY && r >= 0 && m_pBase)
        m_pBase->Quaternion(pKey[0], pKey[1], pKey[2], pKey[3], LOCAL);
}

namespace
{
// The base node's root key at a frame (seven values, zeros where the track has none); false without.
bool RootKeyAt(const iL3DNode* pBase, float fFrame, float* pKey)
{
    // Clears the whole buffer, so the caller must supply at least 12 floats. Components the
    // sampling does not fill then add no motion.
    std::fill(pKey, pKey + 12, 0.0f);
    return pBase && pBase->SampleMotion(fFrame, pKey) != 0;
}

// Gives the root key mixed from two key indexes. NextFrame uses it across the loop seam and during
// a connection blend, where the two frames are not neighbours.
bool RootKeyBetween(const iL3DNode* pBase, int a, int b, float w, float* pKey)
{
    std::fill(pKey, pKey + 12, 0.0f);
    return pBase && pBase->InterpolateKeys(a, b, w, pKey) != 0;
}

bool RootKeyOf(const iL3DNode* pBase, const iL3DFrameWeightList* pList, float* pKey)
{
    std::fill(pKey, pKey + 12, 0.0f);
    return pBase && pBase->SampleBlendPose(pList, pKey) != 0;
}
} // namespace

// Finishes a connection by making iNext the plain current pose at fFrame. It clears m_iNextPose
// and m_fBlendProgress, so callers work out fFrame from them first; iNext is a copy, so passing
// m_iNextPose is fine.
void iL3DCharacter::EndConnection(int iNext, float fFrame, int bMove, const float* pScales, int f, float g, int h,
                                  int l, float fStepScale)
{
    for (int i = 0; i < m_iPartCount; ++i)
        if (iL3DNode* p = m_Parts[static_cast<std::size_t>(i)])
        {
            p->ApplyMotionFrame(fFrame);
            p->SetPoseState(iNext, -1, 0, 0);
        }
    float key[12];
    // The key is sampled here but applied as the last step, once the base has its final turn and
    // state.
    const bool bKey = bMove && RootKeyAt(m_pBase, fFrame, key);
    if (m_pBase)
    {
        m_pBase->SetPoseFrames(fFrame, 0.0f, 0.0f);
        m_pBase->SetPoseState(iNext, -1, 0, 0);
    }
    // The turn moves from the connection node to the base. At weight 1 the node stood at start
    // angle plus turn; resetting it and rotating the base by the same sum keeps the visible
    // heading. Doing just one of the two would make the character jump.
    ResetMatrix(m_pConnection);
    if (m_pBase)
        m_pBase->Rotate(Z_AXIS, m_fConnectionStartAngle + m_fConnectionTurn, LOCAL);
    SetPoseState(iNext, -1, 0, 0);
    m_fCurrentFrame = fFrame;
    m_fNextFrame = 0.0f;
    m_fBlendProgress = 0.0f;
    if (bKey)
        MoveByRootKey(key, fStepScale, pScales, f, g, h, l);
}

float iL3DCharacter::NextFrame(float fStep, int iMode, int bDeform, int bMove, float fForwardScale, float fUpScale,
                               float fRightScale, int f, float g, int h, int l)
{
    // Cleared on entry, so a status left by an earlier step is not taken for the result of this
    // one.
    m_iLastMoveStatus = -3;
    const float scales[3] = {fForwardScale, fUpScale, fRightScale};
    // The result is -1 when nothing can be played, -2 while two poses are blending and -3 when a
    // one-shot has run out. Otherwise it is the offset from the pose's start, or the tree time in
    // blend tree mode.
    const bool bLoop = iMode == 2;
    float key[12];
    if (m_bBlendTreeMode)
    {
        iLSyBlendTreeSet* pTrees = Trees();
        if (m_bNodeBlend)
        {
            m_fCurrentFrame += fStep;
            if (m_fCurrentFrame >= kWrapTime)
                m_fCurrentFrame = 0.0f;
            // The loop goes through all parts without stopping early, because each call also
            // advances that part's tree. Playback counts as finished only when no part has
            // anything left, so parts with shorter trees wait for the longest.
            bool bLeft = false;
            for (int i = 0; i < m_iPartCount; ++i)
                if (iL3DNode* p = m_Parts[static_cast<std::size_t>(i)])
                    if (p->AdvanceOwnTree(fStep) > 0.0f)
                        bLeft = true;
            if (!bLeft)
            {
                if (!bLoop)
                    return -3.0f;
                // Character time and the parts' times restart together; otherwise root motion and
                // parts would drift apart.
                m_fCurrentFrame = 0.0f;
                for (int i = 0; i < m_iPartCount; ++i)
                    if (iL3DNode* p = m_Parts[static_cast<std::size_t>(i)])
                        p->SetOwnTreeTime(0.0f);
            }
            // Parts follow their own trees here, but root motion comes from the character's
            // current tree. Past that tree's end the base stands still while longer part trees go
            // on.
            if (bMove)
            {
                const iL3DBlendNode* pRoot = pTrees ? pTrees->GetTree(m_iCurrentBlendTree) : nullptr;
                if (!pRoot || m_fCurrentFrame < pRoot->m_fRangeStart)
                    return -1.0f;
                if (m_fCurrentFrame < pRoot->m_fRangeEnd)
                {
                    const iL3DFrameWeightList* pList = pTrees->Evaluate(m_iCurrentBlendTree, m_fCurrentFrame, m_uPoseSet);
                    if (!pList || pList->IsEmpty())
                        return -1.0f;
                    if (RootKeyOf(m_pBase, pList, key))
                        MoveByRootKey(key, fStep, scales, f, g, h, l);
                }
            }
            Finish(bDeform);
            return m_fCurrentFrame;
        }
        const iL3DBlendNode* pRoot = pTrees ? pTrees->GetTree(m_iCurrentBlendTree) : nullptr;
        if (!pRoot)
            return -1.0f;
        m_fCurrentFrame += fStep;
        if (m_fCurrentFrame >= kWrapTime)
            m_fCurrentFrame = 0.0f;
        if (m_fCurrentFrame < pRoot->m_fRangeStart)
            return -1.0f;
        if (m_fCurrentFrame >= pRoot->m_fRangeEnd)
        {
            if (!bLoop)
                return -3.0f;
            // Wraps by the length of the range. For a tree running from 0 to 30, a time of 30.5
            // becomes 0.5, so the overshoot is kept.
            m_fCurrentFrame -= pRoot->m_fRangeEnd - pRoot->m_fRangeStart;
        }
        const iL3DFrameWeightList* pList = pTrees->Evaluate(m_iCurrentBlendTree, m_fCurrentFrame, m_uPoseSet);
        if (!pList || pList->IsEmpty())
            return -1.0f;
        m_fNextFrame = static_cast<float>(pList->m_Entries.front().m_iFrame);
        PartsApply(pList, m_fCurrentFrame);
        if (bMove && RootKeyOf(m_pBase, pList, key))
            MoveByRootKey(key, fStep, scales, f, g, h, l);
        Finish(bDeform);
        return m_fCurrentFrame;
    }

    const iLSyPoseSet* pSet = Poses();
    const iL3DPose* pPose = PoseOf(m_iCurrentPose);
    if (!pSet || pSet->GetPoseCount() <= 0 || !pPose)
        return -1.0f;
    const float D = static_cast<float>(pPose->RangeStart());
    const float E = static_cast<float>(pPose->RangeEnd());
    const int H = pPose->RangeLength();
    const float v = pPose->m_fSpeed;
    if (m_sConnectKind != 2)
    {
        // Everything in this branch uses the step scaled by the pose's speed, and root motion is
        // scaled by the same value, so travel matches the frames played.
        const float F = fStep * v;
        float G = m_fCurrentFrame + F;
        // Rejects infinity and NaN before anything is stored. A NaN in m_fCurrentFrame would spoil
        // every later step.
        if (!std::isfinite(G))
            return -1.0f;
        if (!bLoop)
        {
            if (!(D <= G && G < E))
            {
                // Landing exactly on the end still shows that frame, though the result is already
                // -3. With an end of 20, stepping from 19 by 1 poses frame 20, while stepping from
                // 19.5 by 1 leaves the pose at 19.5.
                if (G == E)
                {
                    m_fCurrentFrame = E;
                    m_fNextFrame = m_fBlendProgress = 0.0f;
                    if (m_pBase)
                        m_pBase->SetPoseFrames(E, 0.0f, 0.0f);
                    PartsGoto(E);
                }
                return -3.0f;
            }
        }
        else if (H <= 1)
            G = D;
        else
        {
            // The span is one less than the length because the end frame stands for the start
            // again. With start 0, end 20 and length 21, frame 45 gives floor(25 / 20) + 1 = 2
            // spans and lands on 5; frame 20 lands on 0 and frame -5 on 15.
            const float fSpan = static_cast<float>(H - 1);
            // The repeated subtraction and addition, counted instead of looped.
            if (G >= E)
                G -= (std::floor((G - E) / fSpan) + 1.0f) * fSpan;
            if (G < D)
                G += std::ceil((D - G) / fSpan) * fSpan;
        }
        m_fCurrentFrame = G;
        m_fNextFrame = m_fBlendProgress = 0.0f;
        if (m_pBase)
            m_pBase->SetPoseFrames(G, 0.0f, 0.0f);
        PartsGoto(G);
        if (bMove)
        {
            // Within one frame of the end, the key is mixed with the one at the pose's start to
            // carry motion across the seam. With a start of 0 and an end of 20, G = 19.5 mixes
            // keys 19 and 0 by 0.5.
            const int iG = static_cast<int>(G);
            const bool bKey = G + 1.0f > E ? RootKeyBetween(m_pBase, iG, static_cast<int>(D), G - static_cast<float>(iG), key)
                                           : RootKeyAt(m_pBase, G, key);
            if (bKey)
                MoveByRootKey(key, F, scales, f, g, h, l);
        }
        Finish(bDeform);
        return G - D;
    }

    const iL3DPose* pNext = PoseOf(m_iNextPose);
    if (!pNext)
        return -1.0f;
    const int b = pNext->m_iBlendFrames;
    const float c = static_cast<float>(pPose->m_iConnectFrame);
    const float sN = static_cast<float>(pNext->RangeStart());
    // Turns the connection node and moves the base for one blended step. It reads m_fCurrentFrame
    // and m_fNextFrame, so both must be set first. With a start angle of 30 and a turn of 90,
    // weight 0.5 puts the node at 75.
    auto blendStep = [&](float fWeight, float F) {
        if (m_pConnection)
            m_pConnection->Rotate(Z_AXIS, fWeight * m_fConnectionTurn + m_fConnectionStartAngle, REPLACE);
        // Root motion during a blend needs the caller's bMove and the flag given to
        // SetPoseConnection.
        if (bMove && m_bConnectionMovesBase &&
            RootKeyBetween(m_pBase, FrameIndex(m_fCurrentFrame), FrameIndex(m_fNextFrame), fWeight, key))
            MoveByRootKey(key, F, scales, f, g, h, l);
    };
    if (m_sBlending)
    {
        // Once blending has begun, time runs at the speed of the incoming pose.
        const float F = fStep * pNext->m_fSpeed;
        if (static_cast<float>(b) <= m_fBlendProgress + F)
        {
            // Time beyond the blend is carried into the next pose. With 10 blend frames, progress
            // 9.5, a step of 1 and a next start of 5, J is 5.5 and the result 0.5.
            const float J = sN + m_fBlendProgress + F - static_cast<float>(b);
            EndConnection(m_iNextPose, J, bMove, scales, f, g, h, l, F);
            Finish(bDeform);
            return J - sN;
        }
        // Only the progress grows during the blend. The two frames being mixed stay fixed at the
        // connect frame and the next pose's start.
        m_fBlendProgress += F;
        const float w = BlendWeight(m_fBlendProgress, b, pNext->m_iBlendCurve);
        for (int i = 0; i < m_iPartCount; ++i)
            if (iL3DNode* p = m_Parts[static_cast<std::size_t>(i)])
                p->SetPoseFrames(-2.0f, -2.0f, m_fBlendProgress);
        PartsBlend(w);
        blendStep(w, F);
        if (m_pBase)
            m_pBase->SetPoseFrames(-2.0f, -2.0f, m_fBlendProgress);
        Finish(bDeform);
        return -2.0f;
    }
    const float F = fStep * v;
    const float I = m_fCurrentFrame + F;
    // Up to and including the connect frame the current pose plays normally, at its own speed.
    if (I <= c)
    {
        m_fCurrentFrame = I;
        PartsGoto(I);
        if (bMove && RootKeyAt(m_pBase, I, key))
            MoveByRootKey(key, F, scales, f, g, h, l);
        if (m_pBase)
            m_pBase->SetPoseFrames(I, 0.0f, 0.0f);
        Finish(bDeform);
        return I - D;
    }
    // A large step can skip the blend altogether. With connect frame 12 and 10 blend frames, 23
    // enters the next pose one frame in. At exactly 22 the blend is still shown at full progress,
    // and the following step ends it.
    if (I - c > static_cast<float>(b))
    {
        const float K = (I - c - static_cast<float>(b)) + sN;
        EndConnection(m_iNextPose, K, bMove, scales, f, g, h, l, F);
        Finish(bDeform);
        return K - sN;
    }
    // The blend begins within this step. The current frame is pinned to the connect frame and the
    // overshoot becomes progress: connect frame 12 and a target of 14 give 12 and 2.
    SetPoseState(-2, -2, 1, -2);
    m_fCurrentFrame = c;
    m_fBlendProgress = I - c;
    const float w = BlendWeight(m_fBlendProgress, b, pNext->m_iBlendCurve);
    // The parts need the pinned frame before PartsBlend, which reads the frames from them.
    for (int i = 0; i < m_iPartCount; ++i)
        if (iL3DNode* p = m_Parts[static_cast<std::size_t>(i)])
        {
            p->SetPoseState(-2, -2, 1, -2);
            p->SetPoseFrames(c, -2.0f, m_fBlendProgress);
        }
    PartsBlend(w);
    blendStep(w, F);
    if (m_pBase)
    {
        m_pBase->SetPoseState(-2, -2, 1, -2);
        m_pBase->SetPoseFrames(c, -2.0f, m_fBlendProgress);
    }
    Finish(bDeform);
    return -2.0f;
}

// Predicts the result of NextFrame for pose playback without changing the character. pOutPose gets
// the pose the result refers to, or -1 while a blend would be running. It is not written when
// there is no pose set or current pose.
float iL3DCharacter::CheckNextFrame(float fStep, int iMode, int* pOutPose) const
{
    const iLSyPoseSet* pSet = Poses();
    const iL3DPose* pPose = PoseOf(m_iCurrentPose);
    if (!pSet || !pPose)
        return -1.0f;
    int iPoseOut = -1;
    float fResult = -1.0f;
    const float D = static_cast<float>(pPose->RangeStart());
    const float E = static_cast<float>(pPose->RangeEnd());
    const float v = pPose->m_fSpeed;
    const iL3DPose* pNext = PoseOf(m_iNextPose);
    if (m_sConnectKind != 2 || !pNext)
    {
        iPoseOut = m_iCurrentPose;
        float w = m_fCurrentFrame + fStep * v;
        if (iMode != 2)
            fResult = (w >= E || w < D) ? -3.0f : w - D;
        else
        {
            if (pPose->RangeLength() <= 1)
                w = D;
            else
            {
                // The prediction subtracts the end and adds the start (counted, not looped); it matches
                // the step for ranges that start at 0.
                if (E > 0.0f && w >= E)
                    w = std::fmod(w, E);
                if (D > 0.0f && w < D)
                    w += std::ceil((D - w) / D) * D;
            }
            fResult = w - D;
        }
    }
    else if (m_sBlending)
    {
        const float F = fStep * pNext->m_fSpeed;
        const float b = static_cast<float>(pNext->m_iBlendFrames);
        // Uses the same limit as NextFrame, so a step that exactly completes the blend is already
        // reported as the next pose.
        if (m_fBlendProgress + F >= b)
        {
            iPoseOut = m_iNextPose;
            fResult = m_fBlendProgress + F - b;
        }
        else
            fResult = -2.0f;
    }
    else
    {
        const float w = m_fCurrentFrame + fStep * v;
        const float c = static_cast<float>(pPose->m_iConnectFrame);
        const float b = static_cast<float>(pNext->m_iBlendFrames);
        if (w > c && w - c > b)
        {
            iPoseOut = m_iNextPose;
            fResult = w - c - b;
        }
        else if (w > c)
            fResult = -2.0f;
        else
        {
            iPoseOut = m_iCurrentPose;
            fResult = w - D;
        }
    }
    if (pOutPose)
        *pOutPose = iPoseOut;
    return fResult;
}

// Jumps to a frame without root motion; a request outside the accepted bounds changes nothing.
// What fFrame means depends on the mode: an absolute motion frame for poses, a tree time for blend
// trees.
void iL3DCharacter::GotoFrame(float fFrame, int bDeform)
{
    const iLSyPoseSet* pSet = Poses();
    if (!pSet || pSet->GetPoseCount() <= 0)
        return;
    if (!m_bBlendTreeMode)
    {
        const iL3DPose* pPose = PoseOf(m_iCurrentPose);
        if (!pPose)
            return;
        // With the length as the bound, a pose starting at 100 and 20 frames long accepts frame 5
        // and refuses 105.
        const bool bInside = kGotoFrameBoundIsPoseLength
                                 ? fFrame < static_cast<float>(pPose->RangeLength())
                                 : static_cast<float>(pPose->RangeStart()) <= fFrame &&
                                       fFrame <= static_cast<float>(pPose->RangeEnd());
        if (!bInside)
            return;
        PartsGoto(fFrame);
        m_fCurrentFrame = fFrame;
        Finish(bDeform);
        return;
    }
    if (m_bNodeBlend)
    {
        // In node blend mode no range is tested here; the time is handed to each part's own tree.
        for (int i = 0; i < m_iPartCount; ++i)
            if (iL3DNode* p = m_Parts[static_cast<std::size_t>(i)])
                p->SetOwnTreeTime(fFrame);
        m_fCurrentFrame = fFrame;
        Finish(bDeform);
        return;
    }
    iLSyBlendTreeSet* pTrees = Trees();
    const iL3DBlendNode* pRoot = pTrees ? pTrees->GetTree(m_iCurrentBlendTree) : nullptr;
    if (!pRoot || !pRoot->InRange(fFrame))
        return;
    const iL3DFrameWeightList* pList = pTrees->Evaluate(m_iCurrentBlendTree, fFrame, m_uPoseSet);
    if (!pList || pList->IsEmpty())
        return;
    // Records the frame of the first entry in the weight list, as the other tree paths do.
    m_fNextFrame = static_cast<float>(pList->m_Entries.front().m_iFrame);
    PartsApply(pList, fFrame);
    m_fCurrentFrame = fFrame;
    Finish(bDeform);
}

void iL3DCharacter::SetBlendTree(int iTree, float fTime, int bDeform)
{
    iLSyBlendTreeSet* pTrees = Trees();
    const iLSyPoseSet* pSet = Poses();
    if (!pTrees || pTrees->GetTreeCount() <= 0 || !pSet || pSet->GetPoseCount() <= 0)
        return;
    // Tree index and time are stored before the checks below, whereas m_bBlendTreeMode is set only
    // once the tree has produced a pose. A refused call therefore leaves the playback mode alone.
    m_iCurrentBlendTree = iTree;
    m_fCurrentFrame = fTime;
    // The parts keep the trees they already have and just get the new time; iTree then serves root
    // motion in NextFrame.
    if (m_bNodeBlend)
    {
        for (int i = 0; i < m_iPartCount; ++i)
            if (iL3DNode* p = m_Parts[static_cast<std::size_t>(i)])
                p->SetOwnTreeTime(fTime);
        m_bBlendTreeMode = 1;
        Finish(bDeform);
        return;
    }
    const iL3DBlendNode* pRoot = pTrees->GetTree(iTree);
    if (!pRoot || !pRoot->InRange(fTime))
        return;
    const iL3DFrameWeightList* pList = pTrees->Evaluate(iTree, fTime, m_uPoseSet);
    if (!pList || pList->IsEmpty())
        return;
    m_fNextFrame = static_cast<float>(pList->m_Entries.front().m_iFrame);
    if (m_pBase)
        m_pBase->SelectBlendTree(iTree);
    for (int i = 0; i < m_iPartCount; ++i)
        if (iL3DNode* p = m_Parts[static_cast<std::size_t>(i)])
            p->SelectBlendTree(iTree);
    PartsApply(pList, fTime);
    m_bBlendTreeMode = 1;
    Finish(bDeform);
}

// Adds up the raw root translation over iFirst to iLast, both included. iIndex is a tree in blend
// tree mode and a pose otherwise. The sums are key[4] to key[6] without MoveByRootKey's sign
// change or scales. pOut is untouched when the input is refused.
void iL3DCharacter::CountMoveDistance(int iIndex, int iFirst, int iLast, float* pOut)
{
    const iLSyPoseSet* pSet = Poses();
    if (!pOut || !pSet || pSet->GetPoseCount() <= 0)
        return;
    float key[12];
    if (m_bBlendTreeMode)
    {
        const iLSyBlendTreeSet* pTrees = Trees();
        const iL3DBlendNode* pRoot = pTrees ? pTrees->GetTree(iIndex) : nullptr;
        auto inside = [pRoot](int t) {
            const float f = static_cast<float>(t);
            return pRoot->m_fRangeStart <= f && f < pRoot->m_fRangeEnd;
        };
        if (!pRoot || !inside(iFirst) || !inside(iLast))
            return;
        pOut[0] = pOut[1] = pOut[2] = 0.0f;
        for (int t = iFirst; t <= iLast; ++t)
        {
            // Evaluates into a local list, so counting leaves the character's pose and time as
            // they are.
            iL3DFrameWeightList list;
            iL3DBlendNode::Evaluate(pRoot, 1.0f, static_cast<float>(t), m_uPoseSet, &list);
            if (!list.IsEmpty() && RootKeyOf(m_pBase, &list, key))
                for (int k = 0; k < 3; ++k)
                    pOut[k] += key[4 + k];
        }
        return;
    }
    const iL3DPose* pPose = PoseOf(iIndex);
    if (!pPose)
        return;
    pOut[0] = pOut[1] = pOut[2] = 0.0f;
    // For a pose the frames count from its start: with a start of 10, the range 0 to 4 samples
    // frames 10 to 14.
    const int iStart = pPose->m_iRawRange ? pPose->m_iStart : pPose->m_iLoopStart;
    for (int t = iFirst; t <= iLast; ++t)
        if (RootKeyAt(m_pBase, static_cast<float>(t + iStart), key))
            for (int k = 0; k < 3; ++k)
                pOut[k] += key[4 + k];
}

// ---------------------------------------------------------------- trees made on the fly

uint32_t iL3DCharacter::BuildBlendTree(int iPoseA, int iPoseB, float fTime, int iKind, float fA, float fB, int bMatch,
                                       int bDeform, int* pOk)
{
    *pOk = 0;
    // Success is reported through pOk because the returned tree number can itself be 0. Everything
    // that could be missing is checked before any blend node is created.
    const iL3DPose* pA = PoseOf(iPoseA);
    const iL3DPose* pB = PoseOf(iPoseB);
    iLSyGameWorld* pWorld = m_pScene ? m_pScene->GetHost() : nullptr;
    if (!pA || !pB || !pWorld || !m_pBase)
        return 0;
    const float fLengthA = static_cast<float>(pA->RangeEnd() - pA->RangeStart());
    const float fLengthB = static_cast<float>(pB->RangeEnd() - pB->RangeStart());
    iL3DBlendNode* pL1 = KxFindBlendNode(pWorld->CreateBlendNode());
    iL3DBlendNode* pL2 = KxFindBlendNode(pWorld->CreateBlendNode());
    iL3DBlendNode* pRoot = KxFindBlendNode(pWorld->CreateBlendNode());
    pL1->SetAnimation(iPoseA, 0.0f, fLengthA, 1.0f);
    pL2->SetAnimation(iPoseB, 0.0f, fLengthB, 1.0f);
    if (iKind == KX_BLEND_CONTINUOUS)
    {
        pL1->SetWeight(1.0f, 0.5f);
        pL2->SetWeight(0.0f, 0.5f);
        if (bMatch)
        {
            // Matching lets both poses take equally long. With lengths of 30 and 20 the first
            // plays at 1.5, covering its 30 frames in the 20 that the second needs. A second
            // length near zero would break the division, so the first length is used instead.
            pL1->m_fSpeed = fLengthB > KX_TINY ? fLengthA / fLengthB : fLengthA;
            pL2->m_fSpeed = 1.0f;
        }
        pRoot->SetContinuousBlend(pL1, pL2, fA, fB);
    }
    else
    {
        pL1->SetWeight(1.0f, 0.0f);
        pL2->SetWeight(0.0f, 1.0f);
        // A fade start outside the first pose leaves the root undefined: the tree then plays nothing.
        pRoot->SetCrossFadeBlend(pL1, pL2, (static_cast<float>(pA->RangeEnd()) - fA) - static_cast<float>(pA->RangeStart()));
    }
    // One tree now drives the whole character, so parts must stop following trees of their own.
    m_bNodeBlend = 0;
    // A character without a tree set gets one on first use; later calls add their tree to the same
    // set.
    if (!Trees())
        SetBlendTreeSet(pWorld->CreateBlendTreeSet());
    iLSyBlendTreeSet* pTrees = Trees();
    if (!pTrees)
        return 0;
    const int iTree = pTrees->NewTree(pRoot);
    m_iCurrentBlendTree = iTree;
    m_bBlendTreeMode = 1;
    iL3DFrameWeightList list;
    iL3DBlendNode::Evaluate(pRoot, 1.0f, fTime, m_uPoseSet, &list);
    pTrees->StoreEvaluation(iTree, fTime, list);
    // An empty result leaves the visible pose alone, but the tree exists and is selected, so the
    // call still counts as a success.
    if (!list.IsEmpty())
    {
        m_fCurrentFrame = fTime;
        m_fNextFrame = static_cast<float>(list.m_Entries.front().m_iFrame);
        PartsApply(&list, fTime);
        Finish(bDeform);
    }
    *pOk = 1;
    return static_cast<uint32_t>(iTree);
}

int iL3DCharacter::SetPoseContinuous(int iPoseA, int iPoseB, float fTime, float fBlendStart, float fBlendEnd,
                                     int bMatch, int bDeform)
{
    int bOk = 0;
    const uint32_t u = BuildBlendTree(iPoseA, iPoseB, fTime, KX_BLEND_CONTINUOUS, fBlendStart, fBlendEnd, bMatch,
                                      bDeform, &bOk);
    // Failure is -1 here, which cannot be confused with tree 0. The cross blend variants return 0
    // instead.
    return bOk ? static_cast<int>(u) : -1;
}

int iL3DCharacter::SetPoseCrossBlendingNew(int iPoseA, int iPoseB, float fTime, int iFramesBeforeEnd, int bDeform)
{
    int bOk = 0;
    const uint32_t u = BuildBlendTree(iPoseA, iPoseB, fTime, KX_BLEND_CROSSFADE,
                                      static_cast<float>(iFramesBeforeEnd), 0.0f, 0, bDeform, &bOk);
    return bOk ? static_cast<int>(u) : 0;
}

// Takes the fade length from the second pose's blend frames, so that pose has to be checked here
// before it is read.
int iL3DCharacter::SetPoseCrossBlending(int iPoseA, int iPoseB, float fTime, int bDeform)
{
    const iL3DPose* pB = PoseOf(iPoseB);
    if (!pB || !PoseOf(iPoseA))
        return 0;
    return SetPoseCrossBlendingNew(iPoseA, iPoseB, fTime, pB->m_iBlendFrames, bDeform);
}

// ---------------------------------------------------------------- compose motions

void iL3DCharacter::DefineComposeMotion(int iIndex, const int32_t* pTrees)
{
    if (iIndex < 0 || !pTrees)
        return;
    // The upper limit keeps a wild index from making the resize below ask for a huge amount of
    // memory.
    if (iIndex > KX_MAX_MOTION_SLOT)
    {
        debug_out.DisplayMsg(1, "ERROR", "DefineComposeMotion() refused index %d", iIndex);
        return;
    }
    // Grows in steps of at least 8 slots. Index 3 on an empty table gives 8 slots, index 8 then
    // gives 16, and index 40 would give 41.
    const int iCapacity = static_cast<int>(m_ComposeMotions.size());
    if (iCapacity == 0)
        m_ComposeMotions.resize(static_cast<std::size_t>(std::max(iIndex + 1, 8)));
    else if (iIndex >= iCapacity)
        m_ComposeMotions.resize(static_cast<std::size_t>(std::max(iIndex + 1, iCapacity + 8)));
    std::vector<int32_t>& slot = m_ComposeMotions[static_cast<std::size_t>(iIndex)];
    // Entry 0 is the tree for the base and entry i + 1 the one for part i, so pTrees must hold
    // m_iPartCount + 1 values.
    slot.assign(pTrees, pTrees + m_iPartCount + 1);
    // The count is the highest defined index plus one. Indexes skipped on the way hold empty
    // slots, which the other methods treat as undefined.
    if (iIndex >= m_iComposeCount)
        m_iComposeCount = iIndex + 1;
}

int iL3DCharacter::GetComposeMotion(int iIndex, int32_t* pTrees) const
{
    if (iIndex < 0 || iIndex >= m_iComposeCount || !pTrees)
        return 0;
    const std::vector<int32_t>& slot = m_ComposeMotions[static_cast<std::size_t>(iIndex)];
    if (slot.empty())
        return 0;
    // The part count may differ from when the slot was defined, so the copy stops at the smaller
    // size. The caller's buffer needs room for m_iPartCount + 1 values.
    const std::size_t n = std::min(slot.size(), static_cast<std::size_t>(m_iPartCount) + 1);
    std::copy(slot.begin(), slot.begin() + static_cast<std::ptrdiff_t>(n), pTrees);
    return 1;
}

void iL3DCharacter::DeleteComposeMotion(int iIndex)
{
    // Emptying the slot keeps the other motions at their indexes and leaves the count unchanged.
    if (iIndex >= 0 && iIndex < m_iComposeCount)
        m_ComposeMotions[static_cast<std::size_t>(iIndex)].clear();
}

void iL3DCharacter::SetComposeMotion(int iIndex)
{
    if (iIndex < 0 || iIndex >= m_iComposeCount)
        return;
    const std::vector<int32_t>& slot = m_ComposeMotions[static_cast<std::size_t>(iIndex)];
    if (slot.empty())
        return;
    if (m_pBase)
        m_pBase->SelectBlendTree(slot[0]);
    // Parts beyond the slot's entries keep the tree they had. The others start at the character's
    // current time, so that a switch during playback does not restart them.
    for (int i = 0; i < m_iPartCount && static_cast<std::size_t>(i) + 1 < slot.size(); ++i)
        if (iL3DNode* p = m_Parts[static_cast<std::size_t>(i)])
            p->PlayOwnTree(slot[static_cast<std::size_t>(i) + 1], m_fCurrentFrame);
    // Entry 0 also becomes the character's current tree, which NextFrame uses for root motion.
    // With both flags set, later steps take the node blend path.
    m_iCurrentBlendTree = slot[0];
    m_bBlendTreeMode = 1;
    m_bNodeBlend = 1;
}
