/*
 * Turns the server's data for one NPC into a visible, moving avatar. OnReceiveCompleteData copies
 * the table row, builds the model hidden, starts the simulated move and sets m_bReady, which the
 * bubbles, Act and the fade-in wait for. From then on attribute changes feed m_pSimMoveObj, and
 * OnControl advances presence, creature and move in that order. Showing the NPC is left to
 * _PresenceStep, which tests range and room at intervals and fades it in.
 */
#include "Brookfen/Creature/TCtNPC.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "Brookfen/Ui/Social/TCtUiEmotion.h"
#include "Brookfen/Ui/Social/TCtUiMsgBubble.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "KLib/3D/G3DMSData.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnBound.h"
#include "WLib/MSnSpace.h"
#include "WLib/MSnUniverse.h"

TCtNPC::TCtNPC(int iUniverse) : TMbNPC(), TCtCreature(iUniverse)
{
    Name("NPC");
}

TCtNPC::TCtNPC(int iOID, int iGlobalNPCID, BOOL bTalkNPC) : TMbNPC(iOID, iGlobalNPCID, bTalkNPC), TCtCreature(0)
{
    Name("NPC");
}

// Both bubbles were built with a pointer to this NPC, so they go in the destructor body, while its
// creature base still exists.
TCtNPC::~TCtNPC()
{
    // The creature owns neither bubble; the NPC made them.
    delete m_pMsgBubble;
    m_pMsgBubble = nullptr;
    delete m_pEMBubble;
    m_pEMBubble = nullptr;
    m_pSimMoveObj.reset();
}

MSnNode* TCtNPC::_SceneSpace()
{
    return _UniverseSpace();
}

// Without an ancestor space there is no room to ask about, so the answer is FALSE.
BOOL TCtNPC::_InVisibleRoom()
{
    MSnSpace* pSpace = QueryAncestorSpace();
    return pSpace && pSpace->IsRoomVisible(CurBelongRoom());
}

GUtString TCtNPC::WornSkinFile(int iItemNo, int iBodyType)
{
    // The body type comes from a table: only the four body types index the row's files.
    if (!g_pCommonData || iBodyType < 0 || iBodyType > 3)
        return GUtString();
    const TIsItemTableEntry* pRow = g_pCommonData->GetItemTable().Find(iItemNo);
    if (!pRow)
        return GUtString();
    // The order of this array is the meaning of the body type: 0 picks m_sModelName, 1
    // m_sModelName2, 2 m_sText3 and 3 m_sText4.
    const GUtString* apFiles[4] = {&pRow->m_sModelName, &pRow->m_sModelName2, &pRow->m_sText3, &pRow->m_sText4};
    return *apFiles[iBodyType];
}

void TCtNPC::OnReceiveCompleteData()
{
    GUT_ASSERT(TCtGameStage::GameStage() != 0);
    // A missing row is logged but does not stop the set-up: the model is built from the values the
    // NPC already holds and it still becomes ready.
    const TRgGlobalNPCTableEntry* pRow =
        g_pCommonData ? g_pCommonData->m_GlobalNPCTable.Find(GetGlobalNPCID()) : nullptr;
    if (pRow)
    {
        SetHitBoundRatio(1.0f);
        SetRealBound(pRow->m_faRealBound[0], pRow->m_faRealBound[1], pRow->m_faRealBound[2],
                     pRow->m_faRealBound[3]);
        SetName(pRow->m_sName);
        // Model name and body type must be stored before the G3DMSData block below, which reads
        // them back through GetModelName and GetBodyType.
        SetModelName(pRow->m_sModelName);
        SetBodyType(pRow->m_iBodyType);
        for (int i = 0; i < MB_NPC_APPEARANCE_VALUE_NUM; ++i)
            SetAppearanceValue(i, pRow->m_iaAppearanceValue[i]);
        m_fQuestMarkHeight = pRow->m_fQuestMarkHeight;
    }
    else
        debug_out.DisplayMsg(1, "Error", "Can't find global NPC id:%d", GetGlobalNPCID());

    MSnNode* pSpace = _SceneSpace();
    if (pSpace)
        ParentNode(pSpace, false, 1, TRUE);
    G3DMSData data;
    data.SkeletonFile(GetModelName());
    data.MotionFile(GetModelName());
    for (int i = 0; i < MB_NPC_WORN_ITEM_NUM; ++i)
        data.AddSkinFile(WornSkinFile(GetWornItem(i), GetBodyType()));
    // Hidden before the model is replaced; the first ShowFlag(TRUE) comes from _PresenceStep.
    Show(FALSE, -1, 2);
    ReNewObject(&data, TRUE, false, TRUE);

    _SettleInScene(GetBoundSizeID(), pSpace);
    const float afPos[3] = {m_Appearance.m_fPos[0].GetValue(), m_Appearance.m_fPos[1].GetValue(),
                            m_Appearance.m_fPos[2].GetValue()};
    // Until m_pSimMoveObj is set, the attribute, group and active handlers below have no effect.
    _StartSimMove(m_pSimMoveObj, afPos, m_Appearance.m_iDirection.GetValue());

    // The display switches are read here and not when the NPC speaks, so a bubble switched off now
    // stays missing until the data completes again. The null test keeps an existing bubble on a
    // second run.
    if (g_pCommonData && g_pCommonData->m_iaDisplaySwitch[TCtCommonData::DISPLAY_MSG_BUBBLE] && !m_pMsgBubble)
        m_pMsgBubble = new TCtUiMsgBubble(GUiColor(255, 255, 255), TRUE, TRUE, this, TCtUiMsgBubble::DefaultParent());
    if (g_pCommonData && g_pCommonData->m_iaDisplaySwitch[TCtCommonData::DISPLAY_EM_BUBBLE] && !m_pEMBubble)
        m_pEMBubble = new TCtUiEMBubble(GUiColor(255, 0, 255), TRUE, TRUE, this, TCtUiMsgBubble::DefaultParent());
    m_bReady = 1;
    ShowFlag(FALSE, TRUE, TRUE);
}

void TCtNPC::OnAppearanceAttrChanged(GScSyncObj*, GScElement* pElement)
{
    if (!m_pSimMoveObj)
        return;
    // The cases are element indexes of the appearance object: 5 is the direction, 9 the move
    // speed. Position is handled by group instead.
    switch (pElement->GetIndex())
    {
    case 5:
        m_pSimMoveObj->RequestDirection(m_Appearance.m_iDirection.GetValue());
        break;
    case 9:
        // Scales the received speed by 8/6, so 3.0 becomes 4.0.
        SetMoveSpeed(m_Appearance.m_fMoveSpeed.GetValue() * 8.0f / 6.0f);
        break;
    default:
        break;
    }
}

// All three coordinates go into the path together, once for the group, rather than one by one as
// elements.
void TCtNPC::OnAppearanceAttrGroupChanged(int iGroup)
{
    if (iGroup == TMbNPCAppearanceAttrObj::kPosGroup && m_pSimMoveObj)
        m_pSimMoveObj->AddPathOf(m_Appearance.m_fPos);
}

void TCtNPC::OnActiveUpdate(BOOL bActive)
{
    if (m_pSimMoveObj)
        m_pSimMoveObj->SetActive(bActive);
}

void TCtNPC::OnControl(int iSteps)
{
    _PresenceStep(iSteps);
    TCtCreature::OnControl(iSteps);
    if (m_pSimMoveObj)
        m_pSimMoveObj->Update(iSteps);
}

// Without active updates both the visibility check and a running fade stand still.
void TCtNPC::_PresenceStep(int iSteps)
{
    if (!_IsActivelyUpdated())
        return;
    // The period is added to the countdown, not assigned, so an overshoot carries over. With 4
    // steps a call, 0 becomes -4, a check runs and 11 is left; then 7, 3 and -1, which brings the
    // next check.
    m_iShowCountdown -= iSteps;
    if (m_iShowCountdown < 0)
    {
        if (_InVisibleRange())
        {
            if (!IsShow() && _HasParentSpace())
            {
                if (_InVisibleRoom())
                {
                    ShowFlag(TRUE, TRUE, TRUE);
                    // A fade starts from zero opacity each time a hidden NPC is shown, also when
                    // it returns to range.
                    m_fFadeInOpacity = 0.0f;
                    m_iFadeInCountdown = 0;
                    m_bFadingIn = 1;
                }
                else
                    ShowFlag(FALSE, TRUE, TRUE);
            }
        }
        else if (IsShow())
            ShowFlag(FALSE, TRUE, TRUE);
        m_iShowCountdown += kShowCheckPeriod;
    }
    if (m_bReady && m_bFadingIn)
    {
        _FadeInStep(iSteps, kFadeInPeriod, m_fFadeInOpacity, m_iFadeInCountdown, m_bFadingIn);
    }
}

int TCtNPC::GetPoseID(int iPoseState, int iWeaponType)
{
    // -1 asks for the type of the weapon in slot 0; any other value must lie in 0 to 16.
    if (iWeaponType == -1)
        iWeaponType = GetWeaponType(0);
    GUT_ASSERT(iWeaponType >= 0 && iWeaponType < 17);
    if (!g_pCommonData)
        return -1;
    return g_pCommonData->m_PoseStateInfo.GetNPCPoseID(iPoseState, iWeaponType);
}

int TCtNPC::MoveForward(BOOL)
{
    // Weapon type 0 is passed outright, so the walking pose does not depend on what the NPC holds.
    return MSnCreature::MoveForward(GetMoveSpeed(), GetPoseID(GetPoseState(), 0), FALSE, TRUE) ? 1 : 0;
}

void TCtNPC::ShowMsgBubble(GUtString& sText)
{
    if (m_bReady && IsShow() && m_pMsgBubble)
        m_pMsgBubble->SetMessage(sText);
}

void TCtNPC::ShowEMBubble(int iEmotion)
{
    if (m_bReady && IsShow() && m_pEMBubble)
        m_pEMBubble->ShowEmotion(iEmotion);
}

void TCtNPC::Act(int iPose, int iEmotion, const GUtString& sText)
{
    if (!m_bReady)
        return;
    _Act(iPose, iEmotion, sText);
}

int TCtNPC::_LoadQuestMark(int iSlot, const GUtString& sFile)
{
    return GetSFXManager().AddSFx(iSlot, sFile, TRUE, TRUE, TRUE);
}

// Hiding keeps the effect id, kind and flag, so showing the same mark again needs no reload.
void TCtNPC::SetQuestMark(BOOL bShow, int iKind, BOOL bFlag)
{
    if (!bShow)
    {
        _ShowQuestMark(m_iQuestMarkSFX, FALSE);
        return;
    }
    // Brought to 0 or 1 so that two different nonzero flags do not count as a change.
    const int bFlagValue = bFlag ? 1 : 0;
    // The cast matches the narrow field: a kind of 70000 is stored as 4464 and, compared uncast,
    // would look new on each call.
    if ((short)iKind != m_sQuestMarkKind || bFlagValue != m_bQuestMarkFlag)
    {
        const GUtString sFile = g_pCommonData ? g_pCommonData->GetQuestMarkEffect(iKind, bFlag) : GUtString();
        m_iQuestMarkSFX = _LoadQuestMark(m_iQuestMarkSFX, sFile);
        m_sQuestMarkKind = (short)iKind;
        m_bQuestMarkFlag = bFlagValue;
    }
    // The effect runtime has no offset: the mark plays at the node; the row's height is kept.
    _ShowQuestMark(m_iQuestMarkSFX, TRUE);
}
