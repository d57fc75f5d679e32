#include "Brookfen/Player/TPrMsg.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Client/TCtMsgFields.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtStream.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace
{
// Bits of one integer or float item in typed framing: tag, width, value, end mark.
constexpr int TypedBits(int iBits)
{
    return 3 + 6 + iBits + 3;
}

int AddSaturated(int a, int b)
{
    const int64_t ll = (int64_t)a + b;
    return ll > INT_MAX ? INT_MAX : ll < INT_MIN ? INT_MIN : (int)ll;
}

// A coordinate as it travels: cut toward zero, plus the offset, in the field's width (a value outside
// it is written as its low bits, with the stream's write-error log).
int PackCoordinate(float f, int iOffset)
{
    double d = std::trunc((double)f);
    if (!(d > -2147483648.0 && d < 2147483647.0))
        d = 0.0;
    return (int)(uint32_t)((int64_t)d + iOffset);
}

void WriteIdSet(TCtFieldWriter& a, const std::set<int>& ids)
{
    a.Int((int)ids.size(), 32);
    for (int iID : ids)
        a.Int(iID, 25);
}

void ReadIdSet(TCtFieldReader& a, std::set<int>& ids, const char* pName)
{
    ids.clear();
    int iCount = 0;
    if (!a.Count(iCount, 32, 25, INT_MAX, pName))
        return;
    for (int i = 0; i < iCount && a.Good(); ++i)
    {
        int iID = 0;
        a.Int(iID, 25);
        if (a.Good())
            ids.insert(iID);
    }
}

void WriteItemMap(TCtFieldWriter& a, const std::map<uint32_t, int>& items)
{
    a.Int((int)items.size(), 32);
    for (const auto& item : items)
    {
        a.Int((int)item.first, 32);
        a.Int(item.second, 32);
    }
}
} // namespace

template <class A>
void TPrMsgSystemErrorMsg::Fields(A& a)
{
    a.Int(m_iOID, 25);
    a.Int(m_iErrorCode, 5);
}

void TPrMsgSystemErrorMsg::SerializeTo(GUtStream* pStream) { TCtWriteFields(*this, pStream, TRUE); }
BOOL TPrMsgSystemErrorMsg::SerializeFrom(GUtStream* pStream) { return TCtReadFields(*this, pStream, TRUE); }

void TPrMsgCreatePlayer::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iOID, 25);
}

BOOL TPrMsgCreatePlayer::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iOID, 25);
    return a.Ok();
}

void TPrMsgDeletePlayer::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iOID, 25);
    a.Int(m_iCode, 3);
    a.Int(m_iValue, 14);
    a.Str(m_sText);
}

BOOL TPrMsgDeletePlayer::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iOID, 25);
    a.Int(m_iCode, 3);
    a.Int(m_iValue, 14);
    a.Str(m_sText);
    return a.Ok();
}

void TPrMsgChoiceRevive::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iOID, 25);
}

BOOL TPrMsgChoiceRevive::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iOID, 25);
    return a.Ok();
}

void TPrMsgReviveResult::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iOID, 25);
}

BOOL TPrMsgReviveResult::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iOID, 25);
    return a.Ok();
}

void TPrMsgBecomeRobot::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iOID, 25);
}

BOOL TPrMsgBecomeRobot::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iOID, 25);
    return a.Ok();
}

void TPrMsgBecomeHuman::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iOID, 25);
}

BOOL TPrMsgBecomeHuman::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iOID, 25);
    return a.Ok();
}

void TPrMsgSendLoginCodeInfo::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iExtra, 32);
    a.Int(m_iOID, 25);
    a.Int(m_iLoginCode, 16);
}

BOOL TPrMsgSendLoginCodeInfo::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iExtra, 32);
    a.Int(m_iOID, 25);
    a.Int(m_iLoginCode, 16);
    return a.Ok();
}

void TPrMsgSendLoginCodeRslt::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iResult, 2);
}

BOOL TPrMsgSendLoginCodeRslt::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iResult, 2);
    return a.Ok();
}

void TPrMsgChangeRgn::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iOID, 25);
    a.Int(m_iRegionID, 8);
    a.Int(m_iPortalID, 13);
}

BOOL TPrMsgChangeRgn::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iOID, 25);
    a.Int(m_iRegionID, 8);
    a.Int(m_iPortalID, 13);
    return a.Ok();
}

void TPrMsgChangeRgnRsltStep1::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iOID, 25);
    a.Int(m_iResult, 3);
}

BOOL TPrMsgChangeRgnRsltStep1::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iOID, 25);
    a.Int(m_iResult, 3);
    return a.Ok();
}

void TPrMsgChangeRgnRsltStep2::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iOID, 25);
    a.Int(m_iResult, 3);
    a.Int(m_iLoginCode, 16);
    a.Int(m_iRegionID, 8);
    a.Int(m_iPort, 16);
    a.Str(m_sAddress);
}

BOOL TPrMsgChangeRgnRsltStep2::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iOID, 25);
    a.Int(m_iResult, 3);
    a.Int(m_iLoginCode, 16);
    a.Int(m_iRegionID, 8);
    a.Int(m_iPort, 16);
    a.Str(m_sAddress);
    return a.Ok();
}

void TPrMsgWearEquipmentResult::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iResult, 4);
}

BOOL TPrMsgWearEquipmentResult::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iResult, 4);
    return a.Ok();
}

void TPrMsgTakeOffEquipment::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iOID, 25);
    a.Int(m_iItemID, 32);
    a.Int(m_iRow, 3);
    a.Int(m_iColumn, 4);
    a.Int(m_iPage, 3);
}

BOOL TPrMsgTakeOffEquipment::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iOID, 25);
    a.Int(m_iItemID, 32);
    a.Int(m_iRow, 3);
    a.Int(m_iColumn, 4);
    a.Int(m_iPage, 3);
    return a.Ok();
}

void TPrMsgTakeOffEquipmentResult::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iResult, 4);
}

BOOL TPrMsgTakeOffEquipmentResult::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iResult, 4);
    return a.Ok();
}

void TPrMsgActiveEquipment::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iOID, 25);
    a.Int(m_iSlot, 5);
}

BOOL TPrMsgActiveEquipment::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iOID, 25);
    a.Int(m_iSlot, 5);
    return a.Ok();
}

void TPrMsgAskAddPoint::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iAttrIndex, 3);
}

BOOL TPrMsgAskAddPoint::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iAttrIndex, 3);
    return a.Ok();
}

void TPrMsgShowEffect::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iOID, 25);
    a.Str(m_sEffectName);
}

BOOL TPrMsgShowEffect::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iOID, 25);
    a.Str(m_sEffectName);
    return a.Ok();
}

void TPrMsgOpenRobotRoomUi::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
}

BOOL TPrMsgOpenRobotRoomUi::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    return a.Ok();
}

void TPrMsgCallClientMediaPlayer::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Str(m_sMediaName);
}

BOOL TPrMsgCallClientMediaPlayer::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Str(m_sMediaName);
    return a.Ok();
}

void TPrMsgCloseRobotRoomUi::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
}

BOOL TPrMsgCloseRobotRoomUi::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    return a.Ok();
}

void TPrMsgChangeNickname::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Str(m_sNickname);
    a.Int(m_iFlag, 32);
}

BOOL TPrMsgChangeNickname::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Str(m_sNickname);
    a.Int(m_iFlag, 32);
    return a.Ok();
}

void TPrMsgAskGotoReborn::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
}

BOOL TPrMsgAskGotoReborn::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    return a.Ok();
}

void TPrMsgAskFixRobotEquipment::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iPart, 4);
}

BOOL TPrMsgAskFixRobotEquipment::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iPart, 4);
    return a.Ok();
}

void TPrMsgFixRobotResult::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iResult, 4);
}

BOOL TPrMsgFixRobotResult::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iResult, 4);
    return a.Ok();
}

void TPrMsgBanPlayerInfo::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iMinutes, 14);
    a.Str(m_sReason);
}

BOOL TPrMsgBanPlayerInfo::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iMinutes, 14);
    a.Str(m_sReason);
    return a.Ok();
}

void TPrMsgSendItemCardSN::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iOID, 25);
    a.Str(m_sCardSN);
    a.Str(m_sCardExtra);
}

BOOL TPrMsgSendItemCardSN::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iOID, 25);
    a.Str(m_sCardSN);
    a.Str(m_sCardExtra);
    return a.Ok();
}

void TPrMsgSetCommend::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iCommend, 1);
}

BOOL TPrMsgSetCommend::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iCommend, 1);
    return a.Ok();
}

void TPrMsgFindOldPlayerCondition::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iOID, 25);
    a.Int(m_iSearchKind, 2);
    a.Int(m_iMinLevel, 8);
    a.Int(m_iMaxLevel, 8);
    a.Int(m_iSearchOption, 3);
}

BOOL TPrMsgFindOldPlayerCondition::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iOID, 25);
    a.Int(m_iSearchKind, 2);
    a.Int(m_iMinLevel, 8);
    a.Int(m_iMaxLevel, 8);
    a.Int(m_iSearchOption, 3);
    return a.Ok();
}

void TPrMsgChannelSetting::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iOID, 25);
    for (int& v : m_aiChannelSwitch)
        a.Int(v, 1);
}

BOOL TPrMsgChannelSetting::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iOID, 25);
    for (int& v : m_aiChannelSwitch)
        a.Int(v, 1);
    return a.Ok();
}

void TPrMsgResetAttrValue::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    for (int& v : m_aiValue)
        a.Int(v, 8);
}

BOOL TPrMsgResetAttrValue::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    for (int& v : m_aiValue)
        a.Int(v, 8);
    return a.Ok();
}

void TPrMsgOpenResetAttrUi::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
}

BOOL TPrMsgOpenResetAttrUi::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    return a.Ok();
}

void TPrMsgSetFightingParams::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    for (int& v : m_aiPKMode)
        a.Int(v, 2);
    a.Float(m_fBarValue1);
    a.Float(m_fBarValue2);
    a.Int(m_iBarFlag, 32);
    for (auto& row : m_aaiFightParam)
        for (int& v : row)
            a.Int(v, 32);
}

BOOL TPrMsgSetFightingParams::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    for (int& v : m_aiPKMode)
        a.Int(v, 2);
    a.Float(m_fBarValue1);
    a.Float(m_fBarValue2);
    a.Int(m_iBarFlag, 32);
    for (auto& row : m_aaiFightParam)
        for (int& v : row)
            a.Int(v, 32);
    return a.Ok();
}

void TPrMsgAddEffect::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iEffectMask, 32);
}

BOOL TPrMsgAddEffect::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iEffectMask, 32);
    return a.Ok();
}

void TPrMsgDelEffect::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iEffectMask, 32);
}

BOOL TPrMsgDelEffect::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iEffectMask, 32);
    return a.Ok();
}

// The word keeps its wire form (UTF-8): TCtChatFilter::AddWordUTF8 converts it and drops a lossy one.
void TPrMsgChatFilterData::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Int(m_iKey, 32);
    pStream->WriteStringRaw(m_sText, 32);
}

BOOL TPrMsgChatFilterData::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Int(m_iKey, 32);
    return a.Ok() && pStream->ReadStringRaw(m_sText, 32);
}

void TPrMsgChatFilterDataRequest::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Int(m_iOID, 25);
}

BOOL TPrMsgChatFilterDataRequest::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Int(m_iOID, 25);
    return a.Ok();
}

void TPrMsgAskChangeForm::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Int(m_iOID, 32);
    a.Int(m_iFormType, 32);
}

BOOL TPrMsgAskChangeForm::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Int(m_iOID, 32);
    a.Int(m_iFormType, 32);
    return a.Ok();
}

void TPrMsgResultChangeForm::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Int(m_iResult, 32);
}

BOOL TPrMsgResultChangeForm::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Int(m_iResult, 32);
    return a.Ok();
}

void TPrMsgOpenOptionUI::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
}

BOOL TPrMsgOpenOptionUI::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    return a.Ok();
}

void TPrMsgAskSetLimitOverSkill::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Int(m_iOID, 32);
    a.Int(m_iChoice, 32);
}

BOOL TPrMsgAskSetLimitOverSkill::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Int(m_iOID, 32);
    a.Int(m_iChoice, 32);
    return a.Ok();
}

void TPrMsgResultSetLimitOverSkill::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Int(m_iResult, 32);
}

BOOL TPrMsgResultSetLimitOverSkill::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Int(m_iResult, 32);
    return a.Ok();
}

void TPrMsgOpenFormatting::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Int(m_iTarget, 32);
}

BOOL TPrMsgOpenFormatting::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Int(m_iTarget, 32);
    return a.Ok();
}

void TPrMsgAskFormatting::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Int(m_iOID, 32);
    a.Int(m_iTarget, 32);
    a.Int(m_iFormattingType, 32);
}

BOOL TPrMsgAskFormatting::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Int(m_iOID, 32);
    a.Int(m_iTarget, 32);
    a.Int(m_iFormattingType, 32);
    return a.Ok();
}

void TPrMsgResultFormatting::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Int(m_iResult, 32);
    a.Int(m_iFormattingType, 32);
}

BOOL TPrMsgResultFormatting::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Int(m_iResult, 32);
    a.Int(m_iFormattingType, 32);
    return a.Ok();
}

void TPrMsgOpenMoneyBank::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Str(m_sText);
}

BOOL TPrMsgOpenMoneyBank::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Str(m_sText);
    return a.Ok();
}

void TPrMsgAskDeposit::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Int(m_iOID, 32);
    a.Int(m_iAmount, 32);
}

BOOL TPrMsgAskDeposit::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Int(m_iOID, 32);
    a.Int(m_iAmount, 32);
    return a.Ok();
}

void TPrMsgDepositResult::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Str(m_sText);
    a.Int(m_iAmount, 32);
    a.Int(m_iFrom, 32);
    a.Int(m_iTo, 32);
}

BOOL TPrMsgDepositResult::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Str(m_sText);
    a.Int(m_iAmount, 32);
    a.Int(m_iFrom, 32);
    a.Int(m_iTo, 32);
    return a.Ok();
}

void TPrMsgAskWithdraw::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Int(m_iOID, 32);
    a.Int(m_iAmount, 32);
}

BOOL TPrMsgAskWithdraw::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Int(m_iOID, 32);
    a.Int(m_iAmount, 32);
    return a.Ok();
}

void TPrMsgWithdrawResult::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Str(m_sText);
    a.Int(m_iAmount, 32);
    a.Int(m_iFrom, 32);
    a.Int(m_iTo, 32);
}

BOOL TPrMsgWithdrawResult::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Str(m_sText);
    a.Int(m_iAmount, 32);
    a.Int(m_iFrom, 32);
    a.Int(m_iTo, 32);
    return a.Ok();
}

void TPrMsgRefleshLoginBonus::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Int(m_iOID, 32);
    a.Int(m_iAccountID, 32);
}

BOOL TPrMsgRefleshLoginBonus::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Int(m_iOID, 32);
    a.Int(m_iAccountID, 32);
    return a.Ok();
}

void TPrMsgRefleshLoginBonusResult::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Int(m_iValue, 32);
}

BOOL TPrMsgRefleshLoginBonusResult::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Int(m_iValue, 32);
    return a.Ok();
}

void TPrMsgAskLoginBonus::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Int(m_iOID, 32);
    a.Int(m_iAppearanceValue, 32);
}

BOOL TPrMsgAskLoginBonus::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Int(m_iOID, 32);
    a.Int(m_iAppearanceValue, 32);
    return a.Ok();
}

void TPrMsgAskLoginBonusResult::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Int(m_iValue1, 32);
    a.Int(m_iValue2, 32);
}

BOOL TPrMsgAskLoginBonusResult::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Int(m_iValue1, 32);
    a.Int(m_iValue2, 32);
    return a.Ok();
}

void TPrMsgReceiveLoginBonus::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Int(m_iOID, 32);
    a.Int(m_iAppearanceValue, 32);
}

BOOL TPrMsgReceiveLoginBonus::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Int(m_iOID, 32);
    a.Int(m_iAppearanceValue, 32);
    return a.Ok();
}

void TPrMsgReceiveLoginBonusResult::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Int(m_iValue1, 32);
    a.Int(m_iValue2, 32);
}

BOOL TPrMsgReceiveLoginBonusResult::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Int(m_iValue1, 32);
    a.Int(m_iValue2, 32);
    return a.Ok();
}

void TPrMsgOpenSynthesis::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Int(m_iValue, 32);
}

BOOL TPrMsgOpenSynthesis::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Int(m_iValue, 32);
    return a.Ok();
}

void TPrMsgAskSynthesis::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Int(m_iParam1, 32);
    a.Int(m_iParam2, 32);
}

BOOL TPrMsgAskSynthesis::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Int(m_iParam1, 32);
    a.Int(m_iParam2, 32);
    return a.Ok();
}

void TPrMsgResultSynthesis::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Int(m_iResult, 32);
    a.Int(m_iAttr7, 32);
}

BOOL TPrMsgResultSynthesis::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Int(m_iResult, 32);
    a.Int(m_iAttr7, 32);
    return a.Ok();
}

void TPrMsgAskRobotSwitch::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
}

BOOL TPrMsgAskRobotSwitch::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    return a.Ok();
}

void TPrMsgWearEquipment::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iOID, 25);
    a.Int(m_iEquipKind, 1);
    a.Int(m_iItemID, 32);
    a.Int(m_iItemNo, 16);
}

BOOL TPrMsgWearEquipment::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iOID, 25);
    a.Int(m_iEquipKind, 1);
    a.Int(m_iItemID, 32);
    a.Int(m_iItemNo, 16);
    return a.Ok();
}

void TPrMsgChangePoseState::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iOID, 25);
    a.Int(m_iPoseState, 8);
}

BOOL TPrMsgChangePoseState::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iOID, 25);
    a.Int(m_iPoseState, 8);
    return a.Ok();
}

void TPrMsgAskGotoHouseRgn::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iHouseRgnID, 8);
}

BOOL TPrMsgAskGotoHouseRgn::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iHouseRgnID, 8);
    return a.Ok();
}

void TPrMsgAskFashionSwitch::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
}

BOOL TPrMsgAskFashionSwitch::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    return a.Ok();
}

void TMegGetData::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Int(m_iOID, 25);
    a.Int(m_iBasicAttr0, 4);
}

BOOL TMegGetData::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Int(m_iOID, 25);
    a.Int(m_iBasicAttr0, 4);
    return a.Ok();
}

void TPrMsgBatchCreateCreature::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    WriteIdSet(a, m_setPlayer);
    WriteIdSet(a, m_setMonster);
    WriteIdSet(a, m_setNPC);
    a.Int((int)m_mapPet.size(), 32);
    for (const auto& pet : m_mapPet)
    {
        a.Int(pet.first, 25);
        a.Int(pet.second, 25);
    }
}

BOOL TPrMsgBatchCreateCreature::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    m_setPlayer.clear();
    m_setMonster.clear();
    m_setNPC.clear();
    m_mapPet.clear();
    ReadIdSet(a, m_setPlayer, "TPrMsgBatchCreateCreature");
    ReadIdSet(a, m_setMonster, "TPrMsgBatchCreateCreature");
    ReadIdSet(a, m_setNPC, "TPrMsgBatchCreateCreature");
    int iCount = 0;
    if (a.Good() && a.Count(iCount, 32, 50, INT_MAX, "TPrMsgBatchCreateCreature"))
        for (int i = 0; i < iCount && a.Good(); ++i)
        {
            int iPet = 0, iOwner = 0;
            a.Int(iPet, 25);
            a.Int(iOwner, 25);
            if (a.Good())
                m_mapPet.emplace(iPet, iOwner);
        }
    return a.Ok();
}

void TPrMsgBatchDeleteCreature::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    WriteIdSet(a, m_setPlayer);
    WriteIdSet(a, m_setMonster);
    WriteIdSet(a, m_setNPC);
    WriteIdSet(a, m_setPet);
}

BOOL TPrMsgBatchDeleteCreature::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    m_setPlayer.clear();
    m_setMonster.clear();
    m_setNPC.clear();
    m_setPet.clear();
    ReadIdSet(a, m_setPlayer, "TPrMsgBatchDeleteCreature");
    ReadIdSet(a, m_setMonster, "TPrMsgBatchDeleteCreature");
    ReadIdSet(a, m_setNPC, "TPrMsgBatchDeleteCreature");
    ReadIdSet(a, m_setPet, "TPrMsgBatchDeleteCreature");
    return a.Ok();
}

namespace
{
void AddItemCount(std::map<uint32_t, int>& items, uint32_t uItemNo, int iCount)
{
    auto it = items.find(uItemNo);
    if (it == items.end())
        items.emplace(uItemNo, iCount);
    else
        it->second = AddSaturated(it->second, iCount);
}
} // namespace

void TPrGainLossRecord::AddLostItem(uint32_t uItemNo, int iCount)
{
    AddItemCount(m_mapLostItems, uItemNo, iCount);
}

void TPrGainLossRecord::AddGotItem(uint32_t uItemNo, int iCount)
{
    AddItemCount(m_mapGotItems, uItemNo, iCount);
}

void TPrGainLossRecord::AddLostMoney(int iAmount)
{
    m_iLostMoney = AddSaturated(m_iLostMoney, iAmount);
}

void TPrGainLossRecord::AddGotMoney(int iAmount)
{
    m_iGotMoney = AddSaturated(m_iGotMoney, iAmount);
}

void TPrGainLossRecord::SetExp(bool bRobot, int iExp)
{
    (bRobot ? m_iRobotExp : m_iExp) = iExp;
}

void TPrGainLossRecord::AddText(const GUtString& sText)
{
    m_lstTexts.push_back(sText);
}

void TPrGainLossRecord::ClearTexts()
{
    m_lstTexts.clear();
}

void TPrMsgNotifyItemRecord::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_Record.m_iLostMoney, 32);
    WriteItemMap(a, m_Record.m_mapLostItems);
    a.Int(m_Record.m_iGotMoney, 32);
    a.Int(m_Record.m_iExp, 32);
    a.Int(m_Record.m_iRobotExp, 32);
    WriteItemMap(a, m_Record.m_mapGotItems);
}

BOOL TPrMsgNotifyItemRecord::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    m_Record.m_mapLostItems.clear();
    m_Record.m_mapGotItems.clear();
    a.Int(m_Record.m_iLostMoney, 32);
    int iCount = 0;
    if (a.Good() && a.Count(iCount, 32, 64, INT_MAX, "TPrMsgNotifyItemRecord"))
        for (int i = 0; i < iCount && a.Good(); ++i)
        {
            int iItemNo = 0, iItems = 0;
            a.Int(iItemNo, 32);
            a.Int(iItems, 32);
            if (a.Good())
                m_Record.AddLostItem((uint32_t)iItemNo, iItems);
        }
    a.Int(m_Record.m_iGotMoney, 32);
    a.Int(m_Record.m_iExp, 32);
    a.Int(m_Record.m_iRobotExp, 32);
    if (a.Good() && a.Count(iCount, 32, 64, INT_MAX, "TPrMsgNotifyItemRecord"))
        for (int i = 0; i < iCount && a.Good(); ++i)
        {
            int iItemNo = 0, iItems = 0;
            a.Int(iItemNo, 32);
            a.Int(iItems, 32);
            if (a.Good())
                m_Record.AddGotItem((uint32_t)iItemNo, iItems);
        }
    return a.Ok();
}

void TPrMsgOldPlayerDataList::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iOID, 25);
    a.Int(m_iCount, kCountBits);
    for (int i = 0; i < m_iCount && i < kMaxEntries; ++i)
    {
        a.Int(m_aiOID[i], 25);
        a.Str(m_asName[i]);
        a.Int(m_aiLevel[i], 8);
        a.Int(m_aiJob[i], kJobBits);
    }
}

BOOL TPrMsgOldPlayerDataList::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iOID, 25);
    int iCount = 0;
    a.Int(iCount, kCountBits);
    // Entries past the tenth are read into spares and dropped.
    for (int i = 0; i < iCount && a.Good(); ++i)
    {
        int iOID = 0, iLevel = 0, iJob = 0;
        GUtString sName;
        a.Int(iOID, 25);
        a.Str(sName);
        a.Int(iLevel, 8);
        a.Int(iJob, kJobBits);
        if (a.Good() && i < kMaxEntries)
        {
            m_aiOID[i] = iOID;
            m_asName[i] = sName;
            m_aiLevel[i] = iLevel;
            m_aiJob[i] = iJob;
        }
    }
    if (iCount > kMaxEntries)
        debug_out << "TPrMsgOldPlayerDataList: " << iCount << " entries, the first " << (int)kMaxEntries
                  << " kept\n";
    m_iCount = iCount < kMaxEntries ? iCount : (int)kMaxEntries;
    return a.Ok();
}

template <class T, int ID> void TPrMsgRecastTimeT<T, ID>::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    const int iCount = m_mapRecast.size() < (size_t)kMaxEntries ? (int)m_mapRecast.size() : (int)kMaxEntries;
    a.Int(iCount, 32);
    int i = 0;
    for (auto it = m_mapRecast.begin(); it != m_mapRecast.end() && i < iCount; ++it, ++i)
    {
        a.Int(it->first, 32);
        a.Float(it->second.first);
        a.Float(it->second.second);
    }
}

template <class T, int ID> BOOL TPrMsgRecastTimeT<T, ID>::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    // Emptied first, so that an entry of an earlier message never stays.
    m_mapRecast.clear();
    int iCount = 0;
    if (a.Count(iCount, 32, 3 * TypedBits(32), kMaxEntries, "TPrMsgRecastTime"))
        for (int i = 0; i < iCount && a.Good(); ++i)
        {
            int iKey = 0;
            float f1 = 0, f2 = 0;
            a.Int(iKey, 32);
            a.Float(f1);
            a.Float(f2);
            if (a.Good())
                m_mapRecast.emplace(iKey, std::make_pair(f1, f2));
        }
    return a.Ok();
}

template class TPrMsgRecastTimeT<TPrMsgSubLoadSkillRecastTime, 11445>;
template class TPrMsgRecastTimeT<TPrMsgSubLoadItemRecastTime, 11446>;

int TPrMsgOpenChangeFormUI::MaxForms()
{
    if (!g_pCommonData || !g_pCommonData->GetRobotFormTable())
        return 0;
    return g_pCommonData->GetRobotFormTable()->Size();
}

void TPrMsgOpenChangeFormUI::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    const int iMax = MaxForms();
    const int iCount = m_mapForm.size() < (size_t)iMax ? (int)m_mapForm.size() : iMax;
    a.Int(iCount, 32);
    int i = 0;
    for (auto it = m_mapForm.begin(); it != m_mapForm.end() && i < iCount; ++it, ++i)
    {
        a.Int(it->first, 32);
        a.Int(it->second.first, 32);
        a.Float(it->second.second);
    }
}

BOOL TPrMsgOpenChangeFormUI::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    m_mapForm.clear();
    int iCount = 0;
    if (a.Count(iCount, 32, 3 * TypedBits(32), MaxForms(), "TPrMsgOpenChangeFormUI"))
        for (int i = 0; i < iCount && a.Good(); ++i)
        {
            int iForm = 0, iValue = 0;
            float f = 0;
            a.Int(iForm, 32);
            a.Int(iValue, 32);
            a.Float(f);
            if (a.Good())
                m_mapForm.emplace(iForm, std::make_pair(iValue, f));
        }
    return a.Ok();
}

void TPrMsgPlayerPosFace::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Int(m_iOID, 25);
    a.Int(m_iSpaceID, 8);
    a.Flag(m_bStateFlag);
    a.Flag(m_bHasPos);
    if (m_bHasPos)
    {
        a.Int(PackCoordinate(m_vPos[0], 9000), 16);
        a.Int(PackCoordinate(m_vPos[1], 9000), 16);
        a.Int(PackCoordinate(m_vPos[2], 3000), 14);
        a.Int(m_iDir, 4);
    }
    a.Flag(m_bHasPetPos);
    if (m_bHasPetPos)
    {
        a.Int(PackCoordinate(m_vPetPos[0], 9000), 16);
        a.Int(PackCoordinate(m_vPetPos[1], 9000), 16);
        a.Int(PackCoordinate(m_vPetPos[2], 3000), 14);
        a.Int(m_iPetDir, 4);
    }
}

BOOL TPrMsgPlayerPosFace::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Int(m_iOID, 25);
    a.Int(m_iSpaceID, 8);
    a.Flag(m_bStateFlag);
    a.Flag(m_bHasPos);
    int x = 0, y = 0, z = 0;
    if (a.Good() && m_bHasPos)
    {
        a.Int(x, 16);
        a.Int(y, 16);
        a.Int(z, 14);
        a.Int(m_iDir, 4);
        if (a.Good())
        {
            m_vPos[0] = (float)(x - 9000);
            m_vPos[1] = (float)(y - 9000);
            m_vPos[2] = (float)(z - 3000);
        }
    }
    a.Flag(m_bHasPetPos);
    if (a.Good() && m_bHasPetPos)
    {
        a.Int(x, 16);
        a.Int(y, 16);
        a.Int(z, 14);
        a.Int(m_iPetDir, 4);
        if (a.Good())
        {
            m_vPetPos[0] = (float)(x - 9000);
            m_vPetPos[1] = (float)(y - 9000);
            m_vPetPos[2] = (float)(z - 3000);
        }
    }
    return a.Ok();
}

void TPrRegisterPlayerMsgs(GUtSerializableFactory& factory)
{
    factory.Register(new GUtSerialFactEntryT<TPrMsgSystemErrorMsg>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgCreatePlayer>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgBatchCreateCreature>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgBatchDeleteCreature>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgDeletePlayer>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgReviveResult>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgBecomeRobot>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgBecomeHuman>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgSendLoginCodeRslt>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgChangeRgnRsltStep1>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgChangeRgnRsltStep2>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgWearEquipmentResult>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgTakeOffEquipmentResult>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgShowEffect>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgOpenRobotRoomUi>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgCallClientMediaPlayer>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgFixRobotResult>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgNotifyItemRecord>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgBanPlayerInfo>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgOldPlayerDataList>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgOpenResetAttrUi>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgSetFightingParams>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgAddEffect>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgDelEffect>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgChatFilterData>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgSubLoadSkillRecastTime>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgSubLoadItemRecastTime>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgOpenChangeFormUI>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgResultChangeForm>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgOpenOptionUI>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgResultSetLimitOverSkill>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgOpenFormatting>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgResultFormatting>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgOpenMoneyBank>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgDepositResult>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgWithdrawResult>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgRefleshLoginBonusResult>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgAskLoginBonusResult>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgReceiveLoginBonusResult>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgOpenSynthesis>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgResultSynthesis>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgPlayerPosFace>);
}
