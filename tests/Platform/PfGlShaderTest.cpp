/*
 * Runs short vertex shader texts through the assembler and the translator and looks for expected
 * pieces in the ARB vertex program that comes out. Most tests go through Translate, which returns
 * the program text on success and the error text on failure, so a plain string search serves both
 * accepted and refused shaders. The test of the inputs calls both steps itself, because it needs
 * the input list and not the text.
 */
#include "Platform/PfGlShader.h"

#include <gtest/gtest.h>

namespace
{
std::string Translate(const std::string& sText, bool bExpectOk = true)
{
    Pf::ShaderProgram program;
    std::string sError;
    EXPECT_TRUE(Pf::AssembleShader(sText, program, sError)) << sError;
    Pf::GlVertexProgram out;
    const bool bOk = Pf::TranslateVertexShader(program, out, sError);
    EXPECT_EQ(bExpectOk, bOk) << sError;
    return bOk ? out.sText : sError;
}

TEST(PfGlShader, InstructionsBecomeProgramLines)
{
    struct Case
    {
        const char* pBody;
        std::vector<const char*> lines;
    };
    // Each line is searched for on its own, so neither order nor extra lines are checked. A matrix
    // instruction becomes one dot product per row: m3x3 with c8 reads c8 to c10, hence z from
    // qc[10].
    const Case aCases[] = {
        {"m4x4 oPos, v0, c0\n",
         {"DP4 qt1.x, qv0, qc[0];", "DP4 qt1.w, qv0, qc[3];", "MOV qopos, qt1;"}},
        {"m3x3 r1, v0, c8\n", {"DP3 qt1.z, qv0, qc[10];", "MOV qr1.xyz, qt1;"}},
        // Scalar instructions read w unless a swizzle picks another component.
        {"rcp r0.x, v0\nrsq r1.y, v0.y\n", {"RCP qr0.x, qv0.w;", "RSQ qr1.y, qv0.y;"}},
        {"mov a0.x, v0.x\nmov r0, c[a0.x + 3]\n", {"ADDRESS qa0;", "ARL qa0.x, qv0.x;", "MOV qr0, qc[qa0.x+3];"}},
        {"mov oD0, -v0.zyxw\n", {"MOV result.color.primary, -qv0.zyxw;"}},
        {"mov oT1.xy, v0\nmov oFog, v0.z\nmov r2, v0.y\n", {"MOV result.texcoord[1].xy, qv0;", "MOV result.fogcoord.x, qv0.z;", "MOV qr2, qv0.y;"}},
        {"expp r0, v0.x\nlit r1, v0\n", {"EXP qr0, qv0.x;", "LIT qr1, qv0;"}},
    };
    for (const Case& c : aCases)
    {
        const std::string s = Translate(std::string("vs_1_1\ndcl_position v0\n") + c.pBody);
        for (const char* p : c.lines)
            EXPECT_NE(std::string::npos, s.find(p)) << c.pBody << " lacks " << p << "\n" << s;
    }
}

TEST(PfGlShader, PositionIsTakenToOpenGLClipSpace)
{
    const std::string s = Translate("vs_1_1\ndcl_position v0\nmov oPos, v0\n");
    EXPECT_EQ(0u, s.find("!!ARBvp1.0\n"));
    EXPECT_NE(std::string::npos, s.find("PARAM qc[96] = { program.env[0..95] };"));
    EXPECT_NE(std::string::npos, s.find("ATTRIB qv0 = vertex.attrib[0];"));
    // The MUL flips y and doubles z. The MAD adds qfix times w, so that the shift is still
    // constant after the division by w.
    EXPECT_NE(std::string::npos, s.find("MUL qt0, qopos, {1, -1, 2, 1};\nMAD result.position, qopos.w, qfix, qt0;"));
    // Without oFog the fog coordinate is the depth (w).
    EXPECT_NE(std::string::npos, s.find("MOV result.fogcoord.x, qopos.w;"));
    // Nothing may follow END.
    EXPECT_EQ(s.size() - 4, s.rfind("END\n"));
}

TEST(PfGlShader, InputsCarryTheirUsage)
{
    Pf::ShaderProgram program;
    std::string sError;
    ASSERT_TRUE(Pf::AssembleShader("vs_1_1\ndcl_position v0\ndcl_texcoord1 v3\nmov oPos, v0\nmov oT0, v3\n", program,
                                   sError));
    Pf::GlVertexProgram out;
    ASSERT_TRUE(Pf::TranslateVertexShader(program, out, sError)) << sError;
    ASSERT_EQ(2u, out.inputs.size());
    // The attribute is the register number of v3, not its place in the list.
    EXPECT_EQ(3, out.inputs[1].iAttribute);
    EXPECT_EQ(5, out.inputs[1].uUsage);
    EXPECT_EQ(1, out.inputs[1].uUsageIndex);
}

TEST(PfGlShader, WhatIsNotCoveredIsRefusedWithItsReason)
{
    struct Case
    {
        const char* pText;
        const char* pReason;
    };
    // All of these must assemble; only the translator refuses them. Offset 90 is below the 96
    // constants but beyond 63, the largest relative offset ARB programs take.
    const Case aCases[] = {
        {"vs_2_0\ndcl_position v0\nsincos r0.xy, v0.x, c0, c1\n", "sincos"},
        {"vs_2_0\ndcl_position v0\nrep i0\nendrep\n", "rep"},
        {"vs_1_1\ndcl_position v0\nmov r0, c[a0.x + 90]\n", "out of range"},
        {"vs_3_0\ndcl_position v0\ndcl_position o0\nmov o0, v0\n", "vs_3_0"},
    };
    for (const Case& c : aCases)
    {
        const std::string s = Translate(c.pText, false);
        EXPECT_NE(std::string::npos, s.find(c.pReason)) << c.pText << ": " << s;
    }
}
} // namespace
