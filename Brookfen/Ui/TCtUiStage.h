#pragma once
// What the screens reach of the running game stage: its player system, the own player, its message line
// and the item table's rows; null (or nothing) without a stage.
#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"

namespace TCtUiStage
{
inline TCtPlayerSystem* Players()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetPlayerSystem() : nullptr;
}

inline TCtMe* Me()
{
    TCtPlayerSystem* pPlayers = Players();
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

inline void Message(const GUtString& sText, int iType = 3)
{
    if (TCtGameStage* pStage = TCtGameStage::GameStage())
        pStage->AddMessage(sText, iType);
}

// The screen's own UI system, else the stage's.
inline TCtUiSystem* UiSystem(TCtUiSystem* pOwn)
{
    if (pOwn)
        return pOwn;
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetUISystem() : nullptr;
}

// A modal screen: lock mode with the input given to screen iScreen and 3D picking off; or both released.
inline void LockScreen(TCtUiSystem* pUI, int iScreen, BOOL bOn)
{
    if (pUI && bOn)
        pUI->SetExclusiveUI(iScreen);
    if (pUI)
        pUI->SetLockMode(bOn);
    TCtGameStage* pStage = TCtGameStage::GameStage();
    if (TCt3DControl* pControl = pStage ? pStage->Get3DControl() : nullptr)
        pControl->EnablePick(bOn ? 0 : 1);
}

// Item number 0 has no row.
inline const TIsItemTableEntry* ItemRow(int iItemNo)
{
    TIsItemTable* pTable = iItemNo != 0 ? GetItemTable() : nullptr;
    return pTable ? static_cast<const TIsItemTableEntry*>(pTable->FindEntry(iItemNo)) : nullptr;
}
} // namespace TCtUiStage
