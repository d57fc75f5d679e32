/*
 * Trades three kinds of request and reply with the server and keeps the answers in two maps keyed
 * by box id, one for boxes and one for prizes. The box list comes first: its reply fills the boxes
 * and at once asks for the prizes of the lowest id. A prize request or a draw for a box not yet in
 * the map is dropped. Each reply looks the screen up afresh, so the maps fill even while it is
 * closed, but a draw's answer is ignored then.
 */
#include "Brookfen/Item/TCtFortuneSystem.h"

#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Ui/Trade/TCtUiFortune.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "KLib/GDS/GDsStub.h"
#include "KLib/Utility/GUtCheckedFormat.h"

#include <string>

GUT_BEGIN_MSG_MAP(TCtFortuneSystem)
GUT_MSG_MAP_ENTRY(TFortuneMsgAskRepRCGetFirst, &TCtFortuneSystem::OnReplyGetFirst)
GUT_MSG_MAP_ENTRY(TFortuneMsgAskRepRCGetItemList, &TCtFortuneSystem::OnReplyGetItemList)
GUT_MSG_MAP_ENTRY(TFortuneMsgAskRepRCChallenge, &TCtFortuneSystem::OnReplyChallenge)
GUT_END_MSG_MAP()

TCtFortuneSystem::TCtFortuneSystem(GDsApp* pApp) : TCtItemServiceSystem(pApp, kFirstMsgID, kLastMsgID)
{
    TFortuneRegisterMessages(GetMsgFactory());
}

TCtFortuneSystem::~TCtFortuneSystem() = default;

int TCtFortuneSystem::_CountOwnItems(int iItemNo)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtItemSystem* pItems = pStage ? pStage->GetItemSystem() : nullptr;
    if (!pItems)
        return -1;
    const TIsItemList copy = pItems->GetInventory();
    return TCtItemSystem::GetItemCount(copy, iItemNo);
}

// Null when the screen is not there or is of another class, so each reply handler must test it.
TCtUiFortune* TCtFortuneSystem::_Screen()
{
    return dynamic_cast<TCtUiFortune*>(_GetScreen(kFortuneScreen));
}

void TCtFortuneSystem::RequestGetFirst()
{
    // An empty map is what marks the list as not fetched yet.
    if (!m_Boxes.empty())
        return;
    TFortuneMsgAskReqCRGetFirst msg;
    _Send(&msg);
}

void TCtFortuneSystem::RequestGetItemList(int iBoxID)
{
    auto it = m_Boxes.find(iBoxID);
    if (it == m_Boxes.end())
        return;
    TFortuneMsgAskReqCRGetItemList msg;
    msg.m_iBoxID = iBoxID;
    msg.m_iVersion = it->second.m_iVersion;
    _Send(&msg);
}

bool TCtFortuneSystem::RequestChallenge(int iBoxID, int iButton)
{
    auto it = m_Boxes.find(iBoxID);
    // A box whose prize replies were all empty has no entry in m_Prizes and is refused too. The
    // need item is not checked here; that is CanChallenge's part.
    if (it == m_Boxes.end() || !m_Prizes.count(iBoxID))
        return false;
    TFortuneMsgAskReqCRChallenge msg;
    msg.m_iBoxID = iBoxID;
    msg.m_iVersion = it->second.m_iVersion;
    msg.m_iButton = iButton;
    return _Send(&msg) != FALSE;
}

TFortuneBoxInfo TCtFortuneSystem::GetBoxInfo(int iBoxID) const
{
    auto it = m_Boxes.find(iBoxID);
    return it == m_Boxes.end() ? TFortuneBoxInfo() : it->second;
}

// Leaves out as it was when no prizes are cached, so pass an empty vector.
void TCtFortuneSystem::GetPrizeList(int iBoxID, std::vector<TFortunePrize>& out) const
{
    auto it = m_Prizes.find(iBoxID);
    if (it != m_Prizes.end())
        out = it->second;
}

bool TCtFortuneSystem::CanChallenge(int iBoxID)
{
    auto it = m_Boxes.find(iBoxID);
    if (it == m_Boxes.end())
        return false;
    const int iCount = _CountOwnItems(it->second.m_iNeedItemID);
    if (iCount < 0)
        return false;
    return iCount >= (int)it->second.m_iNeedCount;
}

GUtString TCtFortuneSystem::GetResultText(int iResult)
{
    static const ResultRow kRows[] = {
        {1, 1657, "%s is maintenance.", true},
        {2, 1675, "fortune box info load error.", false},
        {3, 1676, "fortune box item list load error.", false},
        {4, 1677, "fortune box need item not found.", false},
        {5, 1678, "fortune box need item delete error.", false},
        {6, 1679, "fortune box add item error.", false},
        {7, 1680, "fortune box update.", false},
    };
    return _ResultText(iResult, kRows, 1673, "lucky fortune box.");
}

bool TCtFortuneSystem::_Failed(int iResult)
{
    return _ShowFailure(GetResultText(iResult));
}

void TCtFortuneSystem::OnReplyGetFirst(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TFortuneMsgAskRepRCGetFirst*>(pMsg);
    if (_Failed(p->m_iResult))
        return;
    for (const auto& kv : p->m_Boxes)
        m_Boxes[kv.first] = kv.second; // the reply carries version 0
    // RequestGetItemList looks the box up in m_Boxes, so this must follow the copy above. It also
    // has to read p->m_Boxes before the clear below.
    if (!p->m_Boxes.empty())
        RequestGetItemList(p->m_Boxes.begin()->first);
    if (TCtUiFortune* pScreen = _Screen())
    {
        pScreen->RefreshKindTabs();
        p->m_Boxes.clear();
    }
}

void TCtFortuneSystem::OnReplyGetItemList(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TFortuneMsgAskRepRCGetItemList*>(pMsg);
    if (_Failed(p->m_iResult))
        return;
    // Stored even when the reply has no prizes; later list requests and challenges send it back.
    m_Boxes[p->m_iBoxID].m_iVersion = p->m_iVersion;
    if (!p->m_vPrizes.empty())
        m_Prizes[p->m_iBoxID] = p->m_vPrizes;
    if (TCtUiFortune* pScreen = _Screen())
    {
        pScreen->SetScroll(0);
        pScreen->RefreshPrizeList();
        p->m_vPrizes.clear();
    }
}

void TCtFortuneSystem::OnReplyChallenge(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TFortuneMsgAskRepRCChallenge*>(pMsg);
    // Looked up before the result is tested: with no screen even a failure goes unreported.
    TCtUiFortune* pScreen = _Screen();
    if (!pScreen)
        return;
    // Every answer that shows no prize ends the screen's wait.
    if (_Failed(p->m_iResult))
    {
        pScreen->SetWaiting(FALSE);
        return;
    }
    const int iItemID = p->m_Prize.m_iItemID;
    // Item id 0 skips the table lookup and ends like an id with no row.
    const TIsItemTableEntry* pRow = iItemID ? _ItemRow(iItemID) : nullptr;
    if (!pRow)
    {
        pScreen->SetWaiting(FALSE);
        return;
    }
    // A prize named Rope with count 3 reads 「Rope」 x 3 が 出てきた！
    GUtString s = SystemText("「");
    s += pRow->m_sName;
    s += SystemText("」");
    s += " x ";
    s += std::to_string(p->m_Prize.m_iCount).c_str();
    s += SystemText(" が 出てきた！");
    pScreen->ShowPrize(iItemID, s);
}
