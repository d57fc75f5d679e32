#pragma once
// The 60-byte header of the numbered scene-model files and of the scene files: magic (4), version (2),
// name (22), reserved (32), each field XOR-scrambled on its own. The byte at index i of a field is stored
// as plain ^ (base + step * i) mod 256. The constants are a format property, not a protection; the test
// writers take them from here (docs/file-header.md).
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstdio>

const BYTE kGXpHeaderBaseA = 0x5A; // magic, name, version
const BYTE kGXpHeaderBaseB = 0xC3; // reserved block
const BYTE kGXpHeaderStep1 = 0x1D; // magic, name
const BYTE kGXpHeaderStep2 = 0x47; // version, reserved block
const int kGXpHeaderSize = 60;
const int kGXpHeaderNameSize = 22; // at most 21 characters and a NUL

struct GXpFileHeader
{
    char magic[4];
    BYTE version[2]; // major, minor
    char name[kGXpHeaderNameSize];
    BYTE reserved[32];
};

// The same step scrambles and unscrambles.
void GXpScrambleField(BYTE* pField, int iSize, BYTE btBase, BYTE btStep);
void GXpScrambleHeader(GXpFileHeader& header);

// Writes the header at the stream's position: the name cut to 21 characters, the reserved block zero.
void GXpWriteFileHeader(FILE* pFile, const char* pMagic, BYTE btMajor, BYTE btMinor, const char* pName);
// Reads and unscrambles a header at the stream's position; byte 21 of the name is NUL afterwards. FALSE
// when the file ends inside it (the fields are then zero where nothing was read).
BOOL GXpReadFileHeader(FILE* pFile, GXpFileHeader& header);
// The stored name against the expected one cut the same way (21 characters), ignoring case.
BOOL GXpFileHeaderNameMatches(const GXpFileHeader& header, const GUtString& sExpected);

class GXpSceneLoader
{
  public:
    // The scene-model header ("XO", 1.1) for the path's base name.
    static void WriteXoHeader(FILE* pFile, const GUtString& sPath);
    // TRUE with the stream at the body; FALSE with one log line (magic, then version, then name).
    static BOOL ReadXoHeader(FILE* pFile, const GUtString& sPath);
};
