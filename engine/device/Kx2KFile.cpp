/*
 * Wraps a platform file descriptor in a small heap object for the engine's loaders. Open
 * translates the access and creation values into open flags and creates the object; Read, Seek and
 * GetSize work on its descriptor; Close deletes it, and the destructor closes the descriptor.
 * Failures come back as null, 0 or all-ones values, not as exceptions.
 */
#include "engine/device/Kx2KFile.h"

#include "Platform/PfFile.h"

Kx2KFile::~Kx2KFile()
{
    Pf::CloseDescriptor(m_iHandle);
}

Kx2KFile* Kx2KFile::Open(const char* pPath, uint32_t uAccess, uint32_t /*uShareMode*/, uint32_t uCreation,
                         uint32_t /*uFlags*/)
{
    if (!pPath || !*pPath)
        return nullptr;
    // Binary mode keeps line ends untranslated, so the bytes read agree with GetSize.
    int iFlags = Pf::kO_BINARY;
    // Access with neither bit set falls through to read-only.
    bool bRead = (uAccess & kGenericRead) != 0;
    bool bWrite = (uAccess & kGenericWrite) != 0;
    if (bRead && bWrite)
        iFlags |= Pf::kO_RDWR;
    else if (bWrite)
        iFlags |= Pf::kO_WRONLY;
    else
        iFlags |= Pf::kO_RDONLY;
    switch (uCreation)
    {
    case kCreateNew:
        // With both flags the open fails if the file already exists, where kCreateAlways empties
        // it and kOpenAlways keeps its contents.
        iFlags |= Pf::kO_CREAT | Pf::kO_EXCL;
        break;
    case kCreateAlways:
        iFlags |= Pf::kO_CREAT | Pf::kO_TRUNC;
        break;
    case kOpenExisting:
        break;
    case kOpenAlways:
        iFlags |= Pf::kO_CREAT;
        break;
    case kTruncateExisting:
        iFlags |= Pf::kO_TRUNC;
        break;
    default:
        // An unknown creation value is refused before anything is opened, so there is no
        // descriptor to close.
        return nullptr;
    }
    int iHandle = Pf::OpenDescriptor(pPath, iFlags, Pf::kS_IREAD | Pf::kS_IWRITE);
    if (iHandle < 0)
        return nullptr;
    return new Kx2KFile(iHandle);
}

int Kx2KFile::Close(Kx2KFile* pFile)
{
    delete pFile;
    return 1;
}

uint32_t Kx2KFile::Read(Kx2KFile* pFile, void* pBuffer, uint32_t uCount)
{
    // A null buffer is accepted when no bytes are asked for.
    if (!pFile || (!pBuffer && uCount))
        return 0;
    // A file read stops short only at the end, so keep reading until then.
    uint32_t uDone = 0;
    while (uDone < uCount)
    {
        // The platform read takes an int count, so each request is held to 1 GiB; 3 GiB takes at
        // least three passes.
        uint32_t uAsk = uCount - uDone;
        if (uAsk > 0x40000000u)
            uAsk = 0x40000000u;
        int n =
            Pf::ReadDescriptor(pFile->m_iHandle, static_cast<char*>(pBuffer) + uDone, static_cast<int>(uAsk));
        // An error discards the count of earlier passes, though their bytes are already in the
        // buffer.
        if (n < 0)
            return 0;
        if (n == 0)
            break;
        uDone += static_cast<uint32_t>(n);
    }
    return uDone;
}

uint32_t Kx2KFile::Seek(Kx2KFile* pFile, int32_t iDistance, uint32_t uMoveMethod)
{
    // The three move methods are 0, 1 and 2 and go to the platform seek unchanged, so one upper
    // bound check is enough.
    if (!pFile || uMoveMethod > kFileEnd)
        return kInvalidSetFilePointer;
    int64_t iPos = Pf::SeekDescriptor(pFile->m_iHandle, iDistance, static_cast<int>(uMoveMethod));
    if (iPos < 0)
        return kInvalidSetFilePointer;
    return static_cast<uint32_t>(iPos);
}

uint32_t Kx2KFile::GetSize(Kx2KFile* pFile)
{
    Pf::FileStatus status;
    if (!pFile || !Pf::GetDescriptorStatus(pFile->m_iHandle, status))
        return kInvalidFileSize;
    return static_cast<uint32_t>(status.iSize);
}
