#pragma once
// The one failure path for broken program invariants. Input from files, scripts and the network is
// checked and refused instead; it never reaches an assertion.

[[noreturn]] void GUtAssertFailed(const char* pExpression, const char* pFile, int iLine);
int GUtGetAssertFailCount();
// The text of the last failed assertion ("" before any).
const char* GUtGetAssertText();

// Handler that ends the process after the text is built; the crash trap installs its own.
typedef void (*GUtAssertHandler)(const char* pText);
void GUtSetAssertHandler(GUtAssertHandler pHandler);

#define GUT_ASSERT(expr) ((expr) ? (void)0 : GUtAssertFailed(#expr, __FILE__, __LINE__))
