/*
 * Sends the pay bank's three requests and turns their replies into changes on the bank and
 * confirmation screens. Taking an item out runs from the list to a confirmation and then the
 * hand-over, with the record's serial naming it in each step after the list. The entries live in
 * the bank screen alone, so a reply that reports a failure ends before that screen is changed.
 */
#include "Brookfen/Item/TCtPayBankSystem.h"

#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Ui/Trade/TCtUiPayBank.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "KLib/GDS/GDsStub.h"
#include "KLib/Utility/GUtCheckedFormat.h"

GUT_BEGIN_MSG_MAP(TCtPayBankSystem)
GUT_MSG_MAP_ENTRY(TPBIsMsgAskItemListReply, &TCtPayBankSystem::OnReplyItemList)
GUT_MSG_MAP_ENTRY(TPBIsMsgAskGetItemConfirmReply, &TCtPayBankSystem::OnReplyGetItemConfirm)
GUT_MSG_MAP_ENTRY(TPBIsMsgAskGetItemReply, &TCtPayBankSystem::OnReplyGetItem)
GUT_END_MSG_MAP()

TCtPayBankSystem::TCtPayBankSystem(GDsApp* pApp) : TCtItemServiceSystem(pApp, kFirstMsgID, kLastMsgID)
{
    TPBIsRegisterPayBankMessages(GetMsgFactory());
}

TCtPayBankSystem::~TCtPayBankSystem() = default;

TCtUiPayBank* TCtPayBankSystem::_Bank()
{
    // The cast makes a screen of another class look like a missing one; callers test for null.
    return dynamic_cast<TCtUiPayBank*>(_GetScreen(kBankScreen));
}

TCtUiPayBankConfirm* TCtPayBankSystem::_Confirm()
{
    return dynamic_cast<TCtUiPayBankConfirm*>(_GetScreen(kConfirmScreen));
}

void TCtPayBankSystem::RequestItemList()
{
    TPBIsMsgAskItemListRequest msg;
    _Send(&msg);
}

void TCtPayBankSystem::RequestGetItemConfirm(int iSerial)
{
    TPBIsMsgAskGetItemConfirmRequest msg;
    msg.m_iSerial = iSerial;
    _Send(&msg);
}

void TCtPayBankSystem::RequestGetItem(int iSerial)
{
    TPBIsMsgAskGetItemRequest msg;
    msg.m_iSerial = iSerial;
    _Send(&msg);
}

GUtString TCtPayBankSystem::GetResultText(int iResult)
{
    // The last value is true just for the rows whose default text holds a %s to be filled in.
    static const ResultRow kRows[] = {
        {1, 1639, "load error item.", false},   {2, 1640, "notting item.", false},
        {3, 1641, "not found item.", false},    {4, 1642, "inventory max.", false},
        {5, 1643, "%s short access time", true}, {6, 1646, "add item miss.", false},
        {7, 1657, "%s now maintenance.", true},
    };
    return _ResultText(iResult, kRows, 1636, "Special bank.");
}

bool TCtPayBankSystem::_Failed(int iResult)
{
    return _ShowFailure(GetResultText(iResult));
}

void TCtPayBankSystem::OnReplyItemList(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TPBIsMsgAskItemListReply*>(pMsg);
    TCtUiPayBank* pBank = _Bank();
    // Without a bank screen the reply is dropped before _Failed(), so its failure text is not
    // shown either.
    if (!pBank || _Failed(p->m_iResult))
        return;
    // Emptying first lets a second reply replace the entries instead of adding to them.
    pBank->ResetList();
    for (const TPBIsBankItem& i : p->m_vItems)
        pBank->AddEntry(i);
    pBank->SetListReady(TRUE);
    pBank->SortEntries();
    pBank->ShowPage();
    // The total may exceed the records sent: a total of 120 with 100 records calls
    // OnOverItemNum(), equal numbers do not.
    if ((uint32_t)p->m_vItems.size() < (uint32_t)p->m_iTotal)
        pBank->OnOverItemNum();
    p->m_vItems.clear();
}

void TCtPayBankSystem::OnReplyGetItemConfirm(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TPBIsMsgAskGetItemConfirmReply*>(pMsg);
    if (_Failed(p->m_iResult))
        return;
    if (TCtUiPayBankConfirm* pConfirm = _Confirm())
    {
        pConfirm->CloseUi();
        pConfirm->ShowConfirm(p->m_iItemID, p->m_iSerial);
    }
}

void TCtPayBankSystem::OnReplyGetItem(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TPBIsMsgAskGetItemReply*>(pMsg);
    if (_Failed(p->m_iResult))
        return;
    const TIsItemTableEntry* pRow = _ItemRow(p->m_iItemID);
    if (!pRow)
        return;
    _AddMessage(pRow->m_sName + _GameString(1638, " Has received."), 3);
    // The received line is already posted, so a missing bank screen costs only the list update.
    if (TCtUiPayBank* pBank = _Bank())
    {
        pBank->RemoveEntry(p->m_iSerial);
        pBank->OnEntryRemoved();
        pBank->SortEntries();
        pBank->ShowPage();
    }
}
