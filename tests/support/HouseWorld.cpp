/*
 * Builds a small housing world from generated tables and a bare region, so that house code runs
 * without game data on disk. HouseWorld points the global common data at its own, loads three
 * items, installs the style table and hands the region with one interior space to the space
 * manager; its destructor undoes these global steps. TestHouse and TestItem replace model loading
 * by models with numbered parts. Because the state is global, worlds that overlap must be
 * destroyed in reverse order of creation.
 */
#include "support/HouseWorld.h"

#include <fstream>

#include "Brookfen/House/THouseSpaceManager.h"
#include "Brookfen/House/THsBuildAreaSystem.h"
#include "Brookfen/House/THsHouseInfo.h"
#include "KLib/Utility/GUtTable.h"
#include "WLib/MSnGhost.h"
#include "WLib/MSnObjPtrListData.h"
#include "WLib/MSnObjectListData.h"
#include "support/HouseSysRows.h"
#include "support/ItemRows.h"
#include "support/RowWriter.h"

namespace qmtest::house
{
namespace
{
// Loads nothing: takes the scene's name as a loaded scene would.
class SceneSpace : public MSnSpace
{
  public:
    SceneSpace() : MSnSpace(0, MCLSNUM_SPACE) {}
    // Returns 1 as a successful load does, without opening the path.
    int LoadSPS(const char* pPath, BOOL, BOOL, BOOL, BOOL, const char*) override
    {
        SetSceneName(pPath);
        return 1;
    }
};
} // namespace

namespace
{
// One part, numbered from the model's serial.
class PartsModel : public TCtItem
{
  public:
    // Takes the next number of a counter shared by all models: 5000, then 5001. The counter does
    // not restart between tests, so compare with m_iPart rather than with a fixed number.
    PartsModel() : m_iPart(s_iNext++) {}
    void GetModelParts(std::vector<int>& ids) const override { ids.push_back(m_iPart); }
    int m_iPart;
    static int s_iNext;
};
int PartsModel::s_iNext = 5000;
} // namespace

TCtItem* TestItem::_CreateModel(int iSpaceID)
{
    auto* p = new PartsModel();
    const float afPos[3] = {0.0f, 0.0f, 0.0f};
    p->LoadModel("chair", iSpaceID, afPos, FALSE, TRUE, TRUE, 0);
    // Shown as in the world, so that its parts count for picks.
    if (p->GetModel())
        p->GetModel()->Show(TRUE, -1, 2);
    return p;
}

// The file is noted before the base class tries to load it, so failed loads are listed too. The
// base's result is passed on unchanged.
int TestHouse::_LoadModel(TCtItem& model, const GUtString& sFile, int iSpaceID, const float* pfPos, BOOL bCreature)
{
    m_vLoads.emplace_back(sFile.c_str(), bCreature);
    const int iResult = TCtHouse::_LoadModel(model, sFile, iSpaceID, pfPos, bCreature);
    if (model.GetModel())
        model.GetModel()->Show(TRUE, -1, 2);
    return iResult;
}

// Makes a TestItem so that the house's furniture gets its model from TestItem::_CreateModel.
TCtHouseItem* TestHouse::_NewItem(const THsHouseItemRecord& r)
{
    return new TestItem(r.iItemTypeID, r.iRefine, r.iPosX, r.iPosY, r.iPosZ, r.iDirection);
}

// The first entry for the player counts; a player without one has account -1.
int TestHouse::_AccountOf(const TPrPlayer* p)
{
    for (auto& entry : m_vAccounts)
        if (entry.first == p)
            return entry.second;
    return -1;
}

THsHouseItemRecord ItemRecord(int iItemNo, int iIndex, int iX, int iY, int iZ)
{
    THsHouseItemRecord r;
    r.iItemTypeID = iItemNo;
    r.m_iItemIndex = iIndex;
    r.iPosX = iX;
    r.iPosY = iY;
    r.iPosZ = iZ;
    r.m_iUseRightLevel = 1;
    return r;
}

// The three parameters are the plot's index, the number 1000 and the size kSize; the kind marks
// the ghost as a build area. Give each plot in a region its own index and X.
void AddPlot(MSnSpace& region, int iIndex, float fX)
{
    const float afPos[3] = {fX, 20.0f, 0.0f}, afFace[3] = {1.0f, 0.0f, 0.0f}, afUp[3] = {0.0f, 0.0f, 1.0f};
    auto* pGhost = new MSnGhost(&region, afPos, afFace, afUp, FALSE);
    MSnGhostListData record;
    record.m_iGhostType = THsBuildAreaSystem::kBuildAreaKind;
    record.m_iParam[0] = iIndex;
    record.m_iParam[1] = 1000;
    record.m_iParam[2] = kSize;
    pGhost->SetGhostWords(&record);
    region.AddToClassList(new MSnObjPtrListData(pGhost, TRUE));
}

// Writes the nine blocks 0 to 8 into one file and installs the table read from it, in place of the
// one before. An empty vUpdate is replaced by the row (2, 11, 1), while an empty vGrowth leaves
// block 7 without rows.
void InstallHouseSys(const std::string& sPath, const std::vector<RowWriter>& vGrowth,
                     const std::vector<RowWriter>& vUpdate)
{
    using namespace qmtest::housesys;
    std::string s;
    s += TabRows(0, {Sys(2, "land2a", "land2b")});
    s += TabRows(1, {General(2005, 50), General(2006, 60)});
    // Style 2006 differs from 2005 here and below: its "name1" cell is emptied, and it has no rows
    // in blocks 3, 5 and 8.
    s += TabRows(2, {Outside(2005, 8, 6), Outside(2006, 8, 6).Set("name1", "")});
    s += TabRows(3, {Block(2005, 4, 0)});
    s += TabRows(4, {Inside(2005, 12, 10, "hin2005"), Inside(2006, 12, 10, "hin2006")});
    s += TabRows(5, {Block(2005, 1, 0)});
    s += TabRows(6, vUpdate.empty() ? std::vector<RowWriter>{Update(2, 11, 1)} : vUpdate);
    s += TabRows(7, vGrowth);
    s += TabRows(8, {Color(2005, 1, 10)});
    // The stream is a temporary, so the file is complete and closed before the next line reads it.
    std::ofstream(sPath + ".tab", std::ios::binary) << s;
    THsHouseStyleInfoSys::Install(std::make_unique<THsHouseStyleInfoSys>(sPath.c_str()));
}

HouseWorld::HouseWorld() : m_pOld(g_pCommonData)
{
    // Comes before the tables and spaces are set up, so that code reading the global meanwhile
    // finds this world's data.
    g_pCommonData = &m_Data;
    std::vector<RowWriter> rows = {
        ValidItem(kChair).Set("m_iHsX", 2).Set("m_iHsY", 1).Set("m_iHsZ", 4).Set("m_iHsLockNum", 7).Set(
            "m_iHsSpFunction", 2),
        ValidItem(kOddKind).Set("m_iHsX", 1).Set("m_iHsY", 1).Set("m_iHsZ", 1).Set("m_iHsLockNum", 5),
        ValidItem(kLamp).Set("m_iHsX", 1).Set("m_iHsY", 1).Set("m_iHsZ", 2).Set("m_iHsLockNum", 3).Set(
            "m_sText5", "lampmod"),
    };
    std::unique_ptr<GUtTableListData> pRows(MakeRowTable(0, rows));
    m_Data.m_ItemTable.LoadTable(pRows.get());
    // The table refuses a kind above 3; a row changed afterwards still has one.
    static_cast<TIsItemTableEntry*>(m_Data.m_ItemTable.FindEntry(kOddKind))->m_iHsSpFunction = 7;

    InstallHouseSys(m_Folder.Path() + "/housesys", {qmtest::housesys::Growth(2, 1, 500)});

    // The interior space is named and listed in the region before InitialSpace, so the manager is
    // given a region that already holds it.
    m_pInside = new SceneSpace;
    m_pInside->ParentNode(&m_Region, false, 1, TRUE);
    m_pInside->SetSceneName("h2a");
    m_Region.AddToClassList(new MSnObjPtrListData(m_pInside, TRUE));
    THouseSpaceManager::Inst()->InitialSpace(&m_Region);
}

// The body runs before the members are destroyed, so the manager lets go of the region and the
// global pointer is set back while both targets still exist.
HouseWorld::~HouseWorld()
{
    THouseSpaceManager::Inst()->InitialSpace(nullptr);
    THsHouseStyleInfoSys::Release();
    g_pCommonData = m_pOld;
}
} // namespace qmtest::house
