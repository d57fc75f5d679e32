/*
 * Handles the region messages around entering and player queries, recording each one it knows.
 * OnPayload picks the message by type id, returns true when it was one of these and appends
 * replies to out. Only the login code message is answered: a result goes out first and, if that is
 * 0, a create message per player. The position in the scenario's list of results carries over from
 * one call to the next.
 */
#include "TsPlayers.h"

#include "Brookfen/Player/TPrMsg.h"

#include <string>
#include <utility>

TsRegionPlayers::TsRegionPlayers(const TsScenario& scenario, TsRecordFn record, TsSessionFn session)
    : m_Scenario(scenario), m_Record(std::move(record)), m_Session(std::move(session))
{
}

bool TsRegionPlayers::OnPayload(const TsPayload& in, std::vector<TsPayload>& out)
{
    const int iID = TsReadTypeID(in);
    if (iID == TPrMsgSendLoginCodeInfo::GetStaticTypeID())
    {
        TPrMsgSendLoginCodeInfo info;
        if (!TsReadMsg(in, info))
        {
            // An unreadable message counts as handled, but gets no reply and uses up no scenario
            // result.
            m_Record("region recv 11400 unreadable");
            return true;
        }
        m_Record("region recv 11400 extra=" + std::to_string(info.m_iExtra) + " oid=" + std::to_string(info.m_iOID));
        TPrMsgSendLoginCodeRslt result;
        // Each readable login code takes the next result, and 0 once the list is used up. With a
        // list holding just 3, the first attempt gets 3 and no players, the second gets 0 and
        // enters.
        result.m_iResult =
            m_uNextResult < m_Scenario.vLoginCodeResults.size() ? m_Scenario.vLoginCodeResults[m_uNextResult++] : 0;
        out.push_back(TsWriteMsg(result));
        m_Record("region sent 11401 result=" + std::to_string(result.m_iResult));
        if (result.m_iResult != 0)
            return true;
        m_iEnteredOID = info.m_iOID;
        // No own player before the gateway handed one over.
        std::vector<int> ids;
        // A session value of 0 means there is no own player yet. Otherwise that id comes first:
        // session 7 with region players 20 and 21 gives creates for 7, 20 and 21.
        if (m_Session() != 0)
            ids.push_back(m_Session());
        ids.insert(ids.end(), m_Scenario.vRegionPlayers.begin(), m_Scenario.vRegionPlayers.end());
        for (int iOID : ids)
        {
            TPrMsgCreatePlayer create;
            create.m_iOID = iOID;
            out.push_back(TsWriteMsg(create));
            m_Record("region sent 11389 oid=" + std::to_string(iOID));
        }
        return true;
    }
    if (iID == TMegGetData::GetStaticTypeID())
    {
        TMegGetData data;
        // Recorded even when it can't be read, then without the oid.
        m_Record(TsReadMsg(in, data) ? "region recv 14226 oid=" + std::to_string(data.m_iOID) : "region recv 14226");
        return true;
    }
    if (iID == TPrMsgChannelSetting::GetStaticTypeID())
    {
        TPrMsgChannelSetting setting;
        if (!TsReadMsg(in, setting))
        {
            m_Record("region recv 11431 unreadable");
            return true;
        }
        // The four switches are joined in array order, as in "switches=1,0,1,1".
        std::string s = "region recv 11431 oid=" + std::to_string(setting.m_iOID) + " switches=";
        for (int i = 0; i < 4; ++i)
            s += (i ? "," : "") + std::to_string(setting.m_aiChannelSwitch[i]);
        m_Record(s);
        return true;
    }
    if (iID == TPrMsgFindOldPlayerCondition::GetStaticTypeID())
    {
        TPrMsgFindOldPlayerCondition find;
        if (!TsReadMsg(in, find))
        {
            m_Record("region recv 11429 unreadable");
            return true;
        }
        m_Record("region recv 11429 oid=" + std::to_string(find.m_iOID) + " kind=" + std::to_string(find.m_iSearchKind) +
                 " from=" + std::to_string(find.m_iMinLevel) + " to=" + std::to_string(find.m_iMaxLevel) +
                 " option=" + std::to_string(find.m_iSearchOption));
        // The answer, when the scenario has one, is a raw reply line.
        return true;
    }
    if (iID == TPrMsgRefleshLoginBonus::GetStaticTypeID())
    {
        TPrMsgRefleshLoginBonus bonus;
        m_Record(TsReadMsg(in, bonus) ? "region recv 11463 oid=" + std::to_string(bonus.m_iOID) : "region recv 11463");
        return true;
    }
    // For other types nothing was recorded and out is unchanged.
    return false;
}
