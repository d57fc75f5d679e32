#pragma once
// A reader for a line-oriented text mesh: "Material" lines, vertex lines ("V x y z [VN x y z] [VT u v]")
// and face lines ("F n material i0 ... in-1 [BOTH]"), read into lists of geometry items.
#include "KLib/Graphics/GGxGeometryListData.h"
#include "KLib/Utility/GUtLList.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstdio>

// Holds the file and its current line.
class GUtTextLineFile
{
public:
    enum
    {
        NAME_LENGTH = 100,
        LINE_LENGTH = 200 // a line keeps at most 199 characters
    };

    GUtTextLineFile();
    virtual ~GUtTextLineFile();
    GUtTextLineFile(const GUtTextLineFile&) = delete;
    GUtTextLineFile& operator=(const GUtTextLineFile&) = delete;

    // Opens the file for reading in text mode; TRUE when it opened.
    BOOL Open(const char* pFileName);
    // Reads up to the next '\n' or '\r' (one line end at the very start is skipped, so "\r\n" ends one
    // line). The line's length, or -1 at the end of the file. Characters past 199 are dropped.
    int ReadLine();

    const char* GetFileName() const { return m_szFileName; }
    const char* GetLine() const { return m_szLine; }

protected:
    char m_szFileName[NAME_LENGTH];
    FILE* m_pFile;
    char m_szLine[LINE_LENGTH];
};

class GUtTextGeometryFile : public GUtTextLineFile
{
public:
    GUtTextGeometryFile();
    // Deletes the faces, then the vertices, then the materials, and closes the file.
    ~GUtTextGeometryFile() override;

    // Reads the whole file into the three lists; with bTriangulate, then splits every face of more than
    // three vertices into a fan of triangles.
    void Parse(BOOL bTriangulate);

    GUtLList& GetMaterials() { return m_Materials; }
    GUtLList& GetVertices() { return m_Vertices; }
    GUtLList& GetFaces() { return m_Faces; }

private:
    // Declared in this order so that the faces go first.
    GUtLList m_Materials;
    GUtLList m_Vertices;
    GUtLList m_Faces;
};
