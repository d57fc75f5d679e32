#pragma once
// The houses of the region as the client shows them: the housing spaces and build areas, which house
// the own player is in, the matching of picked scene nodes to houses, build areas and house items, the
// edit mode and the one item under edit control with its footprint mark. Node arguments are scene node
// ids.
#include "Brookfen/House/THsHouseManager.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

#include <memory>
#include <vector>

class MSnNodeEx;
class MSnSpace;
class SPySystem;
class TCtBuildAreaSystem;
class TCtHouse;
class TCtHouseItem;
class TCtUiBase;
class TGridDisplay;
class TPrPlayer;

class TCtHouseManager : public THsHouseManager
{
  public:
    enum
    {
        kPlaceValid = 1,
        kPlaceInvalid = 2,
    };

    TCtHouseManager();
    ~TCtHouseManager() override;

    // The spaces, the build areas and the script module: 0, or -1 (logged) when housing must stay off.
    int OnInitialize(MSnSpace* pRegion, SPySystem* pScripts);
    BOOL IsHousingInitialized() const { return m_bInitialized; }
    // Null when the id is taken already.
    TCtHouse* CreateHouse(int iSizeType, int iStyleType, int iHouseID, int iOutsideSpace);
    TCtHouse* GetHouse(int iHouseID) const;
    TCtHouse* GetMyHouse();
    int IsMyHouse(const TCtHouse* pHouse);
    int HasMemberRight(TCtHouse* pHouse);
    TCtBuildAreaSystem* GetBuildAreaSystem() const { return m_pBuildAreas.get(); }

    virtual BOOL IsInEditMode() { return m_bEditMode; }
    virtual BOOL IsPlayerInHouse() { return GetPlayerHouseID() >= 0; }
    // -1 when the own player is in no house.
    virtual int GetPlayerHouseID() { return m_iPlayerHouseID; }
    void SetPlayerHouseID(int i) { m_iPlayerHouseID = i; }
    // Appends the node ids of near house models and their yard items (outside) or of near interior items
    // (inside); near is a squared distance below the limit.
    virtual void CollectNearHouseItemNODEid(std::vector<int>& ids, const GMhVector& pos, float fLimitSqr,
                                            BOOL bHouses, BOOL bItems);
    void CollectBuildAreaParts(std::vector<int>& ids, const GMhVector& pos, float fLimitSqr);
    // Each 1 when the node belongs to what is asked for, with its ids; 0 when not.
    virtual int FindHouseByNode(int iNode, int& iHouse);
    virtual int FindBuildAreaByNode(int iNode, int& iArea);
    virtual int FindYardItemByNode(int iNode, int& iHouse, int& iItem);
    virtual int FindMatchInsideHouseItemNODEid(int iHouse, int iNode, int& iItem);

    void EnterEditMode(int iHouseID);
    void LeaveEditMode();
    int GetEditHouseID() const { return m_iEditHouseID; }
    float GetEditFloorZ();
    virtual float GetFloorHeight() { return GetEditFloorZ(); }

    // A second item while one is under control is refused (logged).
    int TakeControl(TCtHouseItem* pItem);
    void TakeControlItemWithShowModifyGUI_(int iHouseID, int iSpace, int iItemIndex);
    void ReleaseControl(int bConfirmed);
    void SetEditMarkColor(int iState);
    void UpdateEditMark(TCtHouseItem* pItem);
    void SaveControlState(TCtHouseItem* pItem);
    void RestoreControlState(TCtHouseItem* pItem);
    void EndControl();
    // 0, or -1 (logged) while a mark exists.
    int CreateEditMark(MSnNodeEx* pNode, int iXLen, int iYLen);
    void DeleteEditMark();
    TCtHouseItem* GetControlItem() const { return m_TakeControlObject; }
    TGridDisplay* GetEditMark() const { return m_pItemEditModeMark.get(); }
    void SetConfirmedPosition(int iX, int iY, int iZ, int iDir);
    virtual void SetPlaceState(int iState) { SetEditMarkColor(iState); }
    int GetPlaceState() const { return m_iMarkState; }

    void SetScreens(TCtUiBase* pItemEdit, TCtUiBase* pMain);
    TCtUiBase* GetMainScreen() const { return m_pMainScreen; }
    // The game stage's per-frame step: every house's items, then the edit mark.
    virtual void OnHouseFrame(int iSteps);

  protected:
    // Seams: the own player, the common data's account, sounds and the edit-mode screens.
    virtual TPrPlayer* _Me();
    virtual int _OwnAccount();
    virtual TCtHouse* _NewHouse(int iSizeType, int iStyleType, int iHouseID, int iOutsideSpace);
    virtual void _Play2DSound(int iSound);
    virtual void _FillEditScreens(TCtHouse* pHouse, int iSpace);
    virtual void _ClearEditScreens();
    virtual void _ShowItemEdit(const GUtString& sName, const GUtString& sPlacer, int iPoints, int bMayEdit,
                               TCtHouseItem* pItem, TCtHouse* pHouse);
    // The manager alone has no drag cursor; the house system ends its own.
    virtual void _EndDrag() {}
    virtual TGridDisplay* _NewEditMark(int iXLen, int iYLen, const float afShift[3]);
    // "HouseSysPy" in the script host: 0, or negative.
    virtual int _RegisterScripts(SPySystem* pScripts);

    TCtHouseItem* m_TakeControlObject = nullptr;
    int m_iMarkState = kPlaceValid;
    std::unique_ptr<TGridDisplay> m_pItemEditModeMark;
    int m_aiSaved[4] = {0, 0, 0, 0}; // direction, x, y, height
    BOOL m_bEditMode = FALSE;
    int m_iEditHouseID = -1;
    TCtUiBase* m_pItemEditScreen = nullptr;
    TCtUiBase* m_pMainScreen = nullptr;
    int m_aiConfirmed[4] = {0, 0, 0, 0}; // x, y, height, direction
    std::unique_ptr<TCtBuildAreaSystem> m_pBuildAreas;

  private:
    BOOL m_bInitialized = FALSE;
};
