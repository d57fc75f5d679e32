/*
 * Connects the item services to the running game and turns service result codes into notice lines.
 * Screens and notices go through the current game stage, and messages go through the app's client;
 * while either is absent the call yields null or FALSE, or does nothing, so callers need no stage
 * check of their own. A service looks up its code with _ResultText and hands the text to
 * _ShowFailure, where an empty text means there is nothing to report.
 */
#include "Brookfen/Item/TCtItemServiceSystem.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/Utility/GUtCheckedFormat.h"

TCtUiBase* TCtItemServiceSystem::_GetScreen(int iID)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtGameUiSystem* pUI = pStage ? pStage->GetUISystem() : nullptr;
    return pUI ? pUI->Get(iID) : nullptr;
}

void TCtItemServiceSystem::_AddMessage(const GUtString& sText, int iKind)
{
    if (TCtGameStage* pStage = TCtGameStage::GameStage())
        pStage->AddMessage(sText, iKind);
}

GUtString TCtItemServiceSystem::_GameString(int iID, const char* pDefault)
{
    return GameString(iID, pDefault);
}

BOOL TCtItemServiceSystem::_Send(GUtMsg* pMsg)
{
    auto* pClient = dynamic_cast<TCtClient*>(GetApp());
    return pClient ? pClient->SendToCurrentStub(pMsg) : FALSE;
}

const TIsItemTableEntry* TCtItemServiceSystem::_ItemRow(int iItemNo)
{
    TIsItemTable* pTable = GetItemTable();
    return pTable ? static_cast<const TIsItemTableEntry*>(pTable->FindEntry(iItemNo)) : nullptr;
}

bool TCtItemServiceSystem::_ShowFailure(const GUtString& sResultText)
{
    if (sResultText.IsEmpty())
        return false;
    _AddMessage(sResultText, 3);
    return true;
}

GUtString TCtItemServiceSystem::_ResultText(int iResult, const ResultRow* pRows, size_t uRows, int iNameString,
                                            const char* pNameDefault)
{
    // The first row with the code wins, so a later duplicate is never reached. The service name is
    // looked up only when that row is a named one.
    for (size_t i = 0; i < uRows; ++i)
    {
        const ResultRow& r = pRows[i];
        if (r.iCode != iResult)
            continue;
        const GUtString sText = _GameString(r.iString, r.pDefault);
        if (!r.bNamed)
            return sText;
        const GUtString sName = _GameString(iNameString, pNameDefault);
        return GUtCheckedFormat(sText.c_str(), r.pDefault, 256, sName.c_str());
    }
    // An unlisted code gives an empty text, which _ShowFailure answers with false and no notice.
    return GUtString();
}
