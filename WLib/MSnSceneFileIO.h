#pragma once
// What the scene-file savers and loaders share: little-endian words, chunks (type, length of the bytes
// after the length word, body), numbered file names and the path pieces of a scene.
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace MSnSceneFile
{
enum : uint32_t
{
    CHUNK_SPACE_TREE = 0,
    CHUNK_ROOM = 1,
    CHUNK_OBJECT_LIST = 3,
    CHUNK_SPACE_GEOMETRY = 4,
    CHUNK_SPACE_DATA = 5,
    CHUNK_BLOCK_ROOM = 6,
    SPACE_DATA_LENGTH = 52,
};

// The versions every loader takes: 3.3 (written) and 3.2.
extern const BYTE kVersions[2][2];

FILE* OpenRead(const GUtString& sPath);
FILE* OpenWrite(const GUtString& sPath);

void PutU32(FILE* pFile, uint32_t u);
void PutF32(FILE* pFile, float f);
BOOL GetU32(FILE* pFile, uint32_t& ru);
BOOL GetF32(FILE* pFile, float& rf);

// Writes the type and a placeholder length; the position of the placeholder.
long BeginChunk(FILE* pFile, uint32_t uType);
// Fills in the length and returns to the end.
void EndChunk(FILE* pFile, long lLengthAt);
// Reads type and length; rlBodyStart is the position after the length word.
BOOL ReadChunkHead(FILE* pFile, uint32_t& ruType, uint32_t& ruLength, long& rlBodyStart);
BOOL ChunkEndsHere(FILE* pFile, long lBodyStart, uint32_t uLength);
// Bytes from the position to the end of the file (0 when unknown).
uint64_t BytesLeft(FILE* pFile);
uint64_t FileSize(FILE* pFile);

// Base path + the number in at least two digits + extension (town00.brm, town100.brm).
GUtString NumberedName(const GUtString& sBasePath, int iNumber, const char* pExtension);
// Folder part with its last separator ('\' or '/'), or "".
std::string FolderOf(const std::string& sPath);
// The name after the last separator.
std::string FileNameOf(const std::string& sPath);
// The path without the extension of its last component.
std::string WithoutExtension(const std::string& sPath);
// The extension of the last component, without the dot ("" for none).
std::string ExtensionOf(const std::string& sPath);
} // namespace MSnSceneFile
