/*
 * Rewrites a parsed vertex shader as the text of an OpenGL ARB vertex program.
 * TranslateVertexShader creates a Translator, whose Run records the declared inputs, then walks
 * the instructions, and only then puts header, body and closing position fix together. Each
 * instruction reads its operands through Source, names its target through Destination and appends
 * lines to one shared body string. On the way these methods also note which temporaries, address
 * register and fog output were used, because the header and the ending depend on that. The first
 * thing that cannot be translated stops the run with a reason text.
 */
#include "Platform/PfGlShader.h"

#include "Platform/PfRenderDevice.h"

#include <algorithm>
#include <cstring>

namespace Pf
{
namespace
{
// Indexed by a swizzle entry or by a mask bit number, so 0 is x and 3 is w.
const char kComponents[] = "xyzw";

// The position in the table is the number returned, so the order must not change: "texcoord" gives
// 5 and "color" gives 10, the same numbers the vertex layouts use as keys in byUsage.
int UsageCode(const std::string& s)
{
    static const char* const kNames[] = {"position", "blendweight", "blendindices", "normal",   "psize",
                                         "texcoord", "tangent",     "binormal",     "tessfactor", "positiont",
                                         "color",    "fog",         "depth",        "sample"};
    for (int i = 0; i < static_cast<int>(sizeof(kNames) / sizeof(kNames[0])); ++i)
        if (s == kNames[i])
            return i;
    return -1;
}

// Good for one Run only, since the body text and the usage notes are not cleared. It keeps
// references to the program, the output and the error text, so all three must outlive it.
class Translator
{
  public:
    Translator(const ShaderProgram& p, GlVertexProgram& out, std::string& sError)
        : m_Program(p), m_Out(out), m_sError(sError)
    {
    }

    // Declarations are handled before instructions because Source accepts an input register only
    // if it is already in m_Out.inputs.
    bool Run()
    {
        if (m_Program.bPixel)
            return Fail("not a vertex shader");
        if (m_Program.iMajor >= 3)
            return Fail("vs_3_0 is not translated");
        for (const ShaderDeclaration& d : m_Program.declarations)
        {
            // Declarations of other register files bring no vertex attribute and are passed over.
            if (d.reg.file != ShaderRegister::Input)
                continue;
            const int iUsage = UsageCode(d.sUsage);
            if (iUsage < 0)
                return Fail("declaration \"" + d.sUsage + "\" has no vertex input");
            m_Out.inputs.push_back(GlShaderInput{d.reg.iIndex, static_cast<uint8_t>(iUsage),
                                                 static_cast<uint8_t>(d.iUsageIndex)});
        }
        for (const ShaderInstruction& ins : m_Program.instructions)
            if (!Instruction(ins))
                return false;
        // The text is built after the body was translated, as only now the highest temporary and
        // the use of the address register are known, and the assembler wants names declared before
        // use.
        std::string s = "!!ARBvp1.0\n";
        s += "PARAM qc[" + std::to_string(kGlShaderConstants) + "] = { program.env[0.." +
             std::to_string(kGlShaderConstants - 1) + "] };\n";
        s += "PARAM qfix = program.local[0];\n";
        s += "TEMP qopos, qt0, qt1;\n";
        // The bound is inclusive: a shader whose highest register is r3 gets qr0 to qr3, and one
        // that uses none still gets qr0.
        for (int i = 0; i <= m_iMaxTemp; ++i)
            s += "TEMP qr" + std::to_string(i) + ";\n";
        if (m_bAddress)
            s += "ADDRESS qa0;\n";
        for (const GlShaderInput& in : m_Out.inputs)
            s += "ATTRIB qv" + std::to_string(in.iAttribute) + " = vertex.attrib[" +
                 std::to_string(in.iAttribute) + "];\n";
        // What a shader does not write reads as the card leaves it: white colour, the origin.
        s += "MOV result.color.primary, {1, 1, 1, 1};\n";
        // The position is collected in a temporary because a program cannot read its result
        // registers back, and both the fog default and the final fix need it.
        s += "MOV qopos, {0, 0, 0, 1};\n";
        s += m_sBody;
        if (!m_bFogWritten)
            s += "MOV result.fogcoord.x, qopos.w;\n";
        // Clip space of the card to OpenGL's: y downwards, z from 0..w to -w..w, centres on integers.
        s += "MUL qt0, qopos, {1, -1, 2, 1};\n";
        // With an 800 by 600 viewport qfix is (1/800, 1/600, -1, 0). Then x gains w/800, which is
        // half a pixel after the divide, y becomes -y + w/600, and z becomes 2z - w, so 0 maps to
        // -w and w to w. The w component passes through unchanged.
        s += "MAD result.position, qopos.w, qfix, qt0;\n";
        s += "END\n";
        m_Out.sText = s;
        return true;
    }

  private:
    // Returns false so that a caller can store the reason and leave in a single statement.
    bool Fail(const std::string& s)
    {
        m_sError = s;
        return false;
    }
    std::string Line(int iLine) const { return "line " + std::to_string(iLine) + ": "; }

    // Builds the text of a source operand in s. iOffset is added to a constant's index, which the
    // matrix instructions use to step through rows; iScalar, when not negative, picks the one
    // swizzle entry to read, for instructions that take a single component.
    bool Source(const ShaderOperand& op, int iLine, std::string& s, int iOffset = 0, int iScalar = -1)
    {
        std::string sBase;
        switch (op.file)
        {
        case ShaderRegister::Temp:
            m_iMaxTemp = std::max(m_iMaxTemp, op.iIndex);
            sBase = "qr" + std::to_string(op.iIndex);
            break;
        case ShaderRegister::Input:
        {
            bool bDeclared = false;
            // An ATTRIB name exists only for declared inputs, so reading another would give a
            // program the driver refuses.
            for (const GlShaderInput& in : m_Out.inputs)
                bDeclared = bDeclared || in.iAttribute == op.iIndex;
            if (!bDeclared)
                return Fail(Line(iLine) + "input v" + std::to_string(op.iIndex) + " is not declared");
            sBase = "qv" + std::to_string(op.iIndex);
            break;
        }
        case ShaderRegister::Const:
        {
            const int iIndex = op.iIndex + iOffset;
            if (op.bRelative)
            {
                // ARB_vertex_program allows relative offsets from -64 to 63 only. The row offset
                // is already included here, so later rows of a matrix are checked too.
                if (iIndex < -64 || iIndex > 63)
                    return Fail(Line(iLine) + "relative constant offset " + std::to_string(iIndex) +
                                " out of range");
                m_bAddress = true;
                // A negative number brings its own sign: 5 gives "qc[qa0.x+5]" and -5 gives
                // "qc[qa0.x-5]".
                sBase = "qc[qa0.x" + (iIndex >= 0 ? "+" + std::to_string(iIndex) : std::to_string(iIndex)) + "]";
            }
            else
            {
                if (iIndex < 0 || iIndex >= kGlShaderConstants)
                    return Fail(Line(iLine) + "constant c" + std::to_string(iIndex) + " out of range");
                sBase = "qc[" + std::to_string(iIndex) + "]";
            }
            break;
        }
        default:
            return Fail(Line(iLine) + "source register kind not translated");
        }
        if (!op.sModifier.empty())
            return Fail(Line(iLine) + "source modifier \"" + op.sModifier + "\" not translated");
        s = op.bNegate ? "-" + sBase : sBase;
        // Three shapes of suffix: one letter for a scalar read or a replicated component, none for
        // the plain xyzw order, and four letters otherwise. ARB syntax accepts one or four letters
        // on a source, not two or three.
        if (iScalar >= 0)
        {
            s += ".";
            s += kComponents[op.aSwizzle[iScalar] & 3];
        }
        else if (op.aSwizzle[0] == op.aSwizzle[1] && op.aSwizzle[1] == op.aSwizzle[2] &&
                 op.aSwizzle[2] == op.aSwizzle[3])
        {
            s += ".";
            s += kComponents[op.aSwizzle[0] & 3];
        }
        else if (!(op.aSwizzle[0] == 0 && op.aSwizzle[1] == 1 && op.aSwizzle[2] == 2 && op.aSwizzle[3] == 3))
        {
            s += ".";
            for (int i = 0; i < 4; ++i)
                s += kComponents[op.aSwizzle[i] & 3];
        }
        return true;
    }

    // A full mask needs no suffix; 0x5 gives ".xz".
    static std::string Mask(uint8_t uMask)
    {
        if ((uMask & 0xF) == 0xF)
            return std::string();
        std::string s = ".";
        for (int i = 0; i < 4; ++i)
            if (uMask & (1u << i))
                s += kComponents[i];
        return s;
    }

    // Gives the ARB name of the register written. It also raises m_iMaxTemp, so that a temporary
    // gets declared, and sets m_bFogWritten.
    bool Destination(const ShaderOperand& op, int iLine, std::string& sReg)
    {
        switch (op.file)
        {
        case ShaderRegister::Temp:
            m_iMaxTemp = std::max(m_iMaxTemp, op.iIndex);
            sReg = "qr" + std::to_string(op.iIndex);
            return true;
        case ShaderRegister::OutPosition:
            sReg = "qopos";
            return true;
        case ShaderRegister::OutColor:
            // OpenGL has a primary and a secondary colour result, so oD0 and oD1 are the only ones
            // with a counterpart.
            if (op.iIndex > 1)
                return Fail(Line(iLine) + "colour output oD" + std::to_string(op.iIndex));
            sReg = op.iIndex == 0 ? "result.color.primary" : "result.color.secondary";
            return true;
        case ShaderRegister::OutTexCoord:
            if (op.iIndex > 7)
                return Fail(Line(iLine) + "texture output oT" + std::to_string(op.iIndex));
            sReg = "result.texcoord[" + std::to_string(op.iIndex) + "]";
            return true;
        case ShaderRegister::OutFog:
            // Keeps Run from appending its own fog coordinate, which would overwrite the shader's.
            m_bFogWritten = true;
            sReg = "result.fogcoord";
            return true;
        case ShaderRegister::OutPointSize:
            sReg = "result.pointsize";
            return true;
        default:
            return Fail(Line(iLine) + "destination register kind not translated");
        }
    }

    void Emit(const std::string& s) { m_sBody += s + ";\n"; }

    // Writes the instruction's result into its destination.
    bool Write(const ShaderInstruction& ins, const std::string& sOp, const std::vector<std::string>& srcs)
    {
        std::string sReg;
        if (!Destination(ins.operands[0], ins.iLine, sReg))
            return false;
        // Fog and point size are scalar results held in x, so whatever mask the shader gave is
        // replaced by x alone.
        uint8_t uMask = ins.operands[0].uMask;
        if (ins.operands[0].file == ShaderRegister::OutFog || ins.operands[0].file == ShaderRegister::OutPointSize)
            uMask = 1;
        std::string sArgs;
        for (const std::string& s : srcs)
            sArgs += ", " + s;
        if (!ins.sModifier.empty())
            return Fail(Line(ins.iLine) + "modifier \"" + ins.sModifier + "\" not translated");
        Emit(sOp + " " + sReg + Mask(uMask) + sArgs);
        return true;
    }

    // Tries the special cases first, then the table of one-to-one opcodes, then the instructions
    // that need several ARB lines. The temporaries qt0 and qt1 are scratch within one instruction
    // and carry nothing to the next.
    bool Instruction(const ShaderInstruction& ins)
    {
        const std::string& op = ins.sOpcode;
        const auto& o = ins.operands;
        auto need = [&](size_t n) { return o.size() == n ? true : Fail(Line(ins.iLine) + "operand count"); };
        struct Plain
        {
            const char* pD3d;
            const char* pArb;
            int iSources;
        };
        // A source count of -1 marks an instruction with one scalar source; the others read whole
        // vectors.
        static const Plain kPlain[] = {{"mov", "MOV", 1}, {"add", "ADD", 2}, {"sub", "SUB", 2},
                                       {"mul", "MUL", 2}, {"mad", "MAD", 3}, {"dp3", "DP3", 2},
                                       {"dp4", "DP4", 2}, {"min", "MIN", 2}, {"max", "MAX", 2},
                                       {"slt", "SLT", 2}, {"sge", "SGE", 2}, {"dst", "DST", 2},
                                       {"lit", "LIT", 1}, {"frc", "FRC", 1}, {"expp", "EXP", -1},
                                       {"logp", "LOG", -1}, {"exp", "EX2", -1}, {"log", "LG2", -1},
                                       {"rcp", "RCP", -1}, {"rsq", "RSQ", -1}, {"abs", "ABS", 1},
                                       {"crs", "XPD", 2}};
        if (op == "nop")
            return true;
        // A move to the address register needs ARL, since ARB's MOV cannot write it. Only the
        // first swizzle entry is read, as qa0 has just x.
        if ((op == "mov" || op == "mova") && !o.empty() && o[0].file == ShaderRegister::Address)
        {
            if (!need(2))
                return false;
            m_bAddress = true;
            std::string s;
            if (!Source(o[1], ins.iLine, s, 0, 0))
                return false;
            if (op == "mova")
            {
                // mova rounds to the nearest integer; ARL takes the floor.
                Emit("ADD qt0.x, " + s + ", {0.5, 0.5, 0.5, 0.5}");
                s = "qt0.x";
            }
            Emit("ARL qa0.x, " + s);
            return true;
        }
        for (const Plain& p : kPlain)
        {
            if (op != p.pD3d)
                continue;
            const int iSources = p.iSources < 0 ? 1 : p.iSources;
            if (!need(static_cast<size_t>(iSources) + 1))
                return false;
            std::vector<std::string> srcs(static_cast<size_t>(iSources));
            for (int i = 0; i < iSources; ++i)
                // Scalar instructions read the w component unless a swizzle picks another.
                if (!Source(o[static_cast<size_t>(i) + 1], ins.iLine, srcs[static_cast<size_t>(i)], 0,
                            p.iSources < 0 ? 3 : -1))
                    return false;
            return Write(ins, p.pArb, srcs);
        }
        if (op == "pow")
        {
            if (!need(3))
                return false;
            std::vector<std::string> srcs(2);
            if (!Source(o[1], ins.iLine, srcs[0], 0, 3) || !Source(o[2], ins.iLine, srcs[1], 0, 3))
                return false;
            return Write(ins, "POW", srcs);
        }
        if (op == "lrp")
        {
            // Computes s0 * (s1 - s2) + s2: with 0.25, 8 and 4, qt0 is 4 and the result 5. The
            // difference goes to qt0, so the destination may also be one of the sources.
            if (!need(4))
                return false;
            std::string s0, s1, s2;
            if (!Source(o[1], ins.iLine, s0) || !Source(o[2], ins.iLine, s1) || !Source(o[3], ins.iLine, s2))
                return false;
            Emit("SUB qt0, " + s1 + ", " + s2);
            return Write(ins, "MAD", {s0, "qt0", s2});
        }
        if (op == "nrm")
        {
            // Multiplies by the reciprocal length: for (3, 0, 4) DP3 gives 25, RSQ gives 0.2, and
            // the result is (0.6, 0, 0.8). A w in the mask is scaled by the same factor.
            if (!need(2))
                return false;
            std::string s;
            if (!Source(o[1], ins.iLine, s))
                return false;
            Emit("DP3 qt0.w, " + s + ", " + s);
            Emit("RSQ qt0.w, qt0.w");
            return Write(ins, "MUL", {s, "qt0.w"});
        }
        // The last digit of the opcode is the number of rows, and the first picks DP4 or DP3.
        int iRows = 0;
        const char* pDot = nullptr;
        if (op == "m4x4")
            iRows = 4, pDot = "DP4";
        else if (op == "m4x3")
            iRows = 3, pDot = "DP4";
        else if (op == "m3x4")
            iRows = 4, pDot = "DP3";
        else if (op == "m3x3")
            iRows = 3, pDot = "DP3";
        else if (op == "m3x2")
            iRows = 2, pDot = "DP3";
        if (pDot)
        {
            if (!need(3))
                return false;
            // Rows are addressed by adding to the register index, and Source applies that offset
            // to constants only.
            if (o[2].file != ShaderRegister::Const)
                return Fail(Line(ins.iLine) + op + " needs a constant matrix");
            std::string s;
            if (!Source(o[1], ins.iLine, s))
                return false;
            // Rows into qt1 first: the destination may be the vector read.
            for (int i = 0; i < iRows; ++i)
            {
                std::string sRow;
                // Row i comes from the i-th register after the named one, so a matrix at c4 with
                // four rows reads c4 to c7.
                if (!Source(o[2], ins.iLine, sRow, i))
                    return false;
                Emit(std::string(pDot) + " qt1." + kComponents[i] + ", " + s + ", " + sRow);
            }
            // Limits the write to the rows computed: with three rows a full mask 0xF becomes 0x7,
            // so w of the destination keeps its value and the unset part of qt1 is not read into
            // it.
            ShaderInstruction copy = ins;
            copy.operands[0].uMask &= static_cast<uint8_t>((1u << iRows) - 1);
            return Write(copy, "MOV", {"qt1"});
        }
        return Fail(Line(ins.iLine) + "instruction \"" + op + "\" not translated");
    }

    const ShaderProgram& m_Program;
    GlVertexProgram& m_Out;
    std::string& m_sError;
    std::string m_sBody;
    int m_iMaxTemp = 0;
    bool m_bAddress = false;
    bool m_bFogWritten = false;
};
} // namespace

// Both outputs are cleared first. After a failure the program is emptied again, so inputs gathered
// before the error do not reach the caller.
bool TranslateVertexShader(const ShaderProgram& program, GlVertexProgram& out, std::string& sError)
{
    out = GlVertexProgram();
    sError.clear();
    Translator t(program, out, sError);
    if (t.Run())
        return true;
    out = GlVertexProgram();
    return false;
}
} // namespace Pf
