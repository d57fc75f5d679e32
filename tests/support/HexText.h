#pragma once
// Lower-case hex of a byte sequence, the form the test server's hand-packed lines take.
#include <string>

template <class Bytes> std::string HexText(const Bytes& bytes)
{
    static const char* kDigits = "0123456789abcdef";
    std::string s;
    s.reserve(bytes.size() * 2);
    for (unsigned char c : bytes)
    {
        s += kDigits[c >> 4];
        s += kDigits[c & 15];
    }
    return s;
}
