#pragma once
// The buy and growth screens inside the edit screens' game stage: an empty plot 7 beside the two houses,
// and the buy question, the information panel and their neighbours looked up by screen id.
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Ui/House/TCtUiHouseInfo.h"
#include "Brookfen/Ui/House/TCtUiHouseQuestion.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtTable.h"
#include "support/HouseEditScreenFixtures.h"
#include "support/TableFixtures.h"

#include <memory>
#include <string>
#include <vector>

namespace qmtest
{
class HouseBuyScreensTest : public HouseEditScreensTest
{
  protected:
    enum
    {
        kEmptyPlot = 7,
    };
    // Size 2 grows 0 -> 1 (boxes change), 1 -> 2 (nothing compared changes), 2 -> 3, the last level.
    void InstallGrowth() override
    {
        auto row = [](int iLv, int iAP, int iInside, int iBox) {
            return housesys::Growth(2, iLv, iAP)
                .Set("inside", iInside)
                .Set("outside", iInside + 1)
                .Set("box", iBox)
                .Set("sell", 1);
        };
        house::InstallHouseSys(m_pWorld->m_Folder.Path() + "/housesys_edit",
                               {row(0, 500, kLimit, 1), row(1, 800, 20, 2), row(2, 900, 20, 2), row(3, 0, 30, 3)});
    }
    void AddWorld() override { house::AddPlot(m_pWorld->m_Region, kEmptyPlot, 800.0f); }
    void Begin(const std::string& sLines)
    {
        ASSERT_NO_FATAL_FAILURE(Start(sLines));
        m_pQuestion = Screen<TCtUiHouseQuestion>(TCtUiHouseQuestion::kScreenID);
        ASSERT_NE(nullptr, m_pQuestion);
        m_pInfo = Screen<TCtUiHouseInfo>(TCTGAMEUISYSTEM_HOUSE_INFO);
        ASSERT_NE(nullptr, m_pInfo);
        ASSERT_NE(nullptr, m_pStage->Get3DControl());
    }
    void TearDown() override
    {
        for (int i : m_vStrings)
            g_GameStringTable.DeleteEntry(i);
        HouseEditScreensTest::TearDown();
    }
    // Game string rows: id, text, id, text...
    void Strings(const std::vector<std::string>& vCells)
    {
        std::unique_ptr<GUtTableListData> pRows(MakeTable(0, {static_cast<int>(vCells.size()) / 2, 2}, vCells));
        ASSERT_TRUE(g_GameStringTable.LoadTable(pRows.get()));
        for (size_t i = 0; i < vCells.size(); i += 2)
            m_vStrings.push_back(std::stoi(vCells[i]));
    }
    bool Locked(const char* pReason) const
    {
        return m_pStage->Get3DControl()->GetLockReasons().count(GUtString(pReason)) == 1;
    }
    // The buy lock answered with result iResult for every request.
    static std::string BuyLockAnswer(int iResult)
    {
        THsMsgAskBuyHouseLockRes res;
        res.m_iResult = iResult;
        return ReplyLine(THsMsgAskBuyHouseLock::GetStaticTypeID(), res);
    }

    TCtUiHouseQuestion* m_pQuestion = nullptr;
    TCtUiHouseInfo* m_pInfo = nullptr;
    std::vector<int> m_vStrings;
};
} // namespace qmtest
