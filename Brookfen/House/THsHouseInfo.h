#pragma once
// What differs between house sizes and styles, from the nine tables of "housesys": the empty plot's
// look by size, the style information by size and style (general costs, the inside and outside layouts
// with their block lists), the update offers by house type and city region, the growth levels by house
// type and the colour types by size, style and colour. Ids combine size * 1000 + style.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

class GUtTable;

// Table 0: the empty plot of a size.
struct THsFreeLandInfo
{
    int m_iSize = 0;
    // The free-land object uses m_sModel1 unless it is empty, else m_sModel2.
    GUtString m_sModel1;
    GUtString m_sModel2;
    GUtString m_sName3;
};

// Tables 3 and 5: one block of a house's shape, in cells of its container.
struct THsHouseBlockInfo
{
    int m_iKind = 0; // 0 block
    int m_iX = 0;
    int m_iY = 0;
    int m_iZ = 0;
    int m_iXLen = 0;
    int m_iYLen = 0;
    int m_iZLen = 0;
};

// Table 4 and the inside blocks of table 5.
struct THsHouseInsideInfo
{
    GUtString m_sSceneName;
    int m_iStyle = 0;
    float m_vPosition[3] = {0.0f, 0.0f, 0.0f};
    // The inside container's x and y lengths in cells.
    int m_iLen[2] = {0, 0};
    int m_iParam = 0;
    std::vector<THsHouseBlockInfo> m_vBlock;
};

// Table 2 and the outside blocks of table 3.
struct THsHouseOutsideInfo
{
    GUtString m_sName1;
    GUtString m_sName2;
    int m_iStyle = 0;
    float m_vPosition[3] = {0.0f, 0.0f, 0.0f};
    int m_iLen[2] = {0, 0};
    int m_iParam = 0;
    float m_fParam[3] = {0.0f, 0.0f, 0.0f};
    GUtString m_sName3;
    std::vector<THsHouseBlockInfo> m_vBlock;
};

// Table 1: what choosing the style costs.
struct THsHouseGeneralInfo
{
    int m_iAPCost = 0;
    int m_iStyle = 0;
    int m_iSize = 0;
    int m_iCost = 0;
    int m_iItemNo = 0;
    int m_iItemCount = 0;
};

class THsHouseStyleInfo
{
  public:
    THsHouseInsideInfo& Inside() { return m_Inside; }
    const THsHouseInsideInfo& Inside() const { return m_Inside; }
    THsHouseOutsideInfo& Outside() { return m_Outside; }
    const THsHouseOutsideInfo& Outside() const { return m_Outside; }
    THsHouseGeneralInfo& General() { return m_General; }
    const THsHouseGeneralInfo& General() const { return m_General; }

  private:
    THsHouseInsideInfo m_Inside;
    THsHouseOutsideInfo m_Outside;
    THsHouseGeneralInfo m_General;
};

// Table 6: one house type's offers in one city region.
struct THsHouseUpdateInfo
{
    int mHouseType = 0;
    int mCityRegionID = 0;
    // What the style selection screen shows for the region.
    int m_iStyleCost = 0;
    int m_iStyleAPCost = 0;
    int m_iStyleItemNo = 0;
    int m_iStyleItemCount = 0;
    // The house update.
    int m_iUpdateAPCost = 0;
    int m_iUpdateItemNo = 0;
    int m_iUpdateItemCount = 0;
    int m_iParam = 0;
    // Days during which a house may not be updated again.
    int m_iLimitDays = 0;
};

// Table 7: one growth level of a house type.
struct THsHouseGrowthInfo
{
    int m_nHouseType = 0;
    int m_nHouseLv = 0;
    int m_iInsideItemNo = 0;
    int m_iOutsideItemNo = 0;
    int m_iBoxNo = 0;
    BOOL m_bRebornPoint = 0;
    BOOL m_bSellItem = 0;
    int m_iAddColorNum = 0;
    int m_iNextLvAP = 0;
};

// Table 8: one colour type of a size and style.
struct THsHouseColorTypeInfo
{
    int m_iID = 0;
    int m_nColorType = 0;
    int m_iCost = 0;
    int m_iItemNo = 0;
    int m_iItemCount = 0;
    GUtString m_sText;
};

struct THsHouseColorTypeMap
{
    int m_iID = 0;
    std::map<int, THsHouseColorTypeInfo> m_mapColorTypeInfo;
};

class THsHouseStyleInfoSys
{
  public:
    enum
    {
        kSizes = 4,
        kStyles = 1000,
        kMaxLen = 256,
    };

    // Loaded from the table folder's "housesys" on first use; a table that does not load is fatal.
    static THsHouseStyleInfoSys* Inst();
    // Forgets the instance, so that the next Inst loads again.
    static void Release();
    // Takes the instance Inst answers with from now on (tests install one they built).
    static void Install(std::unique_ptr<THsHouseStyleInfoSys> pSys);

    // The tables of one loaded file (tables 0 to 8).
    explicit THsHouseStyleInfoSys(GUtTable& table);
    explicit THsHouseStyleInfoSys(const char* pPath);
    ~THsHouseStyleInfoSys();
    THsHouseStyleInfoSys(const THsHouseStyleInfoSys&) = delete;
    THsHouseStyleInfoSys& operator=(const THsHouseStyleInfoSys&) = delete;

    THsHouseStyleInfo* GetStyleInfo(int iStyleType, int iSizeType) const;
    int GetStyleNum(int iSizeType) const;
    const THsFreeLandInfo* GetFreeLandInfo(int iSize) const;
    const THsHouseUpdateInfo* GetUpdateInfo(int iHouseType, int iCityRegionID) const;
    const THsHouseGrowthInfo* GetGrowthInfo(int iHouseType, int iHouseLv) const;
    const THsHouseColorTypeInfo* GetColorTypeInfo(int iSizeType, int iStyleType, int iColorType) const;
    int GetColorTypeNum(int iID) const;

  private:
    void _Load(GUtTable& table);
    // The style without a log line.
    THsHouseStyleInfo* GetStyleInfoQuiet(int iSize, int iStyle) const;
    THsHouseColorTypeMap* _FindColorMap(int iID);
    const THsHouseColorTypeMap* _FindColorMap(int iID) const;

    std::map<int, THsHouseStyleInfo*> m_mapStyle[kSizes];
    std::map<int, THsFreeLandInfo*> m_mapFreeLand;
    std::map<int, THsHouseUpdateInfo> m_mapUpdate[kSizes];
    std::map<int, THsHouseGrowthInfo> m_mapGrowth[kSizes];
    // In the order the ids first appear.
    std::vector<THsHouseColorTypeMap> m_vColorType;

    static std::unique_ptr<THsHouseStyleInfoSys> s_pInst;
};
