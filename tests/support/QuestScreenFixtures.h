/*
 * Connects a complete set of game screens with a quest system that answers from tables. The
 * fixture installs its own common data, builds the screens and then hands the UI to m_System, so
 * quest code that asks for the UI gets this one. Tests fill the tables of m_System and reach the
 * screens through Log, Dialog and List.
 */
#pragma once
// The game UI with all its screens built, found by the quest side through a quest system whose pattern
// texts and names are tables of the test and whose clock the test sets.
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Quest/TCtUiQuestDialog.h"
#include "Brookfen/Quest/TCtUiQuestDialogList.h"
#include "Brookfen/Quest/TCtUiQuestLog.h"
#include "support/QuestFixtures.h"
#include "support/UiFixtures.h"

#include <map>
#include <memory>
#include <string>

class ScreenQuestSystem : public TestQuestSystem
{
  public:
    void GetPatternText(int iPatternID, GUtString& sOut) override { sOut = Find(m_Patterns, iPatternID); }
    void GetNpcName(int iNpc, GUtString& sOut) override { sOut = Find(m_NpcNames, iNpc); }
    void GetMonsterName(int iMonster, GUtString& sOut) override { sOut = Find(m_MonsterNames, iMonster); }
    void GetItemName(int iItemNo, GUtString& sOut) override { sOut = Find(m_ItemNames, iItemNo); }
    void SetClientTime(const Quest::SQuestTime& time) { m_ClientTime = time; }
    // The region's quest set and the NPC system, as the test gives them.
    int m_iCurrentRegion = 0;
    std::map<int, QuestSet> m_RegionQuests;
    TCtNPCSystem* m_pNPCs = nullptr;

    std::map<int, std::string> m_Patterns;
    std::map<int, std::string> m_NpcNames;
    std::map<int, std::string> m_MonsterNames;
    std::map<int, std::string> m_ItemNames;

  protected:
    int _CurrentRegion() override { return m_iCurrentRegion; }
    const QuestSet* _GetRegionQuests(int iRegion) override
    {
        auto it = m_RegionQuests.find(iRegion);
        // A region without an entry gives null, which differs from an entry holding an empty set.
        return it == m_RegionQuests.end() ? nullptr : &it->second;
    }
    TCtNPCSystem* _GetNPCSystem() override { return m_pNPCs; }

  private:
    // An unknown id gives an empty text instead of failing.
    static GUtString Find(const std::map<int, std::string>& table, int iID)
    {
        auto it = table.find(iID);
        return GUtString(it == table.end() ? "" : it->second.c_str());
    }
};

class QuestScreenFixture : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // The global is saved and replaced before the UI is built, so that screens reading it
        // during construction find the fixture's data.
        m_pSavedData = g_pCommonData;
        g_pCommonData = &m_Data;
        m_pUI = std::make_unique<TCtGameUiSystem>(nullptr, m_iWidth, m_iHeight);
        m_pUI->CreateAllUI(0);
        m_pUI->CreateAllUI(1);
        // While this pointer is null, GetUISystem falls back to the base class.
        m_System.m_pUI = m_pUI.get();
    }
    void TearDown() override
    {
        // This undoes SetUp in reverse. The quest system lets go of the UI before it is destroyed,
        // and the UI is destroyed while the fixture's common data is still installed.
        m_System.m_pUI = nullptr;
        m_pUI.reset();
        g_pCommonData = m_pSavedData;
        UiFixture::TearDown();
    }
    // The cast gives null when the screen under that id has another type, and so do those in
    // Dialog and List.
    TCtUiQuestLog* Log() { return dynamic_cast<TCtUiQuestLog*>(m_pUI->Get(TCTGAMEUISYSTEM_QUESTLOG)); }
    TCtUiQuestDialog* Dialog()
    {
        return dynamic_cast<TCtUiQuestDialog*>(m_pUI->Get(TCTGAMEUISYSTEM_QUEST_DIALOG));
    }
    TCtUiQuestDialogList* List()
    {
        return dynamic_cast<TCtUiQuestDialogList*>(m_pUI->Get(TCTGAMEUISYSTEM_QUEST_DIALOG_LIST));
    }

    TCtCommonData m_Data;
    TCtCommonData* m_pSavedData = nullptr;
    std::unique_ptr<TCtGameUiSystem> m_pUI;
    ScreenQuestSystem m_System;
};
