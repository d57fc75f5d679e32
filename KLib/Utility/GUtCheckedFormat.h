#pragma once
// Texts from data tables used as printf formats. The call's argument kinds are known here: a table text is
// used when its conversions, in order, take arguments of the kinds passed (fewer conversions than
// arguments is fine; more, another kind or %n is not); otherwise the default is checked and formatted the
// same way. A default that does not take the arguments either is shown as it stands. The result is cut at
// a whole character of the system code page when it would pass uMaxBytes.
#include "KLib/Utility/GUtString.h"

#include <cstddef>
#include <string>
#include <type_traits>

// The conversions of a format, one letter each ('i' int, 'l' long, 'L' long long, 'u' unsigned ..., 'd'
// double, 's' text, 'p' pointer, '*' a width or precision argument); false for %n or a broken conversion.
bool GUtFormatSignature(const char* pFormat, std::string& sOut);

// Whether a format's conversions take, in order, arguments of these kinds (letters as above).
bool GUtFormatTakes(const char* pFormat, const char* pKinds);

namespace GUtFormatDetail
{
// The letter of an argument after the default promotions.
template <class T> constexpr char Kind()
{
    using U = std::remove_cv_t<std::decay_t<T>>;
    if constexpr (std::is_same_v<U, bool> || std::is_same_v<U, char> || std::is_same_v<U, signed char> ||
                  std::is_same_v<U, short> || std::is_same_v<U, int> || std::is_same_v<U, unsigned char> ||
                  std::is_same_v<U, unsigned short> || std::is_enum_v<U>)
        return 'i';
    else if constexpr (std::is_same_v<U, unsigned int>)
        return 'u';
    else if constexpr (std::is_same_v<U, long>)
        return 'l';
    else if constexpr (std::is_same_v<U, unsigned long>)
        return 'm';
    else if constexpr (std::is_same_v<U, long long>)
        return 'L';
    else if constexpr (std::is_same_v<U, unsigned long long>)
        return 'M';
    else if constexpr (std::is_same_v<U, float> || std::is_same_v<U, double>)
        return 'd';
    else if constexpr (std::is_same_v<U, long double>)
        return 'D';
    else if constexpr (std::is_same_v<U, char*> || std::is_same_v<U, const char*>)
        return 's';
    else if constexpr (std::is_same_v<U, wchar_t*> || std::is_same_v<U, const wchar_t*>)
        return 'w';
    else
    {
        static_assert(std::is_pointer_v<U>, "a formatted argument is a number, a text or a pointer");
        return 'p';
    }
}

// Picks the text (table, default, or the default as it stands) and formats it with the C arguments.
GUtString Format(const char* pTable, const char* pDefault, size_t uMaxBytes, const char* pKinds, ...);
} // namespace GUtFormatDetail

template <class... Args>
GUtString GUtCheckedFormat(const char* pTable, const char* pDefault, size_t uMaxBytes, Args... args)
{
    static constexpr char kKinds[] = {GUtFormatDetail::Kind<Args>()..., '\0'};
    if constexpr (sizeof...(Args) == 0)
        return GUtFormatDetail::Format(pTable, pDefault, uMaxBytes, kKinds);
    else
        return GUtFormatDetail::Format(pTable, pDefault, uMaxBytes, kKinds, args...);
}
