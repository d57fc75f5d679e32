#include "KLib/Utility/GUtTextGeometryFile.h"

#include "KLib/Math/GMhClip.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

GUtTextLineFile::GUtTextLineFile() : m_pFile(nullptr)
{
    m_szFileName[0] = 0;
    m_szLine[0] = 0;
}

GUtTextLineFile::~GUtTextLineFile()
{
    if (m_pFile)
        std::fclose(m_pFile);
}

BOOL GUtTextLineFile::Open(const char* pFileName)
{
    if (!pFileName)
        return FALSE;
    std::strncpy(m_szFileName, pFileName, NAME_LENGTH - 1);
    m_szFileName[NAME_LENGTH - 1] = 0;
    if (m_pFile)
        std::fclose(m_pFile);
    m_pFile = Pf::OpenStream(pFileName, "r");
    return m_pFile != nullptr;
}

int GUtTextLineFile::ReadLine()
{
    m_szLine[0] = 0;
    if (!m_pFile)
        return -1;
    int c = std::fgetc(m_pFile);
    if (c == '\n' || c == '\r')
        c = std::fgetc(m_pFile);
    if (c == EOF)
        return -1;
    int n = 0;
    while (c != EOF && c != '\n' && c != '\r')
    {
        if (n < LINE_LENGTH - 1)
            m_szLine[n++] = static_cast<char>(c);
        c = std::fgetc(m_pFile);
    }
    m_szLine[n] = 0;
    return n;
}

namespace
{
const char* const kTitle = "GUtTextGeometryFile::Parse() warning !";

std::vector<std::string> Tokenize(const char* pLine)
{
    std::vector<std::string> tokens;
    std::string sToken;
    for (const char* p = pLine;; ++p)
    {
        char c = *p;
        if (c == 0 || c == ' ' || c == '\t' || c == '\\')
        {
            if (!sToken.empty())
                tokens.push_back(sToken);
            sToken.clear();
            if (c == 0)
                break;
        }
        else
        {
            sToken += c;
        }
    }
    return tokens;
}

bool EqualsUpper(const std::string& sToken, const char* pKeyword)
{
    size_t n = std::strlen(pKeyword);
    if (sToken.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(sToken[i])) != pKeyword[i])
            return false;
    return true;
}

// Tokens of one line with a read position; a missing or malformed number reads as 0.
struct TokenReader
{
    std::vector<std::string> tokens;
    size_t pos = 0;

    bool AtEnd() const { return pos >= tokens.size(); }
    size_t Left() const { return AtEnd() ? 0 : tokens.size() - pos; }
    const std::string* Peek() const { return AtEnd() ? nullptr : &tokens[pos]; }
    void Skip() { ++pos; }
    int Int() { return AtEnd() ? 0 : std::atoi(tokens[pos++].c_str()); }
    float Float() { return AtEnd() ? 0.0f : static_cast<float>(std::atof(tokens[pos++].c_str())); }
};
} // namespace

GUtTextGeometryFile::GUtTextGeometryFile() : m_Materials(FALSE, TRUE), m_Vertices(FALSE, TRUE), m_Faces(FALSE, TRUE)
{
}

GUtTextGeometryFile::~GUtTextGeometryFile() {}

void GUtTextGeometryFile::Parse(BOOL bTriangulate)
{
    for (;;)
    {
        int iLength = ReadLine();
        if (iLength < 0)
            break;
        if (iLength == 0)
            continue;
        TokenReader line;
        line.tokens = Tokenize(m_szLine);
        if (line.AtEnd())
            continue;
        const std::string sKind = line.tokens[0];
        char cKind = static_cast<char>(std::toupper(static_cast<unsigned char>(sKind[0])));
        line.Skip();
        if (cKind == 'M' && EqualsUpper(sKind, "MATERIAL"))
        {
            GGxMaterialListData* pMaterial = new GGxMaterialListData;
            pMaterial->id = line.Int();
            if (const std::string* pName = line.Peek())
            {
                std::strncpy(pMaterial->textureName, pName->c_str(), sizeof(pMaterial->textureName) - 1);
                line.Skip();
            }
            float* apColour[3] = {pMaterial->ambient, pMaterial->diffuse, pMaterial->specular};
            bool bEnded = false;
            for (float* pColour : apColour)
            {
                // The label; when the line has run out, the first token of the next line with any.
                while (line.AtEnd())
                {
                    int iNext = ReadLine();
                    if (iNext < 0)
                    {
                        bEnded = true;
                        break;
                    }
                    line.tokens = Tokenize(m_szLine);
                    line.pos = 0;
                }
                if (bEnded)
                    break;
                line.Skip();
                for (int j = 0; j < 3; ++j)
                    pColour[j] = line.Float();
            }
            if (bEnded)
            {
                delete pMaterial;
                break;
            }
            m_Materials.Add(pMaterial);
        }
        else if (cKind == 'V')
        {
            GGxVertexListData* pVertex = new GGxVertexListData;
            for (int j = 0; j < 3; ++j)
                pVertex->position[j] = line.Float();
            if (line.Peek() && EqualsUpper(*line.Peek(), "VN"))
            {
                line.Skip();
                for (int j = 0; j < 3; ++j)
                    pVertex->normal[j] = line.Float();
            }
            if (line.Peek() && EqualsUpper(*line.Peek(), "VT"))
            {
                line.Skip();
                for (int j = 0; j < 2; ++j)
                    pVertex->uv[j] = line.Float();
            }
            m_Vertices.Add(pVertex);
        }
        else if (cKind == 'F')
        {
            int n = line.Int();
            int iMaterial = line.Int();
            // The count sizes an allocation: it must be positive and the line must hold that many indices.
            if (n < 1 || static_cast<size_t>(n) > line.Left())
            {
                debug_out.DisplayMsg(0, kTitle, "%s: face with %d vertices and %d indices refused", m_szFileName,
                                     n, static_cast<int>(line.Left()));
                continue;
            }
            GGxFaceListData* pFace = new GGxFaceListData;
            pFace->SetCount(n);
            pFace->material = iMaterial;
            for (int i = 0; i < n; ++i)
                pFace->indices[i] = line.Int();
            m_Faces.Add(pFace);
            if (line.Peek() && EqualsUpper(*line.Peek(), "BOTH"))
            {
                GGxFaceListData* pBack = new GGxFaceListData;
                pBack->SetCount(n);
                pBack->material = iMaterial;
                for (int i = 0; i < n; ++i)
                    pBack->indices[i] = pFace->indices[n - 1 - i];
                m_Faces.Add(pBack);
            }
        }
    }
    if (bTriangulate)
        GMhTriangulateFaces(m_Faces);
}
