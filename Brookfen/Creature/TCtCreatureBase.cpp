// Construction, sounds, bound and pick box, effect slots, scene reactions and character binding.
#include "Brookfen/Stage/TBase.h"
#include "Brookfen/Stage/TCtAudioCenter.h"
#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Creature/TSimMoveObj.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "KLib/3D/G3DUniverse.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnBound.h"
#include "WLib/MSnSFX.h"
#include "WLib/MSnSpace.h"
#include "WLib/MSnUniverse.h"
#include "engine/effects/EffectRuntime.h"
#include "engine/world/LFnCharacter.h"
#include "engine/world/LFnNode.h"
#include "engine/world/LFnScene.h"

#include <cctype>
#include <cstring>

namespace
{
// Read when a pick box is built, so a change leaves boxes that already stand as they are.
BOOL s_bShowHitBound = FALSE;

enum
{
    // The effect values index m_iaEffectSwitch, while kSwitchSE indexes the separate
    // m_iaDisplaySwitch; the two sets must not be mixed.
    kEffectFight = 1,
    kEffectPlayer = 3,
    kSwitchSE = 0,
    kBlockSoundArmed = 248,
    kBlockSoundBare = 247,
};
} // namespace

TCtCreature::TCtCreature(int iUniverseIdx) : MSnCreature(iUniverseIdx, MCLSNUM_CREATURE)
{
    Collidable(0);
    EnableShadeByShadowMap(true);
    EnableViolentShow(true);
    SetNode(this);
    // A default box, so the creature has one before SetRealBound supplies its real lengths.
    SetHitTestBound(14.0f, 8.0f, 22.5f);
}

NODEid TCtCreature::CreateNode(G3DScene* pScene, NODEid iParent, int iRenderGroup)
{
    GUT_ASSERT(pScene);
    LFnScene& scene = pScene->GetHandle();
    // The render group is a state of the scene that the next node takes up, so it is set first and
    // put back afterwards. A caller that had chosen another group finds 0 on return.
    scene.SetCurrentRenderGroup(iRenderGroup);
    const NODEid uNode = scene.CreateNode(iParent);
    scene.SetCurrentRenderGroup(0);
    return uNode;
}

int TCtCreature::SoundID(int iIdx) const
{
    GUT_ASSERT(iIdx >= 0 && iIdx < 10);
    // An index that was never set holds -1, which Play3DSoundBySoundIndex takes as nothing to
    // play.
    return m_iaSoundID[iIdx];
}

void TCtCreature::SoundID(int iIdx, int iID)
{
    GUT_ASSERT(iIdx >= 0 && iIdx < 10);
    m_iaSoundID[iIdx] = iID;
}

// Returns 1 once the sound has been handed on and 0 without an audio centre, effect sound or sound
// id. A switched-off sound option only goes into the volume call, so the result is still 1.
int TCtCreature::Play3DSoundBySoundIndex(int iIdx, DWORD uMode)
{
    TCtAudioCenter* pAudio = GetAudioCenter();
    if (!pAudio || !pAudio->GetEffectSound())
        return 0;
    // Without common data the sound plays at full volume and switched on.
    float fVolume = 1.0f;
    BOOL bSwitch = TRUE;
    if (g_pCommonData)
    {
        fVolume = g_pCommonData->m_fSEVolume;
        bSwitch = g_pCommonData->m_iaDisplaySwitch[kSwitchSE];
    }
    SetEffectSoundVolume(fVolume, bSwitch != 0);
    const int iSound = SoundID(iIdx);
    if (iSound == -1)
        return 0;
    // Mode 2, the one PlayWalkSound uses, is passed through; any other value becomes 1.
    Play3DAudio(iSound, uMode == 2 ? 2 : 1, fVolume);
    return 1;
}

void TCtCreature::Stop3DSoundBySoundIndex(int iIdx)
{
    Stop3DAudio(SoundID(iIdx));
}

void TCtCreature::PlayBlockSound()
{
    // GetWeaponType answers 0 unless a subclass overrides it, so a plain creature gets the bare
    // sound.
    if (TCtAudioCenter* pAudio = GetAudioCenter())
        pAudio->Play3DSound(GetWeaponType(FALSE) != 0 ? kBlockSoundArmed : kBlockSoundBare, Position());
}

int TCtCreature::WalkSoundIndex(const char* pMaterial)
{
    // The order is binding: a prefix's place here is the index in m_iaSoundID under which its walk
    // sound must be stored. A material "snd_01" becomes SND and gives 3.
    static const char* const s_aPrefix[] = {"GRS", "DRT", "ROC", "SND", "WOD", "COM", "STL"};
    if (!pMaterial || std::strlen(pMaterial) < 3)
        return -1;
    char acPrefix[4];
    // toupper is undefined for negative values, which a plain char above 127 can be, hence the
    // cast to unsigned char first.
    for (int i = 0; i < 3; ++i)
        acPrefix[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(pMaterial[i])));
    acPrefix[3] = 0;
    for (int i = 0; i < 7; ++i)
        if (std::strcmp(acPrefix, s_aPrefix[i]) == 0)
            return i;
    return -1;
}

// Called both when the pose changes and when the ground changes under a walking creature, so each
// call decides afresh whether the sound should play or stop.
void TCtCreature::PlayWalkSound()
{
    if (m_iGroundMaterial == -1)
        return;
    TCtAudioCenter* pAudio = GetAudioCenter();
    // Without an own player there is nothing to measure from, so the range test is skipped.
    if (pAudio && pAudio->SelfPlayer() &&
        ComputeSquareDistance(pAudio->SelfPlayer()->Position()) > pAudio->GetAudibleRange())
    {
        StopWalkSound();
        return;
    }
    MSnSpace* pSpace = QueryParentSpace();
    if (!pSpace)
        return;
    const int iIdx = WalkSoundIndex(pSpace->GroundMaterialName(m_iGroundMaterial));
    if (iIdx < 0)
    {
        // An unknown material has no sound of its own; stopping keeps the previous ground's sound
        // from running on.
        StopWalkSound();
        return;
    }
    Play3DSoundBySoundIndex(iIdx, 2);
}

void TCtCreature::StopWalkSound()
{
    StopCurPlaying3DAudio(FALSE);
}

void TCtCreature::OnGroundMaterialChanged()
{
    if (m_iGroundMaterial == -1)
        return;
    // Only pose states 27 and 46 carry a walk sound. OnPoseChanged tests the same pair, and the
    // two places must stay in step.
    if (m_iPoseState == 27 || m_iPoseState == 46)
        PlayWalkSound();
    else
        StopWalkSound();
}

void TCtCreature::SetGroundMaterial(int iMaterial)
{
    // Reporting the same ground again must not start the walk sound anew.
    if (iMaterial == m_iGroundMaterial)
        return;
    // Stored before the notice goes out, because PlayWalkSound reads the member.
    m_iGroundMaterial = iMaterial;
    OnGroundMaterialChanged();
}

void TCtCreature::SetBoundSize(int iSizeID)
{
    // Size ids also come from table rows: only the three classes have a bound.
    if (iSizeID < 0 || iSizeID >= TBoundCount::kClasses)
    {
        debug_out.DisplayMsg(1, 1, "TCtCreature::SetBoundSize", "creature %u bound size %d refused",
                             CreatureOID(), iSizeID);
        return;
    }
    float fX, fY, fZ, fW;
    TBoundCount::Inst()->GetBound(iSizeID, fX, fY, fZ, fW);
    SetBound(kBoundKind, fX, fY, fZ, fW, 2);
    // The id is stored before the hook runs, so an override that asks GetBoundSizeID sees the new
    // class.
    m_iBoundSizeID = iSizeID;
    OnBoundSizeChange_(iSizeID);
}

void TCtCreature::SetBoundSize(float fX, float fY, float fZ)
{
    // The lengths only select a class; the bound that is set is the class's own, not the lengths
    // given here.
    SetBoundSize(TBoundCount::Inst()->GetBoundSize(fX, fY, fZ));
}

void TCtCreature::SetHitTestBound(float fX, float fY, float fZ)
{
    // Recorded here because the vector overload builds the box without touching m_HitTestLengths.
    m_HitTestLengths = GMhVector(fX, fY, fZ);
    SetHitTestBound(GMhVector(fX, fY, fZ));
}

void TCtCreature::ShowHitBoundFlag(BOOL bShow)
{
    s_bShowHitBound = bShow;
}

BOOL TCtCreature::ShowHitBoundFlag()
{
    return s_bShowHitBound;
}

void TCtCreature::_RebuildHitBox()
{
    // The offset is added after scaling, so the ratio does not enlarge it: a length of 20 with
    // ratio 1.5 and offset 10 gives 40. The fourth real bound value plays no part in the box.
    SetHitTestBound(m_fRealBound[0] * m_fHitBoundRatio + m_fHitBoundOffset,
                    m_fRealBound[1] * m_fHitBoundRatio + m_fHitBoundOffset,
                    m_fRealBound[2] * m_fHitBoundRatio + m_fHitBoundOffset);
}

void TCtCreature::SetRealBound(float fX, float fY, float fZ, float fW)
{
    m_fRealBound[0] = fX;
    m_fRealBound[1] = fY;
    m_fRealBound[2] = fZ;
    m_fRealBound[3] = fW;
    _RebuildHitBox();
}

void TCtCreature::SetHitBoundRatio(float fRatio)
{
    m_fHitBoundRatio = fRatio;
    // Without a box the ratio is only kept, and takes effect when SetRealBound next builds one.
    if (GetHitTestObj())
        _RebuildHitBox();
}

void TCtCreature::SetHitBoundOffset(float fOffset)
{
    m_fHitBoundOffset = fOffset;
    if (GetHitTestObj())
        _RebuildHitBox();
}

BOOL TCtCreature::_EffectOption(int iSwitch)
{
    // A negative switch means the effect has no option and is on; the test also keeps -1 from
    // being used as an index.
    if (iSwitch < 0 || !g_pCommonData)
        return TRUE;
    return g_pCommonData->m_iaEffectSwitch[iSwitch] != 0;
}

void TCtCreature::_SetSlot(int& riSlot, int iSwitch, const GUtString& sFile, BOOL bLoop, BOOL bShow)
{
    // With the option off the slot is left alone, so an effect set earlier keeps its id.
    if (!_EffectOption(iSwitch))
        return;
    // The manager receives the slot's present id, -1 at first, and the id it returns becomes the
    // slot's new one.
    riSlot = m_SFXManager.AddSFx(riSlot, sFile, bLoop, bShow, TRUE);
}

void TCtCreature::_ShowSlot(int iSlot, int iSwitch, BOOL bShow)
{
    // The option blocks hiding as well as showing; the Del calls do not ask it.
    if (_EffectOption(iSwitch))
        m_SFXManager.ShowSFx(iSlot, bShow, TRUE);
}

// A named effect slot's three calls: set and show it when the effect option iSwitch is on (-1: always),
// delete it.
#define TCT_EFFECT_SLOT(Name, iSlot, iSwitch)                                                                   \
    void TCtCreature::Set##Name(const GUtString& s, BOOL bLoop, BOOL bShow)                                     \
    {                                                                                                           \
        _SetSlot(iSlot, iSwitch, s, bLoop, bShow);                                                              \
    }                                                                                                           \
    void TCtCreature::Show##Name(BOOL bShow)                                                                    \
    {                                                                                                           \
        _ShowSlot(iSlot, iSwitch, bShow);                                                                       \
    }                                                                                                           \
    void TCtCreature::Del##Name()                                                                               \
    {                                                                                                           \
        m_SFXManager.DeleteSFx(iSlot);                                                                          \
    }

// The slot argument must be the member itself, since _SetSlot writes the new id back through a
// reference. The four fight slots share one option, the influence slot follows the player option
// and the default slot has none.
TCT_EFFECT_SLOT(SFX, m_iSFX, kEffectFight)
TCT_EFFECT_SLOT(ComboSFX, m_iComboSFX, kEffectFight)
TCT_EFFECT_SLOT(HitSFX, m_iHitSFX, kEffectFight)
TCT_EFFECT_SLOT(SkillHitSFX, m_iSkillHitSFX, kEffectFight)
TCT_EFFECT_SLOT(InfluenceSFX, m_iInfluenceSFX, kEffectPlayer)
TCT_EFFECT_SLOT(DefaultSFX, m_iDefaultSFX, -1)

int TCtCreature::ShowInfluenceSFX(int iID, BOOL bLoop)
{
    // SetInfluenceSFX would ignore the effect anyway, but the result has to be 0 when nothing was
    // set.
    if (!_EffectOption(kEffectPlayer))
        return 0;
    GUtString sFile;
    // Ids 6501 to 7000, both ends included, are skill effects; 6500 and 7001 are looked up in the
    // skill table.
    if (iID >= 6501 && iID <= 7000)
    {
        TFsSkillTableEffect* pTable = GetSkillTableEffect();
        if (const TFsSkillTableEffectEntry* pRow = pTable ? pTable->Find(iID) : nullptr)
            sFile = pRow->m_sInfluenceSFX;
    }
    else
    {
        TFsSkillTable1* pTable = GetSkillTable1();
        if (const TFsSkillTable1Entry* pRow = pTable ? pTable->Find(iID) : nullptr)
            sFile = pRow->m_sInfluenceSFX;
    }
    // A missing table, a missing row and a row without a file all leave the name empty, so one
    // test covers them.
    if (sFile.IsEmpty())
        return 0;
    SetInfluenceSFX(sFile, bLoop, TRUE);
    return 1;
}

void TCtCreature::_SettleInScene(int iBoundSizeID, MSnNode* pSpace)
{
    // Must come before the shadow, which is sized from the bound set here: a bound size of 8 gives
    // a shadow of 16. Only a creature with no bound at all keeps the 12 by 12 default.
    SetBoundSize(iBoundSizeID);
    float fShadowX = 12.0f, fShadowY = 12.0f;
    if (const MSnBound* pBound = Bound())
    {
        fShadowX = 2.0f * pBound->GetSizeX();
        fShadowY = 2.0f * pBound->GetSizeY();
    }
    RealTimeShadowMode(g_pCommonData ? g_pCommonData->m_iShadow : 0, fShadowX, fShadowY, "pc_sh", 64, 64);
    if (pSpace)
        ParentNode(pSpace, false, 1, TRUE);
    JumpAbility(false);
    SlipAbility(false);
    MoveToNonTerrainAbility(true);
    CheckStepHeightWhenMoveTo(false);
}

MSnNode* TCtCreature::_UniverseSpace()
{
    MSnUniverse* pUniverse = TCtGameScene::Universe();
    if (!pUniverse)
        return nullptr;
    // The cast gives both branches the common type MSnNode*, which the conditional operator needs.
    return pUniverse->BSPSpace() ? static_cast<MSnNode*>(pUniverse->BSPSpace()) : pUniverse;
}

void TCtCreature::_StartSimMove(std::unique_ptr<TSimMoveObj<TCtCreature>>& rpMove, const float (&afPos)[3],
                                int iDirection)
{
    // The assignment destroys a mover left from an earlier start, but only after the new one has
    // been constructed.
    rpMove = std::make_unique<TSimMoveObj<TCtCreature>>(this);
    GMoveTo(afPos, FALSE, TRUE);
    rpMove->RequestDirection(iDirection);
    // An avatar outside every space (no scene yet) stays out of the space lists.
    if (QueryAncestorSpace())
        PutToSpaceObjectList(TRUE);
}

void TCtCreature::_FadeInStep(int iSteps, int iPeriod, float& rfOpacity, int& riCountdown, int& rbFading)
{
    // The remainder is carried over. With period 5 and 2 steps a call, a countdown of 0 falls to
    // -2, the opacity rises and the countdown becomes 3; it then runs 1, -1, and the next rise
    // leaves 4. One call raises the opacity once at most, however many steps it covers.
    riCountdown -= iSteps;
    if (riCountdown >= 0)
        return;
    rfOpacity += 0.2f;
    // A start that is no multiple of 0.2 would overshoot: 0.9 becomes 1.1 and is cut to 1.
    if (rfOpacity > 1.0f)
        rfOpacity = 1.0f;
    Opaque(rfOpacity);
    riCountdown += iPeriod;
    // The flag is only cleared here, not read, so the caller has to test it and stop calling.
    if (rfOpacity >= 1.0f)
        rbFading = 0;
}

void TCtCreature::_Act(int iPose, int iEmotion, const GUtString& sText)
{
    // Pose, emotion and text are independent, and any of them may be absent. The pose is not
    // forced, but its time is reset.
    if (iPose != 255)
        ChangePoseState(iPose, 1, 0, 1);
    if (iEmotion != 255)
        ShowEMBubble(iEmotion);
    if (!sText.IsEmpty())
    {
        // ShowMsgBubble takes a non-const reference, so it gets a copy and the caller's text stays
        // unchanged.
        GUtString s = sText;
        ShowMsgBubble(s);
    }
}

void TCtCreature::CreateMsnSFX(const GUtString& sFile, const float* pfPos, int iPlayMode)
{
    // The earlier effect is destroyed before the new one is constructed, so the two never exist
    // together.
    m_pMsnSFX.reset();
    MSnSpace* pSpace = QueryParentSpace();
    m_pMsnSFX.reset(GUtCheckNewPtr(new MSnSFX(sFile.c_str(), iPlayMode, pSpace, pfPos),
                                   "MSnSFX(file.c_str(),iPlayMode,pSpace,pfPos)", "Brookfen/TCtCreature2",
                                   __LINE__));
}

void TCtCreature::OnAnimate(int iSteps)
{
    // An override that leaves out the base call also leaves out this update of the slot effects.
    m_SFXManager.Update(iSteps);
}

void TCtCreature::Show(BOOL bShow, int iA, int iB)
{
    // Any non-zero value counts as shown; without this a 2 would differ from TRUE in the
    // comparison below.
    bShow = bShow ? TRUE : FALSE;
    if (bShow == IsShow())
        return;
    MSnCreature::Show(bShow, iA, iB);
    // Asked again after the base call, so the effects follow the state that was really reached.
    if (IsShow())
        m_SFXManager.SetEnable(TRUE);
    else
    {
        // A hidden creature must not be heard walking. Showing it again does not restart the sound
        // here; the next pose or ground change does.
        StopWalkSound();
        m_SFXManager.SetEnable(FALSE);
    }
}

void TCtCreature::OnMovedOK()
{
    MSnCreature::OnMovedOK();
}

int TCtCreature::AnimationNextFrame(float fFrames)
{
    // Creatures animate at half the rate the scene passes.
    return MSnCreature::AnimationNextFrame(fFrames / 2.0f);
}

void TCtCreature::OnObjectLoaded()
{
    MSnCreature::OnObjectLoaded();
    m_SFXManager.SetOwner(this);
}

void TCtCreature::OnPoseChanged()
{
    if (m_iPoseState == 27 || m_iPoseState == 46)
        PlayWalkSound();
    else
        StopWalkSound();
}

int TCtCreature::GetNumBones()
{
    LFnCharacter character;
    character.SetObjectID(SkeletonID());
    // The part count is asked only when the handle stands for a real character.
    return SkeletonID() ? character.GetPartNumber() : 0;
}

void TCtCreature::GetBoneName(int iIndex, char* pName)
{
    // No size comes from the caller, so the buffer must hold at least R1_BONE_NAME_SIZE bytes.
    GetBoneName(iIndex, pName, R1_BONE_NAME_SIZE);
}

void TCtCreature::GetBoneName(int iIndex, char* pName, int iSize)
{
    GUT_ASSERT(pName);
    // With no room even for the terminator the buffer is not touched.
    if (iSize <= 0)
        return;
    // Emptied before any lookup, so a missing skeleton, bone or name leaves an empty string.
    pName[0] = 0;
    if (!SkeletonID())
        return;
    LFnCharacter character;
    character.SetObjectID(SkeletonID());
    const NODEid uBone = character.Find(iIndex);
    if (!uBone)
        return;
    LFnNode node;
    node.SetObjectID(uBone);
    const char* pBone = node.GetName();
    if (!pBone)
        return;
    std::strncpy(pName, pBone, static_cast<size_t>(iSize - 1));
    // strncpy writes no terminator when the name fills the count. With iSize 8 a nine-letter name
    // is cut to seven letters and this 0.
    pName[iSize - 1] = 0;
}

int TCtCreature::GetBoneNode(int iIndex)
{
    if (!SkeletonID())
        return 0;
    LFnCharacter character;
    character.SetObjectID(SkeletonID());
    // A result of 0 also stands for a bone that was not found.
    return static_cast<int>(character.Find(iIndex));
}

float TCtCreature::GetPoseTime()
{
    if (!SkeletonID())
        return 0.0f;
    LFnCharacter character;
    character.SetObjectID(SkeletonID());
    // The whole length of the pose, not the point it has reached: 45 frames give 1.5.
    return static_cast<float>(character.GetTotalFrames()) / 30.0f;
}

int TCtCreature::GetNumPoses()
{
    // Stays 0 even when the creature has a skeleton.
    return 0;
}

int TCtCreature::GetSkeletonBaseNode()
{
    if (!SkeletonID())
        return 0;
    LFnCharacter character;
    character.SetObjectID(SkeletonID());
    return static_cast<int>(character.GetBase());
}

BOOL TCtCreature::IsInVisibleRange(float fRange)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    if (!pStage)
        return FALSE;
    const float* pfPos = Position();
    // Only x and y are handed over, so a difference in height does not count.
    return pStage->IsInMyVisibleRange(pfPos[0], pfPos[1], fRange) ? TRUE : FALSE;
}
