#pragma once
// The item table (static description of every item number), the part-code functions over it, and the
// small tables that hang off it: NPC sale and recycle lists, time limitations, login bonuses, formatting
// rows, item notes and repair rows.
#include <cstdint>

#include "Brookfen/Data/TCtCheckedTable.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTableLoader.h"
#include "KLib/Utility/GUtTypes.h"

// Part codes are 8-bit; most codes from 100 up repeat a code below 100 shifted by 100.
int IsAmmoPart(int iPart);
int IsPartGroup1(int iPart);
int IsHumanPartGroup1(int iPart);
int IsPartGroup2(int iPart);
int IsPartGroup3(int iPart);
// 2 for weapons drawn as a left-hand and right-hand pair, 1 for parts 61, 65, 161, 165, else 0.
int GetWeaponModelKind(int iPart);
int GetPartCategory(int iPart);

enum
{
    IS_ENDURING_MIN = 0,
    IS_ENDURING_MAX = 65535,
    MAX_SLOT_NUM = 3,
    eItemUseType_Num = 3,
    SPFUN_MAXNUM = 4,
    IS_USE_LIMIT_NUM = 40,
    IS_HS_FLAG_NUM = 4,
};

class TIsItemTableEntry : public TCtCheckedTableEntry
{
  public:
    enum
    {
        // Cell positions read: columns 1 to 134 after the id, then our own recycle columns (docs/architecture.md):
        // what handing one in gives and what buying one costs, an item number and pieces per item each.
        RECYCLE_PRODUCT_CELL = 135,
        RECYCLE_PRODUCT_COUNT_CELL = 136,
        RECYCLE_COST_CELL = 137,
        RECYCLE_COST_COUNT_CELL = 138,
        CELL_COUNT = 139,
    };

    TIsItemTableEntry();
    void _UpdateByString(const GUtString** ppCells) override;

    bool IsAvatarItem() const { return m_iUseType == 1; }
    bool IsQuestItem() const { return m_iQuestItem != 0; }
    bool IsMarketItem() const { return m_iMarket == 1; }
    // A maximum durability of -1 (kept as 65535) marks an item that cannot break.
    bool HasEnduring() const { return m_iMaxEnduring != 0xFFFF; }

    // The readers' names for columns the row keeps under their load names: texture (column 10), ground
    // model and second ground model (11, 12), efficacy level (13), refine-table row (131), use effect (130).
    const GUtString& GetTextureName() const { return m_sText3; }
    const GUtString& GetGroundModelName() const { return m_sText4; }
    const GUtString& GetGroundModelName2() const { return m_sText5; }
    int GetEfficacyLevel() const { return m_sReflactValue; }
    int GetRefineRow() const { return m_bRefineFlag1; }
    int GetUseEffectKind() const { return m_iUseFunction; }
    // Options made from the item: the life span (above 0: they expire) is kept in column 123, and a
    // positive value in column 133 marks an item that adds life to options instead of being one.
    int GetOptionLifeSpan() const { return m_iValue1; }
    bool IsOptionLifeItem() const { return m_fRefineValue > 0.0f; }

    // Identity, grid and looks.
    GUtString m_sName;
    uint8_t m_iPart;
    GUtString m_sText1;
    GUtString m_sText2;
    int8_t m_iWidth; // backpack cells
    int8_t m_iHeight;
    GUtString m_sIconName;
    GUtString m_sModelName;
    GUtString m_sModelName2; // used when m_sModelName is empty
    GUtString m_sText3;
    GUtString m_sText4;
    GUtString m_sText5;
    int8_t m_sReflactValue;
    GUtString m_sSFXName;
    GUtString m_sSFXName2;
    uint16_t m_iMaxStacks;

    // Trade, slots and use.
    int8_t m_iItemLV;
    int32_t m_iCost;
    uint16_t m_iMaxEnduring;
    int32_t m_iMinSlot;
    int32_t m_iMaxSlot;
    int32_t m_iSlotProbability;
    uint8_t m_iMaxUsability;
    uint8_t m_iQuestItem;
    uint8_t m_iItemKeepTime;
    uint8_t m_iMarket; // 1 for a shop (cash) item
    uint8_t m_iBinding;
    uint16_t m_iUseAttackSkill;
    uint16_t m_iUseJobSkill;
    int32_t m_iNAtkSkill;
    float m_fNAtkSuccessRatio;
    int32_t m_iDAtkSkill;
    float m_fDAtkSuccessRatio;
    uint8_t m_iUseType; // 1 avatar item
    uint8_t mItemElm;
    uint8_t m_iElm;
    float m_fElmAdd;

    // Attributes.
    int16_t m_iHP;
    int16_t m_iEP;
    int8_t m_iHPRecovery;
    int8_t m_iEPRecovery;
    int8_t m_iSTR;
    int8_t m_iVIT;
    int8_t m_iDEX;
    int8_t m_iAGI;
    int8_t m_iINT;
    int8_t m_iWIS;
    uint16_t m_iDistance;
    float m_fHumanAtkAdd;
    float m_fRobotAtkAdd;
    int16_t m_iMaxATK;
    int16_t m_iMinATK;
    int16_t m_iDEF;
    int16_t m_iHIT;
    int16_t m_iEV;
    int16_t m_iMaxMAtk;
    int16_t m_iMinMAtk;
    int16_t m_iMDef;
    int32_t m_iSpeed;

    // Limits and bounds. m_baUseLimit is indexed by job index (human items) or robot form id (robot items).
    BYTE m_baUseLimit[IS_USE_LIMIT_NUM];
    uint8_t m_iUseLV;
    uint8_t m_iFame;
    uint8_t m_iSex;
    BYTE m_bFlag1;
    uint8_t m_iRobotW;
    int16_t m_iAtkBound;
    int16_t m_iHitBound;
    int16_t m_iEvBound;
    int16_t m_iMAtkBound;

    // The item as a house object.
    GUtString m_sHsModelName;
    uint8_t m_iHsSpFunction;
    uint8_t m_iHsX;
    uint8_t m_iHsY;
    uint8_t m_iHsZ;
    BYTE m_baHsFlag[IS_HS_FLAG_NUM];
    uint8_t m_iHsEditPrivilegeLevel;
    uint8_t m_iHsMinEditPrivilege;
    uint8_t m_iHsUsePrivilegeBeEditable;
    uint8_t m_iHsLockNum;
    uint8_t m_iHsLocation;

    int32_t m_iValue1;
    int32_t m_iValue2;
    int32_t m_iValue3;
    int32_t m_iValue4;
    int32_t m_iRelatedItemNo;
    int32_t m_iRelatedItemCount;
    int32_t m_iLimitationID; // row of the limitation item table; 0 or less for none
    int32_t m_iUseFunction;
    BYTE m_bRefineFlag1;
    BYTE m_bRefineFlag2;
    float m_fRefineValue;
    float m_fValue;
    int32_t m_iRecycleItemNo;
    int32_t m_iRecycleCount;
    int32_t m_iRecycleCostNo;
    int32_t m_iRecycleCostCount;

  protected:
    const char* _TableName() const override { return "TIsItemTableEntry::_UpdateByString()"; }
    const char* _RowWord() const override { return "item"; }
};

// Never keeps a row that failed a check.
class TIsItemTable : public TCtCheckedTable<TIsItemTableEntry>
{
  public:
    TIsItemTable();
};

class TIsSaleListTableEntry : public GUtTableEntry
{
  public:
    enum
    {
        ITEM_NUM = 30,
    };
    void _UpdateByString(const GUtString** ppCells) override;

    int32_t m_iaItemNo[ITEM_NUM]; // an empty cell gives 0
};

class TIsSaleListTable : public GUtTableLoader
{
  public:
    TIsSaleListTable();
    GUtTableEntry* CreateEntry() override;
};

class TIsRecycleListTableEntry : public GUtTableEntry
{
  public:
    enum
    {
        ITEM_NUM = 60,
    };
    void _UpdateByString(const GUtString** ppCells) override;

    int32_t m_iaItemNo[ITEM_NUM]; // an empty cell gives 0
};

class TIsRecycleListTable : public GUtTableLoader
{
  public:
    TIsRecycleListTable();
    GUtTableEntry* CreateEntry() override;
};

// An item row's m_iLimitationID names a row; the first column is never read.
class TIsLimitationItemTableEntry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** ppCells) override;

    int32_t m_bFlag1;
    // Set: readers stop counting the item once its expiry time has passed.
    int32_t m_bExpireEffect;
    float m_faValue[4];
    int16_t m_iValue;
    GUtString m_sText1;
    GUtString m_sText2;
    GUtString m_sText3;
};

class TIsLimitationItemTable : public GUtTableLoader
{
  public:
    TIsLimitationItemTable();
    GUtTableEntry* CreateEntry() override;
};

class TIsLoginBonusTableEntry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** ppCells) override;

    int32_t m_iItemNo;
    int32_t m_iValue;
};

class TIsLoginBonusTable : public GUtTableLoader
{
  public:
    TIsLoginBonusTable();
    GUtTableEntry* CreateEntry() override;
};

class TIsFormattingTableEntry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** ppCells) override;
    // The item the restyle needs and how many of it.
    int GetItemNo() const { return m_iValue1; }
    int GetCount() const { return m_iValue2; }

    int32_t m_iValue1;
    int32_t m_iValue2;
};

class TIsFormattingTable : public GUtTableLoader
{
  public:
    TIsFormattingTable();
    GUtTableEntry* CreateEntry() override;
};

class TCtItemNoteTableEntry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** ppCells) override;

    GUtString m_sNote;
};

class TCtItemNoteTable : public GUtTableLoader
{
  public:
    TCtItemNoteTable();
    GUtTableEntry* CreateEntry() override;
};

