#pragma once
// The text that crash reports carry about this installation (at most 1023 characters).
void TCtSetCrashInfo(const char* pText);
const char* TCtGetCrashInfo();
