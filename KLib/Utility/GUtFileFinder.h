#pragma once
// Lists the files and sub-folders that match a wildcard path, optionally through a whole folder tree.
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

#include <list>

// Names in the order added, with a cursor at the current name or at the end.
class GUtFileList
{
public:
    GUtFileList() : m_Cursor(m_Names.end()) {}
    GUtFileList(const GUtFileList&) = delete;
    GUtFileList& operator=(const GUtFileList&) = delete;

    void Add(const GUtString& sName) { m_Names.push_back(sName); }
    void Clear();
    int GetCount() const { return static_cast<int>(m_Names.size()); }
    // The first name (cursor moved there), or null when the list is empty.
    const GUtString* GetFirst();
    // The name after the cursor; null at the end, and again until GetFirst.
    const GUtString* GetNext();
    BOOL Contains(const GUtString& sName, BOOL bCaseSensitive) const;

private:
    std::list<GUtString> m_Names;
    std::list<GUtString>::iterator m_Cursor;
};

class GUtFileFinder
{
public:
    GUtFileFinder() = default;
    GUtFileFinder(const GUtFileFinder&) = delete;
    GUtFileFinder& operator=(const GUtFileFinder&) = delete;

    void Clear();
    // Entries matching the pattern; with bWithFolder each name carries the pattern's folder prefix.
    BOOL Find(const GUtString& sPattern, BOOL bClearFirst, BOOL bWithFolder);
    // The same through the whole tree below sRoot.
    BOOL Find(const GUtString& sRoot, const GUtString& sPattern, BOOL bWithFolder, BOOL bClear);
    // Every file and sub-folder below the folder, with full paths; the lists are not emptied first.
    BOOL FindAll(const GUtString& sFolder);

    const GUtString* GetFirst() { return m_Files.GetFirst(); }
    const GUtString* GetNext() { return m_Files.GetNext(); }
    const GUtString* GetFirstFolder() { return m_Folders.GetFirst(); }
    const GUtString* GetNextFolder() { return m_Folders.GetNext(); }
    BOOL FindFile(const GUtString& sName, BOOL bCaseSensitive) const { return m_Files.Contains(sName, bCaseSensitive); }
    BOOL FindFolder(const GUtString& sName, BOOL bCaseSensitive) const
    {
        return m_Folders.Contains(sName, bCaseSensitive);
    }
    GUtFileList& GetFileList() { return m_Files; }
    GUtFileList& GetFolderList() { return m_Folders; }

private:
    GUtFileList m_Files;
    GUtFileList m_Folders;
};
