#pragma once
// What the screens reach of the running game stage: its player system, the own player, its message line
// and the item table's rows; null (or nothing) without a stage.
#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"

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

// Item number 0 has no row.
inline const TIsItemTableEntry* ItemRow(int iItemNo)
{
    TIsItemTable* pTable = iItemNo != 0 ? GetItemTable() : nullptr;
    return pTable ? static_cast<const TIsItemTableEntry*>(pTable->FindEntry(iItemNo)) : nullptr;
}
} // namespace TCtUiStage
