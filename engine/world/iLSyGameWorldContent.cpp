// The game world's content: packed data archive slots, materials, their textures and the texture list.
#include "engine/world/iLSyGameWorld.h"

#include "engine/device/Kx2KFile.h"
#include "engine/device/Kx2KMaterial.h"
#include "engine/device/Kx2KTexture.h"
#include "engine/device/KxImageFile.h"
#include "engine/objects/KxFileSearch.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DMaterial.h"
#include "engine/world/iLSyOmniFile.h"
#include "engine/world/iLSyShader.h"
#include "engine/device/Kx2KRenderState.h"
#include "engine/device/Kx2KShader.h"
#include "engine/objects/iL3DNode.h"

#include "KLib/Utility/GUtLog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace
{
// A texture's first row is the picture's bottom row, as BMP and LB pixels come and as JPEG and DDS are
// turned at creation; TGA pixels come top row first, so they are turned here, or a quad's texture
// coordinates would show them upside down.
void KxReverseRows(unsigned char* pPixels, int iWidth, int iHeight, int iBytes)
{
    // Rows are taken as tightly packed, width times bytes per pixel with no padding, so the caller
    // must pass the byte count that matches the decoded pixels.
    const size_t uRow = static_cast<size_t>(iWidth) * static_cast<size_t>(iBytes);
    // Swaps row y with row iHeight - 1 - y over half the height. With 5 rows, 0 trades with 4 and
    // 1 with 3, and row 2 stays where it is; running over the full height would swap every pair
    // back.
    for (int y = 0; y < iHeight / 2; ++y)
        std::swap_ranges(pPixels + static_cast<size_t>(y) * uRow, pPixels + static_cast<size_t>(y + 1) * uRow,
                         pPixels + static_cast<size_t>(iHeight - 1 - y) * uRow);
}
// 64 MiB, the limit for an archive entry as well as for a loose file. It is checked before the
// buffer is sized, so a wrong length field cannot ask for a huge allocation.
constexpr uint32_t kMaxContentFileBytes = 64u << 20;
// LoadTexture refuses longer names instead of cutting them, since a cut name could match some
// other file.
constexpr size_t kMaxTextureName = 127;
// Measured after the line is trimmed, so surrounding blanks do not count against it.
constexpr size_t kMaxListLine = 1023;
constexpr size_t kMaxListNames = 1024;

// Maps an archive kind to its index in the four-entry slot arrays. The kinds have a gap: 5 goes to
// slot 3, while 4, like any other value, gives -1. Callers must test for a negative slot before
// they index.
int SlotOfKind(int iKind)
{
    switch (iKind)
    {
    case 1:
        return 0;
    case 2:
        return 1;
    case 3:
        return 2;
    case 5:
        return 3;
    default:
        return -1;
    }
}

// A material without a texture may be asked for in three ways: a null pointer, an empty string or
// the word NULL.
bool IsNullName(const char* pName)
{
    return !pName || !*pName || KxCompareName(pName, "NULL", 1);
}

// Reads four bytes as a little-endian number whatever the machine's byte order: hex 10 01 00 00
// gives 272. There is no bounds check, so the caller must make sure that uAt + 3 lies inside the
// vector.
uint32_t U32(const std::vector<unsigned char>& b, size_t uAt)
{
    return uint32_t(b[uAt]) | uint32_t(b[uAt + 1]) << 8 | uint32_t(b[uAt + 2]) << 16 | uint32_t(b[uAt + 3]) << 24;
}

// Expects the archive to stand on an entry already opened by the search. The entry is closed on
// success and on failure alike, so callers must not close it again. On false the contents of bytes
// are not to be used.
bool ReadWholeEntry(iLSyOmniFile* pOmni, std::vector<unsigned char>& bytes)
{
    const int iSize = pOmni->GetFileSize();
    // The sign is tested before the cast, or a negative size would turn into a large unsigned one.
    bool bOk = iSize >= 0 && static_cast<uint32_t>(iSize) <= kMaxContentFileBytes;
    if (bOk)
    {
        bytes.resize(static_cast<size_t>(iSize));
        // An empty entry counts as read without a call; a short read is a failure.
        bOk = iSize == 0 || pOmni->ReadFile(bytes.data(), iSize) == iSize;
    }
    pOmni->CloseFile();
    return bOk;
}

// The loose-file twin of ReadWholeEntry, with the same size limit and the same rule that fewer
// bytes than announced is a failure. It opens and closes the file itself.
bool ReadWholeFile(const std::string& sPath, std::vector<unsigned char>& bytes)
{
    Kx2KFile* pFile = Kx2KFile::Open(sPath.c_str(), Kx2KFile::kGenericRead, Kx2KFile::kFileShareRead,
                                     Kx2KFile::kOpenExisting, 0);
    if (!pFile)
        return false;
    const uint32_t uSize = Kx2KFile::GetSize(pFile);
    bool bOk = uSize != Kx2KFile::kInvalidFileSize && uSize <= kMaxContentFileBytes;
    if (bOk)
    {
        bytes.resize(uSize);
        bOk = uSize == 0 || Kx2KFile::Read(pFile, bytes.data(), uSize) == uSize;
    }
    Kx2KFile::Close(pFile);
    return bOk;
}

// The image of number n inside a numbered texture pack, from its offset on.
bool TakePackImage(std::vector<unsigned char>& bytes, int n, const std::string& sPath)
{
    // The pack keeps its image count at byte 4 and a table of 4-byte offsets from byte 8. For
    // image 2 the entry lies at 8 + 4 * 2 = 16, so the pack needs at least 20 bytes and a count of
    // 3 or more.
    const size_t uSlot = 8 + 4 * static_cast<size_t>(n);
    // The order of the tests matters: n and the minimum size are checked before the count is read,
    // and the table entry must fit before its offset is read. An offset at or past the end is
    // refused, so at least one byte remains.
    if (n < 0 || bytes.size() < 8 || U32(bytes, 4) < static_cast<uint32_t>(n) + 1 || uSlot + 4 > bytes.size() ||
        U32(bytes, uSlot) >= bytes.size())
    {
        debug_out.DisplayMsg(1, "ERROR", "texture pack %s has no image %d", sPath.c_str(), n);
        return false;
    }
    // Drops what lies before the image but not what follows it, so later images of the pack stay
    // behind it in the buffer. The header parser then finds the wanted image at byte 0.
    bytes.erase(bytes.begin(), bytes.begin() + U32(bytes, uSlot));
    return true;
}

// The texture list's names: lines trimmed, empty ones skipped; over-long lines and names past the
// limit are dropped with a log line.
std::vector<std::string> ListNames(const std::vector<unsigned char>& bytes, const std::string& sPath)
{
    std::vector<std::string> names;
    std::string sLine;
    // Runs one step past the last byte so that a final line without a newline is still taken. For
    // "a.tga" and "b.tga" with one newline between them, 11 bytes, step 11 stores "b.tga".
    for (size_t i = 0; i <= bytes.size(); ++i)
    {
        if (i < bytes.size() && bytes[i] != '\n')
        {
            // A carriage return becomes a space, which the trim then takes off the end of a line
            // from a CRLF file.
            sLine.push_back(bytes[i] == '\r' ? ' ' : static_cast<char>(bytes[i]));
            continue;
        }
        KxTrimString(sLine);
        if (sLine.size() > kMaxListLine || names.size() >= kMaxListNames)
            debug_out.DisplayMsg(1, "ERROR", "texture list %s: line %zu dropped", sPath.c_str(), names.size() + 1);
        else if (!sLine.empty())
            names.push_back(sLine);
        sLine.clear();
    }
    return names;
}
} // namespace

// ---- archives

int iLSyGameWorld::LoadOmniFile(const char* pPath, int iKind)
{
    // The new archive is opened before the slot is touched, so a failed load leaves the old one in
    // place. The unique_ptr also closes an archive that did open but came with an unknown kind.
    auto pOmni = std::make_unique<iLSyOmniFile>();
    const int iSlot = SlotOfKind(iKind);
    if (!pOmni->Open(pPath) || iSlot < 0)
        return 0;
    delete m_apOmniFile[iSlot];
    m_apOmniFile[iSlot] = pOmni.release();
    // Makes every remembered texture miss stale, because the new archive may hold a file that was
    // not found before. StillMissing compares this counter with the value stored at the time of
    // the miss.
    ++m_iArchiveChanges;
    return 1;
}

int iLSyGameWorld::CloseOmniFile(int iKind)
{
    const int iSlot = SlotOfKind(iKind);
    if (iSlot < 0 || !m_apOmniFile[iSlot])
        return 0;
    delete m_apOmniFile[iSlot];
    m_apOmniFile[iSlot] = nullptr;
    // A closed archive changes where textures are sought, so the remembered misses must be checked
    // anew here too.
    ++m_iArchiveChanges;
    return 1;
}

iLSyOmniFile* iLSyGameWorld::GetOmniFile(int iKind) const
{
    const int iSlot = SlotOfKind(iKind);
    return iSlot < 0 ? nullptr : m_apOmniFile[iSlot];
}

int iLSyGameWorld::LoadBatchOmniFile(const char* pPath, int iKind)
{
    auto pOmni = std::make_unique<iLSyBatchOmniFile>();
    // Works as LoadOmniFile does, but leaves m_iArchiveChanges alone: the texture search looks
    // into the archives of GetOmniFile, not into the batch ones.
    const int iSlot = SlotOfKind(iKind);
    if (!pOmni->Open(pPath) || iSlot < 0)
        return 0;
    // The archive that held the slot is closed too, or its tables and descriptor would be lost.
    delete m_apBatchOmniFile[iSlot];
    m_apBatchOmniFile[iSlot] = pOmni.release();
    return 1;
}

int iLSyGameWorld::CloseBatchOmniFile(int iKind)
{
    const int iSlot = SlotOfKind(iKind);
    if (iSlot < 0 || !m_apBatchOmniFile[iSlot])
        return 0;
    delete m_apBatchOmniFile[iSlot];
    m_apBatchOmniFile[iSlot] = nullptr;
    return 1;
}

iLSyBatchOmniFile* iLSyGameWorld::GetBatchOmniFile(int iKind) const
{
    const int iSlot = SlotOfKind(iKind);
    return iSlot < 0 ? nullptr : m_apBatchOmniFile[iSlot];
}

// Order matters here: shaders and device materials go while m_uDevice is still usable, and
// materials let go of their textures before the leftover layers are deleted. Otherwise a material
// would hold pointers to freed layers.
void iLSyGameWorld::ReleaseContent()
{
    ++m_iArchiveChanges;
    for (int i = 0; i < 4; ++i)
    {
        delete m_apOmniFile[i];
        delete m_apBatchOmniFile[i];
        m_apOmniFile[i] = nullptr;
        m_apBatchOmniFile[i] = nullptr;
    }
    // Walks a copy, because DeleteShader erases from m_Shaders and would upset an iteration over
    // the member itself.
    for (iLSyShader* pShader : std::vector<iLSyShader*>(m_Shaders))
        DeleteShader(pShader);
    // Materials still used keep their records but give up their textures before the layers go, and
    // their device materials before the device does.
    for (iL3DMaterial* pMaterial : m_Materials)
    {
        Kx2KDeleteMaterial(m_uDevice, static_cast<uint32_t>(pMaterial->m_iDeviceMaterialID));
        // Cleared so that a later FreeMaterial of this surviving record does not hand the old
        // device id back a second time.
        pMaterial->m_iDeviceMaterialID = 0;
        for (int t = 0; pMaterial->m_ppTexture && t < pMaterial->m_iTextureCount; ++t)
            ReleaseMaterialTexture(pMaterial->m_ppTexture[t]);
        // Frees the pointer array alone; the textures were released just before. With a null array
        // and a count of 0, a later FreeMaterial finds nothing left to release.
        delete[] pMaterial->m_ppTexture;
        pMaterial->m_ppTexture = nullptr;
        pMaterial->m_iTextureCount = 0;
        pMaterial->m_iCurrentTexture = -1;
    }
    // Layers still listed are deleted whatever their reference count, which is why no material may
    // point to them any more. The item is read before its list node is deleted.
    while (iLSyListNode* pEntry = m_TextureLayers.RemoveTail())
    {
        auto* pLayer = static_cast<iL3DTextureLayer*>(pEntry->GetItem());
        delete pEntry;
        Kx2KDeleteTexture(m_uDevice, static_cast<uint32_t>(pLayer->m_iTextureID));
        delete pLayer;
    }
}

// ---- texture layers

// The folders a texture's file is sought in: its own folder, else the extra and texture folders (an
// empty one is the current folder).
std::string iLSyGameWorld::TexturePlaces(const std::string& sFolder) const
{
    // The newline keeps the two folder names apart in the joined text: without it "a" with "bc"
    // would look the same as "ab" with "c", and a change of folders could go unnoticed.
    return sFolder.empty() ? std::string(GetExtraPath()) + '\n' + GetTexturePath() : sFolder;
}

// Appends one stamp for each distinct folder that TexturePlaces names. It gives false as soon as
// one folder yields no stamp, possibly with stamps already appended, so the caller must then
// discard them.
bool iLSyGameWorld::StampTexturePlaces(const std::string& sFolder, std::vector<Pf::FolderStamp>& stamps) const
{
    const std::string places[2] = {sFolder.empty() ? GetExtraPath() : sFolder, sFolder.empty() ? GetTexturePath() : ""};
    for (int i = 0; i < (sFolder.empty() ? 2 : 1); ++i)
    {
        Pf::FolderStamp stamp;
        if (!Pf::GetFolderStamp(places[i], stamp))
            return false;
        // Both places in one folder (the usual empty ones, the current folder): it is looked at once.
        if (!stamps.empty() && stamps.back() == stamp)
            continue;
        stamps.push_back(stamp);
    }
    return true;
}

// A remembered miss holds while three things are unchanged: the archive counter, the text of the
// searched folders and the stamp of each folder. The cheap comparisons come first, so the folders
// are looked at last. An entry that fails is left in the map; the next search replaces or erases
// it.
bool iLSyGameWorld::StillMissing(const std::string& sName, const std::string& sFolder) const
{
    auto it = m_MissedTextures.find(sName);
    if (it == m_MissedTextures.end() || it->second.iArchiveChanges != m_iArchiveChanges ||
        it->second.sPlaces != TexturePlaces(sFolder))
        return false;
    for (const Pf::FolderStamp& stamp : it->second.stamps)
        if (!Pf::FolderUnchanged(stamp))
            return false;
    return true;
}

// Kept only while the folders' times are settled, so a file written since always shows as a change.
void iLSyGameWorld::NoteMissing(const std::string& sName, const std::string& sFolder)
{
    MissedTexture missed;
    if (!StampTexturePlaces(sFolder, missed.stamps))
    {
        // Without stamps a later change could not be noticed, so an older entry for the name is
        // dropped as well and the next request searches again.
        m_MissedTextures.erase(sName);
        return;
    }
    // Bounds the memory used by misses. At 4096 entries the whole map is emptied, which costs one
    // more search per name but cannot give a wrong answer.
    if (m_MissedTextures.size() >= 4096)
        m_MissedTextures.clear();
    missed.sPlaces = TexturePlaces(sFolder);
    missed.iArchiveChanges = m_iArchiveChanges;
    m_MissedTextures[sName] = std::move(missed);
}

// Gives a layer of the texture list, either an existing one with one more reference or a new one
// with count 0. The path runs from the shared list over the remembered misses, the file search,
// pack unwrapping, header parsing, the optional alpha mask and decoding to the device texture.
// Each failure returns null with nothing added to the list. The caller owns one reference and
// gives it back through ReleaseMaterialTexture or the same counting rule.
iL3DTextureLayer* iLSyGameWorld::LoadTexture(const char* pFileName, int iKind, int iColorKey, int iKeyRed,
                                             int iKeyGreen, int iKeyBlue, const char* pAlphaMap, int iShare,
                                             int /*iDevice1*/, int iDevice2)
{
    if (!pFileName || !*pFileName)
        return nullptr;
    if (std::strlen(pFileName) > kMaxTextureName)
    {
        debug_out.DisplayMsg(1, "ERROR", "LoadTexture: name of %zu characters refused", std::strlen(pFileName));
        return nullptr;
    }
    std::string sFolder, sBase, sExt;
    KxSplitPath(pFileName, &sFolder, &sBase, &sExt);
    // The list knows a layer by base name alone, without folder or extension, in at most 24
    // characters. A mixing layer gives one of them to the star: "wall" is recorded as "*wall",
    // which a request for "wall" does not match.
    const std::string sRecord = iKind == MIXMAP ? "*" + sBase.substr(0, 23) : sBase.substr(0, 24);
    if (iShare && iKind != MIXMAP)
        for (iLSyListNode* p = m_TextureLayers.GetHead(); p; p = p->GetNext())
        {
            auto* pLayer = static_cast<iL3DTextureLayer*>(p->GetItem());
            if (!pLayer->m_iPrivate && KxCompareName(pLayer->m_szName, sRecord.c_str(), 1))
            {
                // The count holds the users beyond the first: a fresh layer has 0, and this second
                // request makes it 1.
                ++pLayer->m_iRefCount;
                return pLayer;
            }
        }
    // Tested after the shared list, so a layer that is already loaded can still be handed out
    // without a device.
    if (!HasDevice())
        return nullptr;

    // Finds a file among the packed archives of kinds 5 and 2, then in the extra and texture folders.
    bool bLocated = false;
    // Both extension triples are tried in the archives before any folder is looked at, so a packed
    // bmp wins over a loose tga of the same name. The result tells whether the bytes were read;
    // bLocated tells separately whether a file was found at all.
    auto find = [&](const std::string& sDir, const std::string& sName, const std::string& sExtension,
                    const char* const (*pTriples)[3], int iTriples, std::vector<unsigned char>& bytes,
                    std::string& sFound) -> bool
    {
        for (int t = 0; t < iTriples; ++t)
        {
            // Fresh copies for each round, because the archive search takes writable character
            // pointers and could change the text for the next one.
            std::string sN = sName, sE = sExtension;
            if (iLSyOmniFile* pHit = KxFindFileInOmniFiles(sFound, sDir.c_str(), sN.data(), sE.data(), GetOmniFile(5),
                                                           GetOmniFile(2), pTriples[t][0], pTriples[t][1],
                                                           pTriples[t][2]))
            {
                bLocated = true;
                return ReadWholeEntry(pHit, bytes);
            }
        }
        for (int t = 0; t < iTriples; ++t)
            if (KxFindFile(sFound, sDir.c_str(), sName.c_str(), sExtension.c_str(), GetExtraPath(), GetTexturePath(),
                           pTriples[t][0], pTriples[t][1], pTriples[t][2]))
            {
                std::string sPath = sFound, sFoundExt, sFoundBase, sFoundDir;
                KxSplitPath(sFound.c_str(), &sFoundDir, &sFoundBase, &sFoundExt);
                // A numbered name stands for an image inside a pack: for "boards07.lst" the file
                // read is "boards.lst". sFound keeps the numbered name, since the image number is
                // taken from it later.
                if (KxCompareName(sFoundExt.c_str(), "lst", 1) && sFoundBase.size() > 2)
                    KxMakePath(sPath, sFoundDir.c_str(), sFoundBase.substr(0, sFoundBase.size() - 2).c_str(), "lst");
                bLocated = true;
                return ReadWholeFile(sPath, bytes);
            }
        return false;
    };

    // The damage boards alone ask for each of their frames hundreds of times while the stage builds.
    if (StillMissing(pFileName, sFolder))
        return nullptr;
    // Counted after the check for remembered misses, so requests answered from the shared list or
    // from a known miss do not show up in GetTextureSearches.
    ++m_iTextureSearches;
    static const char* const kImageTriples[2][3] = {{"lst", "lbt", "tga"}, {"bmp", "jpg", "dds"}};
    std::vector<unsigned char> bytes;
    std::string sFound;
    // The archives are asked for both triples first, then the folders; in either place lst, lbt
    // and tga come before bmp, jpg and dds.
    if (!find(sFolder, sBase, sExt, kImageTriples, 2, bytes, sFound))
    {
        // A file found but not read is sought again next time.
        if (!bLocated)
            NoteMissing(pFileName, sFolder);
        return nullptr;
    }
    // The name exists now, so an outdated miss for it must not linger.
    m_MissedTextures.erase(pFileName);
    std::string sFoundDir, sFoundBase, sFoundExt;
    KxSplitPath(sFound.c_str(), &sFoundDir, &sFoundBase, &sFoundExt);
    if (KxCompareName(sFoundExt.c_str(), "lst", 1))
    {
        if (sFoundBase.size() < 2)
            return nullptr;
        // The last two characters are the image number: "boards07" gives 0 * 10 + 7 = 7.
        // Characters that are not digits give some other number, which TakePackImage tests against
        // the pack's count.
        const int n = (sFoundBase[sFoundBase.size() - 2] - '0') * 10 + (sFoundBase.back() - '0');
        if (!TakePackImage(bytes, n, sFound))
            return nullptr;
    }
    if (bytes.size() > static_cast<size_t>(INT32_MAX))
        return nullptr;
    int iWidth = 0, iHeight = 0, iBits = 0, iColours = 0, iOffset = 0;
    const KxImageKind kind = KxParseImageHeader(bytes.data(), static_cast<int>(bytes.size()), &iWidth, &iHeight,
                                                &iBits, &iColours, &iOffset);
    // A kind of zero means that no known header was found. The offset is checked as well, because
    // the pixel pointer and the remaining length are both computed from it.
    if (!kind || iOffset < 0 || static_cast<size_t>(iOffset) > bytes.size())
    {
        debug_out.DisplayMsg(1, "ERROR", "LoadTexture: %s is no image", sFound.c_str());
        return nullptr;
    }
    const int iData = static_cast<int>(bytes.size()) - iOffset;

    std::vector<unsigned char> mask;
    // A separate alpha map is read for BMP pictures alone; for other kinds pAlphaMap has no effect
    // here.
    if (pAlphaMap && *pAlphaMap && (kind & kKxImageBmp))
    {
        std::string sAlphaDir, sAlphaBase, sAlphaExt;
        KxSplitPath(pAlphaMap, &sAlphaDir, &sAlphaBase, &sAlphaExt);
        // An alpha map named without a folder is sought where the texture's own name pointed.
        if (sAlphaDir.empty())
            sAlphaDir = sFolder;
        static const char* const kBmp[1][3] = {{"bmp", "", ""}};
        std::vector<unsigned char> alpha;
        std::string sAlphaFound;
        int w = 0, h = 0, b = 0, c = 0, o = 0;
        // The map must be a BMP of exactly the picture's size, because the mask is matched to it
        // pixel by pixel. If any test fails the mask stays empty and the texture is still made,
        // just without it.
        if (find(sAlphaDir, sAlphaBase, sAlphaExt, kBmp, 1, alpha, sAlphaFound) && alpha.size() <= INT32_MAX &&
            (KxParseImageHeader(alpha.data(), static_cast<int>(alpha.size()), &w, &h, &b, &c, &o) & kKxImageBmp) &&
            w == iWidth && h == iHeight && o >= 0 && static_cast<size_t>(o) <= alpha.size())
        {
            // One byte per pixel, so a 64 by 32 picture needs a mask of 2048 bytes.
            mask.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
            if (!KxExtractAlphaMap(alpha.data() + o, static_cast<int>(alpha.size()) - o, w, h, c, mask.data()))
                mask.clear();
        }
    }

    unsigned char* pPalette = nullptr;
    unsigned char* pPixels = nullptr;
    if (!KxDecodeImageData(bytes.data() + iOffset, iData, kind, iWidth, iHeight, iBits, iColours, &pPalette, &pPixels))
    {
        // The decoder may have allocated one buffer before it failed on the other, so both are
        // released; delete[] accepts null.
        delete[] pPalette;
        delete[] pPixels;
        return nullptr;
    }
    // The bytes per pixel must match the decoded form, or the rows would be cut in the wrong
    // places: 1 for palette indices, 4 for 32-bit pixels and 3 otherwise.
    if (kind & kKxImageTga)
        KxReverseRows(pPixels, iWidth, iHeight, (kind & kKxImageColourMapped) ? 1 : (kind & kKxImage32) ? 4 : 3);
    const uint32_t uTexture =
        Kx2KCreateTexture(m_uDevice, pPalette, pPixels, mask.empty() ? nullptr : mask.data(), iWidth, iHeight, iBits,
                          iColours, static_cast<int>(kind), iColorKey, static_cast<uint8_t>(iKeyRed),
                          static_cast<uint8_t>(iKeyGreen), static_cast<uint8_t>(iKeyBlue), iDevice2);
    // The decoded buffers belong to this method, so they are freed whether or not the device made
    // a texture.
    delete[] pPalette;
    delete[] pPixels;
    if (!uTexture)
        return nullptr;
    auto* pLayer = new iL3DTextureLayer;
    std::strncpy(pLayer->m_szName, sRecord.c_str(), sizeof(pLayer->m_szName) - 1);
    // Alpha comes from a 32-bit TGA or from a mask that was really extracted. A colour key does
    // not set this flag; CreateMaterial and AddTextureLayer handle the key on the material.
    pLayer->m_iHasAlpha = ((kind & kKxImageTga) && (kind & kKxImage32)) || !mask.empty() ? 1 : 0;
    // A starting value; LoadMaterialTextures, CopyMaterial and the layer methods overwrite it with
    // the kind they were asked for.
    pLayer->m_iKind = TEXTUREMAP;
    pLayer->m_iTextureID = static_cast<int>(uTexture);
    m_TextureLayers.Append(new iLSyListNode(pLayer));
    return pLayer;
}

// A name already in the list gives that layer with one more reference, and the requested size is
// then ignored. Sides under 32 are refused before the list is searched.
iL3DTextureLayer* iLSyGameWorld::CreateRenderTexture(const char* pName, int iWidth, int iHeight)
{
    if (!pName || iWidth < 32 || iHeight < 32)
        return nullptr;
    const std::string sName = std::string(pName).substr(0, 24);
    for (iLSyListNode* p = m_TextureLayers.GetHead(); p; p = p->GetNext())
    {
        auto* pLayer = static_cast<iL3DTextureLayer*>(p->GetItem());
        if (KxCompareName(pLayer->m_szName, sName.c_str(), 1))
        {
            ++pLayer->m_iRefCount;
            return pLayer;
        }
    }
    const uint32_t uTexture = HasDevice() ? Kx2KCreateRenderTargetTexture(m_uDevice, iWidth, iHeight) : 0;
    if (!uTexture)
        return nullptr;
    auto* pLayer = new iL3DTextureLayer;
    std::strncpy(pLayer->m_szName, sName.c_str(), sizeof(pLayer->m_szName) - 1);
    pLayer->m_iKind = SHADOWMAP;
    pLayer->m_iTextureID = static_cast<int>(uTexture);
    m_TextureLayers.Append(new iLSyListNode(pLayer));
    return pLayer;
}

// Unlike CreateRenderTexture, a name already in the list is refused with null and not shared, so a
// new writable layer starts out with a single user.
iL3DTextureLayer* iLSyGameWorld::CreateWritableTexture(const char* pName, int iWidth, int iHeight, int /*iDevice1*/,
                                                       int iDevice2)
{
    if (!pName)
        return nullptr;
    const std::string sName = std::string(pName).substr(0, 24);
    for (iLSyListNode* p = m_TextureLayers.GetHead(); p; p = p->GetNext())
        if (KxCompareName(static_cast<iL3DTextureLayer*>(p->GetItem())->m_szName, sName.c_str(), 1))
            return nullptr;
    const uint32_t uTexture = HasDevice() ? Kx2KCreateBlankTexture(m_uDevice, iHeight, iWidth, iDevice2) : 0;
    if (!uTexture)
        return nullptr;
    auto* pLayer = new iL3DTextureLayer;
    std::strncpy(pLayer->m_szName, sName.c_str(), sizeof(pLayer->m_szName) - 1);
    pLayer->m_iKind = TEXTUREMAP;
    pLayer->m_iHasAlpha = 1;
    pLayer->m_iTextureID = static_cast<int>(uTexture);
    m_TextureLayers.Append(new iLSyListNode(pLayer));
    return pLayer;
}

// Deletes the layer without looking at its count, so callers must first make sure that theirs was
// the last reference. It leaves the list before it is freed, or the next search by name would read
// a dead object.
void iLSyGameWorld::DeleteLayer(iL3DTextureLayer* pLayer)
{
    if (!pLayer)
        return;
    TakeOut(m_TextureLayers, pLayer);
    Kx2KDeleteTexture(m_uDevice, static_cast<uint32_t>(pLayer->m_iTextureID));
    delete pLayer;
}

// Undoes one user of a texture and one reference on each of its layers. After a clone the texture
// and its layer both stand at 1: the first release brings them to 0 and deletes nothing, the
// second deletes the layer and the texture. A layer also used by other textures has a higher count
// and survives.
void iLSyGameWorld::ReleaseMaterialTexture(iL3DMaterialTexture* pTexture)
{
    if (!pTexture)
        return;
    // Remembered before the count drops, because the layer loop and the final delete both need to
    // know whether another material still holds this texture.
    const bool bShared = pTexture->m_iRefCount > 0;
    if (bShared)
        --pTexture->m_iRefCount;
    for (int i = 0; i < pTexture->m_iLayerCount && i < KX_MAX_TEXTURE_LAYERS; ++i)
    {
        iL3DTextureLayer* pLayer = pTexture->m_apLayer[i];
        if (!pLayer)
            continue;
        if (pLayer->m_iRefCount > 0)
            --pLayer->m_iRefCount;
        else if (!bShared)
            DeleteLayer(pLayer);
    }
    if (!bShared)
        delete pTexture;
}

// ---- materials

int iLSyGameWorld::Adopt(iL3DMaterial* pMaterial)
{
    // The owner is set and the record listed before the material gets its index, so it is fully in
    // place once others can find it by that index.
    pMaterial->m_pOwner = this;
    m_Materials.push_back(pMaterial);
    return KxRegisterMaterial(pMaterial);
}

// Replaces the pointer array and frees the old one, but not the textures it pointed to. Whoever
// calls this on a material that has textures must release them first. Without textures the current
// index is -1, otherwise 0.
void iLSyGameWorld::SetTextures(iL3DMaterial* pMaterial, const std::vector<iL3DMaterialTexture*>& textures)
{
    delete[] pMaterial->m_ppTexture;
    pMaterial->m_ppTexture = nullptr;
    pMaterial->m_iTextureCount = static_cast<int>(textures.size());
    if (!textures.empty())
    {
        pMaterial->m_ppTexture = new iL3DMaterialTexture*[textures.size()];
        std::copy(textures.begin(), textures.end(), pMaterial->m_ppTexture);
    }
    pMaterial->m_iCurrentTexture = textures.empty() ? -1 : 0;
}

// Tries three readings of a name in turn: a texture list, a single texture when the count is 0,
// and numbered textures for a positive count. Textures that fail to load are left out, so later
// ones move up: if the second of three is missing, the third gets index 1.
void iLSyGameWorld::LoadMaterialTextures(iL3DMaterial* pMaterial, std::vector<iL3DMaterialTexture*>& textures,
                                         const char* pName, int iTextureCount, int iKind, int iColorKey, int iRed,
                                         int iGreen, int iBlue, const char* pAlphaMap, int iDevice1, int iDevice2)
{
    if (IsNullName(pName))
        return;
    // Wraps one loaded layer in a new texture. The new texture takes over the reference that
    // LoadTexture handed out, so the layer's count is not raised here.
    auto add = [&](iL3DTextureLayer* pLayer, int iLayerKind)
    {
        if (!pLayer)
            return;
        pLayer->m_iKind = iLayerKind;
        pLayer->m_sAlphaMap = pAlphaMap ? pAlphaMap : "";
        if (pLayer->m_iHasAlpha)
            pMaterial->m_iAlpha = 1;
        pLayer->m_iPrivate = 0;
        auto* pTexture = new iL3DMaterialTexture;
        pTexture->m_iLayerCount = 1;
        pTexture->m_apLayer[0] = pLayer;
        textures.push_back(pTexture);
    };
    std::string sFolder, sBase, sExt;
    KxSplitPath(pName, &sFolder, &sBase, &sExt);
    // A name without an extension is first tried as a list, so "fire" opens "fire.ifl" if there is
    // one before any picture of that name.
    if (sExt.empty() || KxCompareName(sExt.c_str(), "ifl", 1))
    {
        std::string sFound, sN = sBase, sE = "ifl";
        std::vector<unsigned char> bytes;
        bool bList = false;
        if (iLSyOmniFile* pHit =
                KxFindFileInOmniFiles(sFound, sFolder.c_str(), sN.data(), sE.data(), GetOmniFile(5), GetOmniFile(2),
                                      "", "", ""))
            bList = ReadWholeEntry(pHit, bytes);
        else if (KxFindFile(sFound, sFolder.c_str(), sBase.c_str(), "ifl", GetExtraPath(), GetTexturePath(), "", "", ""))
            bList = ReadWholeFile(sFound, bytes);
        // A list that could be read settles the matter even when it names nothing; there is no
        // fall back to single or numbered textures.
        if (bList)
        {
            // Entries of a list are loaded as TEXTUREMAP whatever kind the caller asked for.
            for (const std::string& sEntry : ListNames(bytes, sFound))
                add(LoadTexture(sEntry.c_str(), TEXTUREMAP, iColorKey, iRed, iGreen, iBlue, pAlphaMap, 1, iDevice2,
                                iDevice2),
                    TEXTUREMAP);
            return;
        }
    }
    if (iTextureCount == 0)
    {
        add(LoadTexture(pName, iKind, iColorKey, iRed, iGreen, iBlue, pAlphaMap, 1, iDevice1, iDevice2), iKind);
        return;
    }
    // The cap of 100 keeps the numbers at two digits, 00 to 99.
    for (int i = 0; i < iTextureCount && i < 100; ++i)
    {
        char szNumber[8];
        std::snprintf(szNumber, sizeof szNumber, "%02d", i);
        // The number goes between base name and extension: "walk.tga" with a count of 3 gives
        // walk00.tga, walk01.tga and walk02.tga.
        std::string sNumbered = sFolder.empty() ? sBase : sFolder + "\\" + sBase;
        sNumbered += szNumber;
        if (!sExt.empty())
            sNumbered += "." + sExt;
        add(LoadTexture(sNumbered.c_str(), iKind, iColorKey, iRed, iGreen, iBlue, pAlphaMap, 1, iDevice2, iDevice2),
            iKind);
    }
}

int iLSyGameWorld::CreateMaterial(const char* pName, int iTextureCount, const float* pAmbient, const float* pDiffuse,
                                  const float* pSpecular, float fShininess, const float* pEmissive, int iColorKey,
                                  int iKeyRed, int iKeyGreen, int iKeyBlue, const char* pAlphaMap, int iDevice1,
                                  int iDevice2)
{
    auto* pMaterial = new iL3DMaterial;
    auto colour = [](float* pOut, const float* pIn, float fDefault)
    {
        for (int i = 0; i < 3; ++i)
            pOut[i] = pIn ? pIn[i] : fDefault;
    };
    colour(pMaterial->m_afAmbient, pAmbient, 0.2f);
    colour(pMaterial->m_afDiffuse, pDiffuse, 0.8f);
    colour(pMaterial->m_afSpecular, pSpecular, 0.8f);
    colour(pMaterial->m_afEmissive, pEmissive, 0.8f);
    // Without a specular colour the default 0.8 is stored, but the shininess is forced to 0.
    pMaterial->m_fShininess = pSpecular ? fShininess : 0.0f;
    pMaterial->m_iAlpha = (iColorKey || pAlphaMap) ? 1 : 0;
    pMaterial->m_iColorKey = iColorKey;
    if (HasDevice())
        pMaterial->m_iDeviceMaterialID =
            static_cast<int>(Kx2KCreateMaterial(m_uDevice, pMaterial->m_afAmbient, pMaterial->m_afDiffuse,
                                                pMaterial->m_afSpecular, pMaterial->m_afEmissive, pMaterial->m_fShininess));
    // A negative count skips the loading step, so the vector stays empty and SetTextures leaves a
    // null array.
    std::vector<iL3DMaterialTexture*> textures;
    if (iTextureCount >= 0)
        LoadMaterialTextures(pMaterial, textures, pName, iTextureCount, TEXTUREMAP, iColorKey, iKeyRed, iKeyGreen,
                             iKeyBlue, pAlphaMap, iDevice1, iDevice2);
    SetTextures(pMaterial, textures);
    // A count of -4 is stored as 4 beside a null array. This is why loops over a material's
    // textures must test m_ppTexture as well as the count.
    if (iTextureCount < 0 && !IsNullName(pName))
        pMaterial->m_iTextureCount = -iTextureCount; // counted, but nothing loaded and no array
    return Adopt(pMaterial);
}

int iLSyGameWorld::CreateWritableMaterial(const char* pName, int iWidth, int iHeight, const float* pAmbient,
                                          const float* pDiffuse, const float* pSpecular, float fShininess,
                                          const float* pEmissive, int iDevice1, int iDevice2)
{
    // All four colours are required here, where CreateMaterial has defaults. The test comes before
    // the allocation, so nothing has to be undone.
    if (!pAmbient || !pDiffuse || !pSpecular || !pEmissive)
        return -1;
    auto* pMaterial = new iL3DMaterial;
    std::copy(pAmbient, pAmbient + 3, pMaterial->m_afAmbient);
    std::copy(pDiffuse, pDiffuse + 3, pMaterial->m_afDiffuse);
    std::copy(pSpecular, pSpecular + 3, pMaterial->m_afSpecular);
    std::copy(pEmissive, pEmissive + 3, pMaterial->m_afEmissive);
    pMaterial->m_fShininess = fShininess;
    pMaterial->m_iAlpha = 1;
    if (HasDevice())
        pMaterial->m_iDeviceMaterialID = static_cast<int>(Kx2KCreateMaterial(
            m_uDevice, pAmbient, pDiffuse, pSpecular, pEmissive, fShininess));
    std::vector<iL3DMaterialTexture*> textures;
    // A name already in use, or a missing device, costs the material its texture but not its
    // existence: it is still adopted and its index returned.
    if (!IsNullName(pName))
        if (iL3DTextureLayer* pLayer = CreateWritableTexture(pName, iWidth, iHeight, iDevice1, iDevice2))
        {
            auto* pTexture = new iL3DMaterialTexture;
            pTexture->m_iLayerCount = 1;
            pTexture->m_apLayer[0] = pLayer;
            textures.push_back(pTexture);
        }
    SetTextures(pMaterial, textures);
    return Adopt(pMaterial);
}

int iLSyGameWorld::CreateShadowMap(int iWidth, int iHeight, const float* pFirst, const float* pSecond)
{
    static uint64_t s_uCounter = 0;
    auto* pMaterial = new iL3DMaterial;
    for (int i = 0; i < 3; ++i)
    {
        pMaterial->m_afAmbient[i] = pFirst ? pFirst[i] : 0.0f;
        pMaterial->m_afEmissive[i] = pSecond ? pSecond[i] : 0.0f;
    }
    if (HasDevice())
        pMaterial->m_iDeviceMaterialID = static_cast<int>(
            Kx2KCreateMaterial(m_uDevice, pMaterial->m_afAmbient, pMaterial->m_afDiffuse, pMaterial->m_afSpecular,
                               pMaterial->m_afEmissive, 0.0f));
    char szName[40];
    // The name has 8 + 14 = 22 characters, so the counter survives the cut to 24 in
    // CreateRenderTexture. A cut number could make two shadow maps share one layer.
    std::snprintf(szName, sizeof szName, "<shadow>%014llu", static_cast<unsigned long long>(++s_uCounter));
    std::vector<iL3DMaterialTexture*> textures;
    // With a side under 32 or without a device no layer is made, and the shadow material is
    // adopted without textures.
    if (iL3DTextureLayer* pLayer = CreateRenderTexture(szName, iWidth, iHeight))
    {
        auto* pTexture = new iL3DMaterialTexture;
        pTexture->m_iLayerCount = 1;
        pTexture->m_apLayer[0] = pLayer;
        textures.push_back(pTexture);
    }
    SetTextures(pMaterial, textures);
    return Adopt(pMaterial);
}

int iLSyGameWorld::CloneMaterial(int iMaterial)
{
    const iL3DMaterial* pSource = KxFindMaterial(iMaterial);
    if (!pSource)
        return -1;
    auto* pMaterial = new iL3DMaterial;
    std::copy(pSource->m_afAmbient, pSource->m_afAmbient + 3, pMaterial->m_afAmbient);
    std::copy(pSource->m_afDiffuse, pSource->m_afDiffuse + 3, pMaterial->m_afDiffuse);
    std::copy(pSource->m_afSpecular, pSource->m_afSpecular + 3, pMaterial->m_afSpecular);
    std::copy(pSource->m_afEmissive, pSource->m_afEmissive + 3, pMaterial->m_afEmissive);
    pMaterial->m_fShininess = pSource->m_fShininess;
    pMaterial->m_iAlpha = pSource->m_iAlpha;
    pMaterial->m_iColorKey = pSource->m_iColorKey;
    // The clone gets a device material of its own, so that freeing either material does not take
    // the other's away.
    if (HasDevice())
        pMaterial->m_iDeviceMaterialID = static_cast<int>(
            Kx2KCreateMaterial(m_uDevice, pMaterial->m_afAmbient, pMaterial->m_afDiffuse, pMaterial->m_afSpecular,
                               pMaterial->m_afEmissive, pMaterial->m_fShininess));
    std::vector<iL3DMaterialTexture*> textures;
    for (int t = 0; pSource->m_ppTexture && t < pSource->m_iTextureCount; ++t)
    {
        iL3DMaterialTexture* pTexture = pSource->m_ppTexture[t];
        // The texture and each of its layers gain one reference together, matching what
        // ReleaseMaterialTexture takes back. Raising just one of them would free layers too early
        // or keep them too long.
        ++pTexture->m_iRefCount;
        for (int i = 0; i < pTexture->m_iLayerCount && i < KX_MAX_TEXTURE_LAYERS; ++i)
            if (pTexture->m_apLayer[i])
                ++pTexture->m_apLayer[i]->m_iRefCount;
        textures.push_back(pTexture);
    }
    SetTextures(pMaterial, textures);
    return Adopt(pMaterial);
}

// Loads every layer first and makes the new material last, so a failure has only new textures to
// undo. The clone then supplies colours and flags, and its shared textures are exchanged for the
// loaded ones.
int iLSyGameWorld::CopyMaterial(int iMaterial, int iShare)
{
    const iL3DMaterial* pSource = KxFindMaterial(iMaterial);
    if (!pSource)
        return -1;
    std::vector<iL3DMaterialTexture*> textures;
    bool bFailed = false;
    for (int t = 0; pSource->m_ppTexture && t < pSource->m_iTextureCount && !bFailed; ++t)
    {
        const iL3DMaterialTexture* pOld = pSource->m_ppTexture[t];
        auto* pTexture = new iL3DMaterialTexture;
        // Stored before its layers are loaded, so that the failure path also releases a texture
        // that is only partly filled.
        textures.push_back(pTexture);
        for (int i = 0; i < pOld->m_iLayerCount && i < KX_MAX_TEXTURE_LAYERS && !bFailed; ++i)
        {
            const iL3DTextureLayer* pLayer = pOld->m_apLayer[i];
            if (!pLayer)
                continue;
            int bKey = 0;
            uint8_t r = 0, g = 0, b = 0;
            // The colour key is asked back from the device texture, because the layer record does
            // not carry it.
            Kx2KGetTextureColorKey(static_cast<uint32_t>(pLayer->m_iTextureID), &bKey, &r, &g, &b);
            // A mixing layer's record name carries the '*' that keeps it private, not the file's name.
            const char* pName = pLayer->m_szName[0] == '*' ? pLayer->m_szName + 1 : pLayer->m_szName;
            // The record holds no folder, so the layer is sought by its recorded name in the
            // archives and the default folders. A nonzero iShare may return the very layer being
            // copied, with one more reference.
            iL3DTextureLayer* pNew = LoadTexture(pName, pLayer->m_iKind, bKey, r, g, b,
                                                 pLayer->m_sAlphaMap.empty() ? nullptr : pLayer->m_sAlphaMap.c_str(),
                                                 iShare, 0, 0);
            if (!pNew)
            {
                bFailed = true;
                break;
            }
            pNew->m_iKind = pLayer->m_iKind;
            pNew->m_sAlphaMap = pLayer->m_sAlphaMap;
            pTexture->m_apLayer[pTexture->m_iLayerCount++] = pNew;
        }
    }
    if (bFailed)
    {
        for (iL3DMaterialTexture* pTexture : textures)
            ReleaseMaterialTexture(pTexture);
        return -1;
    }
    const int iCopy = CloneMaterial(iMaterial);
    iL3DMaterial* pMaterial = KxFindMaterial(iCopy);
    for (int t = 0; pMaterial && pMaterial->m_ppTexture && t < pMaterial->m_iTextureCount; ++t)
        ReleaseMaterialTexture(pMaterial->m_ppTexture[t]); // the clone's shared references go back
    // The clone's textures were released just above, so replacing the array loses no reference;
    // the new textures now belong to this material.
    if (pMaterial)
        SetTextures(pMaterial, textures);
    return iCopy;
}

int iLSyGameWorld::AddTextureLayer(int iMaterial, const char* pName, int iTextureCount, int iKind, int iColorKey,
                                   int iKeyRed, int iKeyGreen, int iKeyBlue, const char* pAlphaMap, int iDevice1,
                                   int iDevice2)
{
    iL3DMaterial* pMaterial = KxFindMaterial(iMaterial);
    if (IsNullName(pName) || !pMaterial)
        return 0;
    // Colour key and alpha are taken over just while the material has no alpha; one that already
    // has it keeps its earlier key.
    if (!pMaterial->m_iAlpha)
    {
        pMaterial->m_iAlpha = (iColorKey || pAlphaMap) ? 1 : 0;
        pMaterial->m_iColorKey = iColorKey;
    }
    // Takes over the reference from LoadTexture. If the texture is full, the reference must be
    // given back, and the layer is deleted when this was its single user.
    auto addLayer = [&](iL3DMaterialTexture* pTexture, iL3DTextureLayer* pLayer)
    {
        if (!pLayer)
            return;
        if (pTexture->m_iLayerCount >= KX_MAX_TEXTURE_LAYERS)
        {
            // A texture has one layer per device stage; a ninth gives its reference back.
            debug_out.DisplayMsg(1, "ERROR", "AddTextureLayer: a ninth layer (%s) refused", pLayer->m_szName);
            if (pLayer->m_iRefCount > 0)
                --pLayer->m_iRefCount;
            else
                DeleteLayer(pLayer);
            return;
        }
        if (pLayer->m_iHasAlpha)
            pMaterial->m_iAlpha = 1;
        pLayer->m_iKind = iKind;
        pTexture->m_apLayer[pTexture->m_iLayerCount++] = pLayer;
    };
    // Also covers a material whose count is positive but whose array is null, as CreateMaterial
    // leaves it for a negative count. There is nothing to add a layer to, so the name supplies the
    // textures themselves.
    if (pMaterial->m_iTextureCount <= 0 || !pMaterial->m_ppTexture)
    {
        std::vector<iL3DMaterialTexture*> textures;
        LoadMaterialTextures(pMaterial, textures, pName, iTextureCount, iKind, iColorKey, iKeyRed, iKeyGreen, iKeyBlue,
                             pAlphaMap, iDevice1, iDevice2);
        SetTextures(pMaterial, textures);
        return 1;
    }
    if (pMaterial->m_iTextureCount == 1)
    {
        std::string sName = pName;
        // A single texture can take just one picture of a numbered series, the first: "glow" with
        // a count of 4 loads "glow00".
        if (iTextureCount >= 1)
            sName += "00";
        addLayer(pMaterial->m_ppTexture[0], LoadTexture(sName.c_str(), iKind, iColorKey, iKeyRed, iKeyGreen, iKeyBlue,
                                                        pAlphaMap, 1, iDevice1, iDevice2));
        return 1;
    }
    // Pairs picture t with texture t and stops at the smaller count: 5 pictures for 3 textures
    // load 00 to 02.
    for (int t = 0; t < std::min(iTextureCount, pMaterial->m_iTextureCount); ++t)
    {
        char szName[160];
        // A name too long for the buffer is cut to 159 characters, still over the 127 that
        // LoadTexture accepts, so it is refused and no wrong file is loaded.
        std::snprintf(szName, sizeof szName, "%s%02d", pName, t);
        addLayer(pMaterial->m_ppTexture[t],
                 LoadTexture(szName, iKind, iColorKey, iKeyRed, iKeyGreen, iKeyBlue, pAlphaMap, 1, iDevice1, iDevice2));
    }
    return 1;
}

int iLSyGameWorld::ReplaceTextureLayer(int iMaterial, int iTexture, int iLayer, const char* pName, int iKind,
                                       int iColorKey, int iKeyRed, int iKeyGreen, int iKeyBlue, const char* pAlphaMap,
                                       int iDevice1, int iDevice2)
{
    iL3DMaterial* pMaterial = KxFindMaterial(iMaterial);
    if (!pMaterial || !pMaterial->m_ppTexture || iTexture < 0 || iTexture >= pMaterial->m_iTextureCount)
        return 0;
    iL3DMaterialTexture* pTexture = pMaterial->m_ppTexture[iTexture];
    if (iLayer < 0 || iLayer >= pTexture->m_iLayerCount || iLayer >= KX_MAX_TEXTURE_LAYERS)
        return 0;
    if (iL3DTextureLayer* pOld = pTexture->m_apLayer[iLayer])
    {
        // The count holds users beyond the first, so 0 falls to -1 and the layer goes, while 2
        // falls to 1 and it stays for the others.
        if (--pOld->m_iRefCount < 0)
            DeleteLayer(pOld);
    }
    // The slot never keeps a layer whose reference it gave up.
    pTexture->m_apLayer[iLayer] = nullptr;
    // If the new layer cannot be loaded the slot stays null and the result is still 1. Code that
    // walks the layers must therefore expect null entries.
    if (iL3DTextureLayer* pNew =
            LoadTexture(pName, iKind, iColorKey, iKeyRed, iKeyGreen, iKeyBlue, pAlphaMap, 1, iDevice1, iDevice2))
    {
        pNew->m_iKind = iKind;
        if (pNew->m_iHasAlpha)
            pMaterial->m_iAlpha = 1;
        pTexture->m_apLayer[iLayer] = pNew;
    }
    return 1;
}

void iLSyGameWorld::DeleteMaterial(int iMaterial)
{
    iL3DMaterial* pMaterial = KxFindMaterial(iMaterial);
    if (!pMaterial)
        return;
    // A count of 2 drops to 1 and the material stays. A count of 1 drops to 0 and frees it, and a
    // material already at 0 is freed at once.
    if (pMaterial->m_iRefCount > 0)
        --pMaterial->m_iRefCount;
    if (pMaterial->m_iRefCount == 0)
        FreeMaterial(pMaterial);
}

// Does not look at the reference count; the callers decide that. Textures are released before the
// array that lists them, and the record is unregistered before it is deleted, so its index does
// not lead to freed memory.
void iLSyGameWorld::FreeMaterial(iL3DMaterial* pMaterial)
{
    auto it = std::find(m_Materials.begin(), m_Materials.end(), pMaterial);
    if (it == m_Materials.end())
        return; // a record this world did not make is not its to free
    m_Materials.erase(it);
    Kx2KDeleteMaterial(m_uDevice, static_cast<uint32_t>(pMaterial->m_iDeviceMaterialID));
    for (int t = 0; pMaterial->m_ppTexture && t < pMaterial->m_iTextureCount; ++t)
        ReleaseMaterialTexture(pMaterial->m_ppTexture[t]);
    delete[] pMaterial->m_ppTexture;
    KxUnregisterMaterial(pMaterial);
    delete pMaterial;
}

void iLSyGameWorld::ReleaseUnusedMaterials(const int* pIndices, int iCount)
{
    if (!pIndices)
    {
        // Walks a copy, because FreeMaterial erases from m_Materials during the loop.
        for (iL3DMaterial* pMaterial : std::vector<iL3DMaterial*>(m_Materials))
            if (pMaterial->m_iRefCount == 0)
                FreeMaterial(pMaterial);
        return;
    }
    // Each index is looked up when its turn comes, so indices that name no material are passed
    // over.
    for (int i = 0; i < iCount; ++i)
        if (iL3DMaterial* pMaterial = KxFindMaterial(pIndices[i]); pMaterial && pMaterial->m_iRefCount == 0)
            FreeMaterial(pMaterial);
}

// ---- shaders

uint32_t iLSyGameWorld::CreateShader(const char* pFileName, int bPixel)
{
    // Needs a device and a file that can be found. The shader is built before it is registered, so
    // a failed build just deletes the record and leaves no id behind.
    if (!pFileName || !*pFileName || !HasDevice())
        return 0;
    std::string sFolder, sBase, sExt, sFound;
    KxSplitPath(pFileName, &sFolder, &sBase, &sExt);
    const char* pFirst = bPixel ? "lps" : "lvs";
    if (!KxFindFile(sFound, sFolder.c_str(), sBase.c_str(), sExt.c_str(), GetExtraPath(), GetShaderPath(), pFirst,
                    pFirst, bPixel ? "psh" : "vsh"))
        return 0;
    auto* pShader = new iLSyShader;
    pShader->m_pOwner = this;
    pShader->m_bPixel = bPixel;
    pShader->m_uShader = bPixel ? Kx2KCreatePixelShader(m_uDevice, sFound.c_str())
                                      : Kx2KCreateVertexShader(m_uDevice, sFound.c_str());
    if (!pShader->m_uShader)
    {
        delete pShader;
        return 0;
    }
    const uint32_t uID = bPixel ? KxRegisterPixelShader(pShader) : KxRegisterVertexShader(pShader);
    // Keeps the low 24 bits of the id as the index.
    pShader->m_iIndex = static_cast<int>(uID & 0xFFFFFFu);
    m_Shaders.push_back(pShader);
    return uID;
}

uint32_t iLSyGameWorld::CreateVertexShader(const char* pFileName)
{
    return CreateShader(pFileName, 0);
}

uint32_t iLSyGameWorld::CreatePixelShader(const char* pFileName)
{
    return CreateShader(pFileName, 1);
}

// A shader that is not in this world's list is left alone; the id lookups in the callers do not
// check the owner. Nodes lose their pointer before the record is deleted, since they would
// otherwise keep using freed memory.
void iLSyGameWorld::DeleteShader(iLSyShader* pShader)
{
    auto it = std::find(m_Shaders.begin(), m_Shaders.end(), pShader);
    if (it == m_Shaders.end())
        return;
    m_Shaders.erase(it);
    const uint32_t uID = pShader->GetID();
    // Goes through the table of registered nodes, where a slot may turn up empty. A node can wear
    // one shader of each sort, so just the pointer of the matching sort is compared.
    if (const KxObjectTable* pNodes = KxGetObjectTable(KX_OBJECT_NODE))
        for (int i = 0; i < pNodes->GetUsedCount(); ++i)
            if (auto* pNode = static_cast<iL3DNode*>(pNodes->FindBySlot(i)))
            {
                // A reference to the node's own pointer, so clearing it below changes the node and
                // not a local copy.
                iL3DShaderBinding*& pWorn = pShader->m_bPixel ? pNode->m_pPixelShader : pNode->m_pVertexShader;
                if (pWorn == pShader)
                    pWorn = nullptr;
            }
    if (pShader->m_bPixel)
    {
        KxUnregisterPixelShader(pShader);
        Kx2KDeletePixelShader(m_uDevice, pShader->m_uShader);
    }
    else
    {
        KxUnregisterVertexShader(pShader);
        Kx2KDeleteVertexShader(m_uDevice, pShader->m_uShader);
    }
    delete pShader;
}

void iLSyGameWorld::DeleteVertexShader(uint32_t uShader)
{
    if (iLSyShader* pShader = KxFindVertexShader(uShader))
        DeleteShader(pShader);
}

void iLSyGameWorld::DeletePixelShader(uint32_t uShader)
{
    if (iLSyShader* pShader = KxFindPixelShader(uShader))
        DeleteShader(pShader);
}
