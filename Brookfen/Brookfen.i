// The game's tables, screen ids, creature, UI-system and popup-menu constants for scripts.
%{
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Creature/TCtCreatureTypes.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/Social/TCtUiPopupMenu.h"
#include "Brookfen/Ui/Social/TCtUiPopupMenuTypes.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "Brookfen/Ui/TCtUiSystemTypes.h"
#include "Brookfen/Creature/TPrPoseTable.h"
#include "Brookfen/Creature/TPtPetTable.h"
%}

%ignore PR_WEAPON_TYPE_NUM;
%ignore TPtPetTableEntry::POSE_GROUP_NUM;
%ignore TPtPetTableEntry::POSE_FIRST_COLUMN;
%ignore TPtPetTableEntry::POSE_GROUP_WIDTH;
%ignore TPtPetTableEntry::CELL_COUNT;
// Array members are read through their pointer; a script's array of unknown size never overwrites them.
%immutable TPrPoseTableEntry::m_iPose;
%immutable TPrPoseSFXTableEntry::m_sPoseSFX;
%immutable TPtPetTableEntry::fBounds;
// Tables cannot be copied; scripts reach the bundles' tables in place.
%immutable PoseStateInfo::m_PCPoseTable;
%immutable PoseStateInfo::m_RobotPoseTable;
%immutable PoseStateInfo::m_MonsterPoseTable;
%immutable PoseStateInfo::m_NPCPoseTable;
%immutable PoseSFXInfo::m_PCPoseSFXTable1;
%immutable PoseSFXInfo::m_PCPoseSFXTable2;
%immutable PoseSFXInfo::m_PCPoseSFXTable3;
%immutable PoseSFXInfo::m_RobotPoseSFXTable1;
%immutable PoseSFXInfo::m_RobotPoseSFXTable2;
%immutable PoseSFXInfo::m_RobotPoseSFXTable3;

// Game screens and the in-game UI system. Scripts reach the UI system, never build one (one root lives
// at a time); a screen a script builds and registers belongs to the UI system from then on. Tips,
// cursors per view and the owner link stay native until their users arrive. An update object a script
// adds belongs to the screen from then on.
QM_UI_LIVE_OBJECT(TCtUiBase)
QM_UI_LIVE_OBJECT(TCtGameUiSystem)
%nodefaultctor UpdateObj;
%apply SWIGTYPE* DISOWN { UpdateObj* pObject };
%ignore TCtUiBase::OnEvent;
%ignore TCtUiBase::SetUISystem;
%ignore TCtUiBase::GetUISystem;
%ignore TCtUiBase::ResetTouchState;
%ignore TCtUiBase::CloseAttachedTips;
%ignore TCtUiBase::AddTip;
%ignore TCtUiBase::GetTip;
%ignore TCtUiBase::RemoveTip;
%ignore TCtUiBase::AddCursor;
%ignore TCtUiBase::RemoveCursor;
%ignore TCtUiBase::GetCursor;
%ignore TCtUiBase::OnUiOpen;
%ignore TCtUiBase::OnUiClose;
%warnfilter(SWIGWARN_TYPE_UNDEFINED_CLASS) TCtUiBase;
// The 3D view is not a class of the module: a script holds the one a screen makes as the view it is.
%typemap(out) GUi3DView*
{
    $result = SWIG_NewPointerObj(static_cast<GUiView*>($1), $descriptor(GUiView*), 0);
}
%include "Brookfen/Ui/TCtUiBase.h"
%clear GUi3DView*;
%clear UpdateObj* pObject;

%nodefaultctor TCtGameUiSystem;
%nodefaultdtor TCtGameUiSystem;
%ignore TCtGameUiSystem::TCtGameUiSystem;
%ignore TCtGameUiSystem::~TCtGameUiSystem;
%ignore TCtGameUiSystem::ScreenRow;
%ignore TCtGameUiSystem::ScreenTable;
%ignore TCtGameUiSystem::GetGameStage;
%ignore TCtGameUiSystem::HasLoadingUi;
%ignore TCtGameUiSystem::ShowLoadingUi;
%ignore TCtGameUiSystem::CloseLoadingUi;
%ignore TCtGameUiSystem::BringLoadingUiToTop;
%ignore TCtGameUiSystem::StepLoadingUi;
%ignore TCtGameUiSystem::UpdateBubbles;
%ignore TCtGameUiSystem::UpdateTickers;
%ignore TCtGameUiSystem::RemoveAllBubbles;
%ignore TCtGameUiSystem::OnStageReady;
%ignore TCtGameUiSystem::BindHouseScreens;
%ignore TCtGameUiSystem::SetMapSize;
%ignore TCtGameUiSystem::GetMessageBoard;
%ignore TCtGameUiSystem::AddMessage;
%ignore TCtGameUiSystem::IsEditHaveWord;
%ignore TCtGameUiSystem::ClearMessages;
%ignore TCtGameUiSystem::OnDragReceive;
%ignore TCtGameUiSystem::OnDragAccept;
%ignore TCtGameUiSystem::OnDragReject;
%ignore TCtGameUiSystem::GetLowerLeftEdge;
%ignore TCtGameUiSystem::GetRightEdge;
%ignore TCtGameUiSystem::GetUpperLeftEdge;
%ignore TCtGameUiSystem::CreateScreen;
// The registry deletes what it holds.
%apply SWIGTYPE* DISOWN { TCtUiBase* pScreen };
%warnfilter(SWIGWARN_TYPE_UNDEFINED_CLASS, 401, 402) TCtGameUiSystem;
// The root's registry, cursor and lock operations; the root itself is not a class of the module.
%extend TCtGameUiSystem
{
    int AddUI(TCtUiBase* pScreen) { return $self->AddUI(pScreen); }
    TCtUiBase* Get(int iId) { return $self->Get(iId); }
    BOOL IsUI(int iId, TCtUiBase* pUI) { return $self->IsUI(iId, pUI); }
    int GetState() { return $self->GetState(); }
    int MaxSize() { return $self->MaxSize(); }
    void SetCursorType(int iType) { $self->SetCursorType(iType); }
    int GetCursorType() { return $self->GetCursorType(); }
    void SetLockMode(BOOL bOn) { $self->SetLockMode(bOn); }
    BOOL IsLockMode() { return $self->IsLockMode(); }
    void SetExclusiveUI(int iId) { $self->SetExclusiveUI(iId); }
}
%include "Brookfen/Ui/TCtGameUiSystem.h"
%clear TCtUiBase* pScreen;
// The pose-state tables are read and written one checked entry at a time: a script writes any category
// (the switch refuses a category outside the table), but never outside the arrays.
// The arrays themselves are read-only variables whose value is a bounded view of the native array (the
// second one row after row), so an entry written through it lands inside the table.
%immutable PoseStateInfo::m_iaStateOfPoseState;
%immutable PoseStateInfo::m_iaStateAvailableState;
%typemap(varout) int m_iaStateOfPoseState[ANY]
{
    $result = SWIG_NewPointerObj(intArray::frompointer($1, $1_dim0), $descriptor(intArray*), SWIG_POINTER_OWN);
}
%typemap(varout) int m_iaStateAvailableState[ANY][ANY]
{
    $result = SWIG_NewPointerObj(intArray::frompointer(&$1[0][0], $1_dim0 * $1_dim1), $descriptor(intArray*),
                                 SWIG_POINTER_OWN);
}
%extend PoseStateInfo
{
    static int SetStateOfPoseState(int iState, int iCategory)
    {
        if (iState < 0 || iState >= NUM_POSE_STATE)
            return 0;
        PoseStateInfo::m_iaStateOfPoseState[iState] = iCategory;
        return 1;
    }
    static int GetStateAvailableState(int iCurrent, int iNew)
    {
        if (iCurrent < 0 || iCurrent >= NUM_PS_STATES || iNew < 0 || iNew >= NUM_PS_STATES)
            return 0;
        return PoseStateInfo::m_iaStateAvailableState[iCurrent][iNew];
    }
    static int SetStateAvailableState(int iCurrent, int iNew, int bAllowed)
    {
        if (iCurrent < 0 || iCurrent >= NUM_PS_STATES || iNew < 0 || iNew >= NUM_PS_STATES)
            return 0;
        PoseStateInfo::m_iaStateAvailableState[iCurrent][iNew] = bAllowed;
        return 1;
    }
}
%include "Brookfen/Creature/TPrPoseTable.h"
%include "Brookfen/Creature/TPtPetTable.h"
%include "Brookfen/Creature/TCtCreatureTypes.h"

// Creatures come from their systems: scripts neither build nor delete one. The rule hooks of the pose
// machine, the scene and binding callbacks and the movement's inner steps stay native.
%nodefaultctor TCtCreature;
%nodefaultdtor TCtCreature;
%ignore TCtCreature::TCtCreature;
%ignore TCtCreature::kBoundSizeSmall;
%ignore TCtCreature::kBoundSizeMedium;
%ignore TCtCreature::kBoundSizeLarge;
%ignore TCtCreature::kSoundSlots;
%ignore TCtCreature::kBoundKind;
%ignore TCtCreature::~TCtCreature;
%ignore TCtCreature::OnBoundSizeChange_;
%ignore TCtCreature::OnGroundMaterialChanged;
%ignore TCtCreature::EnterWeaponStanceState;
%ignore TCtCreature::EnterPetPoseState;
%ignore TCtCreature::LeaveWeaponStanceState;
%ignore TCtCreature::LeavePetPoseState;
%ignore TCtCreature::IsFlightMode;
%ignore TCtCreature::IsInFlightState;
%ignore TCtCreature::StartMovePose;
%ignore TCtCreature::StopMovePose;
%ignore TCtCreature::InitPathFind_;
%ignore TCtCreature::StepStraight_;
%ignore TCtCreature::SetStraightTarget_;
%ignore TCtCreature::SetRealDestination_;
%ignore TCtCreature::GetStraightTarget;
%ignore TCtCreature::GetPathFindHandler;
%ignore TCtCreature::CreateNode;
%ignore TCtCreature::Show;
%ignore TCtCreature::OnMovedOK;
%ignore TCtCreature::AnimationNextFrame;
%ignore TCtCreature::OnObjectLoaded;
%ignore TCtCreature::OnPoseChange;
%ignore TCtCreature::OnPoseChanged;
%ignore TCtCreature::OnMajorFrame;
%ignore TCtCreature::GetNumBones;
%ignore TCtCreature::GetBoneName;
%ignore TCtCreature::GetBoneNode;
%ignore TCtCreature::GetPoseTime;
%ignore TCtCreature::GetNumPoses;
%ignore TCtCreature::UsePose;
%ignore TCtCreature::Play;
%ignore TCtCreature::GetNumWeapon;
%ignore TCtCreature::GetSkeletonBaseNode;
%ignore TCtCreature::GetWeaponID;
%ignore TCtCreature::QueryWeaponStartPos;
%ignore TCtCreature::QueryWeaponEndPos;
%ignore TCtCreature::Load;
%ignore TCtCreature::SkeletonID;
%ignore TCtCreature::GetSFXManager;
%ignore TCtCreature::GetMsnSFX;
%ignore TCtCreature::SetMsgBubble;
%ignore TCtCreature::SetEMBubble;
%ignore TCtCreature::SetBoardInfo;
%ignore TCtCreature::ComputeSquareDistance(MSnCreature&);
%ignore TCtCreature::ComputeSquareDistance(MSnCreature*);
%include "Brookfen/Creature/TCtCreature.h"
// The form change preview's universe is no constant of the scripts.
%ignore eUiUniverseIndex_FormChange;
%include "Brookfen/Ui/TCtUiSystemTypes.h"
%include "Brookfen/Ui/Social/TCtUiPopupMenuTypes.h"

// The context menus: the owner screen and every menu kind; the pet menu's entries come from scripts. The
// owner screen makes and deletes the menus; a menu a script builds is the script's.
QM_UI_LIVE_OBJECT(TCtUiPUMenuBase)
QM_UI_LIVE_OBJECT(TCtUiPUMenuPet)
QM_UI_LIVE_OBJECT(TCtUiPopupMenu)
%ignore TCtDecodeHouseItemKey;
%ignore TCtUiPopupMenu::kMenus;
%warnfilter(SWIGWARN_TYPE_UNDEFINED_CLASS, 401, 402) TCtUiPUMenuSelf;
%include "Brookfen/Ui/Social/TCtUiPopupMenu.h"

// The two standard UI font faces, which the main script may set (copied into the native strings).
extern GUtString g_sStandardFont1;
extern GUtString g_sStandardFont2;
%inline %{
GUtString GetStandardFont1()
{
    return g_sStandardFont1;
}
GUtString GetStandardFont2()
{
    return g_sStandardFont2;
}
%}

// A text of the game-string table, or the default the script gives when the table has none.
%{
#include "Brookfen/Client/TCtMain.h"
%}
GUtString GameString(int iID, const char* pDefault);

// The bound classes and the table accessors of the game's base. The random numbers and directions stay
// native.
%{
#include "Brookfen/Stage/TBase.h"
#include "Brookfen/Data/TCrCommon.h"
%}
%include <typemaps.i>
%apply float& OUTPUT { float& fOutX, float& fOutY, float& fOutZ, float& fOutW };
%apply int& OUTPUT { int& iOut };
// A class outside 0 to 2 from a script is a script error, never the native assertion.
%exception TBoundCount::GetBound
{
    if (arg2 < 0 || arg2 >= TBoundCount::kClasses)
        SWIG_exception_fail(SWIG_IndexError, "bound class out of range");
    $action
}
%ignore TBoundCount::kClasses;
%ignore TBoundCount::GetBounds;
%ignore UniformRandom;
%ignore UniformRandomInt;
%ignore UniformRandomIntFrom;
%ignore GaussianRandom;
%ignore InverseNormalCDF;
%ignore NormalCDF;
%ignore FloatAbs;
%ignore NormalCDFTable;
%ignore DirToVector;
%ignore VectorToDir;
%ignore GetSkillLimitOverTable;
%ignore GetSkillTable11;
%ignore GetRepairTable;
%ignore GetRefineMaxLevel;
%ignore GetSynthesisInfo;
%ignore GetLimitationItemTable;
%ignore GetRobotFormTable;
%ignore GetRobotFormEntry;
%ignore GetFormCaptionTable;
%ignore GetFormCaptionEntry;
%ignore GetFormattingTable;
%ignore GetFormattingEntry;
%ignore GetLoadingImage;
%ignore GetJobWeaponAttackSpeed;
%ignore GetJobWeaponAttackSpeedRate;
%include "Brookfen/Stage/TBase.h"
%include "Brookfen/Data/TCrCommon.h"

// The game stage as scripts reach it: the singleton and what it offers systems and screens. Only the main
// loop builds and deletes stages.
%{
#include "Brookfen/Stage/TCtGameStage.h"
%}
// A hit waiting to be shown, as the fighting system hands it to creatures and projectiles.
%{
#include "Brookfen/Fight/TFsBoardInfo.h"
%}
struct TFsBoardInfo
{
    int m_iBoardType; // 0 miss, 1 combo, 2 damage
    int m_iBoardDamage;
    int m_iBoardTargetOID;
    int m_iSkillID;
    int m_bSkill;
    int m_bCombo;
    int m_bMajorTarget;
    int m_bTargetDead;
    void Clear();
};

// The market screens reach the cash market through the stage; the system stays opaque to scripts.
class TCtMarketSystem;
%nodefaultctor TCtGameStage;
%nodefaultdtor TCtGameStage;
class TCtGameStage
{
  public:
    static TCtGameStage* GameStage();
    int GetStageKind() const;
    BOOL IsClientReady() const;
    BOOL IsDone() const;
    BOOL IsBack() const;
    void SetDone();
    void SetBack();
    TCtGMToolSystem* GetGMToolSystem() const;
    TCtMarketSystem* GetMarketSystem() const;
    const float* GetSPSBound() const;
    int AddMessage(const GUtString& sText, int iType);
    bool bIsEditHaveWord();
    bool IsInMyVisibleRange(float fX, float fY, float fRange);
    void SaveChangeRgnInfo(int iNumber, const GUtString& sText, int iValue);
    int ShowCityView(const GUtString& sCityName, const GUtString& sSceneFile, int iHouseRgnID, int iNonHouseRgnID);
    int HideCityView();
};
void EnableIONotify(bool bOn);
void OnIONotify(int iAmount);

// Pets as scripts and the pet window reach them: the data, the avatar and the system. The system builds
// and deletes pets; scripts get them from it or from its callbacks.
%{
#include "Brookfen/Creature/TCtPet.h"
#include "Brookfen/Creature/TCtPetSystem.h"
#include "Brookfen/Creature/TMbPet.h"
%}
%nodefaultctor TMbPetAppAttrObj;
%nodefaultdtor TMbPetAppAttrObj;
class TMbPetAppAttrObj
{
};
%nodefaultctor TMbPetPerAttrObj;
%nodefaultdtor TMbPetPerAttrObj;
class TMbPetPerAttrObj
{
};
class TMbPetInfo
{
  public:
    TMbPetInfo();
    int GetTypeID() const;
    int GetDBID() const;
    const GUtString& GetName() const;
    int GetHungerLevel() const;
    float GetHungerSpeedRate() const;
    int GetFamiliarization() const;
    int GetHappiness() const;
    int GetTP() const;
    int GetExtraAbility(int i) const;
    int GetExtraAbilitySize() const;
    int GetLearnPoseExp(int i) const;
    int GetLearnPoseSize() const;
};
%nodefaultctor TMbPet;
%nodefaultdtor TMbPet;
class TMbPet
{
  public:
    int MbOID() const;
    int MbID() const;
    int GetDBID() const;
    const GUtString& GetName() const;
    int GetHungerLevel() const;
    int GetFamiliarization() const;
    int GetHappiness() const;
    int GetTP() const;
    int GetExAbility(int i) const;
    int GetLearnPoseExp(int i) const;
    int GetMbFace() const;
    int GetMbSpaceId() const;
    float GetMbSpeed() const;
    float GetCurrentSpeed() const;
    int GetMbOwner() const;
    int GetMbLearnPlayPoseOrder() const;
    int GetMbPose() const;
    int GetMbState() const;
    BOOL IsActiveUpdate() const;
    BOOL IsConnectionOn() const;
    int GetLastLearnPoseIndex() const;
    TMbPetAppAttrObj* GetAppAttr();
    TMbPetPerAttrObj* GetPerAttr();
};
%nodefaultctor TCtPet;
%nodefaultdtor TCtPet;
class TCtPet : public TMbPet
{
  public:
    BOOL IsReady() const;
    void EnableFollow(BOOL bOn);
    BOOL IsEnableFollow() const;
    void OnEnterIdle();
    void ClearSimMove();
    void SetChangePoseArgu(int iPoseID, int iKind, int iParameter, const char* pSFXName);
    int GetChangePoseArgu() const;
    void ShowEmotion(int iPoseState, int iIgnored, const GUtString& sText);
    void PlaySFXOnce(const GUtString& sName);
    void EnableAutoShowHide(BOOL bOn);
    BOOL IsEnableAutoShowHide() const;
};
%nodefaultctor TCtMyPet;
%nodefaultdtor TCtMyPet;
class TCtMyPet : public TCtPet
{
};
%nodefaultctor TCtPetSystem;
%nodefaultdtor TCtPetSystem;
class TCtPetSystem
{
  public:
    TCtPet* GetMyPet();
    TCtPet* GetPet(int iOID);
    void AskPlayLearnPose(int iIndex);
    void AskPraisePet();
    void AskUpdatePetInfoData();
    void AskPetGoHome();
    void AskSummonPet(int iPet);
    BOOL IsPetInfoDataValid() const;
    TMbPetInfo* GetPetInfoData(unsigned int uDBID);
    int GetPetInfoDataNum() const;
    TMbPetInfo* GetPetInfoDataByOrder(int n);
    static TCtPetSystem* StagePetSystem();
};
QM_LINK_INT(PET_EXTRA_ABILITY_MAX, PET_EXTRA_ABILITY_MAX)
QM_LINK_INT(PET_LEARNPOSE_MAX, PET_LEARNPOSE_MAX)
QM_LINK_INT(PET_ATTR_UPDATE_COUNT, PET_ATTR_UPDATE_COUNT)
QM_LINK_INT(PET_LEARPOSE_EXP_MAX, PET_LEARPOSE_EXP_MAX)
QM_LINK_INT(PET_LEARNPOSE_TYPE_ONCE, PET_LEARNPOSE_TYPE_ONCE)
QM_LINK_INT(PET_LEARNPOSE_TYPE_LOOP, PET_LEARNPOSE_TYPE_LOOP)
QM_LINK_INT(POSE_MAX_NUM, POSE_MAX_NUM)
// The follow distance is a float of "cvar".
%{
static const float qm_link_NEEDFOLLOWRANGESQRT = NEEDFOLLOWRANGESQRT;
%}
%rename(NEEDFOLLOWRANGESQRT) qm_link_NEEDFOLLOWRANGESQRT;
%immutable qm_link_NEEDFOLLOWRANGESQRT;
extern const float qm_link_NEEDFOLLOWRANGESQRT;

// The pet window: the scripts build its views and hand them over under a name (the window owns them
// then), and animate a pet model in it with the two update objects.
%{
#include "Brookfen/Ui/Character/TCtUiPet.h"
%}
QM_UI_LIVE_OBJECT(TCtUiPet)
// The window takes a view over only once it holds it; a refused view stays the script's, freed with its proxy.
%typemap(argout) GUiObject* pView
{
    void* pHeld = nullptr;
    if (result == 0)
        SWIG_ConvertPtr($input, &pHeld, $1_descriptor, SWIG_POINTER_DISOWN);
}
class TCtUiPet : public TCtUiBase
{
  public:
    TCtUiPet(GUiView* pParent, int iScreenID);
    virtual bool IsOpened();
    int InsertUI(const GUtString& sName, GUiObject* pView);
    int RemoveUI(const GUtString& sName);
    GUiObject* GetUI(const GUtString& sName) const;
    void _ClearAllUI();
    virtual void Refresh();
    virtual void NotifyCurrentPetEnable(bool bEnable);
    virtual void UpdateAttrBar();
    virtual void UpdateLearnPose();
};
%clear GUiObject* pView;
class TCtUiPetCreatureUpdateFun : public UpdateObj
{
  public:
    explicit TCtUiPetCreatureUpdateFun(G3DMSCreature* pCreature);
    void Update(int iSteps);
};
class TCtUiPetCreatureUpdateFun1 : public UpdateObj
{
  public:
    explicit TCtUiPetCreatureUpdateFun1(TCtPet* pPet);
    void Update(int iSteps);
};
