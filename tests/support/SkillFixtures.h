#pragma once
// Life-skill test helpers: a recording stand-in for what the client's skill system needs of the game stage
// (chat lines, sends, the skill screen), and skill-list rows by their columns.
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "RowWriter.h"

#include <memory>
#include <string>
#include <vector>

class FakeSkillHost : public TCtSkillHost
{
  public:
    struct Sent
    {
        int iTypeID;
        BOOL bGuaranteed;
        std::vector<unsigned char> payload; // as the link writes it
    };
    GUtString GameString(int, const char* pDefault) override { return GUtString(pDefault); }
    void AddMessage(const GUtString& text, int iColour) override
    {
        m_Lines.push_back(text.c_str());
        m_Colours.push_back(iColour);
    }
    BOOL SendToServer(GUtMsg* pMsg, BOOL bGuaranteed) override;
    void RefreshSkillScreen() override { ++m_iRefreshes; }
    void AskAttack(int iFightSkillID) override { m_Calls.push_back("attack " + std::to_string(iFightSkillID)); }
    void AimSkill(int iFightSkillID) override { m_Calls.push_back("aim " + std::to_string(iFightSkillID)); }
    void OpenMakeScreen(int iParam, int iSkillID, int iLevel) override
    {
        m_Calls.push_back("make " + std::to_string(iParam) + " " + std::to_string(iSkillID) + " " + std::to_string(iLevel));
    }
    void OpenRepairScreen(int iParam, int iSkillID, int iLevel) override
    {
        m_Calls.push_back("repair " + std::to_string(iParam) + " " + std::to_string(iSkillID) + " " +
                          std::to_string(iLevel));
    }
    BOOL IsShopScreenVisible() override { return m_bShopVisible; }
    TCtUiOpenRepairShop* GetOpenRepairShopScreen() override { return m_pOpenRepairShop; }
    void ShowLimitOver() override { m_Calls.push_back("limit over"); }
    void LoadShortcuts() override { m_Calls.push_back("load shortcuts"); }
    void OpenShopScreen(int iSkillID, int iLevel, int iMode, int iParam) override
    {
        m_Calls.push_back("shop " + std::to_string(iSkillID) + " " + std::to_string(iLevel) + " " + std::to_string(iMode) +
                          " " + std::to_string(iParam));
    }

    std::vector<std::string> m_Lines;
    std::vector<int> m_Colours;
    std::vector<Sent> m_Sent;
    int m_iRefreshes = 0;
    std::vector<std::string> m_Calls; // screens opened and fighting skills used, in order
    BOOL m_bShopVisible = FALSE;
    TCtUiOpenRepairShop* m_pOpenRepairShop = nullptr;
};

namespace qmtest
{
// Skill-list columns: 1 name, 3 start level, 4 cap, 5 function, 6 group, 7 + j job j, 47-52 the three
// prerequisite pairs, 53 + i level parameters, 133 + i AP costs.
const RowSchema& SkillListSchema();
RowWriter SkillListRow(int iID, int iCap, int iFun, int iGroup, int iJob);
// A job-skill file with all nine tables; the skill list holds the given rows.
std::string JobSkillFile(const std::vector<RowWriter>& skills);
} // namespace qmtest
