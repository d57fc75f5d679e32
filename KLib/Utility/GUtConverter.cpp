/*
 * Turns byte-pair text from one double-byte character set into another through a map read from a
 * table file, and wide text into multi-byte text for a chosen language. Both map loaders go
 * through _LoadMap, which fills one slot and empties the other, so at most one map is held and
 * Convert uses that one. A map has to be loaded before Convert, or its byte pairs come out as
 * spaces.
 */
#include "KLib/Utility/GUtConverter.h"

#include <cstdint>
#include <string>

#include "KLib/Utility/GUtLog.h"
#include "Platform/PfCodePage.h"

void GUtDicTableEntry::_UpdateByString(const GUtString** ppCells)
{
    // Cell 0, the row's id, is not read here; the width check in LoadTable makes sure that cells 1
    // and 2 exist.
    m_sKey = *ppCells[1];
    m_sValue = *ppCells[2];
}

BOOL GUtDicTable::LoadTable(GUtTableListData* pTable)
{
    // Rows read cells 1 and 2: a narrower table is refused instead of read past its rows.
    if (pTable->GetDimension(1) < 3)
    {
        debug_out << "GUtDicTable::LoadTable(), table " << pTable->GetTableID() << " needs 3 columns\n";
        return FALSE;
    }
    return GUtTableLoader::LoadTable(pTable);
}

GUtConverter::GUtConverter() : m_pFirstMap(nullptr), m_iFirstMapSize(0), m_pSecondMap(nullptr), m_iSecondMapSize(0)
{
}

GUtConverter::~GUtConverter()
{
    delete[] m_pFirstMap;
    delete[] m_pSecondMap;
}

BOOL GUtConverter::_LoadMap(const GUtString& sPath, BOOL bDropTable, GUtTable& table, BYTE*& pMap, int& iMapSize,
                            GUtTable& otherTable, BYTE*& pOtherMap, int& iOtherMapSize)
{
    // The other slot is emptied first, so it stays empty even if this load then fails. Convert
    // tests the first map before the second, so a leftover first map would hide a newly loaded
    // second one.
    delete[] pOtherMap;
    pOtherMap = nullptr;
    iOtherMapSize = 0;
    otherTable.Clear();

    // Loading again starts from an empty file, so the map comes from this file's first table.
    table.Clear();
    if (!table.Load(sPath.c_str()))
        return FALSE;
    const GUtTableListData* pTable = table.GetFirstTable();
    // A map file without tables is refused; the slot keeps its map.
    if (!pTable)
    {
        debug_out.DisplayMsg(1, "GUtConverter::LoadMap() error !", "no table in map file - %s", sPath.c_str());
        return FALSE;
    }
    const int n = pTable->GetCellCount();
    // At least one byte is allocated, so an empty table still gives a non-null map, of size 0. The
    // old map is deleted only once the new one is filled.
    BYTE* pNew = new BYTE[n > 0 ? n : 1];
    for (int i = 0; i < n; ++i)
        pNew[i] = static_cast<BYTE>(pTable->GetCell(i)->ToInteger() & 0xFF);
    delete[] pMap;
    pMap = pNew;
    iMapSize = n;
    if (bDropTable)
        table.Clear();
    return TRUE;
}

BOOL GUtConverter::LoadFirstMap(const GUtString& sPath, BOOL bDropTable)
{
    return _LoadMap(sPath, bDropTable, m_FirstTable, m_pFirstMap, m_iFirstMapSize, m_SecondTable, m_pSecondMap,
                    m_iSecondMapSize);
}

BOOL GUtConverter::LoadSecondMap(const GUtString& sPath, BOOL bDropTable)
{
    return _LoadMap(sPath, bDropTable, m_SecondTable, m_pSecondMap, m_iSecondMapSize, m_FirstTable, m_pFirstMap,
                    m_iFirstMapSize);
}

BOOL GUtConverter::LoadDictionary(const char* pPath)
{
    return m_Dictionary.LoadTable(pPath, 0);
}

// There is something to save only if the map was loaded with bDropTable FALSE and the other slot
// has not been loaded since, because _LoadMap clears this table then.
BOOL GUtConverter::SaveFirstTable(const char* pPath)
{
    return m_FirstTable.Save(pPath, FALSE);
}

BOOL GUtConverter::SaveSecondTable(const char* pPath)
{
    return m_SecondTable.Save(pPath, FALSE);
}

BOOL GUtConverter::Convert(const GUtString& sSource, GUtString& sTarget, BOOL bAppend)
{
    if (!bAppend)
        sTarget.Empty();
    const BYTE* pMap = m_pFirstMap ? m_pFirstMap : m_pSecondMap;
    const int64_t llSize = m_pFirstMap ? m_iFirstMapSize : m_iSecondMapSize;
    const BYTE* p = reinterpret_cast<const BYTE*>(sSource.c_str());
    const int n = sSource.Length();
    int i = 0;
    while (i < n)
    {
        if (p[i] >= 0x80 && i + 1 < n)
        {
            // Each byte pair selects a two-byte entry: 0xB0 0xA1 gives 2 * (176 * 256 + 161) =
            // 90434, so the map needs at least 90436 bytes to hold it.
            const int64_t llOffset = 2 * (p[i] * 256 + p[i + 1]);
            // Both bytes of the entry must lie inside the map.
            if (pMap && llOffset + 1 < llSize)
            {
                sTarget += static_cast<char>(pMap[llOffset]);
                sTarget += static_cast<char>(pMap[llOffset + 1]);
            }
            else
                sTarget += "  ";
            i += 2;
        }
        else
        {
            // Bytes below 0x80, and a high byte that ends the text without a partner, are copied
            // unchanged.
            sTarget += static_cast<char>(p[i]);
            ++i;
        }
    }
    return TRUE;
}

const char* GUtWideToMultiByte(const wchar_t* pText, std::vector<char>& vBuffer, int iLocale)
{
    // Code pages of "chs", "cht", "kor" and "jpn"; the process locale is never changed.
    static const int s_aiPages[4] = {936, 950, 949, 932};
    std::u16string sWide;
    for (const wchar_t* p = pText; p && *p; ++p)
    {
        uint32_t c = static_cast<uint32_t>(*p);
        // A character beyond 16 bits becomes a surrogate pair: 0x1F600 less 0x10000 is 0xF600,
        // which gives 0xD83D and 0xDE00.
        if (c >= 0x10000 && c <= 0x10FFFF)
        {
            c -= 0x10000;
            sWide += static_cast<char16_t>(0xD800 + (c >> 10));
            sWide += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        }
        else
            sWide += static_cast<char16_t>(c > 0x10FFFF ? u'?' : c);
    }
    std::string sOut;
    if (iLocale == 5)
    {
        // Low surrogates are skipped so that a pair yields one "?" and not two.
        for (char16_t c : sWide)
            if (c < 0xDC00 || c > 0xDFFF)
                sOut += c < 0x80 ? static_cast<char>(c) : '?';
    }
    else
    {
        // An index outside the table stands for the user's default.
        const int iPage = (iLocale >= 0 && iLocale < 4) ? s_aiPages[iLocale] : Pf::CODEPAGE_SYSTEM;
        Pf::ConvertFromUTF16(sOut, sWide, iPage);
    }
    if (sOut.empty())
    {
        vBuffer.assign(2, '\0');
        return vBuffer.data();
    }
    vBuffer.assign(sOut.begin(), sOut.end());
    vBuffer.push_back('\0');
    return vBuffer.data();
}
