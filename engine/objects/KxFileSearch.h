#pragma once
// How the engine names and finds its resources: paths of a folder, a base name and an extension with
// '\' between folder and name; up to three candidate extensions tried in order; packed data files first,
// then plain folders. Also the line readers and the trimmer that every engine text format is read with.
#include <cstdio>
#include <string>

class iLSyOmniFile;
class iLSyBatchOmniFile;

// Extension codes of KxSplitPath.
enum
{
    KX_EXT_NONE = -1,
    KX_EXT_BMP = 1,
    KX_EXT_JPG,
    KX_EXT_TGA,
    KX_EXT_KXI,
    KX_EXT_KX3,
    KX_EXT_LB3,
    KX_EXT_KXC,
    KX_EXT_LBC,
    KX_EXT_KXP,
    KX_EXT_LSK,
    KX_EXT_LSS,
    KX_EXT_LMT,
    KX_EXT_LXX,
};

// "folder\name.ext", or "name.ext" when the folder is null or empty. A null name or extension is "".
void KxMakePath(std::string& sOut, const char* pFolder, const char* pName, const char* pExt);
// Splits at the last '\' and the first '.' after it ("a.b.c" gives the name a and the extension b.c);
// every output may be null. Returns the extension's code, or -1 when path is null, when pExt is null
// (the code is only worked out when the extension is asked for) or when the extension has none.
int KxSplitPath(const char* pPath, std::string* pFolder, std::string* pName, std::string* pExt);
// 1 when equal, 0 when not or when either is null. Ignoring case folds only ASCII a to z.
int KxCompareName(const char* a, const char* b, int iIgnoreCase);

// Searches the two packed files (either may be null) for the resource and returns the one that holds it,
// its current entry then the resource opened at its start; null when neither does. The caller's name and
// extension are lower-cased in place. A non-empty pExt is the only extension tried; otherwise ext1, ext2,
// ext3 in turn against first, then against second, with the list-file rule: a candidate "lst" or "lsi"
// only for a name ending in two digits, which then names an entry of the list file named without them
// (tree07 -> tree.lst); the path reported keeps the digits. sOutPath holds the last path tried.
iLSyOmniFile* KxFindFileInOmniFiles(std::string& sOutPath, const char* pFolder, char* pName, char* pExt,
                                    iLSyOmniFile* pFirst, iLSyOmniFile* pSecond, const char* pExt1,
                                    const char* pExt2, const char* pExt3);
// The same over the asynchronous packed files, testing existence only.
iLSyBatchOmniFile* KxFindFileInBatchOmniFiles(std::string& sOutPath, const char* pFolder, char* pName,
                                              char* pExt, iLSyBatchOmniFile* pFirst,
                                              iLSyBatchOmniFile* pSecond, const char* pExt1,
                                              const char* pExt2, const char* pExt3);
// The same rule over plain folders: a non-empty pFolder is the only folder, else pFolderA then pFolderB
// for each candidate. 1 with the path found in sOut, else 0 with the last path tried. A name that would
// leave its folder (absolute, a drive, "..") is refused with a log line.
int KxFindFile(std::string& sOut, const char* pFolder, const char* pName, const char* pExt,
               const char* pFolderA, const char* pFolderB, const char* pExt1, const char* pExt2,
               const char* pExt3);
// 1 when something matches the path or pattern ('*', '?'; any letter case).
int KxFileExists(const char* pPath);

// One logical line of a stream opened in text mode: a tab is stored as a blank; a backslash is never
// stored and makes the next newline join the following line. The length when above 0, 0 for an empty
// line, -1 at the end of the stream with nothing stored.
int KxReadLine(FILE* pFile, std::string& sLine);
// The same for the line at the start of src (len bytes); a carriage return is also stored as a blank.
// With nothing stored at the block's end: 0 when the last byte examined was a newline, else -1.
// pConsumed, when given, receives the bytes the line took (a backslash and a joined newline included).
int KxReadLineFromMemory(const unsigned char* pSrc, int iLen, std::string& sLine, int* pConsumed = nullptr);
// Tabs become blanks; leading and trailing blanks go; a string of blanks becomes empty.
void KxTrimString(char* s);
void KxTrimString(std::string& s);
