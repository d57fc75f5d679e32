#pragma once
// Our own shader assembler: shader assembly text ("vs_1_1" ... "vs_3_0", "ps_1_1" ... "ps_3_0") parsed
// and checked into a program that backends keep and translate. It checks the version line, declarations,
// constant definitions, opcodes and their operand counts, register files and their ranges for the
// version, swizzles, write masks, the read-port rules of version 1 vertex shaders and the instruction
// slot limit. Comments run from "//" or ";" to the end of a line. Text from data files comes here, so
// nothing is trusted: every failure is a result with its reason, never an assertion.
#include <cstdint>
#include <string>
#include <vector>

namespace Pf
{
enum class ShaderRegister : uint8_t
{
    Temp,          // r
    Input,         // v
    Const,         // c
    ConstInt,      // i
    ConstBool,     // b
    Address,       // a0
    Loop,          // aL
    Texture,       // t (pixel)
    Sampler,       // s
    Output,        // o (vs_3_0)
    OutPosition,   // oPos
    OutFog,        // oFog
    OutPointSize,  // oPts
    OutColor,      // oD
    OutTexCoord,   // oT
    OutPixelColor, // oC (ps_2_0 and above)
    OutDepth,      // oDepth
    Label,         // l
};

struct ShaderOperand
{
    ShaderRegister file = ShaderRegister::Temp;
    int iIndex = 0;
    bool bRelative = false; // indexed by a0.x (or aL): iIndex is the offset
    bool bNegate = false;
    std::string sModifier;                 // pixel source modifier ("bx2", "bias", ...) or empty
    uint8_t aSwizzle[4] = {0, 1, 2, 3};    // sources: component read for x, y, z, w
    uint8_t uMask = 0xF;                   // destinations: bit 0 x ... bit 3 w
};

struct ShaderInstruction
{
    std::string sOpcode;   // lower case, without modifiers
    std::string sModifier; // "_sat", "_x2", ... as written (lower case), or empty
    std::vector<ShaderOperand> operands; // the destination first when the opcode writes one
    int iLine = 0;
};

struct ShaderDeclaration
{
    std::string sUsage; // "position", "normal", "texcoord", ... (empty for plain register declarations)
    int iUsageIndex = 0;
    ShaderOperand reg;
};

struct ShaderDefinition
{
    ShaderRegister file = ShaderRegister::Const; // c (def), i (defi) or b (defb)
    int iIndex = 0;
    float afValues[4] = {0, 0, 0, 0};
};

struct ShaderProgram
{
    bool bPixel = false;
    int iMajor = 0, iMinor = 0;
    std::vector<ShaderDeclaration> declarations;
    std::vector<ShaderDefinition> definitions;
    std::vector<ShaderInstruction> instructions;
    int iSlots = 0; // instruction slots used (matrix opcodes take one per row)
};

// Fills the program from the text; false with the reason ("line 3: unknown opcode \"foo\"") on failure.
bool AssembleShader(const std::string& sText, ShaderProgram& program, std::string& sError);
} // namespace Pf
