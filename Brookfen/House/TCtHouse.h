#pragma once
// A house as the client shows it: the shared house with its model on the build area, the yard placed
// in the world, the interior while the own player is inside, the items of both with their points and
// kind counts, the rights of players on the house and its items, and the edit grid of the edit mode.
// Also the edit grid itself and the interior's light system.
#include "Brookfen/House/TGridDisplay.h"
#include "Brookfen/House/THsHouse.h"
#include "Brookfen/House/THsHouseELightSystem.h"
#include "Brookfen/House/THsHouseSystemMsg.h"

#include <memory>
#include <vector>

class MSnNodeEx;
class MSnSpace;
class TCtHouseItem;
class TCtItem;
class TPrPlayer;

// The free cells of a container as textured squares, shown over it in the edit mode.
class TCtHouseGridEditAreaDisplay : public TGridDisplay
{
  public:
    explicit TCtHouseGridEditAreaDisplay(THsHouseContainer* pContainer);
    // Skips the cells the house's fixed layout blocks; squares at height 1.
    NODEid CreateGridNode(int iXLen, int iYLen, float fCell, MATERIALid iMaterial) override;
    THsHouseContainer* GetContainer() const { return m_pContainer; }
    int GetSquareCount() const { return m_iSquares; }

  private:
    THsHouseContainer* m_pContainer;
    int m_iSquares = 0;
};

// Colours the interior the own player is in, and gives it the world's lighting back.
class TCtHouseELightSystem : public THsHouseELightSystem
{
  public:
    TCtHouseELightSystem() = default;
    void SetSpace(MSnSpace* pSpace) { m_pSpace = pSpace; }
    MSnSpace* GetSpace() const { return m_pSpace; }
    // Without a space: logged, nothing set.
    void SetLight(float fRed, float fGreen, float fBlue) override;
    void ResetLight() override;
    void SetLightColor(float r, float g, float b) { SetLight(r, g, b); }
    void RestoreLight() { ResetLight(); }

  private:
    MSnSpace* m_pSpace = nullptr;
};

class TCtHouse : public THsHouse
{
  public:
    enum
    {
        kSpaces = 2, // 0 yard, 1 interior
        kKinds = 4,
    };

    TCtHouse(int iSizeType, int iStyleType, int iHouseID, int iOutsideSpace, int iInsideSpace);
    ~TCtHouse() override;

    // The record's fields, then Init and the yard items (shown flag 0); 0, or -1 (nothing built) when
    // the style or its colour is missing.
    int InitFromRecord(const THsHouseRecord& record, const float* pfPos, const float* pfDir);
    int Init(const float* pfPos, const float* pfDir, int bPlaceYard);
    int ChangeStyle(const THsHouseStyleInfo* pStyle, int iColorType) override;
    // 0, or -1 without a style (nothing built).
    int InitInside(const THsHouseInsideInitFields& msg);
    int DeInitInside();
    // Null without the side's container or when the place does not fit the container.
    TCtHouseItem* AddItem(const THsHouseItemRecord& record, int iSpace);
    int DelItem(int iItemIndex, int iSpace);
    THsHouseContainer* GetContainer(int iSpace) const { return iSpace == 1 ? m_pInside : m_pOutside; }

    int CheckHouseRight(const TPrPlayer* pPlayer, int iNeeded);
    int CheckItemRight(const TPrPlayer* pPlayer, const TCtHouseItem* pItem, int iNeeded);
    void SetShow(int bShow, int bItems);
    int IsShown() const { return m_bShown; }
    void LateUpdate(int iValue);
    void ShowEditGrid(int iSpace, int bOn);
    TCtHouseGridEditAreaDisplay* GetEditGrid() const { return m_pEditGrid.get(); }
    int IsPlayerInside(int iOID) const;
    BYTE CanSetRebornPoint() const;
    BYTE HasItemLog() const;

    MSnNodeEx* GetModelNode() const;
    TCtItem* GetModel() const { return m_pModel.get(); }
    void GetModelParts(std::vector<int>& ids) const;
    int HasModelNode(int iNodeID) const;

    int GetUsedPoints(int iSpace) const { return iSpace == 0 || iSpace == 1 ? m_aiUsedPoints[iSpace] : 0; }
    int GetKindCount(int iSpace, int iKind) const;
    int GetMusic() const { return m_iMusic; }
    void SetMusic(int i) { m_iMusic = i; }
    void SetHouseState(int i) { SetState(i); }
    int GetOwnerID() const { return GetOwnerOID(); }
    void SetLimitTime(int i) { m_iLimitTime = i; }
    int GetLimitTime() const { return m_iLimitTime; }
    void SetCounts(int a, int b, int c, int d, int e)
    {
        m_iValue1 = a;
        m_iValue2 = b;
        m_iValue3 = c;
        m_iValue4 = d;
        m_iValue5 = e;
    }
    int GetCount(int i) const;
    // Visits: count 0 is the last day's, count 1 the last seven days'.
    int GetLastDayEnterCount() const { return GetCount(0); }
    int GetLast7DayEnterCount() const { return GetCount(1); }
    std::list<int>& GetMembers() { return m_listMember; }
    // The own player as the house's rights see it.
    TPrPlayer* GetOwnPlayer() { return _Me(); }

  protected:
    // Seams: the model load, the players and the friend houses of the own player.
    virtual int _LoadModel(TCtItem& model, const GUtString& sFile, int iSpaceID, const float* pfPos,
                           BOOL bCreature);
    virtual TPrPlayer* _FindPlayer(int iOID);
    virtual TPrPlayer* _Me();
    // The own player's account is the common data's; another's is its appearance's first integer.
    virtual int _AccountOf(const TPrPlayer* pPlayer);
    virtual int _IsAdminGrade(const TPrPlayer* pPlayer);
    virtual BOOL _IsFriendHouse();
    // Puts the player's grid object into the container (null: out of any).
    virtual void _MovePlayerGrid(TPrPlayer* pPlayer, THsHouseContainer* pContainer, BOOL bReput);
    virtual TCtHouseItem* _NewItem(const THsHouseItemRecord& record);

  private:
    // The model file and kind: the colour's, else the style's plain file, else its creature file.
    bool _ChooseModel(const THsHouseStyleInfo* pStyle, int iColorType, bool bColorRequired, GUtString& sFile,
                      BOOL& bCreature);
    int _BuildModel(const GUtString& sFile, BOOL bCreature, const float* pfPos, const float* pfFace);
    void _Count(int iItemNo, int iSpace, int iSign);
    bool _Fits(const THsHouseContainer& container, const TCtHouseItem& item) const;

    std::unique_ptr<TCtItem> m_pModel;
    std::unique_ptr<TCtHouseGridEditAreaDisplay> m_pEditGrid;
    int m_iMusic = -1;
    int m_aiUsedPoints[kSpaces] = {0, 0};
    int m_aaiKindCount[kSpaces][kKinds] = {};
    int m_bShown = 1;
    int m_iLimitTime = 0;
};

// Authority above 4 holds every house right.
inline int IsHouseAdminGrade(int iGrade)
{
    return iGrade > 4 ? 1 : 0;
}
