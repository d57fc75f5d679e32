/*
 * Feeds shader assembly texts to Pf::AssembleShader and checks the parsed program or the error
 * text that comes back. One vertex program is checked down to its masks, swizzles and relative
 * address, then two tables run short programs through the accepting and the refusing paths. The
 * last test fills a program exactly to its slot limit and then goes one past it. The caller owns
 * both the program and the error string, and a true result is what makes the program's contents
 * worth reading.
 */
#include "Platform/PfShaderAssembly.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The dcl and def lines go into lists of their own, so the instructions count from 0 at m4x4: dp3
// is 1, the mov to a0.x 2, add 3, max 4, and the moves to oT0 and oT1 are 5 and 6. The test below
// indexes by these places, so a line put in between shifts its checks. The text also mixes in both
// comment signs, uneven spacing and a number ending in f.
const char* const kSkinned = "vs_1_1\n"
                             "dcl_position v0\n"
                             "dcl_normal v1\n"
                             "dcl_texcoord0 v2\n"
                             "dcl_texcoord1 v3\n"
                             "def c10, 0.5, -1.0, 2, 0.25f\n"
                             "m4x4 oPos, v0, c0          // to the screen\n"
                             "dp3 r0.x, v1, -c4.xyzz\n"
                             "mov a0.x, r0.x\n"
                             "add r1, r0.xxxx, c[a0.x + 12]\n"
                             "max oD0, r1, c10.w ; clamp\n"
                             "mov oT0.xy, v2\n"
                             "mov oT1, v3\n";
} // namespace

TEST(ShaderAssemblyTest, VertexProgramKeepsDeclarationsDefinitionsAndOperands)
{
    Pf::ShaderProgram p;
    std::string sError;
    // Asserted, not expected: the indexed checks below need the filled lists.
    ASSERT_TRUE(Pf::AssembleShader(kSkinned, p, sError)) << sError;
    EXPECT_FALSE(p.bPixel);
    EXPECT_EQ(1, p.iMajor);
    EXPECT_EQ(1, p.iMinor);
    ASSERT_EQ(4u, p.declarations.size());
    // The name dcl_texcoord1 is split into the usage "texcoord" and the index 1; the register
    // number 3 comes from v3.
    EXPECT_EQ("texcoord", p.declarations[3].sUsage);
    EXPECT_EQ(1, p.declarations[3].iUsageIndex);
    EXPECT_EQ(3, p.declarations[3].reg.iIndex);
    ASSERT_EQ(1u, p.definitions.size());
    EXPECT_EQ(10, p.definitions[0].iIndex);
    EXPECT_FLOAT_EQ(-1.0f, p.definitions[0].afValues[1]);
    EXPECT_FLOAT_EQ(0.25f, p.definitions[0].afValues[3]);
    ASSERT_EQ(7u, p.instructions.size());
    // The six other instructions take one slot each, so 4 + 6 = 10, while the list above still
    // counts m4x4 as one entry.
    EXPECT_EQ(10, p.iSlots); // m4x4 takes four

    const Pf::ShaderInstruction& dp3 = p.instructions[1];
    EXPECT_EQ("dp3", dp3.sOpcode);
    // Mask bits run from x in bit 0 upwards: .x gives 0x1, and .xy further down gives 0x1 | 0x2 =
    // 0x3.
    EXPECT_EQ(0x1, dp3.operands[0].uMask);
    EXPECT_TRUE(dp3.operands[2].bNegate);
    // Swizzle entries number the components x = 0 to w = 3, so .xyzz reads 0, 1, 2, 2 and the last
    // entry is 2.
    EXPECT_EQ(2, dp3.operands[2].aSwizzle[3]); // .xyzz
    const Pf::ShaderOperand& rel = p.instructions[3].operands[2];
    EXPECT_TRUE(rel.bRelative);
    // For c[a0.x + 12] the index holds just the constant part; bRelative says that a0.x is added
    // to it.
    EXPECT_EQ(12, rel.iIndex);
    const Pf::ShaderOperand& w = p.instructions[4].operands[2];
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(3, w.aSwizzle[i]); // one component replicates
    EXPECT_EQ(Pf::ShaderRegister::OutColor, p.instructions[4].operands[0].file);
    EXPECT_EQ(0x3, p.instructions[5].operands[0].uMask);
}

TEST(ShaderAssemblyTest, VersionsAndPixelPrograms)
{
    // The rows spell the version with a dot or an underscore and in either letter case; all must
    // give the same kind of major and minor numbers.
    struct Case
    {
        const char* pText;
        bool bPixel;
        int iMajor, iMinor;
    } cases[] = {
        {"vs.1.1\nmov oPos, v0\n", false, 1, 1},
        {"VS_2_0\nnrm r0, v0\nmov oPos, r0\n", false, 2, 0},
        {"vs_3_0\ndcl_position v0\ndcl_position o0\nmov o0, v0\n", false, 3, 0},
        {"ps_1_1\ntex t0\nmul r0, t0, v0\n", true, 1, 1},
        {"ps_1_4\ntexld r0, t0\nmul_x2 r0, r0_bx2, 1-v0\n", true, 1, 4},
        {"ps_2_0\ndcl t0.xy\ndcl_2d s0\ntexld_pp r0, t0, s0\nmov oC0, r0\n", true, 2, 0},
    };
    for (const Case& c : cases)
    {
        Pf::ShaderProgram p;
        std::string sError;
        ASSERT_TRUE(Pf::AssembleShader(c.pText, p, sError)) << c.pText << sError;
        EXPECT_EQ(c.bPixel, p.bPixel) << c.pText;
        EXPECT_EQ(c.iMajor, p.iMajor) << c.pText;
        EXPECT_EQ(c.iMinor, p.iMinor) << c.pText;
    }
}

TEST(ShaderAssemblyTest, RefusesBadTextWithItsReason)
{
    // Each row has one fault, and pReason is a piece of the message expected for it.
    struct Case
    {
        const char* pText;
        const char* pReason;
    } cases[] = {
        {"", "no version line"},
        {"mov oPos, v0\n", "expected a version line"},
        {"vs_1_0\n", "unsupported version"},
        {"vs_1_1\nfoo r0, v0\n", "line 2: unknown opcode \"foo\""},
        {"vs_1_1\nnrm r0, v0\n", "unknown opcode \"nrm\""},       // from 2.0 on
        {"vs_1_1\ntex t0\n", "unknown opcode \"tex\""},            // pixel only
        {"vs_1_1\nmov_sat r0, v0\n", "unknown opcode \"mov_sat\""}, // not before 3.0
        {"vs_1_1\nmov r0\n", "takes 2 operands"},
        {"vs_1_1\nadd r0, v0, v1, v2\n", "takes 3 operands"},
        {"vs_1_1\nmov r12, v0\n", "out of range"},
        {"vs_1_1\nmov r0, v16\n", "out of range"},
        {"vs_1_1\nmov r0, c256\n", "out of range"},
        {"vs_1_1\nmov oT8, v0\n", "out of range"},
        {"vs_1_1\nmov o0, v0\n", "out of range"},
        {"vs_1_1\nmov x0, v0\n", "bad register"},
        {"vs_1_1\nmov r0, v\n", "bad register"},
        {"vs_1_1\nmov r0.yx, v0\n", "bad write mask"},
        {"vs_1_1\nmov r0.xx, v0\n", "bad write mask"},
        {"vs_1_1\nmov r0.xg, v0\n", "bad write mask"},
        {"vs_1_1\nmov r0, v0.xyzwx\n", "bad swizzle"},
        {"vs_1_1\nmov r0, v0.q\n", "bad swizzle"},
        {"vs_1_1\nmov c0, v0\n", "cannot be written"},
        {"vs_1_1\nmov v0, r0\n", "cannot be written"},
        {"vs_1_1\nadd r0, a0, r1\n", "cannot be read"},
        {"vs_1_1\nmov r0, oPos\n", "cannot be read"},
        {"vs_1_1\nadd r0, c0, c1\n", "more than one constant"},
        {"vs_1_1\nadd r0, v0, v1\n", "more than one input"},
        {"vs_1_1\nmov r0, c[r0.x]\n", "bad relative address"},
        {"vs_1_1\nmov r0, c[5]\n", "without a0.x"},
        {"vs_1_1\nmov r0, c[a0.x + 60000 + 6000]\n", "bad relative address"},
        {"vs_1_1\nmov r0[a0.x], v0\n", "relative addressing only"},
        {"vs_1_1\nmov r0, v0\ndcl_position v0\n", "before the instructions"},
        {"vs_1_1\ndcl_bogus v0\n", "unknown declaration"},
        {"vs_1_1\ndcl_position r0\n", "wrong register kind"},
        {"vs_1_1\ndcl_position v0\ndcl_normal v0\n", "declared twice"},
        {"vs_1_1\ndcl_position v0\ndcl_position v1\n", "usage declared twice"},
        {"vs_1_1\ndef c0, 1, 2, 3\n", "four values"},
        {"vs_1_1\ndef c0, 1, 2, x, 4\n", "bad value"},
        {"vs_1_1\ndef r0, 1, 2, 3, 4\n", "wrong register kind"},
        {"vs_1_1\nmov r0, , v0\n", "empty operand"},
        {"ps_1_1\ndcl t0\n", "no declarations"},
        {"ps_1_1\nmov r2, v0\n", "out of range"},
    };
    for (const Case& c : cases)
    {
        Pf::ShaderProgram p;
        std::string sError;
        EXPECT_FALSE(Pf::AssembleShader(c.pText, p, sError)) << c.pText;
        EXPECT_NE(std::string::npos, sError.find(c.pReason)) << c.pText << " gave: " << sError;
        // Holds even where a good instruction came before the bad line, as in the row that
        // declares v0 after a mov: a refused text leaves no half-built program.
        EXPECT_TRUE(p.instructions.empty());
    }
}

TEST(ShaderAssemblyTest, InstructionSlotLimitOfTheVersion)
{
    std::string sText = "vs_1_1\n";
    // Four slots for each of 32 matrix multiplies make 32 * 4 = 128; the mov added later would be
    // slot 129.
    for (int i = 0; i < 32; ++i)
        sText += "m4x4 r0, v0, c0\n";
    Pf::ShaderProgram p;
    std::string sError;
    ASSERT_TRUE(Pf::AssembleShader(sText, p, sError)) << sError; // 128 slots
    sText += "mov r1, r0\n";
    // The program and error string are reused from the accepted call, so the message found next
    // must come from this refusal.
    EXPECT_FALSE(Pf::AssembleShader(sText, p, sError));
    EXPECT_NE(std::string::npos, sError.find("too many instructions"));
}
