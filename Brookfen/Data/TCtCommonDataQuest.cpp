// The common data's quest texts, event tables and the quest and event dramas run through the script host.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Brookfen/Event/TEventContentTable.h"
#include "Brookfen/Quest/CCtQuestDefinition.h"
#include "Brookfen/Quest/CQuestTextTable.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Quest/TCtDramaScriptHost.h"
#include "KLib/Utility/GUtFileFinder.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTable.h"
#include "Platform/PfFile.h"

namespace
{
// Callers take 0 as success, so the -1 given when there is no script host counts as a failed run.
int RunScript(const GUtString& sPath)
{
    TCtDramaScriptHost* pHost = GetDramaScriptHost();
    return pHost ? pHost->RunPyFile(sPath) : -1;
}

// TRUE when sPath is sFolder followed by one name that stays inside it.
BOOL IsScriptInFolder(const GUtString& sPath, const char* pFolder)
{
    // With folder "a/b/" the path "a/b/x.py" leaves the name "x.py" and passes. "a/b/c/x.py"
    // leaves "c/x.py" and is refused for its separator, and "a/b/" alone is refused because no
    // name remains.
    const GUtString sFolder(pFolder);
    if (sPath.Length() <= sFolder.Length() || sPath.SubString(0, sFolder.Length()) != sFolder)
        return FALSE;
    const GUtString sName = sPath.SubString(sFolder.Length(), sPath.Length() - sFolder.Length());
    return Pf::IsNameInsideFolder(sName.c_str()) && sName.Find('/', 0, FALSE) < 0 &&
           sName.Find('\\', 0, FALSE) < 0;
}

// Log texts that differ between the two kinds of drama folder. pFailText is used as a format
// string and must hold exactly one %s, which receives the script's name without its extension.
struct DramaFolder
{
    const char* pTitle;
    const char* pFailText;
};

const DramaFolder kQuestDramas = {"_LoadQuestDrama", "Darma:%s failed to initialize"};
const DramaFolder kEventDramas = {"_LoadEventDrama", "Event Darma:%s failed to initialize"};
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Quest texts.

void TCtCommonData::_LoadQuestTable(const GUtString& sPath, Quest::CFileTable* pFileTable)
{
    // One file holds up to four tables: sentences 0, patterns 1, guides 2 and the file list 3.
    // Each is tried on its own, so one that fails is logged and the rest still load. Only an
    // unreadable file stops everything.
    GUtTable file;
    if (!file.Load(sPath.c_str()))
    {
        debug_out.DisplayMsg(1, "ERROR", "TCtCommonData::LoadCommonData() Could not load %s quest table!",
                             sPath.c_str());
        return;
    }
    {
        Quest::CSentenceTable sentences;
        if (sentences.LoadTable(file, 0))
        {
            // emplace leaves an entry already filed under the same ID as it is. The "quest" file
            // is read first and the listed files after it, so a later file doesn't overwrite an
            // earlier text.
            for (GUtTableEntry* p = sentences.GetFirstEntry(); p; p = sentences.GetNextEntry())
                m_QuestSentences.emplace(p->m_iEntryID,
                                         static_cast<Quest::CSentenceTable::Sentence*>(p)->GetSentence());
        }
        else
            debug_out.DisplayMsg(1, "ERROR",
                                 "TCtCommonData::LoadCommonData() Could not load %s sentence table!",
                                 sPath.c_str());
    }
    {
        Quest::CPatternTable patterns;
        if (patterns.LoadTable(file, 1))
        {
            for (GUtTableEntry* p = patterns.GetFirstEntry(); p; p = patterns.GetNextEntry())
                m_QuestPatterns.emplace(p->m_iEntryID,
                                        static_cast<Quest::CPatternTable::Pattern*>(p)->GetPattern());
        }
        else
            debug_out.DisplayMsg(1, "ERROR",
                                 "TCtCommonData::LoadCommonData() Could not load %s pattern table!",
                                 sPath.c_str());
    }
    {
        Quest::CGuideTable guides;
        if (guides.LoadTable(file, 2))
        {
            for (GUtTableEntry* p = guides.GetFirstEntry(); p; p = guides.GetNextEntry())
            {
                // GetPosition fills three floats, but only the first two are kept: (10, 20, 5) is
                // filed as (10, 20).
                float faPosition[3] = {0.0f, 0.0f, 0.0f};
                static_cast<Quest::CGuideTable::Guide*>(p)->GetPosition(faPosition);
                m_QuestGuides.emplace(p->m_iEntryID, std::make_pair(faPosition[0], faPosition[1]));
            }
        }
        else
            debug_out.DisplayMsg(1, "ERROR", "TCtCommonData::LoadCommonData() Could not load %s guide table!",
                                 sPath.c_str());
    }
    // Null for the quest text files, whose table 3 is then never read. A listed file therefore
    // can't bring in further files.
    if (pFileTable && !pFileTable->LoadTable(file, 3))
        debug_out.DisplayMsg(1, "ERROR", "TCtCommonData::LoadCommonData() Could not load %s file table!",
                             sPath.c_str());
}

void TCtCommonData::_LoadQuestTextFile(const GUtString& sPath)
{
    _LoadQuestTable(sPath, nullptr);
}

void TCtCommonData::_LoadUnloadQuestTable(const GUtString& sPath, Quest::CUnloadQuestTable* pTable)
{
    GUtTable file;
    // The tests run left to right, so a null pTable is caught before it is used. All three
    // failures share one message, and the caller goes on with whatever the table holds.
    if (!file.Load(sPath.c_str()) || !pTable || !pTable->LoadTable(file, 0))
        debug_out.DisplayMsg(1, "ERROR",
                             "TCtCommonData::LoadCommonData() Could not load %s unload quest table!",
                             sPath.c_str());
}

GUtString TCtCommonData::GetQuestMarkEffect(int iKind, BOOL bFlag) const
{
    // The flag matters for kind 0 only: (0, TRUE) gives "qm_quest02_r.ef", (0, FALSE) gives
    // "qm_quest02_y.ef" from the map, and (1, TRUE) gives "qm_quest01_g.ef" just as (1, FALSE)
    // does. A kind not in the map gives an empty string.
    if (iKind == 0 && bFlag)
        return GUtString("qm_quest02_r.ef");
    auto it = m_QuestEffectNames.find(iKind);
    return it != m_QuestEffectNames.end() ? it->second : GUtString();
}

// ---------------------------------------------------------------------------------------------------------
// Event tables and the event system script.

BOOL TCtCommonData::_LoadEventTable(const GUtString& sPath)
{
    delete m_pEventContentTable;
    delete m_pEventStringTable;
    // Both objects are renewed before either file is read, so neither pointer is left on a freed
    // table when a load below fails. They are not null then, but may be unfilled.
    m_pEventContentTable = new TEventContentTable;
    m_pEventStringTable = new TGsStringTable;
    if (!m_pEventContentTable->LoadTable(sPath.c_str(), 0))
    {
        debug_out.DisplayMsg(1, 1, "TCtCommonData", "_LoadEventTable() Couldn't find %s.tab", sPath.c_str());
        return FALSE;
    }
    // The string table's name is the event table's name with a suffix: "events" leads to
    // "eventsGameString".
    const GUtString sStringPath = sPath + "GameString";
    if (!m_pEventStringTable->LoadTable(sStringPath.c_str(), 0))
    {
        debug_out.DisplayMsg(1, 1, "TCtCommonData", "_LoadEventTable() Couldn't find %s.tab",
                             sStringPath.c_str());
        return FALSE;
    }
    return TRUE;
}

BOOL TCtCommonData::_LoadEventScript(const GUtString& sPath)
{
    // Only a script of the event script folder runs.
    if (!IsScriptInFolder(sPath, GetEventScriptFolder()) || RunScript(sPath) != 0)
    {
        // Reached both for a path outside the folder, where the script was not run, and for a
        // script that ran and returned something other than 0.
        debug_out.DisplayMsg(0, 2, "_LoadEventScript", "Failed to run %s", sPath.c_str());
        return FALSE;
    }
    // The script has run by now. This part only checks that the folder from
    // GetEventScriptsFolder(), a different call from the one above, holds at least one .py file;
    // the files found are not run here.
    GUtFileFinder finder;
    const GUtString sFolder(GetEventScriptsFolder());
    finder.Find(sFolder + "*.py", TRUE, FALSE);
    if (finder.GetFileList().GetCount() == 0)
    {
        debug_out.DisplayMsg(0, 2, "_LoadEventScript", "Failed to find *.py in %s", sFolder.c_str());
        return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------------
// Dramas.

namespace
{
// Runs every drama of one folder and files the definitions that convert. The IDs to skip are the unloaded
// quests and every ID already filed, so a quest number registers once, whichever folder came first.
BOOL LoadDramaFolder(TCtCommonData& data, const char* pFolder, const DramaFolder& kind)
{
    GUtFileFinder finder;
    const GUtString sFolder(pFolder);
    finder.Find(sFolder + "*.py", TRUE, FALSE);
    // An empty folder is the only failure this function returns, and it ends the whole load.
    // Scripts that fail one by one are logged and passed over, and the result is still TRUE.
    if (finder.GetFileList().GetCount() == 0)
    {
        debug_out.DisplayMsg(0, 2, kind.pTitle, "Failed to find *.py in %s", pFolder);
        return FALSE;
    }
    // A copy, so the IDs added below don't end up in m_UnloadQuestIDs.
    std::set<int> skip = data.m_UnloadQuestIDs;
    for (const auto& entry : data.m_DramaMap)
        skip.insert(entry.first);

    // Sorted, so that which of two files with one quest ID wins does not hang on the directory order.
    std::vector<std::string> vFiles;
    for (const GUtString* pListed = finder.GetFirst(); pListed; pListed = finder.GetNext())
        vFiles.emplace_back(pListed->c_str());
    // This is text order, not number order: "10.py" comes before "2.py". If both define the same
    // quest ID, "10.py" is the one filed.
    std::sort(vFiles.begin(), vFiles.end());

    TCtDramaScriptHost* pHost = GetDramaScriptHost();
    for (const std::string& sFile : vFiles)
    {
        const GUtString sListed(sFile.c_str());
        const GUtString* pFile = &sListed;
        // Searches backwards from the last character, so only the final extension is cut:
        // "1234.py" gives "1234" and "a.b.py" gives "a.b". A name without a dot is used whole.
        const int iDot = pFile->Find('.', pFile->Length() - 1, TRUE);
        const GUtString sName = iDot >= 0 ? pFile->SubString(0, iDot) : *pFile;
        // The name is tested before anything runs. A missing host makes every file end up here as
        // failed, and past this block pHost is known not to be null.
        if (!Pf::IsNameInsideFolder(pFile->c_str()) || !pHost || pHost->RunPyFile(sFolder + *pFile) != 0)
        {
            debug_out.DisplayMsg(0, 2, kind.pTitle, "Failed to run %s", sName.c_str());
            continue;
        }
        // This tests the ID read from the file name, while the definition is filed under its own
        // m_iID. The two can differ, which is why the emplace result below is checked as well.
        if (skip.count(QuestIDFromText(sName.c_str())))
            continue;

        std::unique_ptr<Quest::CCtQuestDefinition> pDefinition(new Quest::CCtQuestDefinition);
        if (pHost->LoadQuestDefinition(sName, *pDefinition))
        {
            const int iID = pDefinition->m_iID;
            skip.insert(iID);
            Quest::CCtQuestDefinition* pRaw = pDefinition.get();
            if (data.m_DramaMap.emplace(iID, pRaw).second)
            {
                // Ownership is given up only after the map has accepted the pointer; until then
                // the unique_ptr frees the definition on every other path. The region map holds
                // the same pointer as a second reference, not a second object.
                pDefinition.release();
                data.m_RegionDramaMap[pRaw->m_iInitialRegion].insert(pRaw);
            }
            else
                // A second definition of a filed ID is dropped, not left in the region map unowned.
                debug_out.DisplayMsg(0, 2, kind.pTitle, "Darma:%s repeats quest %d, ignored", sName.c_str(),
                                     iID);
        }
        else
            debug_out.DisplayMsg(0, 2, kind.pTitle, kind.pFailText, sName.c_str());
        // Reached whether or not the definition converted, so the host's drama is destroyed in
        // both cases.
        pHost->DestroyDrama(sName);
    }
    return TRUE;
}
} // namespace

BOOL TCtCommonData::_LoadQuestDrama()
{
    // The quest folder goes first, so an event drama with an ID already filed from there is
    // skipped. If the quest folder has no scripts, the event folder is not tried.
    if (!LoadDramaFolder(*this, GetQuestDramaFolder(), kQuestDramas))
        return FALSE;
    return _LoadEventDrama();
}

BOOL TCtCommonData::_LoadEventDrama()
{
    return LoadDramaFolder(*this, GetEventDramaFolder(), kEventDramas);
}

Quest::CCtQuestDefinition* TCtCommonData::GetQuestDrama(int iQuestID) const
{
    // Null for an ID that was never filed, which includes the unloaded quests. The map keeps its
    // pointer, so the caller must not delete the result.
    auto it = m_DramaMap.find(iQuestID);
    return it != m_DramaMap.end() ? it->second : nullptr;
}
