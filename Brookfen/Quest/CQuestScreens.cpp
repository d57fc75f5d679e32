/*
 * Looks up the quest log, dialog list and dialog through one shared template that goes from the
 * quest system to the UI system to the screen.
 */
#include "Brookfen/Quest/CQuestScreens.h"

#include "Brookfen/Quest/TCtQuestSystem.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Quest/TCtUiQuestDialog.h"
#include "Brookfen/Quest/TCtUiQuestDialogList.h"
#include "Brookfen/Quest/TCtUiQuestLog.h"

namespace Quest
{
namespace
{
// The dynamic_cast also gives null when the id belongs to a screen of another class, so T and the
// id must be changed together.
template <class T> T* FindScreen(TCtQuestSystem* pSystem, int iScreenID)
{
    TCtGameUiSystem* pUI = pSystem ? pSystem->GetUISystem() : nullptr;
    return pUI ? dynamic_cast<T*>(pUI->Get(iScreenID)) : nullptr;
}
} // namespace

TCtUiQuestLog* FindQuestLog(TCtQuestSystem* pSystem)
{
    return FindScreen<TCtUiQuestLog>(pSystem, TCtQuestSystem::kQuestLogScreen);
}

TCtUiQuestDialogList* FindQuestDialogList(TCtQuestSystem* pSystem)
{
    return FindScreen<TCtUiQuestDialogList>(pSystem, TCtQuestSystem::kQuestDialogListScreen);
}

TCtUiQuestDialog* FindQuestDialog(TCtQuestSystem* pSystem)
{
    return FindScreen<TCtUiQuestDialog>(pSystem, TCtQuestSystem::kQuestDialogScreen);
}
} // namespace Quest
