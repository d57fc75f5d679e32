#pragma once
// The path-find data of one scene space: a list of base-data parts. SPathFindDataGroup keeps all parts in
// one group file; SPathFindDataGroupEx adds an index file of part boxes, one file per part, and loading
// parts only when a position needs them.
#include "KLib/Utility/GUtFilePath.h"
#include "VLib/Pathfind/SPathFindBaseData.h"

#include <vector>

struct SPathFindDataEntry
{
    enum
    {
        kNotLoaded = 0,
        kLoaded = 1,
        kFailed = 2,
    };
    int m_iIndex = -1;
    char m_szName[32] = {};
    float m_Box[6] = {0, 0, 0, 0, 0, 0};
    int m_iState = kNotLoaded;
};

class SPathFindDataGroup
{
  public:
    enum
    {
        kBinaryGroupHeaderSize = 136,
    };

    SPathFindDataGroup();
    virtual ~SPathFindDataGroup();
    SPathFindDataGroup(const SPathFindDataGroup&) = delete;
    SPathFindDataGroup& operator=(const SPathFindDataGroup&) = delete;

    virtual void Clear();
    virtual int Load(const GUtString& sPath, BOOL bBinary);
    virtual int Save(const GUtString& sPath, BOOL bBinary);
    virtual void AddData(SPathFindBaseData* pData);
    virtual SPathFindBaseData* GetDataByPoint(float x, float y, float z) = 0;
    virtual SPathFindBaseData* GetDataByPoint2D(float x, float y) = 0;

    BOOL m_bLoaded;
    float m_fGridLen;
    std::vector<SPathFindBaseData*> m_Data;

  protected:
    // Reads the group file of the given form into m_Data; 0 or -1 (the parts read before a failing
    // record stay).
    int _ReadGroupFile(const GUtString& sPath, BOOL bBinary);
};

class SPathFindDataGroupEx : public SPathFindDataGroup
{
  public:
    SPathFindDataGroupEx(BOOL bDeleteBeforeLoadNew, BOOL bLoadOnDemand);
    ~SPathFindDataGroupEx() override;

    void Clear() override;
    int Load(const GUtString& sPath, BOOL bBinary) override;
    // 0; -1 when the index cannot be written; -2 when a part cannot be read or written.
    int Save(const GUtString& sPath, BOOL bBinary) override;
    void AddData(SPathFindBaseData* pData) override;
    SPathFindBaseData* GetDataByPoint(float x, float y, float z) override;
    SPathFindBaseData* GetDataByPoint2D(float x, float y) override;

    SPathFindBaseData* GetData(int iIndex);
    void UnloadData(int iIndex);
    // Reads stem + ".ssb" or stem + ".ss" into pData; -1 when the file cannot be opened.
    int LoadPart(const GUtString& sStem, SPathFindBaseData* pData, BOOL bBinary);
    // 0, or -1 when the index file cannot be opened or read.
    int ReadIndexFile(const GUtString& sPath);
    int WriteIndexFile(const GUtString& sPath);

    GUtFilePath m_Path;
    BOOL m_bDeleteBeforeLoadNew;
    BOOL m_bLoadOnDemand;
    BOOL m_bBinary;
    int m_iLastLoaded;
    std::vector<SPathFindDataEntry> m_Entries;

  private:
    GUtString _PartStem(const GUtFilePath& path, int iIndex) const;
};
