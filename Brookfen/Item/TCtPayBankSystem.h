#pragma once
// The pay bank, where bought items wait until they are taken out one at a time: the list, a confirmation
// of one record, then the hand-over. The list lives in the bank screen. Enabled by its first OnInitialize.
#include "Brookfen/Item/TCtPayBankSystemMsg.h"
#include "Brookfen/Item/TCtItemServiceSystem.h"
#include "KLib/Utility/GUtMsgHandler.h"

class TCtUiBase;
class TCtUiPayBank;
class TCtUiPayBankConfirm;
class TIsItemTableEntry;

class TCtPayBankSystem : public TCtItemServiceSystem
{
    GUT_DECLARE_MSG_MAP(TCtPayBankSystem)

  public:
    enum
    {
        kFirstMsgID = 14612,
        kLastMsgID = 14740,
        kBankScreen = 97,
        kConfirmScreen = 98,
    };

    explicit TCtPayBankSystem(GDsApp* pApp);
    ~TCtPayBankSystem() override;


    void RequestItemList();
    void RequestGetItemConfirm(int iSerial);
    void RequestGetItem(int iSerial);
    // Empty for success and unknown codes.
    GUtString GetResultText(int iResult);

    void OnReplyItemList(GUtMsg* pMsg, GUtMsgSource);
    void OnReplyGetItemConfirm(GUtMsg* pMsg, GUtMsgSource);
    void OnReplyGetItem(GUtMsg* pMsg, GUtMsgSource);

  private:
    bool _Failed(int iResult);
    TCtUiPayBank* _Bank();
    TCtUiPayBankConfirm* _Confirm();
};
