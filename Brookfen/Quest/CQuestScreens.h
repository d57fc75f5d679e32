#pragma once
// The quest screens as the quest side finds them: by id in the game UI's screen manager; null when the UI
// or the screen is missing.
class TCtUiQuestDialog;
class TCtUiQuestDialogList;
class TCtUiQuestLog;

namespace Quest
{
class TCtQuestSystem;

TCtUiQuestLog* FindQuestLog(TCtQuestSystem* pSystem);
TCtUiQuestDialogList* FindQuestDialogList(TCtQuestSystem* pSystem);
TCtUiQuestDialog* FindQuestDialog(TCtQuestSystem* pSystem);
} // namespace Quest
