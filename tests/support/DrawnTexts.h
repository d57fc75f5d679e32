/*
 * Swaps in a font factory that wraps each fixed-width font in one that notes the text and then
 * lets the inner font measure and draw as usual. The notes go to a single static list shared by
 * all wrapped fonts, so use one DrawnTexts at a time and create it before the screens make their
 * fonts.
 */
#pragma once
// The fixed-width font rule with every text it draws kept, as UTF-8, so that a test can read back what a
// screen put on its canvas: the characters as the font got them, a bad sequence as "?".
#include "Platform/PfCodePage.h"
#include "Platform/PfFont.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace qmtest
{
class DrawnTexts
{
  public:
    DrawnTexts()
    {
        Texts().clear();
        Pf::SetTextFontFactory(&Make);
    }
    // Installs the plain fixed-width factory, whatever was set before. Fonts already made keep
    // their wrapper.
    ~DrawnTexts() { Pf::SetTextFontFactory(&Pf::CreateFixedWidthFont); }
    DrawnTexts(const DrawnTexts&) = delete;
    DrawnTexts& operator=(const DrawnTexts&) = delete;

    const std::vector<std::string>& All() const { return Texts(); }
    bool Has(const std::string& sUtf8) const
    {
        return std::find(Texts().begin(), Texts().end(), sUtf8) != Texts().end();
    }
    void Clear() { Texts().clear(); }

  private:
    class Font : public Pf::TextFont
    {
      public:
        // Takes ownership of the inner font.
        explicit Font(Pf::TextFont* pInner) : m_pInner(pInner) {}
        int MeasureText(const std::u32string& text, int iExtra) override
        {
            return m_pInner->MeasureText(text, iExtra);
        }
        int Overhang() override { return m_pInner->Overhang(); }
        void DrawText(uint32_t* pPixels, int iWidth, int iHeight, int iX, int iY, const std::u32string& text,
                      uint32_t uRgb, int iExtra) override
        {
            std::u16string wide;
            for (char32_t c : text)
            {
                // Beyond U+FFFF a character needs a surrogate pair: U+1F600 leaves 0xF600 after
                // the subtraction and becomes D83D DE00.
                if (c >= 0x10000)
                {
                    wide.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
                    wide.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
                }
                else
                    wide.push_back(static_cast<char16_t>(c));
            }
            std::string s;
            Pf::ConvertFromUTF16(s, wide, Pf::CODEPAGE_UTF8);
            // One entry for each draw call, so a text drawn twice is listed twice.
            Texts().push_back(s);
            m_pInner->DrawText(pPixels, iWidth, iHeight, iX, iY, text, uRgb, iExtra);
        }

      private:
        std::unique_ptr<Pf::TextFont> m_pInner;
    };

    static std::vector<std::string>& Texts()
    {
        static std::vector<std::string> s_Texts;
        return s_Texts;
    }
    static Pf::TextFont* Make(const std::string& sFace, int iHeight, int iCharSet)
    {
        Pf::TextFont* pInner = Pf::CreateFixedWidthFont(sFace, iHeight, iCharSet);
        // A failed inner font is passed on as null, not wrapped.
        return pInner ? new Font(pInner) : nullptr;
    }
};
} // namespace qmtest
