/*
 * Turns the two petition messages into record lines. TsGMToolOnPayload passes the payload to
 * TsGMToolDescribe, which picks the message by type id, and records the line only when the message
 * read whole.
 */
#include "TsGMTool.h"

#include "TsChat.h"

#include "Brookfen/Client/TCtGMToolSystem.h"

bool TsGMToolDescribe(const TsPayload& in, std::string& sLine)
{
    const int iID = TsReadTypeID(in);
    if (iID == TGmMsgAddPetition::GetStaticTypeID())
    {
        TGmMsgAddPetition m;
        if (!TsReadMsg(in, m))
            return false;
        // The length is passed explicitly, so a zero byte inside the text does not cut the hex
        // short.
        sLine = "region recv " + std::to_string(iID) + " oid=" + std::to_string(m.m_iOID) +
                " text=" + TsHex(std::string(m.m_sText.c_str(), static_cast<size_t>(m.m_sText.Length())));
        return true;
    }
    if (iID != TGmMsgCancelPetition::GetStaticTypeID())
        return false;
    TGmMsgCancelPetition m;
    if (!TsReadMsg(in, m))
        return false;
    sLine = "region recv " + std::to_string(iID) + " oid=" + std::to_string(m.m_iOID) +
            " petition=" + std::to_string(m.m_iPetitionID);
    return true;
}

bool TsGMToolOnPayload(const TsPayload& in, const TsRecordFn& record)
{
    std::string sLine;
    if (!TsGMToolDescribe(in, sLine))
        return false;
    record(sLine);
    return true;
}
