// A node's models: the element builders that model files need, the text format ("kx3"), the chunked
// binary format ("DB3 ", "lb3"), the progressive-mesh format ("kxp"), and finding and loading a model by
// name, synchronously or in the background. Every count, index, size and name from a file is checked
// against what the file holds; what does not fit is refused with a log line.
#include "engine/device/Kx2KFile.h"
#include "engine/device/Kx2KGraphicDDK.h"
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/KxFileSearch.h"
#include "engine/objects/KxMaterialQuery.h"
#include "engine/objects/KxModelText.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DGeometryData.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DMaterial.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyGameWorld.h"
#include "engine/world/iLSyOmniFile.h"

#include "KLib/Utility/GUtLog.h"
#include "Platform/PfAsyncRead.h"
#include "Platform/PfFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Material numbers in a model index a fixed array of slots, so only 0 to 63 are accepted.
constexpr int kMaterialSlots = 64;
constexpr int kTextureRecords = 64;
// Further pairs on an NWeight line of the text format are ignored.
constexpr int kMaxNWeightPairs = 10;
// 256 MiB, which still fits an int, so sizes checked against it can be cast to int for the
// parsers.
constexpr uint32_t kMaxModelBytes = 256u << 20;
// Background reads of loose files are rounded up to a multiple of this many bytes.
constexpr uint32_t kSector = 2048;

// Null for a node outside any scene. The parsers then refuse materials, and the loaders skip the
// archives and search with empty paths.
iLSyGameWorld* WorldOf(const iL3DNode* pNode)
{
    return pNode->m_pScene ? pNode->m_pScene->GetHost() : nullptr;
}

// At least 1 whatever the device reports, so the first texture layer is always allowed.
int StageLimit()
{
    return std::clamp(Kx2KGetMaxTextureStages(), 1, KX_MAX_TEXTURE_LAYERS);
}

// Floats per vertex: a position of 4 (transformed) or 3, then 3 for a normal or colour and 2 for
// texture coordinates, giving 9 or 8. Vertex() in the text parser fills them in this order.
int StrideOf(int iFormat)
{
    return iFormat == VERTEX_TRANSFORMED ? 9 : 8;
}

// One box per frame over that frame's vertices, frames one after another.
void FrameBoxes(iL3DElement* e, const float* pVertices, int iPerFrame, int iFrames, int iStride)
{
    // Each frame's record uses the layout of PointsBox() in the geometry code: three minimum and
    // maximum pairs, then the mean. Existing boxes are replaced.
    e->m_Bounds.assign(static_cast<size_t>(iFrames) * KX_BOUNDS_FLOATS, 0.0f);
    for (int f = 0; f < iFrames; ++f)
    {
        float* r = e->m_Bounds.data() + static_cast<size_t>(f) * KX_BOUNDS_FLOATS;
        // Frame f begins f * iPerFrame * iStride floats in, so frame 2 of 100 vertices with 8
        // floats starts at float 1600.
        const float* p = pVertices + static_cast<size_t>(f) * iPerFrame * iStride;
        double sum[3] = {0, 0, 0};
        for (int v = 0; v < iPerFrame; ++v, p += iStride)
            for (int c = 0; c < 3; ++c)
            {
                // The first vertex of each frame seeds the box, which keeps the zeros from
                // assign() out of it.
                if (v == 0 || p[c] < r[c * 2])
                    r[c * 2] = p[c];
                if (v == 0 || p[c] > r[c * 2 + 1])
                    r[c * 2 + 1] = p[c];
                sum[c] += p[c];
            }
        for (int c = 0; c < 3; ++c)
            r[6 + c] = iPerFrame ? static_cast<float>(sum[c] / iPerFrame) : 0.0f;
    }
}

// Extra coordinate sets added to a store of iVertices vertices holding iSetCount sets. The given sets
// lie per vertex one after another; those past the limit of sets are left out.
void MergeExtraSets(std::vector<float>& store, int32_t* pSizes, int32_t& iSetCount, int iVertices,
                    const float* pExtra, const int32_t* pNewSizes, int iGivenSets)
{
    // Callers must pass non-null pointers and iGivenSets * iVertices worth of floats in the sizes
    // they name.
    iGivenSets = std::min(iGivenSets, KX_MAX_EXTRA_SETS);
    const int iNewSets = std::min(iGivenSets, KX_MAX_EXTRA_SETS - iSetCount);
    if (iNewSets <= 0 || iVertices <= 0)
        return;
    // Three widths per vertex are kept apart: what the store holds, what is added, and what the
    // source holds. Three given sets of 2 floats with room for two of them give a source step of 6
    // but only 4 floats copied.
    int iOldFloats = 0, iNewFloats = 0, iGivenFloats = 0;
    for (int i = 0; i < iSetCount; ++i)
        iOldFloats += pSizes[i];
    for (int i = 0; i < iGivenSets; ++i)
    {
        // Nothing has been written yet, so a refused size leaves the store, the sizes and the
        // count as they were.
        if (pNewSizes[i] < 0 || pNewSizes[i] > 4)
            return; // a set holds at most four floats per vertex
        iGivenFloats += pNewSizes[i];
        if (i < iNewSets)
            iNewFloats += pNewSizes[i];
    }
    std::vector<float> merged;
    merged.reserve(static_cast<size_t>(iVertices) * (iOldFloats + iNewFloats));
    for (int v = 0; v < iVertices; ++v)
    {
        // A store too short for this vertex is padded with zeros, so every vertex keeps the same
        // width.
        if (iOldFloats && store.size() >= static_cast<size_t>(v + 1) * iOldFloats)
            merged.insert(merged.end(), store.begin() + static_cast<std::ptrdiff_t>(v) * iOldFloats,
                          store.begin() + static_cast<std::ptrdiff_t>(v + 1) * iOldFloats);
        else
            merged.insert(merged.end(), static_cast<size_t>(iOldFloats), 0.0f);
        // Steps by the full given width, so sets left out for lack of room are jumped over and the
        // next vertex still lines up.
        const float* pNew = pExtra + static_cast<size_t>(v) * iGivenFloats;
        merged.insert(merged.end(), pNew, pNew + iNewFloats);
    }
    // Store, sizes and count change together and only after the merged copy is complete, as later
    // merges derive the old width from the sizes.
    store.swap(merged);
    for (int i = 0; i < iNewSets; ++i)
        pSizes[iSetCount + i] = pNewSizes[i];
    iSetCount += iNewSets;
}

// Run by the parsers when at least one alpha material is counted for the model. A nearly opaque
// node is lowered to 0.99, a more transparent one keeps its opacity, and depth writing is switched
// on in both cases.
void ApplyAlphaRule(iL3DNode* pNode)
{
    if (pNode->GetOpaque() >= 0.999f)
        pNode->SetOpaque(0.99f);
    pNode->SetRenderOption(ENABLE_Z_BUFFER_WRITE, 1);
}

// ---- little-endian reading of a checked block

class Reader
{
  public:
    // The reader borrows the bytes and never frees them, so the block must outlive it. Its
    // position never passes the end, which Has() and Left() rely on for their unsigned
    // subtraction.
    Reader(const unsigned char* p, size_t n) : m_p(p), m_n(n) {}
    // Compares with what is left instead of adding to the position, so a huge count taken from a
    // file cannot wrap round.
    bool Has(uint64_t u) const { return u <= m_n - m_at; }
    size_t Left() const { return m_n - m_at; }
    size_t At() const { return m_at; }
    const unsigned char* Here() const { return m_p + m_at; }
    // Moves only when the whole distance is there; a failed skip leaves the position alone.
    bool Skip(uint64_t u)
    {
        if (!Has(u))
            return false;
        m_at += static_cast<size_t>(u);
        return true;
    }
    // The offset is relative to the current position and is not checked here: call Has() for the
    // whole record first. Building the value from bytes works at any alignment and on any host
    // byte order.
    int32_t I32(size_t uAt) const
    {
        const unsigned char* q = m_p + m_at + uAt;
        return static_cast<int32_t>(uint32_t(q[0]) | uint32_t(q[1]) << 8 | uint32_t(q[2]) << 16 |
                                    uint32_t(q[3]) << 24);
    }
    float F32(size_t uAt) const
    {
        const int32_t i = I32(uAt);
        float f;
        std::memcpy(&f, &i, 4);
        // Infinities and NaN become 0, so they never reach boxes, normals or vertices.
        return std::isfinite(f) ? f : 0.0f;
    }
    std::string Name(size_t uAt, size_t uField) const
    {
        const char* q = reinterpret_cast<const char*>(m_p + m_at + uAt);
        // A name that fills its whole field has no terminator, so the length is limited to the
        // field.
        return std::string(q, strnlen(q, uField));
    }

  private:
    const unsigned char* m_p;
    size_t m_n;
    size_t m_at = 0;
};

// Reads from the current position without moving it. The caller checks the length beforehand and
// skips the floats afterwards.
std::vector<float> ReadFloats(const Reader& r, size_t uCount)
{
    std::vector<float> out(uCount);
    for (size_t i = 0; i < uCount; ++i)
        out[i] = r.F32(i * 4);
    return out;
}

// Always returns false, so a caller can log and fail in one statement; in functions returning int
// it becomes 0.
bool Refuse(const char* pWhat, const char* pDetail, long long iValue)
{
    debug_out.DisplayMsg(1, "ERROR", "%s refused: %s (%lld)", pWhat, pDetail, iValue);
    return false;
}

// ---- what the binary formats share

struct TextureRecord
{
    // iNumber is the number that material records use to name the texture; it is not the position
    // in the table.
    int32_t iNumber = 0, iFrames = 0;
    std::string sName, sAlphaMap;
    int32_t bColorKey = 0, bAlphaMap = 0;
    uint8_t key[3] = {};
};

// Reads one record of 92 bytes without advancing: two integers, two name fields of 32 bytes at 8
// and 40, two flags at 72 and 76, and the key at 80. The callers check the length and skip the 92
// bytes.
TextureRecord ReadTextureRecord(const Reader& r)
{
    TextureRecord t;
    t.iNumber = r.I32(0);
    t.iFrames = r.I32(4);
    t.sName = r.Name(8, 32);
    t.sAlphaMap = r.Name(40, 32);
    t.bColorKey = r.I32(72);
    t.bAlphaMap = r.I32(76);
    std::memcpy(t.key, r.Here() + 80, 3);
    return t;
}

struct MaterialRecord
{
    // colours holds ambient, diffuse, specular and emissive in that order, the order in which they
    // go to CreateMaterial(). The layered form uses the texture and kind arrays, the plain form
    // uses sTexture and iFrames.
    int32_t iNumber = 0;
    float colours[4][3] = {};
    float fShininess = 0;
    int32_t iLayers = 0;
    int32_t aiTexture[8] = {}, aiKind[8] = {};
    int32_t iFrames = 0;
    std::string sTexture;
    int32_t bColorKey = 0;
    uint8_t key[3] = {};
};

// Reads one record of 176 bytes without advancing, so the caller must have checked for that many.
MaterialRecord ReadMaterialRecord(const Reader& r)
{
    MaterialRecord m;
    m.iNumber = r.I32(0);
    // Twelve consecutive floats from byte 4: the last component of the fourth colour lies at 4 +
    // 36 + 8 = 48, just before the shininess at 52.
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < 3; ++i)
            m.colours[c][i] = r.F32(4 + 12 * c + 4 * i);
    m.fShininess = r.F32(52);
    m.iLayers = r.I32(56);
    // Two parallel arrays of eight integers, textures from byte 60 and kinds from byte 92.
    for (int i = 0; i < 8; ++i)
    {
        m.aiTexture[i] = r.I32(60 + 4 * i);
        m.aiKind[i] = r.I32(92 + 4 * i);
    }
    m.iFrames = r.I32(124);
    m.sTexture = r.Name(128, 32);
    m.bColorKey = r.I32(160);
    std::memcpy(m.key, r.Here() + 164, 3);
    return m;
}

struct Slot
{
    // A slot is defined when its material is created and used once a triangle names it; a defined
    // but unused one is deleted at the end of an object. bAlpha records that the slot was added to
    // the alpha count, so that deleting it can take it off again.
    int iMaterial = -1;
    bool bDefined = false, bUsed = false, bAlpha = false, bKeyed = false;
};

// The object header shared by both binary formats (the first 68 bytes).
struct ObjectHeader
{
    std::string sName;
    // iFrames stays 1 for the header that has no frame count.
    int32_t iVertices, iTriangles, iTextures, iMaterials, iMinimum, iFormat, bSmooth, bWeights, iFrames = 1;
};

// With bFrames four more bytes are read at 68, so 72 bytes must be present instead of 68.
ObjectHeader ReadObjectHeader(const Reader& r, bool bFrames)
{
    ObjectHeader h;
    h.sName = r.Name(0, 36);
    h.iVertices = r.I32(36);
    h.iTriangles = r.I32(40);
    h.iTextures = r.I32(44);
    h.iMaterials = r.I32(48);
    h.iMinimum = r.I32(52);
    h.iFormat = r.I32(56);
    h.bSmooth = r.I32(60);
    h.bWeights = r.I32(64);
    if (bFrames)
        h.iFrames = r.I32(68);
    return h;
}

// Vertex and triangle counts have no upper limit here. Each reader compares them with the bytes
// really present before it allocates for them.
bool HeaderFits(const ObjectHeader& h, const char* pWhat)
{
    if (h.iVertices < 0 || h.iTriangles < 0 || h.iTextures < 0 || h.iMaterials < 0)
        return Refuse(pWhat, "negative count",
                      std::min({h.iVertices, h.iTriangles, h.iTextures, h.iMaterials}));
    // Keeps the tables within the slots and records that the parsers work with.
    if (h.iTextures > kTextureRecords || h.iMaterials > kMaterialSlots)
        return Refuse(pWhat, "texture or material count", std::max(h.iTextures, h.iMaterials));
    if (h.iFormat < 0 || h.iFormat > VERTEX_TRANSFORMED)
        return Refuse(pWhat, "vertex format", h.iFormat);
    return true;
}

// A progressive object's minimum vertex count lies within its vertices.
bool ProgressiveHeaderFits(const ObjectHeader& h, const char* pWhat)
{
    if (!HeaderFits(h, pWhat))
        return false;
    if (h.iMinimum < 0 || h.iMinimum > h.iVertices)
        return Refuse(pWhat, "minimum vertex count", h.iMinimum);
    return true;
}

// The first texture record of the number, else the table's first record; null for an empty table.
const TextureRecord* TextureOf(const std::vector<TextureRecord>& table, int iNumber)
{
    for (const TextureRecord& t : table)
        if (t.iNumber == iNumber)
            return &t;
    // A number not found falls back to the first record. DefineLayered() compares the number again
    // where this fallback is not wanted.
    return table.empty() ? nullptr : &table.front();
}

// Material numbers of the triangles to material ids; a number that names no material of the object
// gives none (-1), never some other material.
void MapTriangleMaterials(std::vector<int32_t>& triangles, Slot* pSlots)
{
    // A triangle is five integers: material, two-sided flag and three vertex indices. The material
    // number is replaced in place by an id, so this must run exactly once per list; a second pass
    // would take ids for numbers.
    for (size_t t = 0; t + 5 <= triangles.size(); t += 5)
    {
        const int32_t m = triangles[t];
        if (m < 0 || m >= kMaterialSlots || !pSlots[m].bDefined)
            triangles[t] = -1;
        else
        {
            triangles[t] = pSlots[m].iMaterial;
            // Marks the slot so that ReleaseUnused() leaves its material alone, which is why the
            // mapping comes before the release.
            pSlots[m].bUsed = true;
        }
    }
}

// ---- the text format

struct Tokens
{
    // The words of one line with a read position. Reading past the end gives empty strings, which
    // ToInt() and ToFloat() turn into 0, so a short line needs no special handling.
    std::vector<std::string> items;
    size_t at = 0;
    bool More() const { return at < items.size(); }
    const std::string& Peek() const
    {
        // Static, so the reference returned past the end stays valid.
        static const std::string s_Empty;
        return at < items.size() ? items[at] : s_Empty;
    }
    std::string Next() { return at < items.size() ? items[at++] : std::string(); }
    bool Is(const char* pKeyword) const { return More() && KxCompareName(items[at].c_str(), pKeyword, 1); }
};

// Looks only at the start: "-5", "+.2" and "1abc" pass, while "", "-" and "abc" do not.
bool LooksNumeric(const std::string& s)
{
    size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    return i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == '.');
}

int ToInt(const std::string& s)
{
    if (!LooksNumeric(s))
        return 0;
    // strtoll saturates at its own limits and the clamp brings the result into int range, so an
    // overlong number never wraps. "3.7" gives 3.
    const long long v = std::strtoll(s.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

float ToFloat(const std::string& s)
{
    if (!LooksNumeric(s))
        return 0.0f;
    const float f = std::strtof(s.c_str(), nullptr);
    // "1e999" overflows to infinity and is stored as 0.
    return std::isfinite(f) ? f : 0.0f;
}

struct TextTexture
{
    // iKind is not on the Texture line; Material2() fills it in when a material refers to the
    // texture.
    int iNumber = 0, iFrames = 0, iKind = TEXTUREMAP;
    std::string sName, sAlphaMap;
    bool bAlphaMap = false, bColorKey = false;
    uint8_t key[3] = {};
};

// Collects vertices, faces and materials line by line and turns them into one mesh at the end of
// an object. Run() splits and dispatches the lines, Vertex() and Face() fill the pending arrays,
// Build() hands these to the node's builders, and EndObject() deletes materials no face used.
// Without hooks everything goes to one given node. With hooks the node comes from the hooks for
// each object, weights are ignored, and unknown lines are passed on.
class TextModelParser
{
  public:
    explicit TextModelParser(iL3DNode* pNode) : m_pNode(pNode), m_pWorld(WorldOf(pNode)) {}
    // The node stays null until the hooks supply one, and Build() creates no geometry without it.
    TextModelParser(KxModelTextHooks* pHooks, iLSyGameWorld* pWorld)
        : m_pNode(nullptr), m_pWorld(pWorld), m_pHooks(pHooks)
    {
    }
    void Run(const char* pText, int iLength);

  private:
    void Vertex(Tokens& t);
    void Face(Tokens& t);
    void Material(Tokens& t);
    void Texture(Tokens& t);
    void Material2(Tokens& t);
    void ReadColours(Tokens& t, float (*pColours)[3], float& fShininess, bool* pKeyed);
    void Build();
    void EndObject();
    // Counts the pending vertices of all morph frames together.
    int VertexCount() const { return m_iStride ? static_cast<int>(m_Vertices.size() / m_iStride) : 0; }

    iL3DNode* m_pNode;
    iLSyGameWorld* m_pWorld;
    KxModelTextHooks* m_pHooks = nullptr;
    // m_iFrames is at least 1, as Build() divides by it. m_iExtraSets counts only the coordinate
    // pairs beyond the first, which is part of the vertex itself.
    int m_iFormat = 0, m_iStride = 8, m_bSmooth = 1, m_iFrames = 1, m_bSkinned = 0, m_iExtraSets = 0;
    // Both run parallel by vertex: m_iStride floats in one and m_iExtraSets * 2 in the other.
    // Stride and set count therefore must not change while vertices are pending.
    std::vector<float> m_Vertices, m_Extra;
    std::vector<iL3DInfluence> m_Influences;
    // Five integers per triangle in the layout the builders take, already holding material ids
    // instead of the model's numbers.
    std::vector<int32_t> m_Triangles;
    Slot m_Slots[kMaterialSlots];
    // One past the highest material number defined, which bounds the search in EndObject().
    int m_iMaterialCount = 0;
    std::vector<TextTexture> m_Textures;
    // The last colour key read. It persists across lines, so a TextureKeyRGB without three numbers
    // reuses it.
    uint8_t m_Key[3] = {};
    bool m_bNamed = false;
    int m_iAlphaCount = 0;
    // Counted over the whole text and logged once at the end rather than once per face.
    int m_iDroppedFaces = 0;
};

// Handles one option per call and always consumes at least one token, so the callers' loops over
// the line come to an end.
void TextModelParser::ReadColours(Tokens& t, float (*c)[3], float& fShininess, bool* pKeyed)
{
    auto triple = [&](float* p)
    {
        for (int i = 0; i < 3; ++i)
            p[i] = ToFloat(t.Next());
    };
    // The comma operator first steps over the keyword, then reads its three values.
    if (t.Is("AMBIENT"))
        t.Next(), triple(c[0]);
    else if (t.Is("DIFFUSE"))
        t.Next(), triple(c[1]);
    else if (t.Is("SPECULAR"))
        t.Next(), triple(c[2]);
    else if (t.Is("EMISSIVE"))
        t.Next(), triple(c[3]);
    else if (t.Is("SHINENESS"))
        t.Next(), fShininess = ToFloat(t.Next());
    else if (pKeyed && t.Is("TextureKeyRGB"))
    {
        t.Next();
        *pKeyed = true;
        // The three numbers are optional, and are taken only if all of them look numeric.
        // Otherwise the tokens stay for the next call and the key remains as it was.
        if (t.at + 3 <= t.items.size() && LooksNumeric(t.items[t.at]) && LooksNumeric(t.items[t.at + 1]) &&
            LooksNumeric(t.items[t.at + 2]))
            for (uint8_t& k : m_Key)
                k = static_cast<uint8_t>(ToInt(t.Next()));
    }
    else
        t.Next(); // an unknown option token is skipped on its own
}

// For the line "v 1 2 3 vn 0 0 1 vt 0.5 0.25" the floats 0 to 2 get the position, 3 to 5 the
// normal, and 6 and 7 the coordinates. In the transformed format the position takes four floats,
// so the rest moves up by one.
void TextModelParser::Vertex(Tokens& t)
{
    // Starts at zero, so a normal, colour or coordinate missing from the line is stored as 0.
    std::vector<float> v(static_cast<size_t>(m_iStride), 0.0f);
    const int iPosition = m_iFormat == VERTEX_TRANSFORMED ? 4 : 3;
    for (int i = 0; i < iPosition; ++i)
        v[static_cast<size_t>(i)] = ToFloat(t.Next());
    std::vector<float> extra(static_cast<size_t>(m_iExtraSets) * 2, 0.0f);
    iL3DInfluence influence;
    while (t.More())
    {
        // Normals and colours share the same three floats, as the format has only one such field.
        if (t.Is("vn") || t.Is("vc"))
        {
            t.Next();
            for (int i = 0; i < 3; ++i)
                v[static_cast<size_t>(iPosition + i)] = ToFloat(t.Next());
            // Once a vertex brings its own values, smoothing is switched off for the object so
            // that they are not recomputed.
            m_bSmooth = 0;
        }
        else if (t.Is("vt"))
        {
            t.Next();
            v[static_cast<size_t>(iPosition + 3)] = ToFloat(t.Next());
            v[static_cast<size_t>(iPosition + 4)] = ToFloat(t.Next());
            // Pairs after the first fill the extra sets; those absent from the line read as 0.
            for (float& f : extra)
                f = ToFloat(t.Next());
        }
        else if (!m_pHooks && t.Is("Weight"))
        {
            t.Next();
            m_bSkinned = 1;
            // At most two bones. "Weight 4 0.7 -1" stores bone 4 with 0.7 and leaves the second
            // slot out.
            for (int k = 0; k < 2 && t.More(); ++k)
            {
                const int iBone = ToInt(t.Next());
                if (iBone < 0)
                    continue; // an empty slot has no weight after it
                influence.m_Parts.push_back(iBone);
                influence.m_Weights.push_back(ToFloat(t.Next()));
            }
        }
        else if (!m_pHooks && t.Is("NWeight"))
        {
            t.Next();
            m_bSkinned = 1;
            // Only complete pairs are taken, so an odd token at the end is left over.
            for (int k = 0; k < kMaxNWeightPairs && t.at + 2 <= t.items.size(); ++k)
            {
                influence.m_Parts.push_back(ToInt(t.Next()));
                influence.m_Weights.push_back(ToFloat(t.Next()));
            }
            // Drops whatever remains, so that surplus numbers are not examined as options.
            t.at = t.items.size();
        }
        else
            t.Next();
    }
    m_Vertices.insert(m_Vertices.end(), v.begin(), v.end());
    m_Extra.insert(m_Extra.end(), extra.begin(), extra.end());
    // An influence is stored for every vertex, even an empty one, so that the list stays parallel
    // to the vertices.
    m_Influences.push_back(std::move(influence));
}

// The line gives a corner count, a material number, the indices and optionally BOTH. A polygon
// becomes a fan about its first corner: corners 0 1 2 3 give the triangles 0 1 2 and 0 2 3.
void TextModelParser::Face(Tokens& t)
{
    const int n = ToInt(t.Next());
    const int m = ToInt(t.Next());
    std::vector<int32_t> indices;
    // Also stops at the end of the line, so an exaggerated corner count costs nothing.
    for (int i = 0; i < n && t.More(); ++i)
        indices.push_back(ToInt(t.Next()));
    const int32_t bBoth = t.Is("BOTH") ? 1 : 0;
    if (indices.size() < 3)
        return;
    int32_t iMaterial = -1;
    // The number is resolved now, so the material must be defined before the faces that use it;
    // otherwise the face gets none (-1).
    if (m >= 0 && m < kMaterialSlots && m_Slots[m].bDefined)
    {
        iMaterial = m_Slots[m].iMaterial;
        m_Slots[m].bUsed = true;
    }
    // Vertex indices are not checked here, since more vertices may follow; Build() checks them
    // when the count is final.
    for (size_t k = 0; k + 2 < indices.size(); ++k)
        m_Triangles.insert(m_Triangles.end(), {iMaterial, bBoth, indices[0], indices[k + 1], indices[k + 2]});
}

void TextModelParser::Material(Tokens& t)
{
    const int m = ToInt(t.Next());
    std::string sName;
    int iFrames = 0;
    // The longer form adds a frame count after the name; the short form leaves it at 0.
    if (t.Is("MultipleTexture"))
    {
        t.Next();
        sName = t.Next();
        iFrames = ToInt(t.Next());
    }
    else
        sName = t.Next();
    // Values for a line that names no colours: grey ambient, white diffuse, black specular and
    // emissive.
    float c[4][3] = {{0.7f, 0.7f, 0.7f}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}};
    float fShininess = 20.0f;
    bool bKeyed = false;
    while (t.More())
        ReadColours(t, c, fShininess, &bKeyed);
    // Tested before the material is created, so a bad number or a node without a world leaves
    // nothing behind to delete.
    if (m < 0 || m >= kMaterialSlots || !m_pWorld)
    {
        Refuse("model material", "number", m);
        return;
    }
    const int iMaterial =
        m_pWorld->CreateMaterial(sName.c_str(), iFrames, c[0], c[1], c[2], fShininess, c[3], bKeyed ? 1 : 0,
                                 m_Key[0], m_Key[1], m_Key[2], nullptr, 0, 0);
    Slot& slot = m_Slots[m];
    // A material already used by a face is left alone, because m_Triangles holds its id.
    if (slot.bDefined && !slot.bUsed)
        m_pWorld->DeleteMaterial(slot.iMaterial); // defined twice: the first one is nobody's
    slot = Slot();
    slot.iMaterial = iMaterial;
    slot.bDefined = true;
    slot.bKeyed = bKeyed;
    m_iMaterialCount = std::max(m_iMaterialCount, m + 1);
}

void TextModelParser::Texture(Tokens& t)
{
    TextTexture r;
    r.iNumber = ToInt(t.Next());
    if (t.Is("AnimatedTexture"))
    {
        t.Next();
        r.sName = t.Next();
        r.iFrames = ToInt(t.Next());
    }
    else
        r.sName = t.Next();
    while (t.More())
    {
        if (t.Is("TextureKeyRGB"))
        {
            // The flag is set even without numbers after it; the texture then takes the last key
            // read.
            t.Next();
            r.bColorKey = true;
            if (t.at + 3 <= t.items.size() && LooksNumeric(t.items[t.at]) &&
                LooksNumeric(t.items[t.at + 1]) && LooksNumeric(t.items[t.at + 2]))
                for (uint8_t& k : m_Key)
                    k = static_cast<uint8_t>(ToInt(t.Next()));
            std::copy(m_Key, m_Key + 3, r.key);
        }
        else if (t.Is("Alphamap"))
        {
            t.Next();
            // Only a name that is really there switches the alpha map on.
            r.bAlphaMap = t.More();
            r.sAlphaMap = t.Next();
        }
        else
            t.Next();
    }
    // The line is parsed in full before the table limit is tested, so the log can give the
    // texture's number.
    if (m_Textures.size() >= static_cast<size_t>(kTextureRecords))
    {
        Refuse("model texture", "more than 64 in an object", r.iNumber);
        return;
    }
    m_Textures.push_back(r);
}

void TextModelParser::Material2(Tokens& t)
{
    const int m = ToInt(t.Next());
    float c[4][3] = {{0.7f, 0.7f, 0.7f}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}};
    float fShininess = 20.0f;
    const int iLimit = StageLimit();
    // Layers are gathered first because the material they belong to is created only after the
    // whole line has been read.
    std::vector<int> layers; // texture table index, -1 for a slot taken without a record
    while (t.More())
    {
        if (t.Is("Texture"))
        {
            t.Next();
            const int iNumber = ToInt(t.Next());
            const std::string sKind = t.Next();
            // An unknown kind counts as an ordinary texture.
            int iKind = TEXTUREMAP;
            if (sKind == "LIGHTMAP")
                iKind = LIGHTMAP;
            else if (sKind == "SPECULARMAP")
                iKind = SPECULARMAP;
            else if (sKind == "ENVIRONMENTMAP")
                iKind = ENVIRONMENTMAP;
            else if (sKind == "MIXMAP")
                iKind = MIXMAP;
            // Number and kind are already consumed, so layers past the limit are skipped without
            // upsetting the rest of the line.
            if (static_cast<int>(layers.size()) >= iLimit)
                continue;
            // Only textures defined earlier in the same object are found. A number without a
            // record still takes up one of the permitted layers but adds nothing to the material.
            int iRecord = -1;
            for (size_t i = 0; i < m_Textures.size(); ++i)
                if (m_Textures[i].iNumber == iNumber)
                {
                    iRecord = static_cast<int>(i);
                    m_Textures[i].iKind = iKind;
                    break;
                }
            layers.push_back(iRecord);
        }
        else
            ReadColours(t, c, fShininess, nullptr);
    }
    if (m < 0 || m >= kMaterialSlots || !m_pWorld)
    {
        Refuse("model material", "number", m);
        return;
    }
    // Created without a texture of its own; the textures follow as layers.
    const int iMaterial =
        m_pWorld->CreateMaterial(nullptr, 1, c[0], c[1], c[2], fShininess, c[3], 0, 0, 0, 0, nullptr, 0, 0);
    Slot& slot = m_Slots[m];
    if (slot.bDefined && !slot.bUsed)
        m_pWorld->DeleteMaterial(slot.iMaterial);
    slot = Slot();
    slot.iMaterial = iMaterial;
    slot.bDefined = true;
    for (int iRecord : layers)
    {
        if (iRecord < 0)
            continue;
        const TextTexture& r = m_Textures[static_cast<size_t>(iRecord)];
        m_pWorld->AddTextureLayer(iMaterial, r.sName.c_str(), r.iFrames, r.iKind, r.bColorKey ? 1 : 0,
                                  r.key[0], r.key[1], r.key[2], r.bAlphaMap ? r.sAlphaMap.c_str() : nullptr,
                                  0, 0);
        // One keyed layer is enough to mark the slot as keyed.
        slot.bKeyed = slot.bKeyed || r.bColorKey;
    }
    // Asked after the layers are added, so that what they contribute is included.
    const iL3DMaterial* pMaterial = KxFindMaterial(iMaterial);
    if (pMaterial && pMaterial->m_iAlpha)
    {
        slot.bAlpha = true;
        ++m_iAlphaCount;
    }
    m_iMaterialCount = std::max(m_iMaterialCount, m + 1);
}

// Turns the pending arrays into one element and empties them in every case, so nothing leaks into
// the next object.
void TextModelParser::Build()
{
    const int iCount = VertexCount();
    if (iCount > 0 && m_pNode)
    {
        // Integer division: 10 vertices in 3 frames give 3 per frame, and the last vertex is not
        // used.
        const int iPerFrame = iCount / m_iFrames;
        if (iPerFrame < 1)
            Refuse("model object", "fewer vertices than morph frames", iCount);
        else
        {
            // Faces naming a vertex outside the first frame are dropped, not drawn from past the vertices.
            std::vector<int32_t> triangles;
            for (size_t t = 0; t + 5 <= m_Triangles.size(); t += 5)
            {
                // The entries are material, two-sided flag and three indices, so the indices are 2
                // to 4. They refer to one frame, as all frames share the same faces.
                const int32_t* r = &m_Triangles[t];
                if (r[2] < 0 || r[3] < 0 || r[4] < 0 || r[2] >= iPerFrame || r[3] >= iPerFrame ||
                    r[4] >= iPerFrame)
                {
                    ++m_iDroppedFaces;
                    continue;
                }
                triangles.insert(triangles.end(), r, r + 5);
            }
            const int iTriangles = static_cast<int>(triangles.size() / 5);
            // The text format reads extra coordinates in pairs, so every set is two floats wide.
            const int32_t aiSizes[KX_MAX_EXTRA_SETS] = {2, 2, 2, 2, 2, 2, 2, 2};
            const float* pExtra = m_iExtraSets ? m_Extra.data() : nullptr;
            // The weighted builder adds the extra sets itself; for the plain one they are added
            // separately below.
            if (m_bSkinned)
                m_pNode->IndexedWeightedTriangles(m_Vertices.data(), m_Influences.data(), iPerFrame,
                                                  m_iFrames, triangles.data(), iTriangles, m_bSmooth, 0,
                                                  m_iFormat, pExtra, aiSizes, m_iExtraSets);
            else
                m_pNode->IndexedTriangles(m_Vertices.data(), iPerFrame, m_iFrames, triangles.data(),
                                          iTriangles, m_bSmooth, m_pHooks ? 1 : 0, m_iFormat);
            if (!m_bSkinned && pExtra)
                m_pNode->AddElementTextureCoordinates(m_pNode->GetCurrentElement(), pExtra, aiSizes,
                                                      m_iExtraSets);
        }
    }
    // The vertex format and stride are not reset and stay in force until the next format line.
    m_bSmooth = 1;
    m_Vertices.clear();
    m_Extra.clear();
    m_Influences.clear();
    m_Triangles.clear();
    m_iExtraSets = 0;
}

// Deletes what the object defined but no face used. Used materials stay, since the faces built
// refer to their ids.
void TextModelParser::EndObject()
{
    for (int m = 0; m < m_iMaterialCount && m_pWorld; ++m)
        if (m_Slots[m].bDefined && !m_Slots[m].bUsed)
        {
            m_pWorld->DeleteMaterial(m_Slots[m].iMaterial);
            // Taken off the count as well, so that a deleted material does not trigger the alpha
            // rule.
            if (m_Slots[m].bAlpha)
                --m_iAlphaCount;
        }
    // Material and texture numbers are local to an object, so the next one starts with empty
    // tables.
    for (Slot& slot : m_Slots)
        slot = Slot();
    m_iMaterialCount = 0;
    m_Textures.clear();
}

void TextModelParser::Run(const char* pText, int iLength)
{
    const auto* p = reinterpret_cast<const unsigned char*>(pText);
    std::string sLine;
    // iAt is advanced here and also by the hooks through KxModelTextLines, so it must not be
    // cached across a call to Line().
    for (int iAt = 0; iAt < iLength;)
    {
        int iUsed = 0;
        KxReadLineFromMemory(p + iAt, iLength - iAt, sLine, &iUsed);
        // A read that consumes nothing would otherwise repeat forever.
        if (iUsed <= 0)
            break;
        iAt += iUsed;
        KxTrimString(sLine);
        if (sLine.empty() || sLine[0] == '#')
            continue;
        Tokens t;
        // Only spaces separate tokens, and a run of them counts as one separator.
        for (size_t i = 0; i < sLine.size();)
        {
            while (i < sLine.size() && sLine[i] == ' ')
                ++i;
            // Without a further space find() returns npos, which the minimum turns into the end of
            // the line.
            const size_t j = std::min(sLine.find(' ', i), sLine.size());
            if (j > i)
                t.items.push_back(sLine.substr(i, j - i));
            i = j;
        }
        if (t.items.empty())
            continue;
        const std::string sKey = t.Next();
        auto is = [&](const char* k) { return KxCompareName(sKey.c_str(), k, 1) != 0; };
        if (is("v"))
            Vertex(t);
        else if (is("f"))
            Face(t);
        else if (is("Material"))
            Material(t);
        else if (is("Material2"))
            Material2(t);
        else if (is("Texture"))
            Texture(t);
        else if (is("BeginObject") && m_pHooks)
        {
            // The first word after the keyword is passed over; the second is the name given to the
            // hooks.
            t.Next();
            m_pNode = m_pHooks->BeginObject(t.Next());
            // Vertices pending from before the object are discarded here, unlike in the branch
            // without hooks, which keeps them.
            m_Vertices.clear();
            m_Triangles.clear();
            m_Influences.clear();
            m_Extra.clear();
            m_iExtraSets = 0;
            m_bSmooth = 1;
            m_iFrames = 1;
        }
        else if (is("BeginObject"))
        {
            t.Next();
            if (t.More())
            {
                // With several objects the node ends up with the last name given.
                m_pNode->SetName(t.Next().c_str());
                m_bNamed = true;
            }
            m_iExtraSets = 0;
            m_Extra.clear(); // pending vertices keep no extra sets either
        }
        else if (is("EndObject"))
        {
            // Asked again at the end of the object, so the hooks can supply a different node from
            // the one they returned at its start.
            if (m_pHooks)
                m_pNode = m_pHooks->ObjectNode();
            Build();
            EndObject();
        }
        else if (is("Lite_Vertex") || is("Transformed_Vertex"))
        {
            const bool bTransformed = is("Transformed_Vertex");
            // The pending vertices were laid out with the old stride. Going from 8 to 9 floats
            // would make VertexCount() and the builders misread them all, so the line is refused.
            if (!m_Vertices.empty() && StrideOf(bTransformed ? VERTEX_TRANSFORMED : m_iFormat) != m_iStride)
            {
                Refuse("model line", "vertex format changed under pending vertices", VertexCount());
                continue;
            }
            m_iFormat = bTransformed ? VERTEX_TRANSFORMED : VERTEX_LITED;
            m_iStride = StrideOf(m_iFormat);
            // These formats bring their own values per vertex, so smoothing is off unless a later
            // line turns it on.
            m_bSmooth = 0;
        }
        else if (!m_pHooks && is("Normal_Smooth"))
            m_bSmooth = t.Is("TRUE") ? 1 : 0;
        else if (is("Morph"))
        {
            const int n = ToInt(t.Next());
            if (n < 1)
                Refuse("model line", "morph frame count", n);
            // A refused count falls back to one frame, which keeps the division in Build() valid.
            m_iFrames = std::max(n, 1);
        }
        else if (is("TextureCoordinates"))
        {
            // The number of sets fixes the width of m_Extra, so it cannot change once a vertex is
            // stored.
            if (!m_Vertices.empty())
            {
                Refuse("model line", "coordinate sets after the first vertex", VertexCount());
                continue;
            }
            // The first set is part of the vertex, so "TextureCoordinates 3" gives two extra sets
            // where the device allows three stages.
            m_iExtraSets = std::max(0, std::min(ToInt(t.Next()), StageLimit()) - 1);
        }
        else if (m_pHooks)
        {
            // The hooks receive all tokens, keyword included, and may read the following lines
            // themselves; iAt then stands behind what they took.
            KxModelTextLines lines(pText, iLength, &iAt);
            m_pHooks->Line(t.items, lines);
        }
    }
    if (m_pHooks)
    {
        EndObject(); // what follows the last object is never built; its materials are nobody's
        if (m_iDroppedFaces)
            Refuse("model faces", "vertex index outside the object", m_iDroppedFaces);
        return;
    }
    // A text may end without EndObject, in which case the geometry is built here.
    if (!m_Vertices.empty())
        Build();
    EndObject();
    if (m_iDroppedFaces)
        Refuse("model faces", "vertex index outside the object", m_iDroppedFaces);
    // Decided after the last EndObject(), when unused alpha materials are already off the count.
    if (m_iAlphaCount > 0)
        ApplyAlphaRule(m_pNode);
    // The elements were built without updating the bounds, so a single pass here covers them all.
    m_pNode->m_Bounds.Compute(m_pNode, 0);
    m_pNode->m_iGeometryChanged = 1;
    if (!m_bNamed)
        m_pNode->SetName("Kx3_Model");
}

// ---- the binary formats

class BinaryModelBuilder
{
  public:
    // Creates the materials of the binary formats and tracks which are used. Per object the order
    // is: define from the records, mark while mapping the triangles, then clear the slots before
    // the next object reuses the numbers.
    explicit BinaryModelBuilder(iL3DNode* pNode) : m_pNode(pNode), m_pWorld(WorldOf(pNode)) {}

    int DefineLayered(const MaterialRecord& rec, const std::vector<TextureRecord>& textures, bool bKxp);
    void DefinePlain(const MaterialRecord& rec);
    void ReleaseUnused();
    // Public because the parsers map triangle materials through it.
    Slot m_Slots[kMaterialSlots];
    // For the chunked formats this counts alpha materials still held; for the progressive format
    // it counts layers with an alpha map.
    int m_iAlpha = 0;

  private:
    iL3DNode* m_pNode;
    iLSyGameWorld* m_pWorld;
};

// Creates a material and adds its texture layers. The texture records must be complete already, as
// they are looked up at once. Returns 0 for a number outside the slots or a node without a world.
int BinaryModelBuilder::DefineLayered(const MaterialRecord& rec, const std::vector<TextureRecord>& textures,
                                      bool bKxp)
{
    if (rec.iNumber < 0 || rec.iNumber >= kMaterialSlots || !m_pWorld)
        return Refuse("model material", "number", rec.iNumber);
    const int iMaterial = m_pWorld->CreateMaterial(nullptr, 1, rec.colours[0], rec.colours[1], rec.colours[2],
                                                   rec.fShininess, rec.colours[3], bKxp ? 0 : rec.bColorKey,
                                                   rec.key[0], rec.key[1], rec.key[2], nullptr, 0, 0);
    Slot& slot = m_Slots[rec.iNumber];
    // A number defined again replaces the earlier material, which is deleted only if no triangle
    // refers to it.
    if (slot.bDefined && !slot.bUsed)
        m_pWorld->DeleteMaterial(slot.iMaterial);
    slot = Slot();
    slot.iMaterial = iMaterial;
    slot.bDefined = true;
    slot.bKeyed = rec.bColorKey != 0;
    // The record has room for eight layers, which bounds both cases; the device limit applies only
    // outside the progressive format. A negative count adds none.
    const int iLayers = bKxp ? std::min(rec.iLayers, 8) : std::min({rec.iLayers, StageLimit(), 8});
    int iAlphaLayers = 0;
    for (int i = 0; i < iLayers; ++i)
    {
        // A negative number marks an empty layer.
        if (rec.aiTexture[i] < 0)
            continue;
        // Outside the progressive format an unknown number takes the first texture of the table,
        // so a layer is dropped only when the table is empty.
        const TextureRecord* t = TextureOf(textures, rec.aiTexture[i]);
        if (bKxp && (!t || t->iNumber != rec.aiTexture[i]))
            continue; // the progressive format adds only layers whose texture it holds
        if (!t)
            continue;
        m_pWorld->AddTextureLayer(iMaterial, t->sName.c_str(), t->iFrames, rec.aiKind[i], t->bColorKey,
                                  t->key[0], t->key[1], t->key[2],
                                  t->bAlphaMap ? t->sAlphaMap.c_str() : nullptr, 0, 0);
        iAlphaLayers += t->bAlphaMap ? 1 : 0;
    }
    // Looked up only once the layers are in place, because they may decide whether the material
    // has alpha.
    const iL3DMaterial* pMaterial = KxFindMaterial(iMaterial);
    if (!bKxp && pMaterial && pMaterial->m_iAlpha)
    {
        slot.bAlpha = true;
        ++m_iAlpha;
    }
    if (bKxp)
        m_iAlpha += iAlphaLayers;
    return 1;
}

// For records that carry one texture name of their own instead of layers. Such materials never
// enter the alpha count.
void BinaryModelBuilder::DefinePlain(const MaterialRecord& rec)
{
    if (rec.iNumber < 0 || rec.iNumber >= kMaterialSlots || !m_pWorld)
    {
        Refuse("model material", "number", rec.iNumber);
        return;
    }
    Slot& slot = m_Slots[rec.iNumber];
    if (slot.bDefined && !slot.bUsed)
        m_pWorld->DeleteMaterial(slot.iMaterial);
    slot = Slot();
    slot.iMaterial = m_pWorld->CreateMaterial(
        rec.sTexture.c_str(), rec.iFrames, rec.colours[0], rec.colours[1], rec.colours[2], rec.fShininess,
        rec.colours[3], rec.bColorKey, rec.key[0], rec.key[1], rec.key[2], nullptr, 0, 0);
    slot.bDefined = true;
    slot.bKeyed = rec.bColorKey != 0;
}

// Every material the object defined and no face used goes back, whatever its number.
void BinaryModelBuilder::ReleaseUnused()
{
    for (int m = 0; m < kMaterialSlots && m_pWorld; ++m)
    {
        if (m_Slots[m].bDefined && !m_Slots[m].bUsed)
        {
            m_pWorld->DeleteMaterial(m_Slots[m].iMaterial);
            if (m_Slots[m].bAlpha)
                --m_iAlpha;
        }
        // Every slot is cleared, used or not, so the builder can serve the next object with the
        // same numbers.
        m_Slots[m] = Slot();
    }
}

// Influences of n vertices from two-influence records (a bone index of -1 is an empty slot).
std::vector<iL3DInfluence> TwoInfluences(const Reader& r, int n)
{
    // Each vertex has 16 bytes: bone and weight, twice. The second pair of vertex 3 lies at 3 * 16
    // + 8 = 56, its weight at 60. The caller must have checked for n * 16 bytes.
    std::vector<iL3DInfluence> out(static_cast<size_t>(n));
    for (int v = 0; v < n; ++v)
        for (int k = 0; k < 2; ++k)
        {
            const int32_t iBone = r.I32(static_cast<size_t>(v) * 16 + 8 * k);
            if (iBone < 0)
                continue;
            out[static_cast<size_t>(v)].m_Parts.push_back(iBone);
            out[static_cast<size_t>(v)].m_Weights.push_back(r.F32(static_cast<size_t>(v) * 16 + 8 * k + 4));
        }
    return out;
}
// What the chunks common to a DB3 object and a character object hold.
struct ObjectChunks
{
    // Filled chunk by chunk, with geometry built only afterwards, so faces may come before the
    // vertices or materials they name.
    std::vector<TextureRecord> textures;
    std::vector<float> vertices, extra;
    std::vector<int32_t> triangles;
    int iExtraSets = 0;
    // These tell an absent chunk from one that is present but empty.
    bool bVertices = false, bFaces = false;
};

// Reads one of the common chunks (textures, materials, vertices, faces, extra coordinates) into the
// record; false for another tag. A chunk that does not hold what the header counts clears bOk.
bool ReadCommonObjectChunk(const std::string& sSub, Reader& c, uint32_t uSub, const ObjectHeader& h,
                           int iStride, BinaryModelBuilder& builder, ObjectChunks& out, bool& bOk,
                           const char* pWhat)
{
    // The return value says only whether the tag was known, not whether the chunk was good; the
    // caller has to look at bOk for that.
    const int V = h.iVertices, T = h.iTriangles;
    if (sSub == "TEX ")
    {
        // The product is formed in 64 bits, so a large count cannot wrap to a small size and pass.
        // The other chunk checks do the same.
        if (!c.Has(uint64_t(h.iTextures) * 92))
            bOk = Refuse(pWhat, "texture chunk cut", uSub);
        // The record readers do not advance, so the loop skips each record after reading it.
        for (int i = 0; bOk && i < h.iTextures; ++i, c.Skip(92))
            out.textures.push_back(ReadTextureRecord(c));
    }
    else if (sSub == "MAT2" || sSub == "MAT ")
    {
        if (!c.Has(uint64_t(h.iMaterials) * 176))
            bOk = Refuse(pWhat, "material chunk cut", uSub);
        for (int i = 0; bOk && i < h.iMaterials; ++i, c.Skip(176))
        {
            // Layers look up out.textures immediately, so the texture chunk has to precede this
            // one in the object.
            if (sSub == "MAT2")
                builder.DefineLayered(ReadMaterialRecord(c), out.textures, false);
            else
                builder.DefinePlain(ReadMaterialRecord(c));
        }
    }
    else if (sSub == "VTX ")
    {
        if (!c.Has(uint64_t(V) * iStride * 4))
            bOk = Refuse(pWhat, "vertex chunk cut", uSub);
        else
            out.vertices = ReadFloats(c, static_cast<size_t>(V) * iStride), out.bVertices = true;
    }
    else if (sSub == "FACE")
    {
        // Five integers of 4 bytes per triangle.
        if (!c.Has(uint64_t(T) * 20))
            bOk = Refuse(pWhat, "face chunk cut", uSub);
        else
        {
            out.triangles.resize(static_cast<size_t>(T) * 5);
            // Indices and materials are taken over as they stand; the caller checks them against
            // the vertices and maps the materials.
            for (size_t i = 0; i < out.triangles.size(); ++i)
                out.triangles[i] = c.I32(i * 4);
            out.bFaces = true;
        }
    }
    else if (sSub == "EXTC")
    {
        // Also prevents a division by zero in the next step.
        if (V == 0)
            return true; // no vertices, no sets
        // The chunk states no set count, so it follows from the size: 4800 bytes for 100 vertices
        // of 8 bytes per set are 6 sets. Rounding down keeps the reads below within the chunk.
        const int iSets = static_cast<int>(std::min<uint64_t>(uSub / (uint64_t(V) * 8), KX_MAX_EXTRA_SETS));
        const int iKept = std::min(iSets, StageLimit());
        out.extra.assign(static_cast<size_t>(V) * iKept * 2, 0.0f);
        // Source and target have different widths. With 6 sets stored and 4 kept, each vertex
        // steps 12 floats in the file but only 8 in the result.
        for (int v = 0; v < V; ++v)
            for (int f = 0; f < iKept * 2; ++f)
                out.extra[static_cast<size_t>(v) * iKept * 2 + f] =
                    c.F32((static_cast<size_t>(v) * iSets * 2 + f) * 4);
        out.iExtraSets = iKept;
    }
    else
        return false;
    return true;
}

} // namespace

// ---------------------------------------------------------------- builders

iL3DElement* iL3DNode::IndexedWeightedTriangles(const float* pVertices, const iL3DInfluence* pInfluences,
                                                int iVertexCount, int iFrames, const int32_t* pTriangles,
                                                int iTriangleCount, int bSmooth, int bUpdateBounds,
                                                int iFormat, const float* pExtra, const int32_t* pExtraSizes,
                                                int iExtraSets)
{
    // Transformed vertices cannot be combined with bone influences, so the call is refused before
    // anything is created.
    if (iFormat == VERTEX_TRANSFORMED || !pInfluences)
        return nullptr;
    iL3DElement* e = IndexedTriangles(pVertices, iVertexCount, iFrames, pTriangles, iTriangleCount, bSmooth,
                                      bUpdateBounds, iFormat);
    if (!e)
        return nullptr;
    auto* m = static_cast<iL3DMesh*>(e->m_pData);
    // The same bit that ProgressiveWeightedMesh() sets in the vertex type when influences are
    // present.
    m->m_uVertexType |= 0x1000000u;
    // One influence per vertex and frame, so the caller must supply iVertexCount * iFrames of
    // them; iVertexCount is the count of a single frame here.
    m->m_Influences.assign(pInfluences, pInfluences + static_cast<size_t>(iVertexCount) * iFrames);
    // Room for one frame of deformed vertices, as only one frame is shown at a time.
    m->m_Deformed.assign(static_cast<size_t>(iVertexCount) * m->m_iStride, 0.0f);
    AddElementTextureCoordinates(e, pExtra, pExtraSizes, iExtraSets);
    return e;
}

void iL3DNode::AddElementTextureCoordinates(iL3DElement* e, const float* pExtra, const int32_t* pSizes,
                                            int iSets)
{
    // Null data or no sets is a normal case: the builders call this unconditionally, even for
    // models without extra coordinates.
    if (!e || !e->m_pData || !pExtra || !pSizes || iSets <= 0)
        return;
    iSets = std::min(iSets, KX_MAX_EXTRA_SETS);
    if (e->m_iKind == INDEXED_TRIANGLE)
    {
        auto* m = static_cast<iL3DMesh*>(e->m_pData);
        // The sets cover the vertices of one frame, so all morph frames share them.
        MergeExtraSets(m->m_ExtraCoords, m->m_aiExtraSetSize, m->m_iExtraSetCount, m->m_iVertexCount, pExtra,
                       pSizes, iSets);
    }
    else if (e->m_iKind == PROGRESSIVE_MESH)
        static_cast<iL3DGeometryData*>(e->m_pData)->AppendExtraTextureCoordinates(pExtra, pSizes, iSets);
}

iL3DElement* iL3DNode::ProgressiveMesh(const float* pVertices, int iVertexCount, int iFrames,
                                       const int32_t* pTriangles, int iTriangleCount,
                                       const int32_t* pCollapse, int iMinimum, int bSmooth, int bUpdateBounds,
                                       int iFormat, const float* pExtra, const int32_t* pExtraSizes,
                                       int iExtraSets)
{
    // Null influences select the unweighted path of the shared builder.
    return ProgressiveWeightedMesh(pVertices, nullptr, iVertexCount, iFrames, pTriangles, iTriangleCount,
                                   pCollapse, iMinimum, bSmooth, bUpdateBounds, iFormat, pExtra, pExtraSizes,
                                   iExtraSets);
}

iL3DElement* iL3DNode::ProgressiveWeightedMesh(const float* pVertices, const iL3DInfluence* pInfluences,
                                               int iVertexCount, int iFrames, const int32_t* pTriangles,
                                               int iTriangleCount, const int32_t* pCollapse, int iMinimum,
                                               int bSmooth, int bUpdateBounds, int iFormat,
                                               const float* pExtra, const int32_t* pExtraSizes,
                                               int iExtraSets)
{
    if (pInfluences && iFormat == VERTEX_TRANSFORMED)
        return nullptr;
    // Unlike the triangle builders, iVertexCount covers all frames here and must divide evenly:
    // 200 vertices in 2 frames pass, 201 do not. The collapse list is required.
    if (!pVertices || iVertexCount < 1 || iFrames < 1 || iVertexCount % iFrames || iTriangleCount < 0 ||
        (iTriangleCount && !pTriangles) || !pCollapse)
        return nullptr;
    const int iStride = StrideOf(iFormat);
    // A working copy, because smoothing replaces the normals and the caller's array is const.
    std::vector<float> vertices(pVertices, pVertices + static_cast<size_t>(iVertexCount) * iStride);
    std::vector<iL3DFace> faces(static_cast<size_t>(iTriangleCount));
    for (int t = 0; t < iTriangleCount; ++t)
    {
        const int32_t* r = pTriangles + static_cast<size_t>(t) * 5;
        faces[static_cast<size_t>(t)].m_iMaterial = r[0];
        faces[static_cast<size_t>(t)].m_iTwoSided = r[1];
        std::copy(r + 2, r + 5, faces[static_cast<size_t>(t)].m_aiVertex);
    }
    if (bSmooth)
    {
        // The smoothing of triangle meshes, run on a mesh that holds these vertices.
        iL3DMesh mesh;
        mesh.m_iStride = iStride;
        mesh.m_iVertexCount = iVertexCount;
        mesh.m_Frames = vertices;
        mesh.m_pVertices = mesh.m_Frames.data();
        mesh.m_Faces = faces;
        mesh.m_iFaceCount = iTriangleCount;
        iL3DElement temp;
        temp.m_iKind = INDEXED_TRIANGLE;
        temp.m_pData = &mesh;
        KxComputeVertexNormals(&temp);
        // The mesh is a local variable, so the element lets go of it before either of them is
        // destroyed.
        temp.m_pData = nullptr;
        vertices = mesh.m_Frames;
    }
    auto* pGeometry = new iL3DGeometryData;
    const uint32_t uType = static_cast<uint32_t>(iFormat) | (pInfluences ? 0x1000000u : 0u);
    const int bSet = pInfluences ? pGeometry->Set(vertices.data(), pInfluences, iVertexCount, faces.data(),
                                                  iTriangleCount, pCollapse, iMinimum, iFrames, uType)
                                 : pGeometry->Set(vertices.data(), iVertexCount, faces.data(), iTriangleCount,
                                                  pCollapse, iMinimum, iFrames, uType);
    // Nothing has been attached to the node yet, so deleting the geometry is all the cleanup
    // needed.
    if (!bSet)
    {
        delete pGeometry;
        return nullptr;
    }
    iL3DElement* e = NewElement(PROGRESSIVE_MESH, pGeometry);
    e->m_iCurrentFrame = 0;
    // Uses the smoothed copy and the vertex count of a single frame, as one box is stored per
    // frame.
    FrameBoxes(e, vertices.data(), iVertexCount / iFrames, iFrames, iStride);
    if (iFormat == VERTEX_TRANSFORMED)
        m_iViewCheck = 0;
    // Must follow the frame boxes, which belong to the element being added.
    if (bUpdateBounds)
        m_Bounds.Compute(this, 0);
    // One reference is added for each face, not for each distinct material.
    for (const iL3DFace& face : faces)
        KxAddMaterialReference(face.m_iMaterial, 1);
    m_iGeometryChanged = 1;
    e->m_uFlags = KX_ELEMENT_REBUILD | (m_iRenderMode == WIREFRAME ? KX_ELEMENT_WIREFRAME : 0);
    GetMaterials(e);
    AddElementTextureCoordinates(e, pExtra, pExtraSizes, iExtraSets);
    return e;
}

// ---------------------------------------------------------------- parsers

int iL3DNode::ParseModelText(const char* pText, int iLength)
{
    if (!pText)
        return 0;
    // A negative length counts as empty text. The result is 1 for any non-null text, since refused
    // lines are only logged.
    TextModelParser(this).Run(pText, std::max(iLength, 0));
    return 1;
}

int iL3DNode::ParseModelBinary(const unsigned char* pImage, int iSize)
{
    // The fixed header has 16 bytes: the tag in front, and the offset and size of the chunk area
    // at 8 and 12.
    if (!pImage || iSize < 16 || std::memcmp(pImage, "DB3 ", 4) != 0)
        return 0;
    Reader file(pImage, static_cast<size_t>(iSize));
    const uint32_t uArea = static_cast<uint32_t>(file.I32(8)),
                   uAreaSize = static_cast<uint32_t>(file.I32(12));
    // Added in 64 bits, so an offset near the 32-bit limit cannot wrap and appear to fit.
    if (uint64_t(uArea) + uAreaSize > static_cast<uint64_t>(iSize))
        return Refuse("DB3 model", "chunk area past the end", uArea);
    BinaryModelBuilder builder(this);
    // Drops to 0 with the first refusal, yet the loop carries on, so objects that could be read
    // stay in the node even when 0 is returned.
    int bAllRead = 1;
    Reader area(pImage + uArea, uAreaSize);
    while (area.Left() > 0)
    {
        // The second test reads the size field and so relies on the first having found eight
        // bytes. With a wrong size the next chunk cannot be located, so the walk ends.
        if (!area.Has(8) || !area.Has(8ull + static_cast<uint32_t>(area.I32(4))))
        {
            bAllRead = Refuse("DB3 model", "chunk past the area", static_cast<long long>(area.At()));
            break;
        }
        const std::string sTag(reinterpret_cast<const char*>(area.Here()), 4);
        const uint32_t uSize = static_cast<uint32_t>(area.I32(4));
        // A reader of its own confines the object to its chunk. The area moves on at once, so
        // every continue below lands on the next chunk.
        Reader body(area.Here() + 8, uSize);
        area.Skip(8ull + uSize);
        if (sTag != "OBJ ")
            continue;
        if (!body.Has(72))
        {
            bAllRead = Refuse("DB3 model", "object header cut", uSize);
            continue;
        }
        const ObjectHeader h = ReadObjectHeader(body, true);
        body.Skip(72);
        if (!HeaderFits(h, "DB3 object"))
        {
            bAllRead = 0;
            continue;
        }
        const int iStride = StrideOf(h.iFormat);
        // A count below 1 is treated as a single frame.
        const int iFrames = h.iFrames >= 1 ? h.iFrames : 1;
        const int V = h.iVertices, T = h.iTriangles;
        // Set for each object, so the node keeps the name of the last one.
        SetName(h.sName.c_str());
        ObjectChunks chunks;
        std::vector<int32_t> collapse;
        std::vector<iL3DInfluence> influences;
        bool bCollapse = false, bObjectOk = true;
        while (body.Left() > 0 && bObjectOk)
        {
            if (!body.Has(8) || !body.Has(8ull + static_cast<uint32_t>(body.I32(4))))
            {
                bObjectOk = Refuse("DB3 object", "chunk past the object", static_cast<long long>(body.At()));
                break;
            }
            const std::string sSub(reinterpret_cast<const char*>(body.Here()), 4);
            const uint32_t uSub = static_cast<uint32_t>(body.I32(4));
            Reader c(body.Here() + 8, uSub);
            body.Skip(8ull + uSub);
            // The texture, material, vertex, face and coordinate chunks are handled there; only
            // what this format adds is read below. A tag known to neither is ignored.
            if (ReadCommonObjectChunk(sSub, c, uSub, h, iStride, builder, chunks, bObjectOk, "DB3 object"))
                continue;
            if (sSub == "CLP ")
            {
                // One integer per vertex. The presence of this chunk is what makes the object a
                // progressive mesh.
                if (!c.Has(uint64_t(V) * 4))
                    bObjectOk = Refuse("DB3 object", "collapse chunk cut", uSub);
                else
                {
                    collapse.resize(static_cast<size_t>(V));
                    for (size_t i = 0; i < collapse.size(); ++i)
                        collapse[i] = c.I32(i * 4);
                    bCollapse = true;
                }
            }
            else if (sSub == "WT  ")
            {
                if (!c.Has(uint64_t(V) * 16))
                    bObjectOk = Refuse("DB3 object", "weight chunk cut", uSub);
                else
                    influences = TwoInfluences(c, V);
            }
            else if (sSub == "NWT ")
            {
                influences.assign(static_cast<size_t>(V), iL3DInfluence());
                for (int v = 0; v < V && bObjectOk; ++v)
                {
                    // A missing count becomes -1 and fails in the same test as a bad one.
                    const int32_t n = c.Has(4) ? c.I32(0) : -1;
                    if (n < 0 || n > 64 || !c.Has(4 + uint64_t(n) * 8))
                    {
                        bObjectOk = Refuse("DB3 object", "influence count", n);
                        break;
                    }
                    for (int k = 0; k < n; ++k)
                    {
                        influences[static_cast<size_t>(v)].m_Parts.push_back(
                            c.I32(4 + 8 * static_cast<size_t>(k)));
                        influences[static_cast<size_t>(v)].m_Weights.push_back(
                            c.F32(8 + 8 * static_cast<size_t>(k)));
                    }
                    // Records vary in length, so the position moves with each one: a vertex with 3
                    // influences takes 4 + 24 = 28 bytes.
                    c.Skip(4 + uint64_t(n) * 8);
                }
            }
        }
        // Geometry is built only when all chunks have been read, so their order matters just for
        // the textures and materials.
        if (bObjectOk && chunks.bVertices && V > 0)
        {
            MapTriangleMaterials(chunks.triangles, builder.m_Slots);
            const int32_t aiSizes[KX_MAX_EXTRA_SETS] = {2, 2, 2, 2, 2, 2, 2, 2};
            const float* pExtra = chunks.iExtraSets ? chunks.extra.data() : nullptr;
            const bool bWeighted = h.bWeights != 0;
            // An object marked as weighted but without matching weights gets empty influences, so
            // the builder always finds one per vertex.
            if (bWeighted && influences.size() != static_cast<size_t>(V))
                influences.assign(static_cast<size_t>(V), iL3DInfluence());
            const int iTriangles = chunks.bFaces ? T : 0;
            iL3DElement* e = nullptr;
            // The minimum count is checked only here because it has a meaning only together with a
            // collapse list.
            if (bCollapse && !ProgressiveHeaderFits(h, "DB3 object"))
                bObjectOk = false;
            else if (bCollapse)
                e = bWeighted ? ProgressiveWeightedMesh(chunks.vertices.data(), influences.data(), V, 1,
                                                        chunks.triangles.data(), iTriangles, collapse.data(),
                                                        h.iMinimum, h.bSmooth, 0, h.iFormat, pExtra, aiSizes,
                                                        chunks.iExtraSets)
                              : ProgressiveMesh(chunks.vertices.data(), V, 1, chunks.triangles.data(),
                                                iTriangles, collapse.data(), h.iMinimum, h.bSmooth, 0,
                                                h.iFormat, pExtra, aiSizes, chunks.iExtraSets);
            else
            {
                // Faces index a single frame: 300 vertices in 3 frames allow indices 0 to 99.
                const int iPerFrame = V / iFrames;
                bool bIndicesOk = iPerFrame >= 1;
                for (int t = 0; bIndicesOk && t < iTriangles; ++t)
                    for (int k = 2; k < 5; ++k)
                        bIndicesOk = bIndicesOk && chunks.triangles[static_cast<size_t>(t) * 5 + k] >= 0 &&
                                     chunks.triangles[static_cast<size_t>(t) * 5 + k] < iPerFrame;
                // The element stays null, and the test after the builders then marks the object as
                // failed.
                if (!bIndicesOk)
                    Refuse("DB3 object", "face outside the vertices", iPerFrame);
                else if (bWeighted)
                    e = IndexedWeightedTriangles(chunks.vertices.data(), influences.data(), iPerFrame,
                                                 iFrames, chunks.triangles.data(), iTriangles, h.bSmooth, 0,
                                                 h.iFormat, pExtra, aiSizes, chunks.iExtraSets);
                else
                {
                    e = IndexedTriangles(chunks.vertices.data(), iPerFrame, iFrames, chunks.triangles.data(),
                                         iTriangles, h.bSmooth, 0, h.iFormat);
                    // A null element from the builder is ignored by this call and reported below.
                    AddElementTextureCoordinates(e, pExtra, aiSizes, chunks.iExtraSets);
                }
            }
            if (!e && bObjectOk)
                bObjectOk = Refuse("DB3 object", "geometry that does not hold together", V);
        }
        if (!bObjectOk)
            bAllRead = 0;
        // Has to follow the mapping, which marks the used slots. It also runs for a refused
        // object, so materials that no triangle was mapped to go back.
        builder.ReleaseUnused();
    }
    // Applied once for the whole model, after the unused alpha materials of every object have left
    // the count.
    if (builder.m_iAlpha > 0)
        ApplyAlphaRule(this);
    m_Bounds.Compute(this, 0);
    return bAllRead;
}

int iL3DNode::ReadProgressiveModel(const char* pPath)
{
    Kx2KFile* pFile = pPath ? Kx2KFile::Open(pPath, Kx2KFile::kGenericRead, Kx2KFile::kFileShareRead,
                                             Kx2KFile::kOpenExisting, 0)
                            : nullptr;
    if (!pFile)
        return 0;
    const uint32_t uSize = Kx2KFile::GetSize(pFile);
    std::vector<unsigned char> bytes;
    // The size is tested before the buffer is allocated.
    bool bRead = uSize != Kx2KFile::kInvalidFileSize && uSize <= kMaxModelBytes;
    if (bRead)
    {
        bytes.resize(uSize);
        // A short read counts as a failure and is not parsed in part.
        bRead = Kx2KFile::Read(pFile, bytes.data(), uSize) == uSize;
    }
    Kx2KFile::Close(pFile);
    return bRead ? ParseProgressiveModel(bytes.data(), static_cast<int>(bytes.size())) : 0;
}

int iL3DNode::ParseProgressiveModel(const unsigned char* pImage, int iSize)
{
    // A null image returns 0 without a log line; one that is merely too short is logged.
    if (!pImage || iSize < 40)
        return pImage ? Refuse("kxp model", "header cut", iSize) : 0;
    Reader r(pImage, static_cast<size_t>(iSize));
    // A 16-bit little-endian number. From 2 on, objects carry texture records and layered
    // materials; below that, each material names its own texture.
    const int iVersion = pImage[4] | pImage[5] << 8;
    const int32_t iObjects = r.I32(36);
    r.Skip(40);
    // A quick test with the smallest possible object, so an absurd count fails before the loop.
    if (iObjects < 0 || !r.Has(uint64_t(iObjects) * 68))
        return Refuse("kxp model", "object count", iObjects);
    BinaryModelBuilder builder(this);
    int bAllRead = 1;
    for (int o = 0; o < iObjects; ++o)
    {
        // Checked again for each object, since the ones before it took more than their headers.
        if (!r.Has(68))
        {
            bAllRead = Refuse("kxp model", "object header cut", o);
            break;
        }
        const ObjectHeader h = ReadObjectHeader(r, false);
        r.Skip(68);
        if (!ProgressiveHeaderFits(h, "kxp object"))
        {
            // This format has no chunk sizes to skip by, so after a bad object the next one cannot
            // be found and reading stops.
            bAllRead = 0;
            break;
        }
        const int iStride = StrideOf(h.iFormat);
        // The exact size of everything after the header. With version 2, one texture, one
        // material, 100 vertices of 8 floats, 50 triangles and no weights it is 92 + 176 + 3200 +
        // 1000 + 400 = 4868 bytes.
        const uint64_t uNeed = (iVersion >= 2 ? uint64_t(h.iTextures) * 92 : 0) +
                               uint64_t(h.iMaterials) * 176 + uint64_t(h.iVertices) * iStride * 4 +
                               uint64_t(h.iTriangles) * 20 + uint64_t(h.iVertices) * 4 +
                               (h.bWeights ? uint64_t(h.iVertices) * 16 : 0);
        // This single test covers all reads of the object below, none of which checks the length
        // again.
        if (!r.Has(uNeed))
        {
            bAllRead = Refuse("kxp model", "object past the end of the file", o);
            break;
        }
        std::vector<TextureRecord> textures;
        if (iVersion >= 2)
        {
            // Textures come first because the layered materials look them up while being defined.
            for (int i = 0; i < h.iTextures; ++i, r.Skip(92))
                textures.push_back(ReadTextureRecord(r));
            for (int i = 0; i < h.iMaterials; ++i, r.Skip(176))
                builder.DefineLayered(ReadMaterialRecord(r), textures, true);
        }
        else
            for (int i = 0; i < h.iMaterials; ++i, r.Skip(176))
                builder.DefinePlain(ReadMaterialRecord(r));
        std::vector<float> vertices = ReadFloats(r, static_cast<size_t>(h.iVertices) * iStride);
        // ReadFloats() leaves the position where it was, so the block is skipped afterwards. The
        // following blocks are handled the same way, in the order they have in the file.
        r.Skip(uint64_t(h.iVertices) * iStride * 4);
        std::vector<int32_t> triangles(static_cast<size_t>(h.iTriangles) * 5);
        for (size_t i = 0; i < triangles.size(); ++i)
            triangles[i] = r.I32(i * 4);
        r.Skip(uint64_t(h.iTriangles) * 20);
        std::vector<int32_t> collapse(static_cast<size_t>(h.iVertices));
        for (size_t i = 0; i < collapse.size(); ++i)
            collapse[i] = r.I32(i * 4);
        r.Skip(uint64_t(h.iVertices) * 4);
        std::vector<iL3DInfluence> influences;
        if (h.bWeights)
        {
            influences = TwoInfluences(r, h.iVertices);
            r.Skip(uint64_t(h.iVertices) * 16);
        }
        // Material numbers that name no material of the object stay without one.
        for (size_t t = 0; t + 5 <= triangles.size(); t += 5)
            if (triangles[t] >= 0)
            {
                const int m = triangles[t];
                triangles[t] =
                    m < kMaterialSlots && builder.m_Slots[m].bDefined ? builder.m_Slots[m].iMaterial : -1;
                // The same slot test as for the id, so a slot is marked as used exactly when its
                // material was given to a triangle.
                if (m < kMaterialSlots && builder.m_Slots[m].bDefined)
                    builder.m_Slots[m].bUsed = true;
            }
        if (h.iVertices > 0)
        {
            iL3DElement* e =
                h.bWeights ? ProgressiveWeightedMesh(vertices.data(), influences.data(), h.iVertices, 1,
                                                     triangles.data(), h.iTriangles, collapse.data(),
                                                     h.iMinimum, h.bSmooth, 0, h.iFormat, nullptr, nullptr, 0)
                           : ProgressiveMesh(vertices.data(), h.iVertices, 1, triangles.data(), h.iTriangles,
                                             collapse.data(), h.iMinimum, h.bSmooth, 0, h.iFormat, nullptr,
                                             nullptr, 0);
            // The object's bytes are already consumed, so reading can continue with the next one.
            if (!e)
                bAllRead = Refuse("kxp object", "geometry that does not hold together", h.iVertices);
        }
        // Material numbers belong to one object, so the slots are emptied before the next one
        // defines its own.
        for (Slot& slot : builder.m_Slots)
            slot = Slot();
    }
    m_Bounds.Compute(this, 0);
    if (builder.m_iAlpha > 0)
        ApplyAlphaRule(this);
    return bAllRead;
}

// ---------------------------------------------------------------- loading by name

namespace
{
// Passed in this order to every search, for archives and folders alike.
constexpr const char* kModelExtensions[3] = {"lb3", "kxp", "kx3"};

int ParseModelOfKind(iL3DNode* pNode, int iKind, const std::vector<unsigned char>& bytes, int iSize)
{
    // The size may be smaller than the buffer, as after a short read or with sector padding, but
    // never larger. A negative size ends up as empty text or is refused by the binary parsers.
    iSize = std::min(iSize, static_cast<int>(bytes.size()));
    switch (iKind)
    {
    case KX_EXT_KX3:
        return pNode->ParseModelText(reinterpret_cast<const char*>(bytes.data()), iSize);
    case KX_EXT_LB3:
        return pNode->ParseModelBinary(bytes.data(), iSize);
    case KX_EXT_KXP:
        // Parsed from the bytes already read, so a model held only in an archive loads too.
        return pNode->ParseProgressiveModel(bytes.data(), iSize);
    default:
        return 0;
    }
}

// Meant for the path that was found, not the name asked for, as only the found path is sure to
// show the extension. Other extensions give 0, which ParseModelOfKind() refuses.
int ModelKindOf(const std::string& sPath)
{
    std::string sExt;
    const int iKind = KxSplitPath(sPath.c_str(), nullptr, nullptr, &sExt);
    return iKind == KX_EXT_KX3 || iKind == KX_EXT_LB3 || iKind == KX_EXT_KXP ? iKind : 0;
}

// What a background load needs when its read completes; the node is found again by its id.
struct NodeModelRequest
{
    int iKind = 0;
    void (*pCallback)(void*) = nullptr;
    iL3DNode* pNode = nullptr;
    uint32_t uNode = 0;
    // Part of the request, so the memory stays in place while the background read writes into it.
    std::vector<unsigned char> buffer;
    int iFd = -1;
    int64_t iFileSize = 0;
    iLSyBatchOmniFile* pArchive = nullptr;
    void* pUserData = nullptr;

    // The id is preferred because the node may be deleted while the read is running; the lookup
    // then gives the current state instead of an old pointer. The pointer serves only nodes
    // without an id.
    iL3DNode* Node() const { return uNode ? KxFindNode(uNode) : pNode; }
};

// The common end of every queued load, successful or not: the callback runs, the node's pending
// count drops, and the request is freed. The request must not be touched afterwards.
void FinishRequest(NodeModelRequest* pRequest)
{
    iL3DNode* pNode = pRequest->Node();
    if (pRequest->pCallback)
        pRequest->pCallback(pRequest->pUserData);
    if (pNode)
        pNode->FinishBatchLoad();
    delete pRequest;
}

void OnNodeModelEntryRead(void* pData)
{
    auto* pRequest = static_cast<NodeModelRequest*>(pData);
    iLSyBatchOmniFile* pArchive = pRequest->pArchive;
    iL3DNode* pNode = pRequest->Node();
    // Has to come before any use of the archive pointer, which may refer to an archive that no
    // longer exists.
    if (!iLSyBatchOmniFile::IsLive(pArchive))
    {
        FinishRequest(pRequest); // its world closed the archive meanwhile: nothing to parse
        return;
    }
    if (!pArchive->ReadFailed() && pNode)
    {
        const int iSize = pArchive->GetFileSize();
        if (iSize > 0 && static_cast<uint32_t>(iSize) <= kMaxModelBytes)
        {
            std::vector<unsigned char> bytes(static_cast<size_t>(iSize));
            // The number of bytes really read is passed on, so the parser never takes unfilled
            // bytes for model data.
            const int iRead = pArchive->ReadFile(bytes.data(), iSize);
            ParseModelOfKind(pNode, pRequest->iKind, bytes, iRead);
        }
    }
    // The entry is closed before the callback runs, whether or not it could be parsed.
    pArchive->CloseFile();
    FinishRequest(pRequest);
}
} // namespace

// Looks in the world's archives first and then in the folders, reads the whole model into memory,
// and lets the extension of the file found choose the parser. Returns 0 if nothing is found or the
// read is incomplete, otherwise the parser's result.
int iL3DNode::Load(const char* pName)
{
    if (!pName || !*pName)
        return 0;
    iLSyGameWorld* pWorld = WorldOf(this);
    std::string sFolder, sBase, sExt, sFound;
    KxSplitPath(pName, &sFolder, &sBase, &sExt);
    std::vector<unsigned char> bytes;
    // Copies, because the archive search takes writable buffers, while the folder search below
    // needs the parts as they were split.
    std::string sN = sBase, sE = sExt;
    iLSyOmniFile* pHit =
        pWorld ? KxFindFileInOmniFiles(sFound, sFolder.c_str(), sN.data(), sE.data(), pWorld->GetOmniFile(5),
                                       pWorld->GetOmniFile(1), kModelExtensions[0], kModelExtensions[1],
                                       kModelExtensions[2])
               : nullptr;
    if (pHit)
    {
        const int iSize = pHit->GetFileSize();
        // The sign is tested first, since a negative size would turn into a large number in the
        // unsigned comparison.
        bool bOk = iSize >= 0 && static_cast<uint32_t>(iSize) <= kMaxModelBytes;
        if (bOk)
        {
            bytes.resize(static_cast<size_t>(iSize));
            bOk = pHit->ReadFile(bytes.data(), iSize) == iSize;
        }
        // Closed on both outcomes, before the early return.
        pHit->CloseFile();
        if (!bOk)
            return 0;
    }
    else
    {
        // Without a world the search gets empty paths.
        if (!KxFindFile(sFound, sFolder.c_str(), sBase.c_str(), sExt.c_str(),
                        pWorld ? pWorld->GetExtraPath() : "", pWorld ? pWorld->GetModelPath() : "",
                        kModelExtensions[0], kModelExtensions[1], kModelExtensions[2]))
            return 0;
        Kx2KFile* pFile = Kx2KFile::Open(sFound.c_str(), Kx2KFile::kGenericRead, Kx2KFile::kFileShareRead,
                                         Kx2KFile::kOpenExisting, 0);
        if (!pFile)
            return 0;
        const uint32_t uSize = Kx2KFile::GetSize(pFile);
        bool bOk = uSize != Kx2KFile::kInvalidFileSize && uSize <= kMaxModelBytes;
        if (bOk)
        {
            bytes.resize(uSize);
            bOk = Kx2KFile::Read(pFile, bytes.data(), uSize) == uSize;
        }
        Kx2KFile::Close(pFile);
        if (!bOk)
            return 0;
    }
    // Uses sFound, because the name passed in may lack an extension.
    return ParseModelOfKind(this, ModelKindOf(sFound), bytes, static_cast<int>(bytes.size()));
}

// Finds the model as Load() does but only queues the read; parsing happens when it completes.
// Returns 1 once queued, and from then on the callback reports the end of the load, even if the
// read fails. On 0 nothing is pending and the callback is not called.
int iL3DNode::BatchLoad(const char* pName, void* pUserData, void (*pCallback)(void*))
{
    if (!pName || !*pName)
        return 0;
    iLSyGameWorld* pWorld = WorldOf(this);
    std::string sFolder, sBase, sExt, sFound;
    KxSplitPath(pName, &sFolder, &sBase, &sExt);
    std::string sN = sBase, sE = sExt;
    // Owned here until the read is queued, so each early return frees it.
    auto pRequest = std::make_unique<NodeModelRequest>();
    pRequest->pCallback = pCallback;
    pRequest->pNode = this;
    pRequest->uNode = KxGetNodeID(this);
    pRequest->pUserData = pUserData;
    iLSyBatchOmniFile* pHit =
        pWorld ? KxFindFileInBatchOmniFiles(sFound, sFolder.c_str(), sN.data(), sE.data(),
                                            pWorld->GetBatchOmniFile(5), pWorld->GetBatchOmniFile(1),
                                            kModelExtensions[0], kModelExtensions[1], kModelExtensions[2])
               : nullptr;
    if (pHit)
    {
        pRequest->iKind = ModelKindOf(sFound);
        pRequest->pArchive = pHit;
        if (!pHit->OpenFileAsync(sFound.c_str(), pRequest.get(), &OnNodeModelEntryRead))
        {
            pHit->CloseFile();
            return 0;
        }
        // From here the completion function owns the request and deletes it in FinishRequest().
        pRequest.release();
        // Matched by FinishBatchLoad() when the request ends, so it is raised only for reads
        // really queued.
        ++m_iPendingLoads;
        return 1;
    }
    if (!KxFindFile(sFound, sFolder.c_str(), sBase.c_str(), sExt.c_str(),
                    pWorld ? pWorld->GetExtraPath() : "", pWorld ? pWorld->GetModelPath() : "",
                    kModelExtensions[0], kModelExtensions[1], kModelExtensions[2]))
        return 0;
    pRequest->iKind = ModelKindOf(sFound);
    pRequest->iFd = Pf::OpenDescriptor(sFound, Pf::kO_RDONLY | Pf::kO_BINARY, 0);
    if (pRequest->iFd < 0)
        return 0;
    Pf::FileStatus status;
    // On failure the descriptor is closed by hand, as the request does not close it when it is
    // freed.
    if (!Pf::GetDescriptorStatus(pRequest->iFd, status) || status.iSize < 0 || status.iSize > kMaxModelBytes)
    {
        Pf::CloseDescriptor(pRequest->iFd);
        return 0;
    }
    pRequest->iFileSize = status.iSize;
    // Whole sectors, as the background reads fetch them.
    const uint64_t uRead = (static_cast<uint64_t>(status.iSize) + kSector - 1) / kSector * kSector;
    pRequest->buffer.assign(static_cast<size_t>(uRead), 0);
    // The completion captures a plain pointer because ownership is released only after queueing
    // has succeeded.
    NodeModelRequest* pRaw = pRequest.get();
    auto complete = [pRaw](int iError, uint32_t uBytes)
    {
        iL3DNode* pNode = pRaw->Node();
        // Compared with the file size, not the rounded request, since the last sector of a file is
        // usually incomplete.
        if (iError || uBytes < pRaw->iFileSize)
            debug_out.DisplayMsg(1, "ERROR", "model read failed (error %d, %u of %lld bytes)", iError, uBytes,
                                 static_cast<long long>(pRaw->iFileSize));
        else if (pNode)
            ParseModelOfKind(pNode, pRaw->iKind, pRaw->buffer, static_cast<int>(pRaw->iFileSize));
        // Has to come before FinishRequest(), which deletes the request holding the descriptor.
        Pf::CloseDescriptor(pRaw->iFd);
        FinishRequest(pRaw);
    };
    if (!Pf::QueueAsyncRead(pRequest->iFd, 0, pRequest->buffer.data(), static_cast<uint32_t>(uRead),
                            complete))
    {
        Pf::CloseDescriptor(pRequest->iFd);
        return 0;
    }
    pRequest.release();
    ++m_iPendingLoads;
    return 1;
}

int iL3DNode::CheckBatchLoadStatus()
{
    // Polled before the count is read, so loads that this call completes are no longer included.
    Pf::PollAsyncReads();
    return m_iPendingLoads;
}

void iL3DNode::FinishBatchLoad()
{
    // Never drops below zero, even if called without a pending load.
    if (m_iPendingLoads > 0)
        --m_iPendingLoads;
}

// Gives the hooks the next line and moves the position shared with Run(), which then resumes
// behind it. Blank lines and comment lines are returned too, unlike in Run().
bool KxModelTextLines::Next(std::string& sLine)
{
    if (*m_pAt >= m_iLength)
        return false;
    int iUsed = 0;
    KxReadLineFromMemory(reinterpret_cast<const unsigned char*>(m_pText) + *m_pAt, m_iLength - *m_pAt, sLine,
                         &iUsed);
    // No progress is treated as the end, so a caller looping on this function stops and so does
    // Run().
    if (iUsed <= 0)
    {
        *m_pAt = m_iLength;
        return false;
    }
    *m_pAt += iUsed;
    KxTrimString(sLine);
    return true;
}

// The entry for texts with several objects, where the hooks supply a node for each one and receive
// the lines the parser does not know.
void KxParseModelText(KxModelTextHooks* pHooks, iLSyGameWorld* pWorld, const char* pText, int iLength)
{
    if (!pHooks || !pText || iLength <= 0)
        return;
    TextModelParser parser(pHooks, pWorld);
    parser.Run(pText, iLength);
}

bool KxReadCharacterObject(const unsigned char* pBody, uint32_t uSize,
                           iL3DNode* (*pMakeNode)(void*, const std::string&),
                           void (*pFrames)(void*, iL3DNode*, const unsigned char*, uint32_t), void* pUser)
{
    // Creating the reader touches no bytes, so testing the pointer on the next line is early
    // enough.
    Reader body(pBody, uSize);
    if (!pBody || !body.Has(72))
        return Refuse("character object", "header cut", uSize);
    const ObjectHeader h = ReadObjectHeader(body, true);
    body.Skip(72);
    // The node is made before the header is checked, so it exists even when the object is then
    // refused. Its name is cut to 127 characters.
    iL3DNode* pNode = pMakeNode ? pMakeNode(pUser, h.sName.substr(0, 127)) : nullptr;
    if (!pNode || !HeaderFits(h, "character object"))
        return false;
    const int iStride = StrideOf(h.iFormat);
    const int V = h.iVertices, T = h.iTriangles;
    BinaryModelBuilder builder(pNode);
    ObjectChunks chunks;
    bool bOk = true;
    while (body.Left() > 0 && bOk)
    {
        // The same chunk walk as in ParseModelBinary(): eight bytes of tag and size first, then
        // the body must fit in what is left.
        if (!body.Has(8) || !body.Has(8ull + static_cast<uint32_t>(body.I32(4))))
        {
            bOk = Refuse("character object", "chunk past the object", static_cast<long long>(body.At()));
            break;
        }
        const std::string sSub(reinterpret_cast<const char*>(body.Here()), 4);
        const uint32_t uSub = static_cast<uint32_t>(body.I32(4));
        Reader c(body.Here() + 8, uSub);
        body.Skip(8ull + uSub);
        if (ReadCommonObjectChunk(sSub, c, uSub, h, iStride, builder, chunks, bOk, "character object"))
            continue;
        // Handed over unparsed, as a pointer into pBody that is valid only as long as that block.
        // The mesh is built after the loop, so the node does not have it yet.
        if (sSub == "FRM " && pFrames)
            pFrames(pUser, pNode, c.Here(), uSub);
    }
    if (bOk && chunks.bVertices && V > 0)
    {
        MapTriangleMaterials(chunks.triangles, builder.m_Slots);
        // Faces are checked against one frame, and just that many vertices are passed on below:
        // the mesh is built from the first frame only.
        const int iPerFrame = V / std::max(h.iFrames, 1);
        const int iTriangles = chunks.bFaces ? T : 0;
        bool bIndicesOk = iPerFrame >= 1;
        for (int t = 0; bIndicesOk && t < iTriangles; ++t)
            for (int k = 2; k < 5; ++k)
                bIndicesOk = bIndicesOk && chunks.triangles[static_cast<size_t>(t) * 5 + k] >= 0 &&
                             chunks.triangles[static_cast<size_t>(t) * 5 + k] < iPerFrame;
        if (!bIndicesOk)
            bOk = Refuse("character object", "face outside the vertices", iPerFrame);
        else
        {
            const int32_t aiSizes[KX_MAX_EXTRA_SETS] = {2, 2, 2, 2, 2, 2, 2, 2};
            iL3DElement* e =
                pNode->IndexedTriangles(chunks.vertices.data(), iPerFrame, 1, chunks.triangles.data(),
                                        iTriangles, h.bSmooth, 1, h.iFormat);
            // Called even when the mesh or the extra sets are missing, since it ignores null
            // arguments.
            pNode->AddElementTextureCoordinates(e, chunks.iExtraSets ? chunks.extra.data() : nullptr, aiSizes,
                                                chunks.iExtraSets);
            if (!e)
                bOk = Refuse("character object", "geometry that does not hold together", V);
        }
    }
    // Runs after the mapping and for refused objects as well, so materials no triangle was mapped
    // to are returned before the alpha count is looked at.
    builder.ReleaseUnused();
    if (builder.m_iAlpha > 0)
        ApplyAlphaRule(pNode);
    return bOk;
}
