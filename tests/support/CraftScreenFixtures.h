/*
 * Puts a real skill system and the real craft screens on one test stage. CraftStageFactory makes
 * the skill system, and CraftScreenTest fetches it from the stage, hands it a CraftSkillHost and
 * gives it an own player. A test then loads skill, recipe and item rows, sets what the player
 * knows and holds, drives a screen, and reads back row texts and sent message types. The skill and
 * recipe tables are static, so they are released after each test.
 */
#pragma once
// The making, repair, refining and repair-shop screens among the game stage's real screens, with a real skill
// system over job-skill rows written here. What the skill system sends is kept by a recording host, which reaches the
// stage's item system, players and screens as the stage's own host does, and can play a missing stub.
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "Brookfen/Fight/TSsSkillTable.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Ui/Craft/TCtUiGoRepairShop.h"
#include "Brookfen/Ui/Craft/TCtUiMake.h"
#include "Brookfen/Ui/Craft/TCtUiNpcRepair.h"
#include "Brookfen/Ui/Craft/TCtUiOpenRepairShop.h"
#include "Brookfen/Ui/Craft/TCtUiRefine.h"
#include "Brookfen/Ui/Craft/TCtUiRepair.h"
#include "Brookfen/Ui/TCtUiStage.h"
#include "KLib/UI/GUiText.h"
#include "KLib/Utility/GUtTable.h"
#include "support/CharacterScreenFixtures.h"
#include "support/ItemRows.h"
#include "support/RowWriter.h"
#include "support/SkillFixtures.h"
#include "support/SkillWindowFixtures.h"
#include "support/TableFixtures.h"

#include <memory>
#include <string>
#include <vector>

namespace qmtest
{
class CraftSkillHost : public FakeSkillHost
{
  public:
    BOOL SendToServer(GUtMsg* pMsg, BOOL bGuaranteed) override
    {
        // With m_bNoStub set the base class is not called at all, and the caller gets FALSE as the
        // result of the send.
        return m_bNoStub ? FALSE : FakeSkillHost::SendToServer(pMsg, bGuaranteed);
    }
    TIsItemList* GetInventory() override
    {
        TCtGameStage* p = TCtGameStage::GameStage();
        // Looked up afresh on each call, and null when either the stage or its item system is
        // absent.
        return p && p->GetItemSystem() ? &p->GetItemSystem()->GetInventory() : nullptr;
    }
    const TIsItemTableEntry* GetItemRow(int iItemNo) override { return TCtUiStage::ItemRow(iItemNo); }
    TPrPlayer* GetOwnPlayer() override { return TCtUiStage::Me(); }
    TPrPlayer* FindScenePlayer(int iOID) override
    {
        TCtPlayerSystem* p = TCtUiStage::Players();
        return p ? p->GetPlayer(iOID) : nullptr;
    }
    TCtUiMake* GetMakeScreen() override { return Screen<TCtUiMake>(TCtUiMake::kScreenID); }
    TCtUiOpenRepairShop* GetOpenRepairShopScreen() override
    {
        return Screen<TCtUiOpenRepairShop>(TCtUiOpenRepairShop::kScreenID);
    }
    TCtUiGoRepairShop* GetGoRepairShopScreen() override
    {
        return Screen<TCtUiGoRepairShop>(TCtUiGoRepairShop::kScreenID);
    }
    TCtUiRefine* GetRefineScreen() override { return Screen<TCtUiRefine>(TCtUiRefine::kScreenID); }
    TCtUiNpcRepair* GetNpcRepairScreen() override { return Screen<TCtUiNpcRepair>(TCtUiNpcRepair::kScreenID); }
    // As the stage does: shown first, then opened on the recipe.
    void OpenRepairScreen(int iParam, int iSkillID, int iLevel) override
    {
        // The base class's handling comes first, and happens even when no repair screen is found
        // below.
        FakeSkillHost::OpenRepairScreen(iParam, iSkillID, iLevel);
        if (TCtUiRepair* p = Screen<TCtUiRepair>(TCtUiRepair::kScreenID))
        {
            p->Visible(TRUE, TRUE);
            p->Open(iParam, iSkillID, iLevel);
        }
    }
    // Null in three cases: m_pUi not set yet, no screen under that ID, or a screen there of
    // another type.
    template <class T> T* Screen(int iID) { return m_pUi ? dynamic_cast<T*>(m_pUi->Get(iID)) : nullptr; }

    // Borrowed from the fixture, which sets it in SetUp; until then each screen getter returns
    // null.
    TCtGameUiSystem* m_pUi = nullptr;
    BOOL m_bNoStub = FALSE;
};

class CraftStageFactory : public ScreenStageFactory
{
  public:
    TCtSkillSystem* CreateSkillSystem(TCtClient* p) override { return new TCtSkillSystem(p); }
};

// A recipe row (table 3 of the job-skill file) that passes the row checks: make type 0, no inputs yet.
inline RowWriter RecipeRow(int iID, const std::string& sName = "Recipe")
{
    // Cells 5 to 19 are left for Output and 20 to 31 for Input, between the cells set here.
    RowWriter r(Keyed(TSsSkillTable6Entry::CELL_COUNT));
    r.Id(iID).Set(1, sName).Set(3, "-1").Set(4, "1").Set(32, "0").Set(33, "0").Set(34, "0");
    return r;
}
inline RowWriter& Output(RowWriter& r, int iSlot, int iItemNo, int iAmount, double fProbability = 0.0)
{
    // Three cells a slot: slot 1 fills cells 8, 9 and 10. Slot 4 ends at cell 19, so slot 5 would
    // overwrite the first input. The same row is returned, so calls can be nested, but the
    // innermost needs a named row.
    return r.Set(5 + 3 * iSlot, std::to_string(iItemNo))
        .Set(6 + 3 * iSlot, std::to_string(iAmount))
        .Set(7 + 3 * iSlot, RowWriter::Number(fProbability));
}
// Amount 0 is a tool.
inline RowWriter& Input(RowWriter& r, int iSlot, int iItemNo, int iAmount)
{
    // Two cells a slot: slot 2 fills cells 24 and 25. Slot 5 ends at cell 31; slot 6 would
    // overwrite cells that RecipeRow has set.
    return r.Set(20 + 2 * iSlot, std::to_string(iItemNo)).Set(21 + 2 * iSlot, std::to_string(iAmount));
}

class CraftScreenTest : public ScreenStageTest<CraftStageFactory>
{
  protected:
    enum
    {
        kOwnOID = 5,
        // Given both to the player in SetUp and to the rows written by Skills, so that the two
        // agree.
        kJob = 2,
    };
    void SetUp() override
    {
        ScreenStageTest::SetUp();
        m_pSkills = m_pStage->Stage().GetSkillSystem();
        // A failed assertion leaves SetUp here, before the host and the player are set.
        ASSERT_NE(nullptr, m_pSkills);
        m_Host.m_pUi = m_pUi.get();
        // The skill system is given a plain pointer; the host is a member of the fixture, so it
        // still exists while TearDown runs.
        m_pSkills->SetHost(&m_Host);
        m_pMe = AddMe(kOwnOID, {}, 0);
        m_pMe->GetAppearanceAttrObj()->m_iHPPercent = 31;
        m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[1] = kJob;
        m_pSkills->SetPlayer(m_pMe);
    }
    void TearDown() override
    {
        // The stage is taken down while the tables still exist; they are released afterwards, or
        // one test's rows would still be there for the next.
        ScreenStageTest::TearDown();
        TSsSkillSystem::ReleaseTables();
    }
    // Skill rows of the own job: each with its level parameters in order.
    void Skills(const std::vector<std::pair<int, std::vector<int>>>& skills, int iFun)
    {
        std::vector<RowWriter> rows;
        for (const auto& s : skills)
        {
            // The number of parameters is passed on to the row as well. The entry {7, {10, 20}}
            // makes a row for skill 7 with 2 parameters, "10" in cell 53 and "20" in cell 54.
            RowWriter r = SkillListRow(s.first, (int)s.second.size(), iFun, 0, kJob);
            for (size_t i = 0; i < s.second.size(); ++i)
                r.Set(53 + (int)i, std::to_string(s.second[i]));
            rows.push_back(r);
        }
        LoadRows(TSsSkillSystem::ms_pSkillTable, rows);
    }
    void Recipes(const std::vector<RowWriter>& rows) { LoadRows(TSsSkillSystem::ms_pSkillTable6, rows); }
    void Items(const std::vector<RowWriter>& rows)
    {
        std::unique_ptr<GUtTableListData> pRows(MakeRowTable(0, rows));
        // A failed load ends only this helper; the test that called it carries on, marked as
        // failed.
        ASSERT_TRUE(m_pStage->Data().m_ItemTable.LoadTable(pRows.get()));
    }
    static RowWriter Item(int iItemNo, const std::string& sName, int iPart = 0, int iLevel = 1)
    {
        // ValidItem fills in the rest of the row, so a test names just the fields it cares about.
        return ValidItem(iItemNo).Set("m_sName", sName).Set("m_iPart", iPart).Set("m_iItemLV", iLevel);
    }
    void Learn(int iSlot, int iSkillID, int iLevel)
    {
        m_pMe->PrSkill(iSlot, iSkillID);
        m_pMe->PrSkillLv(iSlot, iLevel);
    }
    void SetAPAndMoney(int iAP, int iMoney)
    {
        // Entry 4 of the player-only attributes holds the AP and entry 7 the money, the same entry
        // that Money writes alone.
        m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[4] = iAP;
        m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[7] = iMoney;
    }
    TIsItemList& Inventory() { return m_Factory.m_pItems->GetInventory(); }
    void Hold(int iItemID, int iItemNo, int iCount, int iEnduring = 0, int iRefine = 0)
    {
        // Appends a record without looking for an equal one, so two calls with the same iItemID
        // leave two records. iItemNo should match a row given to Items if the screen is to find
        // it.
        TIsItemRecord r;
        r.m_iUniqueID = iItemID;
        r.m_iItemNo = iItemNo;
        r.m_iCount = iCount;
        r.m_iEnduring = iEnduring;
        r.m_iRefine = iRefine;
        Inventory().push_back(r);
    }
    // An item row of the part, level and maximum durability (65535: none).
    static RowWriter Equipment(int iItemNo, const std::string& sName, int iPart, int iLevel, int iMaxEnduring)
    {
        return Item(iItemNo, sName, iPart, iLevel).Set("m_iMaxEnduring", iMaxEnduring);
    }
    void Money(int iMoney) { m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[7] = iMoney; }
    static std::vector<std::string> Rows(const TCtUiItemListScreen& s)
    {
        std::vector<std::string> v;
        for (int i = 0; i < s.GetRowCount(); ++i)
            v.push_back(s.GetRow(i)->Text().c_str());
        return v;
    }
    std::vector<int> SentIDs() const
    {
        // Message types in the order they were kept, for comparing a whole exchange at once.
        std::vector<int> v;
        for (const auto& s : m_Host.m_Sent)
            v.push_back(s.iTypeID);
        return v;
    }
    // A missing control gives a text that fails the comparison instead of a crash.
    static std::string Text(const GUiText* p) { return p ? p->Text().c_str() : "(none)"; }
    static std::string Sys(const char* pUtf8) { return SystemText(pUtf8).c_str(); }
    static bool Orange(const GUiView* p) { return p->Font().Color() == GUiColor(250, 100, 0); }

    CraftSkillHost m_Host;
    TCtSkillSystem* m_pSkills = nullptr;
    TCtMe* m_pMe = nullptr;
};
} // namespace qmtest
