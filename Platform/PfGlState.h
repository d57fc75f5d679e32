#pragma once
// The card's state values as OpenGL's, and the pixel and vertex layouts the OpenGL device works with.
// Not for use outside the OpenGL backend.
#include "Platform/PfRenderDevice.h"

#ifdef QM_HAVE_GL
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Pf
{
namespace GlImpl
{
// The vertex program calls are an extension's: taken from the context once it exists.
struct ArbProgramCalls
{
    PFNGLGENPROGRAMSARBPROC GenProgramsARB = nullptr;
    PFNGLBINDPROGRAMARBPROC BindProgramARB = nullptr;
    PFNGLPROGRAMSTRINGARBPROC ProgramStringARB = nullptr;
    PFNGLDELETEPROGRAMSARBPROC DeleteProgramsARB = nullptr;
    PFNGLPROGRAMENVPARAMETER4FVARBPROC ProgramEnvParameter4fvARB = nullptr;
    PFNGLPROGRAMLOCALPARAMETER4FARBPROC ProgramLocalParameter4fARB = nullptr;
};
ArbProgramCalls& Arb();

bool IsDepthFormat(RenderFormat f);
bool HasAlpha(RenderFormat f);
bool CheckRect(const RenderRect* pRect, uint32_t w, uint32_t h);

// Pixels of one surface or texture level in the card's format, rows of pitch bytes, top row first.
struct PixelStore
{
    uint32_t uWidth = 0, uHeight = 0;
    RenderFormat format = kFmtUnknown;
    int32_t iPitch = 0;
    std::vector<uint8_t> bytes;
    bool bLocked = false;
    uint32_t uLockFlags = 0;

    void Make(uint32_t w, uint32_t h, RenderFormat f);
    // The texels as 0xAARRGGBB, rows of uWidth, and back.
    std::vector<uint32_t> Argb() const;
    void FromArgb(const std::vector<uint32_t>& argb);
};

// Whole-level upload of card texels to an OpenGL texture; rows go in top first, so texture row 0 is the
// picture's top, as on the card.
void UploadLevel(GLuint uTexture, uint32_t uLevel, const PixelStore& px);
// A texture with every level allocated (formats without alpha read alpha 1).
GLuint MakeTexture(uint32_t w, uint32_t h, uint32_t uLevels, RenderFormat f);

// Row-vector product a * b, and loading such a matrix as OpenGL's (the same layout).
RenderMatrix Mul(const RenderMatrix& a, const RenderMatrix& b);
void LoadMatrix(GLenum mode, const RenderMatrix& m);
// 0xAARRGGBB as four floats r, g, b, a; a state's float from its bits.
void ColorOf(uint32_t uArgb, float* p);
float BitsFloat(uint32_t u);

GLenum CompareOf(uint32_t u);
GLenum BlendOf(uint32_t u);
GLenum BlendEquationOf(uint32_t u);
GLint AddressOf(uint32_t u);
// One combiner half (colour or alpha) of the active texture unit from the stage's operation and arguments.
void SetCombine(bool bAlpha, uint32_t uOp, uint32_t a1, uint32_t a2);

// Where one vertex component sits in the stream.
struct Attr
{
    int iOffset = -1;
    GLint iSize = 0;
    GLenum type = GL_FLOAT;
    GLboolean bNormalized = GL_FALSE;
    bool Present() const { return iOffset >= 0; }
};

struct Layout
{
    Attr position;
    bool bTransformed = false; // screen positions with 1 / w (no transform, no lighting)
    Attr normal, diffuse, specular;
    Attr tex[8];
    std::map<std::pair<int, int>, Attr> byUsage; // (usage, usage index)
};

// False for layouts the device does not draw.
bool LayoutFromFvf(uint32_t uFvf, Layout& l);
bool LayoutFromDeclaration(const std::vector<VertexElement>& elements, Layout& l);

// A plain 2D pass over the current target: pixels of the viewport, one texture, no lighting, fog,
// depth or culling. The next draw applies the card's state again in full.
void Begin2D(const RenderViewport& v, bool bBlend);
// A text in the system code page as UTF-32.
std::u32string Utf32FromSystemText(const std::string& s);
} // namespace GlImpl
} // namespace Pf
#endif
