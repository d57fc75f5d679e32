// The house's style and colour, its upgrade (a new time limit) and its growth level.
#include "Brookfen/House/TCtBuildAreaSystem.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/House/TCtHouse.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/Ui/House/TCtUiHouseStyleSelect.h"
#include "Brookfen/Ui/House/TCtUiHouseUpdate.h"
#include "Brookfen/House/THsBuildAreaSystem.h"
#include "Brookfen/House/THsHouseInfo.h"
#include "Brookfen/House/THsHouseSystemMsg.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "Brookfen/Data/TSnSceneFNTable.h"
#include "KLib/Utility/GUtCheckedFormat.h"
#include "KLib/Utility/GUtLog.h"

namespace
{
// Turns the seconds left until a house's time limit into whole days in IsHouseUpdateOpen.
const unsigned kSecondsPerDay = 86400;
// Days quoted in the text for result 8 when the tables have no update row for this house type and
// region.
const unsigned kDefaultUpdateWindow = 10;
const size_t kMaxText = 256;
} // namespace

// ---- seams ----------------------------------------------------------------------------------------------

BOOL TCtHouseSystem::_RegionUpdateClass(int& iClass)
{
    // The current region id leads to a scene row, and that row's city region id is the class the
    // update table is keyed by. With no common data or no row, iClass stays as it was, so callers
    // must test the return value first.
    TSnSceneFNTableEntry* pRow =
        g_pCommonData ? g_pCommonData->GetSceneFNEntry(g_pCommonData->m_iRegionID) : nullptr;
    if (!pRow)
        return FALSE;
    iClass = pRow->GetCityRegionID();
    return TRUE;
}

void TCtHouseSystem::_ShowStyleSelect(int iSize, int iMode, int iIndex, int iLevel)
{
    if (auto* p = dynamic_cast<TCtUiHouseStyleSelect*>(_GetScreen(kScreenStyleSelect)))
        p->Open(iSize, iMode, iIndex, iLevel);
}

void TCtHouseSystem::_OpenUpdateWindow(int iHouse, int iSize)
{
    if (auto* p = dynamic_cast<TCtUiHouseUpdate*>(_GetScreen(kScreenUpdate)))
        p->Open(iHouse, iSize);
}

void TCtHouseSystem::_ShowHouseLimitTime(TCtHouse* pHouse)
{
    if (pHouse)
        ShowHouseLimitTime(static_cast<uint32_t>(pHouse->GetLimitTime()));
}

// ---- helpers --------------------------------------------------------------------------------------------

BOOL TCtHouseSystem::_CheckOwner(TCtHouse* pHouse, const char* pFailFormat)
{
    TPrPlayer* pMe = _Me();
    if (pHouse->CheckHouseRight(pMe, THsHouse::kLevelOwner))
        return TRUE;
    // The format must take two integers, player id first and house id second; -1 stands in when
    // there is no own player. Passing nullptr makes the check silent, as the growth request and
    // the update result do.
    if (pFailFormat)
        debug_out.DisplayMsg(0, "HOUSE", pFailFormat, pMe ? pMe->GetOID() : -1, pHouse->GetHouseID());
    return FALSE;
}

// The house supplies only its type; the region half of the key comes from the common data's
// current region id. A null return is a normal outcome: IsHouseUpdateOpen then reports 0, and the
// update result falls back to the default window.
const THsHouseUpdateInfo* TCtHouseSystem::_RegionUpdateInfo(const TCtHouse* pHouse)
{
    int iClass = 0;
    if (!_RegionUpdateClass(iClass))
        return nullptr;
    return THsHouseStyleInfoSys::Inst()->GetUpdateInfo(pHouse->GetHouseType(), iClass);
}

GUtString TCtHouseSystem::_NotNormalText()
{
    return _GameString(354, "house is not in normal state");
}

// ---- style --------------------------------------------------------------------------------------------

void TCtHouseSystem::AskChangeHouseStyleUI(int iHouse)
{
    TCtHouse* pHouse = GetHouse(iHouse);
    if (!pHouse || !_CheckOwner(pHouse, "AskChangeHouseStyle_ player %d is not house(%d) owner"))
        return;
    // State 1 is the one state that lets a style or update request through; any other ends in the
    // message.
    if (pHouse->GetState() != 1)
    {
        _AddMessage(_NotNormalText(), 3);
        return;
    }
    // The size handed to the window comes from the build area, the level from the house, so
    // nothing opens while the area is unknown.
    THsBuildArea* pArea = m_pBuildAreas ? m_pBuildAreas->GetBuildArea(iHouse) : nullptr;
    if (pArea)
        _ShowStyleSelect(pArea->GetHouseType(), 1, iHouse, pHouse->GetHouseLv());
}

void TCtHouseSystem::AskChangeHouseStyle(int iHouse, int iStyle, int iColor)
{
    TCtHouse* pHouse = GetHouse(iHouse);
    if (!pHouse || !_CheckOwner(pHouse, "AskChangeHouseStyle_ player %d is not house(%d) owner"))
        return;
    if (pHouse->GetState() != 1)
    {
        _AddMessage(_NotNormalText(), 3);
        return;
    }
    // Picking the look the house already has ends here, without a message or a request.
    if (iStyle == pHouse->GetStyleType() && iColor == pHouse->GetColorType())
        return;
    THsHouseStyleInfoSys* pTables = THsHouseStyleInfoSys::Inst();
    // Colour 0 is the style's own look and needs no colour row.
    if (iColor > 0 && !pTables->GetColorTypeInfo(pHouse->GetHouseType(), iStyle, iColor))
        return;
    // Checked for colour 0 as well: style 3 with colour 0 needs only this row, while style 3 with
    // colour 2 needs its colour row too. The house type is part of both lookups.
    if (!pTables->GetStyleInfo(iStyle, pHouse->GetHouseType()))
        return;
    THsMsgAskChangeHouseStyle msg;
    msg.m_iHouseIndex = iHouse;
    msg.m_iStyle = iStyle;
    // Only the low byte is sent, so the value that goes out is between 0 and 255.
    msg.m_iColor = iColor & 0xff;
    _SendRequest(msg);
}

void TCtHouseSystem::OnNotifyChangeHouseStyle_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgNotifyChangeHouseStyle*>(pMsg);
    TCtHouse* pHouse = GetHouse(p->m_iHouseIndex);
    // An unknown house, or a style with no row for this house's type, leaves the current look in
    // place. ChangeStyle gets the table row, not the style number from the message.
    const THsHouseStyleInfo* pStyle =
        pHouse ? THsHouseStyleInfoSys::Inst()->GetStyleInfo(p->StyleType, pHouse->GetHouseType()) : nullptr;
    if (pStyle)
        pHouse->ChangeStyle(pStyle, p->m_ColorType);
}

// ---- upgrade ------------------------------------------------------------------------------------------

int TCtHouseSystem::IsHouseUpdateOpen(int iHouse)
{
    TCtHouse* pHouse = GetHouse(iHouse);
    const THsHouseUpdateInfo* pInfo = pHouse ? _RegionUpdateInfo(pHouse) : nullptr;
    if (!pInfo)
        return 0;
    const unsigned uNow = static_cast<unsigned>(_ServerTime());
    const unsigned uLimit = static_cast<unsigned>(pHouse->GetLimitTime());
    // Must come before the subtraction: both values are unsigned, so a limit one second in the
    // past would wrap to a huge number of days left. A limit equal to the present still passes,
    // with 0 days left.
    if (uNow > uLimit)
        return 0;
    // Division drops the part day. With m_iLimitDays at 10, 863999 seconds left give 9 and the
    // update is open; 864000 give 10 and it is still closed.
    return (uLimit - uNow) / kSecondsPerDay < static_cast<unsigned>(pInfo->m_iLimitDays) ? 1 : 0;
}

void TCtHouseSystem::AskUpdateHouseUI(int iHouse)
{
    TCtHouse* pHouse = GetHouse(iHouse);
    if (!pHouse)
        return;
    // Only logged: the server answers a non-owner with its own refusal.
    _CheckOwner(pHouse, "AskUpdateHouseUI player %d is not house(%d) owner");
    if (pHouse->GetState() != 1)
    {
        _AddMessage(_NotNormalText(), 3);
        return;
    }
    if (THsBuildArea* pArea = m_pBuildAreas ? m_pBuildAreas->GetBuildArea(iHouse) : nullptr)
        _OpenUpdateWindow(iHouse, pArea->GetHouseType());
}

void TCtHouseSystem::AskUpdateHouse(int iHouse, int iFlag)
{
    TCtHouse* pHouse = GetHouse(iHouse);
    if (!pHouse)
        return;
    _CheckOwner(pHouse, "AskUpdateHouse player %d is not house(%d) owner");
    if (pHouse->GetState() != 1)
    {
        _AddMessage(_NotNormalText(), 3);
        return;
    }
    THsMsgAskUpdateHouse msg;
    msg.m_iHouseIndex = iHouse;
    // Only the low byte of the flag is compared, and only 1 asks for the upgrade: 1 and 257 send
    // 1, while 0 and 2 send 0.
    msg.m_iUpgrade = (iFlag & 0xff) == 1 ? 1 : 0;
    _SendRequest(msg);
}

void TCtHouseSystem::OnAskUpdateHouseResult_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgAskUpdateHouseResult*>(pMsg);
    TCtHouse* pHouse = GetHouse(p->m_iHouseIndex);
    if (!pHouse)
        return;
    // Used only by the text for result 8; the region's own number of days replaces it when there
    // is a row.
    unsigned uWindow = kDefaultUpdateWindow;
    if (const THsHouseUpdateInfo* pInfo = _RegionUpdateInfo(pHouse))
        uWindow = static_cast<unsigned>(pInfo->m_iLimitDays);
    // Other accounts stop here, so neither the new limit nor a text reaches them through this
    // handler.
    if (pHouse->GetOwnerAccount() != _OwnAccount())
        return;
    if (p->m_iResult == 0)
    {
        // Stored before the display call, because _ShowHouseLimitTime reads the limit back from
        // the house. It is kept even when the owner check below fails; that check only decides
        // whether the player is told.
        pHouse->SetLimitTime(p->LimitTime);
        if (_CheckOwner(pHouse, nullptr))
        {
            _AddMessage(_GameString(1385, "house update success."), 3);
            _ShowHouseLimitTime(pHouse);
        }
        return;
    }
    GUtString sText;
    switch (p->m_iResult)
    {
    case 3:
        sText = _GameString(1386, "this house update is web only.");
        break;
    case 5:
        sText = _GameString(1387, "this house update is owner only.");
        break;
    case 7:
        sText = _GameString(1388, "this house is already limit.");
        break;
    case 8:
    {
        const char* pDefault = "this house is not update limit rest %u days.";
        // The default text goes into both calls, so its conversions have to fit the argument: one
        // %u for the unsigned uWindow. The same pairing holds for the other formatted texts here.
        sText = GUtCheckedFormat(_GameString(1389, pDefault).c_str(), pDefault, kMaxText, uWindow);
        break;
    }
    case 9:
        sText = _GameString(1390, "fail in ap.");
        break;
    case 11:
        sText = _GameString(1391, "fail in item.");
        break;
    // Result codes without a text of their own are shown by number, so the player can still quote
    // them.
    default:
    {
        const char* pDefault = "house update failed[%u].";
        sText = GUtCheckedFormat(_GameString(1392, pDefault).c_str(), pDefault, kMaxText,
                                 static_cast<unsigned>(p->m_iResult));
        break;
    }
    }
    _AddMessage(sText, 3);
}

// ---- growth ---------------------------------------------------------------------------------------------

int TCtHouseSystem::AskHouseGrowthLvUp(int iHouse)
{
    // Returns 1 only when a request was sent. An unknown house, a player who is not the owner, a
    // missing growth row and too little AP all give 0, and only the last shows a message.
    TCtHouse* pHouse = GetHouse(iHouse);
    if (!pHouse || !_CheckOwner(pHouse, nullptr))
        return 0;
    // The row of the present level holds the AP needed to leave it, so a level 4 house is checked
    // against row 4, not row 5.
    const THsHouseGrowthInfo* pRow =
        THsHouseStyleInfoSys::Inst()->GetGrowthInfo(pHouse->GetHouseType(), pHouse->GetHouseLv());
    if (!pRow)
        return 0;
    TPrPlayer* pMe = _Me();
    // Having exactly the needed AP is enough. A missing own player is treated like too little AP
    // and gives the same message.
    if (!pMe || static_cast<unsigned>(pRow->m_iNextLvAP) > static_cast<unsigned>(pMe->GetAttr(4)))
    {
        _AddMessage(_GameString(1909, "AP too Low!"), 3);
        return 0;
    }
    THsMsgAskHouseGrowthLvUp msg;
    msg.m_iHouseIndex = iHouse;
    _SendRequest(msg);
    return 1;
}

void TCtHouseSystem::OnResultHouseGrowthLvUp_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgResultHouseGrowthLvUp*>(pMsg);
    TCtHouse* pHouse = GetHouse(p->m_iHouseIndex);
    if (!pHouse)
        return;
    // One field carries two meanings: a positive value is the level reached, while 0, -1 and -2
    // are reasons for failure.
    const int iLv = p->m_iResult;
    // Done before the account check, so a client that knows the house but does not own it also
    // gets the new level. Only the low byte is stored.
    if (iLv > 0)
        pHouse->SetHouseLv(iLv & 0xff);
    if (pHouse->GetOwnerAccount() != _OwnAccount())
        return;
    switch (iLv)
    {
    case -2:
        _AddMessage(_GameString(1909, "AP too Low!"), 3);
        return;
    case -1:
        _AddMessage(_GameString(1908, "Lv Limit!"), 3);
        return;
    case 0:
        _AddMessage(_GameString(371, "HouseLv Error!"), 3);
        return;
    default:
        break;
    }
    // Negative codes other than -1 and -2 fall through the switch and end here without a text.
    if (iLv < 0)
        return;
    _AddMessage(_GameString(1888, "Success!"), 3);
    THsHouseStyleInfoSys* pTables = THsHouseStyleInfoSys::Inst();
    // The gains are worked out from the tables, not sent: a result of 5 compares rows 4 and 5. If
    // either row is missing, the player sees only the success text.
    const THsHouseGrowthInfo* pOld = pTables->GetGrowthInfo(pHouse->GetHouseType(), iLv - 1);
    const THsHouseGrowthInfo* pNew = pTables->GetGrowthInfo(pHouse->GetHouseType(), iLv);
    if (!pOld || !pNew)
        return;
    // Reports the difference, not the new total, and stays silent when nothing changed: 10 items
    // before and 12 now read as "InsideAdd: 2".
    auto added = [&](int iID, const char* pDefault, int iOld, int iNew)
    {
        if (iOld != iNew)
            _AddMessage(GUtCheckedFormat(_GameString(iID, pDefault).c_str(), pDefault, kMaxText, iNew - iOld),
                        3);
    };
    added(1889, "InsideAdd: %d", pOld->m_iInsideItemNo, pNew->m_iInsideItemNo);
    added(1890, "OutsideAdd: %d", pOld->m_iOutsideItemNo, pNew->m_iOutsideItemNo);
    added(1891, "BoxAdd: %d", pOld->m_iBoxNo, pNew->m_iBoxNo);
    // These last three texts carry no number; they appear whenever the two rows differ in that
    // field.
    if (pOld->m_bRebornPoint != pNew->m_bRebornPoint)
        _AddMessage(_GameString(1892, "RebornPoint"), 3);
    if (pOld->m_bSellItem != pNew->m_bSellItem)
        _AddMessage(_GameString(1893, "SellItem"), 3);
    if (pOld->m_iAddColorNum != pNew->m_iAddColorNum)
        _AddMessage(_GameString(1894, "AddColor"), 3);
}
