#pragma once
// The repair and refining screens among the game stage's real screens, with real skill and item systems:
// item, recipe, refine and npcrepair rows written by the test, an inventory filled record by record, and
// what the skill system sends kept by a host that also hands the skill system the stage's screens.
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "Brookfen/Fight/TSsSkillTable.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Ui/Craft/TCtUiNpcRepair.h"
#include "Brookfen/Ui/Craft/TCtUiRefine.h"
#include "Brookfen/Ui/Craft/TCtUiRepair.h"
#include "KLib/UI/GUiText.h"
#include "KLib/Utility/GUtTable.h"
#include "support/CharacterScreenFixtures.h"
#include "support/ItemRows.h"
#include "support/RowWriter.h"
#include "support/SkillFixtures.h"
#include "support/SkillWindowFixtures.h"

#include <string>
#include <vector>

namespace qmtest
{
class CraftSkillHost : public FakeSkillHost
{
  public:
    TIsItemList* GetInventory() override { return m_pItems ? &m_pItems->GetInventory() : nullptr; }
    const TIsItemTableEntry* GetItemRow(int iItemNo) override
    {
        TIsItemTable* p = GetItemTable();
        return p ? p->Find(iItemNo) : nullptr;
    }
    TCtUiRefine* GetRefineScreen() override
    {
        return m_pUi ? dynamic_cast<TCtUiRefine*>(m_pUi->Get(TCtUiRefine::kScreenID)) : nullptr;
    }
    TCtUiNpcRepair* GetNpcRepairScreen() override
    {
        return m_pUi ? dynamic_cast<TCtUiNpcRepair*>(m_pUi->Get(TCtUiNpcRepair::kScreenID)) : nullptr;
    }
    // As the stage does: shown first, then opened on the recipe.
    void OpenRepairScreen(int iParam, int iSkillID, int iLevel) override
    {
        FakeSkillHost::OpenRepairScreen(iParam, iSkillID, iLevel);
        if (auto* p = m_pUi ? dynamic_cast<TCtUiRepair*>(m_pUi->Get(TCtUiRepair::kScreenID)) : nullptr)
        {
            p->Visible(TRUE, TRUE);
            p->Open(iParam, iSkillID, iLevel);
        }
    }
    TCtGameUiSystem* m_pUi = nullptr;
    TCtItemSystem* m_pItems = nullptr;
};

class CraftScreenFactory : public ScreenStageFactory
{
  public:
    TCtSkillSystem* CreateSkillSystem(TCtClient* p) override { return new TCtSkillSystem(p); }
};

class CraftScreenTest : public ScreenStageTest<CraftScreenFactory>
{
  protected:
    enum
    {
        kOwnID = 5002,
    };
    void SetUp() override
    {
        ScreenStageTest::SetUp();
        m_pSkills = m_pStage->Stage().GetSkillSystem();
        ASSERT_NE(nullptr, m_pSkills);
        m_Host.m_pUi = m_pUi.get();
        m_Host.m_pItems = m_Factory.m_pItems;
        m_pSkills->SetHost(&m_Host);
        m_pMe = AddMe(kOwnID, {0, 0, 0, 0, 0, 0}, 0);
        m_pSkills->SetPlayer(m_pMe);
    }
    void TearDown() override
    {
        TSsSkillSystem::ReleaseTables();
        ScreenStageTest::TearDown();
    }
    void ItemRows(const std::vector<RowWriter>& rows)
    {
        std::unique_ptr<GUtTableListData> p(MakeRowTable(0, rows));
        ASSERT_TRUE(m_pStage->Data().m_ItemTable.LoadTable(p.get()));
    }
    // An item row of the part, level and maximum durability (65535: none).
    static RowWriter Equipment(int iItemNo, const std::string& sName, int iPart, int iLevel, int iMaxEnduring)
    {
        return ValidItem(iItemNo)
            .Set("m_sName", sName)
            .Set("m_iPart", iPart)
            .Set("m_iItemLV", iLevel)
            .Set("m_iMaxEnduring", iMaxEnduring);
    }
    TIsItemRecord& Own(int iItemID, int iItemNo, int iEnduring = 0, int iRefine = 0, int iCount = 1)
    {
        TIsItemRecord r;
        r.m_iUniqueID = iItemID;
        r.m_iItemNo = iItemNo;
        r.m_iEnduring = iEnduring;
        r.m_iRefine = iRefine;
        r.m_iCount = iCount;
        TIsItemList& inventory = m_Factory.m_pItems->GetInventory();
        inventory.push_back(r);
        return inventory.back();
    }
    void Money(int iMoney) { m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[7] = iMoney; }
    static std::vector<std::string> Rows(const TCtUiItemListScreen& s)
    {
        std::vector<std::string> v;
        for (int i = 0; i < s.GetRowCount(); ++i)
            v.push_back(s.GetRow(i)->Text().c_str());
        return v;
    }
    static bool IsHighlighted(const GUiText* p) { return p->Font().Color() == GUiColor(250, 100, 0); }
    static std::string Text(const GUiText* p) { return p->Text().c_str(); }
    std::vector<int> SentIDs() const
    {
        std::vector<int> v;
        for (const auto& s : m_Host.m_Sent)
            v.push_back(s.iTypeID);
        return v;
    }
    template <class T> T& Ui() { return *Screen<T>(T::kScreenID); }

    CraftSkillHost m_Host;
    TCtSkillSystem* m_pSkills = nullptr;
    TCtMe* m_pMe = nullptr;
};
} // namespace qmtest
