#pragma once
// Content files built byte by byte from their layouts, for the archive, material and model loaders'
// tests and the fuzz seeds: the packed data archive, texture packs, the chunked and progressive model
// formats, and a background-read service the test drives.
#include "Platform/PfAsyncRead.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace qmtest
{
// Little-endian pieces.
void PutU32(std::string& s, uint32_t u);
void PutU16(std::string& s, uint16_t u);
void PutF32(std::string& s, float f);
void PutName(std::string& s, const std::string& sName, size_t uField); // zero-padded, cut to the field
void PatchU32(std::string& s, size_t uOffset, uint32_t u);

// A packed data archive. Files are added by their full name: "a/b/x" lies in directory b at depth 1 under
// a at depth 0; a name without '/' lies in the root (directory record 0, an empty name in level 0).
// Directories and files are sorted as the reader expects; the data follows the tables, each entry at the
// next free offset or at the offset asked for.
class OmniArchiveWriter
{
  public:
    void Add(const std::string& sName, const std::string& sContent, uint32_t uKind = 0, int64_t iOffset = -1);
    std::string Build();
    // Byte offsets inside the last built archive.
    size_t FileRecord(const std::string& sName) const; // its 84-byte record
    size_t DirectoryRecord(const std::string& sName) const;
    static constexpr size_t kCountsOffset = 24 + 8; // L, D, F

  private:
    struct Entry
    {
        std::string sContent;
        uint32_t uKind;
        int64_t iOffset;
    };
    std::map<std::string, Entry> m_Files;
    std::map<std::string, size_t> m_FileRecords, m_DirectoryRecords;
};

// A numbered texture pack ("lst"): four unread bytes, the count, the offsets, then the images.
std::string TexturePack(const std::vector<std::string>& images);

// Chunked binary model ("DB3 ") pieces.
struct Db3Texture
{
    int32_t iNumber = 0, iFrames = 0;
    std::string sName, sAlphaMap;
    int32_t bColorKey = 0, bAlphaMap = 0;
    uint8_t key[3] = {};
};
struct Db3Material
{
    int32_t iNumber = 0;
    float ambient[3] = {0.5f, 0.5f, 0.5f}, diffuse[3] = {1, 1, 1}, specular[3] = {}, emissive[3] = {};
    float fShininess = 10.0f;
    int32_t iLayers = 0;
    int32_t aiLayerTexture[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int32_t aiLayerKind[8] = {};
    int32_t iFrames = 0;
    std::string sTexture;
    int32_t bColorKey = 0;
    uint8_t key[3] = {};
};
std::string Db3TextureRecord(const Db3Texture& t);   // 92 bytes
std::string Db3MaterialRecord(const Db3Material& m); // 176 bytes
// The object header: 72 bytes for "DB3 ", bKxp leaves out the frame count (68 bytes).
std::string ModelObjectHeader(const std::string& sName, int32_t iVertices, int32_t iTriangles, int32_t iTextures,
                              int32_t iMaterials, int32_t iMinimum, int32_t iFormat, int32_t bSmooth,
                              int32_t bWeights, int32_t iFrames, bool bKxp = false);
std::string Chunk(const char* pTag, const std::string& sBody);
std::string Floats(const std::vector<float>& values);
std::string Ints(const std::vector<int32_t>& values);
// The "DB3 " file around a chunk area.
std::string Db3File(const std::string& sChunks);
// A "kxp" file: 36-byte header with the version at offset 4, the object count, the objects as given.
std::string KxpFile(uint16_t uVersion, int32_t iObjects, const std::string& sObjects);

// A background-read service that holds every read until the test completes it: with the file's bytes
// read through the Pf descriptor, or with an error.
class HeldAsyncReads : public Pf::AsyncReadService
{
  public:
    struct Request
    {
        int iFd;
        int64_t iOffset;
        uint32_t uLength;
    };
    HeldAsyncReads() { Pf::SetAsyncReadService(this); }
    ~HeldAsyncReads() override { Pf::SetAsyncReadService(nullptr); }
    bool Queue(int iFd, int64_t iOffset, void* pBuffer, uint32_t uLength, Pf::AsyncReadCompletion completion) override;
    // Completes the oldest held read (with iError nonzero: as failed). False when none is held.
    bool CompleteNext(int iError = 0);
    // Poll runs nothing unless bReleaseOnPoll: then each poll completes every held read.
    int Poll() override;
    int Pending() const override { return static_cast<int>(m_Held.size()); }

    std::vector<Request> m_Asked;
    bool m_bRefuse = false;
    bool m_bReleaseOnPoll = false;

  private:
    struct Held
    {
        Request request;
        void* pBuffer;
        Pf::AsyncReadCompletion completion;
    };
    std::deque<Held> m_Held;
};
} // namespace qmtest
