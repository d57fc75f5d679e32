#include "TsHouse.h"

#include "Brookfen/THsHouseSystemMsg.h"

#include <climits>
#include <utility>

namespace
{
bool ToInt(const std::string& s, int iMin, int iMax, int& iOut)
{
    try
    {
        size_t uUsed = 0;
        const long long ll = std::stoll(s, &uUsed);
        if (uUsed != s.size() || ll < iMin || ll > iMax)
            return false;
        iOut = static_cast<int>(ll);
        return true;
    }
    catch (...)
    {
        return false;
    }
}
} // namespace

bool TsParseHouseLine(const std::vector<std::string>& v, TsHouseScenario& out, std::string& sWhy)
{
    sWhy.clear();
    if (v.empty() || (v[0] != "house" && v[0] != "houseitem"))
        return false;
    if (out.vHouses.size() + out.vItems.size() >= TsHouseScenario::kMaxLines)
    {
        sWhy = "more than 256 house lines";
        return true;
    }
    if (v[0] == "house")
    {
        TsHouseLine h;
        if (v.size() != 6 || !ToInt(v[1], 0, 1023, h.iIndex) || !ToInt(v[2], 0, 127, h.iStyle) ||
            !ToInt(v[3], 0, (1 << 25) - 1, h.iOwner) || !ToInt(v[4], 0, INT_MAX, h.iAccount) ||
            !ToInt(v[5], 0, INT_MAX, h.iOutSpace))
        {
            sWhy = "house <index 0-1023> <style 0-127> <owner id 0-33554431> <owner account> <yard space>";
            return true;
        }
        out.vHouses.push_back(h);
        return true;
    }
    TsHouseItemLine i;
    if (v.size() != 8 || !ToInt(v[1], 0, 1023, i.iHouse) || !ToInt(v[2], 0, 65535, i.iItemNo) ||
        !ToInt(v[3], 0, 4095, i.iIndex) || !ToInt(v[4], 0, 1023, i.iX) || !ToInt(v[5], 0, 1023, i.iY) ||
        !ToInt(v[6], 0, 1023, i.iZ) || !ToInt(v[7], 0, 3, i.iDir))
    {
        sWhy = "houseitem <house 0-1023> <number 0-65535> <index 0-4095> <x> <y> <z> (0-1023) <dir 0-3>";
        return true;
    }
    out.vItems.push_back(i);
    return true;
}

TsRegionHouse::TsRegionHouse(const TsHouseScenario& scenario, TsRecordFn record)
    : m_Scenario(scenario), m_Record(std::move(record))
{
}

bool TsRegionHouse::OnPayload(const TsPayload& in, std::vector<TsPayload>& out)
{
    if (TsReadTypeID(in) != THsMsgAskHouseInit::GetStaticTypeID())
        return false;
    m_Record("region recv 11521");
    THsMsgHouseInit list;
    THsMsgHouseCountInit counts;
    for (const TsHouseLine& h : m_Scenario.vHouses)
    {
        THsHouseRecord r;
        r.m_iHouseIndex = h.iIndex;
        r.StyleType = h.iStyle;
        r.m_iOwnerID = h.iOwner;
        r.m_iOwnerAccount = h.iAccount;
        r.OutSpace = h.iOutSpace;
        r.m_iHouseState = 1;
        for (const TsHouseItemLine& i : m_Scenario.vItems)
            if (i.iHouse == h.iIndex)
            {
                THsHouseItemRecord item;
                item.iItemTypeID = i.iItemNo;
                item.m_iItemIndex = i.iIndex;
                item.iPosX = i.iX;
                item.iPosY = i.iY;
                item.iPosZ = i.iZ;
                item.iDirection = i.iDir;
                r.m_vItems.push_back(item);
            }
        list.m_vHouses.push_back(r);
        THsHouseCountRecord c;
        c.m_iHouseIndex = h.iIndex;
        counts.m_vRecords.push_back(c);
    }
    out.push_back(TsWriteMsg(list));
    out.push_back(TsWriteMsg(counts));
    return true;
}
