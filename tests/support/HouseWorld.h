#pragma once
// A small housing world for the client house tests: a region space with one "h2" interior sub-space, a
// "housesys" of our own (size 2, style 5 with a plain and a creature model and a colour, style 6 with a
// creature model only; blocks at yard cells x 4, y 2-4), three item rows and house items whose models are
// plain test models.
#include <memory>
#include <string>
#include <vector>

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/House/TCtHouse.h"
#include "Brookfen/House/TCtHouseItem.h"
#include "Brookfen/Item/TCtItem.h"
#include "WLib/MSnSpace.h"
#include "support/LogCapture.h"
#include "support/RowWriter.h"
#include "support/TempFolder.h"

namespace qmtest::house
{
enum
{
    kChair = 1000, // 2 x 1 x 4, 7 points, kind 2
    kOddKind = 1001, // kind 7
    kLamp = 1002,    // 1 x 1 x 2, 3 points, kind 0, script "lampmod"
    kInsideKey = 3 << 24, // the first "h2" sub-space
    kSize = 2,
    kStyle = 5,
    kCreatureStyle = 6,
};

// A house item whose model is a plain test model.
class TestItem : public TCtHouseItem
{
  public:
    using TCtHouseItem::TCtHouseItem;
    std::vector<int> m_vEffectIDs;
    // The desk view its tip goes to; none by default.
    TCtUiDeskView* m_pDeskView = nullptr;

  protected:
    TCtItem* _CreateModel(int iSpaceID) override;
    TCtUiDeskView* _DeskView() override { return m_pDeskView; }
    int _AddEffect(int iID, const char*, int) override
    {
        m_vEffectIDs.push_back(iID);
        return iID == -1 ? 41 : iID;
    }
};

// A house whose loads are recorded, whose items are TestItems and whose accounts are given by id.
class TestHouse : public TCtHouse
{
  public:
    TestHouse(int iSize = kSize, int iStyle = kStyle, int iID = 7) : TCtHouse(iSize, iStyle, iID, 0, -1) {}
    std::vector<std::pair<std::string, BOOL>> m_vLoads;
    const TPrPlayer* m_pMe = nullptr;
    std::vector<std::pair<const TPrPlayer*, int>> m_vAccounts;
    BOOL m_bFriendHouse = FALSE;

  protected:
    int _LoadModel(TCtItem& model, const GUtString& sFile, int iSpaceID, const float* pfPos,
                   BOOL bCreature) override;
    TCtHouseItem* _NewItem(const THsHouseItemRecord& r) override;
    TPrPlayer* _Me() override { return const_cast<TPrPlayer*>(m_pMe); }
    TPrPlayer* _FindPlayer(int) override { return nullptr; }
    int _AccountOf(const TPrPlayer* p) override;
    BOOL _IsFriendHouse() override { return m_bFriendHouse; }
};

THsHouseItemRecord ItemRecord(int iItemNo, int iIndex, int iX, int iY, int iZ = 0);
// The world's "housesys" tables with these growth rows (and update rows, when given), written at the
// path and installed.
void InstallHouseSys(const std::string& sPath, const std::vector<RowWriter>& vGrowth,
                     const std::vector<RowWriter>& vUpdate = {});
// A build-area marker of size kSize at (fX, 20, 0), facing +x.
void AddPlot(MSnSpace& region, int iIndex, float fX);

class HouseWorld
{
  public:
    HouseWorld();
    ~HouseWorld();

    LogCapture m_Log;
    TempFolder m_Folder;
    TCtCommonData m_Data;
    TCtCommonData* m_pOld;
    MSnSpace m_Region;
    MSnSpace* m_pInside;
};
} // namespace qmtest::house
