#pragma once
// A quest system that reaches test doubles instead of the game stage and the common data: its quest
// definitions, sentence texts and game strings are tables of the test, its screens a set of ids, what it
// sends is kept as link payloads and its chat lines as (kind, text) pairs.
#include "Brookfen/Quest/CCtQuestDefinition.h"
#include "Brookfen/Quest/CCtReward.h"
#include "Brookfen/Quest/TCtQuestSystem.h"
#include "support/TestMessages.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class TestQuestSystem : public Quest::TCtQuestSystem
{
  public:
    explicit TestQuestSystem(GDsApp* pApp = nullptr) : Quest::TCtQuestSystem(pApp) {}

    // A definition with that id, title sentence 100 + id and the given NPC data.
    Quest::CCtQuestDefinition& AddQuest(int iQuestID, int iProviderData = 0, int iTakerData = 0)
    {
        auto p = std::make_unique<Quest::CCtQuestDefinition>();
        p->m_iID = iQuestID;
        p->m_iTitle = 100 + iQuestID;
        p->m_iProviderData = iProviderData;
        p->m_iTakerData = iTakerData;
        Quest::CCtQuestDefinition& ref = *p;
        m_Owned.push_back(std::move(p));
        m_Quests[iQuestID] = &ref;
        m_Sentences[ref.m_iTitle] = "Quest" + std::to_string(iQuestID);
        return ref;
    }
    // Gives the quest one selectable reward group.
    static void AddSelectableRewards(Quest::CCtQuestDefinition& quest)
    {
        if (!quest.m_pSuccessfulPhase)
            quest.m_pSuccessfulPhase = new Quest::CCtSuccessfulPhase(quest.m_iID);
        quest.m_pSuccessfulPhase->m_mapRewards[1].push_back(new Quest::CCtSkillReward);
    }

    void GetSentenceText(int iSentenceID, GUtString& sOut) override
    {
        auto it = m_Sentences.find(iSentenceID);
        sOut = it == m_Sentences.end() ? GUtString("") : GUtString(it->second.c_str());
    }
    void GetGameString(int iID, const char* pDefault, GUtString& sOut) override
    {
        auto it = m_GameStrings.find(iID);
        sOut = it == m_GameStrings.end() ? GUtString(pDefault) : GUtString(it->second.c_str());
    }
    void AddMessage(const GUtString& sText, int iKind) override
    {
        m_Lines.emplace_back(iKind, sText.c_str());
    }
    TPrPlayer* GetOwnPlayer() override { return m_pMe; }
    TCtGameUiSystem* GetUISystem() const override
    {
        return m_pUI ? m_pUI : Quest::TCtQuestSystem::GetUISystem();
    }
    const TIsItemList* GetOwnInventory() override { return m_pInventory; }

    // Quest ids from the chat lines only.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> v;
        for (const auto& line : m_Lines)
            v.push_back(line.second);
        return v;
    }

    std::map<int, Quest::CCtQuestDefinition*> m_Quests;
    std::map<int, std::string> m_Sentences;
    std::map<int, std::string> m_GameStrings;
    std::set<int> m_Screens = {Quest::TCtQuestSystem::kQuestDialogListScreen};
    std::vector<std::pair<int, std::string>> m_Lines;
    std::vector<std::vector<unsigned char>> m_Sent;
    bool m_bSendFails = false;
    bool m_bUseGameStage = false;
    TPrPlayer* m_pMe = nullptr;
    TCtGameUiSystem* m_pUI = nullptr; // the stage's UI when null
    const TIsItemList* m_pInventory = nullptr;

  protected:
    const std::map<int, Quest::CCtQuestDefinition*>* _GetQuestMap() override { return &m_Quests; }
    BOOL _HasScreen(int iScreenID) override { return m_Screens.count(iScreenID) ? TRUE : FALSE; }
    BOOL _Send(GUtMsg* pMsg) override
    {
        if (m_bUseGameStage)
            return Quest::TCtQuestSystem::_Send(pMsg);
        if (m_bSendFails)
            return FALSE;
        m_Sent.push_back(WriteLinkPayload(*pMsg));
        return TRUE;
    }

  private:
    std::vector<std::unique_ptr<Quest::CCtQuestDefinition>> m_Owned;
};
