#pragma once
// The house update window and its confirmation inside the buy screens' game stage: house 3 is the own
// player's, region 17's scene-file row names city 11, and size 2 has an update row in cities 11 (300 AP or
// two chairs), 12 (300 AP, no material) and 13 (a material item the item table does not know).
#include "Brookfen/Data/TSnSceneFNTable.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Ui/House/TCtUiHouseUpdate.h"
#include "Brookfen/Ui/House/TCtUiHouseUpdateConfirm.h"
#include "Brookfen/Ui/Social/TCtUiMsgBoard.h"
#include "support/HouseBuyScreenFixtures.h"

#include <string>
#include <utility>
#include <vector>

namespace qmtest
{
class HouseUpdateScreensTest : public HouseBuyScreensTest
{
  protected:
    enum
    {
        kCity = 11,
        kCityWithoutMaterial = 12,
        kCityOfUnknownItem = 13,
        kUnknownItem = 4242,
        kAPCost = 300,
        kMaterialCount = 2,
    };
    void InstallGrowth() override
    {
        auto update = [](int iCity, int iItem, int iCount) {
            return housesys::Update(2, iCity, 0).Set("v", 4, kAPCost).Set("v", 5, iItem).Set("v", 6, iCount);
        };
        house::InstallHouseSys(m_pWorld->m_Folder.Path() + "/housesys_update",
                               {housesys::Growth(2, 0, 500), housesys::Growth(2, 1, 0)},
                               {update(kCity, house::kChair, kMaterialCount), update(kCityWithoutMaterial, 0, 0),
                                update(kCityOfUnknownItem, kUnknownItem, 3)});
    }
    // The scene-file row's city column.
    void EditSceneRow(std::vector<std::string>& vCells) override { vCells[41] = std::to_string(kCity); }
    void Begin()
    {
        ASSERT_NO_FATAL_FAILURE(HouseBuyScreensTest::Begin(""));
        m_pUpdate = Screen<TCtUiHouseUpdate>(TCtUiHouseUpdate::kScreenID);
        ASSERT_NE(nullptr, m_pUpdate);
        m_pConfirm = Screen<TCtUiHouseUpdateConfirm>(TCtUiHouseUpdateConfirm::kScreenID);
        ASSERT_NE(nullptr, m_pConfirm);
        House(3)->SetOwner(kOwnID, kAccount, GUtString("Hero"));
    }
    void SetCity(int iCity) { m_Data.GetSceneFNEntry(m_Data.m_iRegionID)->m_iValue7 = iCity; }
    void SetAP(int iAP) { m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[4] = iAP; }
    void SetMaterial(int iCount)
    {
        TIsItemList& bag = m_pStage->GetItemSystem()->GetInventory();
        bag.clear();
        TIsItemRecord r;
        r.m_iItemNo = house::kChair;
        r.m_iCount = iCount;
        if (iCount > 0)
            bag.push_back(r);
    }
    // The house menu's update entry for house 3.
    void AskUpdate()
    {
        m_pHouses->AskUpdateHouseUI(3);
        ASSERT_TRUE(m_pUpdate->IsOpened());
    }
    bool Picking() const { return m_pStage->Get3DControl()->IsPickEnabled() != 0; }
    // The chat board's lines with their kinds.
    std::vector<std::pair<std::string, int>> Board() const
    {
        std::vector<std::pair<std::string, int>> v;
        GUiMessageBoardEx* pList = m_pUI->GetMessageBoard()->GetMessageList();
        for (GUiMessageListDataEx* p = pList->GetFirstMessageListData(); p; p = pList->GetNextMessageListData())
            v.emplace_back(p->m_pMessage ? p->m_pMessage->c_str() : "", p->m_iFontID);
        return v;
    }
    int Requests(int iUpgrade) const
    {
        return Count("region recv 11623 house=3 upgrade=" + std::to_string(iUpgrade));
    }

    TCtUiHouseUpdate* m_pUpdate = nullptr;
    TCtUiHouseUpdateConfirm* m_pConfirm = nullptr;
};
} // namespace qmtest
