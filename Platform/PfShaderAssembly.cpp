/*
 * Turns the text of a vertex or pixel shader into a ShaderProgram and checks it against the
 * version it names. AssembleShader runs one Assembler, whose Run cuts the text into lines;
 * Statement then passes each on as version, declaration, definition or instruction. The version
 * line has to come first, because opcodes, register ranges and operand syntax are judged by it.
 * Operands go through Destination or Source, which strip masks and modifiers before Register finds
 * the kind and index. The first failure records its line and ends the run, and the caller gets an
 * empty program.
 */
#include "Platform/PfShaderAssembly.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace Pf
{
namespace
{
// Versions as major * 10 + minor; "2_x" counts as 21.
struct OpcodeInfo
{
    const char* pName;
    // Whether operand 0 is written. Instruction sends that operand to Destination and the others
    // to Source, so texkill, with false here, has its register checked as a source.
    bool bDest;
    // Sources only, without the destination: mad has 3 and so takes 4 operands in all. Where the
    // two differ, Instruction settles the exact count.
    int iSrcMin, iSrcMax;
    int iVertexMin; // 0: not a vertex shader opcode
    int iVertexMax; // last version that has it (99 all)
    int iPixelMin;  // 0: not a pixel shader opcode
    int iPixelMax;
    // What the opcode adds to the slot total that Run holds against the version's limit; label and
    // phase add nothing.
    int iSlots;
};

constexpr int kAll = 99;
// Instruction searches this by name. The last version of a row binds as much as the first: tex
// stops at pixel version 13 and texld starts at 14, so no text can use both. A first version of 0
// shuts the opcode out of that kind of shader, as with slt in a pixel shader.
const OpcodeInfo kOpcodes[] = {
    {"add", true, 2, 2, 11, kAll, 11, kAll, 1},
    {"sub", true, 2, 2, 11, kAll, 11, kAll, 1},
    {"mul", true, 2, 2, 11, kAll, 11, kAll, 1},
    {"mad", true, 3, 3, 11, kAll, 11, kAll, 1},
    {"mov", true, 1, 1, 11, kAll, 11, kAll, 1},
    {"dp3", true, 2, 2, 11, kAll, 11, kAll, 1},
    {"dp4", true, 2, 2, 11, kAll, 12, kAll, 1},
    {"lrp", true, 3, 3, 20, kAll, 11, kAll, 1},
    {"nop", false, 0, 0, 11, kAll, 11, kAll, 1},
    {"rcp", true, 1, 1, 11, kAll, 20, kAll, 1},
    {"rsq", true, 1, 1, 11, kAll, 20, kAll, 1},
    {"min", true, 2, 2, 11, kAll, 20, kAll, 1},
    {"max", true, 2, 2, 11, kAll, 20, kAll, 1},
    {"exp", true, 1, 1, 11, kAll, 20, kAll, 1},
    {"log", true, 1, 1, 11, kAll, 20, kAll, 1},
    {"frc", true, 1, 1, 11, kAll, 20, kAll, 1},
    {"slt", true, 2, 2, 11, kAll, 0, 0, 1},
    {"sge", true, 2, 2, 11, kAll, 0, 0, 1},
    {"dst", true, 2, 2, 11, kAll, 0, 0, 1},
    {"expp", true, 1, 1, 11, kAll, 0, 0, 1},
    {"logp", true, 1, 1, 11, kAll, 0, 0, 1},
    {"lit", true, 1, 1, 11, kAll, 0, 0, 1},
    {"m3x2", true, 2, 2, 11, kAll, 20, kAll, 2},
    {"m3x3", true, 2, 2, 11, kAll, 20, kAll, 3},
    {"m3x4", true, 2, 2, 11, kAll, 20, kAll, 4},
    {"m4x3", true, 2, 2, 11, kAll, 20, kAll, 3},
    {"m4x4", true, 2, 2, 11, kAll, 20, kAll, 4},
    {"abs", true, 1, 1, 20, kAll, 20, kAll, 1},
    {"crs", true, 2, 2, 20, kAll, 20, kAll, 2},
    {"nrm", true, 1, 1, 20, kAll, 20, kAll, 3},
    {"pow", true, 2, 2, 20, kAll, 20, kAll, 3},
    {"sgn", true, 3, 3, 20, kAll, 0, 0, 3},
    {"sincos", true, 1, 3, 20, kAll, 20, kAll, 8},
    {"mova", true, 1, 1, 20, kAll, 0, 0, 1},
    {"call", false, 1, 1, 20, kAll, 21, kAll, 1},
    {"callnz", false, 2, 2, 20, kAll, 21, kAll, 1},
    {"label", false, 1, 1, 20, kAll, 21, kAll, 0},
    {"ret", false, 0, 0, 20, kAll, 21, kAll, 1},
    {"if", false, 1, 2, 20, kAll, 21, kAll, 1},
    {"else", false, 0, 0, 20, kAll, 21, kAll, 1},
    {"endif", false, 0, 0, 20, kAll, 21, kAll, 1},
    {"loop", false, 2, 2, 20, kAll, 30, kAll, 1},
    {"endloop", false, 0, 0, 20, kAll, 30, kAll, 1},
    {"rep", false, 1, 1, 20, kAll, 21, kAll, 1},
    {"endrep", false, 0, 0, 20, kAll, 21, kAll, 1},
    {"break", false, 0, 2, 21, kAll, 21, kAll, 1},
    {"texldl", true, 2, 2, 30, kAll, 30, kAll, 1},
    // Pixel only.
    {"tex", true, 0, 0, 0, 0, 11, 13, 1},
    {"texcoord", true, 0, 0, 0, 0, 11, 13, 1},
    {"texkill", false, 1, 1, 0, 0, 11, kAll, 1},
    {"texld", true, 1, 2, 0, 0, 14, kAll, 1},
    {"texldp", true, 2, 2, 0, 0, 20, kAll, 1},
    {"texldb", true, 2, 2, 0, 0, 20, kAll, 1},
    {"texldd", true, 4, 4, 0, 0, 21, kAll, 1},
    {"texcrd", true, 1, 1, 0, 0, 14, 14, 1},
    {"texdepth", true, 0, 0, 0, 0, 14, 14, 1},
    {"texbem", true, 1, 1, 0, 0, 11, 13, 1},
    {"texbeml", true, 1, 1, 0, 0, 11, 13, 1},
    {"texreg2ar", true, 1, 1, 0, 0, 11, 13, 1},
    {"texreg2gb", true, 1, 1, 0, 0, 11, 13, 1},
    {"texreg2rgb", true, 1, 1, 0, 0, 12, 13, 1},
    {"texm3x2pad", true, 1, 1, 0, 0, 11, 13, 1},
    {"texm3x2tex", true, 1, 1, 0, 0, 11, 13, 1},
    {"texm3x2depth", true, 1, 1, 0, 0, 13, 13, 1},
    {"texm3x3pad", true, 1, 1, 0, 0, 11, 13, 1},
    {"texm3x3tex", true, 1, 1, 0, 0, 11, 13, 1},
    {"texm3x3", true, 1, 1, 0, 0, 12, 13, 1},
    {"texm3x3spec", true, 2, 2, 0, 0, 11, 13, 1},
    {"texm3x3vspec", true, 1, 1, 0, 0, 11, 13, 1},
    {"texdp3", true, 1, 1, 0, 0, 12, 13, 1},
    {"texdp3tex", true, 1, 1, 0, 0, 12, 13, 1},
    {"cnd", true, 3, 3, 0, 0, 11, 14, 1},
    {"cmp", true, 3, 3, 0, 0, 12, kAll, 1},
    {"bem", true, 2, 2, 0, 0, 14, 14, 2},
    {"phase", false, 0, 0, 0, 0, 14, 14, 0},
    {"dp2add", true, 3, 3, 0, 0, 20, kAll, 1},
    {"dsx", true, 1, 1, 0, 0, 21, kAll, 1},
    {"dsy", true, 1, 1, 0, 0, 21, kAll, 1},
};

// Names a dcl suffix may carry once its trailing digits are off. Declaration compares the text, so
// the order here has no effect.
const char* const kUsages[] = {"position", "blendweight", "blendindices", "normal",   "psize",
                               "texcoord", "tangent",     "binormal",     "tessfactor", "positiont",
                               "color",    "fog",         "depth",        "sample"};

// Register counts, so valid indices run from 0 to one less, and the slot limit. The braced lists
// in LimitsOf depend on this field order.
struct Limits
{
    int iTemp, iInput, iConst, iTexture, iSlots;
};

// Expects a version that Version has accepted, so the last return of each half stands for 30. A
// ps_1_4 text gives 14 and gets 6 temporaries, which makes r5 its highest, and 28 slots.
Limits LimitsOf(bool bPixel, int iVersion)
{
    if (!bPixel)
    {
        if (iVersion == 11)
            return {12, 16, 256, 0, 128};
        if (iVersion == 20)
            return {12, 16, 256, 0, 256};
        if (iVersion == 21)
            return {32, 16, 256, 0, 256};
        return {32, 16, 256, 0, 512};
    }
    if (iVersion <= 13)
        return {2, 2, 8, 4, 12};
    if (iVersion == 14)
        return {6, 2, 8, 6, 28};
    if (iVersion == 20)
        return {12, 2, 32, 8, 96};
    if (iVersion == 21)
        return {32, 2, 32, 8, 512};
    // With no texture registers in version 30, CheckRange refuses t0 there; samplers have their
    // own count in that method.
    return {32, 10, 224, 0, 512};
}

// The cast to unsigned char matters here and in the other character tests: the C functions have
// undefined behaviour for a negative char other than EOF, and a byte above 127 can be one.
std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A string of white space alone ends with b equal to e and comes back empty, which Statement reads
// as a blank line or an empty operand.
std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

// A decimal index of at most 5 digits; false when there is none or anything follows.
bool ParseIndex(const std::string& s, int& iOut)
{
    // Five digits keep the value at 99999 or less, so the sum below cannot overflow an int.
    if (s.empty() || s.size() > 5)
        return false;
    int v = 0;
    for (char c : s)
    {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    // Set only when the whole string was digits, so a failed try leaves the caller's value as it
    // was.
    iOut = v;
    return true;
}

bool ParseFloat(const std::string& s, float& fOut)
{
    if (s.empty() || s.size() > 64)
        return false;
    std::string t = s;
    if (t.back() == 'f' || t.back() == 'F')
        t.pop_back();
    if (t.empty())
        return false;
    // strtof would also take inf, nan and hexadecimal numbers; keeping to these characters shuts
    // them out.
    for (char c : t)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '+' && c != 'e' &&
            c != 'E')
            return false;
    char* pEnd = nullptr;
    fOut = std::strtof(t.c_str(), &pEnd);
    // The whole text has to be used up. A lone "-" passes the character test but converts nothing,
    // leaves pEnd at the start and fails here.
    return pEnd && *pEnd == 0;
}

// Gives 0 to 3 for a component and reports which naming set the letter came from, so that callers
// can refuse a mix such as "xg". For another character the result is -1 and bColour keeps its
// value.
int ComponentOf(char c, bool& bColour)
{
    switch (c)
    {
    case 'x': bColour = false; return 0;
    case 'y': bColour = false; return 1;
    case 'z': bColour = false; return 2;
    case 'w': bColour = false; return 3;
    case 'r': bColour = true; return 0;
    case 'g': bColour = true; return 1;
    case 'b': bColour = true; return 2;
    case 'a': bColour = true; return 3;
    default: return -1;
    }
}

// Holds the state for one text. Run does not reset the line count or the version, so a second text
// needs a new Assembler. The program and error string belong to the caller and must outlive it. A
// method that returns false has already set the error through Fail, and callers pass the false
// straight up.
class Assembler
{
  public:
    Assembler(ShaderProgram& program, std::string& sError) : m_Program(program), m_sError(sError) {}

    bool Run(const std::string& sText)
    {
        // Drops what the caller left in the program, since the duplicate and slot checks look at
        // what has been gathered so far.
        m_Program = ShaderProgram();
        size_t uPos = 0;
        // The test is <= so that the text after the last newline is handled even when empty;
        // substr at exactly the size is valid. Empty text thus counts as one blank line and ends
        // in the missing version error.
        while (uPos <= sText.size())
        {
            size_t uEnd = sText.find('\n', uPos);
            if (uEnd == std::string::npos)
                uEnd = sText.size();
            ++m_iLine;
            if (!Statement(sText.substr(uPos, uEnd - uPos)))
                return false;
            uPos = uEnd + 1;
        }
        if (!m_bVersion)
            return Fail("no version line");
        // The total is complete only now, so this error carries the number of the last line, not
        // that of the instruction that went over.
        if (m_Program.iSlots > LimitsOf(m_Program.bPixel, m_iVersion).iSlots)
            return Fail("too many instructions (" + std::to_string(m_Program.iSlots) + " slots)");
        return true;
    }

  private:
    bool Fail(const std::string& s)
    {
        m_sError = "line " + std::to_string(m_iLine) + ": " + s;
        return false;
    }

    bool Statement(std::string sLine)
    {
        // find gives npos, the largest size_t, when nothing matches, so min picks the earlier
        // comment mark, or npos when the line has neither.
        size_t uCut = std::min(sLine.find("//"), sLine.find(';'));
        if (uCut != std::string::npos)
            sLine.resize(uCut);
        sLine = Trim(sLine);
        if (sLine.empty())
            return true;
        // Only the plus sign goes; the instruction is stored like any other, with no mark of the
        // pairing. Before the version line m_Program.bPixel is still false, so a plus there stays
        // and the line fails.
        if (sLine[0] == '+' && m_Program.bPixel && m_iVersion < 20)
            sLine = Trim(sLine.substr(1)); // co-issued
        size_t uSpace = 0;
        while (uSpace < sLine.size() && !std::isspace(static_cast<unsigned char>(sLine[uSpace])))
            ++uSpace;
        std::string sOp = Lower(sLine.substr(0, uSpace));
        std::vector<std::string> operands;
        std::string sRest = Trim(sLine.substr(uSpace));
        if (!sRest.empty())
        {
            size_t b = 0;
            while (true)
            {
                size_t e = sRest.find(',', b);
                std::string sPart = Trim(sRest.substr(b, e == std::string::npos ? std::string::npos : e - b));
                // Two commas in a row or one at the end leave an empty part, so "mov r0," stops
                // here.
                if (sPart.empty())
                    return Fail("empty operand");
                operands.push_back(sPart);
                if (e == std::string::npos)
                    break;
                b = e + 1;
            }
        }
        // The first line with content must be the version. A second version line gets past this
        // test, reaches Instruction and fails as an unknown opcode.
        if (!m_bVersion)
            return Version(sOp, operands);
        // The suffix keeps its underscore: "mul_x2_sat" splits into "mul" and "_x2_sat". Without
        // an underscore uUnder is npos and substr takes the whole word as the base.
        size_t uUnder = sOp.find('_');
        std::string sBase = sOp.substr(0, uUnder);
        std::string sSuffix = uUnder == std::string::npos ? std::string() : sOp.substr(uUnder);
        if (sBase == "dcl")
            return Declaration(sSuffix, operands);
        if (sBase == "def" || sBase == "defi" || sBase == "defb")
            return sSuffix.empty() ? Definition(sBase, operands) : Fail("unknown opcode \"" + sOp + "\"");
        return Instruction(sBase, sSuffix, operands);
    }

    // Accepts six characters with the same separator twice, such as "vs_1_1" or "ps.1.4". Index 3
    // holds the major and index 5 the minor digit, so the second example gives 1 * 10 + 4 = 14.
    bool Version(const std::string& sOp, const std::vector<std::string>& operands)
    {
        if (!operands.empty() || sOp.size() != 6 || (sOp[2] != '_' && sOp[2] != '.') || sOp[4] != sOp[2])
            return Fail("expected a version line, found \"" + sOp + "\"");
        std::string sKind = sOp.substr(0, 2);
        if (sKind != "vs" && sKind != "ps")
            return Fail("expected a version line, found \"" + sOp + "\"");
        m_Program.bPixel = sKind == "ps";
        char cMajor = sOp[3], cMinor = sOp[5];
        int iVersion = 0;
        if (cMinor == 'x' && cMajor == '2')
            iVersion = 21;
        else if (std::isdigit(static_cast<unsigned char>(cMajor)) && std::isdigit(static_cast<unsigned char>(cMinor)))
            iVersion = (cMajor - '0') * 10 + (cMinor - '0');
        static const int kVertex[] = {11, 20, 21, 30};
        static const int kPixel[] = {11, 12, 13, 14, 20, 21, 30};
        bool bKnown = false;
        for (int v : m_Program.bPixel ? std::vector<int>(std::begin(kPixel), std::end(kPixel))
                                      : std::vector<int>(std::begin(kVertex), std::end(kVertex)))
            bKnown = bKnown || v == iVersion;
        // Characters that form no number leave iVersion at 0, which is in neither list, so they
        // fail here too.
        if (!bKnown)
            return Fail("unsupported version \"" + sOp + "\"");
        m_iVersion = iVersion;
        m_Program.iMajor = iVersion / 10;
        // 21 is for the checks in this class; the program itself carries major 2 and minor 0 for
        // it.
        m_Program.iMinor = iVersion == 21 ? 0 : iVersion % 10;
        m_bVersion = true;
        return true;
    }

    // Register name and index, with an optional relative part for constants.
    bool Register(const std::string& sText, ShaderOperand& op)
    {
        // Callers pass lower case, which the names below need. "c4[a0.x+2]" is split into "c4" and
        // "a0.x+2", and the closing bracket must be the last character.
        std::string s = sText;
        std::string sRel;
        size_t uOpen = s.find('[');
        if (uOpen != std::string::npos)
        {
            size_t uClose = s.find(']', uOpen);
            if (uClose == std::string::npos || uClose + 1 != s.size())
                return Fail("bad register \"" + sText + "\"");
            sRel = s.substr(uOpen + 1, uClose - uOpen - 1);
            s.resize(uOpen);
        }
        struct Named
        {
            const char* p;
            ShaderRegister file;
        };
        // Whole names without a number. They get index 0, and CheckRange gives them a count of 1
        // where the version has them.
        static const Named kSpecial[] = {{"opos", ShaderRegister::OutPosition},
                                         {"ofog", ShaderRegister::OutFog},
                                         {"opts", ShaderRegister::OutPointSize},
                                         {"odepth", ShaderRegister::OutDepth},
                                         {"al", ShaderRegister::Loop}};
        bool bFound = false;
        for (const Named& n : kSpecial)
            if (s == n.p)
            {
                op.file = n.file;
                op.iIndex = 0;
                bFound = true;
            }
        if (!bFound)
        {
            // What follows the prefix must be all digits, so at most one entry fits: "oc0" fits
            // "oc", while "o" would leave "c0" and be skipped.
            static const Named kPrefixed[] = {
                {"od", ShaderRegister::OutColor}, {"ot", ShaderRegister::OutTexCoord},
                {"oc", ShaderRegister::OutPixelColor}, {"o", ShaderRegister::Output},
                {"a", ShaderRegister::Address}, {"r", ShaderRegister::Temp},
                {"v", ShaderRegister::Input}, {"c", ShaderRegister::Const},
                {"i", ShaderRegister::ConstInt}, {"b", ShaderRegister::ConstBool},
                {"t", ShaderRegister::Texture}, {"s", ShaderRegister::Sampler},
                {"l", ShaderRegister::Label}};
            for (const Named& n : kPrefixed)
            {
                size_t uLen = std::strlen(n.p);
                if (s.compare(0, uLen, n.p) != 0)
                    continue;
                std::string sIndex = s.substr(uLen);
                // "c[a0.x+5]" has no number before the bracket, so its offset counts from 0.
                if (sIndex.empty() && n.file == ShaderRegister::Const && !sRel.empty())
                    op.iIndex = 0;
                else if (!ParseIndex(sIndex, op.iIndex))
                    continue;
                op.file = n.file;
                bFound = true;
                break;
            }
        }
        if (!bFound)
            return Fail("bad register \"" + sText + "\"");
        // Relative has to run before the range check, because it sets bRelative, which CheckRange
        // looks at.
        if (!sRel.empty() && !Relative(sRel, op))
            return false;
        return CheckRange(op, sText);
    }

    // Adds the terms in the bracket to the index before it. "c4[a0.x+2]" starts at 4, notes the
    // address register, adds 2 and leaves iIndex at 6. The result may be negative, -3 for
    // "c[a0.x-3]", since the address value is added only when the program runs.
    bool Relative(const std::string& sRel, ShaderOperand& op)
    {
        if (op.file != ShaderRegister::Const || m_Program.bPixel)
            return Fail("relative addressing only on vertex shader constants");
        std::string s;
        for (char c : sRel)
            if (!std::isspace(static_cast<unsigned char>(c)))
                s += c;
        // The address register has to appear exactly once and not be subtracted; a plain "c[5]"
        // ends in the error after the loop.
        bool bAddress = false;
        int iOffset = op.iIndex, iSign = 1;
        size_t b = 0;
        while (b < s.size())
        {
            size_t e = b;
            while (e < s.size() && s[e] != '+' && s[e] != '-')
                ++e;
            std::string sTerm = s.substr(b, e - b);
            int iValue = 0;
            if (sTerm == "a0.x" || (sTerm == "al" && m_iVersion >= 30))
            {
                if (bAddress || iSign < 0)
                    return Fail("bad relative address \"" + sRel + "\"");
                bAddress = true;
            }
            else if (ParseIndex(sTerm, iValue) && std::abs(iOffset + iSign * iValue) <= 65535)
                iOffset += iSign * iValue;
            else
                return Fail("bad relative address \"" + sRel + "\"");
            if (e == s.size())
                break;
            // The sign belongs to the next term. A sign at the very start leaves an empty first
            // term, which ParseIndex refuses, and one at the end is caught just below.
            iSign = s[e] == '-' ? -1 : 1;
            b = e + 1;
            if (b == s.size())
                return Fail("bad relative address \"" + sRel + "\"");
        }
        if (!bAddress)
            return Fail("relative address without a0.x");
        op.bRelative = true;
        op.iIndex = iOffset;
        return true;
    }

    // Finds how many registers of this kind the version has and requires the index to lie below
    // that. A count of 0 means there are none, so even index 0 fails: oC0 in a ps_1_1 text is
    // refused with the same message as an index that is too high.
    bool CheckRange(const ShaderOperand& op, const std::string& sText)
    {
        const Limits lim = LimitsOf(m_Program.bPixel, m_iVersion);
        const bool bVs = !m_Program.bPixel;
        const bool bVs3 = bVs && m_iVersion >= 30;
        const bool bPs1 = m_Program.bPixel && m_iVersion < 20;
        int iCount = 0;
        switch (op.file)
        {
        case ShaderRegister::Temp: iCount = lim.iTemp; break;
        case ShaderRegister::Input: iCount = lim.iInput; break;
        case ShaderRegister::Const: iCount = lim.iConst; break;
        case ShaderRegister::ConstInt:
        // Integer and boolean constants start at version 20 for vertex but at 21 for pixel
        // shaders, in step with the rows for if and rep in kOpcodes.
        case ShaderRegister::ConstBool: iCount = m_iVersion >= 20 && !(m_Program.bPixel && m_iVersion == 20) ? 16 : 0; break;
        case ShaderRegister::Address: iCount = bVs || (m_Program.bPixel && m_iVersion >= 30) ? 1 : 0; break;
        case ShaderRegister::Loop: iCount = m_iVersion >= 20 && (bVs || m_iVersion >= 30) ? 1 : 0; break;
        case ShaderRegister::Texture: iCount = m_Program.bPixel ? lim.iTexture : 0; break;
        case ShaderRegister::Sampler: iCount = (m_Program.bPixel && m_iVersion >= 20) ? 16 : (bVs3 ? 4 : 0); break;
        // Vertex version 30 has the numbered o registers in place of oPos, oFog, oPts, oD and oT,
        // whose counts below drop to 0 there.
        case ShaderRegister::Output: iCount = bVs3 ? 12 : 0; break;
        case ShaderRegister::OutPosition:
        case ShaderRegister::OutFog:
        case ShaderRegister::OutPointSize: iCount = bVs && !bVs3 ? 1 : 0; break;
        case ShaderRegister::OutColor: iCount = bVs && !bVs3 ? 2 : 0; break;
        case ShaderRegister::OutTexCoord: iCount = bVs && !bVs3 ? 8 : 0; break;
        case ShaderRegister::OutPixelColor: iCount = m_Program.bPixel && !bPs1 ? 4 : 0; break;
        case ShaderRegister::OutDepth: iCount = m_Program.bPixel && !bPs1 ? 1 : 0; break;
        case ShaderRegister::Label: iCount = m_iVersion >= 20 ? (m_iVersion >= 30 ? 2048 : 16) : 0; break;
        }
        if (op.bRelative)
            return true; // the offset is checked when the program runs
        if (op.iIndex < 0 || op.iIndex >= iCount)
            return Fail("register \"" + sText + "\" out of range for this version");
        return true;
    }

    // Parses the operand that is written. The opcode is passed in because only mov and mova may
    // write the address register.
    bool Destination(const std::string& sText, ShaderOperand& op, const std::string& sOpcode)
    {
        std::string s = Lower(sText);
        std::string sMask;
        size_t uDot = s.rfind('.');
        if (uDot != std::string::npos && s.find(']', uDot) == std::string::npos)
        {
            sMask = s.substr(uDot + 1);
            s.resize(uDot);
        }
        if (!s.empty() && s[0] == '-')
            return Fail("a destination cannot be negated");
        if (!Register(s, op))
            return false;
        if (op.bRelative)
            return Fail("a destination cannot be addressed relatively");
        if (!sMask.empty())
        {
            uint8_t uMask = 0;
            int iLast = -1;
            bool bColour = false, bFirstColour = false;
            // Letters must come in register order, without repeats and from one naming set.
            // "r0.xz" sets bits 0 and 2, giving 5; "r0.zx" fails because x, 0, is not above iLast,
            // then 2.
            for (size_t i = 0; i < sMask.size(); ++i)
            {
                int c = ComponentOf(sMask[i], bColour);
                if (i == 0)
                    bFirstColour = bColour;
                if (c < 0 || c <= iLast || bColour != bFirstColour)
                    return Fail("bad write mask \"" + sText + "\"");
                uMask = static_cast<uint8_t>(uMask | 1u << c);
                iLast = c;
            }
            op.uMask = uMask;
        }
        // Kinds not named in the switch, such as constants, inputs and samplers, cannot be
        // written. Texture registers can in pixel versions below 20, where tex has one as its
        // destination.
        bool bWritable = false;
        switch (op.file)
        {
        case ShaderRegister::Temp:
        case ShaderRegister::Output:
        case ShaderRegister::OutPosition:
        case ShaderRegister::OutFog:
        case ShaderRegister::OutPointSize:
        case ShaderRegister::OutColor:
        case ShaderRegister::OutTexCoord:
        case ShaderRegister::OutPixelColor:
        case ShaderRegister::OutDepth: bWritable = true; break;
        case ShaderRegister::Address: bWritable = sOpcode == "mov" || sOpcode == "mova"; break;
        case ShaderRegister::Texture: bWritable = m_Program.bPixel && m_iVersion < 20; break;
        default: break;
        }
        if (!bWritable)
            return Fail("register \"" + sText + "\" cannot be written");
        return true;
    }

    // Peels the operand from the outside in: sign or "1-", then swizzle, then underscore modifier,
    // and the rest goes to Register. In ps_1_4 "-r1_bx2.a" sets bNegate, takes swizzle "a" and
    // modifier "bx2" and leaves "r1".
    bool Source(const std::string& sText, ShaderOperand& op)
    {
        std::string s = Lower(sText);
        if (!s.empty() && s[0] == '-')
        {
            op.bNegate = true;
            s = Trim(s.substr(1));
        }
        else if (m_Program.bPixel && m_iVersion < 20 && s.compare(0, 2, "1-") == 0)
        {
            // Shares its field with the underscore modifiers, so "1-r0_bias" finds sModifier
            // filled further down and is refused. A minus has its own flag and can be combined
            // with them.
            op.sModifier = "comp";
            s = Trim(s.substr(2));
        }
        std::string sSwizzle;
        // The last dot starts the swizzle unless a bracket closes after it: in "c[a0.x]" it
        // belongs to the address, and cutting there would break the register text.
        size_t uDot = s.rfind('.');
        if (uDot != std::string::npos && s.find(']', uDot) == std::string::npos)
        {
            sSwizzle = s.substr(uDot + 1);
            s.resize(uDot);
        }
        size_t uUnder = s.find('_');
        if (uUnder != std::string::npos)
        {
            std::string sMod = s.substr(uUnder + 1);
            static const char* const kPs1[] = {"bias", "bx2", "x2", "dz", "db", "dw", "da"};
            bool bOk = false;
            if (m_Program.bPixel && m_iVersion < 20)
                for (const char* p : kPs1)
                    bOk = bOk || sMod == p;
            if (sMod == "abs" && m_iVersion >= 30)
                bOk = true;
            if (!bOk || !op.sModifier.empty())
                return Fail("bad source modifier \"" + sText + "\"");
            op.sModifier = sMod;
            s.resize(uUnder);
        }
        if (!Register(s, op))
            return false;
        if (!sSwizzle.empty())
        {
            if (sSwizzle.size() > 4)
                return Fail("bad swizzle \"" + sText + "\"");
            bool bColour = false, bFirstColour = false;
            int iLast = 0;
            // The last letter given fills the remaining places: "xy" becomes 0, 1, 1, 1. Unlike a
            // write mask, a swizzle may repeat letters and take them in any order.
            for (size_t i = 0; i < 4; ++i)
            {
                if (i < sSwizzle.size())
                {
                    iLast = ComponentOf(sSwizzle[i], bColour);
                    if (i == 0)
                        bFirstColour = bColour;
                    if (iLast < 0 || bColour != bFirstColour)
                        return Fail("bad swizzle \"" + sText + "\"");
                }
                op.aSwizzle[i] = static_cast<uint8_t>(iLast);
            }
        }
        // Output registers are write-only, and the address register counts as a source only inside
        // brackets, where Relative deals with it.
        switch (op.file)
        {
        case ShaderRegister::Output:
        case ShaderRegister::OutPosition:
        case ShaderRegister::OutFog:
        case ShaderRegister::OutPointSize:
        case ShaderRegister::OutColor:
        case ShaderRegister::OutTexCoord:
        case ShaderRegister::OutPixelColor:
        case ShaderRegister::OutDepth:
        case ShaderRegister::Address: return Fail("register \"" + sText + "\" cannot be read");
        default: return true;
        }
    }

    // Records one dcl line, whose suffix gives a texture type or a usage with an optional index.
    // "dcl_texcoord3 v2" becomes usage "texcoord" with usage index 3 on input register 2.
    bool Declaration(const std::string& sSuffix, const std::vector<std::string>& operands)
    {
        if (!m_Program.instructions.empty())
            return Fail("declarations come before the instructions");
        if (m_Program.bPixel && m_iVersion < 20)
            return Fail("this version has no declarations");
        if (operands.size() != 1)
            return Fail("a declaration names one register");
        ShaderDeclaration dcl;
        std::string sUsage = sSuffix.empty() ? std::string() : sSuffix.substr(1);
        if (sUsage == "2d" || sUsage == "cube" || sUsage == "volume")
            dcl.sUsage = sUsage;
        else if (!sUsage.empty())
        {
            size_t uDigits = sUsage.size();
            while (uDigits > 0 && std::isdigit(static_cast<unsigned char>(sUsage[uDigits - 1])))
                --uDigits;
            dcl.sUsage = sUsage.substr(0, uDigits);
            bool bKnown = false;
            for (const char* p : kUsages)
                bKnown = bKnown || dcl.sUsage == p;
            if (!bKnown || (uDigits < sUsage.size() && !ParseIndex(sUsage.substr(uDigits), dcl.iUsageIndex)) ||
                dcl.iUsageIndex > 15)
                return Fail("unknown declaration \"dcl" + sSuffix + "\"");
        }
        // If Register failed it has set the error, and m_sError was empty before, as a run stops
        // at its first error. An empty m_sError therefore means the register parsed but was
        // relative, which still needs a message.
        if (!Register(Lower(StripMask(operands[0])), dcl.reg) || dcl.reg.bRelative)
            return m_sError.empty() ? Fail("bad declaration register") : false;
        const ShaderRegister f = dcl.reg.file;
        const bool bSampler = dcl.sUsage == "2d" || dcl.sUsage == "cube" || dcl.sUsage == "volume";
        // A texture type goes with a sampler. A vertex shader must name a usage, on an input or
        // output register; a pixel shader may leave it out, and may name one only from version 30.
        bool bOk;
        if (bSampler)
            bOk = f == ShaderRegister::Sampler;
        else if (!m_Program.bPixel)
            bOk = !dcl.sUsage.empty() && (f == ShaderRegister::Input || f == ShaderRegister::Output);
        else
            bOk = (f == ShaderRegister::Input || f == ShaderRegister::Texture) &&
                  (dcl.sUsage.empty() || m_iVersion >= 30);
        if (!bOk)
            return Fail("a declaration of the wrong register kind");
        for (const ShaderDeclaration& d : m_Program.declarations)
        {
            if (d.reg.file == f && d.reg.iIndex == dcl.reg.iIndex)
                return Fail("register declared twice");
            // Samplers are exempt because several may share a type. Comparing the register kind as
            // well lets an input and an output both carry texcoord0.
            if (!bSampler && !dcl.sUsage.empty() && d.sUsage == dcl.sUsage && d.iUsageIndex == dcl.iUsageIndex &&
                d.reg.file == f)
                return Fail("usage declared twice");
        }
        m_Program.declarations.push_back(dcl);
        return true;
    }

    // Cuts at the first dot, so the mask in "v0.xy" is dropped and v0 is recorded.
    static std::string StripMask(const std::string& s)
    {
        size_t uDot = s.find('.');
        return uDot == std::string::npos ? s : s.substr(0, uDot);
    }

    // Stores constant values given in the text itself. The opcode decides which register kind is
    // wanted. Unlike declarations, definitions may also follow instructions.
    bool Definition(const std::string& sOp, const std::vector<std::string>& operands)
    {
        if (operands.size() != 5)
            return Fail("a definition takes a register and four values");
        ShaderDefinition def;
        ShaderOperand reg;
        if (!Register(Lower(operands[0]), reg))
            return false;
        const ShaderRegister want = sOp == "def" ? ShaderRegister::Const
                                    : sOp == "defi" ? ShaderRegister::ConstInt
                                                    : ShaderRegister::ConstBool;
        if (reg.file != want || reg.bRelative)
            return Fail("\"" + sOp + "\" defines the wrong register kind");
        def.file = want;
        def.iIndex = reg.iIndex;
        for (int i = 0; i < 4; ++i)
        {
            const std::string sValue = Lower(operands[static_cast<size_t>(i) + 1]);
            if (want == ShaderRegister::ConstBool)
            {
                if (sValue != "true" && sValue != "false")
                    return Fail("bad value \"" + operands[static_cast<size_t>(i) + 1] + "\"");
                // Booleans share the float array as 1 and 0, so a reader needs def.file to know
                // how to take the values.
                def.afValues[i] = sValue == "true" ? 1.0f : 0.0f;
            }
            else if (!ParseFloat(sValue, def.afValues[i]))
                return Fail("bad value \"" + operands[static_cast<size_t>(i) + 1] + "\"");
        }
        // Kind and index together identify a register: c0 and i0 can both be defined, but c0 only
        // once.
        for (const ShaderDefinition& d : m_Program.definitions)
            if (d.file == def.file && d.iIndex == def.iIndex)
                return Fail("register defined twice");
        m_Program.definitions.push_back(def);
        return true;
    }

    // Finds the opcode's row, checks version, suffix and operand count, then parses the operands.
    // The instruction is appended as the last step, so a refused one does not join the list.
    bool Instruction(const std::string& sBase, const std::string& sSuffix, const std::vector<std::string>& operands)
    {
        const OpcodeInfo* pInfo = nullptr;
        for (const OpcodeInfo& o : kOpcodes)
            if (sBase == o.pName)
                pInfo = &o;
        // An unknown name and an opcode of the other kind of shader both give 0 here, so one test
        // covers them.
        const int iMin = pInfo ? (m_Program.bPixel ? pInfo->iPixelMin : pInfo->iVertexMin) : 0;
        const int iMax = pInfo ? (m_Program.bPixel ? pInfo->iPixelMax : pInfo->iVertexMax) : 0;
        if (!pInfo || iMin == 0 || m_iVersion < iMin || m_iVersion > iMax)
            return Fail("unknown opcode \"" + sBase + sSuffix + "\"");
        ShaderInstruction ins;
        ins.sOpcode = sBase;
        ins.iLine = m_iLine;
        bool bCompare = false;
        if (!sSuffix.empty())
        {
            static const char* const kCompare[] = {"_gt", "_lt", "_ge", "_le", "_eq", "_ne"};
            // A comparison counts only on if and break from version 21; anywhere else "_gt" falls
            // to Modifiers, which refuses it.
            for (const char* p : kCompare)
                bCompare = bCompare || (sSuffix == p && m_iVersion >= 21 && (sBase == "if" || sBase == "break"));
            if (!bCompare && !Modifiers(sSuffix, *pInfo))
                return false;
            ins.sModifier = sSuffix;
        }
        // The opcodes with an open range in the table are pinned to one count here: if_gt takes
        // two sources and plain if one, texld two from version 20 and one in 14. With both ends
        // equal, the error text can quote a single number.
        int iSrcMin = pInfo->iSrcMin, iSrcMax = pInfo->iSrcMax;
        if (sBase == "if" || sBase == "break")
            iSrcMin = iSrcMax = bCompare ? 2 : (sBase == "if" ? 1 : 0);
        else if (sBase == "sincos")
            iSrcMin = iSrcMax = m_iVersion >= 30 ? 1 : 3;
        else if (sBase == "texld")
            iSrcMin = iSrcMax = m_iVersion >= 20 ? 2 : 1;
        const size_t uWant = (pInfo->bDest ? 1u : 0u);
        if (operands.size() < uWant + static_cast<size_t>(iSrcMin) ||
            operands.size() > uWant + static_cast<size_t>(iSrcMax))
            return Fail("\"" + sBase + "\" takes " + std::to_string(uWant + static_cast<size_t>(iSrcMin)) +
                        " operands");
        for (size_t i = 0; i < operands.size(); ++i)
        {
            ShaderOperand op;
            if (i == 0 && pInfo->bDest ? !Destination(operands[i], op, sBase) : !Source(operands[i], op))
                return false;
            // Source lets label registers through for any opcode, so this is what keeps "mov r0,
            // l1" out.
            if (op.file == ShaderRegister::Label && sBase != "call" && sBase != "callnz" && sBase != "label")
                return Fail("a label outside a call");
            ins.operands.push_back(op);
        }
        // Needs the full operand list, and has to come before ins is moved into the program.
        if (!m_Program.bPixel && m_iVersion < 20 && !ReadPortsOk(ins))
            return false;
        m_Program.iSlots += pInfo->iSlots;
        // Stops a very long text early; the version's own limit, 512 at most, is applied at the
        // end of Run.
        if (m_Program.iSlots > 4096)
            return Fail("too many instructions");
        m_Program.instructions.push_back(std::move(ins));
        return true;
    }

    // Walks the suffix piece by piece: "_sat_pp" gives "sat" at 1 to 4 and "pp" at 5 to 7, and
    // each must suit the opcode and version. As the loop runs while b <= size, a trailing
    // underscore yields an empty piece and fails.
    bool Modifiers(const std::string& sSuffix, const OpcodeInfo& info)
    {
        size_t b = 1;
        while (b <= sSuffix.size())
        {
            size_t e = sSuffix.find('_', b);
            if (e == std::string::npos)
                e = sSuffix.size();
            std::string sMod = sSuffix.substr(b, e - b);
            bool bOk = false;
            if (sMod == "sat")
                bOk = info.bDest && (m_Program.bPixel || m_iVersion >= 30);
            else if (sMod == "x2" || sMod == "x4" || sMod == "x8" || sMod == "d2" || sMod == "d4" || sMod == "d8")
                bOk = info.bDest && m_Program.bPixel && m_iVersion < 20;
            else if (sMod == "pp" || sMod == "centroid")
                bOk = info.bDest && m_Program.bPixel && m_iVersion >= 20;
            if (!bOk)
                return Fail("unknown opcode \"" + std::string(info.pName) + sSuffix + "\"");
            b = e + 1;
        }
        return true;
    }

    // Version 1 vertex shaders read at most one constant and one input register per instruction.
    bool ReadPortsOk(const ShaderInstruction& ins)
    {
        // nop is the only version 1 vertex opcode without a destination, and it has no operands;
        // for the others the first operand is written and is left out of the count.
        const bool bDest = !ins.operands.empty() && ins.sOpcode != "nop";
        // Four places are enough, since a version 1 vertex opcode has at most three sources.
        int aConst[4], aInput[4];
        int nConst = 0, nInput = 0;
        for (size_t i = bDest ? 1 : 0; i < ins.operands.size(); ++i)
        {
            const ShaderOperand& op = ins.operands[i];
            int* pList = op.file == ShaderRegister::Const ? aConst : op.file == ShaderRegister::Input ? aInput : nullptr;
            int& n = op.file == ShaderRegister::Const ? nConst : nInput;
            if (!pList)
                continue;
            // The key tells relative reads from direct ones: c3 gets 3 and c[a0.x+3] gets -4, so
            // the pair counts as two. A repeated register counts once: "mad r0, v0, c0, c0"
            // passes, while "add r0, c0, c1" fails.
            const int iKey = op.bRelative ? -1 - op.iIndex : op.iIndex;
            bool bSeen = false;
            for (int k = 0; k < n; ++k)
                bSeen = bSeen || pList[k] == iKey;
            if (!bSeen && n < 4)
                pList[n++] = iKey;
        }
        if (nConst > 1)
            return Fail("more than one constant register read");
        if (nInput > 1)
            return Fail("more than one input register read");
        return true;
    }

    ShaderProgram& m_Program;
    std::string& m_sError;
    int m_iLine = 0;
    // Stays 0 until Version accepts a line, then holds major * 10 + minor.
    int m_iVersion = 0;
    bool m_bVersion = false;
};
} // namespace

bool AssembleShader(const std::string& sText, ShaderProgram& program, std::string& sError)
{
    // Emptied before the run so that it is empty on success, and because Declaration takes an
    // empty string to mean that no error has been reported yet.
    sError.clear();
    Assembler a(program, sError);
    if (a.Run(sText))
        return true;
    program = ShaderProgram();
    return false;
}
} // namespace Pf
