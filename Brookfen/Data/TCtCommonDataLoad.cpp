// The common data's load sequence and its table loaders.
#include <memory>

#include "Brookfen/Quest/CQuestTextTable.h"
#include "Brookfen/Stage/TCtAudioCenter.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Item/TIsItemExtInfo.h"
#include "Brookfen/Creature/TPtPetTable.h"
#include "Brookfen/Item/TSynthesisTable.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTable.h"
#include "Platform/PfFile.h"

namespace
{
// Type 1 to log file 1 under "ERROR": how most loaders report a table that did not load.
void LoaderError(const GUtString& sText)
{
    // The text is passed as an argument to "%s", not as the format, so a percent sign inside a
    // path is printed as it is.
    debug_out.DisplayMsg(1, 1, "ERROR", "%s", sText.c_str());
}

// Type 1 under "ERROR" without a numbered log file: the sequence's own step messages.
void StepError(const char* pText)
{
    debug_out.DisplayMsg(1, "ERROR", "%s", pText);
}

// iTableID picks one table inside the file at sPath. The caller builds sText before the load is
// tried, so the text exists on success too but is logged only on failure. The BOOL result lets a
// loader return this call directly.
BOOL LoadOrLog(GUtTableLoader& table, const GUtString& sPath, int iTableID, const GUtString& sText)
{
    if (table.LoadTable(sPath.c_str(), iTableID))
        return TRUE;
    LoaderError(sText);
    return FALSE;
}

// The closing quote comes after pTail, so the tail lands inside the quotes: path "x/levelpoint"
// with tail " Table:1" ends the message in "x/levelpoint Table:1"!
GUtString Quoted(const char* pHead, const GUtString& sPath, const char* pTail)
{
    return GUtString(pHead) + "\"" + sPath + pTail + "\"!";
}

// p must be null or own an object made with new. The caller's new expression runs before the
// delete, so the replacement already exists when the old object goes. p is a reference, so the
// member itself is updated and owns pNew afterwards.
template <typename T> void Replace(T*& p, T* pNew)
{
    delete p;
    p = pNew;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// The sequence.

BOOL TCtCommonData::LoadCommonData()
{
    const GUtString& t = g_sTableFolder;

    // One table-driven step. Only loaders with the signature BOOL(const GUtString&) fit here;
    // steps that take a plain folder, return nothing or may fail without ending the load are
    // called by hand between the runs.
    struct Step
    {
        BOOL (TCtCommonData::*pLoader)(const GUtString&);
        // Appended directly to the folder, with no separator added between the two, so the folder
        // text has to bring its own.
        const char* pBaseName;
        const char* pMessage; // null: the loader's own message is enough
    };
    // Runs the steps in array order and stops at the first one that fails. Later steps are then
    // not tried, while tables loaded by earlier steps stay in place.
    auto run = [this](const Step* pSteps, int iCount, const GUtString& sFolder) -> BOOL
    {
        for (int i = 0; i < iCount; ++i)
            if (!(this->*pSteps[i].pLoader)(sFolder + pSteps[i].pBaseName))
            {
                if (pSteps[i].pMessage)
                    StepError(pSteps[i].pMessage);
                return FALSE;
            }
        return TRUE;
    };

    // 1
    if (!_LoadConfiguration(g_sConfigFolder + "qm"))
    {
        StepError("TCtCommonData::LoadCommonData() Couldn't load qm.cfg!");
        return FALSE;
    }
    // 2, 3
    const Step kItems[] = {
        {&TCtCommonData::_LoadItemTable, "items",
         "TCtCommonData::LoadCommonData() Couldn't load items.tab !"},
        {&TCtCommonData::_LoadJobCTable, "jobc", "TCtCommonData::LoadCommonData() Couldn't load jobc.tab !"},
    };
    // The count is given by hand and must match the array. A number too small leaves out the last
    // steps without any message, and one too large reads past the end.
    if (!run(kItems, 2, t))
        return FALSE;
    // 4 never ends the load.
    if (!_LoadItemNoteConfig(t + "itemnote"))
        StepError("TCtCommonData::LoadCommonData() Couldn't load itemnote.tab !");
    // 5 to 11
    const Step kTables[] = {
        {&TCtCommonData::_LoadSceneFNTable, "scenefn",
         "TCtCommonData::LoadCommonData() Couldn't load scenefn.tab !"},
        {&TCtCommonData::_LoadLevelPointTable, "levelpoint",
         "TCtCommonData::LoadCommonData() Couldn't load levelpoint.tab !"},
        {&TCtCommonData::_LoadFAQTable, "faq", "TCtCommonData::LoadCommonData() Couldn't load faq.tab !"},
        {&TCtCommonData::_LoadRefineTable, "Refine",
         "TCtCommonData::LoadCommonData() Couldn't load Refine.tab !"},
        {&TCtCommonData::_LoadFameTable, "fame", nullptr},
        {&TCtCommonData::_LoadPetTable, "pet", nullptr},
        {&TCtCommonData::_LoadEventTable, "events", nullptr},
    };
    // Steps 9 to 11 have a null message because their loaders log the failure themselves. A loader
    // that returns FALSE silently needs a text in this array, or the load ends with nothing in the
    // log.
    if (!run(kTables, 7, t))
        return FALSE;
    // 12
    if (!_LoadEventScript(GUtString(GetEventScriptFolder()) + "EventSystem.py"))
    {
        // The path is built from GetEventScriptFolder() because _LoadEventScript compares its
        // start with that same folder; a path built from another folder fails there before the
        // script runs.
        StepError("TCtCommonData::_LoadEventScript() Couldn't load event script !");
        return FALSE;
    }
    // 13
    if (!_LoadItemExtInfo(t.c_str()))
        return FALSE;
    // 14, 15
    if (!_LoadGPSDefaultNoteConfig(g_sConfigFolder + "default_gpsnote"))
    {
        StepError("TCtCommonData::LoadCommonData() Couldn't load default_gpsnote.tab !");
        return FALSE;
    }
    // Has no result to test: a file that can't be parsed is created by the loader, and a failure
    // to create it is only logged.
    _LoadGPSNoteConfig(g_sConfigFolder + "gpsnote");
    // 16 to 20
    const Step kCreatures[] = {
        {&TCtCommonData::_LoadPoseStateTable, "pose",
         "TCtCommonData::LoadCommonData() Couldn't load pose.tab !"},
        {&TCtCommonData::_LoadPoseSFXTable, "posesfx",
         "TCtCommonData::LoadCommonData() Couldn't load posesfx.tab !"},
        {&TCtCommonData::_LoadGMonsterTable, "globalmonster",
         "TCtCommonData::LoadCommonData() Couldn't load globalmonster.tab !"},
        {&TCtCommonData::_LoadGNPCTable, "globalnpc",
         "TCtCommonData::LoadCommonData() Couldn't load globalnpc.tab !"},
        {&TCtCommonData::_LoadEMTable, "posename",
         "TCtCommonData::LoadCommonData() Couldn't load posename.tab !"},
    };
    if (!run(kCreatures, 5, t))
        return FALSE;

    // 21: the quest text files are the ones the "quest" table lists, and only those.
    std::unique_ptr<Quest::CFileTable> pFileTable(new Quest::CFileTable);
    // Fills the shared sentence, pattern and guide maps from the "quest" file and puts its list of
    // further files into pFileTable. Failures are only logged, and the loop below then walks
    // whatever the table holds.
    _LoadQuestTable(t + "quest", pFileTable.get());
    const GUtString sQuestFolder = GetQuestTableFolder();
    for (GUtTableEntry* p = pFileTable->GetFirstEntry(); p; p = pFileTable->GetNextEntry())
    {
        const GUtString& sName = static_cast<Quest::CFileTable::FileInfo*>(p)->GetFileName();
        // A listed name reads only inside the quest text folder.
        if (!Pf::IsNameInsideFolder(sName.c_str()))
        {
            debug_out.DisplayMsg(1, 1, "ERROR", "TCtCommonData::LoadCommonData() quest file name refused: %s",
                                 sName.c_str());
            // Only the refused name is dropped; the remaining listed files are still read.
            continue;
        }
        _LoadQuestTextFile(sQuestFolder + sName);
    }
    // 22
    std::unique_ptr<Quest::CUnloadQuestTable> pUnloadTable(new Quest::CUnloadQuestTable);
    // Has to come before step 23: the drama loader copies m_UnloadQuestIDs when it starts, so an
    // ID added later would not keep its quest from being filed.
    _LoadUnloadQuestTable(t + "unload_quest", pUnloadTable.get());
    for (GUtTableEntry* p = pUnloadTable->GetFirstEntry(); p; p = pUnloadTable->GetNextEntry())
        m_UnloadQuestIDs.insert(QuestIDFromText(
            static_cast<Quest::CUnloadQuestTable::UnloadQuestEntry*>(p)->GetQuestName().c_str()));
    // 23
    if (!_LoadQuestDrama())
    {
        StepError("TCtCommonData::LoadCommonData() Couldn't load quest drama !");
        return FALSE;
    }
    // 24
    m_QuestEffectNames[0] = "qm_quest02_y.ef";
    // The keys are the kinds that GetQuestMarkEffect looks up. That method answers kind 0 with a
    // different name when its flag is set, without reading this map.
    m_QuestEffectNames[1] = "qm_quest01_g.ef";
    m_QuestEffectNames[2] = "qm_quest01_r.ef";
    m_QuestEffectNames[3] = "";
    // 25, 26 never end the load.
    delete g_pAudioCenter;
    // The old center is deleted just before, which does nothing when the pointer is null, and the
    // global is reassigned at once so that it doesn't keep pointing at the freed object.
    g_pAudioCenter = new TCtAudioCenter;
    g_pAudioCenter->SetAudibleDistance(250.0f);
    // Force2DSound is called only after the sound list has loaded and when m_iForce2DSound is not
    // zero. The music list below is tried whether or not this list loaded.
    if (!g_pAudioCenter->LoadSoundList((t + "soundList").c_str()))
        debug_out.DisplayMsg(1, "shake shake...", "%s", "load sound list fail!");
    else if (m_iForce2DSound != 0)
        g_pAudioCenter->Force2DSound();
    if (!g_pAudioCenter->_LoadMP3Table(t + "mp3list", 0))
        debug_out.DisplayMsg(1, "shake shake...", "%s", "load sound list fail!");
    // 27 to 38
    const Step kLate[] = {
        {&TCtCommonData::_LoadCreatureSoundTable, "creaturesound",
         "TCtCommonData::LoadCommonData() Couldn't load creaturesound.tab !"},
        {&TCtCommonData::_LoadSaleListTable, "salelist",
         "TCtCommonData::LoadCommonData() Couldn't load salelist.tab !"},
        {&TCtCommonData::_LoadRecycleListTable, "recyclelist",
         "TCtCommonData::LoadCommonData() Couldn't load recyclelist.tab !"},
        {&TCtCommonData::_LoadLimitationItemTable, "limitation",
         "TCtCommonData::LoadCommonData() Couldn't load limitation.tab !"},
        {&TCtCommonData::_LoadNewPlayerTipTable, "NewPlayTip",
         "TCtCommonData::LoadCommonData() Couldn't load TipQuest.tab !"},
        {&TCtCommonData::LoadGuildLevelTable, "guildlevel", nullptr},
        {&TCtCommonData::LoadElementalEffectTable, "elementaleffect", nullptr},
        {&TCtCommonData::LoadRobotFormTable, "form", nullptr},
        {&TCtCommonData::LoadFormCaptionTable, "formcaption", nullptr},
        {&TCtCommonData::LoadLoadingImageTable, "loadingimage", nullptr},
        {&TCtCommonData::LoadJobWeaponAttackSpeedTable, "jobweaponaspd", nullptr},
        {&TCtCommonData::LoadFormattingTable, "formatting", nullptr},
    };
    // Twelve entries, steps 27 to 38, under the same rule: adding a loader to the array means
    // raising this count as well.
    if (!run(kLate, 12, t))
        return FALSE;
    // 39
    m_bLoginBonusRefreshed = 0;
    // The refreshed flag is cleared before the table is read, so it is zero even when this load
    // fails. The loader logs its own failure, which is why no step message follows.
    if (!LoadLoginBonusTable(t + "loginbonus"))
        return FALSE;
    // 40
    if (!_LoadSynthesisInfo(t.c_str()))
        return FALSE;
    // 41
    if (!_LoadLoadingTipTable(t + "loadingtip"))
    {
        StepError("TCtCommonData::LoadCommonData() Couldn't load loadingtip.tab !");
        return FALSE;
    }
    // TRUE means that every step able to end the load has passed. Steps 4, 15, 21, 22, 25 and 26
    // may still have failed with nothing more than a log line, so their tables can be empty.
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------------
// Table loaders.

BOOL TCtCommonData::_LoadItemTable(const GUtString& sPath)
{
    return LoadOrLog(m_ItemTable, sPath, 0, "TCtCommonData::_LoadItemTable() Couldn't find \"Items.tab!\"");
}

// Both tables come from the same file: table 0 for the player and table 1 for the robot. If the
// first fails, the second is not tried.
BOOL TCtCommonData::_LoadJobCTable(const GUtString& sPath)
{
    // Set before LoadTable so that it is in force while the rows are read. The other loaders that
    // use AutoAssignID keep the same order.
    m_JobCTable[0].AutoAssignID(TRUE);
    if (!LoadOrLog(m_JobCTable[0], sPath, 0,
                   "TCtCommonData::_LoadJobCTable() Couldn't find \"Player JobC.tab!\""))
        return FALSE;
    m_JobCTable[1].AutoAssignID(TRUE);
    return LoadOrLog(m_JobCTable[1], sPath, 1,
                     "TCtCommonData::_LoadJobCTable() Couldn't find \"Robot JobC.tab!\"");
}

BOOL TCtCommonData::_LoadItemNoteConfig(const GUtString& sPath)
{
    return LoadOrLog(m_ItemNoteTable, sPath, 0,
                     "TCtCommonData::_LoadItemNoteConfig() Couldn't find \"ItemsNote.tab!\"");
}

BOOL TCtCommonData::_LoadSceneFNTable(const GUtString& sPath)
{
    return LoadOrLog(m_SceneFNTable, sPath, 0,
                     "TCtCommonData::_LoadSceneFNTable() Couldn't find \"SceneFN.tab!\"");
}

BOOL TCtCommonData::_LoadLevelPointTable(const GUtString& sPath)
{
    const char* pHead = "TCtCommonData::_LoadLevelPointTable() Couldn't find ";
    // The table numbers here are 1 and 2, not 0 and 1, and the message texts use the same numbers.
    // In the FAQ loader below, "Table:1" in the message means table 0.
    if (!LoadOrLog(m_LevelPointTable1, sPath, 1, Quoted(pHead, sPath, " Table:1")))
        return FALSE;
    return LoadOrLog(m_LevelPointTable2, sPath, 2, Quoted(pHead, sPath, " Table:2"));
}

BOOL TCtCommonData::_LoadFAQTable(const GUtString& sPath)
{
    // The file is read once and both tables are taken from it. When the file itself doesn't load,
    // this returns without logging, and the step message in LoadCommonData is the only report.
    GUtTable file;
    if (!file.Load(sPath.c_str()))
        return FALSE;
    const char* pHead = "TCtCommonData::_LoadFAQTable() Couldn't find ";
    if (!m_FAQTopicTable.LoadTable(file, 0))
    {
        LoaderError(Quoted(pHead, sPath, " Table:1"));
        return FALSE;
    }
    if (!m_FAQDocTable.LoadTable(file, 1))
    {
        LoaderError(Quoted(pHead, sPath, " Table:2"));
        return FALSE;
    }
    return TRUE;
}

// Table i of the file fills m_RefineTable[i]. The first table that fails ends the loop, so the
// tables before it stay loaded and those after it are untouched.
BOOL TCtCommonData::_LoadRefineTable(const GUtString& sPath)
{
    for (int i = 0; i < REFINE_TABLE_COUNT; ++i)
    {
        TRfRefineTable& table = m_RefineTable[i];
        if (!table.LoadTable(sPath.c_str(), i))
        {
            debug_out.DisplayMsg(1, 1, "TCtCommonData",
                                 "_LoadRefineTable() Couldn't find RefineTable.tab i=%d\n", i);
            return FALSE;
        }
        // The maximum level is taken from the first row alone. A table without rows skips this
        // block and keeps the maximum it had.
        if (const auto* pFirst = static_cast<TRfRefineTableEntry*>(table.GetFirstEntry()))
        {
            // Ends as the highest index whose value is at least 1. Values 5, 0, 3, 0 give 2,
            // because a gap doesn't stop the scan. The result 0 covers both a row where only level
            // 0 qualifies and one where none does.
            int iMax = 0;
            for (int L = 0; L < TRfRefineTableEntry::LEVEL_COUNT; ++L)
                if (pFirst->GetLevelValue(L) >= 1)
                    iMax = L;
            table.SetMaxLevel(iMax);
        }
    }
    return TRUE;
}

BOOL TCtCommonData::_LoadFameTable(const GUtString& sPath)
{
    m_FameTable.AutoAssignID(TRUE);
    if (m_FameTable.LoadTable(sPath.c_str(), 0))
        return TRUE;
    debug_out.DisplayMsg(1, 1, "TCtCommonData", "%s", "_LoadFameTable() Couldn't find fame.tab");
    return FALSE;
}

BOOL TCtCommonData::_LoadPetTable(const GUtString& sPath)
{
    // The previous table is gone before the new one is read. After a failed load m_pPetTable still
    // points at the new object, so a pointer that isn't null doesn't prove that the load
    // succeeded.
    Replace(m_pPetTable, new TPtPetTable);
    if (m_pPetTable->LoadTable(sPath.c_str(), 0))
        return TRUE;
    debug_out.DisplayMsg(1, 1, "TCtCommonData", "_LoadPetTable() Couldn't find %s.tab", sPath.c_str());
    return FALSE;
}

BOOL TCtCommonData::_LoadPoseStateTable(const GUtString& sPath)
{
    // Nothing is logged here or in the pose effect loader below; both rely on the message in their
    // Step entry.
    return m_PoseStateInfo.LoadTable(sPath) ? TRUE : FALSE;
}

BOOL TCtCommonData::_LoadPoseSFXTable(const GUtString& sPath)
{
    return m_PoseSFXInfo.LoadTable(sPath) ? TRUE : FALSE;
}

BOOL TCtCommonData::_LoadGMonsterTable(const GUtString& sPath)
{
    return LoadOrLog(m_GlobalMonsterTable, sPath, 0,
                     "TCtCommonData::_LoadGMonsterTable() Couldn't find \"GlobalMonster.tab!\"");
}

BOOL TCtCommonData::_LoadGNPCTable(const GUtString& sPath)
{
    return LoadOrLog(m_GlobalNPCTable, sPath, 0,
                     "TCtCommonData::_LoadGNPCTable() Couldn't find \"GlobalNPC.tab!\"");
}

BOOL TCtCommonData::_LoadEMTable(const GUtString& sPath)
{
    GUtTable file;
    if (!file.Load(sPath.c_str()))
        return FALSE;
    // The bubble table is tried only once the pose names have loaded. One message covers both, so
    // the log doesn't tell which of the two failed.
    if (m_PoseNameTable.LoadTable(file, 0) && m_EMBubbleTable.LoadTable(file, 1))
        return TRUE;
    LoaderError(GUtString("TCtCommonData::_LoadEMTable() Couldn't find ") + sPath + " !");
    return FALSE;
}

BOOL TCtCommonData::_LoadCreatureSoundTable(const GUtString& sPath)
{
    GUtTable file;
    if (!file.Load(sPath.c_str()))
        return FALSE;
    // The texts are indexed by table number. If CREATURE_SOUND_TABLE_COUNT grows, add a text for
    // each new table, since entries left out are null and would be passed to "%s".
    const char* const kTexts[CREATURE_SOUND_TABLE_COUNT] = {
        "Couldn't load CreatureSound table (tabIdx:0(Monster))!",
        "Couldn't load CreatureSound table (tabIdx:1(NPC))!",
        "Couldn't load CreatureSound table (tabIdx:2(PC))!",
    };
    for (int i = 0; i < CREATURE_SOUND_TABLE_COUNT; ++i)
        if (!m_CreatureSoundTable[i].LoadTable(file, i))
            debug_out.DisplayMsg(1, 1, "TCtCommonData::_LoadCreatureSoundTable() error !", "%s", kTexts[i]);
    // A table that fails is logged and the loop goes on, so TRUE says only that the file could be
    // read. Step 27 therefore ends the load only for an unreadable file.
    return TRUE;
}

BOOL TCtCommonData::_LoadSaleListTable(const GUtString& sPath)
{
    m_SaleListTable.AutoAssignID(TRUE);
    return LoadOrLog(m_SaleListTable, sPath, 0,
                     Quoted("TCtCommonData::_LoadSaleListTable() Couldn't find ", sPath, ""));
}

BOOL TCtCommonData::_LoadRecycleListTable(const GUtString& sPath)
{
    m_RecycleListTable.AutoAssignID(TRUE);
    return LoadOrLog(m_RecycleListTable, sPath, 0,
                     Quoted("TCtCommonData::_LoadRecycleListTable() Couldn't find ", sPath, ""));
}

BOOL TCtCommonData::_LoadLimitationItemTable(const GUtString& sPath)
{
    m_LimitationItemTable.AutoAssignID(TRUE);
    return LoadOrLog(m_LimitationItemTable, sPath, 0,
                     Quoted("TCtCommonData::_LoadLimitationItemTable() Couldn't find ", sPath, ""));
}

BOOL TCtCommonData::_LoadNewPlayerTipTable(const GUtString& sPath)
{
    GUtTable file;
    if (!file.Load(sPath.c_str()))
        return FALSE;
    if (m_NewPlayerTipTable.LoadTable(file, 0))
        return TRUE;
    LoaderError(
        Quoted("TCtCommonData::_LoadNewPlayerTipTable() Couldn't find new-player tip table ", sPath, ""));
    return FALSE;
}

BOOL TCtCommonData::LoadGuildLevelTable(const GUtString& sPath)
{
    if (m_GuildLevelTable.LoadTable(sPath.c_str(), 0))
        return TRUE;
    debug_out.DisplayMsg(1, 1, "ERROR", "TCtCommonData::LoadGuildLevelTable() Couldn't find \"%s\" !",
                         sPath.c_str());
    return FALSE;
}

BOOL TCtCommonData::LoadElementalEffectTable(const GUtString& sPath)
{
    for (int i = 0; i < ELEMENTAL_TABLE_COUNT; ++i)
    {
        // Slots are replaced one at a time. If table 1 fails, slot 0 holds its new table, slot 1 a
        // new object whose load failed, and later slots what they held before.
        Replace(m_ElementalEffectTable[i], new TElementalEffectTable);
        if (!m_ElementalEffectTable[i]->LoadTable(sPath.c_str(), i))
        {
            debug_out.DisplayMsg(1, 1, "TCtCommonData", "LoadElementalEffectTable() Couldn't find %s.tab",
                                 sPath.c_str());
            return FALSE;
        }
    }
    return TRUE;
}

BOOL TCtCommonData::LoadRobotFormTable(const GUtString& sPath)
{
    // Replace has just set the pointer, so the dereference below can't meet null. As with the pet
    // table, the new object stays in the member when its load fails.
    Replace(m_pRobotFormTable, new TRobotFormTable);
    return LoadOrLog(*m_pRobotFormTable, sPath, 0,
                     "TCtCommonData::LoadRobotFormTable() Couldn't load form table!");
}

BOOL TCtCommonData::LoadFormCaptionTable(const GUtString& sPath)
{
    Replace(m_pFormCaptionTable, new TFormCaptionTable);
    return LoadOrLog(*m_pFormCaptionTable, sPath, 0,
                     "TCtCommonData::LoadFormCaptionTable() Couldn't load form table!");
}

BOOL TCtCommonData::LoadLoadingImageTable(const GUtString& sPath)
{
    Replace(m_pLoadingImageTable, new TLoadingImageTable);
    return LoadOrLog(*m_pLoadingImageTable, sPath, 0,
                     "TCtCommonData::LoadLoadingImageTable() Couldn't load table!");
}

// Only sets the pointers to null and frees nothing. Call it when the tables have already been
// released or were never created; otherwise their last reference is lost.
void TCtCommonData::ClearJobWeaponTables()
{
    for (int i = 0; i < JOB_TABLE_COUNT; ++i)
    {
        m_pJWAspdTable[i] = nullptr;
        m_pJWAttackCountTable[i] = nullptr;
    }
}

BOOL TCtCommonData::LoadJobWeaponAttackSpeedTable(const GUtString& sPath)
{
    // Tables held from an earlier call are freed rather than forgotten.
    ReleaseJobWeaponTables();
    // With the slots nulled first, a failure partway through hands the release below null for the
    // slots not reached yet, instead of old addresses.
    ClearJobWeaponTables();
    // Borrowed pointers for shared handling; the members own the tables. Index i is also the table
    // number in the file: 0 and 1 go to m_pJWAspdTable[0] and [1], 2 and 3 to
    // m_pJWAttackCountTable[0] and [1].
    GUtTableLoader* apTables[4];
    for (int i = 0; i < 4; ++i)
    {
        if (i < 2)
            apTables[i] = m_pJWAspdTable[i] = new TRgJWAspdTable;
        else
            apTables[i] = m_pJWAttackCountTable[i - 2] = new TRgJWAttackCountTable;
        apTables[i]->AutoAssignID(TRUE);
        if (!apTables[i]->LoadTable(sPath.c_str(), i))
        {
            debug_out.DisplayMsg(1, 1, "ERROR",
                                 "TCtCommonData::LoadJobWeaponAttackSpeedTable() %d Couldn't load table!", i);
            // The failed table is already stored in its member slot, so it is handed to the
            // release together with those loaded before it. The set is kept complete or not at
            // all.
            ReleaseJobWeaponTables();
            return FALSE;
        }
    }
    return TRUE;
}

BOOL TCtCommonData::LoadFormattingTable(const GUtString& sPath)
{
    Replace(m_pFormattingTable, new TIsFormattingTable);
    return LoadOrLog(*m_pFormattingTable, sPath, 0,
                     "TCtCommonData::LoadFormattingTable() Couldn't load form table!");
}

BOOL TCtCommonData::LoadLoginBonusTable(const GUtString& sPath)
{
    Replace(m_pLoginBonusTable, new TIsLoginBonusTable);
    return LoadOrLog(*m_pLoginBonusTable, sPath, 0,
                     "TCtCommonData::LoadLoginBonusTable() Couldn't load form table!");
}

BOOL TCtCommonData::_LoadLoadingTipTable(const GUtString& sPath)
{
    GUtTable file;
    if (!file.Load(sPath.c_str()))
        return FALSE;
    // As in the other loaders that open the file first, only a table failure is logged here. An
    // unreadable file returns silently and is reported by step 41.
    if (m_LoadingTipTable.LoadTable(file, 0))
        return TRUE;
    LoaderError(Quoted("TCtCommonData::_LoadLoadingTipTable() Couldn't find ", sPath, " Table:1"));
    return FALSE;
}

BOOL TCtCommonData::_LoadGPSDefaultNoteConfig(const GUtString& sPath)
{
    // This file must exist and parse. Unlike the GPS note file below, it is not created when it
    // can't be read, and a failure ends the load.
    if (m_GPSDefaultNote._Parse(sPath))
        return TRUE;
    LoaderError("TCtCommonData::_LoadGPSDefaultNoteConfig() Couldn't read Default_GPSNote.tab.");
    return FALSE;
}

// Parses the file and, if that fails, tries to create it. A new file is logged as type 0 rather
// than as an error and is not parsed again in this call.
void TCtCommonData::_LoadGPSNoteConfig(const GUtString& sPath)
{
    if (m_GPSNote._Parse(sPath))
        return;
    if (m_GPSNote.Create(sPath))
        debug_out.DisplayMsg(0, 1, "Create file", "%s",
                             "TCtCommonData::_LoadGPSNoteConfig() Create GPS Note config file Success.");
    else
        LoaderError("TCtCommonData::_LoadGPSNoteConfig() Couldn't read GPS Note config.");
}

BOOL TCtCommonData::_LoadItemExtInfo(const char* pFolder)
{
    // Expects m_pItemExtInfo to be null on entry. Unlike the loaders built on Replace, this one
    // doesn't free an earlier object.
    if (m_pItemExtInfo)
        GUtAssertFailed("m_pItemExtInfo==0", __FILE__, __LINE__);
    m_pItemExtInfo = new TIsItemExtInfo;
    if (m_pItemExtInfo->LoadItemExtTable(pFolder))
        return TRUE;
    // A missing or damaged table ends the start-up through the result; nothing half-loaded is kept.
    delete m_pItemExtInfo;
    // Set to null after the delete so that nobody can reach the freed object and the check at the
    // top holds if the loader is called again.
    m_pItemExtInfo = nullptr;
    return FALSE;
}

BOOL TCtCommonData::_LoadSynthesisInfo(const char* pFolder)
{
    // A second call frees the first set instead of losing it.
    Replace(m_pSynthesisInfo, new TSynthesisInfo);
    // A failed load leaves the new object in m_pSynthesisInfo, in contrast to _LoadItemExtInfo,
    // which resets its pointer. Go by the result, not by the pointer.
    return m_pSynthesisInfo->LoadSynthesisTable(pFolder) ? TRUE : FALSE;
}
