/*
 * Reads shader files line by line into assembly text, vertex layout and matrix kinds, then makes
 * shader records that callers reach through handles. The same line reader serves files on disk and
 * text already in memory. Creating a shader reads the file, test-assembles the text for the wanted
 * kind, and for a vertex shader hands the text to the device before the record goes into the
 * handle table. The vertex declaration is made while the file is read, so a later failure has to
 * release it as well.
 */
#include "engine/device/Kx2KShader.h"

#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"
#include "Platform/PfShaderAssembly.h"
#include "engine/device/Kx2KGraphicDDK.h"
#include "engine/objects/KxFileSearch.h"

#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace
{
bool Same(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

// Runs of spaces count as one separator and leading ones are skipped, so no token is empty. A tab
// does not separate.
std::vector<std::string> Split(const std::string& s)
{
    std::vector<std::string> tokens;
    size_t b = 0;
    while (b < s.size())
    {
        while (b < s.size() && s[b] == ' ')
            ++b;
        size_t e = b;
        while (e < s.size() && s[e] != ' ')
            ++e;
        if (e > b)
            tokens.push_back(s.substr(b, e - b));
        b = e;
    }
    return tokens;
}

// Takes the file's lines one by one.
class ShaderTextReader
{
  public:
    // The outputs belong to the caller and must outlive the reader. They are emptied here, so text
    // from an earlier read cannot mix in. pRecord and pElements may be null.
    ShaderTextReader(bool bPixel, Kx2KVertexShader* pRecord, std::string& sAssembly,
                     std::vector<Pf::VertexElement>* pElements)
        : m_bPixel(bPixel), m_pRecord(pRecord), m_sAssembly(sAssembly), m_pElements(pElements)
    {
        m_sAssembly.clear();
        m_sAssembly.reserve(1024);
        if (m_pElements)
            m_pElements->clear();
    }

    // False means the whole file is refused; unknown lines outside the assembly block are passed
    // over with true. Keywords are tested before the block flag, so they act inside the block too
    // and do not reach the assembly text.
    bool Line(const std::string& sRaw)
    {
        const std::string sLine = Kx2KCleanShaderLine(sRaw);
        if (sLine.empty() || sLine[0] == '#' || sLine[0] == '!')
            return true;
        const std::vector<std::string> t = Split(sLine);
        if (t.empty())
            return true;
        // A pixel file does not know this keyword or "Matrix": such a line falls through and is
        // kept as assembly inside the block, or ignored outside it.
        if (!m_bPixel && Same(t[0], "VertexType"))
            return VertexType(t);
        if (!m_bPixel && Same(t[0], "Matrix"))
        {
            Matrix(t);
            return true;
        }
        if (Same(t[0], "ShaderAssemblyBegin"))
            m_bAssembly = true;
        else if (Same(t[0], "ShaderAssemblyEnd"))
            m_bAssembly = false;
        else if (Same(t[0], "ShaderVersion"))
            return Version(t);
        else if (m_bAssembly)
            m_sAssembly += sLine + "\n";
        return true;
    }

    bool Finish()
    {
        // With a "VertexType" line the list ends in the marker even if the line named no
        // component. Without one it stays empty, which tells the caller to make no declaration.
        if (m_pElements && m_bDeclared)
            m_pElements->push_back(Pf::kDeclEnd);
        return true;
    }

  private:
    // Appends one component at the running offset. iUsageCount is the caller's counter for that
    // usage and supplies the usage index, so a second texture pair gets index 1. "position normal
    // texture 2" gives offsets 0, 12, 24 and 32.
    bool Add(uint8_t uType, uint8_t uUsage, int& iUsageCount, uint16_t uSize)
    {
        // One place is held back for the end marker: with a limit of 8, the seventh component
        // passes and the eighth is refused.
        if (m_iElements + 1 >= KX2K_MAX_DECL_ELEMENTS)
        {
            debug_out.DisplayMsg(0, "Kx2K", "shader file: more than %d vertex components, refused",
                               KX2K_MAX_DECL_ELEMENTS - 1);
            return false;
        }
        if (m_pElements)
        {
            Pf::VertexElement e;
            e.uStream = 0;
            e.uOffset = m_uOffset;
            e.uType = uType;
            e.uMethod = Pf::kDeclMethodDefault;
            e.uUsage = uUsage;
            e.uUsageIndex = static_cast<uint8_t>(iUsageCount);
            m_pElements->push_back(e);
        }
        ++iUsageCount;
        ++m_iElements;
        m_uOffset = static_cast<uint16_t>(m_uOffset + uSize);
        return true;
    }

    // Words that are not known are skipped. Offsets and counters are members, so a second
    // "VertexType" line continues the layout of the first.
    bool VertexType(const std::vector<std::string>& t)
    {
        m_bDeclared = true;
        for (size_t i = 1; i < t.size(); ++i)
        {
            if (Same(t[i], "position"))
            {
                if (!Add(Pf::kDeclTypeFloat3, Pf::kDeclUsagePosition, m_iPositions, 12))
                    return false;
            }
            else if (Same(t[i], "normal"))
            {
                if (!Add(Pf::kDeclTypeFloat3, Pf::kDeclUsageNormal, m_iNormals, 12))
                    return false;
            }
            else if (Same(t[i], "diffuse"))
            {
                if (!Add(Pf::kDeclTypeColor, Pf::kDeclUsageColor, m_iColours, 4))
                    return false;
            }
            else if (Same(t[i], "texture"))
            {
                // The word after "texture" is the number of coordinate pairs; a missing or
                // non-numeric one adds none. The loop then ends, so "texture" has to be the last
                // component of its line.
                long n = i + 1 < t.size() ? std::strtol(t[i + 1].c_str(), nullptr, 10) : 0;
                for (long k = 0; k < n; ++k)
                    if (!Add(Pf::kDeclTypeFloat2, Pf::kDeclUsageTexCoord, m_iTextures, 8))
                        return false;
                break;
            }
        }
        return true;
    }

    // "Matrix 1 Project" sets aMatrixKinds[1] to 3. A short line, a slot outside 0 to 2 or an
    // unknown name changes nothing and does not refuse the file.
    void Matrix(const std::vector<std::string>& t)
    {
        if (t.size() < 3 || !m_pRecord)
            return;
        const long r = std::strtol(t[1].c_str(), nullptr, 10);
        if (r < 0 || r > 2)
            return;
        // The order must match the KX2K_MATRIX_ values, since the kind stored is the position in
        // this table plus one.
        static const char* const kNames[] = {"LocalToScreen", "LocalToView", "Project", "Global"};
        for (int k = 0; k < 4; ++k)
            if (Same(t[2], kNames[k]))
                m_pRecord->aMatrixKinds[r] = k + 1;
    }

    bool Version(const std::vector<std::string>& t)
    {
        const char* pWant = m_bPixel ? "PS" : "VS";
        if (t.size() < 2 || !Same(t[1], pWant))
        {
            debug_out.DisplayMsg(0, "Kx2K", "shader file: the version line names another kind, refused");
            return false;
        }
        // The number is formatted with one decimal and its dots become underscores: "ShaderVersion
        // VS 1.1" gives "vs_1_1". The line joins the text where it stands in the file, so it has
        // to come before the assembly block.
        const double fVersion = t.size() > 2 ? std::strtod(t[2].c_str(), nullptr) : 0.0;
        char aLine[64];
        std::snprintf(aLine, sizeof(aLine), m_bPixel ? "ps.%3.1f\n" : "vs.%3.1f\n", fVersion);
        for (char* p = aLine; *p; ++p)
            if (*p == '.')
                *p = '_';
        m_sAssembly += aLine;
        return true;
    }

    bool m_bPixel;
    Kx2KVertexShader* m_pRecord;
    std::string& m_sAssembly;
    std::vector<Pf::VertexElement>* m_pElements;
    bool m_bAssembly = false;
    bool m_bDeclared = false;
    int m_iElements = 0;
    uint16_t m_uOffset = 0;
    int m_iPositions = 0, m_iNormals = 0, m_iColours = 0, m_iTextures = 0;
};

// On false the outputs may hold what was read before the failure; the callers here clear the text.
// The stream is closed on both outcomes.
bool ReadFile(const char* pPath, bool bPixel, Kx2KVertexShader* pRecord, std::string& sText,
              std::vector<Pf::VertexElement>* pElements)
{
    if (!pPath)
        return false;
    FILE* pFile = Pf::OpenStream(pPath, "r");
    if (!pFile)
        return false;
    ShaderTextReader reader(bPixel, pRecord, sText, pElements);
    std::string sLine;
    bool bOk = true;
    while (bOk && KxReadLine(pFile, sLine) >= 0)
        bOk = reader.Line(sLine);
    std::fclose(pFile);
    return bOk && reader.Finish();
}
} // namespace

std::string Kx2KCleanShaderLine(const std::string& sLine)
{
    std::string s = sLine;
    KxTrimString(s);
    // The scan stops at index 1, so empty and one-character lines skip the loop. A line such as
    // "// note" still becomes empty, because the pair is recognised at its second slash. Blanks in
    // front of a cut remain.
    for (size_t i = s.size(); i-- > 1;)
    {
        if (s[i] == '/' && s[i - 1] == '/')
        {
            s.resize(i - 1);
            break;
        }
        if (s[i] == ';')
        {
            s.resize(i);
            break;
        }
    }
    return s;
}

bool Kx2KParseShaderText(const std::string& sFileText, bool bPixel, Kx2KVertexShader* pRecord,
                         std::string& sAssembly, std::vector<Pf::VertexElement>* pElements)
{
    ShaderTextReader reader(bPixel, pRecord, sAssembly, pElements);
    const auto* p = reinterpret_cast<const unsigned char*>(sFileText.data());
    // Caps the text at 16 MiB so that positions fit in an int; anything beyond is not read.
    const int iLen = static_cast<int>(std::min<size_t>(sFileText.size(), 1u << 24));
    int iPos = 0;
    std::string sLine;
    while (iPos < iLen)
    {
        int iConsumed = 0;
        const int n = KxReadLineFromMemory(p + iPos, iLen - iPos, sLine, &iConsumed);
        // Without progress the loop would never end, so a reader that consumes nothing stops it.
        if (iConsumed < 1)
            break;
        iPos += iConsumed;
        if (n >= 0 && !reader.Line(sLine))
            return false;
    }
    return reader.Finish();
}

// The record must already carry a live device, as the declaration is created on it. Matrix kinds
// may have been written to the record even when 0 is returned.
int Kx2KReadVertexShaderText(const char* pPath, std::string& sText, Kx2KVertexShader* pRecord)
{
    sText.clear();
    if (!pRecord || !pRecord->pDevice || !pRecord->pDevice->pDevice)
        return 0;
    std::vector<Pf::VertexElement> elements;
    if (!ReadFile(pPath, false, pRecord, sText, &elements))
    {
        sText.clear();
        return 0;
    }
    if (!elements.empty() &&
        !Pf::RenderSucceeded(pRecord->pDevice->pDevice->CreateVertexDeclaration(elements.data(),
                                                                                &pRecord->pDeclaration)))
    {
        pRecord->pDeclaration = nullptr;
        sText.clear();
        return 0;
    }
    return 1;
}

int Kx2KReadPixelShaderText(const char* pPath, std::string& sText)
{
    sText.clear();
    if (!ReadFile(pPath, true, nullptr, sText, nullptr))
    {
        sText.clear();
        return 0;
    }
    return 1;
}

namespace
{
// Clears both pointers after releasing, so a second call on the same record does nothing.
void ReleaseVertexParts(Kx2KVertexShader* p)
{
    if (p->pDeclaration)
        p->pDeclaration->Release();
    if (p->pShader)
        p->pShader->Release();
    p->pDeclaration = nullptr;
    p->pShader = nullptr;
}

// A trial run: the assembled program is dropped and the device later gets the text itself. It
// catches bad syntax, and a program of the other kind, with a log line naming the file.
bool Assembles(const std::string& sText, bool bPixel, const char* pPath)
{
    Pf::ShaderProgram program;
    std::string sError;
    if (Pf::AssembleShader(sText, program, sError) && program.bPixel == bPixel)
        return true;
    debug_out.DisplayMsg(0, "Kx2K", "shader \"%s\" refused: %s", pPath,
                       sError.empty() ? "wrong shader kind" : sError.c_str());
    return false;
}
} // namespace

uint32_t Kx2KCreateVertexShader(uint32_t uDevice, const char* pPath)
{
    Kx2KGraphicDDK* pDDK = Kx2KFindGraphicDevice(uDevice);
    if (!pDDK || !pDDK->pDevice)
        return 0;
    auto* p = new Kx2KVertexShader;
    p->pDevice = pDDK;
    std::string sText;
    // The order matters: each step needs the one before, and the first failure skips the rest.
    if (!Kx2KReadVertexShaderText(pPath, sText, p) || !Assembles(sText, false, pPath ? pPath : "") ||
        !Pf::RenderSucceeded(pDDK->pDevice->CreateVertexShader(sText, &p->pShader)))
    {
        // Whatever a failed creation left in the pointer must not be released; the declaration may
        // exist already and is.
        p->pShader = nullptr;
        ReleaseVertexParts(p);
        delete p;
        return 0;
    }
    return Kx2KVertexShaders().Create(p);
}

void Kx2KDeleteVertexShader(uint32_t uDevice, uint32_t uShader)
{
    if (!Kx2KFindGraphicDevice(uDevice))
        return;
    Kx2KVertexShader* p = Kx2KVertexShaders().Find(uShader);
    if (!p)
        return;
    // The cache compares pointers. If the released shader's address were reused by a new one, a
    // stale entry would make it look already set.
    if (p->pDevice && p->pDevice->stateCache.pVertexShader == p->pShader)
        p->pDevice->stateCache.pVertexShader = nullptr;
    ReleaseVertexParts(p);
    delete p;
    Kx2KVertexShaders().Delete(uShader);
}

uint32_t Kx2KCreatePixelShader(uint32_t uDevice, const char* pPath)
{
    Kx2KGraphicDDK* pDDK = Kx2KFindGraphicDevice(uDevice);
    // A device without pixel shaders gives 0 before the file is opened.
    if (!pDDK || !pDDK->bHasPixelShaders)
        return 0;
    std::string sText;
    if (!Kx2KReadPixelShaderText(pPath, sText) || !Assembles(sText, true, pPath ? pPath : ""))
        return 0;
    auto* p = new Kx2KPixelShader;
    p->pDevice = pDDK;
    p->iShader = 0;
    return Kx2KPixelShaders().Create(p);
}

void Kx2KDeletePixelShader(uint32_t uDevice, uint32_t uShader)
{
    if (!Kx2KFindGraphicDevice(uDevice))
        return;
    Kx2KPixelShader* p = Kx2KPixelShaders().Find(uShader);
    if (!p)
        return;
    p->iShader = 0;
    delete p;
    Kx2KPixelShaders().Delete(uShader);
}
