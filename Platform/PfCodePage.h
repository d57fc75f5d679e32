#pragma once
// Text conversion between code pages, named by their Windows numbers. Never fails on bad input: each
// invalid or unmappable sequence becomes one '?', and the rest of the text is converted.
#include <cstddef>
#include <string>
#include <string_view>

namespace Pf
{
// The system ("ANSI") code page: the one the program keeps its texts in.
const int CODEPAGE_SYSTEM = 0;
const int CODEPAGE_UTF8 = 65001;
// Little-endian 16-bit units, as char16_t.
const int CODEPAGE_UTF16 = 1200;

// The "CODEPAGE" setting, default 932. A value that is not a number or that the converter does not
// know gives 932 (with one line on stderr).
int GetSystemCodePage();
// TRUE when the converter knows the page (CODEPAGE_SYSTEM, 65001, 1200 and the pages iconv has as "CP<n>").
bool IsCodePageKnown(int iCodePage);

// Bytes of the longest start of text, at most uMax bytes, that ends at a whole character of the page
// (text may go on past uMax; the bytes there tell whether a character is cut).
size_t WholeCharacterLength(std::string_view text, size_t uMax, int iCodePage);

// out receives in converted from fromPage to toPage; embedded NULs are converted like any other
// character. false (and out empty) only when a page is unknown.
bool ConvertCodePage(std::string& out, std::string_view in, int iToPage, int iFromPage);
// Byte text to and from UTF-16.
bool ConvertToUTF16(std::u16string& out, std::string_view in, int iFromPage);
bool ConvertFromUTF16(std::string& out, std::u16string_view in, int iToPage);
} // namespace Pf
