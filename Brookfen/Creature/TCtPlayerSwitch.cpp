// The robot/human switch: the new body built up (or the old one dissolved) from the ground upwards.
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Creature/TCtPlayerHost.h"
#include "KLib/3D/G3DKxUtil.h"
#include "KLib/3D/G3DMSCreature.h"
#include "KLib/3D/G3DMSData.h"
#include "WLib/MSnGxSlots.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/LFnCharacter.h"
#include "engine/world/LFnNode.h"

#include <vector>

// Changes an avatar between robot and human over the steps of a task, by letting a height rise
// through the robot body. A hidden or old robot model serves as source, and an empty shell with
// the same skeleton receives the triangles below that height when turning into a robot, or those
// above it when turning back. Both directions share the source, the shell, the per-skin flags and
// the sweep height, so one must have ended before the other begins. The first step of a task sets
// these up and the finishing step frees them and returns control.
BOOL TCtSliceSkin(const float* pfVertices, int iVertexCount, const int* piTriangles, int iTriangleCount,
                  float fHeight, BOOL bBelow, G3DGeometryMaker& maker)
{
    maker.Reset();
    if (!pfVertices || !piTriangles || iVertexCount <= 0 || iTriangleCount <= 0)
        return FALSE;
    // Maps old vertex indices to new ones; -1 marks a vertex left out by the height or by a full
    // buffer.
    std::vector<int> map(static_cast<size_t>(iVertexCount), -1);
    for (int i = 0; i < iVertexCount; ++i)
    {
        const float* v = pfVertices + 8 * i;
        // Vertices exactly at the height are left out in both directions. Each vertex takes eight
        // floats, with z as the third.
        if ((bBelow && v[2] < fHeight) || (!bBelow && v[2] > fHeight))
            map[i] = maker.IsVertexBufferFull() ? -1 : maker.AddVertex(v);
    }
    for (int t = 0; t < iTriangleCount; ++t)
    {
        const int* r = piTriangles + 5 * t;
        const int a = r[2], b = r[3], c = r[4];
        if (a < 0 || b < 0 || c < 0 || a >= iVertexCount || b >= iVertexCount || c >= iVertexCount)
            continue;
        // A triangle is kept whole or not at all, depending on its three corners; it is not cut at
        // the height.
        if (map[a] < 0 || map[b] < 0 || map[c] < 0 || maker.IsPolygonBufferFull())
            continue;
        maker.AddPolygon(r[0], r[1], map[a], map[b], map[c]);
    }
    return maker.GetVertexCount() > 0 && maker.GetPolygonCount() > 0;
}

// Counts the skins the sweep is done with, including those _FillShell left out for their layout.
// Without a running switch the size is 0 and the null array is not read.
int TCtPlayer::GetRevealedCount() const
{
    int n = 0;
    for (int i = 0; i < m_iRevealedSize; ++i)
        n += m_pRevealed[i] ? 1 : 0;
    return n;
}

// Frees the models and resets both one-time flags, so a new switch can begin. The geometry maker
// is not touched; the switches reset it themselves.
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

void TCtPlayer::_FillShell(float fHeight, BOOL bBelow)
{
    G3DMSCreature* pTarget = m_pSwitchTarget;
    G3DMSCreature* pShell = m_pSwitchShell;
    if (!pTarget || !pShell || !m_pGeometryMaker || !pTarget->ISkinArray() || !pShell->ISkinArray() ||
        !m_pRevealed)
        return;
    // Source skin, shell skin and flag share one index, so the smallest of the three counts limits
    // the loop.
    int iCount = pTarget->INumCurrentSkin();
    if (pShell->INumCurrentSkin() < iCount)
        iCount = pShell->INumCurrentSkin();
    if (m_iRevealedSize < iCount)
        iCount = m_iRevealedSize;
    for (int i = 0; i < iCount; ++i)
    {
        if (m_pRevealed[i])
            continue;
        LFnNode source;
        source.SetObjectID(pTarget->ISkinArray()[i]);
        LFnNode shell;
        shell.SetObjectID(pShell->ISkinArray()[i]);
        float fMinZ = 0.0f, fMaxZ = 0.0f;
        source.GetBoundingBox(nullptr, nullptr, nullptr, nullptr, &fMinZ, &fMaxZ, nullptr, nullptr);
        // While building up, a skin whose lowest point is still above the height has nothing to
        // show yet and is skipped.
        if (!bBelow || fHeight >= fMinZ)
        {
            const int* piLength = static_cast<const int*>(source.GetTriangleData(TRIANGLE_VERTEX_LENGTH));
            const int* piVertices = static_cast<const int*>(source.GetTriangleData(TRIANGLE_VERTEX_NUMBER));
            const int* piFaces = static_cast<const int*>(source.GetTriangleData(TRIANGLE_FACE_NUMBER));
            if (!piLength || *piLength != 8 || !piVertices || !piFaces)
            {
                // Not a skin of the expected layout: left out of the sweep.
                m_pRevealed[i] = 1;
                continue;
            }
            if (TCtSliceSkin(static_cast<const float*>(source.GetTriangleData(TRIANGLE_VERTEX)), *piVertices,
                             static_cast<const int*>(source.GetTriangleData(TRIANGLE_FACE)), *piFaces,
                             fHeight, bBelow, *m_pGeometryMaker))
                shell.IndexedTriangles(m_pGeometryMaker->GetVertexArray(), m_pGeometryMaker->GetVertexCount(),
                                       1, m_pGeometryMaker->GetPolygonArray(),
                                       m_pGeometryMaker->GetPolygonCount(), 1, 1, kSwitchVertexFormat);
        }
        if (!bBelow && i == 0)
            ShowBackItem(FALSE);
        // Tested after the slice, so a skin being built up has received its complete geometry
        // before it is marked done. A dissolving skin is hidden instead, since an empty slice does
        // not overwrite the last one in the shell.
        if (fHeight > fMaxZ)
        {
            if (!bBelow)
                shell.SetVisible(0);
            m_pRevealed[i] = 1;
        }
    }
}

// Source and shell are separate models outside the avatar's own object, so its matrix has to be
// handed to them at each step.
void TCtPlayer::_FollowAvatar()
{
    if (m_pSwitchTarget)
        m_pSwitchTarget->ITransform(GM(), 0);
    if (m_pSwitchShell)
        m_pSwitchShell->ITransform(GM(), 0);
}

void TCtPlayer::_BeginSweep(const G3DMSData& robot)
{
    float fMinX = 0, fMaxX = 0, fMinY = 0, fMaxY = 0, fMinZ = 0, fMaxZ = 0;
    if (m_pSwitchTarget)
        m_pSwitchTarget->IQueryLocalBoundBox(&fMinX, &fMaxX, &fMinY, &fMaxY, &fMinZ, &fMaxZ);
    // A tenth of the body's height is added so that the full sweep ends above the top: a body from
    // 0 to 20 gives 22, and at 22 the test against the highest point holds for all skins.
    m_fSweepHeight = fMaxZ + (fMaxZ - fMinZ) / 10.0f;
    // The shell: the same skeleton with empty skins, filled slice by slice.
    G3DMSData shell;
    shell.SkeletonFile(robot.SkeletonFile());
    shell.MotionFile(robot.MotionFile());
    // One entry for each robot skin keeps the shell's indices equal to those of the source.
    for (int i = 0; i < robot.SkinSize(); ++i)
        shell.AddSkinFile(GUtString());
    delete m_pSwitchShell;
    m_pSwitchShell = new G3DMSCreature(&shell, TRUE, MSnGxGameWorldIdx(BelongUniverseIndex()),
                                       MSnGxSceneIdx(BelongUniverseIndex()), TRUE, TRUE);
    // Off the character the skins are plain geometry under its base: the slices, already deformed by the
    // target's pose, are not deformed a second time.
    LFnCharacter character;
    character.SetObjectID(m_pSwitchShell->IGetCharacter());
    const NODEid idBase = m_pSwitchShell->ICreatureNode();
    for (int i = 0; idBase != 0 && m_pSwitchShell->ISkinArray() && i < m_pSwitchShell->INumCurrentSkin(); ++i)
    {
        const NODEid idSkin = m_pSwitchShell->ISkinArray()[i];
        if (idSkin == 0)
            continue;
        character.TakeOffSkin(idSkin);
        LFnNode skin;
        skin.SetObjectID(idSkin);
        skin.SetParent(idBase);
    }
    m_pSwitchShell->IShow(TRUE);
    _FollowAvatar();
    m_iRevealedSize = robot.SkinSize();
    // The parentheses set all flags to 0, so the sweep starts with no skin done.
    m_pRevealed.reset(new int[m_iRevealedSize > 0 ? m_iRevealedSize : 1]());
    m_bSwitchEffectShown = 0;
    m_bOldModelHidden = 0;
    SetSFX("M_chgRob2.ef", FALSE, FALSE);
    m_pGeometryMaker.reset(
        new G3DGeometryMaker(1024, 512, kSwitchVertexFormat, 0, nullptr, 0, nullptr, 8, 5));
}

// One step of the change to robot. The old body stays visible while the robot grows in the shell,
// is hidden partway, and at the end the source model itself becomes the avatar's new object.
void TCtPlayer::SwitchToRobot(int iTask, int iSteps)
{
    GUtTask* pTask = m_Tasker.GetTask(iTask);
    if (!pTask)
        return;
    TCtPlayerHost& host = TCtPlayerHost::Get();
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
        // The source is just read by the sweep; the shell is what the viewer sees.
        m_pSwitchTarget->IShow(FALSE);
        _BeginSweep(data);
        ChangePoseState(53, 1, 0, 1);
        // Avatar and source take the same pose, so that the growing slices match the body they
        // replace.
        m_pSwitchTarget->IPose(GetRobotPoseID(53), 0.0f, TRUE);
        pTask->m_bSet = 0;
    }
    else if (m_pSwitchTarget)
        m_pSwitchTarget->INextFrame(static_cast<float>(iSteps), 0, TRUE);
    _FollowAvatar();
    const int n = pTask->m_iCounter;
    if (n > 30)
    {
        if (!m_bSwitchEffectShown)
        {
            m_bSwitchEffectShown = 1;
            ShowSFX(TRUE);
            host.PlaySoundAt(10, Position());
        }
        // The sweep runs from counter 31 to 75: at 53 it is 23/45, about half the height, and from
        // 75 on it stays at 1.
        float p = (n - 30) / 45.0f;
        if (p > 1.0f)
            p = 1.0f;
        _FillShell(m_fSweepHeight * p, TRUE);
    }
    if (n > 55 && !m_bOldModelHidden)
    {
        m_bOldModelHidden = 1;
        if (Object())
            Object()->IShow(FALSE);
    }
    if (pTask->m_bFinished)
    {
        m_pGeometryMaker.reset();
        G3DMSCreature* pTarget = m_pSwitchTarget;
        // The member is cleared first because _ClearSwitchState below would otherwise delete the
        // model that has just been handed to CreateRobotModel.
        m_pSwitchTarget = nullptr;
        if (pTarget)
        {
            pTarget->IShow(IsShow());
            CreateRobotModel(pTarget, FALSE);
        }
        _ClearSwitchState();
        ChangePoseState(53, 1, 0, 1);
        if (IsOwnPlayer())
            host.LockControl(1, "SwitchToRobot", 1);
        m_Tasker.ResetTask(iTask);
    }
}

// Removes the sweep models and leaves the human body, with its shadow if the visible flag is set.
// The two one-time flags stay set: cleared here, they would make the next step of SwitchToHuman
// start pose 54 again.
void TCtPlayer::_EndHumanSweep()
{
    if (Object())
        Object()->IShow(IsShow());
    if (m_Appearance.m_iVisible.GetValue())
        RealTimeShadowMode(TCtPlayerHost::Get().Option("SHADOW"), 12.0f, 12.0f, "pc_sh", 64, 64);
    delete m_pSwitchTarget;
    m_pSwitchTarget = nullptr;
    delete m_pSwitchShell;
    m_pSwitchShell = nullptr;
    m_pRevealed.reset();
    m_iRevealedSize = 0;
    m_fSweepHeight = 0.0f;
}

void TCtPlayer::SwitchToHuman(int iTask, int iSteps)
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
        G3DMSData data;
        BuildRobotSkinList(data);
        // The human model becomes the avatar's object at once, and the call hands back the former
        // one, which now belongs to the switch. If it is not of the type the sweep needs, it is
        // deleted and a robot is built from the skin list.
        G3DCreature* pOld = CreateHumanModel(nullptr, TRUE);
        m_pSwitchTarget = dynamic_cast<G3DMSCreature*>(pOld);
        if (!m_pSwitchTarget)
        {
            delete pOld;
            m_pSwitchTarget = new G3DMSCreature(&data, TRUE, MSnGxGameWorldIdx(BelongUniverseIndex()),
                                                MSnGxSceneIdx(BelongUniverseIndex()), TRUE, FALSE);
        }
        if (Object())
            Object()->IShow(FALSE);
        RealTimeShadowMode(0, 0.0f, 0.0f, nullptr, 0, 0);
        _BeginSweep(data);
        pTask->m_bSet = 0;
    }
    _FollowAvatar();
    const int n = pTask->m_iCounter;
    // The robot moves at half speed until counter 25, then holds its pose while it is sliced.
    // Dividing by 2.0f keeps single steps: 1 gives 0.5 rather than 0.
    if (n < 26 && m_pSwitchTarget)
        m_pSwitchTarget->INextFrame(iSteps / 2.0f, 0, TRUE);
    if (n >= 26 && n <= 69)
    {
        if (!m_bSwitchEffectShown)
        {
            m_bSwitchEffectShown = 1;
            ShowSFX(TRUE);
            host.PlaySoundAt(10, Position());
            // From here on the shell stands in for the robot; left visible, the whole model would
            // cover the dissolving slices.
            if (m_pSwitchTarget)
                m_pSwitchTarget->IShow(FALSE);
        }
        // Goes from 1/55 at counter 26 to 44/55, or 0.8, at 69. What is left above that height
        // disappears with the shell in _EndHumanSweep.
        float p = (n - 25) / 55.0f;
        if (p > 1.0f)
            p = 1.0f;
        _FillShell(m_fSweepHeight * p, FALSE);
    }
    if (n > 53 && !m_bOldModelHidden)
    {
        // In this direction the flag records that the human body has been shown, which happens at
        // counter 54 while the upper part of the robot is still there.
        m_bOldModelHidden = 1;
        if (Object())
            Object()->IShow(IsShow());
        ChangePoseState(54, 1, 0, 1);
    }
    if (n > 69 && (m_pSwitchTarget || m_pSwitchShell))
        _EndHumanSweep();
    if (pTask->m_bFinished)
    {
        m_pGeometryMaker.reset();
        host.PlaySoundAt(11, Position());
        // Still needed when the task is finished early, for example by ArmFormSwitch; after
        // counter 69 the source is already gone and this is skipped.
        if (m_pSwitchTarget)
            _EndHumanSweep();
        _ClearSwitchState();
        SwitchToIdleState();
        if (IsOwnPlayer())
            host.LockControl(1, "SwitchToHuman", 1);
        m_Tasker.ResetTask(iTask);
    }
}
