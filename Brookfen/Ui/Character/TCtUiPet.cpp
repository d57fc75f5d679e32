#include "Brookfen/Ui/Character/TCtUiPet.h"

#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"

TCtUiPet* TCtUiPet::StageWindow()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtGameUiSystem* pUi = pStage ? pStage->GetUISystem() : nullptr;
    return pUi ? dynamic_cast<TCtUiPet*>(pUi->Get(kScreenID)) : nullptr;
}
