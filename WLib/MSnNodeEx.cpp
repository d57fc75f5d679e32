/*
 * Gives scene nodes their life cycle, visibility, fades, bounds and per-frame step. A node enters
 * the list of its universe and kind on construction and leaves it on destruction, and
 * ControlProcess walks those lists to run jump delays, movement states and fades. The setters
 * mostly only prepare fields for that walk: a fade call, for instance, just stores a delay, a
 * length and a step. The step and bound heights are kept in line with the bound's size and place,
 * and status changes reach the game only for nodes that carry control parameters.
 */
#include "WLib/MSnNodeEx.h"

#include "KLib/Math/GMhScalar.h"
#include "KLib/Utility/GUtAssert.h"
#include "WLib/MSnAudioCenter.h"
#include "WLib/MSnBound.h"
#include "WLib/MSnUniverse.h"

#include <vector>

namespace
{
// Bumped by every removal from a registration list, so that a control walk knows when to look again.
unsigned s_uRegistryRemovals = 0;
} // namespace

// The kind is passed in as a number, since a virtual ClassID call made here would not reach the
// derived class.
MSnNodeEx::MSnNodeEx(int iUniverseIdx, int iNodeExNumber)
    : MSnNode(iUniverseIdx), m_iStatus(0), m_iBlocked(0), m_iWaterStatus(0), m_fVerticalSpeed(0.0f),
      m_fJumpHighestPoint(0.0f), m_iJumpDelay(0), m_fGravity(static_cast<float>(NEX_DEFAULT_GRAVITY)),
      m_fFloatage(static_cast<float>(NEX_DEFAULT_FLOATAGE)), m_iFadeDelay(0), m_iFadeFrames(0),
      m_iFadeMode(0), m_fFadeStep(0.0f), m_fBoundHeight(0.0f), m_fLODFactor(1.0f), m_fBaseLODFactor(0.0f),
      m_pBelongRoomList(nullptr), m_pCtlParam(nullptr), m_pSwimBound(nullptr), m_iBoundStatus(0),
      m_iNodeExNumber(iNodeExNumber), m_bShowFlag(TRUE), m_bBSPShow(TRUE), m_bShow(TRUE),
      m_iBelongSpaceID(-1), m_iBelongRoomNumber(-1), m_ucBelongListType(0), m_bAutoDelete(false),
      m_bMoveAbility(true), m_bJumpAbility(false), m_bSlipAbility(false), m_bSwimAbility(false),
      m_bMoveToNonTerrainAbility(false), m_bIsJumpping(false), m_bAirPhaseStarted(false), m_bMustDoMe(false),
      m_bRPPTransform(true)
{
    for (int i = 0; i < 3; ++i)
        m_fRenderShowHalf[i] = m_fRenderShowShift[i] = 0.0f;
    StepHeight(0.0f);
    // Comes last because the list is chosen by universe index and kind, which must be set by now.
    // From here on a walk can find the node, even though the constructors of derived classes have
    // not run yet.
    Registry();
}

// Position and directions are given in the frame of pSpace and turned into global ones before the
// node is placed. The space's universe takes precedence over iUniverseIdx, which counts only when
// pSpace is null.
MSnNodeEx::MSnNodeEx(MSnSpace* pSpace, const float* pfPos, const float* pfFace, const float* pfUp,
                     BOOL bFloor, int iUniverseIdx, int iNodeExNumber)
    : MSnNodeEx(pSpace ? pSpace->BelongUniverseIndex() : iUniverseIdx, iNodeExNumber)
{
    // The parent is set first so that the global move and turn below are worked out against it.
    ParentNode(pSpace, false, 1, TRUE);
    GMhVector pos = pfPos ? GMhVector(pfPos) : GMhVector();
    GMhVector face = pfFace ? GMhVector(pfFace) : GMhVector(0.0f, 1.0f, 0.0f);
    GMhVector up = pfUp ? GMhVector(pfUp) : GMhVector(0.0f, 0.0f, 1.0f);
    if (pfFace)
        GVtNormalize(face);
    if (pfUp)
        GVtNormalize(up);
    // The position takes the full matrix and the directions only its 3x3 part, because a direction
    // must not be shifted. For an unturned space at (10, 0, 0), position (1, 2, 0) becomes (11, 2,
    // 0) while face (0, 1, 0) stays. The products go through w so that no vector is overwritten
    // while it is being read.
    if (pSpace)
    {
        GMhVector w;
        GMtV3MultiplyM12(w, pos, pSpace->GM());
        pos = w;
        GMtV3MultiplyM9(w, face, pSpace->GM());
        face = w;
        GMtV3MultiplyM9(w, up, pSpace->GM());
        up = w;
    }
    GMoveTo(pos, TRUE, bFloor);
    GFaceTo(face, up);
}

MSnNodeEx::~MSnNodeEx()
{
    // The space object lists forget the node through their own classes, the major light through its
    // class; the audio centre's self player and the universe's major player here. The major player is let
    // go in every shadow mode, so that no mode leaves the universe a node that is gone.
    if (MSnAudioCenter* pCentre = MSnDominator::GetAudioCenter(m_iUniverseIdx, FALSE))
        if (pCentre->SelfPlayer() == this)
            pCentre->SetSelfPlayer(nullptr);
    // The universe's own parts are gone by the time its node part goes.
    MSnUniverse* pOwner = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
    // Both pointers are cast to MSnNode so that the same object is compared through the same base.
    // When this node is the universe itself its major player must not be read any more.
    if (pOwner && static_cast<MSnNode*>(pOwner) != static_cast<MSnNode*>(this) &&
        pOwner->MajorPlayer() == this)
        pOwner->SetMajorPlayer(nullptr, TRUE);
    delete m_pSwimBound;
    m_pSwimBound = nullptr;
    delete m_pCtlParam;
    m_pCtlParam = nullptr;
    ReleaseTriggers();
    UnPutToSpaceObjectList();
    UnRegistry();
    // Removing the universe is the last step, because the steps above still look up lists and
    // owners by its index.
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
    if (pUniverse && static_cast<MSnNode*>(pUniverse) == static_cast<MSnNode*>(this))
        MSnDominator::RemoveUniverse(m_iUniverseIdx);
}

GUtLList* MSnNodeEx::RegistryList(int iUniverseIdx, int iNodeExNumber)
{
    return MSnNEXRegistry().GetList(iUniverseIdx, iNodeExNumber);
}

// Adds an entry without looking for an existing one, so it should run once per node; UnRegistry
// takes out a single entry.
void MSnNodeEx::Registry()
{
    RegistryList(m_iUniverseIdx, m_iNodeExNumber)->Add(new _MSnNodeExRegListData(this));
}

// Finds the list by the current universe index and kind, so neither may change while the node is
// registered. If the node is not listed nothing happens and the removal counter stays as it is.
void MSnNodeEx::UnRegistry()
{
    GUtLList* pList = RegistryList(m_iUniverseIdx, m_iNodeExNumber);
    GUtListData* pItem = pList->Find(this, _MSnNodeExRegListData::CompareMSnNodeEx);
    if (pItem)
    {
        pList->Delete(pItem);
        ++s_uRegistryRemovals;
    }
}

void MSnNodeEx::CtlParam(MSnCtlParam* pCtlParam)
{
    // Without this test, setting the present object again would delete it and keep a dangling
    // pointer. Passing null deletes the old one and also silences the game callbacks below.
    if (pCtlParam == m_pCtlParam)
        return;
    delete m_pCtlParam;
    m_pCtlParam = pCtlParam;
}

MSnUniverse* MSnNodeEx::CastToMSnUniverse()
{
    // The kind number alone decides and the cast is not checked, so a class must pass the number
    // that fits it to the constructor.
    return m_iNodeExNumber == MCLSNUM_UNIVERSE ? static_cast<MSnUniverse*>(this) : nullptr;
}

MSnSpace* MSnNodeEx::CastToMSnSpace()
{
    // A universe is a space as well, so both numbers pass.
    return m_iNodeExNumber == MCLSNUM_SPACE || m_iNodeExNumber == MCLSNUM_UNIVERSE
               ? static_cast<MSnSpace*>(this)
               : nullptr;
}

// Skips children of other types, such as bounds. It moves the same cursor as GetFirstChildNode, so
// the two kinds of walk cannot be mixed on one parent.
MSnNodeEx* MSnNodeEx::GetFirstChildNodeEx()
{
    for (MSnNode* p = GetFirstChildNode(); p; p = GetNextChildNode())
        if (p->ClassType() == MCLSTP_NODEEX)
            return static_cast<MSnNodeEx*>(p);
    return nullptr;
}

MSnNodeEx* MSnNodeEx::GetNextChildNodeEx()
{
    for (MSnNode* p = GetNextChildNode(); p; p = GetNextChildNode())
        if (p->ClassType() == MCLSTP_NODEEX)
            return static_cast<MSnNodeEx*>(p);
    return nullptr;
}

// Visibility.

void MSnNodeEx::ShowFlag(BOOL bShow, BOOL bApply, BOOL bByRoom)
{
    // Stored before anything is applied, because Show and BSPShow mask their argument with it.
    m_bShowFlag = bShow;
    if (!bApply)
        return;
    // A space id outside the valid range counts as no space, and the flag is then applied directly
    // instead of by room.
    MSnSpace* pSpace = m_iBelongSpaceID >= 0 && m_iBelongSpaceID < MX_MAX_SPACE
                           ? MSnDominator::GetSpace(m_iUniverseIdx, m_iBelongSpaceID)
                           : nullptr;
    if (!bByRoom || !pSpace)
    {
        Show(bShow, -1, 2);
        BSPShow(bShow);
        return;
    }
    // With BSP switching on, only the BSP flag is set here, and m_bShow follows when ApplyBSPShow
    // runs. Otherwise the visibility of the room goes straight into m_bShow.
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
    if (pUniverse && pUniverse->IsEnableBSPSwitch())
        BSPShow(pSpace->IsRoomBSPVisible(m_iCurBelongRoom));
    else
        Show(pSpace->IsRoomVisible(m_iCurBelongRoom), -1, 2);
}

// The show flag is the master switch: while it is off, a visible room cannot make the node appear.
// The last two arguments are ignored here.
void MSnNodeEx::Show(BOOL bShow, int, int)
{
    m_bShow = m_bShowFlag ? bShow : FALSE;
}

void MSnNodeEx::BSPShow(BOOL bShow)
{
    m_bBSPShow = m_bShowFlag ? bShow : FALSE;
}

// Returns 0 both when switching is off and when the flag was applied. A node in no room gives -1
// and keeps its present visibility.
int MSnNodeEx::ApplyBSPShow()
{
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
    if (!pUniverse || !pUniverse->IsEnableBSPSwitch())
        return 0;
    if (m_iCurBelongRoom < 0)
        return -1;
    Show(IsBSPShow(), -1, 2);
    return 0;
}

void MSnNodeEx::FadeIn(int iStart, int iEnd, BOOL bRecursive)
{
    // ControlProcess lowers the delay first and starts the fade when it reaches 0, so a start of 0
    // is stored as 1. FadeIn(0, 10) gives delay 1, 10 frames and step 0.1, and the first walk
    // already takes a fade step. Delay and length count calls of ControlProcess, not its iFrames.
    m_iFadeDelay = iStart == 0 ? 1 : iStart;
    m_iFadeFrames = iEnd - iStart;
    // Equal start and end would divide by zero; mode and step then keep their earlier values.
    if (iEnd != iStart)
    {
        m_iFadeMode = 2;
        m_fFadeStep = 1.0f / static_cast<float>(iEnd - iStart);
    }
    if (bRecursive)
    {
        // The children are collected first, so the walk over the shared cursor is over before any
        // of them is called.
        std::vector<MSnNodeEx*> children;
        for (MSnNodeEx* p = GetFirstChildNodeEx(); p; p = GetNextChildNodeEx())
            children.push_back(p);
        for (MSnNodeEx* p : children)
            p->FadeIn(iStart, iEnd, bRecursive);
    }
}

// Differs from FadeIn in the mode alone, 1 instead of 2. Both write the same fields, so the later
// call replaces a fade still running.
void MSnNodeEx::FadeOut(int iStart, int iEnd, BOOL bRecursive)
{
    m_iFadeDelay = iStart == 0 ? 1 : iStart;
    m_iFadeFrames = iEnd - iStart;
    if (iEnd != iStart)
    {
        m_iFadeMode = 1;
        m_fFadeStep = 1.0f / static_cast<float>(iEnd - iStart);
    }
    if (bRecursive)
    {
        std::vector<MSnNodeEx*> children;
        for (MSnNodeEx* p = GetFirstChildNodeEx(); p; p = GetNextChildNodeEx())
            children.push_back(p);
        for (MSnNodeEx* p : children)
            p->FadeOut(iStart, iEnd, bRecursive);
    }
}

// Hands the pending mark down one level: this node is done, and its direct node-ex children become
// pending if they follow its transform. Deeper levels get their turn when the children are
// processed.
void MSnNodeEx::RPPTransform()
{
    m_bRPPTransform = false;
    for (MSnNode* p : m_ChildList)
        if (p->ClassType() == MCLSTP_NODEEX)
            static_cast<MSnNodeEx*>(p)->m_bRPPTransform = p->ParentTransformationMode() != 0;
}

// Asking can change state. When the node itself is not pending, the nearest pending ancestor is
// processed, which moves its mark to its children. With A above P above G and only A pending,
// asking G clears A, marks P if it follows A, and returns true.
bool MSnNodeEx::NeedRPPTransform()
{
    if (m_bRPPTransform)
        return true;
    for (MSnNode* p = ParentNode(); p; p = p->ParentNode())
    {
        MSnNodeEx* pEx = p->CastToMSnNodeEx();
        if (pEx && pEx->m_bRPPTransform)
        {
            pEx->RPPTransform();
            return true;
        }
    }
    return false;
}

void MSnNodeEx::SetLODFactor(float fFactor, BOOL bClamp)
{
    // With base 0.5 a request for 0.3 stores 0.5, but without bClamp it stores 0.3. There is no
    // upper limit.
    if (bClamp && fFactor < m_fBaseLODFactor)
        fFactor = m_fBaseLODFactor;
    m_fLODFactor = fFactor;
}

// Bounds and heights.

void MSnNodeEx::_PlaceBound(MSnBound* pBound, float fHalfHeight, float fBase)
{
    // Sizes are half extents, so a centre at base plus half height puts the underside exactly on
    // the base.
    pBound->SetSize(pBound->GetSizeX(), pBound->GetSizeY(), fHalfHeight);
    pBound->MoveTo(0.0f, 0.0f, fBase + fHalfHeight);
}

// Keeps the top of the bound and moves its underside. With bound height 180 and a step height of
// 40 the half height is 70 and the centre 110, so the bound spans 40 to 180. The step height
// should stay below the bound height, or the half height is no longer positive.
void MSnNodeEx::StepHeight(float fHeight)
{
    m_fStepHeight = fHeight;
    if (m_pBound && static_cast<MSnNode*>(m_pBound) != this)
        _PlaceBound(m_pBound, (m_fBoundHeight - fHeight) / 2.0f, fHeight);
}

void MSnNodeEx::BoundHeight(float fHeight)
{
    m_fBoundHeight = fHeight;
    // A node can be its own bound; placing it would then move the node itself, so only the height
    // is stored.
    if (m_pBound && static_cast<MSnNode*>(m_pBound) != this)
        _PlaceBound(m_pBound, (fHeight - m_fStepHeight) / 2.0f, m_fStepHeight);
}

MSnBound* MSnNodeEx::_MakeBound(int iType, float fSx, float fSy, float fSz)
{
    switch (static_cast<uint32_t>(iType))
    {
    case MCLSID_BOUND_SPHERE:
        // A sphere takes its radius from the first size and ignores the other two.
        return new MSnBoundSphere(fSx, m_iUniverseIdx);
    case MCLSID_BOUND_CUBE:
        return new MSnBoundCube(fSx, fSy, fSz, m_iUniverseIdx);
    case MCLSID_BOUND_AA:
        return new MSnBoundAA(fSx, fSy, fSz, m_iUniverseIdx);
    default:
        return nullptr;
    }
}

// A bound of the same class is resized in place, so its parent link and pointers to it stay valid.
// Otherwise the caller gets a new bound to attach and own.
MSnBound* MSnNodeEx::_MakeOrResize(MSnBound* pCurrent, int iType, float fSx, float fSy, float fSz,
                                   bool& rbReplaced)
{
    rbReplaced = false;
    if (pCurrent && pCurrent->ClassID() == static_cast<uint32_t>(iType))
    {
        pCurrent->SetSize(fSx, fSy, fSz);
        return pCurrent;
    }
    // Also set when no bound could be made, so the caller must expect null together with a
    // replacement.
    rbReplaced = true;
    return _MakeBound(iType, fSx, fSy, fSz);
}

// A size that is zero or negative removes the bound. iMode takes effect when a bound is attached
// or removed; a resized one keeps the mode it has.
void MSnNodeEx::SetBound(int iType, float fSx, float fSy, float fSz, float fStepHeight, int iMode)
{
    if (fSx <= 0.0f || fSy <= 0.0f || fSz <= 0.0f)
        MSnNode::Bound(nullptr, FALSE, iMode);
    else
    {
        bool bReplaced = false;
        MSnBound* pBound = _MakeOrResize(m_pBound, iType, fSx, fSy, fSz, bReplaced);
        if (bReplaced)
            MSnNode::Bound(pBound, TRUE, iMode);
    }
    if (m_pBound)
    {
        // The underside sits at the step height: fSz 90 with step 20 gives centre 110 and bound
        // height 200. Without a bound both heights become the step height.
        m_pBound->MoveTo(0.0f, 0.0f, fSz + fStepHeight);
        m_fStepHeight = fStepHeight;
        m_fBoundHeight = 2.0f * fSz + fStepHeight;
    }
    else
        m_fStepHeight = m_fBoundHeight = fStepHeight;
}

void MSnNodeEx::SetBound(int iType, float fSx, float fSy, float fSz, const float* pfCentre, int iMode)
{
    if (fSx <= 0.0f || fSy <= 0.0f || fSz <= 0.0f)
        MSnNode::Bound(nullptr, FALSE, iMode);
    else
    {
        bool bReplaced = false;
        MSnBound* pBound = _MakeOrResize(m_pBound, iType, fSx, fSy, fSz, bReplaced);
        if (bReplaced)
            MSnNode::Bound(pBound, TRUE, iMode);
    }
    if (m_pBound)
    {
        m_pBound->Move(pfCentre);
        // A centre at 100 with half height 60 gives step height 40 and bound height 160. At 50 the
        // underside would be at -10, so the step height is held at 0 and the bound height is 110.
        m_fStepHeight = GMhMax(pfCentre[2] - fSz, 0.0f);
        m_fBoundHeight = fSz + pfCentre[2];
    }
    else
        m_fStepHeight = m_fBoundHeight = pfCentre[2];
}

// The old bound is hidden and returned, neither deleted nor detached here, so the caller decides
// what becomes of it.
MSnBound* MSnNodeEx::SubstituteBound(MSnBound* pBound, BOOL bAutoDelete, int iMode)
{
    MSnBound* pOld = m_pBound;
    if (pOld)
        pOld->ShowBound(FALSE, -1);
    m_pBound = pBound;
    if (pBound)
    {
        pBound->ParentNode(this, bAutoDelete != FALSE, iMode, TRUE);
        // c is the height of the bound's underside. It enters the bound height unclamped, so that
        // the height still names the true top when the underside lies below the node's origin.
        const float c = pBound->LZ() - pBound->GetSizeZ();
        m_fBoundHeight = 2.0f * pBound->GetSizeZ() + c;
        m_fStepHeight = GMhMax(c, 0.0f);
    }
    else
        m_fStepHeight = m_fBoundHeight = 0.0f;
    return pOld;
}

void MSnNodeEx::SetSwimBound(int iType, float fSx, float fSy, float fSz, float fStepHeight, int iMode)
{
    if (fSx <= 0.0f || fSy <= 0.0f || fSz <= 0.0f)
    {
        delete m_pSwimBound;
        m_pSwimBound = nullptr;
        return;
    }
    bool bReplaced = false;
    MSnBound* pBound = _MakeOrResize(m_pSwimBound, iType, fSx, fSy, fSz, bReplaced);
    // The old bound is deleted only when another takes its place; a resized one is the same
    // object. If the type is unknown the old bound still goes and the node is left without a swim
    // bound.
    if (bReplaced)
    {
        delete m_pSwimBound;
        m_pSwimBound = pBound;
    }
    if (!m_pSwimBound)
        return;
    m_pSwimBound->MoveTo(0.0f, 0.0f, fSz + fStepHeight);
    // Runs for a resized bound too, so iMode applies on every call, unlike in SetBound. The step
    // and bound heights are not touched.
    m_pSwimBound->ParentNode(this, true, iMode, TRUE);
}

void MSnNodeEx::SetSwimBound(int iType, float fSx, float fSy, float fSz, const float* pfCentre, int iMode)
{
    // As in the other form, one size that is not positive is enough to remove the swim bound.
    if (fSx <= 0.0f || fSy <= 0.0f || fSz <= 0.0f)
    {
        delete m_pSwimBound;
        m_pSwimBound = nullptr;
        return;
    }
    bool bReplaced = false;
    MSnBound* pBound = _MakeOrResize(m_pSwimBound, iType, fSx, fSy, fSz, bReplaced);
    if (bReplaced)
    {
        delete m_pSwimBound;
        m_pSwimBound = pBound;
    }
    if (!m_pSwimBound)
        return;
    m_pSwimBound->Move(pfCentre);
    m_pSwimBound->ParentNode(this, true, iMode, TRUE);
}

// Three zero half sizes mean that there is no box. A null shift is stored as zero.
void MSnNodeEx::SetRenderShowBound(float fHx, float fHy, float fHz, const float* pfShift)
{
    m_fRenderShowHalf[0] = fHx;
    m_fRenderShowHalf[1] = fHy;
    m_fRenderShowHalf[2] = fHz;
    for (int i = 0; i < 3; ++i)
        m_fRenderShowShift[i] = pfShift ? pfShift[i] : 0.0f;
}

void MSnNodeEx::QueryRenderShowBound(float& rfHx, float& rfHy, float& rfHz, float* pfShift) const
{
    // Unlike the setter, the query needs a place for the shift.
    GUT_ASSERT(pfShift);
    rfHx = m_fRenderShowHalf[0];
    rfHy = m_fRenderShowHalf[1];
    rfHz = m_fRenderShowHalf[2];
    GVtAssign(pfShift, m_fRenderShowShift);
}

// Fills eight corners, for which the caller provides the room. The half sizes run along the node's
// global axes, and the shift is added to its global position as it stands. Without a box it
// returns FALSE and writes nothing.
BOOL MSnNodeEx::GetRenderShowBound(float (*pfCorners)[3])
{
    GUT_ASSERT(pfCorners);
    const float* h = m_fRenderShowHalf;
    if (h[0] == 0.0f && h[1] == 0.0f && h[2] == 0.0f)
        return FALSE;
    const GMhVector c = GMhVector(Position()) + m_fRenderShowShift;
    const GMhVector r = GMhVector(Right()) * h[0];
    const GMhVector f = GMhVector(Face()) * h[1];
    const GMhVector u = GMhVector(Up()) * h[2];
    // The first four go round the upper face and the last four repeat that order below, so corners
    // i and i + 4 share a vertical edge.
    static const int s_aiSigns[8][3] = {{1, -1, 1},  {1, 1, 1},  {-1, 1, 1},  {-1, -1, 1},
                                        {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}};
    for (int i = 0; i < 8; ++i)
    {
        GMhVector p = c + r * static_cast<float>(s_aiSigns[i][0]) + f * static_cast<float>(s_aiSigns[i][1]) +
                      u * static_cast<float>(s_aiSigns[i][2]);
        GVtAssign(pfCorners[i], p);
    }
    return TRUE;
}

// Distances.

float MSnNodeEx::DistanceSqr(MSnNodeEx* pTarget)
{
    GUT_ASSERT(pTarget);
    return GMhDistanceSqr(Position(), pTarget->Position());
}

float MSnNodeEx::Distance(MSnNodeEx* pTarget)
{
    return GMhSqrt(DistanceSqr(pTarget));
}

float MSnNodeEx::BoundDistanceSqr(MSnNodeEx* pTarget)
{
    GUT_ASSERT(pTarget);
    const float* a = m_pBound ? m_pBound->Position() : Position();
    // Copied before the target is asked, since Position returns a pointer into matrices that are
    // updated on demand.
    GMhVector pa(a);
    const float* b = pTarget->m_pBound ? pTarget->m_pBound->Position() : pTarget->Position();
    return GMhDistanceSqr(pa, b);
}

// Treats both bounds as boxes along the global axes and sums the squared gaps between them; a node
// without a bound counts as a point. Centres 10 apart in x with half sizes 2 and 3 leave a gap of
// 5, and an axis on which the boxes overlap adds 0, so the result is 25 if only x is apart.
float MSnNodeEx::DistanceSqrWithBound(MSnNodeEx* pTarget)
{
    GUT_ASSERT(pTarget);
    GMhVector pa(m_pBound ? m_pBound->Position() : Position());
    GMhVector pb(pTarget->m_pBound ? pTarget->m_pBound->Position() : pTarget->Position());
    float fSum = 0.0f;
    for (int i = 0; i < 3; ++i)
    {
        float fHalfA = m_pBound ? (i == 0   ? m_pBound->GetSizeX()
                                   : i == 1 ? m_pBound->GetSizeY()
                                            : m_pBound->GetSizeZ())
                                : 0.0f;
        MSnBound* pB = pTarget->m_pBound;
        float fHalfB = pB ? (i == 0 ? pB->GetSizeX() : i == 1 ? pB->GetSizeY() : pB->GetSizeZ()) : 0.0f;
        float fGap = GMhMax(GMhAbs(pa[i] - pb[i]) - fHalfA - fHalfB, 0.0f);
        fSum += fGap * fGap;
    }
    return fSum;
}

// Callbacks towards the game.

void MSnNodeEx::OnPostParentSpaceChange(MSnSpace* pOldSpace)
{
    // The local height is measured in the parent's frame, so a peak recorded in the old space
    // cannot be compared with heights in the new one.
    m_fJumpHighestPoint = LZ();
    if (m_pCtlParam)
        if (MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE))
            pUniverse->SceneEventHandler()->OnNodeParentSpaceChange(this, pOldSpace);
    MSnNode::OnPostParentSpaceChange(pOldSpace);
}

void MSnNodeEx::OnStatusChange(int iStatus)
{
    // Nodes without control parameters stay silent, which spares the game reports about plain
    // scenery.
    if (m_pCtlParam)
        if (MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE))
            pUniverse->SceneEventHandler()->OnNodeStatusChange(this, iStatus);
}

void MSnNodeEx::OnWaterStatusChange(int iWaterStatus)
{
    if (m_pCtlParam)
        if (MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE))
            pUniverse->SceneEventHandler()->OnNodeWaterStatusChange(this, iWaterStatus);
}

void MSnNodeEx::WaterStatus(int iWaterStatus)
{
    if (iWaterStatus == m_iWaterStatus)
        return;
    // Reported before it is stored, so a handler reads the old status from the node and gets the
    // new one as its argument. A status the handler itself sets is overwritten afterwards.
    OnWaterStatusChange(iWaterStatus);
    m_iWaterStatus = iWaterStatus;
}

// Per-frame control.

void MSnNodeEx::ControlProcess(int iFrames, int iUniverseIdx)
{
    // Each kind's list is copied before its nodes run, because a step may add or remove entries. A
    // node registered during the walk of its own kind waits for the next call.
    std::vector<MSnNodeEx*> nodes;
    for (int iNumber = 0; iNumber < MCLSTP_NODEEX_NUM; ++iNumber)
    {
        GUtLList* pList = RegistryList(iUniverseIdx, iNumber);
        nodes.clear();
        for (GUtListData* p = pList->GetFirst(); p; p = pList->GetNext())
            nodes.push_back(static_cast<_MSnNodeExRegListData*>(p)->m_pNodeEx);
        // While the counter is unchanged every copied pointer is still valid and the search of the
        // list can be left out. The counter is shared by all universes and kinds, so a removal
        // elsewhere costs only extra searches.
        const unsigned uRemovals = s_uRegistryRemovals;
        for (MSnNodeEx* pNode : nodes)
        {
            // A step may delete other nodes of the walk; those are skipped.
            if (s_uRegistryRemovals != uRemovals &&
                !pList->Find(pNode, _MSnNodeExRegListData::CompareMSnNodeEx))
                continue;
            // A hidden node neither moves nor counts down its jump delay unless it is marked as
            // must-do. Fades below run either way.
            if (pNode->m_bShow || pNode->m_bMustDoMe)
            {
                // The countdown stops at 1, and the following call starts the jump, since 0 means
                // that none is waiting. A delay of 5 with iFrames 2 goes to 3, then 1, and the
                // third call starts the jump.
                if (pNode->m_iJumpDelay > 1)
                    pNode->m_iJumpDelay = GMhMax(pNode->m_iJumpDelay - iFrames, 1);
                else if (pNode->m_iJumpDelay == 1)
                {
                    pNode->m_iJumpDelay = 0;
                    pNode->Status(MX_STATUS_JUMPPING);
                }
                // The status alone is not enough: without the matching ability the node is not
                // stepped.
                if (pNode->m_iStatus == MX_STATUS_JUMPPING && pNode->m_bJumpAbility)
                    pNode->JumppingProcess(iFrames);
                else if (pNode->m_iStatus == MX_STATUS_SLIPPING && pNode->m_bSlipAbility)
                    pNode->SlippingProcess(iFrames);
                else if (pNode->m_iStatus == MX_STATUS_SWIMMING && pNode->m_bSwimAbility)
                    pNode->SwimmingProcess(iFrames);
            }
            // Looked up again because the step may have deleted this very node, and the fade
            // fields below would then be read from freed memory.
            if (s_uRegistryRemovals != uRemovals &&
                !pList->Find(pNode, _MSnNodeExRegListData::CompareMSnNodeEx))
                continue;
            if (pNode->m_iFadeDelay <= 0 && pNode->m_iFadeFrames <= 0)
                continue;
            --pNode->m_iFadeDelay;
            if (pNode->m_iFadeDelay > 0)
                continue;
            // Once the delay is over, the decrement above takes it to -1 on each call; resetting
            // it keeps it at 0 for the rest of the fade.
            pNode->m_iFadeDelay = 0;
            if (pNode->m_iFadeFrames > 0)
            {
                // Lowered before the fade step, so the final step sees 0 frames left.
                --pNode->m_iFadeFrames;
                // Last: a finished fade may delete the node.
                pNode->FadeProcess();
            }
        }
    }
}
