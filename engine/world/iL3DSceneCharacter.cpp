// Loading characters into a scene: finding the file (archives, then folders), reading it at once or in
// the background, choosing the builder by its extension, and the description files that put a
// skeleton, motions, skins and attachments together.
#include "engine/device/Kx2KFile.h"
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/KxFileSearch.h"
#include "engine/objects/iL3DCharacter.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyGameWorld.h"
#include "engine/world/iLSyOmniFile.h"

#include "KLib/Utility/GUtLog.h"
#include "Platform/PfAsyncRead.h"
#include "Platform/PfFile.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Upper bound of 268435456 bytes, tested before any buffer is sized, for archive entries and plain
// files, read at once or in the background. It also keeps every size inside the int that the
// builders take.
constexpr uint32_t kMaxCharacterBytes = 256u << 20;
constexpr uint32_t kSector = 2048;

// Changes the ASCII letters A to Z only. Other bytes pass through, so names with multi-byte
// characters keep their encoding.
std::string Lower(std::string s)
{
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}

// The builder of a file kind; 0 for a kind without one.
int BuildOfKind(iL3DScene* pScene, iL3DCharacter* pCharacter, int iKind, const std::string& sFolder,
                const std::vector<unsigned char>& data, int iSize)
{
    // The length travels with the bytes because the buffer carries no terminator, not even for the
    // text kinds.
    switch (iKind)
    {
    case KX_EXT_LSK:
        return pScene->ParseSkeletonText(pCharacter, sFolder.c_str(), reinterpret_cast<const char*>(data.data()),
                                         iSize);
    case KX_EXT_LSS:
        return pScene->ParseSkeletonBinary(pCharacter, sFolder.c_str(), data.data(), iSize);
    case KX_EXT_KXC:
        return pScene->ParseCharacterModelText(pCharacter, reinterpret_cast<const char*>(data.data()), iSize);
    case KX_EXT_LBC:
        return pScene->ParseCharacterModelBinary(pCharacter, data.data(), iSize);
    default:
        debug_out.DisplayMsg(1, "ERROR", "character file kind %d has no builder", iKind);
        return 0;
    }
}

// The entry must already be open in the archive: nothing here opens it, but it is closed on
// success and on failure alike. A short read counts as failure.
bool ReadPacked(iLSyOmniFile* pOmni, std::vector<unsigned char>& bytes)
{
    const int iSize = pOmni->GetFileSize();
    bool bOk = iSize >= 0 && static_cast<uint32_t>(iSize) <= kMaxCharacterBytes;
    if (bOk)
    {
        bytes.resize(static_cast<size_t>(iSize));
        bOk = pOmni->ReadFile(bytes.data(), iSize) == iSize;
    }
    pOmni->CloseFile();
    return bOk;
}

bool ReadPlain(const std::string& sPath, std::vector<unsigned char>& bytes)
{
    // Opens an existing file only, so a path that vanished after the search gives null here and
    // the load ends without a character.
    Kx2KFile* pFile = Kx2KFile::Open(sPath.c_str(), Kx2KFile::kGenericRead, Kx2KFile::kFileShareRead,
                                     Kx2KFile::kOpenExisting, 0);
    if (!pFile)
        return false;
    const uint32_t uSize = Kx2KFile::GetSize(pFile);
    // The error value of GetSize has to be ruled out before the size is used for the buffer.
    bool bOk = uSize != Kx2KFile::kInvalidFileSize && uSize <= kMaxCharacterBytes;
    if (bOk)
    {
        bytes.resize(uSize);
        bOk = Kx2KFile::Read(pFile, bytes.data(), uSize) == uSize;
    }
    Kx2KFile::Close(pFile);
    return bOk;
}

// What a background load carries to its completion; scene and character are found again by id.
struct CharacterLoadRequest
{
    int iKind = 0;
    void (*pCompletion)(void*) = nullptr;
    uint32_t uCharacter = 0;
    // Compared through IsLive before each use, since the scene can be destroyed while the read is
    // still running.
    iL3DScene* pScene = nullptr;
    // Target buffer of a folder read. It must not be resized or moved while the read is under way.
    // Archive loads leave it empty and take their bytes from the archive.
    std::vector<unsigned char> data;
    // Stays -1 for archive loads; for folder loads the read's completion closes it.
    int iFd = -1;
    int64_t iFileSize = 0;
    iLSyBatchOmniFile* pArchive = nullptr;
    void* pUserData = nullptr;
    std::string sFolder;
};

void Build(CharacterLoadRequest* r, const std::vector<unsigned char>& data, int iSize)
{
    // Both objects may be gone by the time a read ends. The host comparison further down also
    // keeps the data out of a character that belongs to another scene.
    iL3DScene* pScene = iL3DScene::IsLive(r->pScene) ? r->pScene : nullptr;
    iL3DCharacter* pCharacter = KxFindCharacter(r->uCharacter);
    // The builder's result is not looked at: the character keeps what it made.
    if (pScene && pCharacter && pCharacter->GetHost() == pScene)
        BuildOfKind(pScene, pCharacter, r->iKind, r->sFolder, data, iSize);
}

// A read that failed completes as well, so pollers see the count reach 0.
void Finish(CharacterLoadRequest* r)
{
    // The callback runs while the load still counts as pending. Code that waits for a count of 0
    // therefore knows that the callbacks have already run.
    if (r->pCompletion)
        r->pCompletion(r->pUserData);
    // Asked again after the callback, because the callback itself may have destroyed the scene.
    if (iL3DScene::IsLive(r->pScene))
        r->pScene->FinishPendingLoad();
    // The request was released from its unique_ptr when the read started, so this is where its
    // ownership ends.
    delete r;
}

void OnCharacterEntryRead(void* pData)
{
    auto* r = static_cast<CharacterLoadRequest*>(pData);
    iLSyBatchOmniFile* pArchive = r->pArchive;
    // When the archive has gone, its bytes cannot be fetched. The request still goes through
    // Finish, so the callback runs and the pending count drops.
    if (iLSyBatchOmniFile::IsLive(pArchive))
    {
        if (pArchive->ReadFailed())
            debug_out.DisplayMsg(1, "ERROR", "character entry read failed");
        else
        {
            const int iSize = pArchive->GetFileSize();
            if (iSize > 0 && static_cast<uint32_t>(iSize) <= kMaxCharacterBytes)
            {
                std::vector<unsigned char> bytes(static_cast<size_t>(iSize));
                const int iRead = pArchive->ReadFile(bytes.data(), iSize);
                // The builder gets the number of bytes really read, not the entry size: of a
                // 1000-byte entry that yields 600 bytes, 600 are parsed.
                if (iRead > 0)
                    Build(r, bytes, iRead);
            }
        }
        pArchive->CloseFile();
    }
    Finish(r);
}

struct Split
{
    std::string sFolder, sBase, sExt;
};

// The kind that KxSplitPath returns is dropped here. The requested name may lack an extension, so
// the kind is taken later from the path that was found.
Split SplitName(const char* pName)
{
    Split s;
    KxSplitPath(pName, &s.sFolder, &s.sBase, &s.sExt);
    return s;
}
} // namespace

// Searches, reads the whole file, and only then makes the character, so a missing or unreadable
// file leaves nothing behind in the scene.
uint32_t iL3DScene::LoadCharacter(const char* pName)
{
    if (!pName || !*pName || !m_pHost)
        return 0;
    const Split s = SplitName(pName);
    std::string sFound;
    std::vector<unsigned char> bytes;
    iLSyOmniFile* p5 = m_pHost->GetOmniFile(5);
    iLSyOmniFile* p1 = m_pHost->GetOmniFile(1);
    // The archive search takes writable buffers, so it works on copies and s keeps the name as it
    // was requested.
    std::string sN = s.sBase, sE = s.sExt;
    iLSyOmniFile* pHit = KxFindFileInOmniFiles(sFound, s.sFolder.c_str(), sN.data(), sE.data(), p5, p1, "lss", "lsk", "kxc");
    if (!pHit)
    {
        // The copies are refreshed because the first search may have written to them.
        sN = s.sBase;
        sE = s.sExt;
        // The search wants three extensions, hence the repetition. As a second pass it ranks "lbc"
        // behind the other three in both archives, yet ahead of any file in the folders.
        pHit = KxFindFileInOmniFiles(sFound, s.sFolder.c_str(), sN.data(), sE.data(), p5, p1, "lbc", "lbc", "lbc");
    }
    if (pHit)
    {
        // A hit that cannot be read ends the load; the folders are not tried in its place.
        if (!ReadPacked(pHit, bytes))
            return 0;
    }
    else
    {
        const char* pExtra = m_pHost->GetExtraPath();
        const char* pCharacters = m_pHost->GetCharacterPath();
        // The second search runs only when the first finds nothing, and both write their result to
        // sFound.
        if (!KxFindFile(sFound, s.sFolder.c_str(), s.sBase.c_str(), s.sExt.c_str(), pExtra, pCharacters, "lss",
                        "lsk", "kxc") &&
            !KxFindFile(sFound, s.sFolder.c_str(), s.sBase.c_str(), s.sExt.c_str(), pExtra, pCharacters, "lbc",
                        "lbc", "lbc"))
            return 0;
        if (!ReadPlain(sFound, bytes))
            return 0;
    }
    std::string sFolder, sBase, sExt;
    const int iKind = KxSplitPath(sFound.c_str(), &sFolder, &sBase, &sExt);
    const uint32_t uCharacter = CreateCharacter();
    iL3DCharacter* pCharacter = KxFindCharacter(uCharacter);
    pCharacter->SetName(Lower(sBase).c_str());
    // A result of 0 means no builder, null input or a wrong magic. The character made above is
    // then deleted, so the caller never gets the id of one that failed this way.
    if (!BuildOfKind(this, pCharacter, iKind, sFolder, bytes, static_cast<int>(bytes.size())))
    {
        DeleteCharacter(uCharacter);
        return 0;
    }
    return uCharacter;
}

// Tries the archives, then the folders. Either way the request belongs to the unique_ptr until the
// read has started, so each early return frees it.
uint32_t iL3DScene::BatchLoadCharacter(const char* pName, void* pUserData, void (*pCompletion)(void*))
{
    if (!pName || !*pName || !m_pHost)
        return 0;
    const Split s = SplitName(pName);
    std::string sFound, sN = s.sBase, sE = s.sExt;
    auto r = std::make_unique<CharacterLoadRequest>();
    r->pCompletion = pCompletion;
    r->pUserData = pUserData;
    r->pScene = this;
    iLSyBatchOmniFile* pHit =
        KxFindFileInBatchOmniFiles(sFound, s.sFolder.c_str(), sN.data(), sE.data(), m_pHost->GetBatchOmniFile(5),
                                   m_pHost->GetBatchOmniFile(1), "lss", "lsk", "kxc");
    std::string sBase, sFolder, sExt;
    if (pHit)
    {
        r->iKind = KxSplitPath(sFound.c_str(), &sFolder, &sBase, &sExt);
        r->sFolder = sFolder;
        r->pArchive = pHit;
        r->uCharacter = CreateCharacter();
        KxFindCharacter(r->uCharacter)->SetName(Lower(sBase).c_str());
        if (!pHit->OpenFileAsync(sFound.c_str(), r.get(), &OnCharacterEntryRead))
        {
            // The read did not start, so the entry is closed and the empty character removed. The
            // pending count has not been raised yet and needs no correction.
            pHit->CloseFile();
            DeleteCharacter(r->uCharacter);
            return 0;
        }
        // The id is copied out first: after the release the request belongs to the completion,
        // which ends by deleting it.
        const uint32_t uCharacter = r->uCharacter;
        r.release();
        ++m_iPendingLoads;
        return uCharacter;
    }
    if (!KxFindFile(sFound, s.sFolder.c_str(), s.sBase.c_str(), s.sExt.c_str(), m_pHost->GetExtraPath(),
                    m_pHost->GetCharacterPath(), "lss", "lsk", "kxc"))
        return 0;
    r->iKind = KxSplitPath(sFound.c_str(), &sFolder, &sBase, &sExt);
    r->sFolder = sFolder;
    // Binary mode keeps the bytes equal to the size in the file status on platforms that translate
    // line ends.
    r->iFd = Pf::OpenDescriptor(sFound, Pf::kO_RDONLY | Pf::kO_BINARY, 0);
    if (r->iFd < 0)
        return 0;
    Pf::FileStatus status;
    if (!Pf::GetDescriptorStatus(r->iFd, status) || status.iSize < 0 || status.iSize > kMaxCharacterBytes)
    {
        Pf::CloseDescriptor(r->iFd);
        return 0;
    }
    r->iFileSize = status.iSize;
    // Whole sectors, as the background reads fetch them.
    const uint64_t uRead = (static_cast<uint64_t>(status.iSize) + kSector - 1) / kSector * kSector;
    r->data.assign(static_cast<size_t>(uRead), 0);
    r->uCharacter = CreateCharacter();
    KxFindCharacter(r->uCharacter)->SetName(Lower(sBase).c_str());
    CharacterLoadRequest* pRaw = r.get();
    auto complete = [pRaw](int iError, uint32_t uBytes)
    {
        // Compared with the file size, not the rounded request: a 5000-byte file read with a
        // 6144-byte request ends after 5000 bytes and is complete.
        if (iError || uBytes < pRaw->iFileSize)
            debug_out.DisplayMsg(1, "ERROR", "character read failed (error %d, %u of %lld bytes)", iError, uBytes,
                                 static_cast<long long>(pRaw->iFileSize));
        else
            Build(pRaw, pRaw->data, static_cast<int>(pRaw->iFileSize));
        // Has to come before Finish, which deletes the request holding the descriptor.
        Pf::CloseDescriptor(pRaw->iFd);
        Finish(pRaw);
    };
    if (!Pf::QueueAsyncRead(r->iFd, 0, r->data.data(), static_cast<uint32_t>(uRead), complete))
    {
        Pf::CloseDescriptor(r->iFd);
        DeleteCharacter(r->uCharacter);
        return 0;
    }
    const uint32_t uCharacter = r->uCharacter;
    r.release();
    ++m_iPendingLoads;
    return uCharacter;
}

int iL3DScene::CheckBatchLoadStatus()
{
    // The count is read after the poll, so loads completed by this very call are already taken off
    // it.
    Pf::PollAsyncReads();
    return m_iPendingLoads;
}

void iL3DScene::FinishPendingLoad()
{
    // The method is public, so the test keeps a surplus call from driving the count below 0.
    if (m_iPendingLoads > 0)
        --m_iPendingLoads;
}

namespace
{
// Splits at blanks only, and a run of blanks yields no empty word: "Skin   body" gives two words.
// Other white space stays part of a word, which is why carriage returns are turned into blanks
// beforehand.
std::vector<std::string> Words(const std::string& sLine)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < sLine.size())
    {
        while (i < sLine.size() && sLine[i] == ' ')
            ++i;
        std::size_t j = i;
        while (j < sLine.size() && sLine[j] != ' ')
            ++j;
        if (j > i)
            words.push_back(sLine.substr(i, j - i));
        i = j;
    }
    return words;
}

// A plain node of the scene holding the model, named after the file; 0 when the model did not load
// (the empty node stays).
uint32_t ModelNode(iL3DScene* pScene, const std::string& sFile)
{
    const uint32_t uNode = pScene->CreateNode(0);
    iL3DNode* pNode = KxFindNode(uNode);
    if (!pNode || !pNode->Load(sFile.c_str()))
        return 0;
    std::string sBase;
    KxSplitPath(sFile.c_str(), nullptr, &sBase, nullptr);
    pNode->SetName(sBase.c_str());
    return uNode;
}
} // namespace

uint32_t iL3DScene::LoadCharacterAll(const char* pName)
{
    if (!pName || !*pName || !m_pHost)
        return 0;
    const Split s = SplitName(pName);
    std::string sFound;
    if (!KxFindFile(sFound, s.sFolder.c_str(), s.sBase.c_str(), s.sExt.c_str(), m_pHost->GetExtraPath(),
                    m_pHost->GetCharacterPath(), "lbx", "lxx", "lxx"))
        return 0;
    std::string sExt;
    // The search can return a file of another kind, and only KX_EXT_LXX is read as a description.
    if (KxSplitPath(sFound.c_str(), nullptr, nullptr, &sExt) != KX_EXT_LXX)
        return 0;
    FILE* pFile = Pf::OpenStream(sFound, "rt");
    if (!pFile)
        return 0;
    uint32_t uCurrent = 0;
    std::string sLine;
    while (KxReadLine(pFile, sLine) >= 0)
    {
        for (char& ch : sLine)
            if (ch == '\r')
                ch = ' ';
        KxTrimString(sLine);
        if (sLine.empty() || sLine[0] == '#')
            continue;
        const std::vector<std::string> w = Words(sLine);
        // A keyword without an argument does nothing, and the check makes w[1] valid in all
        // branches below.
        if (w.size() < 2)
            continue;
        // Looked up anew for each line because a "Skeleton" line changes the current id. Motions,
        // skins and attachments go to the latest skeleton, so they must follow its line.
        iL3DCharacter* pCurrent = uCurrent ? KxFindCharacter(uCurrent) : nullptr;
        if (KxCompareName(w[0].c_str(), "Skeleton", 1))
            uCurrent = LoadCharacter(w[1].c_str());
        else if (KxCompareName(w[0].c_str(), "Motion", 1))
        {
            if (pCurrent)
                pCurrent->LoadMotion(w[1].c_str(), 0);
        }
        else if (KxCompareName(w[0].c_str(), "Skin", 1))
        {
            const uint32_t uNode = ModelNode(this, w[1]);
            if (uNode && pCurrent)
                pCurrent->ApplySkin(uNode);
        }
        else if (KxCompareName(w[0].c_str(), "Attachment", 1) && w.size() >= 3)
        {
            const uint32_t uNode = ModelNode(this, w[1]);
            // Any word other than "GLOBAL" selects LOCAL. "Attachment sword LOCAL hand" has four
            // words, so the node goes to the segment "hand".
            const int iMode = KxCompareName(w[2].c_str(), "GLOBAL", 1) ? GLOBAL : LOCAL;
            // Without a segment name the node hangs on the base node.
            if (uNode && pCurrent)
                pCurrent->ApplySegment(uNode, w.size() >= 4 ? w[3].c_str() : "", iMode);
        }
    }
    std::fclose(pFile);
    return uCurrent;
}
