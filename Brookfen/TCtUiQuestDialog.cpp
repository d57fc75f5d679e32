/*
 * Resets the quest record and reward choice together, leaving the dirty flag to the caller.
 */
#include "Brookfen/TCtUiQuestDialog.h"

void TCtUiQuestDialog::ClearContent()
{
    m_Content = TCtQuestDialogContent();
    m_iSelectedReward = -1;
}
