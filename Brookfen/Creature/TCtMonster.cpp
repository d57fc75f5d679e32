/*
 * Runs a monster's life on the client, from table data and appearance changes to its death and
 * fade-out. OnReceiveCompleteData builds it hidden and marks it alive; after that OnControl drives
 * a presence step that shows or hides it by range, starts the death and fades the body. Appearance
 * callbacks mostly set flags or feed the simulated-move object, which the tick then consumes. Two
 * HP readings exist side by side: the synchronised percent from TMbMonster and the displayed one,
 * which local damage can change ahead of it. The alive, dying and removed flags decide which part
 * of the step still runs.
 */
#include "Brookfen/Creature/TCtMonster.h"

#include "Brookfen/Fight/TFsBoardInfo.h"

#include "Brookfen/Stage/TCtAudioCenter.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Client/TCtEfficacyShader.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "Brookfen/Ui/Social/TCtUiEmotion.h"
#include "Brookfen/Ui/Social/TCtUiMsgBubble.h"
#include "KLib/3D/G3DMSCreature.h"
#include "KLib/3D/G3DMSData.h"
#include "KLib/Math/GMhScalar.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnBound.h"
#include "WLib/MSnUniverse.h"
#include "engine/world/LFnNode.h"

#include <cctype>

namespace
{
// One hook is shared by all monsters. As a function-local static it is constructed on first use,
// so it can be set even during static initialisation.
TCtMonster::DropRelease& DropReleaseHook()
{
    static TCtMonster::DropRelease s_Fn;
    return s_Fn;
}
} // namespace

// An empty function switches the release off, since _PlayDeath tests the hook before calling it.
void TCtMonster::SetDropRelease(DropRelease fn)
{
    DropReleaseHook() = std::move(fn);
}

TCtMonster::TCtMonster(int iOID) : TMbMonster(iOID), TCtCreature(0)
{
    Name("Monster");
}

TCtMonster::~TCtMonster()
{
    // The creature owns neither bubble; the monster made them.
    delete m_pMsgBubble;
    m_pMsgBubble = nullptr;
    delete m_pEMBubble;
    m_pEMBubble = nullptr;
    m_pSimMoveObj.reset();
    TFsReleaseBoardInfos(m_BoardInfoList);
}

MSnNode* TCtMonster::_SceneSpace()
{
    return _UniverseSpace();
}

// Table values come first because the model name, efficacy and robot flag steer the steps after
// them. The object is hidden before it is rebuilt, and the alive flag is set near the end, so the
// death and idle logic cannot act on a half-built monster.
void TCtMonster::OnReceiveCompleteData()
{
    GUT_ASSERT(TCtGameStage::GameStage() != 0);
    const TRgGlobalMonsterTableEntry* pRow =
        g_pCommonData ? g_pCommonData->m_GlobalMonsterTable.Find(GetTypeID()) : nullptr;
    if (pRow)
    {
        SetHitBoundRatio(1.0f);
        SetRealBound(pRow->m_faRealBound[0], pRow->m_faRealBound[1], pRow->m_faRealBound[2],
                     pRow->m_faRealBound[3]);
        SetLevel(pRow->m_iLevel);
        SetValue26(pRow->m_iValue26);
        SetName(pRow->m_sName);
        SetMonsterFlag(pRow->m_iFlag);
        m_sEfficacyTexture = pRow->m_sEfficacyTexture;
        m_iEfficacyValue = pRow->m_iEfficacyValue;
        SetModelName(pRow->m_sModelName);
        const GUtString& sModel = GetModelName();
        // An empty name yields a null character and so counts as not ending in 'a'. The result
        // later picks the knock-out effect and its height.
        const char cLast = sModel.Length() > 0 ? sModel.c_str()[sModel.Length() - 1] : '\0';
        m_bModelNameEndsWithA = (cLast == 'a' || cLast == 'A') ? 1 : 0;
        SetValue25(pRow->m_iMonsterValue9);
        SetRobot(pRow->m_iRobot);
        SetMaxHP(pRow->m_iMaxHP);
        MbHP(pRow->m_iMaxHP);
        for (int i = 0; i < MB_MONSTER_APPEARANCE_VALUE_NUM; ++i)
            SetAppearanceValue(i, pRow->m_iaAppearanceValue[i]);
        if (!pRow->m_sDefaultSFX.IsEmpty())
            SetDefaultSFX(pRow->m_sDefaultSFX, TRUE, TRUE);
    }
    else
        debug_out.DisplayMsg(1, "Error", "Can't find global monster id:%d", GetTypeID());

    G3DMSData data;
    data.SkeletonFile(GetModelName());
    data.MotionFile(GetModelName());
    data.AddSkinFile(GetModelName());
    Show(FALSE, -1, 2);
    ReNewObject(&data, TRUE, false, TRUE);

    if (IsRobot() && m_sEfficacyTexture.IsEmpty() && g_pCommonData && g_pCommonData->m_iSpecular)
        SetRenderOption(8, 1);
    _SettleInScene(GetBoundSizeID(), _SceneSpace());
    const float afPos[3] = {m_Appearance.m_fPos[0].GetValue(), m_Appearance.m_fPos[1].GetValue(),
                            m_Appearance.m_fPos[2].GetValue()};
    _StartSimMove(m_pSimMoveObj, afPos, m_Appearance.m_iDirection.GetValue());

    if (g_pCommonData)
        if (const auto* pSound = static_cast<const TCtCreatureSoundTableEntry*>(
                g_pCommonData->m_CreatureSoundTable[0].FindEntry(GetTypeID())))
            for (int i = 0; i < kSoundSlots; ++i)
                SoundID(i, pSound->GetSound(i));

    CopyAppearanceToAttributes();
    // The null tests keep the first bubble if complete data arrives again; otherwise the earlier
    // one would leak.
    if (g_pCommonData && g_pCommonData->m_iaDisplaySwitch[TCtCommonData::DISPLAY_MSG_BUBBLE] && !m_pMsgBubble)
        m_pMsgBubble = new TCtUiMsgBubble(GUiColor(100, 255, 0), TRUE, TRUE, this, TCtUiMsgBubble::DefaultParent());
    if (g_pCommonData && g_pCommonData->m_iaDisplaySwitch[TCtCommonData::DISPLAY_EM_BUBBLE] && !m_pEMBubble)
        m_pEMBubble = new TCtUiEMBubble(GUiColor(255, 0, 255), TRUE, TRUE, this, TCtUiMsgBubble::DefaultParent());
    m_bAlive = 1;
    // It stays hidden here; _PresenceStep shows it once it is in range with HP above 0.
    ShowFlag(FALSE, TRUE, TRUE);
}

void TCtMonster::OnAppearanceAttrChanged(GScSyncObj*, GScElement* pElement)
{
    switch (pElement->GetIndex())
    {
    case 6:
        if (m_pSimMoveObj)
            m_pSimMoveObj->RequestDirection(m_Appearance.m_iDirection.GetValue());
        break;
    case 11:
        // The new percent is not applied at once. It waits for the countdown, which each further
        // change restarts, or for the next active update.
        m_bHPRefresh = 1;
        m_iHPRefreshCountdown = kHPRefreshDelay;
        break;
    case 17:
    case 18:
    case 19:
        CopyAppearanceToAttributes();
        break;
    case 20:
        if (m_Appearance.m_iInfluenceSFX.GetValue() > 0)
            ShowInfluenceSFX(m_Appearance.m_iInfluenceSFX.GetValue(), IsShow());
        else
            ShowInfluenceSFX(FALSE);
        break;
    case 22:
        AttackMode(GetTarget() != 0 ? 1 : 0);
        break;
    default:
        break;
    }
}

void TCtMonster::OnAppearanceAttrGroupChanged(int iGroup)
{
    if (iGroup == TMbMobAppearanceAttrObj::kPosGroup && m_pSimMoveObj)
        m_pSimMoveObj->AddPathOf(m_Appearance.m_fPos);
}

void TCtMonster::OnActiveUpdate(BOOL bActive)
{
    if (m_pSimMoveObj)
        m_pSimMoveObj->SetActive(bActive);
    if (!bActive)
        return;
    // The qualified call reads the synchronised percent; the override in this class would return
    // the displayed value. With HP left, a pending refresh is taken at once instead of waiting out
    // its countdown.
    if (TMbMonster::GetHPPercent() == 0 && IsShow())
        ShowFlag(FALSE, TRUE, TRUE);
    else if (m_bHPRefresh)
    {
        _RefreshHPFromPercent();
        m_bHPRefresh = 0;
    }
}

void TCtMonster::_RefreshHPFromPercent()
{
    const int iPercent = TMbMonster::GetHPPercent();
    // An unchanged percent keeps the finer HP that HpDamage may have stored: 490 of 1000 already
    // displays as 15, and recomputing it would give 483.
    if (iPercent == m_iHPDisplay)
        return;
    m_iHPDisplay = iPercent;
    // The percent runs from 0 to 31, so 15 with a maximum of 1000 gives 483. The 64-bit product
    // keeps a large maximum from overflowing.
    StoreHP((int)((int64_t)GetMaxHP() * iPercent / 31));
}

void TCtMonster::_SetHPDisplayFromHP(int iHP)
{
    const int iMax = GetMaxHP();
    int iPercent = 0;
    // An empty maximum shows a living monster full instead of dividing by it.
    if (iMax <= 0)
        iPercent = iHP <= 0 ? 0 : 31;
    else
    {
        const int64_t ll = (int64_t)iHP * 31 / iMax;
        iPercent = ll > 31 ? 31 : (int)ll;
        // Integer division would show a barely living monster as empty: 20 of 1000 HP gives 0,
        // which is raised to 1.
        if (iPercent == 0 && iHP > 0)
            iPercent = 1;
        if (iHP < 0)
            iPercent = 0;
    }
    m_iHPDisplay = iPercent;
}

// Stored HP and display change together, ahead of the synchronised percent. Damage beyond the
// remaining HP stops at 0.
void TCtMonster::HpDamage(int iDamage)
{
    int iHP = GetHP() - iDamage;
    if (iHP < 0)
        iHP = 0;
    StoreHP(iHP);
    _SetHPDisplayFromHP(iHP);
}

void TCtMonster::OnControl(int iSteps)
{
    // This may play the death, which destroys the move object, so the pointer is tested
    // afterwards.
    _PresenceStep(iSteps);
    if (m_bHPRefresh)
    {
        m_iHPRefreshCountdown -= iSteps;
        if (m_iHPRefreshCountdown <= 0)
        {
            _RefreshHPFromPercent();
            m_bHPRefresh = 0;
        }
    }
    TCtCreature::OnControl(iSteps);
    if (m_pSimMoveObj)
        m_pSimMoveObj->Update(iSteps);
}

// The order matters: visibility is checked first, then a dying monster only fades, a monster at HP
// 0 only waits for its death, and just a living one fades in or varies its idle pose.
void TCtMonster::_PresenceStep(int iSteps)
{
    if (!_IsActivelyUpdated() || m_bRemoved)
        return;
    m_iShowCountdown -= iSteps;
    if (m_iShowCountdown < 0)
    {
        if (_InVisibleRange())
        {
            // A monster whose HP is 0 is not brought back into view, even in range.
            if (!IsShow() && TMbMonster::GetHPPercent() != 0)
            {
                ShowFlag(TRUE, TRUE, TRUE);
                m_fFadeInOpacity = 0.0f;
                m_iFadeInCountdown = 0;
                m_bFadingIn = 1;
            }
        }
        else if (IsShow())
            ShowFlag(FALSE, TRUE, TRUE);
        // Adding the period keeps the overshoot: 2 left minus 5 steps is -3, and the next check
        // comes after 12, not 15.
        m_iShowCountdown += kShowCheckPeriod;
    }

    if (m_bDying)
    {
        m_iTicksSinceDeath += iSteps;
        if (m_iTicksSinceDeath >= m_iKOEffectDelay && !m_bKOEffectShown)
        {
            float afPoint[3];
            if (_KOEffectPoint(afPoint))
            {
                if (m_bModelNameEndsWithA)
                    afPoint[2] += 20.0f;
                _CreateKOEffect(m_bModelNameEndsWithA ? "qm_g_ko" : "qm_e_ko", afPoint);
            }
            // Set even when no point was found, so the effect is tried once and not repeated.
            m_bKOEffectShown = 1;
        }
        if (m_iTicksSinceDeath >= m_iFadeOutDelay)
        {
            // The fade goes by calls, not by steps: from 1.0 it takes 13 calls to fall below 0.
            m_fFadeOutOpacity -= 0.08f;
            if (m_fFadeOutOpacity < 0.0f)
            {
                if (m_pMsgBubble && m_pMsgBubble->IsVisible())
                    m_pMsgBubble->HideBubble();
                if (m_pEMBubble && m_pEMBubble->IsVisible())
                    m_pEMBubble->Hide();
                DelDefaultSFX();
                ShowFlag(FALSE, TRUE, TRUE);
                // Ends all later presence steps; the object itself is not deleted here.
                m_bRemoved = 1;
            }
            else if (IsShow())
                Opaque(m_fFadeOutOpacity);
        }
        return;
    }
    if (!m_bAlive)
        return;
    if (TMbMonster::GetHPPercent() == 0 || m_bNotifyDead)
    {
        // Zero means the countdown has not started. HP 0 alone waits 60 steps, while a reported
        // death starts from 0 and so plays in this same call.
        if (m_iDeathCountdown == 0)
            m_iDeathCountdown = m_bNotifyDead ? 0 : kDeathDelay;
        m_iDeathCountdown -= iSteps;
        if (m_iDeathCountdown <= 0)
            _PlayDeath();
        return;
    }
    if (m_bFadingIn)
    {
        _FadeInStep(iSteps, 5, m_fFadeInOpacity, m_iFadeInCountdown, m_bFadingIn);
    }
    if (GetPoseState() == kIdlePose)
    {
        m_iIdleTicks += iSteps;
        if (m_iIdleTicks >= 60)
        {
            if (GMhRand(1, 20, -1, 60, 5) < 15)
                ChangePoseState(kIdleVariationPose, 1, 0, 1);
            // Subtracting keeps the surplus ticks for the next draw.
            m_iIdleTicks -= 60;
        }
    }
}

// Movement ends first, so queued positions cannot drag the body along during the death pose.
// Swapping alive for dying at the end hands the monster to the fade branch of _PresenceStep, so
// the death is not played again.
void TCtMonster::_PlayDeath()
{
    m_pSimMoveObj.reset();
    if (CheckMove() == 1)
        StopMove(1);
    SetTarget(0);
    ChangePoseState(kDeathPose, 2, 0, 1);
    const float* pfLocal = LPosition();
    if (DropReleaseHook())
        DropReleaseHook()(GetOID(), pfLocal);
    _Play3DSoundAtNode(9);
    m_bAlive = 0;
    m_bDying = 1;
    m_iDeathCountdown = 0;
}

BOOL TCtMonster::_KOEffectPoint(float* pfOut)
{
    const int iBones = GetNumBones();
    int iFound = 0;
    float fX = 0.0f, fY = 0.0f;
    for (int i = 0; i < iBones; i += 3)
    {
        const int iNode = GetBoneNode(i);
        // Parts without a node are left out of the sum and of the count, so they do not pull the
        // mean towards the origin.
        if (!iNode)
            continue;
        LFnNode node;
        node.SetObjectID((NODEid)iNode);
        float afPos[3] = {0, 0, 0};
        node.GetPosition(afPos, nullptr, nullptr);
        fX += afPos[0];
        fY += afPos[1];
        ++iFound;
    }
    // Avoids dividing by zero, and leaves the output untouched.
    if (!iFound)
        return FALSE;
    pfOut[0] = fX / (float)iFound;
    pfOut[1] = fY / (float)iFound;
    pfOut[2] = Position()[2];
    return TRUE;
}

void TCtMonster::_Play3DSoundAtNode(int iIndex)
{
    TCtAudioCenter* pAudio = GetAudioCenter();
    // A sound id of -1 marks an empty slot.
    if (pAudio && SoundID(iIndex) != -1)
        pAudio->Play3DSound(SoundID(iIndex), Position());
}

int TCtMonster::GetPoseID(int iPoseState, int iWeaponType)
{
    // -1 asks for the type of the monster's own weapon in slot 0.
    if (iWeaponType == -1)
        iWeaponType = GetWeaponType(0);
    GUT_ASSERT(iWeaponType >= 0 && iWeaponType < 17);
    if (!g_pCommonData)
        return -1;
    return g_pCommonData->m_PoseStateInfo.GetMonsterPoseID(iPoseState, iWeaponType);
}

int TCtMonster::MoveForward(BOOL)
{
    if (!(GetAbilityFlags() & 1))
        return 0;
    return MSnCreature::MoveForward(GetMoveSpeed(), GetPoseID(GetPoseState(), 0), FALSE, TRUE) ? 1 : 0;
}

void TCtMonster::PlayFightingSound()
{
    if (IsShow())
        _Play3DSoundAtNode(7);
}

void TCtMonster::PlayHurtSound()
{
    if (IsShow())
        _Play3DSoundAtNode(8);
}

void TCtMonster::ShowMsgBubble(GUtString& sText)
{
    if (m_bAlive && IsShow() && m_pMsgBubble)
        m_pMsgBubble->SetMessage(sText);
}

void TCtMonster::ShowEMBubble(int iEmotion)
{
    if (m_bAlive && IsShow() && m_pEMBubble)
        m_pEMBubble->ShowEmotion(iEmotion);
}

void TCtMonster::SetBoardInfo(TFsBoardInfo& info, BOOL bFlush)
{
    // The waiting batch is shown before the new entry joins the list, so the two are not mixed.
    if (m_bBoardInfoPending && bFlush)
        FlushBoardInfo();
    TFsQueueBoardInfo(m_BoardInfoList, info);
    m_bBoardInfoPending = 1;
}

void TCtMonster::FlushBoardInfo()
{
    if (!m_bBoardInfoPending || m_BoardInfoList.empty())
        return;
    // Cleared before showing, so a call that comes back here meanwhile stops at the test above.
    m_bBoardInfoPending = 0;
    TFsShowBoardInfos(m_BoardInfoList, this);
}

void TCtMonster::DoFightingPose(BOOL bCritical, BOOL bSkill, int, int iSkillPose)
{
    // A skill pose outside 1 to 59 falls back to 36.
    if (bSkill)
        TCtCreature::ChangePoseState(iSkillPose >= 1 && iSkillPose <= 59 ? iSkillPose : 36, 1, 0, 1);
    else if (bCritical)
        ChangePoseState(34, 1, 0, 1);
    else
        ChangePoseState(32 + GMhRand(0, 2, -1, 60, 5), 1, 0, 1);
}

void TCtMonster::Act(int iPose, int iEmotion, const GUtString& sText)
{
    if (!m_bAlive)
        return;
    _Act(iPose, iEmotion, sText);
}

int TCtMonster::_SkinCount()
{
    auto* pBody = dynamic_cast<G3DMSCreature*>(Object());
    return pBody && pBody->ISkinArray() ? pBody->INumCurrentSkin() : 0;
}

NODEid TCtMonster::_SelectSkin(int iSkin)
{
    auto* pBody = dynamic_cast<G3DMSCreature*>(Object());
    if (!pBody || !pBody->ISkinArray() || iSkin < 0 || iSkin >= pBody->INumCurrentSkin())
        return 0;
    pBody->ISetOwnSkin(iSkin);
    // Read after ISetOwnSkin, so the id is the one the array holds once the creature has its own
    // copy.
    return pBody->ISkinArray()[iSkin];
}

int TCtMonster::_EfficacyPath()
{
    TCtEfficacyShader* pShader = GetEfficacyManager();
    return pShader && pShader->IsLoaded() ? pShader->GetPath() : 0;
}

BOOL TCtMonster::_ApplyEfficacy(NODEid uSkin, int iValue, const char* pTexture)
{
    TCtEfficacyShader* pShader = GetEfficacyManager();
    if (!pShader || !uSkin)
        return FALSE;
    return pTexture ? pShader->Apply(uSkin, pTexture, 0, FALSE) : pShader->ApplyEffectTexture(uSkin, iValue);
}

void TCtMonster::_ApplyEfficacySteps()
{
    const int iPath = _EfficacyPath();
    if (!iPath)
        return;
    // A positive number wins over the texture. The texture form also needs a file name and the
    // reflection setting.
    const BOOL bValue = m_iEfficacyValue > 0;
    if (!bValue && (!g_pCommonData || !g_pCommonData->m_iReflection || m_sEfficacyTexture.IsEmpty()))
        return;
    const GUtString sPath = GUtString(".\\data\\texture\\") + m_sEfficacyTexture;
    const int iSkins = _SkinCount();
    for (int i = 0; i < iSkins; ++i)
    {
        const NODEid uSkin = _SelectSkin(i);
        _ApplyEfficacy(uSkin, m_iEfficacyValue, bValue ? nullptr : sPath.c_str());
        // The texture form scrolls like a reflection, the numbered one along the skin's own coordinates.
        if (iPath == 1)
            AddUVMoveData(true, i, 1, !bValue);
    }
}

void TCtMonster::OnObjectLoaded()
{
    _ApplyEfficacySteps();
    TCtCreature::OnObjectLoaded();
    const TRgGlobalMonsterTableEntry* pRow =
        g_pCommonData ? g_pCommonData->m_GlobalMonsterTable.Find(GetTypeID()) : nullptr;
    // Without a table row the model keeps scale 1.
    const float fScale = pRow ? pRow->m_fScale : 1.0f;
    const float afScale[3] = {fScale, fScale, fScale};
    Scale(afScale);
}

void TCtMonster::OnPoseChanged()
{
    const int iState = GetPoseState();
    if (iState == 32 || iState == 33 || iState == 34)
    {
        // Attack poses are sped up to fit the time allowed. Attribute 50 allows 15: a 12-frame
        // pose counts as 24 and runs at 1.6, and a 20-frame one would need 2.67 but is held at 2.
        // The floor of 10 also rules out a zero divisor.
        int iAllowed = (int)((float)GetFightAttribute(3) * 0.3f);
        if (iAllowed < 10)
            iAllowed = 10;
        const int iFrames = 2 * (int)CurrentPoseNumFrames();
        if (iFrames > iAllowed)
        {
            float fMultiplier = (float)iFrames / (float)iAllowed;
            SetPoseMultiplier(fMultiplier > 2.0f ? 2.0f : fMultiplier);
        }
    }
    else
        SetPoseMultiplier(1.0f);
    // A pose change is the last chance for infos still waiting on a major frame, so they are shown
    // before the new pose goes on.
    if (m_bBoardInfoPending)
        FlushBoardInfo();
    TCtCreature::OnPoseChanged();
}

void TCtMonster::OnMajorFrame(int iFrame)
{
    if (m_bBoardInfoPending)
        FlushBoardInfo();
    TCtCreature::OnMajorFrame(iFrame);
}

// Answers from the scene node, not from the motion model's own matrix, so a system that targets
// this monster follows where it really stands. The position lands in elements 9 to 11, where
// TCtMechinacsSystem reads it.
int TCtMonster::GetTransform(float afM[12])
{
    const GMhM12& m = GM();
    const float* pRows[4] = {m.U(), m.V(), m.W(), m.Position()};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            afM[3 * r + c] = pRows[r][c];
    return 1;
}
