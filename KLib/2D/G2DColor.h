/*
 * Carries one colour by value, with every channel zero until it is set. The virtual destructor
 * adds a vtable pointer, so an object is larger than its four channel bytes.
 */
#pragma once
// One colour as four bytes: red, green, blue, alpha.
#include "KLib/Utility/GUtTypes.h"

class G2DColor
{
  public:
    G2DColor() = default;
    G2DColor(BYTE red, BYTE green, BYTE blue, BYTE alpha)
        : m_btRed(red), m_btGreen(green), m_btBlue(blue), m_btAlpha(alpha)
    {
    }
    G2DColor(const G2DColor& other) = default;
    G2DColor& operator=(const G2DColor& other) = default;
    virtual ~G2DColor() {}

    BYTE m_btRed = 0;
    BYTE m_btGreen = 0;
    BYTE m_btBlue = 0;
    BYTE m_btAlpha = 0;
};
