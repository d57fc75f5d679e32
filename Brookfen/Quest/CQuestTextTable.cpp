/*
 * Turns rows of the quest tables into typed entries, and supplies the quest id conversion and the
 * script folders. For each table CreateEntry makes a blank entry and _UpdateByString then fills it
 * from the row's cells. Tables whose rows are numbered by index read cell 0; the others start
 * reading at cell 1.
 */
#include "Brookfen/Quest/CQuestTextTable.h"

#include <cstdint>
#include <new>

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Data/TCtTableCell.h"
#include "KLib/Utility/GUtLog.h"

namespace Quest
{
namespace
{
// A text of 511 passes quietly and one of 512 is logged.
void ReportLongText(const GUtString& sText, const char* pTitle, const char* pFormat, int iID)
{
    if (sText.Length() > kMaxQuestTextLength)
        debug_out.DisplayMsg(0, 2, pTitle, pFormat, iID);
}
} // namespace

void CSentenceTable::Sentence::_UpdateByString(const GUtString** ppCells)
{
    m_sText = TCtCellText(ppCells, 1);
    ReportLongText(m_sText, "Quest::CSentenceTable::Sentence::_UpdateByString", "Sentence:%d over max length",
                   m_iEntryID);
}

GUtTableEntry* CSentenceTable::CreateEntry()
{
    // With nothrow a failed allocation comes back as null instead of an exception.
    return new (std::nothrow) Sentence;
}

void CPatternTable::Pattern::_UpdateByString(const GUtString** ppCells)
{
    m_sText = TCtCellText(ppCells, 1);
    ReportLongText(m_sText, "Quest::CPatternTable::Pattern::_UpdateByString", "Pattern:%d over max length",
                   m_iEntryID);
}

GUtTableEntry* CPatternTable::CreateEntry()
{
    return new (std::nothrow) Pattern;
}

void CGuideTable::Guide::_UpdateByString(const GUtString** ppCells)
{
    m_iGuideData = TCtCellInt(ppCells, 1);
    // Cells 2, 3 and 4 become coordinates 0, 1 and 2, which uses up the five cells the table sets.
    for (int i = 0; i < 3; ++i)
        m_fGuidePos[i] = TCtCellFloat(ppCells, 2 + i);
}

void CGuideTable::Guide::GetPosition(float faOut[3]) const
{
    for (int i = 0; i < 3; ++i)
        faOut[i] = m_fGuidePos[i];
}

GUtTableEntry* CGuideTable::CreateEntry()
{
    return new (std::nothrow) Guide;
}

void CFileTable::FileInfo::_UpdateByString(const GUtString** ppCells)
{
    m_sFileName = TCtCellText(ppCells, 0);
}

GUtTableEntry* CFileTable::CreateEntry()
{
    return new (std::nothrow) FileInfo;
}

void CUnloadQuestTable::UnloadQuestEntry::_UpdateByString(const GUtString** ppCells)
{
    m_sQuestID = TCtCellText(ppCells, 0);
}

GUtTableEntry* CUnloadQuestTable::CreateEntry()
{
    return new (std::nothrow) UnloadQuestEntry;
}
} // namespace Quest

int QuestIDFromText(const char* pText)
{
    if (!pText)
        return 0;
    uint32_t uID = 0;
    // For "12" the sum goes 0, 1, 12; "007" and "7" both give 7, and an empty text gives 0. The
    // cast to signed char makes bytes above 127 count the same on platforms where plain char is
    // unsigned.
    for (const char* p = pText; *p; ++p)
        uID = uID * 10u + static_cast<uint32_t>(static_cast<int>(static_cast<signed char>(*p)) - '0');
    return static_cast<int>(uID);
}

GUtString GetQuestTableFolder()
{
    return g_sTableFolder + "quest\\";
}

const char* GetQuestDramaFolder()
{
    return "./data/script/client/quest/drama/";
}

const char* GetEventDramaFolder()
{
    return "./data/script/client/quest/eventdrama/";
}

const char* GetEventScriptFolder()
{
    return "./data/script/client/event/";
}

const char* GetEventScriptsFolder()
{
    return "./data/script/client/event/eventscripts/";
}
