#pragma once
// Texts from data tables used as printf formats. A table text is used only when its conversions are the
// same, in kind and order, as those of the built-in default that the arguments were written for;
// otherwise (other kinds, more or fewer, %n) the default is used. The result is cut at a whole
// character of the system code page when it would pass uMaxBytes.
#include "KLib/Utility/GUtString.h"

#include <cstdarg>
#include <cstddef>
#include <string>

// The conversions of a format, one letter each ('i' int, 'l' long, 'L' long long, 'u' unsigned ..., 'd'
// double, 's' text, 'p' pointer, '*' a width or precision argument); false for %n or a broken conversion.
bool GUtFormatSignature(const char* pFormat, std::string& sOut);

GUtString GUtCheckedFormatV(const char* pTable, const char* pDefault, size_t uMaxBytes, va_list args);
GUtString GUtCheckedFormat(const char* pTable, const char* pDefault, size_t uMaxBytes, ...);
