#pragma once
// Vertex and pixel shaders from the engine's shader files: a line-oriented text holding the vertex
// layout, the matrices loaded into the first constant registers and the assembly block.
#include "Platform/PfRenderDevice.h"

#include <cstdint>
#include <string>
#include <vector>

struct Kx2KGraphicDDK;

// Matrix kinds of the constant slots 0-2 (slot r fills c[4r] to c[4r + 3]).
enum : int32_t
{
    KX2K_MATRIX_LOCAL_TO_SCREEN = 1,
    KX2K_MATRIX_LOCAL_TO_VIEW = 2,
    KX2K_MATRIX_PROJECT = 3,
    KX2K_MATRIX_GLOBAL = 4,
};

struct Kx2KVertexShader
{
    Kx2KGraphicDDK* pDevice = nullptr;
    int32_t iWord = -1;
    int32_t aMatrixKinds[3] = {-1, -1, -1}; // -1 none
    Pf::RenderVertexDeclaration* pDeclaration = nullptr;
    Pf::RenderVertexShader* pShader = nullptr;
};

struct Kx2KPixelShader
{
    Kx2KGraphicDDK* pDevice = nullptr;
    int32_t iShader = 0;
};

// The declaration has room for 8 elements including the end marker; a file asking for more is refused.
constexpr int KX2K_MAX_DECL_ELEMENTS = 8;

// A line trimmed, then cut at the rightmost "//" or ";" (whichever a scan from the end meets first,
// never at the first character).
std::string Kx2KCleanShaderLine(const std::string& sLine);
// Reads shader file text already in memory (as the file reader hands its lines over): the assembly
// text with its version line, the matrix kinds into the record (vertex files) and the declaration
// elements with their end marker (empty without a "VertexType" line). False for a "ShaderVersion" of the
// other kind or too many declaration components.
bool Kx2KParseShaderText(const std::string& sFileText, bool bPixel, Kx2KVertexShader* pRecord,
                         std::string& sAssembly, std::vector<Pf::VertexElement>* pElements);
// The file's assembly text (its length is the size); the declaration is made into the record on the
// record's device. 0 on failure, with nothing left made.
int Kx2KReadVertexShaderText(const char* pPath, std::string& sText, Kx2KVertexShader* pRecord);
int Kx2KReadPixelShaderText(const char* pPath, std::string& sText);

uint32_t Kx2KCreateVertexShader(uint32_t uDevice, const char* pPath);
void Kx2KDeleteVertexShader(uint32_t uDevice, uint32_t uShader);
uint32_t Kx2KCreatePixelShader(uint32_t uDevice, const char* pPath);
void Kx2KDeletePixelShader(uint32_t uDevice, uint32_t uShader);
