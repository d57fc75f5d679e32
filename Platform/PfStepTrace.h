#pragma once
// With QM_STEP_TRACE naming a file, the client's way through its stages is written there as it goes, one
// line per event: the monotonic time in microseconds (the clock of QM_FRAME_TRACE) and the event's text.
// Events are key presses, requests sent, links made and screens shown; scripts/login-trace.sh reads it.
namespace Pf
{
// Whether a trace file is named; callers that build a text first ask this.
bool StepTraceOn();
// Adds the event (printf form).
void TraceStep(const char* pFormat, ...) __attribute__((format(printf, 1, 2)));
// A screen was put up: the next present adds "present" after it, the time it reached the display.
void TraceScreen(const char* pName);
// Called by the devices after each present.
void TracePresent();
// Closes the trace and opens it again from the setting as it is now (tests).
void ReopenStepTrace();
// This program writes no trace, whatever the setting names: a program that shares the framework and the
// client's environment (the test server) would otherwise empty the client's file.
void TurnOffStepTrace();
} // namespace Pf
