/*
 * Lets tests watch what a scene node does to its 3D object without any rendering. Both fakes
 * override the drawing interface: a few calls are counted or stored in public fields, the others
 * do nothing or return a fixed value. A fake made with bOnDemand starts unloaded, and IViolentShow
 * moves it between unloaded and loaded, counting only real changes. Tests set the inputs, such as
 * poses or iXOFramesLeft, before the calls and read the counters afterwards.
 */
#pragma once
// Recording stand-ins for the KLib 3D objects that placed scene nodes drive: a 3D node that counts its
// shows, loads, releases and animation calls, and a skeletal creature with a table of poses.
#include "KLib/3D/G3DCreature.h"
#include "KLib/3D/G3DNode.h"

#include <map>
#include <utility>
#include <vector>

namespace qmtest
{
// Load state is kept in the inherited m_bViolentShow, where 1 means still waiting to be loaded and
// 0 means loaded.
class FakeG3DNode : public G3DNode
{
  public:
    explicit FakeG3DNode(bool bOnDemand = false, int iNodeType = G3D_NODE_TYPE_BASE)
    {
        m_bViolentShow = bOnDemand ? 1 : 0;
        m_iNodeType = iNodeType;
    }

    // These counters start at 0 and are never reset here, so a test that checks a later step
    // compares with an earlier reading or clears them itself.
    int iShows = 0, iHides = 0, iLoads = 0, iReleases = 0, iTransforms = 0, iVertexSteps = 0;
    std::vector<int> textureSteps;
    // Holds the mode of each ITranslate call; the vector itself is not kept.
    std::vector<int> translateCalls;
    float fOpaque = 1.0f;
    float fLastTransform[12] = {};
    bool bXOPoseResult = false;
    // Set by the test to the number of steps the running animation should last; IXONextFrame
    // counts it down.
    int iXOFramesLeft = 0;
    // Optional flag owned by the test, which must outlive the node because the destructor writes
    // through it. It shows whether the node was really deleted.
    bool* pbDeleted = nullptr;

    ~FakeG3DNode() override
    {
        if (pbDeleted)
            *pbDeleted = true;
    }
    // Takes over only the current load state and the node type. Counters, recorded calls, opacity
    // and pbDeleted start fresh, so deleting a clone does not set the original's flag.
    G3DNode* IClone() override { return new FakeG3DNode(m_bViolentShow != 0, m_iNodeType); }
    BOOL IIsEmpty() override { return FALSE; }
    BOOL IXOPose(int, int) override { return bXOPoseResult; }
    void IXOFrame(int) override {}
    // Returns TRUE while steps remain. With iXOFramesLeft at 5 and steps of 2 it leaves 3, 1 and
    // -1, so the third call returns FALSE; reaching exactly 0 also ends the animation.
    BOOL IXONextFrame(int iSteps, BOOL) override
    {
        iXOFramesLeft -= iSteps;
        return iXOFramesLeft > 0;
    }
    BOOL IXOGetMatrix(float*) override { return FALSE; }
    BOOL IXOGetPosition(float*) override { return FALSE; }
    void ISetOpaque(float f) override { fOpaque = f; }
    float IGetOpaque() override { return fOpaque; }
    void ISetUVMove(float, float) override {}
    BOOL IMoveUV(float) override { return TRUE; }
    BOOL IMoveUVTo(float) override { return TRUE; }
    BOOL INextTexture(int iSteps, DWORD) override
    {
        textureSteps.push_back(iSteps);
        return TRUE;
    }
    // Returns the running count, so the first call gives 1 and the second 2, whatever step is
    // asked for.
    int INextVertexArray(int, DWORD) override { return ++iVertexSteps; }
    BOOL IIsNodeID(NODEid) override { return FALSE; }
    void ITransform(const float* pM12, DWORD) override
    {
        ++iTransforms;
        // The values are copied because the caller's matrix may be gone when the test looks. pM12
        // must point to 12 floats; only the latest matrix is kept.
        for (int i = 0; i < 12; ++i)
            fLastTransform[i] = pM12[i];
    }
    void ITranslate(const float*, DWORD uMode) override { translateCalls.push_back(static_cast<int>(uMode)); }
    void IGetGlobalMatrix(float*) override {}
    void IShow(int iShow) override { iShow ? ++iShows : ++iHides; }
    void ISetLODFactor(float, BOOL) override {}
    void IViolentShow(int iShow, int) override
    {
        // Showing a node that is already loaded changes nothing, so two shows in a row give iLoads
        // 1. Another load is counted only after a release.
        if (iShow && m_bViolentShow)
        {
            ++iLoads;
            m_bViolentShow = 0;
        }
        else if (!iShow && !m_bViolentShow)
        {
            ++iReleases;
            m_bViolentShow = 1;
        }
    }
    void IShowBoundingBox(BOOL) override {}
    void ISetRenderMode(DWORD) override {}
    void IQueryLocalBoundCorners(float*) override {}
    void IQueryLocalBoundBox(float*, float*, float*, float*, float*, float*) override {}
    void IQueryGlobalBoundCorners(float*) override {}
    void IQueryGlobalBoundBox(float*, float*, float*, float*, float*, float*) override {}
    void IComputeUVW(float*, float*, float*, float*) override {}
    void ISetViewingCheck(BOOL bCheck) override { viewingChecks.push_back(bCheck ? 1 : 0); }
    void ISetRenderOption(DWORD uOption, DWORD uValue) override
    {
        renderOptions.push_back({uOption, uValue});
    }
    void ISetMaterialBasicData(const float*, const float*, const float*, const float*, const float*,
                               int) override
    {
    }
    void IGetMaterialBasicData(float*, float*, float*, float*, float*, int) override {}

    // Kept in call order, 1 for on and 0 for off, so a test can check the sequence as well as the
    // last value.
    std::vector<int> viewingChecks;
    std::vector<std::pair<DWORD, DWORD>> renderOptions;
};

// Frame data of one pose as the motion file gives it.
struct FakePose
{
    int iFrames;
    int iHit;
    int iSmoothStart;
    int iSmoothEnd;
};

// The same load bookkeeping as the node fake, kept in the inherited m_bWaiting. The pose queries
// answer from the poses map, which a test fills by pose id.
class FakeG3DCreature : public G3DCreature
{
  public:
    explicit FakeG3DCreature(bool bOnDemand = false) { m_bWaiting = bOnDemand ? 1 : 0; }

    std::map<int, FakePose> poses;
    // No pose has been set yet; unless the map has an entry for -1, a query for the current pose
    // then finds nothing.
    int iPose = -1;
    float fFrame = 0.0f;
    int iShows = 0, iHides = 0, iLoads = 0, iReleases = 0, iNextFrames = 0;
    float fOpaque = 1.0f;

    // The clone gets the load state but not the poses map, so its pose queries find nothing until
    // the test fills its own map.
    G3DCreature* IClone() override { return new FakeG3DCreature(m_bWaiting != 0); }
    // Follows the load state: false while waiting, true after IViolentShow(TRUE).
    BOOL IHaveObject() override { return !m_bWaiting; }
    BOOL IIsCreaturePart(NODEid, BOOL) override { return FALSE; }
    void IPose(int iNewPose, float fNewFrame, BOOL) override
    {
        iPose = iNewPose;
        fFrame = fNewFrame;
    }
    // Only counts the call. fFrame stays where IPose put it, so a test that needs a certain frame
    // sets it directly or through IPose.
    BOOL INextFrame(float, int, BOOL) override
    {
        ++iNextFrames;
        return TRUE;
    }
    void ITransform(const float*, DWORD) override {}
    void ITranslate(const float*, DWORD) override {}
    void IGetGlobalMatrix(float*) override {}
    void IShow(BOOL bShow) override { bShow ? ++iShows : ++iHides; }
    void ISetLODFactor(float, BOOL) override {}
    void IViolentShow(BOOL bShow) override
    {
        if (bShow && m_bWaiting)
        {
            ++iLoads;
            m_bWaiting = 0;
        }
        else if (!bShow && !m_bWaiting)
        {
            ++iReleases;
            m_bWaiting = 1;
        }
    }
    void IShowBoundingBox(BOOL) override {}
    NODEid IGetCreaturePart(const GUtString&) override { return 0; }
    CHARACTERid IGetCharacter() override { return 0; }
    void ISetRenderMode(DWORD) override {}
    void ISetOpaque(float f) override { fOpaque = f; }
    float IGetOpaque() override { return fOpaque; }
    void IQueryLocalBoundBox(float*) override {}
    void IQueryLocalBoundBox(float*, float*, float*, float*, float*, float*) override {}
    void IQueryGlobalBoundBox(float*) override {}
    void IQueryGlobalBoundBox(float*, float*, float*, float*, float*, float*) override {}
    void IComputeUVW(float*, float*, float*, float*) override {}
    void ISetViewingCheck(bool bCheck) override { viewingChecks.push_back(bCheck ? 1 : 0); }
    void ISetRenderOption(DWORD uOption, DWORD uValue) override
    {
        renderOptions.push_back({uOption, uValue});
    }
    std::vector<int> viewingChecks;
    std::vector<std::pair<DWORD, DWORD>> renderOptions;
    // Reports the pose and frame last set, then leaves the frame data and the return value to
    // IQueryPoseInfo. Null pointers are skipped in both.
    int ICurrentPoseInfo(int* pPose, float* pFrame, int* pA, int* pB, int* pC, int* pD) override
    {
        if (pPose)
            *pPose = iPose;
        if (pFrame)
            *pFrame = fFrame;
        return IQueryPoseInfo(iPose, pA, pB, pC, pD);
    }
    int IQueryPoseInfo(int iQuery, int* pA, int* pB, int* pC, int* pD) override
    {
        auto it = poses.find(iQuery);
        // An unknown pose writes zeros to the outputs instead of leaving them untouched, and the
        // return value of 0 tells it apart from a known pose whose data is all zero.
        const FakePose p = it != poses.end() ? it->second : FakePose{0, 0, 0, 0};
        if (pA)
            *pA = p.iFrames;
        if (pB)
            *pB = p.iHit;
        if (pC)
            *pC = p.iSmoothStart;
        if (pD)
            *pD = p.iSmoothEnd;
        return it != poses.end();
    }
    int IQueryOriginalPoseInfo(int, int*, int*, int*, int*, int*, int*, int*, int*, float*, int*) override
    {
        return 0;
    }
    void ISwitchSkin(int, const GUtString&, BOOL) override {}
    void ISetMaterialBasicData(const float*, const float*, const float*, const float*, const float*,
                               int) override
    {
    }
    bool IIsUVMove() override { return false; }
    void IIsUVMove(bool) override {}
    void IAddUVMoveData(bool, int, int, bool) override {}
    void IRemoveUVMoveData(bool, int) override {}
    void IUpdateUVMoveData(const float*, const float*) override {}
    void IGetMaterialBasicData(float*, float*, float*, float*, float*, int) override {}
};
} // namespace qmtest
