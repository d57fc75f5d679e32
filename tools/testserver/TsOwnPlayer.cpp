/*
 * Turns the own player's messages into single record lines. TsOwnPlayerOnPayload has
 * TsOwnPlayerDescribe build the text and records it only when that succeeds. The type id at the
 * front of the payload picks the message class, which then decodes the payload and supplies the
 * fields. Nothing is answered and no state is kept between calls.
 */
#include "TsOwnPlayer.h"

#include "Brookfen/Player/TPrMsg.h"

namespace
{
// A request of the own id and one more value: "oid=<id> <name>=<value>".
template <class M> bool IdAndValue(const TsPayload& in, int iID, int M::*pValue, const char* pName, std::string& sLine)
{
    // The type is compared before anything is decoded, so the caller can try several message
    // classes in a row on one payload. The member pointer picks the field: with id 7 and an amount
    // of 500 the line ends in "oid=7 amount=500".
    if (iID != M::GetStaticTypeID())
        return false;
    M m;
    if (!TsReadMsg(in, m))
        return false;
    sLine = "region recv " + std::to_string(iID) + " oid=" + std::to_string(m.m_iOID) + " " + pName + "=" +
            std::to_string(m.*pValue);
    return true;
}
} // namespace

// sLine is assigned only after a message has been read, so it keeps its old content whenever the
// result is false. A known type that can't be read gives the same false as an unknown type.
bool TsOwnPlayerDescribe(const TsPayload& in, std::string& sLine)
{
    const int iID = TsReadTypeID(in);
    if (iID == TPrMsgResetAttrValue::GetStaticTypeID())
    {
        TPrMsgResetAttrValue m;
        if (!TsReadMsg(in, m))
            return false;
        // The values are joined in array order, with a comma before each but the first, as in
        // "values=10,12,9,8,5,7,1". The position alone tells which value is which.
        sLine = "region recv " + std::to_string(iID) + " values=";
        for (int i = 0; i < 7; ++i)
            sLine += (i ? "," : "") + std::to_string(m.m_aiValue[i]);
        return true;
    }
    if (iID == TPrMsgAskAddPoint::GetStaticTypeID())
    {
        TPrMsgAskAddPoint m;
        if (!TsReadMsg(in, m))
            return false;
        sLine = "region recv " + std::to_string(iID) + " attr=" + std::to_string(m.m_iAttrIndex);
        return true;
    }
    if (iID == TPrMsgChoiceRevive::GetStaticTypeID())
    {
        TPrMsgChoiceRevive m;
        if (!TsReadMsg(in, m))
            return false;
        sLine = "region recv " + std::to_string(iID) + " oid=" + std::to_string(m.m_iOID);
        return true;
    }
    if (iID == TPrMsgAskSetLimitOverSkill::GetStaticTypeID())
    {
        TPrMsgAskSetLimitOverSkill m;
        if (!TsReadMsg(in, m))
            return false;
        // The field m_iChoice is what the record calls skill.
        sLine = "region recv " + std::to_string(iID) + " oid=" + std::to_string(m.m_iOID) +
                " skill=" + std::to_string(m.m_iChoice);
        return true;
    }
    if (iID == TPrMsgAskFormatting::GetStaticTypeID())
    {
        // The restyle: the target field carries the type, the formatting-type field the value.
        TPrMsgAskFormatting m;
        if (!TsReadMsg(in, m))
            return false;
        sLine = "region recv " + std::to_string(iID) + " oid=" + std::to_string(m.m_iOID) +
                " type=" + std::to_string(m.m_iTarget) + " value=" + std::to_string(m.m_iFormattingType);
        return true;
    }
    // The calls stop at the first one that succeeds. If the matching message can't be read, its
    // call is false and control passes to the type tests below.
    if (IdAndValue(in, iID, &TPrMsgAskDeposit::m_iAmount, "amount", sLine) ||
        IdAndValue(in, iID, &TPrMsgAskWithdraw::m_iAmount, "amount", sLine) ||
        IdAndValue(in, iID, &TPrMsgAskLoginBonus::m_iAppearanceValue, "value", sLine) ||
        IdAndValue(in, iID, &TPrMsgReceiveLoginBonus::m_iAppearanceValue, "value", sLine))
        return true;
    if (iID == TPrMsgAskFixRobotEquipment::GetStaticTypeID())
    {
        TPrMsgAskFixRobotEquipment m;
        if (!TsReadMsg(in, m))
            return false;
        // The line names the part alone, without an oid, and the house region line below is built
        // the same way.
        sLine = "region recv " + std::to_string(iID) + " part=" + std::to_string(m.m_iPart);
        return true;
    }
    if (iID == TPrMsgAskGotoHouseRgn::GetStaticTypeID())
    {
        TPrMsgAskGotoHouseRgn m;
        if (!TsReadMsg(in, m))
            return false;
        sLine = "region recv " + std::to_string(iID) + " region=" + std::to_string(m.m_iHouseRgnID);
        return true;
    }
    if (iID == TPrMsgAskChangeForm::GetStaticTypeID())
    {
        TPrMsgAskChangeForm m;
        if (!TsReadMsg(in, m))
            return false;
        sLine = "region recv " + std::to_string(iID) + " oid=" + std::to_string(m.m_iOID) +
                " form=" + std::to_string(m.m_iFormType);
        return true;
    }
    if (iID == TPrMsgPlayerPosFace::GetStaticTypeID())
    {
        TPrMsgPlayerPosFace m;
        if (!TsReadMsg(in, m))
            return false;
        // The line is complete without a place, and the coordinates are read only when the message
        // says it has them. A report may thus end at "oid=7" or go on with "x=120 y=-45 z=3". The
        // casts keep decimals out of the text.
        sLine = "region recv " + std::to_string(iID) + " oid=" + std::to_string(m.m_iOID);
        // Positions travel as whole units.
        if (m.m_bHasPos)
            sLine += " x=" + std::to_string((int)m.m_vPos[0]) + " y=" + std::to_string((int)m.m_vPos[1]) +
                     " z=" + std::to_string((int)m.m_vPos[2]);
        return true;
    }
    // The last type is tested the other way round: whatever has matched nothing so far is turned
    // away here.
    if (iID != TPrMsgChangePoseState::GetStaticTypeID())
        return false;
    TPrMsgChangePoseState m;
    if (!TsReadMsg(in, m))
        return false;
    sLine = "region recv " + std::to_string(TPrMsgChangePoseState::GetStaticTypeID()) +
            " oid=" + std::to_string(m.m_iOID) + " state=" + std::to_string(m.m_iPoseState);
    return true;
}

bool TsOwnPlayerOnPayload(const TsPayload& in, const TsRecordFn& record)
{
    // On false nothing has been recorded, so the caller can still offer the payload elsewhere.
    std::string sLine;
    if (!TsOwnPlayerDescribe(in, sLine))
        return false;
    record(sLine);
    return true;
}
