#pragma once
// A piece of furniture as the client shows it: the shared house item with its model, the point light,
// 3D sound, effect and pose its script asks for, the fit tests of the edit mode and its menu texts.
// Scripts are modules of the house-script folder only; an item whose module cannot be taken from there
// stays unscripted.
#include "Brookfen/House/THsHouseItem.h"
#include "KLib/Utility/GUtString.h"

#include <memory>
#include <vector>

class MSn3DAudio;
class MSnLight;
class MSnNodeEx;
class TCtHouse;
class TCtItem;
class TCtUiDeskView;
class TIsItemRecord;
class TPrPlayer;

class TCtHouseItem : public THsHouseItem
{
  public:
    enum
    {
        kMaxModuleName = 64,
        kMaxPrice = 9999999,
    };

    TCtHouseItem(int iItemNo, int iRefine, int iX, int iY, int iZ, int iDir);
    ~TCtHouseItem() override;

    // The folder house scripts are taken from (a setting; "data\script\house" by default).
    static void SetScriptFolder(const GUtString& sFolder);
    static const GUtString& GetScriptFolder();
    // [A-Za-z_][A-Za-z0-9_]{0,63}.
    static bool IsPlainModuleName(const GUtString& sName);
    // An effect file named by a script: a plain name, no folder part.
    static bool IsPlainEffectName(const char* pName);
    // Loads the module from the house-script folder into the host: 0, or -1 (logged) when the name is
    // not plain, another module holds the name or the file is not there or does not run.
    static int LoadHouseScript(SPySystem* pHost, const GUtString& sName);

    // 0, -1 without a module or when "Init" fails, -2 when the module cannot be loaded.
    int InitScript();
    int OnEnterState(int iState) override;
    int OnLeaveState(int iState) override;
    int InitModel() override;
    MSnNodeEx* GetNode() override;
    MSnNodeEx* GetModelNode() { return GetNode(); }
    TCtItem* GetModel() const { return m_pModel.get(); }
    void SetShow(BOOL bShow);
    // The model back on its cells when it follows them.
    void UpdateModelPos(int iValue) { UpdateNode(iValue); }

    void SetPLightColor(float fRed, float fGreen, float fBlue) override;
    void SetPLightRange(float fRange) override;
    void SetPLightBlink(int iPeriod, float fMin, float fMax, int iDuration) override;
    void Set3DAudio(int iSound) override;
    void SetSFX(const char* pFile, int iFlag) override;
    void SetPose(int a, int b, int c, int d) override;
    void DeletePLight();
    void Delete3DAudio();
    MSnLight* GetPLight() const { return m_pLight; }
    MSn3DAudio* Get3DAudio() const { return m_p3DAudio; }
    int GetSFXID() const { return m_iSFXID; }

    // 0 with the world height of the lowest level the item fits at under (x, y); -1 without a model, -2
    // when it fits nowhere there.
    int GetGroundHeight(float fX, float fY, float& fHeight);
    int CanPlaceAt(const int aiCell[2], int& iLevel, int iHint);
    BOOL HasModelNode(int iNodeID) const;
    void GetModelParts(std::vector<int>& ids) const;

    // The menu's lines, in order.
    void GetMenuEntries(std::vector<GUtString>& list);
    // The item number when the special furniture may be used now, else 0 (with its text).
    int CheckSpecialFurnitureUse();

    // What the house record gives.
    int GetSpaceIndex() const { return m_iSpace; }
    void SetSpaceIndex(int i) { m_iSpace = i; }
    void SetPlacer(int iOID, int iAccount)
    {
        m_iOwnerOID = iOID;
        m_iOwnerAccount = iAccount;
    }
    int GetPlacerID() const { return m_iOwnerOID; }
    int GetPlacerAccount() const { return m_iOwnerAccount; }
    void SetUseRightLevel(int i) { m_iUseRightLevel = i; }
    int GetSaleFlag() const { return m_iSaleFlag; }
    void SetSaleFlag(int i);
    int GetPrice() const { return m_iPrice; }
    // Kept within 0 to 9999999.
    void SetPrice(int i);
    int GetFriendUse() const { return m_iFriendUse; }
    void SetFriendUse(int i) { m_iFriendUse = i != 0 ? 1 : 0; }
    int GetDurability() const { return m_iDurability; }
    void SetDurability(int i) { m_iDurability = i; }
    void SetItemText(const GUtString& s) { m_sText = s; }
    const GUtString& GetItemText() const { return m_sText; }
    void SetOptionValues(int iSlots, int iOptionLv, int iValue1, int iValue2)
    {
        m_iSlotNum = iSlots;
        m_iOptionLv = iOptionLv;
        m_iOptionValue1 = iValue1;
        m_iOptionValue2 = iValue2;
    }
    void SetRandValue(const TIsRandValue& v) { m_RandValue = v; }
    void SetOptionList(const TIsItemOptionList& l) { m_OptionList = l; }
    int GetSlotNum() const { return m_iSlotNum; }
    int GetOptionLv() const { return m_iOptionLv; }
    int GetOptionValue1() const { return m_iOptionValue1; }
    int GetOptionValue2() const { return m_iOptionValue2; }
    const TIsRandValue& GetRandValue() const { return m_RandValue; }
    const TIsItemOptionList& GetOptionList() const { return m_OptionList; }
    // The item as an item record: number, refine, maker text, random values, options, slots, option
    // level, option experience and limit breaks (the two option values) and durability; the rest 0.
    TIsItemRecord GetItemRecord() const;
    // Show 1 puts the item's tip on the desk view at the screen point; any other flag deletes it.
    void ShowInfoTip(int iShow, int iX, int iY);
    BOOL IsScripted() const { return m_bScripted; }
    const GUtString& GetScriptModule() const { return m_sScriptModule; }

  protected:
    // Engine seams.
    virtual TCtItem* _CreateModel(int iSpaceID);
    virtual MSnLight* _NewLight();
    virtual MSn3DAudio* _New3DAudio(int iSound, const float* pfPos);
    // Starts the effect on the model under the id (-1 a new one); the effect's id.
    virtual int _AddEffect(int iID, const char* pFile, int iFlag);
    // Calls the module's function with no arguments: true when it returned a value.
    virtual bool _CallScript(const char* pFunction);
    virtual GUtString _GameString(int iID, const char* pDefault);
    virtual void _AddMessage(const GUtString& sText, int iKind);
    virtual BOOL _IsOwnPlayerRobot();
    // The desk view (screen 0) that holds the item tip, or null.
    virtual TCtUiDeskView* _DeskView();
    virtual BOOL _IsDebugInfo();

  private:
    void _CreatePLight();

    std::unique_ptr<TCtItem> m_pModel;
    MSnLight* m_pLight = nullptr;
    MSn3DAudio* m_p3DAudio = nullptr;
    int m_iSFXID = -1;
    int m_iSpace = 0;
    int m_iSaleFlag = 0;
    int m_iPrice = 0;
    int m_iFriendUse = 0;
    int m_iDurability = 0;
    int m_iSlotNum = 0;
    int m_iOptionLv = 0;
    int m_iOptionValue1 = 0;
    int m_iOptionValue2 = 0;
    BOOL m_bScripted = FALSE;
};
