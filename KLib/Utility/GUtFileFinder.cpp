#include "KLib/Utility/GUtFileFinder.h"

#include "KLib/Utility/GUtDebug.h"
#include "KLib/Utility/GUtFilePath.h"
#include "Platform/PfFile.h"

#include <string>
#include <vector>

namespace
{
bool IsDotEntry(const std::string& sName)
{
    return sName == "." || sName == "..";
}
} // namespace

void GUtFileList::Clear()
{
    m_Names.clear();
    m_Cursor = m_Names.end();
}

const GUtString* GUtFileList::GetFirst()
{
    m_Cursor = m_Names.begin();
    return m_Cursor == m_Names.end() ? nullptr : &*m_Cursor;
}

const GUtString* GUtFileList::GetNext()
{
    if (m_Cursor == m_Names.end())
        return nullptr;
    ++m_Cursor;
    return m_Cursor == m_Names.end() ? nullptr : &*m_Cursor;
}

BOOL GUtFileList::Contains(const GUtString& sName, BOOL bCaseSensitive) const
{
    GUtString sUpper = sName.ToUpper();
    for (const GUtString& s : m_Names)
        if (bCaseSensitive ? s == sName : s.ToUpper() == sUpper)
            return TRUE;
    return FALSE;
}

void GUtFileFinder::Clear()
{
    m_Files.Clear();
    m_Folders.Clear();
}

BOOL GUtFileFinder::Find(const GUtString& sPattern, BOOL bClearFirst, BOOL bWithFolder)
{
    if (bClearFirst)
        Clear();
    std::vector<Pf::FolderEntry> entries;
    if (!Pf::FindEntries(sPattern.c_str(), entries))
        return FALSE;
    GUtString sPrefix = bWithFolder ? GUtFilePath(sPattern).GetDirectory() : GUtString();
    for (const Pf::FolderEntry& entry : entries)
    {
        if (entry.bFolder && IsDotEntry(entry.sName))
            continue;
        GUtString sName = sPrefix;
        sName += entry.sName.c_str();
        if (entry.bFolder)
            m_Folders.Add(sName);
        else
            m_Files.Add(sName);
    }
    return TRUE;
}

BOOL GUtFileFinder::Find(const GUtString& sRoot, const GUtString& sPattern, BOOL bWithFolder, BOOL bClear)
{
    std::string sBase = sRoot.c_str();
    // The current-folder and parent roots (".\", "..\") keep their backslash.
    if (sBase.size() > 1 && sBase.back() == '\\' && sBase[sBase.size() - 2] != '.')
        sBase.pop_back();
    GUtString sSearch = (sBase + "\\" + sPattern.c_str()).c_str();
    BOOL bResult = Find(sSearch, bClear == 1, bWithFolder);
    std::vector<Pf::FolderEntry> entries;
    if (!Pf::FindEntries(sBase + "\\*", entries))
    {
        gut_out << "Warning: GUtFileFinder::Find(), handle == INVALID_HANDLE_VALUE\n";
        return bResult;
    }
    for (const Pf::FolderEntry& entry : entries)
    {
        if (!entry.bFolder || IsDotEntry(entry.sName))
            continue;
        if (Find(GUtString((sBase + "\\" + entry.sName).c_str()), sPattern, bWithFolder, bClear))
            bResult = TRUE;
    }
    return bResult;
}

BOOL GUtFileFinder::FindAll(const GUtString& sFolder)
{
    std::string sBase = sFolder.c_str();
    std::vector<Pf::FolderEntry> entries;
    if (!Pf::FindEntries(sBase + "\\*", entries))
        return FALSE;
    BOOL bFound = FALSE;
    for (const Pf::FolderEntry& entry : entries)
    {
        if (IsDotEntry(entry.sName))
            continue;
        bFound = TRUE;
        GUtString sFull = (sBase + "\\" + entry.sName).c_str();
        if (entry.bFolder)
        {
            m_Folders.Add(sFull);
            FindAll(sFull);
        }
        else
            m_Files.Add(sFull);
    }
    return bFound;
}
