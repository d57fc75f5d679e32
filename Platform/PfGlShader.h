#pragma once
// Vertex shaders of the render device translated for OpenGL: an assembled vs_1_1 (or the simple
// vs_2_0 instructions) program becomes an ARB_vertex_program text. Constant registers are the
// program's environment parameters 0 ... kGlShaderConstants - 1; input register vN is generic
// attribute N; the position is taken from the card's clip space (z from 0 to w, rows downwards,
// pixel centres on integers) to OpenGL's with the program's local parameter 0, which the device sets
// to (1 / viewport width, 1 / viewport height, -1, 0).
#include "Platform/PfShaderAssembly.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Pf
{
constexpr int kGlShaderConstants = 96;

struct GlShaderInput
{
    int iAttribute = 0;     // the input register's number
    uint8_t uUsage = 0;     // declaration usage (kDeclUsagePosition, ...)
    uint8_t uUsageIndex = 0;
};

struct GlVertexProgram
{
    std::string sText;
    std::vector<GlShaderInput> inputs;
};

// False with the reason when the program uses what the translation does not cover (flow control,
// sgn, sincos, vs_3_0 outputs, relative offsets past the parameter range).
bool TranslateVertexShader(const ShaderProgram& program, GlVertexProgram& out, std::string& sError);
} // namespace Pf
