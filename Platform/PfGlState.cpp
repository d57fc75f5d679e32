// The card's state values as OpenGL's, and the pixel and vertex layouts the OpenGL device works with.
#include "Platform/PfGlState.h"

#ifdef QM_HAVE_GL
#include "Platform/PfCodePage.h"
#include "Platform/PfGlCore.h"
#include "Platform/PfRenderUtil.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace Pf
{
namespace GlImpl
{
// Looks the entry points up on first use and keeps them for the process. GenProgramsARB stands for
// the whole set: while it is null, each call tries the lookup again.
ArbProgramCalls& Arb()
{
    static ArbProgramCalls s_Calls;
    if (!s_Calls.GenProgramsARB)
    {
        auto get = [](const char* p) { return SDL_GL_GetProcAddress(p); };
        s_Calls.GenProgramsARB = reinterpret_cast<PFNGLGENPROGRAMSARBPROC>(get("glGenProgramsARB"));
        s_Calls.BindProgramARB = reinterpret_cast<PFNGLBINDPROGRAMARBPROC>(get("glBindProgramARB"));
        s_Calls.ProgramStringARB = reinterpret_cast<PFNGLPROGRAMSTRINGARBPROC>(get("glProgramStringARB"));
        s_Calls.DeleteProgramsARB = reinterpret_cast<PFNGLDELETEPROGRAMSARBPROC>(get("glDeleteProgramsARB"));
        s_Calls.ProgramEnvParameter4fvARB =
            reinterpret_cast<PFNGLPROGRAMENVPARAMETER4FVARBPROC>(get("glProgramEnvParameter4fvARB"));
        s_Calls.ProgramLocalParameter4fARB =
            reinterpret_cast<PFNGLPROGRAMLOCALPARAMETER4FARBPROC>(get("glProgramLocalParameter4fARB"));
    }
    return s_Calls;
}

// These formats hold depth values rather than colours.
bool IsDepthFormat(RenderFormat f)
{
    return f == kFmtD16 || f == kFmtD15S1;
}
// MakeTexture chooses between an RGBA and an RGB texture by this answer.
bool HasAlpha(RenderFormat f)
{
    return f == kFmtA8R8G8B8 || f == kFmtA1R5G5B5 || f == kFmtA4R4G4B4 || f == kFmtA8R3G3B2 ||
           f == kFmtA8B8G8R8;
}

// A null rectangle means the whole surface and passes. Otherwise it must be non-empty and inside w
// by h, with right and bottom exclusive, so right may equal w. The checks for negative values come
// first, which keeps the casts to unsigned from wrapping.
bool CheckRect(const RenderRect* pRect, uint32_t w, uint32_t h)
{
    if (!pRect)
        return true;
    return pRect->left >= 0 && pRect->top >= 0 && pRect->left < pRect->right && pRect->top < pRect->bottom &&
           static_cast<uint32_t>(pRect->right) <= w && static_cast<uint32_t>(pRect->bottom) <= h;
}

// Rows are padded to a multiple of four bytes: a row of 10 bytes gets a pitch of 12. Earlier
// contents are dropped and the new ones start at zero.
void PixelStore::Make(uint32_t w, uint32_t h, RenderFormat f)
{
    uWidth = w;
    uHeight = h;
    format = f;
    iPitch = static_cast<int32_t>((w * FormatBytes(f) + 3u) & ~3u);
    bytes.assign(static_cast<size_t>(iPitch) * h, 0);
}

// The result is packed without row padding, uWidth words per row, unlike the stored bytes, which
// are stepped by iPitch.
std::vector<uint32_t> PixelStore::Argb() const
{
    std::vector<uint32_t> out(static_cast<size_t>(uWidth) * uHeight, 0xFF000000u);
    for (uint32_t y = 0; y < uHeight; ++y)
        ReadTexelRow(format, &bytes[static_cast<size_t>(y) * iPitch], &out[static_cast<size_t>(y) * uWidth],
                     uWidth);
    return out;
}

// The reverse of Argb. Size and format must have been set by Make, and argb must hold at least
// uWidth * uHeight words, as its length is not checked.
void PixelStore::FromArgb(const std::vector<uint32_t>& argb)
{
    for (uint32_t y = 0; y < uHeight; ++y)
        WriteTexelRow(format, &bytes[static_cast<size_t>(y) * iPitch], &argb[static_cast<size_t>(y) * uWidth],
                      uWidth);
}

// Whole-level upload of card texels to an OpenGL texture; rows go in top first, so texture row 0 is the
// picture's top, as on the card.
void UploadLevel(GLuint uTexture, uint32_t uLevel, const PixelStore& px)
{
    // A8R8G8B8 rows are already 0xAARRGGBB words, packed: they go up as they are stored.
    std::vector<uint32_t> argb;
    // argb is declared outside the branch because pTexels may point into it until glTexSubImage2D
    // has copied the data.
    const void* pTexels = px.bytes.data();
    if (px.format != kFmtA8R8G8B8)
    {
        argb = px.Argb();
        pTexels = argb.data();
    }
    glBindTexture(GL_TEXTURE_2D, uTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Row length 0 means rows as long as the picture. Setting both store values here keeps an
    // earlier upload's settings from shifting the rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(uLevel), 0, 0, static_cast<GLsizei>(px.uWidth),
                    static_cast<GLsizei>(px.uHeight), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pTexels);
}

// Allocates storage for every level without filling it; UploadLevel can only replace texels in
// levels that exist. The new texture stays bound to the active unit.
GLuint MakeTexture(uint32_t w, uint32_t h, uint32_t uLevels, RenderFormat f)
{
    GLuint u = 0;
    glGenTextures(1, &u);
    glBindTexture(GL_TEXTURE_2D, u);
    // Formats without alpha read alpha 1, as the card's X formats do.
    const GLint iInternal = HasAlpha(f) ? GL_RGBA8 : GL_RGB8;
    for (uint32_t i = 0; i < uLevels; ++i)
    {
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), iInternal, static_cast<GLsizei>(w),
                     static_cast<GLsizei>(h), 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
        // Each side halves but stops at 1: an 8 by 2 texture continues with 4 by 1, 2 by 1 and 1
        // by 1.
        w = std::max(1u, w / 2);
        h = std::max(1u, h / 2);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // Names the last level present. OpenGL's default expects a chain down to 1 by 1, and a shorter
    // one would be incomplete under mipmap filtering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(uLevels) - 1);
    return u;
}

// Row-vector product a * b.
RenderMatrix Mul(const RenderMatrix& a, const RenderMatrix& b)
{
    // With row vectors the left matrix acts first, so v * Mul(a, b) applies a and then b.
    RenderMatrix m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            float f = 0.0f;
            for (int k = 0; k < 4; ++k)
                f += a.m[r][k] * b.m[k][c];
            m.m[r][c] = f;
        }
    return m;
}

// Row-major with row vectors is OpenGL's column-major layout with column vectors: loaded as it is.
void LoadMatrix(GLenum mode, const RenderMatrix& m)
{
    // The matrix mode stays changed afterwards, so later matrix calls act on this stack.
    glMatrixMode(mode);
    glLoadMatrixf(&m.m[0][0]);
}

// Writes red, green, blue, alpha in OpenGL's order: 0x80FF0000 becomes 1, 0, 0 and about 0.502.
void ColorOf(uint32_t uArgb, float* p)
{
    p[0] = static_cast<float>((uArgb >> 16) & 0xFF) / 255.0f;
    p[1] = static_cast<float>((uArgb >> 8) & 0xFF) / 255.0f;
    p[2] = static_cast<float>(uArgb & 0xFF) / 255.0f;
    p[3] = static_cast<float>(uArgb >> 24) / 255.0f;
}

// Reinterprets the bits without converting the number: 0x3F800000 becomes 1.0. Copying avoids the
// undefined behaviour of reading through a cast pointer.
float BitsFloat(uint32_t u)
{
    float f = 0.0f;
    std::memcpy(&f, &u, sizeof(f));
    return f;
}

// Relies on OpenGL's eight comparison constants being consecutive and in the same order as the
// card's: 4 gives GL_NEVER + 3, which is GL_LEQUAL. Values outside 1 to 8 always pass.
GLenum CompareOf(uint32_t u)
{
    return u >= 1 && u <= 8 ? static_cast<GLenum>(GL_NEVER + (u - 1)) : GL_ALWAYS;
}

// Values without a case of their own, such as 0, 12 and 13, become GL_ONE.
GLenum BlendOf(uint32_t u)
{
    switch (u)
    {
    case 1:
        return GL_ZERO;
    case 2:
        return GL_ONE;
    case 3:
        return GL_SRC_COLOR;
    case 4:
        return GL_ONE_MINUS_SRC_COLOR;
    case 5:
        return GL_SRC_ALPHA;
    case 6:
        return GL_ONE_MINUS_SRC_ALPHA;
    case 7:
        return GL_DST_ALPHA;
    case 8:
        return GL_ONE_MINUS_DST_ALPHA;
    case 9:
        return GL_DST_COLOR;
    case 10:
        return GL_ONE_MINUS_DST_COLOR;
    case 11:
        return GL_SRC_ALPHA_SATURATE;
    case 14:
        return GL_CONSTANT_COLOR;
    case 15:
        return GL_ONE_MINUS_CONSTANT_COLOR;
    default:
        return GL_ONE;
    }
}

// Unlisted values, among them 0 and 1, mean plain addition.
GLenum BlendEquationOf(uint32_t u)
{
    switch (u)
    {
    case 2:
        return GL_FUNC_SUBTRACT;
    case 3:
        return GL_FUNC_REVERSE_SUBTRACT;
    case 4:
        return GL_MIN;
    case 5:
        return GL_MAX;
    default:
        return GL_FUNC_ADD;
    }
}

// 3 and 5 share the clamp to the edge, and unlisted values repeat the texture.
GLint AddressOf(uint32_t u)
{
    switch (u)
    {
    case 2:
        return GL_MIRRORED_REPEAT;
    case 3:
    case 5:
        return GL_CLAMP_TO_EDGE;
    case 4:
        return GL_CLAMP_TO_BORDER;
    default:
        return GL_REPEAT;
    }
}

// Walks the fields in the fixed order in which they lie in a vertex, moving iOffset on past each.
// For 0x112 the position is at 0, the normal at 12 and one pair of texture coordinates at 24,
// ending at 32. Each field with a meaning here is entered twice, under its own member and in
// byUsage.
bool LayoutFromFvf(uint32_t uFvf, Layout& l)
{
    int iOffset = 0;
    // The position kind also sets the space before the next field: 0x6 has one weight and takes 16
    // bytes, 0xE has five and takes 32. No position bits at all make the layout unusable.
    const uint32_t uPosition = uFvf & 0xE;
    if (uPosition == 0)
        return false;
    l.position = Attr{0, 3, GL_FLOAT, GL_FALSE};
    if (uPosition == 0x4)
    {
        l.bTransformed = true;
        iOffset = 16;
        // The byUsage entry has all four floats, while l.position above covers only the first
        // three.
        l.byUsage[{9, 0}] = Attr{0, 4, GL_FLOAT, GL_FALSE};
    }
    else
    {
        // 0x2 plain, 0x6 ... 0xE with 1 ... 5 blend weights after the position.
        iOffset = 12 + (uPosition == 0x2 ? 0 : 4 * static_cast<int>((uPosition - 0x4) / 2));
        l.byUsage[{0, 0}] = l.position;
    }
    if (uFvf & 0x10)
    {
        l.normal = Attr{iOffset, 3, GL_FLOAT, GL_FALSE};
        l.byUsage[{3, 0}] = l.normal;
        iOffset += 12;
    }
    // These four bytes get no attribute but must be stepped over, or every later field would be
    // read from the wrong place.
    if (uFvf & 0x20)
        iOffset += 4;
    if (uFvf & 0x40)
    {
        // GL_BGRA as the size makes OpenGL swap the bytes of a 0xAARRGGBB word into red, green,
        // blue, alpha; it is allowed only with normalised values.
        l.diffuse = Attr{iOffset, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE};
        l.byUsage[{10, 0}] = l.diffuse;
        iOffset += 4;
    }
    if (uFvf & 0x80)
    {
        l.specular = Attr{iOffset, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE};
        l.byUsage[{10, 1}] = l.specular;
        iOffset += 4;
    }
    const uint32_t uSets = std::min<uint32_t>((uFvf >> 8) & 0xF, 8);
    for (uint32_t i = 0; i < uSets; ++i)
    {
        static const GLint kSizes[4] = {2, 3, 4, 1};
        // Two bits per set, starting at bit 16, give the number of floats, and the codes are not
        // in order of size: 0 means two, 1 three, 2 four and 3 one.
        const GLint iSize = kSizes[(uFvf >> (16 + 2 * i)) & 3];
        l.tex[i] = Attr{iOffset, iSize, GL_FLOAT, GL_FALSE};
        l.byUsage[{5, static_cast<int>(i)}] = l.tex[i];
        iOffset += 4 * iSize;
    }
    return true;
}

// Fills the same layout from an explicit element list, with offsets taken as given. When it
// returns false, l may already hold the elements before the refused one.
bool LayoutFromDeclaration(const std::vector<VertexElement>& elements, Layout& l)
{
    for (const VertexElement& e : elements)
    {
        // Only one vertex stream is supported, so an element from another makes the whole
        // declaration fail.
        if (e.uStream != 0)
            return false;
        Attr a;
        a.iOffset = e.uOffset;
        switch (e.uType)
        {
        case 0:
        case kDeclTypeFloat2:
        case kDeclTypeFloat3:
        case 3:
            // Types 0 to 3 are one to four floats, so the size is the type plus one.
            a.iSize = e.uType + 1;
            break;
        case kDeclTypeColor:
            a = Attr{e.uOffset, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE};
            break;
        case 5: // four bytes
            a = Attr{e.uOffset, 4, GL_UNSIGNED_BYTE, GL_FALSE};
            break;
        case 8: // four bytes scaled to 0 ... 1
            a = Attr{e.uOffset, 4, GL_UNSIGNED_BYTE, GL_TRUE};
            break;
        default:
            return false;
        }
        // Every accepted element is entered here, even a usage without a member below. If a usage
        // and index pair occurs twice, the later one replaces the earlier.
        l.byUsage[{e.uUsage, e.uUsageIndex}] = a;
        // A four-float position is cut to three in l.position, while byUsage keeps its full size.
        if (e.uUsage == kDeclUsagePosition && e.uUsageIndex == 0)
            l.position = Attr{a.iOffset, std::min<GLint>(a.iSize, 3), a.type, a.bNormalized};
        else if (e.uUsage == 9 && e.uUsageIndex == 0)
        {
            l.position = Attr{a.iOffset, 3, a.type, a.bNormalized};
            l.bTransformed = true;
        }
        else if (e.uUsage == kDeclUsageNormal && e.uUsageIndex == 0)
            l.normal = a;
        else if (e.uUsage == kDeclUsageColor && e.uUsageIndex <= 1)
            (e.uUsageIndex == 0 ? l.diffuse : l.specular) = a;
        else if (e.uUsage == kDeclUsageTexCoord && e.uUsageIndex < 8)
            l.tex[e.uUsageIndex] = a;
    }
    // A declaration without a position cannot be drawn and is refused.
    return l.position.Present();
}

namespace
{
// Only the low four bits name the source; the modifier bits above them are handled by ArgOperand.
GLenum ArgSource(uint32_t a)
{
    switch (a & 0xF)
    {
    case kTaDiffuse:
    case 4: // specular: the vertex colour is the nearest OpenGL has
        return GL_PRIMARY_COLOR;
    case kTaTexture:
        return GL_TEXTURE;
    case 3:
        return GL_CONSTANT;
    default:
        return GL_PREVIOUS;
    }
}

// Bit 0x10 takes one minus the value, and bit 0x20 spreads alpha over the colour channels. The
// alpha combiner always gets an alpha operand, as OpenGL accepts no colour operand there.
GLenum ArgOperand(uint32_t a, bool bAlpha)
{
    const bool bComplement = (a & 0x10) != 0;
    if (bAlpha || (a & 0x20))
        return bComplement ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
    return bComplement ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR;
}

} // namespace

// Sets the colour or the alpha half of the active texture unit's combiner, so a complete stage
// takes two calls. OpenGL uses these values only while the unit's environment mode is GL_COMBINE,
// which is not set here.
void SetCombine(bool bAlpha, uint32_t uOp, uint32_t a1, uint32_t a2)
{
    const GLenum combine = bAlpha ? GL_COMBINE_ALPHA : GL_COMBINE_RGB;
    const GLenum aSrc[3] = {static_cast<GLenum>(bAlpha ? GL_SRC0_ALPHA : GL_SRC0_RGB),
                            static_cast<GLenum>(bAlpha ? GL_SRC1_ALPHA : GL_SRC1_RGB),
                            static_cast<GLenum>(bAlpha ? GL_SRC2_ALPHA : GL_SRC2_RGB)};
    const GLenum aOperand[3] = {static_cast<GLenum>(bAlpha ? GL_OPERAND0_ALPHA : GL_OPERAND0_RGB),
                                static_cast<GLenum>(bAlpha ? GL_OPERAND1_ALPHA : GL_OPERAND1_RGB),
                                static_cast<GLenum>(bAlpha ? GL_OPERAND2_ALPHA : GL_OPERAND2_RGB)};
    const GLenum scale = bAlpha ? GL_ALPHA_SCALE : GL_RGB_SCALE;
    auto arg = [&](int i, uint32_t a)
    {
        glTexEnvi(GL_TEXTURE_ENV, aSrc[i], static_cast<GLint>(ArgSource(a)));
        glTexEnvi(GL_TEXTURE_ENV, aOperand[i], static_cast<GLint>(ArgOperand(a, bAlpha)));
    };
    // An operation without a case of its own keeps these values and multiplies the two arguments.
    GLint iMode = GL_MODULATE;
    float fScale = 1.0f;
    int iArgs = 2;
    GLenum blendSource = 0;
    switch (uOp)
    {
    case kTopDisable:
        iMode = GL_REPLACE, iArgs = 1, a1 = kTaCurrent;
        break;
    case kTopSelectArg1:
        iMode = GL_REPLACE, iArgs = 1;
        break;
    case kTopSelectArg2:
        // GL_REPLACE reads only the first argument, so the second is moved into its place.
        iMode = GL_REPLACE, iArgs = 1, a1 = a2;
        break;
    case 5:
        fScale = 2.0f;
        break;
    case 6:
        fScale = 4.0f;
        break;
    case kTopAdd:
    case 11: // smooth add: plain add is the nearest
        iMode = GL_ADD;
        break;
    case 8:
        iMode = GL_ADD_SIGNED;
        break;
    case 9:
        iMode = GL_ADD_SIGNED, fScale = 2.0f;
        break;
    case 10:
        iMode = GL_SUBTRACT;
        break;
    case 12:
        blendSource = GL_PRIMARY_COLOR;
        break;
    case kTopBlendTextureAlpha:
        blendSource = GL_TEXTURE;
        break;
    case 14:
        blendSource = GL_CONSTANT;
        break;
    case 16:
        blendSource = GL_PREVIOUS;
        break;
    default:
        break;
    }
    if (blendSource)
    {
        // arg1 * alpha + arg2 * (1 - alpha)
        iMode = GL_INTERPOLATE;
        // Only the first two arguments are still to be set, as the third, the weight, is set right
        // here. With arguments 1 and 0.2 and an alpha of 0.25 the result is 0.25 + 0.15 = 0.4.
        iArgs = 2;
        glTexEnvi(GL_TEXTURE_ENV, aSrc[2], static_cast<GLint>(blendSource));
        glTexEnvi(GL_TEXTURE_ENV, aOperand[2], GL_SRC_ALPHA);
    }
    glTexEnvi(GL_TEXTURE_ENV, combine, iMode);
    // Written on every call, so a factor of 2 or 4 from an earlier operation does not linger.
    glTexEnvf(GL_TEXTURE_ENV, scale, fScale);
    arg(0, a1);
    if (iArgs > 1)
        arg(1, a2);
}

// Prepares flat drawing in target pixel coordinates, blended or opaque. Nothing is saved, so the
// 3D state switched off here must be set again before the next normal draw.
void Begin2D(const RenderViewport& v, bool bBlend)
{
    glDisable(GL_VERTEX_PROGRAM_ARB);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_ALPHA_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    if (bBlend)
    {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBlendEquation(GL_FUNC_ADD);
    }
    else
        glDisable(GL_BLEND);
    // Counts down so that unit 0 is the active one at the end; the two texture calls after the
    // loop depend on it.
    for (int i = static_cast<int>(Machine().uTextureUnits) - 1; i >= 0; --i)
    {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + i));
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
        glDisable(GL_TEXTURE_GEN_R);
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        if (i > 0)
            glDisable(GL_TEXTURE_2D);
    }
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // At least 1, so that an empty viewport does not divide by zero.
    const float W = static_cast<float>(std::max(1u, v.uWidth));
    const float H = static_cast<float>(std::max(1u, v.uHeight));
    RenderMatrix p;
    p.m[0][0] = 2.0f / W;
    p.m[1][1] = 2.0f / H;
    // Moves the viewport's left edge to -1 and its right edge to 1: with uX 100 and width 200 the
    // scale is 0.01 and the shift -2, so 100 gives -1 and 300 gives 1. The top row likewise lands
    // at y = -1, OpenGL's bottom, as targets are drawn upside down.
    p.m[3][0] = -2.0f * static_cast<float>(v.uX) / W - 1.0f;
    p.m[3][1] = -2.0f * static_cast<float>(v.uY) / H - 1.0f;
    LoadMatrix(GL_PROJECTION, p);
    LoadMatrix(GL_MODELVIEW, RenderMatrix());
}

// Goes through UTF-8 and then decodes that by hand into one element per code point. A byte that
// cannot start a sequence, or a sequence cut off by the end, gives one '?' and decoding resumes at
// the next byte.
std::u32string Utf32FromSystemText(const std::string& s)
{
    std::string utf8;
    ConvertCodePage(utf8, s, CODEPAGE_UTF8, CODEPAGE_SYSTEM);
    std::u32string out;
    for (size_t i = 0; i < utf8.size();)
    {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The leading bits of the first byte give the sequence length; 0 marks a byte that cannot
        // be first.
        const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + static_cast<size_t>(n) > utf8.size())
        {
            out += U'?';
            ++i;
            continue;
        }
        // The mask keeps the payload of the first byte, 0x1F, 0x0F or 0x07 for two, three or four
        // bytes, and each further byte adds six bits: E2 82 AC gives 0x2, 0x82 and finally 0x20AC.
        char32_t u = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n; ++k)
            u = (u << 6) | (static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]) & 0x3F);
        out += u;
        i += static_cast<size_t>(n);
    }
    return out;
}
} // namespace GlImpl
} // namespace Pf
#endif
