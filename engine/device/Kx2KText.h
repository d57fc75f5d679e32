#pragma once
// Texts of the 2D layer: the default font object of each 2D scene, the temporary font of one text
// operation, measuring a text's pixel width and drawing narrow and wide texts into sprite pages.
#include <cstdint>

class iL2DSprite;
namespace Pf
{
class TextFont;
}

class Kx2KFont
{
  public:
    Kx2KFont();
    ~Kx2KFont();
    Kx2KFont(const Kx2KFont&) = delete;
    Kx2KFont& operator=(const Kx2KFont&) = delete;

    // Releases the current font first; 0 when no font is made. Faces are cut to 127 characters.
    int SetFace(const char* pFace, int iKind);
    void Release();
    Pf::TextFont* GetTextFont() const { return m_pFont; }
    const char* GetFace() const { return m_acFace; }
    int GetCharSet() const { return m_iCharSet; }

  private:
    Pf::TextFont* m_pFont = nullptr;
    int m_iCharSet = 0;
    char m_acFace[128] = {};
};

// The face of the default font object of a new scene ("新細明體" in UTF-8).
extern const char* const kKx2KDefaultFace;
// The character set of a face and kind: 0 when the face's first byte is below 0x80, else 136, 134 or
// 128 for kinds 1, 2, 3; -1 (no font) for any other kind.
int Kx2KFontCharSet(const char* pFace, int iKind);
// Font height of the default font objects.
constexpr int kKx2KDefaultFontHeight = 32;

int Kx2KCreateTextFont(const char* pFace, int iHeight, int iKind);
void Kx2KReleaseTextFont();
// The spacing values the scene copies in before each text operation (only the first is used).
void Kx2KSetTextSpacing(int iFirst, int iSecond);
int Kx2KTextPixelLength(Kx2KFont* pFont, const char* pText, const char* pFace, int iHeight, int iUnused,
                        int iKind);
// Narrow texts are in the code page of the font's character set. The merge is clipped to the page.
void Kx2KDrawText(uint32_t uDevice, iL2DSprite* pSprite, int iPage, int iX, int iY, const char* pText,
                  uint8_t r, uint8_t g, uint8_t b, const char* pFace, int iHeight, int iYOffset);
void Kx2KDrawTextW(uint32_t uDevice, iL2DSprite* pSprite, int iPage, int iX, int iY, const char16_t* pText,
                   uint8_t r, uint8_t g, uint8_t b, const char* pFace, int iHeight, int iYOffset);
