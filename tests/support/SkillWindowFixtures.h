#pragma once
// The skill window among the game stage's real screens, with real skill, item and fighting systems over
// small job-skill, SKILL1-4 and synergy rows. What the skill system sends is kept by a recording host; the
// item system takes its item rows and item skills from the test.
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "Brookfen/Fight/TFsFightingSystem.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Fight/TSsSkillTable.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Ui/Character/TCtUiSkill.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/Utility/GUtTable.h"
#include "Brookfen/Client/TCtMain.h"
#include "support/CharacterScreenFixtures.h"
#include "support/RowWriter.h"
#include "support/SkillFixtures.h"
#include "support/TableFixtures.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qmtest
{
// The item system with test item rows, extra fighting rows and the item skills it starts.
class SkillScreenItemSystem : public TCtItemSystem
{
  public:
    explicit SkillScreenItemSystem(GDsApp* p) : TCtItemSystem(p) {}
    std::map<int, TIsItemTableEntry> m_Rows;
    // Rows the fighting table lacks, for skills a worn item names.
    std::map<int, TFsSkillTable1Entry> m_ExtraSkills;
    std::vector<std::string> m_Started;

  protected:
    const TIsItemTableEntry* _ItemRow(int i) override
    {
        auto it = m_Rows.find(i);
        return it == m_Rows.end() ? nullptr : &it->second;
    }
    const TFsSkillTable1Entry* _SkillRow(int i) override
    {
        auto it = m_ExtraSkills.find(i);
        if (it != m_ExtraSkills.end())
            return &it->second;
        return TFsFightingSystem::ms_pSkillTable1 ? TFsFightingSystem::ms_pSkillTable1->Find(i) : nullptr;
    }
    void _StartItemSkill(int i, BOOL bAtOnce) override
    {
        m_Started.push_back(std::to_string(i) + (bAtOnce ? " now" : " aimed"));
    }
};

class SkillScreenFactory : public ScreenStageFactory
{
  public:
    TCtSkillSystem* CreateSkillSystem(TCtClient* p) override { return new TCtSkillSystem(p); }
    TCtFightingSystem* CreateFightingSystem(TCtClient* p) override { return new TCtFightingSystem(p); }
    TCtItemSystem* CreateItemSystem(TCtClient* p) override { return m_pSkillItems = new SkillScreenItemSystem(p); }
    SkillScreenItemSystem* m_pSkillItems = nullptr;
};

template <class Table> void LoadRows(Table*& pTable, const std::vector<RowWriter>& rows)
{
    delete pTable;
    pTable = new Table;
    std::unique_ptr<GUtTableListData> pData(MakeRowTable(0, rows));
    pTable->LoadTable(pData.get());
}

// A SKILL1 row that passes the row checks: an active skill of attack type 1, cast type 1, target type 5,
// both forms.
inline RowWriter Skill1Row(int iID)
{
    RowWriter r(Keyed(TFsSkillTable1Entry::CELL_COUNT));
    r.Id(iID).Set(1, "Fight" + std::to_string(iID)).Set(2, "icon" + std::to_string(iID));
    r.Set(5, "1").Set(6, "2").Set(7, "2").Set(9, "1").Set(10, "1").Set(24, "5").Set(47, "1");
    r.Set(23, "1").Set(14, "0");
    return r;
}
inline RowWriter Skill2Row(int iID)
{
    RowWriter r(Keyed(TFsSkillTable2Entry::CELL_COUNT));
    r.Id(iID);
    return r;
}
inline RowWriter Skill3Row(int iID)
{
    RowWriter r(Keyed(TFsSkillTable3Entry::CELL_COUNT));
    r.Id(iID).Set(13, "1-2");
    return r;
}
// Every rate of SKILL4 neutral ("%100" is the rate 1.0).
inline RowWriter Skill4Row(int iID)
{
    RowWriter r(Keyed(TFsSkillTable4Entry::CELL_COUNT));
    r.Id(iID);
    for (int c = 9; c <= 27; ++c)
        r.Set(c, "%100");
    return r;
}

class SkillWindowTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        g_iResolutionX = 1024;
        g_iResolutionY = 768;
        m_pUi = std::make_unique<MessageUiSystem>(1024, 768);
        m_pStage = std::make_unique<StageOverUi>(*m_pUi, &m_Factory);
        m_pUi->CreateAllUI(0);
        m_pUi->CreateAllUI(1);
        m_pWindow = dynamic_cast<TCtUiSkill*>(m_pUi->Get(TCtUiSkill::kScreenID));
        ASSERT_NE(nullptr, m_pWindow);
        m_pSkills = m_pStage->Stage().GetSkillSystem();
        ASSERT_NE(nullptr, m_pSkills);
        m_pSkills->SetHost(&m_Host);
        m_pMe = new TCtMe();
        m_pMe->GetAppearanceAttrObj()->m_iPlayerOID = 5;
        m_pMe->GetAppearanceAttrObj()->m_iHPPercent = 31;
        m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[1] = kJob;
        m_pMe->GetPersonalAttrObj()->m_iBasicAttr[0] = 50;
        m_Factory.m_pPlayers->SetMe(m_pMe);
        m_pStage->Data().m_iOID = 5;
        m_pSkills->SetPlayer(m_pMe);
    }
    void TearDown() override
    {
        for (int i : m_vStrings)
            g_GameStringTable.DeleteEntry(i);
        m_pStage.reset();
        m_pUi.reset();
        TSsSkillSystem::ReleaseTables();
        TFsFightingSystem::ReleaseTables();
        g_iResolutionX = m_iSavedX;
        g_iResolutionY = m_iSavedY;
        UiFixture::TearDown();
    }

    enum
    {
        kJob = 2
    };
    // A job-skill row of the own job; level L grants SKILL1 id iFirstParam + L - 1 and costs 10 L AP.
    static RowWriter JobSkill(int iID, int iCap, int iFun, int iGroup = 0, int iFirstParam = 1001)
    {
        RowWriter r = SkillListRow(iID, iCap, iFun, iGroup, kJob);
        for (int i = 0; i < iCap; ++i)
            r.Set(53 + i, std::to_string(iFirstParam + i));
        return r;
    }
    // The job-skill table and the job's base slot count.
    void LoadJobSkills(const std::vector<RowWriter>& rows, int iBaseSlots)
    {
        LoadRows(TSsSkillSystem::ms_pSkillTable, rows);
        RowWriter max(Keyed(TSsSkillTableMaxSkillEntry::CELL_COUNT));
        max.Id(kJob).Set(1, std::to_string(iBaseSlots));
        LoadRows(TSsSkillSystem::ms_pSkillTableMaxSkill, {max});
    }
    void Learn(int iSlot, int iSkillID, int iLevel)
    {
        m_pMe->PrSkill(iSlot, iSkillID);
        m_pMe->PrSkillLv(iSlot, iLevel);
    }
    void Strings(const std::vector<std::string>& vCells)
    {
        std::unique_ptr<GUtTableListData> pRows(MakeTable(0, {static_cast<int>(vCells.size()) / 2, 2}, vCells));
        ASSERT_TRUE(g_GameStringTable.LoadTable(pRows.get()));
        for (size_t i = 0; i < vCells.size(); i += 2)
            m_vStrings.push_back(std::stoi(vCells[i]));
    }
    int Click(GUiObject* p) { return m_pWindow->OnLClick(p); }
    static std::string Text(const GUiText* p) { return p ? p->Text().c_str() : "(none)"; }
    static std::vector<std::string> Lines(GUiMessageBoardEx* p)
    {
        std::vector<std::string> v;
        for (int i = 0; i < p->CurMessageSize(); ++i)
            v.push_back(p->GetMessageString(i)->c_str());
        return v;
    }
    std::vector<int> SentIDs() const
    {
        std::vector<int> v;
        for (const auto& s : m_Host.m_Sent)
            v.push_back(s.iTypeID);
        return v;
    }

    SkillScreenFactory m_Factory;
    FakeSkillHost m_Host;
    std::unique_ptr<MessageUiSystem> m_pUi;
    std::unique_ptr<StageOverUi> m_pStage;
    TCtUiSkill* m_pWindow = nullptr;
    TCtSkillSystem* m_pSkills = nullptr;
    TCtMe* m_pMe = nullptr;
    std::vector<int> m_vStrings;
    int m_iSavedX = g_iResolutionX;
    int m_iSavedY = g_iResolutionY;
};
} // namespace qmtest
