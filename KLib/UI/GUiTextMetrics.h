#pragma once
// The UI's text measurement helpers and its code-page converters. Texts are byte strings of a
// double-byte code page: a byte with the top bit set starts a two-byte character. The UI system's
// static text operations work through these: the fits take the system's width of a text (which already
// measures the shown, converted text), the converter pair turns stored text into shown text and typed
// text back.
#include <functional>

#include "KLib/UI/GUiTypes.h"
#include "KLib/Utility/GUtConverter.h"
#include "KLib/Utility/GUtString.h"

// Width in pixels of a text; widths must grow with the text.
using GUiTextWidth = std::function<int(const GUtString&)>;

class GUiTextMetrics
{
public:
    // Bytes of the longest prefix (suffix) whose width is at most iPixels, never ending inside a
    // character; pWidth gets that width, except when the whole text fits, where it is left alone.
    static int CountCharWithinPixel(const GUtString& s, int iPixels, const GUiTextWidth& width,
                                    int* pWidth = nullptr);
    static int CountRightCharWithinPixel(const GUtString& s, int iPixels, const GUiTextWidth& width,
                                         int* pWidth = nullptr);
    // TRUE when byte i is the second byte of a two-byte character.
    static BOOL IsChinese(const GUtString& s, int i);
    // Characters in s; a lone lead byte at the end counts as one.
    static int CountWords(const GUtString& s);
};

// The forward (stored to shown) and backward (typed to stored) converters between Big5 and GB.
class GUiTextConverter
{
public:
    // CONVERT_BIG52GB: sFirst is a Big5-to-GB table, sSecond a GB-to-Big5 one; CONVERT_GB2BIG5 the other
    // way. A first table that does not load leaves the type set and gives FALSE; a second one that does
    // not load is logged and leaves conversion off.
    BOOL ActiveConverter(int iType, const GUtString& sFirst, const GUtString& sSecond);
    // Conversion off; the tables stay loaded.
    void DeactiveConverter() { m_iType = CONVERT_NONE; }
    int ConverterType() const { return m_iType; }
    void ConvertTo(const GUtString& sIn, GUtString& sOut);
    void ConvertBackTo(const GUtString& sIn, GUtString& sOut);
    void SetBig5ToGBDic(const GUtString& s) { m_sBig5ToGBDic = s; }
    void SetGBToBig5Dic(const GUtString& s) { m_sGBToBig5Dic = s; }

private:
    int m_iType = CONVERT_NONE;
    GUtConverter m_Forward;
    GUtConverter m_Backward;
    GUtString m_sBig5ToGBDic;
    GUtString m_sGBToBig5Dic;
};
