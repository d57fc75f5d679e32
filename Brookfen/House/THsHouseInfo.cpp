/*
 * Loads the nine tables of "housesys" into maps keyed by size, type or id, and answers lookups
 * from them. The shared instance is built on the first Inst call, and both constructors pass their
 * table to _Load, which does the filling. There the nine loaders are filled first, then the rows
 * are copied over table by table, with the general table creating the styles that the inside,
 * outside and block rows later attach to. After loading, the getters only read, and they answer
 * null or 0 for a key that has no row. The pointers they return belong to the instance, so Release
 * or Install ends their life.
 */
#include "Brookfen/House/THsHouseInfo.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/House/THsHouseTable.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTable.h"

namespace
{
const char* const kSourcePath = "Brookfen/House/THsHouseInfo.cpp";
const char* const kTitle = "THsHouseStyleInfoSys::THsHouseStyleInfoSys";

// Size part 0 to 3 and style part 0 to 999 of a combined id.
bool SplitID(int iID, int& iSize, int& iStyle)
{
    // The sign test is needed because division rounds toward zero: -5 / 1000 is 0 and would pass
    // as size 0. An id of 2015 gives size 2 and style 15, and 4000 is refused as size 4. On
    // failure the outputs stay unset, so callers must not read them.
    if (iID < 0 || iID / 1000 >= THsHouseStyleInfoSys::kSizes)
        return false;
    iSize = iID / 1000;
    iStyle = iID % 1000;
    return true;
}

bool IsLen(int iLen)
{
    // A length of 0 is refused as well, so a layout filled from its own row has at least one cell
    // each way and at most 256.
    return iLen >= 1 && iLen <= THsHouseStyleInfoSys::kMaxLen;
}

// Entry must be the row type of the loader passed in, since the cast is not checked. An empty
// table gives a null first entry and fn is not called.
template <class Entry, class Fn> void ForEachRow(GUtTableLoader& loader, Fn fn)
{
    for (GUtTableEntry* p = loader.GetFirstEntry(); p; p = loader.GetNextEntry())
        fn(*static_cast<Entry*>(p));
}

THsHouseBlockInfo BlockOf(const THsHouseBlockTableEntry& e)
{
    // Value 0 is left out on purpose: it holds the id of the owning style, which the callers read
    // to find where the block goes.
    THsHouseBlockInfo b;
    b.m_iX = e.m_iaValue[1];
    b.m_iY = e.m_iaValue[2];
    b.m_iZ = e.m_iaValue[3];
    b.m_iXLen = e.m_iaValue[4];
    b.m_iYLen = e.m_iaValue[5];
    b.m_iZLen = e.m_iaValue[6];
    b.m_iKind = e.m_iaValue[7];
    return b;
}
} // namespace

std::unique_ptr<THsHouseStyleInfoSys> THsHouseStyleInfoSys::s_pInst;

THsHouseStyleInfoSys* THsHouseStyleInfoSys::Inst()
{
    // Also true after Release or after installing null, so in both cases the next call reads the
    // table folder again.
    if (!s_pInst)
        s_pInst.reset(GUtCheckNewPtr(new THsHouseStyleInfoSys((g_sTableFolder + "housesys").c_str()),
                                     "THsHouseStyleInfoSys", kSourcePath, __LINE__));
    return s_pInst.get();
}

void THsHouseStyleInfoSys::Release()
{
    // Destroys the styles and other records too; pointers taken from the getters before this must
    // not be used afterwards.
    s_pInst.reset();
}

void THsHouseStyleInfoSys::Install(std::unique_ptr<THsHouseStyleInfoSys> pSys)
{
    // The move deletes the instance held until now, along with the records it handed out. The
    // caller gives up ownership.
    s_pInst = std::move(pSys);
}

THsHouseStyleInfoSys::THsHouseStyleInfoSys(GUtTable& table)
{
    _Load(table);
}

THsHouseStyleInfoSys::THsHouseStyleInfoSys(const char* pPath)
{
    GUtTable table;
    // A file that does not load leaves every table missing: the first table's assertion stops.
    table.Load(pPath);
    _Load(table);
}

THsHouseStyleInfoSys::~THsHouseStyleInfoSys()
{
    // Only the style and free-land maps hold raw pointers owned by this object. The update, growth
    // and colour records are stored by value and go with their containers.
    for (auto& m : m_mapStyle)
        for (auto& entry : m)
            delete entry.second;
    for (auto& entry : m_mapFreeLand)
        delete entry.second;
}

void THsHouseStyleInfoSys::_Load(GUtTable& table)
{
    THsHouseSysTable sysTable;
    THsHouseGeneralTable generalTable;
    THsHouseOutsideTable outsideTable;
    THsHouseBlockTable outsideBlockTable;
    THsHouseInsideTable insideTable;
    THsHouseBlockTable insideBlockTable;
    THsHouseUpdateInfoTable updateTable;
    THsHouseGrowthInfoTable growthTable;
    THsHouseColorTypeTable colorTable;
    // The position in this array is the table number used below, so the order must match the file:
    // outsideBlockTable is table 3 and insideBlockTable is table 5.
    GUtTableLoader* const loaders[9] = {&sysTable,          &generalTable, &outsideTable,
                                        &outsideBlockTable, &insideTable,  &insideBlockTable,
                                        &updateTable,       &growthTable,  &colorTable};
    // Set before the first LoadTable. The keys used further down come from the rows' own value
    // columns, not from the assigned ids.
    for (GUtTableLoader* p : loaders)
        p->AutoAssignID(TRUE);
    // All nine tables load before the first row is looked at, so the row steps below can run in a
    // different order than the table numbers. Each load has to answer exactly 1.
    BOOL res;
    // clang-format off
    res = loaders[0]->LoadTable(table, 0);
    GUT_ASSERT(res==1 && "LoadTable(housesys) 0 Error");
    res = loaders[1]->LoadTable(table, 1);
    GUT_ASSERT(res==1 && "LoadTable(housesys) 1 Error");
    res = loaders[2]->LoadTable(table, 2);
    GUT_ASSERT(res==1 && "LoadTable(HouseOut) 2 Error");
    res = loaders[3]->LoadTable(table, 3);
    GUT_ASSERT(res==1 && "LoadTable(HouseOut) 3 Error");
    res = loaders[4]->LoadTable(table, 4);
    GUT_ASSERT(res==1 && "LoadTable(housesys) 4 Error");
    res = loaders[5]->LoadTable(table, 5);
    GUT_ASSERT(res==1 && "LoadTable(housesys) 5 Error");
    res = loaders[6]->LoadTable(table, 6);
    GUT_ASSERT(res == 1 && "LoadTable(housesys) 6 Error");
    res = loaders[7]->LoadTable(table, 7);
    GUT_ASSERT(res == 1 && "LoadTable(housesys) 7 Error");
    res = loaders[8]->LoadTable(table, 8);
    GUT_ASSERT(res == 1 && "LoadTable(housesys) 8 Error");
    // clang-format on

    // Rows are data: one out of range or repeating a key is logged and skipped, never asserted.
    ForEachRow<THsHouseSysTableEntry>(
        sysTable,
        [&](const THsHouseSysTableEntry& e)
        {
            // The first row of a size wins. The size is a plain map key here and does not index an
            // array, so it needs no range check.
            if (m_mapFreeLand.count(e.m_iValue))
            {
                debug_out.DisplayMsg(0, 1, kTitle, "load house sys table error, Size(%d) should be unique",
                                     e.m_iValue);
                return;
            }
            THsFreeLandInfo* pInfo =
                GUtCheckNewPtr(new THsFreeLandInfo, "THsFreeLandInfo", kSourcePath, __LINE__);
            // Dropping the row here keeps null pointers out of the map, so a null from
            // GetFreeLandInfo means that the size has no entry.
            if (!pInfo)
                return;
            pInfo->m_iSize = e.m_iValue;
            pInfo->m_sModel1 = e.m_sText1;
            pInfo->m_sModel2 = e.m_sText2;
            pInfo->m_sName3 = e.m_sText3;
            m_mapFreeLand[e.m_iValue] = pInfo;
        });

    // Must run before the inside, outside and block steps: this is the only one that creates a
    // THsHouseStyleInfo, and the others skip rows whose style they can't find.
    ForEachRow<THsHouseGeneralTableEntry>(
        generalTable,
        [&](const THsHouseGeneralTableEntry& e)
        {
            const int iID = e.m_iaValue[0];
            int iSize, iStyle;
            if (!SplitID(iID, iSize, iStyle))
            {
                debug_out.DisplayMsg(
                    1, 2, "HOUSE",
                    "THsHouseStyleInfoSys::THsHouseStyleInfoSys(general table) id(%d) out of range, skip it",
                    iID);
                return;
            }
            // Checked before the allocation, because assigning over an existing entry would lose
            // the only pointer to the earlier style. The same style number under another size is
            // no repeat: 1015 and 2015 live in different maps.
            if (m_mapStyle[iSize].count(iStyle))
            {
                // The tail is "data repeated" in code page 932.
                debug_out.DisplayMsg(1, 2, "HOUSE",
                                     "THsHouseStyleInfoSys::THsHouseStyleInfoSys(general table) insert "
                                     "THsHouseStyleInfo* fail, %d\x8E\x91\x97\xBF\x8F\x64\x95\xA2",
                                     iID);
                return;
            }
            THsHouseStyleInfo* pInfo =
                GUtCheckNewPtr(new THsHouseStyleInfo, "THsHouseStyleInfo", kSourcePath, __LINE__);
            if (!pInfo)
                return;
            THsHouseGeneralInfo& g = pInfo->General();
            g.m_iAPCost = e.m_iaValue[1];
            g.m_iStyle = iStyle;
            g.m_iSize = iSize;
            g.m_iCost = e.m_iaValue[2];
            g.m_iItemNo = e.m_iaValue[3];
            g.m_iItemCount = e.m_iaValue[4];
            // Set here as well as in the layout steps, so a style with no inside or outside row
            // still carries its own number there. Its lengths then stay 0 and its names empty.
            pInfo->Inside().m_iStyle = iStyle;
            pInfo->Outside().m_iStyle = iStyle;
            m_mapStyle[iSize][iStyle] = pInfo;
        });

    ForEachRow<THsHouseInsideTableEntry>(
        insideTable,
        [&](const THsHouseInsideTableEntry& e)
        {
            int iSize, iStyle;
            // The order matters: iSize and iStyle are only set when SplitID succeeds. A length
            // outside 1 to 256 drops the row with the same log text as a bad id, so check both
            // when that line shows up.
            if (!SplitID(e.m_iValue, iSize, iStyle) || !IsLen(e.m_iaValue[0]) || !IsLen(e.m_iaValue[1]))
            {
                debug_out.DisplayMsg(
                    1, 2, "HOUSE",
                    "THsHouseStyleInfoSys::THsHouseStyleInfoSys housein id(%d) out of range, skip it",
                    e.m_iValue);
                return;
            }
            // The quiet lookup is used because the branch below writes its own line, which names
            // the table and the full id.
            THsHouseStyleInfo* pInfo = GetStyleInfoQuiet(iSize, iStyle);
            if (!pInfo)
            {
                debug_out.DisplayMsg(1, 2, "HOUSE",
                                     "THsHouseStyleInfoSys::THsHouseStyleInfoSys housein can't find id(%d)",
                                     e.m_iValue);
                return;
            }
            THsHouseInsideInfo& in = pInfo->Inside();
            in.m_sSceneName = e.m_sText1;
            in.m_iStyle = iStyle;
            for (int i = 0; i < 3; ++i)
                in.m_vPosition[i] = e.m_faValue[i];
            in.m_iLen[0] = e.m_iaValue[0];
            in.m_iLen[1] = e.m_iaValue[1];
            in.m_iParam = e.m_iaValue[2];
        });

    ForEachRow<THsHouseBlockTableEntry>(
        insideBlockTable,
        [&](const THsHouseBlockTableEntry& e)
        {
            // A local variable despite its prefix: the combined id of the style that owns the
            // block.
            const int m_iBelongSceneId = e.m_iaValue[0];
            int iSize, iStyle;
            if (!SplitID(m_iBelongSceneId, iSize, iStyle))
            {
                debug_out.DisplayMsg(1, 2, "HOUSE",
                                     "THsHouseStyleInfoSys::THsHouseStyleInfoSys Block Table(inside house) "
                                     "m_iBelongSceneId(%d) out of range!",
                                     m_iBelongSceneId);
                return;
            }
            THsHouseStyleInfo* pInfo = GetStyleInfoQuiet(iSize, iStyle);
            if (!pInfo)
            {
                debug_out.DisplayMsg(1, 2, "HOUSE",
                                     "THsHouseStyleInfoSys::THsHouseStyleInfoSys Block Table(inside house) "
                                     "m_iBelongSceneId(%d) is not found!",
                                     m_iBelongSceneId);
                return;
            }
            // Appending keeps the blocks of a style in table order, and rows of different styles
            // may be mixed. The style's inside row isn't needed for this, only its general row.
            pInfo->Inside().m_vBlock.push_back(BlockOf(e));
        });

    ForEachRow<THsHouseUpdateInfoTableEntry>(
        updateTable,
        [&](const THsHouseUpdateInfoTableEntry& e)
        {
            // The range test has to come first, as the type indexes the array of maps. Type 3 is
            // the last one accepted. The region is only a map key, so its value is not limited.
            if (e.mHouseType < 0 || e.mHouseType >= kSizes ||
                m_mapUpdate[e.mHouseType].count(e.mCityRegionID))
            {
                debug_out.DisplayMsg(1, 2, "HOUSE",
                                     "THsHouseStyleInfoSys::THsHouseStyleInfoSys update table house type(%d) "
                                     "region(%d) is invalid or repeated, skip it",
                                     e.mHouseType, e.mCityRegionID);
                return;
            }
            // The subscript creates the record, which is new for certain because the repeat check
            // above has passed. The type and region are stored again inside it, so a record can be
            // read without its key.
            THsHouseUpdateInfo& u = m_mapUpdate[e.mHouseType][e.mCityRegionID];
            u.mHouseType = e.mHouseType;
            u.mCityRegionID = e.mCityRegionID;
            u.m_iStyleCost = e.m_iaValue[0];
            u.m_iStyleAPCost = e.m_iaValue[1];
            u.m_iStyleItemNo = e.m_iaValue[2];
            u.m_iStyleItemCount = e.m_iaValue[3];
            u.m_iUpdateAPCost = e.m_iaValue[4];
            u.m_iUpdateItemNo = e.m_iaValue[5];
            u.m_iUpdateItemCount = e.m_iaValue[6];
            u.m_iParam = e.m_iaValue[7];
            u.m_iLimitDays = e.m_iaValue[8];
        });

    ForEachRow<THsHouseGrowthInfoTableEntry>(
        growthTable,
        [&](const THsHouseGrowthInfoTableEntry& e)
        {
            // Same order as for the updates: the type is proven to be 0 to 3 before it picks a
            // map, then the level is checked for a repeat within that type.
            if (e.m_nHouseType < 0 || e.m_nHouseType >= kSizes ||
                m_mapGrowth[e.m_nHouseType].count(e.m_nHouseLv))
            {
                debug_out.DisplayMsg(1, 2, "HOUSE",
                                     "THsHouseStyleInfoSys::THsHouseStyleInfoSys growth table house type(%d) "
                                     "level(%d) is invalid or repeated, skip it",
                                     e.m_nHouseType, e.m_nHouseLv);
                return;
            }
            THsHouseGrowthInfo& g = m_mapGrowth[e.m_nHouseType][e.m_nHouseLv];
            g.m_nHouseType = e.m_nHouseType;
            g.m_nHouseLv = e.m_nHouseLv;
            g.m_iInsideItemNo = e.m_iaValue[0];
            g.m_iOutsideItemNo = e.m_iaValue[1];
            g.m_iBoxNo = e.m_iaValue[2];
            // Reduces both flags to exactly 1 or 0, so comparing them with 1 works whatever
            // nonzero value the row holds.
            g.m_bRebornPoint = e.m_bFlag1 ? 1 : 0;
            g.m_bSellItem = e.m_bFlag2 ? 1 : 0;
            g.m_iAddColorNum = e.m_iaValue2[0];
            g.m_iNextLvAP = e.m_iaValue2[1];
        });

    ForEachRow<THsHouseColorTypeTableEntry>(
        colorTable,
        [&](const THsHouseColorTypeTableEntry& e)
        {
            // Colour rows are grouped by combined id, one group per id. The id is not split or
            // tied to an existing style, so this step doesn't depend on the general table.
            THsHouseColorTypeMap* pMap = _FindColorMap(e.m_iValue);
            if (pMap && pMap->m_mapColorTypeInfo.count(e.m_nColorType))
            {
                debug_out.DisplayMsg(1, 2, "HOUSE",
                                     "THsHouseStyleInfoSys::THsHouseStyleInfoSys color table id(%d) color "
                                     "type(%d) is repeated, skip it",
                                     e.m_iValue, e.m_nColorType);
                return;
            }
            if (!pMap)
            {
                // push_back may move the groups in memory, so pMap is taken after it and used only
                // for this row. The id must be set at once, since _FindColorMap compares it when
                // the next row looks for its group.
                m_vColorType.push_back(THsHouseColorTypeMap());
                pMap = &m_vColorType.back();
                pMap->m_iID = e.m_iValue;
            }
            THsHouseColorTypeInfo& c = pMap->m_mapColorTypeInfo[e.m_nColorType];
            c.m_iID = e.m_iValue;
            c.m_nColorType = e.m_nColorType;
            c.m_iCost = e.m_iaValue[0];
            c.m_iItemNo = e.m_iaValue[1];
            c.m_iItemCount = e.m_iaValue[2];
            c.m_sText = e.m_sText1;
        });

    ForEachRow<THsHouseOutsideTableEntry>(
        outsideTable,
        [&](const THsHouseOutsideTableEntry& e)
        {
            int iSize, iStyle;
            // Follows the same rules as the inside step: id first, then both lengths, and the
            // style must already exist from the general table.
            if (!SplitID(e.m_iValue, iSize, iStyle) || !IsLen(e.m_iaValue[0]) || !IsLen(e.m_iaValue[1]))
            {
                debug_out.DisplayMsg(
                    1, 2, "HOUSE",
                    "THsHouseStyleInfoSys::THsHouseStyleInfoSys houseout id(%d) out of range, skip it",
                    e.m_iValue);
                return;
            }
            THsHouseStyleInfo* pInfo = GetStyleInfoQuiet(iSize, iStyle);
            if (!pInfo)
            {
                debug_out.DisplayMsg(1, 2, "HOUSE",
                                     "THsHouseStyleInfoSys::THsHouseStyleInfoSys houseout can't find id(%d)",
                                     e.m_iValue);
                return;
            }
            THsHouseOutsideInfo& out = pInfo->Outside();
            out.m_sName1 = e.m_sText1;
            out.m_sName2 = e.m_sText2;
            out.m_iStyle = iStyle;
            // Two separate float triples are copied in one pass: the position and three further
            // parameters, which the inside layout does not have.
            for (int i = 0; i < 3; ++i)
            {
                out.m_vPosition[i] = e.m_faValue[i];
                out.m_fParam[i] = e.m_faValue2[i];
            }
            out.m_iLen[0] = e.m_iaValue[0];
            out.m_iLen[1] = e.m_iaValue[1];
            out.m_iParam = e.m_iaValue[2];
            out.m_sName3 = e.m_sText3;
        });

    ForEachRow<THsHouseBlockTableEntry>(
        outsideBlockTable,
        [&](const THsHouseBlockTableEntry& e)
        {
            const int m_iBelongSceneId = e.m_iaValue[0];
            int iSize, iStyle;
            if (!SplitID(m_iBelongSceneId, iSize, iStyle))
            {
                debug_out.DisplayMsg(1, 2, "HOUSE",
                                     "THsHouseStyleInfoSys::THsHouseStyleInfoSys Block Table "
                                     "m_iBelongSceneId(%d) out of range when load outside house!",
                                     m_iBelongSceneId);
                return;
            }
            THsHouseStyleInfo* pInfo = GetStyleInfoQuiet(iSize, iStyle);
            if (!pInfo)
            {
                debug_out.DisplayMsg(1, 2, "HOUSE",
                                     "THsHouseStyleInfoSys::THsHouseStyleInfoSys Block Table "
                                     "m_iBelongSceneId(%d) is not found(houseoutside)!",
                                     m_iBelongSceneId);
                return;
            }
            // Goes to the outside list only; the inside blocks come from table 5 and are kept
            // apart, although both tables share one row type.
            pInfo->Outside().m_vBlock.push_back(BlockOf(e));
        });
}

// Takes size first and style second, the reverse of the public GetStyleInfo. Both are plain ints,
// so the compiler won't catch a swap.
THsHouseStyleInfo* THsHouseStyleInfoSys::GetStyleInfoQuiet(int iSize, int iStyle) const
{
    if (iSize < 0 || iSize >= kSizes)
        return nullptr;
    auto it = m_mapStyle[iSize].find(iStyle);
    return it == m_mapStyle[iSize].end() ? nullptr : it->second;
}

THsHouseStyleInfo* THsHouseStyleInfoSys::GetStyleInfo(int iStyleType, int iSizeType) const
{
    if (iSizeType < 0 || iSizeType >= kSizes)
    {
        debug_out.DisplayMsg(0, 1, "THsHouseStyleInfoSys::GetStyleInfo", "sizetype %d out of bound",
                             iSizeType);
        return nullptr;
    }
    // The arguments are turned round here to fit the quiet lookup. The size was checked above only
    // to give that case its own log text.
    THsHouseStyleInfo* pInfo = GetStyleInfoQuiet(iSizeType, iStyleType);
    if (!pInfo)
        debug_out.DisplayMsg(0, 1, "THsHouseStyleInfoSys::GetStyleInfo",
                             "size %d styletype %d ,can't find style info", iSizeType, iStyleType);
    return pInfo;
}

int THsHouseStyleInfoSys::GetStyleNum(int iSizeType) const
{
    // An invalid size counts as having no styles. Style numbers may have gaps, so a count of 3
    // does not mean that styles 0 to 2 exist.
    return iSizeType >= 0 && iSizeType < kSizes ? static_cast<int>(m_mapStyle[iSizeType].size()) : 0;
}

const THsFreeLandInfo* THsHouseStyleInfoSys::GetFreeLandInfo(int iSize) const
{
    auto it = m_mapFreeLand.find(iSize);
    return it == m_mapFreeLand.end() ? nullptr : it->second;
}

const THsHouseUpdateInfo* THsHouseStyleInfoSys::GetUpdateInfo(int iHouseType, int iCityRegionID) const
{
    if (iHouseType < 0 || iHouseType >= kSizes)
        return nullptr;
    auto it = m_mapUpdate[iHouseType].find(iCityRegionID);
    // The address stays good as long as the instance lives: map nodes do not move, and nothing is
    // added after loading.
    return it == m_mapUpdate[iHouseType].end() ? nullptr : &it->second;
}

const THsHouseGrowthInfo* THsHouseStyleInfoSys::GetGrowthInfo(int iHouseType, int iHouseLv) const
{
    if (iHouseType < 0 || iHouseType >= kSizes)
        return nullptr;
    auto it = m_mapGrowth[iHouseType].find(iHouseLv);
    return it == m_mapGrowth[iHouseType].end() ? nullptr : &it->second;
}

THsHouseColorTypeMap* THsHouseStyleInfoSys::_FindColorMap(int iID)
{
    // A linear search over the groups. This overload serves loading, which adds to the group it
    // finds; the const one below serves the lookups.
    for (THsHouseColorTypeMap& m : m_vColorType)
        if (m.m_iID == iID)
            return &m;
    return nullptr;
}

const THsHouseColorTypeMap* THsHouseStyleInfoSys::_FindColorMap(int iID) const
{
    for (const THsHouseColorTypeMap& m : m_vColorType)
        if (m.m_iID == iID)
            return &m;
    return nullptr;
}

const THsHouseColorTypeInfo* THsHouseStyleInfoSys::GetColorTypeInfo(int iSizeType, int iStyleType,
                                                                    int iColorType) const
{
    // The style limit matters because the two are combined next: size 1 with style 1000 would give
    // 2000, which is size 2, style 0, and answer with another style's colours.
    if (iSizeType < 0 || iSizeType >= kSizes || iStyleType < 0 || iStyleType >= kStyles)
        return nullptr;
    const THsHouseColorTypeMap* pMap = _FindColorMap(iSizeType * 1000 + iStyleType);
    if (!pMap)
        return nullptr;
    auto it = pMap->m_mapColorTypeInfo.find(iColorType);
    return it == pMap->m_mapColorTypeInfo.end() ? nullptr : &it->second;
}

int THsHouseStyleInfoSys::GetColorTypeNum(int iID) const
{
    // Expects the combined id, not a size: for size 2 and style 15 pass 2015. An id without colour
    // rows gives 0.
    const THsHouseColorTypeMap* pMap = _FindColorMap(iID);
    return pMap ? static_cast<int>(pMap->m_mapColorTypeInfo.size()) : 0;
}
