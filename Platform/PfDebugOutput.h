#pragma once
// Where diagnostic text goes on this system: standard output, the debugger channel, and the notice shown
// to the user when no window can show it.

namespace Pf
{
// Writes the text to standard output as it is.
void WriteStandardOutput(const char* pText);
void FlushStandardOutput();
// The debugger channel: standard error, only while the setting "DEBUGGER_OUTPUT" is "1".
void WriteDebugger(const char* pText);
// Shows a message the user must see; title and text are UTF-8. Headless, it goes to standard error as
// "title: text".
void ShowUserMessage(const char* pTitle, const char* pText);
} // namespace Pf
