/*
 * Checks the path from a shader text file to a device shader. Lines are first cleaned of comments,
 * then parsed into a version line with assembly text, a vertex declaration and a kind for each
 * matrix slot, and last turned into device objects kept in handle tables. The line tests need no
 * device and call the cleaner and parser directly; the fixture tests write files to a temporary
 * folder and go through creation, lookup and deletion. Refused input must give handle 0 and leave
 * no slot or device object behind.
 */
#include "engine/device/Kx2KShader.h"

#include "support/DeviceFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{
class ShaderTest : public DeviceFixture
{
  protected:
    std::string Write(const std::string& sName, const std::string& sText)
    {
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before the path is used. Binary mode keeps the line ends exactly as the test wrote them.
        std::ofstream(m_Folder / sName, std::ios::binary) << sText;
        return m_Folder / sName;
    }
    TempFolder m_Folder;
};

// Each odd line tests a rule: a version with a two-digit minor, an unknown matrix name, a comment
// line inside the assembly, a backslash that joins two lines, a line with both comment marks, and
// an instruction after the end mark, which must be dropped.
const char* const kLitMesh = "# lit mesh, two texture sets\r\n"
                             "VertexType position normal texture 2 diffuse\r\n"
                             "Matrix 0 LocalToScreen\r\n"
                             "Matrix 1 Global\r\n"
                             "Matrix 3 LocalToView\r\n"
                             "Matrix 2 Sideways\r\n"
                             "ShaderVersion VS 1.14\r\n"
                             "ShaderAssemblyBegin\r\n"
                             "\tdcl_position v0\r\n"
                             "  # not for the assembler\r\n"
                             "  dcl_normal \\\n"
                             "v1\r\n"
                             "  dcl_texcoord0 v2\r\n"
                             "  m4x4 oPos, v0, c0 // to the screen ; done\r\n"
                             "  mov oT0, v2\r\n"
                             "ShaderAssemblyEnd\r\n"
                             "mov r0, v0\r\n";
} // namespace

// Just one cut is made, at the last mark, so an earlier mark stays in the result. Outer blanks go,
// but the blank before a cut is kept: "mov r0, v0 // copy" gives "mov r0, v0 " with its space.
TEST(ShaderLineTest, CutsAtTheRightmostCommentMark)
{
    struct Case
    {
        const char* pIn;
        const char* pOut;
    } cases[] = {
        {"  mov r0, v0  ", "mov r0, v0"},
        {"mov r0, v0 // copy", "mov r0, v0 "},
        {"mov r0, v0 // copy ; done", "mov r0, v0 // copy "},
        {"mov r0, v0 ; a // b", "mov r0, v0 ; a "},
        {"// all comment", ""},
        {";first", ";first"}, // the first character is never a cut
        {"/", "/"},
        {"\tm4x4 oPos, v0, c0", "m4x4 oPos, v0, c0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pOut, Kx2KCleanShaderLine(c.pIn)) << c.pIn;
}

TEST(ShaderLineTest, FileTextGivesAssemblyDeclarationAndMatrixKinds)
{
    Kx2KVertexShader record;
    std::string sText;
    std::vector<Pf::VertexElement> elements;
    // The second argument says whether a pixel shader is expected; false here, so the VS line is
    // accepted.
    ASSERT_TRUE(Kx2KParseShaderText(kLitMesh, false, &record, sText, &elements));
    EXPECT_EQ("vs_1_1\ndcl_position v0\ndcl_normal v1\ndcl_texcoord0 v2\n"
              "m4x4 oPos, v0, c0 // to the screen \nmov oT0, v2\n",
              sText);
    // "texture 2" ends the components: the diffuse after it is ignored.
    ASSERT_EQ(5u, elements.size());
    // Position and normal take 12 bytes each, so the first texture set starts at 24. Each set is
    // two floats, 8 bytes, which puts the second at 32. The fifth element is the end mark.
    const uint16_t aOffsets[] = {0, 12, 24, 32};
    const uint8_t aUsages[] = {Pf::kDeclUsagePosition, Pf::kDeclUsageNormal, Pf::kDeclUsageTexCoord,
                               Pf::kDeclUsageTexCoord};
    const uint8_t aIndices[] = {0, 0, 0, 1};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(aOffsets[i], elements[i].uOffset) << i;
        EXPECT_EQ(aUsages[i], elements[i].uUsage) << i;
        EXPECT_EQ(aIndices[i], elements[i].uUsageIndex) << i;
        EXPECT_EQ(0, elements[i].uStream);
    }
    EXPECT_EQ(Pf::kDeclTypeFloat2, elements[3].uType);
    EXPECT_EQ(0xFF, elements[4].uStream);
    EXPECT_EQ(Pf::kDeclTypeUnused, elements[4].uType);
    EXPECT_EQ(KX2K_MATRIX_LOCAL_TO_SCREEN, record.aMatrixKinds[0]);
    EXPECT_EQ(KX2K_MATRIX_GLOBAL, record.aMatrixKinds[1]);
    // "Sideways" is no known matrix name. The slot gets -1 and the parse still succeeds.
    EXPECT_EQ(-1, record.aMatrixKinds[2]);
}

// A declaration may hold 7 components, and each texture set counts as one: position, normal,
// diffuse and 4 sets make 7, a fifth set makes 8 and is refused. Keywords match in either case,
// and the version must be of the kind asked for.
TEST(ShaderLineTest, VersionLinesAndRefusals)
{
    struct Case
    {
        const char* pText;
        bool bPixel;
        bool bOk;
        const char* pAssembly;
    } cases[] = {
        {"ShaderVersion VS 2.0\n", false, true, "vs_2_0\n"},
        {"shaderversion vs 1.14\n", false, true, "vs_1_1\n"},
        {"ShaderVersion PS 1.4\n", true, true, "ps_1_4\n"},
        {"ShaderVersion PS 1.1\n", false, false, ""},
        {"ShaderVersion VS 1.1\n", true, false, ""},
        {"ShaderVersion\n", false, false, ""},
        {"VertexType position normal diffuse texture 4\n", false, true, ""},
        {"VertexType position normal diffuse texture 5\n", false, false, ""},   // 8 components
        {"VertexType position\nVertexType normal texture 6\n", false, false, ""}, // counted over lines
    };
    for (const Case& c : cases)
    {
        Kx2KVertexShader record;
        std::string sText;
        std::vector<Pf::VertexElement> elements;
        EXPECT_EQ(c.bOk, Kx2KParseShaderText(c.pText, c.bPixel, &record, sText, &elements)) << c.pText;
        if (c.bOk)
        {
            EXPECT_EQ(c.pAssembly, sText) << c.pText;
        }
    }
    Kx2KVertexShader record;
    std::string sText;
    std::vector<Pf::VertexElement> elements;
    ASSERT_TRUE(Kx2KParseShaderText("ShaderVersion VS 1.1\n", false, &record, sText, &elements));
    EXPECT_TRUE(elements.empty()); // no "VertexType": no declaration
}

TEST_F(ShaderTest, VertexShaderFromAFileKeepsDeclarationProgramAndKinds)
{
    ASSERT_NE(0u, CreateDevice());
    const std::string sPath = Write("lit.vsh", kLitMesh);
    uint32_t uShader = Kx2KCreateVertexShader(m_uDevice, sPath.c_str());
    ASSERT_NE(0u, uShader);
    EXPECT_EQ(0x07000000u, uShader & 0xFF000000u);
    Kx2KVertexShader* p = Kx2KVertexShaders().Find(uShader);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(-1, p->iWord);
    ASSERT_NE(nullptr, p->pDeclaration);
    // The device gives back 4 elements where the parser made 5, as the end mark isn't among them.
    const std::vector<Pf::VertexElement> kept = p->pDeclaration->GetElements();
    ASSERT_EQ(4u, kept.size());
    EXPECT_EQ(32, kept[3].uOffset);
    ASSERT_NE(nullptr, p->pShader);
    const Pf::ShaderProgram& program = p->pShader->GetProgram();
    EXPECT_EQ(1, program.iMajor);
    EXPECT_EQ(1, program.iMinor);
    EXPECT_EQ(3u, program.declarations.size());
    // The m4x4 and the mov. The mov after ShaderAssemblyEnd would make it 3.
    EXPECT_EQ(2u, program.instructions.size());
    Kx2KDeleteVertexShader(m_uDevice, uShader);
    EXPECT_EQ(nullptr, Kx2KVertexShaders().Find(uShader));
}

// The texts fail at different points: an unknown instruction, a pixel version in a vertex shader,
// assembly without a version, and 8 components. A missing file and an unknown device follow. The
// live object count, taken before, must come out unchanged.
TEST_F(ShaderTest, FailedCreationLeavesNothingMade)
{
    ASSERT_NE(0u, CreateDevice());
    const int iLive = Device()->LiveObjects(Pf::kPoolManaged);
    const char* const cases[] = {
        "VertexType position\nShaderVersion VS 1.1\nShaderAssemblyBegin\nfrob r0, v0\nShaderAssemblyEnd\n",
        "VertexType position\nShaderVersion PS 1.1\n",
        "VertexType position\nShaderAssemblyBegin\nmov oPos, v0\nShaderAssemblyEnd\n", // no version
        "VertexType position normal normal normal diffuse texture 3\nShaderVersion VS 1.1\n",
    };
    int i = 0;
    for (const char* pText : cases)
    {
        const std::string sPath = Write("bad" + std::to_string(i++) + ".vsh", pText);
        EXPECT_EQ(0u, Kx2KCreateVertexShader(m_uDevice, sPath.c_str())) << pText;
    }
    EXPECT_EQ(0u, Kx2KCreateVertexShader(m_uDevice, (m_Folder / "missing.vsh").c_str()));
    EXPECT_EQ(0u, Kx2KCreateVertexShader(0x01000009, Write("x.vsh", kLitMesh).c_str()));
    EXPECT_EQ(0, Kx2KVertexShaders().UsedSlots());
    EXPECT_EQ(iLive, Device()->LiveObjects(Pf::kPoolManaged));
}

TEST_F(ShaderTest, PixelShadersAreAssembledOnlyOnCardsThatHaveThem)
{
    ASSERT_NE(0u, CreateDevice());
    const std::string sGood =
        Write("good.psh", "ShaderVersion PS 1.4\nShaderAssemblyBegin\ntexld r0, t0\nShaderAssemblyEnd\n");
    const std::string sBad =
        Write("bad.psh", "ShaderVersion PS 1.4\nShaderAssemblyBegin\nm4x4 r0, t0\nShaderAssemblyEnd\n");
    uint32_t uShader = Kx2KCreatePixelShader(m_uDevice, sGood.c_str());
    ASSERT_NE(0u, uShader);
    EXPECT_EQ(0x08000000u, uShader & 0xFF000000u);
    EXPECT_EQ(0, Kx2KPixelShaders().Find(uShader)->iShader);
    EXPECT_EQ(0u, Kx2KCreatePixelShader(m_uDevice, sBad.c_str()));
    Kx2KDeletePixelShader(m_uDevice, uShader);
    EXPECT_EQ(nullptr, Kx2KPixelShaders().Find(uShader));
    // The file that worked above is refused once the record says the card has no pixel shaders, so
    // the cause can't be the text.
    Record()->bHasPixelShaders = 0;
    EXPECT_EQ(0u, Kx2KCreatePixelShader(m_uDevice, sGood.c_str()));
}
