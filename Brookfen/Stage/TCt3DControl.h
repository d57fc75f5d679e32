#pragma once
// The player's hands in the 3D view: the follow camera behind the own player (turned by a right drag,
// zoomed by the wheel or a CTRL + right drag), walking by the left button and W, A, S, D, the click
// marker, named lock reasons that switch walking and attacks off, picking and clicks by object kind, the
// own player's pick box, and the fading of objects that stand between the camera and the player.
// Items dragged out of the windows drop into the world, and a house item hangs under the cursor while
// the house system places it.
#include "Brookfen/Stage/TCt3DObjectShowManager.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/UI/GUiBaseTypes.h"
#include "KLib/UI/GUiWindow.h"
#include "KLib/Utility/GUtEventSystem.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTimer.h"
#include "KLib/Utility/GUtTypes.h"

#include <deque>
#include <memory>
#include <set>
#include <vector>

class GUiView;
class MSnCamera;
class MSnCreature;
class MSnModel;
class MSnNode;
class MSnNodeEx;
class MSnUniverse;
class TCtAiTalkSystem;
class TCtCreature;
class TCtFightingSystem;
class TCtGameUiSystem;
class TCtHitTestObj;
class TCtHouseSystem;
class TCtItemSystem;
class TCtMe;
class TCtMonsterSystem;
class TCtNPCSystem;
class TCtPetSystem;
class TCtPlayerSystem;
class TCtUiBase;
namespace Quest
{
class TCtQuestSystem;
}

// The wheel step (one notch) and the range of every pick, from the default camera limits.
extern const float g_f3DControlWheelStep;
extern const float g_f3DControlPickRange;

// The follow camera: an invisible pivot under the own player's node, the camera looking at it from its
// distance, turned by the yaw and tilted by the pitch.
class TCtCamera
{
  public:
    explicit TCtCamera(int iUniverseIdx = 0);
    ~TCtCamera();
    TCtCamera(const TCtCamera&) = delete;
    TCtCamera& operator=(const TCtCamera&) = delete;

    void AttachTo(MSnNode* pNode);
    void SetFov(float fDegrees);
    void SetYaw(float fDegrees);
    void SetDistance(float fDistance);
    void SetPitch(float fDegrees);
    const float* GetGroundBack();
    const float* GetRight();
    float GetYaw() const { return m_fYaw; }
    float GetDistance() const { return m_fDistance; }
    float GetPitch() const { return m_fPitch; }
    float GetFov() const { return m_fFov; }
    MSnCamera* GetCamera() const { return m_pCamera; }
    MSnNodeEx* GetPivot() const { return m_pPivot; }

    // -1 when the flag is already there.
    int AddObserver(int* pFlag);

  private:
    void _Notify();
    void _CreateProjection(float fAspect);

    std::vector<int*> m_Observers;
    MSnNodeEx* m_pPivot;
    MSnCamera* m_pCamera;
    float m_fYaw;
    float m_fDistance;
    int m_bAxesDirty;
    GMhVector m_GroundBack;
    GMhVector m_Right;
    float m_fPitch;
    float m_fFov;
};

// A pick result; two are the same pick when everything but the position agrees.
struct TCtPickInfo
{
    enum
    {
        kNone = 0,
        kGround = 1,
        kMe = 2,
        kPlayer = 4,
        kNPC = 8,
        kMonster = 16,
        kGroundItem = 32,
        kHouse = 64,
        kBuildArea = 128,
        kHouseItem = 256,
        kGroundMask = 512,
        kPet = 2048,
    };

    int iKind = kNone;
    int iHouseID = -1;
    int iInside = -1;
    int iItemID = -1;
    GMhVector position;
    void* pObject = nullptr;

    void Clear() { *this = TCtPickInfo(); }
    bool IsEmpty() const { return iKind == kNone; }
    bool IsSame(const TCtPickInfo& o) const
    {
        return iKind == o.iKind && iHouseID == o.iHouseID && iInside == o.iInside && iItemID == o.iItemID &&
               pObject == o.pObject;
    }
};

// Pick masks of the callers.
constexpr int TCT3D_MASK_HOVER = 2942;
constexpr int TCT3D_MASK_LCLICK = 572;
constexpr int TCT3D_MASK_LCLICK_AIM = 534;
constexpr int TCT3D_MASK_KICKOUT = 4;
constexpr int TCT3D_MASK_RCLICK = 2614;
constexpr int TCT3D_MASK_GROUND = 512;

class TCt3DControl : public GUtEventHandler, public TCtUiCBInterFace
{
  public:
    enum
    {
        kCandidateCapacity = 10000,
        kCameraParamCount = 7,
        kEventPlayerAppearance = 10007,
    };
    enum
    {
        CAMERA_FOV = 0,
        CAMERA_MAX_DISTANCE = 1,
        CAMERA_MODIFY_PITCH_MAX_DISTANCE = 2,
        CAMERA_MODIFY_PITCH_MIN_DISTANCE = 3,
        CAMERA_MIN_DISTANCE = 4,
        MAX_PITCH_ANGLE = 5,
        MIN_PITCH_ANGLE = 6,
    };

    TCt3DControl(int iWidth, int iHeight);
    ~TCt3DControl() override;
    TCt3DControl(const TCt3DControl&) = delete;
    TCt3DControl& operator=(const TCt3DControl&) = delete;

    // Attaches to the own player; without one it logs once and stays not ready, so the loading step
    // asks again.
    virtual void Initialize();
    virtual BOOL IsReady() { return m_bReady; }
    // The stage's update step.
    virtual void OnFrame(int iSteps) { OnControl(iSteps); }
    int OnControl(int iSteps);
    // FALSE for a null player.
    BOOL SetPlayer(TCtMe* pPlayer);
    TCtMe* GetPlayer() const { return m_pPlayer; }
    // The player system's word that this avatar is no longer the own one (it may be deleted next).
    void ForgetPlayer(const TCtMe* pPlayer);

    int OnLDown(int iX, int iY);
    int OnLUp(int iX, int iY);
    int OnRDown(int iX, int iY);
    int OnRUp(int iX, int iY);
    int OnMDown(int iX, int iY);
    int OnMUp(int iX, int iY);
    int OnLDBClick(int iX, int iY);
    int OnRDBClick(int iX, int iY);
    int OnMDBClick(int iX, int iY);
    int OnMouseMove(int iX, int iY);
    int OnMouseWheel(int iX, int iY, int iAmount);
    int OnKeyDown(int iKey);
    int OnKeyUp(int iKey);
    int HandleEvent(GUtEvent* pEvent) override;
    int OnEvent(GUtEvent* pEvent) { return HandleEvent(pEvent); }

    // Flag 0 adds the reason, any other removes it; 1 when the set changed. The stop flag has no effect.
    int LockControl(int bUnlock, const GUtString& sReason, int bStop);
    // Ends a running walk where the own player stands; nothing without one.
    void StopWalking();
    bool IsControlEnabled() const { return m_LockReasons.empty(); }
    const std::set<GUtString>& GetLockReasons() const { return m_LockReasons; }
    int IsRoomLimitOn() const { return m_bRoomLimit; }
    void SetRoomLimit(int bOn) { m_bRoomLimit = bOn; }
    void SetHoverAbility(int bOn) { m_bHoverAbility = bOn; }
    int GetHoverAbility() const { return m_bHoverAbility; }
    void SetBlockFade(int bOn) { m_bBlockFade = bOn; }
    int GetBlockFade() const { return m_bBlockFade; }
    void EnablePick(int bOn);
    int IsPickEnabled() const { return m_bPickEnabled; }

    void MoveToPosition(const GMhVector& position, bool bShowMarker);
    void ZoomCamera(float fDelta, int bClamp);
    void RotateCamera(float fDelta);
    void SetZoomTarget(float fDistance);
    float GetZoomTarget() const { return m_fZoomTarget; }
    BOOL IsZooming() const { return m_bZooming; }
    void SetCameraParam(int iIndex, float fValue);
    float GetCameraParam(int iIndex) const;
    float PitchForDistance(float fDistance) const;

    int OnParseCommand(int iPlayerID, const GUtString& sCommand, int iArgc, const GUtString* pArgs,
                       GUtString& sReply);
    void OnHelpCommand(std::deque<GUtString>& help);
    void ShowDebugInfo(int iLayer);

    // A point in the camera plane has no screen place: (-999, -999).
    void WorldToScreen(int& riX, int& riY, const float* pfWorld);
    // The point of the horizontal plane at the height under the pixel; the output is left alone when
    // the ray does not go down to the plane in front of the near plane.
    void GetPickPosition(int iX, int iY, float fHeight, float* pfOut);
    void GetCameraPosition(float* pfOut);
    void StepBack();
    int AddObserver(int* pFlag);
    // The server's placement of the own player asks nothing of the control.
    void OnPlayerPosFace(int) {}
    void ReactivateCamera(int bFlag);

    // Picking (the engine's node hit test over the candidates of the mask).
    int Pick(int iX, int iY, TCtPickInfo& info, int iMask, float fRange, int iViewport = 0,
             int iViewport2 = 0, int iNodeKind = 0, int bHitPoint = 0);
    int CollectPickCandidates(std::vector<uint32_t>& ids, float fRange, int iMask);
    int UpdateHover(int iX, int iY, int bNoPick, int bKeep);
    void OnHoverObject(const TCtPickInfo& info, int iX, int iY);
    void OnUnhoverObject(const TCtPickInfo& info);
    int OnLClickObject(const TCtPickInfo& info, int iX, int iY);
    int OnRClickObject(const TCtPickInfo& info, int iX, int iY);
    const TCtPickInfo& GetCurrentPick() const { return m_CurrentPick; }
    const TCtPickInfo& GetHoveredPick() const { return m_HoveredPick; }

    // The blocking-object check: the space form treats every object alike, the room form judges indoor
    // objects by their names.
    void CheckBlockPlayerObject(float fDistance, int iCenterX, int iCenterY, BOOL bRoomVariant);
    int CheckAndHandleBlockPlayerObject_(float fRangeSquared, int iX, int iY, TCt3DBlockList& list,
                                         uint32_t uPlayerBox, MSnModel* pModel);
    int CheckBlockPlayer_(float fRangeSquared, int iX, int iY, TCt3DBlockList& list, uint32_t uPlayerBox,
                          MSnCreature* pCreature);
    const TCt3DObjectShowManager& GetShowManager() const { return m_ShowManager; }
    // Forgets every faded object (a new space has its own).
    void ClearShowManager() { m_ShowManager.Clear(); }

    TCtCamera* GetCameraRig() const { return m_pCamera.get(); }
    TCtHitTestObj* GetHitTestObj() const { return m_pHitBox.get(); }
    MSnCreature* GetClickMarker() const { return m_pClickMarker.get(); }
    BOOL IsDragged() const { return m_bDragged; }

    // Nothing is ever dragged out of the world.
    virtual int OnDragBegin(GUiView* /*pView*/, GUiDragInfo& /*info*/) { return 0; }
    // Something dragged out of a window was released over the world; 1 only for a shortcut, which the
    // bar then forgets.
    virtual int DropItemToWorld(GUiView* pView, GUiDragInfo& info);
    virtual void OnDragAccept(GUiDragInfo& info);
    virtual void OnDragReject(GUiDragInfo& info);
    // The confirmation dialog's and the number dialog's answers to a drop.
    void OnOK() override;
    void OnNumOK(int iCount, GUiDragInfo* pInfo) override;
    // 0 none, 1 a count for the house, 2 a count to drop.
    int GetPendingDialog() const { return m_iPendingDialog; }
    const GUiDragInfo& GetSavedDrag() const { return m_SavedDrag; }

    // The house system's item under the cursor while it is being placed.
    void AttachHouseItem(MSnNode* pNode);
    void DetachHouseItem();
    MSnNode* GetAttachedHouseItem() const { return m_pAttachedHouseItem; }
    const GMhVector& GetLastCursor3D() const { return m_LastCursor3D; }
    const GUiPoint& GetLastMouse() const { return m_LastMouse; }

    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }

  protected:
    // What the control reaches of the game; by default the game stage's members and the universe of
    // scene 0. Null when there is none.
    virtual TCtPlayerSystem* _PlayerSystem();
    virtual TCtMonsterSystem* _MonsterSystem();
    virtual TCtNPCSystem* _NPCSystem();
    virtual TCtPetSystem* _PetSystem();
    virtual TCtItemSystem* _ItemSystem();
    virtual TCtHouseSystem* _HouseSystem();
    virtual TCtFightingSystem* _FightingSystem();
    virtual TCtGameUiSystem* _UISystem();
    virtual Quest::TCtQuestSystem* _QuestSystem();
    virtual TCtAiTalkSystem* _AiTalkSystem();
    virtual MSnUniverse* _Universe();
    // The chat board line and the game texts; the game stage's by default.
    virtual void _AddMessage(const GUtString& sText, int iType);
    virtual GUtString _GameString(int iID, const char* pDefault);

  private:
    void _MoveByKeys();
    void _UpdateSmoothZoom(int iSteps);
    void _UpdateFPSFactor();
    void _ZoomLimits(float& rfMin, float& rfMax);
    bool _IsCtrlDown() const;
    void _WalkWhileHeld(const GUiPoint& m);
    // Adds one id while there is room; FALSE (and one log line per pick) once the buffer is full.
    BOOL _AddCandidate(uint32_t uID);
    void _AddCreatureCandidate(TCtCreature* pCreature, float fRangeSquared);
    // The engine's ray test from the active camera through the pixel; 0 when nothing was hit.
    uint32_t _HitTest(const uint32_t* pIDs, int iCount, int iX, int iY, float* pfPoint);
    void _CancelBusy(bool bInterruptTest);
    void _EndAiming();
    BOOL _IsAimingGround();
    int _OwnObjectID();
    TCtCreature* _OwnCreature();
    void _ShowPopupMenu(int iID, int iKind, int iX, int iY);
    void _ClickAttack(int iTargetOID, int iUseAim);
    // Step 6 of the frame step: the hanging house item follows the cursor over the floor.
    void _FollowHouseItem(const GUiPoint& m);
    void _AskDropCount(int iCount, const GUiDragInfo& info);
    TCtUiBase* _Screen(int iID);

    GUtTimer m_HoverTimer;
    GUtTimer m_RightUpTimer;
    GUtTimer m_LeftDownTimer;
    GUtTimer m_FadeTimer;
    GUtTimer m_WalkTimer;
    TCtMe* m_pPlayer;
    GUiPoint m_LastMouse;
    int m_bRightUp;
    int m_bLeftUp;
    int m_bMiddleUp;
    std::unique_ptr<TCtCamera> m_pCamera;
    int m_iWidth;
    int m_iHeight;
    int m_bWUp;
    int m_bAUp;
    int m_bSUp;
    int m_bDUp;
    std::vector<uint32_t> m_Candidates;
    BOOL m_bCandidatesFull;
    TCtPickInfo m_CurrentPick;
    TCtPickInfo m_HoveredPick;
    TCt3DObjectShowManager m_ShowManager;
    MSnNode* m_pAttachedHouseItem;
    GUiPoint m_ItemMouse;
    int m_bRotated;
    std::unique_ptr<TCtHitTestObj> m_pHitBox;
    std::unique_ptr<MSnCreature> m_pClickMarker;
    GMhVector m_LastCursor3D;
    int m_bPickEnabled;
    GUiPoint m_PendingCursor;
    int m_bRoomLimit;
    int m_bHoverAbility;
    int m_bBlockFade;
    float m_afCameraParam[kCameraParamCount];
    int m_bDragged;
    int m_iPendingDialog;
    GUiDragInfo m_SavedDrag;
    std::set<GUtString> m_LockReasons;
    float m_fZoomTarget;
    int m_bZooming;
    float m_fZoomSpeed;
    int m_bReady;
    int m_bNoPlayerLogged;
};
