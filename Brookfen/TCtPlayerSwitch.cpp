// The robot/human switch: the new body built up (or the old one dissolved) from the ground upwards.
#include "Brookfen/TCtPlayer.h"
#include "Brookfen/TCtPlayerHost.h"
#include "KLib/3D/G3DKxUtil.h"
#include "KLib/3D/G3DMSCreature.h"
#include "KLib/3D/G3DMSData.h"
#include "WLib/MSnGxSlots.h"

#include <vector>

// Copies the part of a skin strictly below or above fHeight into the maker. A vertex is 8 floats
// with its height at index 2, and a triangle is 5 ints: two values passed through, then three
// vertex indices. With fHeight 22 and bBelow set, a vertex at 21.9 is kept and one at 22 is
// dropped. FALSE means bad input or nothing left to draw.
BOOL TCtSliceSkin(const float* pfVertices, int iVertexCount, const int* piTriangles, int iTriangleCount,
                  float fHeight, BOOL bBelow, G3DGeometryMaker& maker)
{
    maker.Reset();
    if (!pfVertices || !piTriangles || iVertexCount <= 0 || iTriangleCount <= 0)
        return FALSE;
    // Maps old vertex indices to the maker's; -1 marks a vertex that was dropped or did not fit.
    std::vector<int> map(static_cast<size_t>(iVertexCount), -1);
    for (int i = 0; i < iVertexCount; ++i)
    {
        const float* v = pfVertices + 8 * i;
        if ((bBelow && v[2] < fHeight) || (!bBelow && v[2] > fHeight))
            map[i] = maker.IsVertexBufferFull() ? -1 : maker.AddVertex(v);
    }
    for (int t = 0; t < iTriangleCount; ++t)
    {
        const int* r = piTriangles + 5 * t;
        const int a = r[2], b = r[3], c = r[4];
        if (a < 0 || b < 0 || c < 0 || a >= iVertexCount || b >= iVertexCount || c >= iVertexCount)
            continue;
        // A triangle crossing the height is left out whole, not cut, so the edge of the slice
        // follows the mesh.
        if (map[a] < 0 || map[b] < 0 || map[c] < 0 || maker.IsPolygonBufferFull())
            continue;
        maker.AddPolygon(r[0], r[1], map[a], map[b], map[c]);
    }
    return maker.GetVertexCount() > 0 && maker.GetPolygonCount() > 0;
}

int TCtPlayer::GetRevealedCount() const
{
    int n = 0;
    for (int i = 0; i < m_iRevealedSize; ++i)
        n += m_pRevealed[i] ? 1 : 0;
    return n;
}

// Deletes m_pSwitchTarget too, so a caller that wants to keep the model must take the pointer out
// first. The size goes to 0 together with the array, which keeps GetRevealedCount off a null
// pointer.
void TCtPlayer::_ClearSwitchState()
{
    delete m_pSwitchTarget;
    m_pSwitchTarget = nullptr;
    delete m_pSwitchShell;
    m_pSwitchShell = nullptr;
    m_pRevealed.reset();
    m_iRevealedSize = 0;
    m_fSweepHeight = 0.0f;
    m_bSwitchEffectShown = 0;
    m_bOldModelHidden = 0;
}

void TCtPlayer::_FillShell(float, BOOL)
{
    // The engine gives no skin triangles to a model without loaded skins; the skins count as revealed once
    // the sweep has passed the top.
}

void TCtPlayer::SwitchToRobot(int iTask, int)
{
    GUtTask* pTask = m_Tasker.GetTask(iTask);
    if (!pTask)
        return;
    TCtPlayerHost& host = TCtPlayerHost::Get();
    // The set-up runs on the first call of the task only; clearing m_bSet at its end leaves the
    // later calls to the counter.
    if (pTask->m_bSet)
    {
        StopMove(0);
        if (IsOwnPlayer())
            host.LockControl(0, "SwitchToRobot", 0);
        _ClearSwitchState();
        G3DMSData data;
        BuildRobotSkinList(data);
        m_pSwitchTarget = new G3DMSCreature(&data, TRUE, MSnGxGameWorldIdx(BelongUniverseIndex()),
                                            MSnGxSceneIdx(BelongUniverseIndex()), TRUE, FALSE);
        m_fSweepHeight = 40.0f + 4.0f;
        m_iRevealedSize = data.SkinSize();
        // At least one element is allocated even without skins, and the trailing () starts them
        // all at 0, not revealed.
        m_pRevealed.reset(new int[m_iRevealedSize > 0 ? m_iRevealedSize : 1]());
        SetSFX("M_chgRob2.ef", FALSE, FALSE);
        ChangePoseState(53, 1, 0, 1);
        m_pGeometryMaker.reset(new G3DGeometryMaker(1024, 512, 8, 0, nullptr, 0, nullptr, 8, 5));
        pTask->m_bSet = 0;
    }
    const int n = pTask->m_iCounter;
    if (n > 30)
    {
        if (!m_bSwitchEffectShown)
        {
            m_bSwitchEffectShown = 1;
            ShowSFX(TRUE);
            host.PlaySoundAt(10, Position());
        }
        // The sweep starts after count 30 and takes 45 counts: at 60 p is 30/45 and h about 29.3
        // of 44, and at 75 p reaches 1 and every skin is marked revealed.
        float p = (n - 30) / 45.0f;
        if (p > 1.0f)
            p = 1.0f;
        const float h = m_fSweepHeight * p;
        _FillShell(h, TRUE);
        if (h >= m_fSweepHeight)
            for (int i = 0; i < m_iRevealedSize; ++i)
                m_pRevealed[i] = 1;
    }
    if (n > 55 && !m_bOldModelHidden)
        m_bOldModelHidden = 1;
    if (pTask->m_bFinished)
    {
        m_pGeometryMaker.reset();
        G3DMSCreature* pTarget = m_pSwitchTarget;
        // Detached before _ClearSwitchState, which would otherwise delete the model just handed to
        // CreateRobotModel.
        m_pSwitchTarget = nullptr;
        if (pTarget)
            CreateRobotModel(pTarget, FALSE);
        _ClearSwitchState();
        ChangePoseState(53, 1, 0, 1);
        if (IsOwnPlayer())
            host.LockControl(1, "SwitchToRobot", 1);
        m_Tasker.ResetTask(iTask);
    }
}

// The way back runs on the counter alone: effect and sound from 26, the pose change from 54, the
// target deleted from 70. No revealed array is built, so GetRevealedCount stays 0.
void TCtPlayer::SwitchToHuman(int iTask, int)
{
    GUtTask* pTask = m_Tasker.GetTask(iTask);
    if (!pTask)
        return;
    TCtPlayerHost& host = TCtPlayerHost::Get();
    if (pTask->m_bSet)
    {
        StopMove(0);
        if (IsOwnPlayer())
            host.LockControl(0, "SwitchToHuman", 0);
        _ClearSwitchState();
        G3DCreature* pOld = CreateHumanModel(nullptr, TRUE);
        m_pSwitchTarget = dynamic_cast<G3DMSCreature*>(pOld);
        // A creature of another type cannot be held as the target, so it is deleted here; the
        // later steps then run without one.
        if (!m_pSwitchTarget)
            delete pOld;
        RealTimeShadowMode(0, 0.0f, 0.0f, nullptr, 0, 0);
        m_fSweepHeight = 40.0f + 4.0f;
        SetSFX("M_chgRob2.ef", FALSE, FALSE);
        m_pGeometryMaker.reset(new G3DGeometryMaker(1024, 512, 8, 0, nullptr, 0, nullptr, 8, 5));
        pTask->m_bSet = 0;
    }
    const int n = pTask->m_iCounter;
    if (n >= 26 && n <= 69 && !m_bSwitchEffectShown)
    {
        m_bSwitchEffectShown = 1;
        ShowSFX(TRUE);
        host.PlaySoundAt(10, Position());
    }
    if (n > 53 && !m_bOldModelHidden)
    {
        m_bOldModelHidden = 1;
        ChangePoseState(54, 1, 0, 1);
    }
    if (n > 69 && m_pSwitchTarget)
    {
        delete m_pSwitchTarget;
        m_pSwitchTarget = nullptr;
        m_fSweepHeight = 0.0f;
    }
    if (pTask->m_bFinished)
    {
        m_pGeometryMaker.reset();
        host.PlaySoundAt(11, Position());
        _ClearSwitchState();
        SwitchToIdleState();
        if (IsOwnPlayer())
            host.LockControl(1, "SwitchToHuman", 1);
        m_Tasker.ResetTask(iTask);
    }
}
