#pragma once
// The device layer's file: owns one open file and gives the simple results the engine's loaders use
// (open for reading, ask the size, read whole, close). Paths are the game's own (Platform/PfFile).
#include <cstdint>

class Kx2KFile
{
  public:
    // Access, share, creation and seek values as the engine passes them.
    static constexpr uint32_t kGenericRead = 0x80000000u;
    static constexpr uint32_t kGenericWrite = 0x40000000u;
    static constexpr uint32_t kFileShareRead = 0x00000001u;
    static constexpr uint32_t kFileShareWrite = 0x00000002u;
    static constexpr uint32_t kCreateNew = 1;
    static constexpr uint32_t kCreateAlways = 2;
    static constexpr uint32_t kOpenExisting = 3;
    static constexpr uint32_t kOpenAlways = 4;
    static constexpr uint32_t kTruncateExisting = 5;
    static constexpr uint32_t kFileBegin = 0;
    static constexpr uint32_t kFileCurrent = 1;
    static constexpr uint32_t kFileEnd = 2;
    static constexpr uint32_t kInvalidSetFilePointer = 0xFFFFFFFFu;
    static constexpr uint32_t kInvalidFileSize = 0xFFFFFFFFu;

    // Null when the file cannot be opened as asked. The share mode and the flags change nothing here.
    static Kx2KFile* Open(const char* pPath, uint32_t uAccess, uint32_t uShareMode, uint32_t uCreation,
                          uint32_t uFlags);
    // Closes and deletes the file; null allowed. Always 1.
    static int Close(Kx2KFile* pFile);
    // Bytes read (fewer than asked at the end of the file); 0 on failure.
    static uint32_t Read(Kx2KFile* pFile, void* pBuffer, uint32_t uCount);
    // The low 32 bits of the new position; kInvalidSetFilePointer on failure.
    static uint32_t Seek(Kx2KFile* pFile, int32_t iDistance, uint32_t uMoveMethod);
    // The low 32 bits of the size; kInvalidFileSize on failure.
    static uint32_t GetSize(Kx2KFile* pFile);

  private:
    explicit Kx2KFile(int iHandle) : m_iHandle(iHandle) {}
    ~Kx2KFile();
    Kx2KFile(const Kx2KFile&) = delete;
    Kx2KFile& operator=(const Kx2KFile&) = delete;

    int m_iHandle;
};
