// The default font backend: fontconfig finds the font file of a face, FreeType draws its glyphs. A face
// name may be mapped to an installed family or a font file by the setting FONT_MAP
// ("face=family;face=/path/file.ttc"); unmapped faces are matched by fontconfig with the language of
// their character set, so a face that is not installed falls back to a font covering its script.
// Texts make a font for each measure and draw, so both the match and the opened face are kept: a
// fontconfig match costs about a millisecond and opening a face about as much, and a stage measures
// thousands of texts while it builds.
#include "Platform/PfFont.h"

#include "Platform/PfSettings.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace Pf
{
namespace
{
FT_Library Library()
{
    static FT_Library s_Library = [] {
        FT_Library p = nullptr;
        if (FT_Init_FreeType(&p) != 0)
            p = nullptr;
        return p;
    }();
    return s_Library;
}

std::string MappedFace(const std::string& sFace)
{
    const std::string sMap = GetSetting("FONT_MAP", "");
    size_t uPos = 0;
    while (uPos < sMap.size())
    {
        size_t uEnd = sMap.find(';', uPos);
        if (uEnd == std::string::npos)
            uEnd = sMap.size();
        const std::string sEntry = sMap.substr(uPos, uEnd - uPos);
        const size_t uEq = sEntry.find('=');
        if (uEq != std::string::npos && sEntry.compare(0, uEq, sFace) == 0)
            return sEntry.substr(uEq + 1);
        uPos = uEnd + 1;
    }
    return sFace;
}

const char* LanguageOf(int iCharSet)
{
    switch (iCharSet)
    {
    case kCharSetBig5:
        return "zh-tw";
    case kCharSetGb2312:
        return "zh-cn";
    case kCharSetShiftJis:
        return "ja";
    default:
        return "en";
    }
}

// The font file and face index for the name; false when fontconfig finds nothing.
bool MatchFontFile(const std::string& sName, int iCharSet, std::string& sFile, int& iIndex)
{
    if (sName.find('/') != std::string::npos)
    {
        sFile = sName;
        iIndex = 0;
        return true;
    }
    FcPattern* pPattern = FcPatternCreate();
    if (!pPattern)
        return false;
    FcPatternAddString(pPattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(sName.c_str()));
    FcPatternAddString(pPattern, FC_LANG, reinterpret_cast<const FcChar8*>(LanguageOf(iCharSet)));
    FcConfigSubstitute(nullptr, pPattern, FcMatchPattern);
    FcDefaultSubstitute(pPattern);
    FcResult result = FcResultNoMatch;
    FcPattern* pMatch = FcFontMatch(nullptr, pPattern, &result);
    FcPatternDestroy(pPattern);
    if (!pMatch)
        return false;
    FcChar8* pFile = nullptr;
    int iFound = 0;
    bool bOk = FcPatternGetString(pMatch, FC_FILE, 0, &pFile) == FcResultMatch && pFile;
    if (bOk)
    {
        sFile = reinterpret_cast<const char*>(pFile);
        iIndex = FcPatternGetInteger(pMatch, FC_INDEX, 0, &iFound) == FcResultMatch ? iFound : 0;
    }
    FcPatternDestroy(pMatch);
    return bOk;
}

// What fontconfig answered per name and character set, and faces no font uses now, by file and index,
// each handed to one font at a time (a face keeps its glyph slot and size). The installed fonts do not
// change under a running program. FreeType's library is used under the same lock.
class FaceStore
{
  public:
    static FaceStore& Get()
    {
        // Never destroyed: fonts may still end after static destruction has begun.
        static FaceStore* s_pStore = new FaceStore;
        return *s_pStore;
    }

    bool Find(const std::string& sName, int iCharSet, std::string& sFile, int& iIndex)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        auto key = std::make_pair(sName, iCharSet);
        auto it = m_Matches.find(key);
        if (it == m_Matches.end())
        {
            Match m;
            m.bFound = MatchFontFile(sName, iCharSet, m.sFile, m.iIndex);
            ++m_Counts.iMatches;
            it = m_Matches.emplace(std::move(key), std::move(m)).first;
        }
        sFile = it->second.sFile;
        iIndex = it->second.iIndex;
        return it->second.bFound;
    }

    FT_Face Open(FT_Library pLibrary, const std::string& sFile, int iIndex, int iHeight)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        FT_Face face = nullptr;
        for (auto it = m_Idle.begin(); it != m_Idle.end(); ++it)
            if (it->sFile == sFile && it->iIndex == iIndex)
            {
                face = it->face;
                m_Idle.erase(it);
                break;
            }
        if (!face)
        {
            if (FT_New_Face(pLibrary, sFile.c_str(), iIndex, &face) != 0)
                return nullptr;
            ++m_Counts.iOpened;
        }
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(iHeight)) != 0)
        {
            FT_Done_Face(face);
            return nullptr;
        }
        m_Owners[face] = Idle{sFile, iIndex, face};
        return face;
    }

    void Close(FT_Face face)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        auto it = m_Owners.find(face);
        if (it == m_Owners.end())
        {
            FT_Done_Face(face);
            return;
        }
        m_Idle.push_back(std::move(it->second));
        m_Owners.erase(it);
        if (m_Idle.size() > kMaxIdle)
        {
            FT_Done_Face(m_Idle.front().face);
            m_Idle.pop_front();
        }
    }

    SystemFontCounts Counts()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Counts;
    }

  private:
    struct Match
    {
        bool bFound = false;
        std::string sFile;
        int iIndex = 0;
    };
    struct Idle
    {
        std::string sFile;
        int iIndex = 0;
        FT_Face face = nullptr;
    };
    // A few faces and sizes are in use at once; more idle faces than this are closed, oldest first.
    static constexpr size_t kMaxIdle = 8;

    std::mutex m_Mutex;
    std::map<std::pair<std::string, int>, Match> m_Matches;
    std::deque<Idle> m_Idle;
    std::map<FT_Face, Idle> m_Owners;
    SystemFontCounts m_Counts;
};

class FreeTypeFont : public TextFont
{
  public:
    explicit FreeTypeFont(FT_Face face) : m_Face(face) {}
    ~FreeTypeFont() override { FaceStore::Get().Close(m_Face); }

    int MeasureText(const std::u32string& text, int iExtra) override
    {
        int w = 0;
        for (char32_t c : text)
            if (FT_Load_Char(m_Face, c, FT_LOAD_DEFAULT) == 0)
                w += static_cast<int>(m_Face->glyph->advance.x >> 6) + iExtra;
        return w;
    }
    int Overhang() override { return 0; }
    void DrawText(uint32_t* pPixels, int iWidth, int iHeight, int iX, int iY, const std::u32string& text,
                  uint32_t uRgb, int iExtra) override
    {
        const int iBaseline = iY + static_cast<int>(m_Face->size->metrics.ascender >> 6);
        int x = iX;
        for (char32_t c : text)
        {
            if (FT_Load_Char(m_Face, c, FT_LOAD_RENDER) != 0)
                continue;
            const FT_GlyphSlot g = m_Face->glyph;
            const FT_Bitmap& b = g->bitmap;
            for (unsigned r = 0; r < b.rows; ++r)
            {
                const int py = iBaseline - g->bitmap_top + static_cast<int>(r);
                if (py < 0 || py >= iHeight)
                    continue;
                for (unsigned col = 0; col < b.width; ++col)
                {
                    const int px = x + g->bitmap_left + static_cast<int>(col);
                    if (px < 0 || px >= iWidth)
                        continue;
                    const unsigned a = b.pixel_mode == FT_PIXEL_MODE_MONO
                                           ? ((b.buffer[r * b.pitch + col / 8] >> (7 - col % 8)) & 1) * 255u
                                           : b.buffer[r * b.pitch + col];
                    if (a == 0)
                        continue;
                    auto scale = [a](uint32_t v) { return v * a / 255u; };
                    pPixels[static_cast<size_t>(py) * static_cast<size_t>(iWidth) + static_cast<size_t>(px)] =
                        scale(uRgb >> 16 & 0xFF) << 16 | scale(uRgb >> 8 & 0xFF) << 8 | scale(uRgb & 0xFF);
                }
            }
            x += static_cast<int>(g->advance.x >> 6) + iExtra;
        }
    }

  private:
    FT_Face m_Face;
};
} // namespace

TextFont* CreateSystemFont(const std::string& sFace, int iHeight, int iCharSet)
{
    FT_Library pLibrary = Library();
    std::string sFile;
    int iIndex = 0;
    if (!pLibrary || !FaceStore::Get().Find(MappedFace(sFace), iCharSet, sFile, iIndex))
        return nullptr;
    FT_Face face = FaceStore::Get().Open(pLibrary, sFile, iIndex, iHeight);
    return face ? new FreeTypeFont(face) : nullptr;
}

SystemFontCounts GetSystemFontCounts()
{
    return FaceStore::Get().Counts();
}
} // namespace Pf
