/*
 * Reads the scenario's item and ground drop lines and plays the region's side of the backpack,
 * other containers and drops. TsParseItemLine fills a TsItemScenario, which TsRegionItems then
 * only reads. The first client-ready payload sends the backpack and the drops that wait for
 * nothing; later payloads first release the drops waiting for their type id and are then handled
 * as item requests. What has changed since the start is kept only in m_bReady, m_Dropped and
 * m_Taken, so queries are answered from the scenario's lines alone.
 */
#include "TsItem.h"
#include "TsParse.h"

#include "Brookfen/Client/TCtClientMsg.h"
#include "Brookfen/Item/TIsItemSystemMsg.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace
{
std::string N(int i)
{
    return std::to_string(i);
}

// The items of one place, as the answer to a query of it.
void FillPlace(TIsMsgQueryItemsResult& r, const TsItemScenario& scenario, int iContainer, int iKind)
{
    // The place is echoed before the search, so a container without lines gets an empty answer
    // that still names it.
    r.m_iContainerID = iContainer;
    r.m_iContainerKind = iKind;
    for (const TsItemLine& line : scenario.vItems)
    {
        // A place is the pair of kind and container: a line with kind 0 and container 5 is not
        // listed for a query of kind 1 and container 5.
        if (line.iKind != iKind || line.iContainer != iContainer)
            continue;
        TIsItemRecord record;
        record.m_iUniqueID = line.iID;
        record.m_iItemNo = line.iItemNo;
        record.m_iLocation = line.iKind;
        record.m_iCount = line.iCount;
        record.m_iColumn = line.iColumn;
        record.m_iRow = line.iRow;
        record.m_iPage = line.iPage;
        r.m_Items.Add(record);
    }
}
} // namespace

// True means that the keyword belongs here, not that the line is good. A bad line also returns
// true, with the reason in sWhy, so the caller must look at sWhy; TsParseIMLine reports a bad line
// with false instead.
bool TsParseItemLine(const std::vector<std::string>& v, TsItemScenario& out, std::string& sWhy)
{
    sWhy.clear();
    if (!v.empty() && v[0] == "grounddrop")
    {
        TsGroundDropLine d;
        int aiPos[3] = {};
        // Either eight words or ten with "after" in the ninth place; nine are refused. The request
        // id starts at 1 because OnPayload takes 0 as a drop that waits for no request.
        if ((v.size() != 8 && (v.size() != 10 || v[8] != "after" || !TsToInt(v[9], 1, 65535, d.iAfterRequest))) ||
            !TsToInt(v[1], 1, INT_MAX, d.iID) || !TsToInt(v[2], 0, 65535, d.iItemNo) ||
            !TsToInt(v[3], 1, 2047, d.iCount) || v[4].empty() || v[4].size() > 64 ||
            !TsToInt(v[5], -1000000, 1000000, aiPos[0]) || !TsToInt(v[6], -1000000, 1000000, aiPos[1]) ||
            !TsToInt(v[7], -1000000, 1000000, aiPos[2]))
        {
            sWhy = "grounddrop <id 1-> <number 0-65535> <count 1-2047> <name> <x> <y> <z> [after <request id 1-65535>]";
            return true;
        }
        // Coordinates are whole numbers of at most a million either way, which a float holds
        // exactly.
        for (int i = 0; i < 3; ++i)
            d.afPos[i] = static_cast<float>(aiPos[i]);
        d.sName = v[4];
        out.vDrops.push_back(d);
        return true;
    }
    if (v.empty() || v[0] != "item")
        return false;
    TsItemLine line;
    if (v.size() != 9 || !TsToInt(v[1], 0, 15, line.iKind) || !TsToInt(v[2], INT_MIN, INT_MAX, line.iContainer) ||
        !TsToInt(v[3], INT_MIN, INT_MAX, line.iID) || !TsToInt(v[4], 0, 65535, line.iItemNo) ||
        !TsToInt(v[5], 0, 2047, line.iCount) || !TsToInt(v[6], 0, 63, line.iColumn) ||
        !TsToInt(v[7], 0, 63, line.iRow) || !TsToInt(v[8], 0, 15, line.iPage))
    {
        sWhy = "item <kind 0-15> <container> <id> <number 0-65535> <count 0-2047> <column> <row> <page>";
        return true;
    }
    out.vItems.push_back(line);
    return true;
}

// The scenario is held by reference and must outlive this object. An empty ownID is allowed and
// gives the player id 0.
TsRegionItems::TsRegionItems(const TsItemScenario& scenario, TsRecordFn record, std::function<int()> ownID)
    : m_Scenario(scenario), m_Record(std::move(record)), m_OwnID(std::move(ownID))
{
}

// The result tells only whether the payload was an item request. Messages may have been added to
// out even when it is false, so the caller must send them in either case.
bool TsRegionItems::OnPayload(const TsPayload& in, std::vector<TsPayload>& out)
{
    const int iID = TsReadTypeID(in);
    const std::string sHead = "region recv " + N(iID);
    const bool bReady = iID == MsgClientReady::GetStaticTypeID();
    // Only the first ready notice counts. A repeat has to stop here, because the loop below does
    // not look at m_Dropped on a ready notice and would send the same drops again.
    if (bReady && m_bReady)
        return false;
    m_bReady = m_bReady || bReady;
    // The whole backpack comes with the entry, before anything of the world; the client never asks for it.
    if (bReady)
    {
        // The backpack is kind 0 with the player's own id as container, so item lines meant for it
        // must name that id.
        const int iOwn = m_OwnID ? m_OwnID() : 0;
        TIsMsgQueryItemsResult backpack;
        FillPlace(backpack, m_Scenario, iOwn, 0);
        out.push_back(TsWriteMsg(backpack));
        m_Record("region sent 12164 container=" + N(iOwn) + " kind=0 items=" + N((int)backpack.m_Items.size()));
    }
    // The drops due now go out before any answer to the request that brought them; the request itself is
    // still read by its own role.
    for (const TsGroundDropLine& d : m_Scenario.vDrops)
    {
        // A ready notice brings the drops without a request id; any other payload brings those
        // waiting for its type. Drop 7 with "after 300" goes out at the first payload of type 300
        // and is skipped at the next, as 7 is then in m_Dropped.
        if (bReady ? d.iAfterRequest != 0 : (d.iAfterRequest != iID || m_Dropped.count(d.iID)))
            continue;
        m_Dropped.insert(d.iID);
        TIsMsgDropItem drop;
        drop.m_iGroundItemID = d.iID;
        drop.m_iItemNo = d.iItemNo;
        for (int i = 0; i < 3; ++i)
            drop.m_vPos[i] = d.afPos[i];
        out.push_back(TsWriteMsg(drop));
        m_Record("region sent 12170 id=" + N(d.iID) + " item=" + N(d.iItemNo));
    }
    if (bReady)
        return false;
    switch (iID)
    {
    case TIsMsgTest::GetStaticTypeID():
        m_Record(sHead);
        return true;
    case TIsMsgQueryItems::GetStaticTypeID():
    {
        TIsMsgQueryItems m;
        if (!TsReadMsg(in, m))
            break;
        m_Record(sHead + " container=" + N(m.m_iContainerID) + " kind=" + N(m.m_iContainerKind));
        TIsMsgQueryItemsResult r;
        FillPlace(r, m_Scenario, m.m_iContainerID, m.m_iContainerKind);
        out.push_back(TsWriteMsg(r));
        return true;
    }
    case TIsMsgGrabItem::GetStaticTypeID():
    {
        TIsMsgGrabItem m;
        if (!TsReadMsg(in, m))
            break;
        m_Record(sHead + " id=" + N(m.m_iGroundItemID));
        for (const TsGroundDropLine& d : m_Scenario.vDrops)
        {
            // An id that matches no drop, or one already taken, leaves only the record, and the
            // client gets no answer.
            if (d.iID != m.m_iGroundItemID || m_Taken.count(d.iID))
                continue;
            m_Taken.insert(d.iID);
            TIsMsgGrabItemResult result;
            result.m_sItemName = d.sName.c_str();
            result.m_iCount = d.iCount;
            // One grab is answered with three messages in this order: the name and count, the
            // removal from the ground, and the new item, which keeps the drop's id as its unique
            // id.
            out.push_back(TsWriteMsg(result));
            TIsMsgDeleteGroundItem gone;
            gone.m_iGroundItemID = d.iID;
            out.push_back(TsWriteMsg(gone));
            TIsMsgInsertItem insert;
            TIsItemRecord record;
            record.m_iUniqueID = d.iID;
            record.m_iItemNo = d.iItemNo;
            record.m_iCount = d.iCount;
            insert.m_vItems.push_back(record);
            out.push_back(TsWriteMsg(insert));
        }
        return true;
    }
    case TIsMsgMoveItem::GetStaticTypeID():
    {
        TIsMsgMoveItem m;
        if (!TsReadMsg(in, m))
            break;
        // Moves, like the owner changes, splits and uses below, are only recorded, so a later
        // query still shows the item where the scenario put it.
        m_Record(sHead + " id=" + N(m.m_iItemID) + " kind=" + N(m.m_iContainerKind) + " column=" +
                 N(m.m_iColumn) + " row=" + N(m.m_iRow) + " page=" + N(m.m_iPage));
        return true;
    }
    case TIsMsgChangeOwner::GetStaticTypeID():
    {
        TIsMsgChangeOwner m;
        if (!TsReadMsg(in, m))
            break;
        m_Record(sHead + " id=" + N(m.m_iItemID) + " owner=" + N(m.m_iNewOwnerID) + " kind=" +
                 N(m.m_iContainerKind) + " column=" + N(m.m_iColumn) + " row=" + N(m.m_iRow) +
                 " page=" + N(m.m_iPage));
        return true;
    }
    case TIsMsgSplitItem::GetStaticTypeID():
    {
        TIsMsgSplitItem m;
        if (!TsReadMsg(in, m))
            break;
        m_Record(sHead + " id=" + N(m.m_iItemID) + " owner=" + N(m.m_iTargetOwnerID) + " kind=" +
                 N(m.m_iContainerKind) + " count=" + N(m.m_iCount) + " column=" + N(m.m_iColumn) +
                 " row=" + N(m.m_iRow) + " page=" + N(m.m_iPage));
        return true;
    }
    case TIsMsgUseItem::GetStaticTypeID():
    {
        TIsMsgUseItem m;
        if (!TsReadMsg(in, m))
            break;
        m_Record(sHead + " id=" + N(m.m_iItemID));
        return true;
    }
    case TIsMsgAskDropItem::GetStaticTypeID():
    case TIsMsgDestroyItem::GetStaticTypeID():
    {
        // Both requests share one record. Only the message that fits iID is read; the other stays
        // as constructed and its fields are not used.
        TIsMsgAskDropItem m;
        if (iID == TIsMsgAskDropItem::GetStaticTypeID() && !TsReadMsg(in, m))
            break;
        TIsMsgDestroyItem d;
        if (iID == TIsMsgDestroyItem::GetStaticTypeID() && !TsReadMsg(in, d))
            break;
        const int iItem = iID == TIsMsgAskDropItem::GetStaticTypeID() ? m.m_iItemID : d.m_iItemID;
        const int iCount = iID == TIsMsgAskDropItem::GetStaticTypeID() ? m.m_iCount : d.m_iCount;
        m_Record(sHead + " id=" + N(iItem) + " count=" + N(iCount));
        return true;
    }
    default:
        return false;
    }
    // Reached only by the breaks above, when the body of a known request could not be read. It
    // still counts as handled.
    m_Record(sHead + " unreadable");
    return true;
}
