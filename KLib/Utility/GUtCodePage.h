#pragma once
// Conversion between the system code page and UTF-8 (the network's strings), and UTF-8 helpers.
#include "KLib/Utility/GUtTypes.h"

#include <string>

class GUtString;

// Code-page kinds: 1 is UTF-8, every other value the system code page.
const int GUT_CODEPAGE_ANSI = 0;
const int GUT_CODEPAGE_UTF8 = 1;

// out receives in (up to its first NUL) converted from fromKind's page to toKind's. A bad or
// unmappable sequence becomes '?'; the rest of the text is kept.
void GUtConvertCodePage(std::string& out, const std::string& in, int iToKind, int iFromKind);
// out and in may be the same string.
void GUtConvertCodePage(GUtString& out, const GUtString& in, int iToKind, int iFromKind);

// Length of the sequence that lead starts: 1 for ASCII, 0 for a continuation byte or 0xFF, else the
// number of leading one bits (up to 7).
int GUtUTF8CharLength(char cLead);
// 0x80 to 0xBF.
BOOL GUtUTF8IsTrail(char b);
// Starts a sequence of 1 to 6 bytes.
BOOL GUtUTF8IsLead(char b);
BOOL GUtUTF8IsShortLength(char b);
// A null text is not valid; the empty text is.
BOOL GUtUTF8IsValid(const char* pText);
// Characters in the text; 0 when a lead is invalid or a sequence runs past the end.
int GUtUTF8Count(const char* pText);
const int GUT_UTF8_INVALID = static_cast<int>(0x80000000u);
// Code point of the sequence, or GUT_UTF8_INVALID.
int GUtUTF8Decode(const char* pSeq);
// Writes 1 to 6 bytes (no terminator) and returns how many; 0 for a negative value or a null out.
int GUtUTF8Encode(char* pOut, int iCodePoint);
// Removes a leading EF BB BF.
void GUtUTF8StripBOM(char* pText);
void GUtUTF8StripBOM(std::string& text);
