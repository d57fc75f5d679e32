#pragma once
// Dictionary tables, the byte-pair converter between the two double-byte character sets, and wide text
// to multi-byte text for a chosen language.
#include <vector>

#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTable.h"
#include "KLib/Utility/GUtTableLoader.h"
#include "KLib/Utility/GUtTypes.h"

class GUtDicTableEntry : public GUtTableEntry
{
public:
    void _UpdateByString(const GUtString** ppCells) override;

    GUtString m_sKey;
    GUtString m_sValue;
};

// Rows of id, key and value.
class GUtDicTable : public GUtTableLoader
{
public:
    GUtDicTable() : GUtTableLoader(FALSE) {}
    using GUtTableLoader::LoadTable;
    BOOL LoadTable(GUtTableListData* pTable) override;
    GUtTableEntry* CreateEntry() override { return new GUtDicTableEntry; }
};

class GUtConverter
{
public:
    GUtConverter();
    ~GUtConverter();
    GUtConverter(const GUtConverter&) = delete;
    GUtConverter& operator=(const GUtConverter&) = delete;

    BOOL LoadFirstMap(const GUtString& sPath, BOOL bDropTable);
    BOOL LoadSecondMap(const GUtString& sPath, BOOL bDropTable);
    BOOL LoadDictionary(const char* pPath);
    BOOL SaveFirstTable(const char* pPath);
    BOOL SaveSecondTable(const char* pPath);
    BOOL Convert(const GUtString& sSource, GUtString& sTarget, BOOL bAppend);

    GUtDicTable& GetDictionary() { return m_Dictionary; }
    int GetFirstMapSize() const { return m_iFirstMapSize; }
    int GetSecondMapSize() const { return m_iSecondMapSize; }

private:
    BOOL _LoadMap(const GUtString& sPath, BOOL bDropTable, GUtTable& table, BYTE*& pMap, int& iMapSize,
                  GUtTable& otherTable, BYTE*& pOtherMap, int& iOtherMapSize);

    GUtDicTable m_Dictionary;
    GUtTable m_FirstTable;
    GUtTable m_SecondTable;
    BYTE* m_pFirstMap;
    int m_iFirstMapSize;
    BYTE* m_pSecondMap;
    int m_iSecondMapSize;
};

// Locale indexes: 0 "chs", 1 "cht", 2 "kor", 3 "jpn", 4 the system code page, 5 "C".
// The text lives in vBuffer; an empty text gives "". A character that does not convert becomes "?"
// rather than emptying the whole text.
const char* GUtWideToMultiByte(const wchar_t* pText, std::vector<char>& vBuffer, int iLocale);
