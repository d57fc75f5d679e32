#pragma once
// The system screens over the recording render device inside a game stage with a real beginner-tip
// system and a real GM tool system whose sends are kept as link payloads.
#include "Brookfen/Client/TCtGMToolSystem.h"
#include "Brookfen/Event/TCtNewPlayerTipSystem.h"
#include "KLib/Utility/GUtTable.h"
#include "support/CharacterScreenFixtures.h"
#include "support/TableFixtures.h"

#include <memory>
#include <string>

#include <vector>

namespace qmtest
{
// The stage's own GM tool host for the screen and the board; the sends are kept.
class KeptToolHost : public TCtGMToolHost
{
  public:
    int GetOwnOID() override { return 5002; }
    BOOL SendToServer(GUtMsg* pMsg, int) override
    {
        m_Sent.push_back(WriteLinkPayload(*pMsg));
        return TRUE;
    }
    BOOL TellHelpScreen(int iAccepted) override { return m_pStage->TellHelpScreen(iAccepted); }
    GUtString GameString(int iID, const char* pDefault) override
    {
        return m_pStage->GameString(iID, pDefault);
    }
    void AddMessage(const GUtString& text, int iDisplay) override { m_pStage->AddMessage(text, iDisplay); }

    TCtGMToolHost* m_pStage = nullptr;
    Payloads m_Sent;
};

// The item-card prompt the player system asks for, kept.
class PromptPlayerSystem : public SentPlayerSystem
{
  public:
    using SentPlayerSystem::SentPlayerSystem;
    std::vector<std::string> m_Prompts;

  protected:
    void _ShowTextDialog(const GUtString& sLabel, TCtUiCBInterFace*, BOOL bModal, const GUtString&,
                         int iMaxLength) override
    {
        m_Prompts.push_back(std::string(sLabel.c_str()) + (bModal ? " modal " : " ") +
                            std::to_string(iMaxLength));
    }
};

class SystemScreenFactory : public ScreenStageFactory
{
  public:
    TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override
    {
        m_pPrompts = new PromptPlayerSystem(p, m_Sent);
        m_pPlayers = m_pPrompts;
        return m_pPrompts;
    }
    PromptPlayerSystem* m_pPrompts = nullptr;
    TCtNewPlayerTipSystem* CreateNewPlayerTipSystem(TCtClient* p) override
    {
        return m_pTips = new TCtNewPlayerTipSystem(p);
    }
    TCtGMToolSystem* CreateGMToolSystem(TCtClient* p, TCtGMToolHost* pHost) override
    {
        m_Tool.m_pStage = pHost;
        return m_pGMTool = new TCtGMToolSystem(p, &m_Tool);
    }

    KeptToolHost m_Tool;
    TCtNewPlayerTipSystem* m_pTips = nullptr;
    TCtGMToolSystem* m_pGMTool = nullptr;
};

class SystemScreenTest : public CharacterScreenTest
{
  protected:
    ScreenStageFactory& StageFactory() override { return m_System; }
    TCtPlayerSystem* Players() { return m_System.m_pPlayers; }
    TCtGameStage& Stage() { return m_pStage->Stage(); }
    bool Said(const std::string& s) const
    {
        for (const std::string& m : m_pUi->m_Messages)
            if (m == s)
                return true;
        return false;
    }

    // A two-column table (id, text) loaded into the given loader.
    static void Fill(GUtTableLoader& table, const std::vector<std::pair<int, std::string>>& rows)
    {
        std::vector<std::string> cells;
        for (const auto& r : rows)
        {
            cells.push_back(std::to_string(r.first));
            cells.push_back(r.second);
        }
        std::unique_ptr<GUtTableListData> pData(MakeTable(0, {static_cast<int>(rows.size()), 2}, cells));
        table.LoadTable(pData.get());
    }

    SystemScreenFactory m_System;
};
} // namespace qmtest
