#pragma once
// Files and folders for the game's own paths. The game names files the Windows way: '\' or '/' between
// components, an optional drive ("C:"), and any letter case, since its data folders come from a
// case-insensitive system. Every function here takes such a game path and maps it (see ResolvePath).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace Pf
{
// '\' becomes '/' and a leading drive ("C:") is dropped; nothing else changes.
std::string ToHostPath(const std::string& sPath);
// The host path of sPath: each component that exists in another letter case is replaced by the name on
// disk (an exact match wins; among case variants the smallest name in byte order). Components past the
// first missing one are kept as given, so a file about to be created keeps its name.
std::string ResolvePath(const std::string& sPath);

// TRUE when sName, read from a data file or the network, names something inside the folder it is
// meant for: not empty, no drive or ':', not absolute, and no ".." component.
bool IsNameInsideFolder(const std::string& sName);
// sFolder + "\" + sName when IsNameInsideFolder(sName); false (sOut untouched) otherwise.
bool JoinInsideFolder(const std::string& sFolder, const std::string& sName, std::string& sOut);

// The host path of sName in sFolder: one '/' between them, both in host form (ToHostPath). Paths the
// program writes or shows are joined here, never with a '\' of their own.
std::string JoinPath(const std::string& sFolder, const std::string& sName);

// A standard stream on the file. pMode is "r", "w+" or "a+", optionally followed by 'b'. Text reading
// ("r" without 'b') behaves as on Windows: CR LF is read as LF and a 0x1A byte ends the content; the
// content is loaded whole and the stream seeks within it. Null when the file cannot be opened.
FILE* OpenStream(const std::string& sPath, const char* pMode);

// A new file in the folder of sPath, beside it, under a name no other file has, opened for writing
// (pMode "w" or "wb"); sTempPath gets that file's path. The file is made as fopen would make it; an
// existing sPath lends it its permissions. Null when it cannot be made (the folder is missing).
FILE* CreateStreamBeside(const std::string& sPath, const char* pMode, std::string& sTempPath);
// Flushes the stream, syncs the file to disk and closes it (always); false when any write to it failed
// or any of these steps did.
bool FinishStream(FILE* pFile);

// Size in bytes of the named file (-1 when it cannot be examined).
int64_t GetFileSize(const std::string& sPath);
// Size and time stamps (seconds since 1970) of an open stream or descriptor; false on failure.
struct FileStatus
{
    int64_t iSize = 0;
    int64_t iCreateTime = 0; // birth time where the file system keeps it, else the modification time
    int64_t iAccessTime = 0;
    int64_t iModifyTime = 0;
};
bool GetStreamStatus(FILE* pFile, FileStatus& status);
bool GetDescriptorStatus(int iFd, FileStatus& status);
// Bytes from the stream's position to the end of its file; -1 when that cannot be known (a pipe).
int64_t GetStreamBytesLeft(FILE* pFile);

// Descriptor open flags with the runtime's values; the game passes these numbers.
constexpr int kO_RDONLY = 0x0000;
constexpr int kO_WRONLY = 0x0001;
constexpr int kO_RDWR = 0x0002;
constexpr int kO_APPEND = 0x0008;
constexpr int kO_CREAT = 0x0100;
constexpr int kO_TRUNC = 0x0200;
constexpr int kO_EXCL = 0x0400;
constexpr int kO_TEXT = 0x4000;
constexpr int kO_BINARY = 0x8000;
// Permission argument bits: a file created without kS_IWRITE is read-only.
constexpr int kS_IREAD = 0x0100;
constexpr int kS_IWRITE = 0x0080;

// -1 on failure. Text and binary flags make no difference here.
int OpenDescriptor(const std::string& sPath, int iFlags, int iPermission);
// A read-only descriptor on a regular file; -1 for anything else (a FIFO or a device is refused
// without waiting for a writer).
int OpenRegularFileForReading(const std::string& sPath);
int ReadDescriptor(int iFd, void* pBuffer, int iSize);
int WriteDescriptor(int iFd, const void* pData, int iSize);
// Moves the position: origin 0 from the start, 1 from the current position, 2 from the end. The new
// position, or -1 on failure (an unknown origin or a position before the start).
int64_t SeekDescriptor(int iFd, int64_t iOffset, int iOrigin);
void CloseDescriptor(int iFd);
// Sets the access and modification time of an open descriptor.
bool SetDescriptorTime(int iFd, int64_t iTime);

// The error of the last failed call of this module on this thread, and its text.
int LastErrorCode();
std::string ErrorText(int iCode);
bool IsAlreadyExistsError(int iCode);

// Adds (or removes) the owner's write permission; false when the file is missing.
bool SetWritable(const std::string& sPath, bool bWritable);
// Refuses a read-only file (as the data's home system does); SetWritable first. A link goes, not its target.
bool DeleteFile(const std::string& sPath);
// Replaces an existing target.
bool RenameFile(const std::string& sFrom, const std::string& sTo);
// Copies the content over an existing target; false when either side cannot be opened or a symbolic link
// stands in the target's place. The target gets the source's permissions less group and other write.
bool CopyFile(const std::string& sFrom, const std::string& sTo);
bool FileExists(const std::string& sPath);

bool MakeFolder(const std::string& sPath);
bool RemoveFolder(const std::string& sPath);
bool SetCurrentFolder(const std::string& sPath);
std::string GetCurrentFolder();

// One entry of a folder listing. A symbolic link counts as a file, so nothing walks or deletes
// through it into another tree.
struct FolderEntry
{
    std::string sName;
    bool bFolder = false;
};
// Entries of the folder of sPattern whose names match its last component ('*' and '?', any letter
// case; "*.*" matches every name), "." and ".." included as the system lists them. False when the
// folder cannot be listed or nothing matches.
bool FindEntries(const std::string& sPattern, std::vector<FolderEntry>& entries);
// The identity and modification time of the deepest folder on the path that exists (the path's own
// folder when it exists; the current folder for an empty path), and that folder's host path. While
// FolderUnchanged holds, no name was added to or taken from that folder, and none of the path's missing
// folders was made, so a file sought on the path is still missing. GetFolderStamp is false when no
// folder on the path exists or its time is too recent to tell a later change by (as for the kept
// listings).
struct FolderStamp
{
    std::string sHostFolder;
    uint64_t uDevice = 0;
    uint64_t uInode = 0;
    int64_t iSeconds = 0;
    int64_t iNanoseconds = 0;
    bool operator==(const FolderStamp&) const = default;
};
bool GetFolderStamp(const std::string& sPath, FolderStamp& stamp);
bool FolderUnchanged(const FolderStamp& stamp);
// Wildcard match of a name against a pattern, without regard to ASCII letter case.
bool MatchWildcard(const std::string& sPattern, const std::string& sName);
} // namespace Pf
