/*
 * Keeps three lists in step: the ids of waiting tips, the ids of seen tips and one state character
 * per tip, '2' for waiting and '1' for seen. The server's state text fills them; after that,
 * levels, region messages and events go through MatchTips, which adds the matching rows to the
 * waiting list and sends the whole text back. ShowNextTip takes a tip from the back of the waiting
 * list and moves it to the seen list. Nothing is matched or sent until a set-data message arrives
 * with the mode "Past".
 */
#include "Brookfen/Event/TCtNewPlayerTipSystem.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Event/TCtNewPlayerTipMsg.h"
#include "Brookfen/Event/TCtUiNewPlayerTip.h"
#include "KLib/GDS/GDsStub.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtSerializable.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace
{
// Plain decimal text without padding, because ids and trigger values are compared as text: level 7
// equals a trigger cell "7" but not "07".
GUtString IDText(int i)
{
    GUtString s;
    s.Printf("%d", i);
    return s;
}

// A row with too few cells reads as empty text. The fallback is static because a reference to it
// is returned; the index must not be negative.
const GUtString& Text(const TCtNewPlayerTipTableEntry& row, int i)
{
    static const GUtString sEmpty;
    return i < static_cast<int>(row.m_saText.size()) ? row.m_saText[i] : sEmpty;
}
} // namespace

TCtNewPlayerTipSystem::TCtNewPlayerTipSystem(GDsApp* pApp)
    : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID), GUtEventHandler(TRUE)
{
    RegisterMsg(new GUtSerialFactEntryT<TMegSetData>);
    RegisterMsg(new GUtSerialFactEntryT<TMegSendMessageFromRegion>);
}

TCtNewPlayerTipSystem::~TCtNewPlayerTipSystem() = default;

void TCtNewPlayerTipSystem::OnInitialize()
{
    Enable();
}

GUT_BEGIN_MSG_MAP(TCtNewPlayerTipSystem)
GUT_MSG_MAP_ENTRY(TMegSetData, &TCtNewPlayerTipSystem::OnSetData)
GUT_MSG_MAP_ENTRY(TMegSendMessageFromRegion, &TCtNewPlayerTipSystem::OnSendMessageFromRegion)
GUT_END_MSG_MAP()

void TCtNewPlayerTipSystem::ApplySetData(const TMegSetData& data)
{
    // Taken over in either mode, so the player's choice is known even while the system is
    // inactive.
    m_bEnabled = data.m_bEnabled != FALSE;
    if (data.m_sMode != "Past")
    {
        m_bActive = false;
        return;
    }
    m_bActive = true;
    m_vPendingTips.clear();
    m_vSeenTips.clear();
    m_vTipStates.clear();
    const int iRows = _TableSize();
    // With three rows or more, "021" leaves tip 0 in no list, makes tip 1 waiting and tip 2 seen.
    const std::string s = data.m_sState.c_str();
    for (size_t i = 0; i < s.size(); ++i)
    {
        // Positions past the table keep their character for the server but name no tip here.
        if (static_cast<int>(i) < iRows)
        {
            if (s[i] == '1')
                m_vSeenTips.push_back(IDText(static_cast<int>(i)));
            else if (s[i] == '2')
                m_vPendingTips.push_back(IDText(static_cast<int>(i)));
        }
        m_vTipStates.push_back(GUtString(std::string(1, s[i]).c_str()));
    }
    _PadStates();
}

// After a "Past" reload this gives back the server's text, lengthened with "0" when it had fewer
// characters than the table has rows.
GUtString TCtNewPlayerTipSystem::StateText() const
{
    std::string s;
    for (const GUtString& c : m_vTipStates)
        s += c.c_str();
    return GUtString(s.c_str());
}

void TCtNewPlayerTipSystem::OnSetData(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TMegSetData*>(pMsg);
    ApplySetData(*p);
    if (!m_bActive)
        return;
    // The level is matched at once instead of at the next level change. Tips the state text
    // already marked as waiting also make this true, so the button comes back for them.
    if (MatchTips(IDText(p->m_iLevel)))
        SetTipButton(true);
}

void TCtNewPlayerTipSystem::OnSendMessageFromRegion(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TMegSendMessageFromRegion*>(pMsg);
    if (MatchTips(IDText(p->m_iValue)))
        SetTipButton(true);
}

int TCtNewPlayerTipSystem::OnEvent(GUtEvent* pEvent)
{
    if (!pEvent)
        return 0;
    // Events 3 and 4 match the rows whose trigger cell is "-1". As with the other sources, tips
    // left waiting from earlier are enough to show the button again.
    bool bDue = false;
    if (pEvent->EventID == kLevelEvent)
        bDue = MatchTips(IDText(static_cast<int>(pEvent->argu1)));
    else if (pEvent->EventID == 3 || pEvent->EventID == 4)
        bDue = MatchTips("-1");
    if (bDue)
        SetTipButton(true);
    return 0;
}

// The value is compared with the trigger cell whatever its source, so "5" may come from a level or
// a region message. True means that something is waiting, not that this call added it, and the
// waiting states are sent each time.
bool TCtNewPlayerTipSystem::MatchTips(const GUtString& sValue)
{
    if (!m_bActive)
        return false;
    const int iRows = _TableSize();
    // An id in either list is not added again, so a seen tip does not return and a waiting one is
    // not doubled.
    auto add = [this](const GUtString& sID)
    {
        if (!_Contains(m_vPendingTips, sID) && !_Contains(m_vSeenTips, sID))
            m_vPendingTips.push_back(sID);
    };
    for (int i = 0; i < iRows; ++i)
    {
        const TCtNewPlayerTipTableEntry* pRow = _Row(i);
        if (!pRow)
            continue;
        const GUtString& sKind = Text(*pRow, 1);
        const GUtString& sCompare = Text(*pRow, 2);
        const GUtString& sTrigger = Text(*pRow, 3);
        // Only "EQUAL" rows can match; a missing comparison cell rules the row out as well.
        if (sCompare == "NEVER" || sCompare != "EQUAL")
            continue;
        const GUtString sID = IDText(i);
        if (sKind == "LEVEL")
        {
            if (sTrigger == "0")
            {
                // A level row with trigger "0" is due for any value. Its id is remembered so that
                // ShowNextTip can prefer it; with several such rows the last one in the table
                // wins.
                m_sFirstTip = sID;
                add(sID);
            }
            else if (sTrigger == sValue)
                add(sID);
        }
        else if ((sKind == "MESSAGE" || sKind == "TRIGGER") && sTrigger == sValue)
            add(sID);
    }
    if (m_vPendingTips.empty())
        return false;
    SendPendingTips();
    return true;
}

void TCtNewPlayerTipSystem::SendPendingTips()
{
    _SendStates(m_vPendingTips, "2");
}

void TCtNewPlayerTipSystem::SendSeenTips()
{
    _SendStates(m_vSeenTips, "1");
}

// Writes the state into the position of each id, then sends the whole text. Showing tip 1 turns
// "020" into "010". Ids without a position are skipped, and an empty list sends nothing.
void TCtNewPlayerTipSystem::_SendStates(const std::deque<GUtString>& ids, const char* pState)
{
    if (!m_bActive)
        return;
    for (const GUtString& sID : ids)
    {
        const int i = std::atoi(sID.c_str());
        if (i >= 0 && i < static_cast<int>(m_vTipStates.size()))
            m_vTipStates[i] = pState;
    }
    if (ids.empty())
        return;
    TMegUpdateData msg;
    msg.m_iPlayerID = m_iPlayerID;
    msg.m_sState = StateText();
    _Send(&msg);
}

void TCtNewPlayerTipSystem::ShowNextTip()
{
    if (m_vPendingTips.empty())
        return;
    // Tips are taken from the back, so the first tip is moved there: waiting 3, 0, 5 with first
    // tip 0 becomes 3, 5, 0, and tip 0 is shown. Otherwise the latest addition comes first.
    auto it = std::find(m_vPendingTips.begin(), m_vPendingTips.end(), m_sFirstTip);
    if (it != m_vPendingTips.end())
    {
        m_vPendingTips.erase(it);
        m_vPendingTips.push_back(m_sFirstTip);
    }
    const GUtString sID = m_vPendingTips.back();
    if (!ShowTip(std::atoi(sID.c_str())))
    {
        // Kept waiting it would come back on every click and hold back the tips behind it; the server
        // still has it as waiting.
        debug_out.DisplayMsg(0, "", "TCtNewPlayerTipSystem: tip %s cannot be shown, dropped", sID.c_str());
        m_vPendingTips.pop_back();
        if (m_vPendingTips.empty())
            SetTipButton(false);
        return;
    }
    // The id has to be in the seen list before SendSeenTips, which reads that list and overwrites
    // the waiting mark.
    m_vSeenTips.push_back(sID);
    SendSeenTips();
    // The button goes away after each shown tip even if others wait; the next successful match or
    // ShowButtonIfPending brings it back.
    SetTipButton(false);
    m_vPendingTips.pop_back();
}

// False means the row is missing, its display kind is unknown or it has nothing to show. With tips
// switched off a valid row still returns true without opening a screen, so ShowNextTip counts it
// as seen.
bool TCtNewPlayerTipSystem::ShowTip(int iTipID)
{
    const TCtNewPlayerTipTableEntry* pRow = _Row(iTipID);
    if (!pRow)
        return false;
    const GUtString& sShow = Text(*pRow, 4);
    const GUtString& sText = Text(*pRow, 5);
    if (sShow == "PIC")
    {
        bool bAny = false;
        // Cells 5 to 12 name up to eight pictures; empty cells between them are allowed.
        for (int i = 5; i <= 12; ++i)
        {
            const GUtString& sName = Text(*pRow, i);
            if (sName.IsEmpty())
                continue;
            // Names come from the data table and must stay inside the image folder.
            if (!TCtIsSafeFileName(sName) || sName == "..")
            {
                debug_out.DisplayMsg(0, "", "TCtNewPlayerTipSystem: tip %d picture name %s refused", iTipID,
                                     sName.c_str());
                continue;
            }
            // The call stands on the left of the || so that it runs for each name; the other way
            // round, adding would stop after the first success.
            bAny = _AddPicture(sName) || bAny;
        }
        if (!bAny)
            return false;
        if (m_bActive && m_bEnabled)
            _OpenPictures();
        return true;
    }
    if (sShow == "TEXT")
    {
        if (sText.IsEmpty())
            return false;
        _ShowText(sText);
        return true;
    }
    if (sShow == "TEXT_BY_TABLE")
    {
        if (sText.IsEmpty())
            return false;
        // Here the cell holds a string id, not the text: "12" shows game string 12.
        _ShowText(_GameString(std::atoi(sText.c_str())));
        return true;
    }
    return false;
}

void TCtNewPlayerTipSystem::_ShowText(const GUtString& sText)
{
    if (m_bActive && m_bEnabled)
        _OpenText(sText);
}

void TCtNewPlayerTipSystem::EnableTips()
{
    // Set before the button call below, which does nothing while tips are disabled.
    m_bEnabled = true;
    if (!m_bActive)
        return;
    TMegUpdateEnable msg;
    msg.m_bEnabled = TRUE;
    msg.m_iPlayerID = m_iPlayerID;
    _Send(&msg);
    if (!m_vPendingTips.empty())
        SetTipButton(true);
}

void TCtNewPlayerTipSystem::DisableTips()
{
    // Must come before the flag is cleared, or SetTipButton would ignore the call and the button
    // would stay on screen.
    SetTipButton(false);
    m_bEnabled = false;
    if (!m_bActive)
        return;
    TMegUpdateEnable msg;
    msg.m_bEnabled = FALSE;
    msg.m_iPlayerID = m_iPlayerID;
    _Send(&msg);
}

void TCtNewPlayerTipSystem::ShowButtonIfPending()
{
    if (!m_vPendingTips.empty())
        SetTipButton(true);
}

// Hiding is subject to the same condition as showing, so callers that switch a flag off have to
// hide the button first.
void TCtNewPlayerTipSystem::SetTipButton(bool bShow)
{
    if (m_bActive && m_bEnabled)
        _SetButtonVisible(bShow);
}

bool TCtNewPlayerTipSystem::_Contains(const std::deque<GUtString>& ids, const GUtString& sID)
{
    return std::find(ids.begin(), ids.end(), sID) != ids.end();
}

const TCtNewPlayerTipTableEntry* TCtNewPlayerTipSystem::_Row(int iTipID)
{
    const TCtNewPlayerTipTable* pTable = _Table();
    return pTable ? static_cast<const TCtNewPlayerTipTableEntry*>(pTable->FindEntry(iTipID)) : nullptr;
}

int TCtNewPlayerTipSystem::_TableSize()
{
    // Without a table there are no rows: matching adds nothing and the states are not padded.
    const TCtNewPlayerTipTable* pTable = _Table();
    return pTable ? pTable->Size() : 0;
}

void TCtNewPlayerTipSystem::_PadStates()
{
    // One position per row, so a short state text from the server still indexes every tip.
    while (static_cast<int>(m_vTipStates.size()) < _TableSize())
        m_vTipStates.push_back("0");
}

// ---------------------------------------------------------------------------------------------------------
// Reaching the table, the link and the screens.

const TCtNewPlayerTipTable* TCtNewPlayerTipSystem::_Table()
{
    return g_pCommonData ? &g_pCommonData->m_NewPlayerTipTable : nullptr;
}

// FALSE when the application is not a TCtClient. The callers here do not look at the result, so
// the local states change even if the message did not go out.
BOOL TCtNewPlayerTipSystem::_Send(GUtMsg* pMsg)
{
    auto* pClient = dynamic_cast<TCtClient*>(GetApp());
    return pClient ? pClient->SendToCurrentStub(pMsg) : FALSE;
}

GUtString TCtNewPlayerTipSystem::_GameString(int iID)
{
    return GameString(iID, "");
}

TCtUiBase* TCtNewPlayerTipSystem::_GetScreen(int iID)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtGameUiSystem* pUI = pStage ? pStage->GetUISystem() : nullptr;
    return pUI ? pUI->Get(iID) : nullptr;
}

void TCtNewPlayerTipSystem::_SetButtonVisible(bool bShow)
{
    if (TCtUiBase* p = _GetScreen(TCTGAMEUISYSTEM_NEW_PLAYER_TIP_BUTTON))
        p->Visible(bShow ? TRUE : FALSE, TRUE);
}

bool TCtNewPlayerTipSystem::_AddPicture(const GUtString& sName)
{
    // A missing screen, or one of another type, counts as a picture not added, which can make
    // ShowTip fail.
    auto* p = dynamic_cast<TCtUiNewPlayerTipByPic*>(_GetScreen(TCTGAMEUISYSTEM_NEW_PLAYER_TIP_BY_PIC));
    if (!p)
        return false;
    p->AddPicture(sName);
    return true;
}

void TCtNewPlayerTipSystem::_OpenPictures()
{
    if (TCtUiBase* p = _GetScreen(TCTGAMEUISYSTEM_NEW_PLAYER_TIP_BY_PIC))
        p->ShowUi();
}

void TCtNewPlayerTipSystem::_OpenText(const GUtString& sText)
{
    if (auto* p = dynamic_cast<TCtUiNewPlayerTipByText*>(_GetScreen(TCTGAMEUISYSTEM_NEW_PLAYER_TIP_BY_TEXT)))
    {
        p->SetText(sText);
        p->ShowUi();
    }
}
