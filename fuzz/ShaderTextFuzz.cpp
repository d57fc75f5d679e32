// Arbitrary bytes as shader assembly text (and what assembles, translated for OpenGL), then as an engine
// shader file's text read into a vertex shader record. Neither may crash or over-read; a program that
// assembles must respect its version's register and slot limits.
#include "Platform/PfGlShader.h"
#include "Platform/PfShaderAssembly.h"
#include "engine/device/Kx2KShader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    if (uSize > 1 << 16)
        return 0;
    const std::string sText(reinterpret_cast<const char*>(pData), uSize);
    Pf::ShaderProgram program;
    std::string sError;
    if (Pf::AssembleShader(sText, program, sError))
    {
        if (program.iSlots > 512)
            __builtin_trap();
        for (const Pf::ShaderInstruction& ins : program.instructions)
            for (const Pf::ShaderOperand& op : ins.operands)
                if (!op.bRelative && (op.iIndex < 0 || op.iIndex >= 2048))
                    __builtin_trap();
        Pf::GlVertexProgram translated;
        std::string sWhy;
        if (!program.bPixel && !Pf::TranslateVertexShader(program, translated, sWhy) && sWhy.empty())
            __builtin_trap();
    }
    else if (sError.empty())
        __builtin_trap();

    Kx2KVertexShader record;
    std::string sAssembly;
    if (Kx2KParseShaderText(sText, false, &record, sAssembly, nullptr))
        for (int k : record.aMatrixKinds)
            if (k != -1 && (k < 1 || k > 4))
                __builtin_trap();
    Kx2KParseShaderText(sText, true, nullptr, sAssembly, nullptr);
    return 0;
}
