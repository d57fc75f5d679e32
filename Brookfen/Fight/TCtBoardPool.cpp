/*
 * Lends out billboards from a stock that is fixed when the pool is built, so showing a number in a
 * fight creates no scene objects. A Show call takes the first inactive board of the wanted sort,
 * sets its glyphs if it is a damage board and calls Start, which resets the motion state and makes
 * the node visible. The pool's Update then drives the active boards until their age passes their
 * life, when they hide themselves and count as idle again. The active flag is the only link
 * between showing and updating: there is no queue and no separate free list.
 */
#include "Brookfen/Fight/TCtBoardPool.h"

#include "KLib/3D/G3DUniverse.h"
#include "KLib/Utility/GUtAssert.h"
#include "Platform/PfStepTrace.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnNode.h"
#include "engine/objects/KxEngineConstants.h"
#include "engine/world/KxEngineTypes.h"

#include <algorithm>
#include <string>

namespace
{
// Glyph size over a damage board's age, sampled every third step.
const float kScaleTable[20] = {0.5f, 0.8f, 1.0f, 1.2f, 1.5f, 1.5f, 1.6f, 1.6f, 1.6f, 1.6f,
                               1.5f, 1.5f, 1.2f, 1.2f, 1.0f, 1.0f, 0.8f, 0.8f, 0.5f, 0.5f};
// Frames 0 to 9 are the digits and the last one, 12, is kEmptyFrame; SetFrame clamps its frame
// count to that last index.
const int kDigitFrames = 13;

// Gives v the length fLength. A zero vector has no direction to normalise and comes back
// unchanged.
GMhVector Normalised(GMhVector v, float fLength)
{
    if (v.IfZero())
        return v;
    v.Normalize();
    return v * fLength;
}

GMhVector RotatedZ(const GMhVector& v, float fDegrees)
{
    GMhVector out = v;
    GVtRotateZAxis(out, v, fDegrees);
    return out;
}
} // namespace

// --- _Board ---

_Board::_Board(int iUniverse, int iScene, int iRenderGroup)
    : m_iAge(0), m_iLife(0), m_bActive(0), m_iMotion(0), m_iHold(0)
{
    LFnScene& scene = G3DGetScene(iUniverse, iScene).GetHandle();
    // The node is created in whichever render group is current, so the group is switched just for
    // CreateNode and then put back to 0, or later nodes of the scene would land in this board's
    // group.
    scene.SetCurrentRenderGroup(iRenderGroup);
    m_Node.SetObjectID(scene.CreateNode(0));
    scene.SetCurrentRenderGroup(0);
    m_Node.SetVisible(0);
    m_Node.SetRenderOption(5, 0);
}

_Board::~_Board()
{
    const NODEid uNode = m_Node.GetObjectID();
    if (!uNode)
        return;
    // The board keeps no universe or scene index, so the scene to delete from is found through the
    // node's host.
    LFnScene scene;
    scene.SetObjectID(m_Node.GetHost());
    scene.DeleteNode(uNode);
}

// The order of calls fixes the element index that SetFrame and GetFrame take. The id returned by
// the node is kept because frames are later changed through the material.
void _Board::AddElement(const float* pPosition, float fWidth, float fHeight, const char* pTexture, int iFrames)
{
    _MaterialListData data;
    data.m_Material.SetObjectID(
        static_cast<uint32_t>(m_Node.Board(pPosition, fWidth, fHeight, pTexture, iFrames, 1, 0, 0, 0, 1)));
    m_Elements.push_back(data);
}

int _Board::GetFrame(int iElement) const
{
    return iElement >= 0 && iElement < GetElementCount() ? m_Elements[iElement].m_iFrame : -1;
}

void _Board::SetFrame(int iFrame, int iMode, int iElement)
{
    // A frame other than 0 is a distance from the current one, not a position: an element at 3
    // given 4 ends at 7. To show a certain frame, go back with 0 first, as _DamageBoard::Show
    // does. m_iFrame is a tally kept alongside the material for GetFrame.
    auto apply = [&](_MaterialListData& data)
    {
        data.m_Material.NextTexture(iFrame, static_cast<uint32_t>(iMode));
        data.m_iFrame = iFrame == 0 ? 0 : std::min(data.m_iFrame + iFrame, kDigitFrames - 1);
    };
    if (iElement == -1)
    {
        for (_MaterialListData& data : m_Elements)
            apply(data);
        return;
    }
    if (iElement >= 0 && iElement < GetElementCount())
        apply(m_Elements[iElement]);
}

GMhVector _Board::ViewDirection()
{
    MSnCamera* pCamera = MSnCamera::ActiveCamera();
    if (!pCamera || !pCamera->MxTargetNode() || !pCamera->MxCameraNode())
        return GMhVector(1, 0, 0);
    GMhVector d = GMhVector(pCamera->MxCameraNode()->Position()) - pCamera->MxTargetNode()->Position();
    // With z dropped the sideways motions do not depend on the camera's pitch. A camera straight
    // above its target gives a zero vector here.
    d.z = 0;
    return d;
}

void _Board::Start(int iMotion, const float* pPosition, const float* pFace, const float* pUp)
{
    GUT_ASSERT(iMotion >= kMotionBurst && iMotion <= kMotionHoldRise);
    m_iAge = 0;
    m_bActive = 1;
    m_Node.SetPosition(pPosition, pFace, pUp);
    m_Node.SetVisible(1);
    // Boards are reused, so what the last motion accumulated has to be cleared or it would bend
    // the new path from its first step.
    m_Accumulated.Zero();
    m_Acceleration.Zero();
    m_iHold = 0;
    switch (iMotion)
    {
    case kMotionBurst:
    {
        const float rx = GMhRandFloat(-1, 1, -2, 1000, 60, 5);
        const float ry = GMhRandFloat(-1, 1, -2, 1000, 60, 5);
        // The fixed z of 1 makes each burst start upward: even with rx and ry both at 1, the
        // upward part is 12 / sqrt(3), about 6.9.
        m_Velocity = Normalised(GMhVector(rx, ry, 1), 12.0f);
        m_Acceleration = GMhVector(0, 0, -0.4f);
        m_iLife = 30;
        break;
    }
    case kMotionRise:
        m_Velocity = GMhVector(0, 0, 3);
        m_iLife = 30;
        break;
    case kMotionSideArc:
    case kMotionMirroredArc:
    {
        const float fSign = iMotion == kMotionSideArc ? -1.0f : 1.0f;
        const GMhVector s = RotatedZ(ViewDirection(), 60.0f * fSign);
        // The pull is turned 150 degrees from the sideways heading, so it works mostly against the
        // motion and curves the path. If the view direction is zero, both vectors keep just their
        // z part and the board goes straight up before it is pulled down.
        const GMhVector a = RotatedZ(s, 150.0f * fSign);
        m_Velocity = Normalised(GMhVector(s.x, s.y, 0.8f), 6.0f);
        m_Acceleration = Normalised(GMhVector(a.x, a.y, -0.6f), 0.1f);
        m_iLife = 20;
        break;
    }
    default:
        m_Velocity = GMhVector(0, 0, 3);
        m_iLife = 30;
        // Only _DamageBoard::Update counts the hold down; the base Update ignores it.
        m_iHold = 10;
        break;
    }
    m_iMotion = iMotion;
}

void _Board::Update(int iSteps)
{
    // The two minus signs cancel, so the velocity gains the acceleration times all steps so far,
    // more with each call. In a burst updated one step at a time, z speed falls by 0.4, then 0.8,
    // then 1.2: 2.4 in all after three calls.
    m_Accumulated = m_Accumulated - m_Acceleration * static_cast<float>(iSteps);
    m_Velocity = m_Velocity - m_Accumulated;
    m_Node.Translate(m_Velocity.x, m_Velocity.y, m_Velocity.z, GLOBAL);
    m_iAge += iSteps;
    // The comparison is strict: with a life of 30 and single steps, the board is hidden by the
    // 31st update.
    if (m_iAge > m_iLife)
    {
        m_bActive = 0;
        m_Node.SetVisible(0);
    }
}

// --- _DamageBoard ---

_DamageBoard::_DamageBoard(int iUniverse, int iScene, int iRenderGroup, const char* pTexture, float fWidth,
                           float fHeight, float fSpacing)
    : _Board(iUniverse, iScene, iRenderGroup)
{
    for (int i = 0; i < kGlyphs; ++i)
    {
        // With a spacing of 11 the glyphs sit at x = -11, 0, 11, 22, 33 and 44, so numbers are
        // written from the left and are not centred by their length.
        const float at[3] = {-fSpacing + fSpacing * static_cast<float>(i), static_cast<float>(i),
                             static_cast<float>(i)};
        AddElement(at, fWidth, fHeight, pTexture, kDigitFrames);
    }
}

void _DamageBoard::Show(int iMotion, int iValue, const float* pPosition, const float* pFace, const float* pUp)
{
    // Rewinds all glyphs first, because the SetFrame calls below count on from the current frame
    // and the board may still hold its last number.
    SetFrame(0, LOOP, -1);
    // Negative values show their magnitude; the widest number is six nines.
    long long v = iValue < 0 ? -static_cast<long long>(iValue) : iValue;
    v = std::min<long long>(v, kMaxValue);
    char digits[8] = {};
    int n = 0;
    for (long long r = v; r > 0 && n < kGlyphs; r /= 10)
        digits[n++] = static_cast<char>(r % 10);
    // Zero is one "0", not an empty board.
    if (n == 0)
        digits[n++] = 0;
    // The digits were taken from the low end, so they are written out backwards: 305 is stored as
    // 5, 0, 3 and elements 0, 1, 2 get 3, 0, 5. The other three glyphs go to the empty frame.
    m_iDigits = n;
    for (int i = 0; i < n; ++i)
        SetFrame(digits[n - 1 - i], ONCE, i);
    for (int i = n; i < kGlyphs; ++i)
        SetFrame(kEmptyFrame, ONCE, i);
    Start(iMotion, pPosition, pFace, pUp);
}

void _DamageBoard::Update(int iSteps)
{
    // Returning before the base Update keeps the board still and stops its age, so the hold comes
    // on top of the 30 steps of life. Steps beyond the end of the hold are not carried over: steps
    // of 3 take 10 to 7, 4, 1 and -2, four calls.
    if (m_iMotion == kMotionHoldRise && m_iHold > 0)
    {
        m_iHold -= iSteps;
        return;
    }
    m_iStepAccumulator += iSteps;
    if (m_iStepAccumulator > 2)
    {
        if (m_bActive && (m_iMotion == kMotionRise || m_iMotion == kMotionSideArc ||
                          m_iMotion == kMotionMirroredArc))
        {
            // The table is indexed by the age in steps, so it covers ages 0 to 19 and older boards
            // stay at the last entry, 0.5.
            const float f = kScaleTable[std::min(m_iAge, 19)];
            Scale(f, f, f);
        }
        m_iStepAccumulator = 0;
    }
    _Board::Update(iSteps);
}

void _DamageBoard::Scale(float fWidth, float fHeight, float fOffset)
{
    // A factor of 0 must not get through: sizes are multiplied in place, and once they were 0 no
    // later factor could bring them back.
    if (fWidth <= 0 || fHeight <= 0 || fOffset <= 0 || !m_Node.GetObjectID())
        return;
    auto ratio = [](float f, float fLast) { return fLast == 0 ? 1.0f : f / fLast; };
    // The arguments are absolute scales while the board data holds already scaled values, so only
    // the change since the last call is applied: going from 0.5 to 0.8 multiplies by 1.6.
    const float w = ratio(fWidth, m_fLastWidth);
    const float h = ratio(fHeight, m_fLastHeight);
    const float o = ratio(fOffset, m_fLastOffset);
    for (int i = 0; i < kGlyphs; ++i)
    {
        m_Node.GotoLabel(static_cast<uint32_t>(NODE_HEAD), i);
        if (auto* pWidth = static_cast<float*>(m_Node.GetBoardData(BOARD_WIDTH)))
            *pWidth *= w;
        if (auto* pHeight = static_cast<float*>(m_Node.GetBoardData(BOARD_HEIGHT)))
            *pHeight *= h;
        if (auto* pAt = static_cast<float*>(m_Node.GetBoardData(BOARD_OFFSET)))
            for (int k = 0; k < 3; ++k)
                pAt[k] *= o;
        m_Node.Update(160, 0);
    }
    m_fLastWidth = fWidth;
    m_fLastHeight = fHeight;
    m_fLastOffset = fOffset;
}

// --- _ComboBoard, _MissBoard ---

_ComboBoard::_ComboBoard(int iUniverse, int iScene, int iRenderGroup) : _Board(iUniverse, iScene, iRenderGroup)
{
    AddElement(nullptr, 48, 32, "kcombo", 0);
}

_MissBoard::_MissBoard(int iUniverse, int iScene, int iRenderGroup) : _Board(iUniverse, iScene, iRenderGroup)
{
    AddElement(nullptr, 48, 32, "kmiss", 0);
}

// --- TCtBoardPool ---

const int TCtBoardPool::kStyleCounts[TCtBoardPool::kStyles] = {30, 20, 10, 20, 20};

namespace
{
struct StyleLook
{
    const char* pTexture;
    float fWidth, fHeight, fSpacing;
};
// Indexed by style, in the same order as kStyleCounts.
const StyleLook kLooks[TCtBoardPool::kStyles] = {
    {"kmath", 16, 16, 11}, {"kmathg", 16, 16, 11}, {"kmathc", 22, 20, 14},
    {"kmathb", 16, 16, 11}, {"kmathgray", 13, 13, 9},
};
} // namespace

// Makes 100 damage boards (30 + 20 + 10 + 20 + 20), 10 combo and 10 miss boards. The pool owns
// them through raw pointers and the destructor deletes them. Scene 0 of universe 0 has to exist by
// now, since each board creates its node at once.
TCtBoardPool::TCtBoardPool()
{
    for (int s = 0; s < kStyles; ++s)
        for (int i = 0; i < kStyleCounts[s]; ++i)
            m_Damage[s].push_back(new _DamageBoard(0, 0, 1, kLooks[s].pTexture, kLooks[s].fWidth,
                                                   kLooks[s].fHeight, kLooks[s].fSpacing));
    for (int i = 0; i < kCombos; ++i)
        m_Combo.push_back(new _ComboBoard(0, 0, 1));
    for (int i = 0; i < kMisses; ++i)
        m_Miss.push_back(new _MissBoard(0, 0, 1));
}

TCtBoardPool::~TCtBoardPool()
{
    for (auto& v : m_Damage)
        for (_DamageBoard* p : v)
            delete p;
    for (_ComboBoard* p : m_Combo)
        delete p;
    for (_MissBoard* p : m_Miss)
        delete p;
}

void TCtBoardPool::ShowDamage(int iStyle, int iMotion, int iValue, const float* pPosition, const float* pFace,
                              const float* pUp)
{
    GUT_ASSERT(iStyle >= 0 && iStyle < (5));
    if (iStyle < 0 || iStyle >= kStyles)
        return;
    // When all boards of the style are busy the loop runs out and the number is lost without a
    // trace line, so a number already on screen is never cut short.
    for (_DamageBoard* p : m_Damage[iStyle])
        if (!p->IsActive())
        {
            p->Show(iMotion, iValue, pPosition, pFace, pUp);
            // A script capturing the window waits for this line and the present after it: the number is
            // up for about a second.
            if (Pf::StepTraceOn())
                Pf::TraceScreen(("damage number " + std::to_string(iValue)).c_str());
            return;
        }
}

void TCtBoardPool::ShowCombo(const float* pPosition, const float* pFace, const float* pUp)
{
    for (_ComboBoard* p : m_Combo)
        if (!p->IsActive())
        {
            p->Start(_Board::kMotionRise, pPosition, pFace, pUp);
            return;
        }
}

void TCtBoardPool::ShowMiss(const float* pPosition, const float* pFace, const float* pUp)
{
    for (_MissBoard* p : m_Miss)
        if (!p->IsActive())
        {
            p->Start(_Board::kMotionBurst, pPosition, pFace, pUp);
            return;
        }
}

void TCtBoardPool::Update(int iSteps)
{
    for (auto& v : m_Damage)
        for (_DamageBoard* p : v)
            if (p->IsActive())
                p->Update(iSteps);
    for (_ComboBoard* p : m_Combo)
        if (p->IsActive())
            p->Update(iSteps);
    for (_MissBoard* p : m_Miss)
        if (p->IsActive())
            p->Update(iSteps);
}

// iStyle is not checked and must be 0 to 4. The active flag is 0 or 1, so adding it up counts the
// boards.
int TCtBoardPool::CountActive(int iStyle) const
{
    int n = 0;
    for (const _DamageBoard* p : m_Damage[iStyle])
        n += p->IsActive();
    return n;
}
