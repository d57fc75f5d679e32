/*
 * Builds and runs a house: two placement grids, the people with rights in it, and its style.
 * InitInside and InitOutside go through _MakeContainer, which finds the scene space by key, sizes
 * a grid from the style, hangs it under the space and fills in the blocks. The house owns its
 * containers, and a container owns its items and blocks, so rebuilding a side discards everything
 * placed there. The item count is kept by hand beside the item map, and the two must change
 * together.
 */
#include "Brookfen/House/THsHouse.h"

#include <cstring>

#include "Brookfen/House/THouseSpaceManager.h"
#include "Brookfen/House/THsHouseInfo.h"
#include "Brookfen/House/THsHouseItem.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtR250.h"
#include "WLib/MSnSpace.h"

namespace
{
const char* const kSourcePath = "Brookfen/House/THsHouse.cpp";

// Scene names from the style table load inside the scene folder only: no "..", separator or drive.
bool IsPlainSceneName(const char* p)
{
    // Two dots in a row refuse the name wherever they stand, so "a..b" fails as well as "../a". A
    // null name is refused too.
    return p && !std::strstr(p, "..") && !std::strpbrk(p, "/\\:");
}
} // namespace

THsHouseContainer::THsHouseContainer(int iSpaceIndex, float fX, float fY, float fZ, float fCellXY,
                                     float fCellZ, int iXLen, int iYLen, int iZLen)
    : TGridSpace(iXLen, iYLen, iZLen), TGridSystem(0), m_pItems(nullptr), m_iSpaceIndex(iSpaceIndex)
{
    SetOrigin(fX, fY, fZ);
    SetCellSize(fCellXY, fCellZ);
    m_pItems = new GUtSafePtrMap<int, THsHouseItem>(FALSE);
}

// The items are gathered first and deleted after the map is gone. Their destructors therefore run
// while m_pItems is null and must not call FindItem, DelItem or an item walk on this container.
// Deleting items and blocks here, in the body, still leaves the grid base classes alive for them.
THsHouseContainer::~THsHouseContainer()
{
    std::vector<THsHouseItem*> vItems;
    int iCursor = -1;
    for (THsHouseItem* p = m_pItems->BeginIterate(iCursor); p; p = m_pItems->IterateNext(iCursor))
        vItems.push_back(p);
    m_pItems->EndIterate(iCursor);
    delete m_pItems;
    m_pItems = nullptr;
    m_iItemCount = 0;
    for (THsHouseItem* p : vItems)
        delete p;
    _DeleteBlocks();
}

// The first draw keeps 31 bits and may exceed 4095; later draws are folded into 0 to 4095, so 5000
// becomes 904. Since the seed is fixed, a second call draws the same first number, finds it taken
// and moves on to the next draws.
int THsHouseContainer::_PickFreeID() const
{
    // The generator starts from seed 0 each time, so a fresh container always picks the same first id.
    GUtR250 random;
    int iID = static_cast<int>(random.Next() & 0x7FFFFFFFu);
    for (int i = 1; i < kItemIDs && m_pItems->Find(iID); ++i)
        iID = static_cast<int>((random.Next() & 0x7FFFFFFFu) % kItemIDs);
    if (!m_pItems->Find(iID))
        return iID;
    // Seed 0 reaches few ids in as many draws: the lowest free id then.
    for (iID = 0; iID < kItemIDs; ++iID)
        if (!m_pItems->Find(iID))
            return iID;
    return -1;
}

// On success the container owns the item and will delete it; on -1 nothing was taken and the
// caller still owns it.
int THsHouseContainer::AddItem(THsHouseItem* pItem, int iID)
{
    if (!pItem)
        return -1;
    if (iID == -1)
    {
        iID = _PickFreeID();
        if (iID == -1)
        {
            debug_out.DisplayMsg(0, 2, "House", "THsHouseContainer::AddItem no free item id among %d",
                                 static_cast<int>(kItemIDs));
            return -1;
        }
    }
    // An item held under the id already leaves the grid and goes, so it blocks no cells afterwards.
    THsHouseItem* pOld = m_pItems->Find(iID);
    if (pOld && pOld != pItem)
    {
        GUtSafePtrMapWarnDuplicate();
        m_pItems->Erase(iID);
        --m_iItemCount;
        pOld->SetSpace(nullptr, 1);
        delete pOld;
    }
    // Adding an item again under the id it already has skips the insert, so the count still
    // matches the map.
    if (pOld != pItem)
    {
        m_pItems->Insert(iID, pItem);
        ++m_iItemCount;
    }
    pItem->SetItemID(iID);
    pItem->SetSpace(this, 1);
    pItem->SetHouse(m_pHouse);
    return 0;
}

// The item leaves the grid while it is still in the map, and is deleted last; pointers to it are
// dead afterwards.
int THsHouseContainer::DelItem(int iID)
{
    THsHouseItem* pItem = m_pItems->Find(iID);
    if (!pItem)
    {
        debug_out.DisplayMsg(0, 2, "House", "THsHouseContainer::DelItem delete invalid item");
        return -1;
    }
    pItem->SetSpace(nullptr, 1);
    m_pItems->Erase(iID);
    --m_iItemCount;
    delete pItem;
    return 0;
}

void THsHouseContainer::_DeleteBlocks()
{
    for (TGridSpObj* p : m_listBlock)
    {
        // Leaves the grid before deletion, so the grid keeps no pointer to a dead block.
        p->SetSpace(nullptr, 1);
        delete p;
    }
    m_listBlock.clear();
}

// Swaps only the blocks; the items in the container stay where they are.
void THsHouseContainer::InitialBlockInfo(const std::vector<THsHouseBlockInfo>& vBlock)
{
    _DeleteBlocks();
    for (const THsHouseBlockInfo& b : vBlock)
    {
        if (b.m_iKind != 0)
            continue;
        TGridSpObj* pBlock = GUtCheckNewPtr(new TGridSpObj, "TGridSpObj", kSourcePath, __LINE__);
        if (!pBlock)
            continue;
        // Position, lengths and layer are set before SetSpace, so the block enters the grid in its
        // final shape.
        pBlock->SetPos(b.m_iX, b.m_iY, 0, 0);
        pBlock->SetXLen(b.m_iXLen);
        pBlock->SetYLen(b.m_iYLen);
        pBlock->SetZLen(TGridSpace::GetHeight());
        pBlock->SetLayerMask(2);
        // Listed before it enters the grid, so a block the grid does not take is still owned here
        // and freed by _DeleteBlocks. It also still counts in IsBlocked, which reads the list.
        m_listBlock.push_back(pBlock);
        pBlock->SetSpace(this, 1);
        if (pBlock->GetSpace() != this)
            debug_out.DisplayMsg(1, 1, "HOUSE",
                                 "THsHouseContainer::InitialBlockInfo insert block obj fail!!!");
    }
}

// Tests one cell against the block list alone, so house items never make it 1. A cell outside the
// rotated grid gives 0 too: with 10 cells along x, iX = 10 is "not blocked", and callers must
// check bounds themselves.
int THsHouseContainer::IsBlocked(int iX, int iY) const
{
    if (iX < 0 || iY < 0 || iX >= GetRotatedSizeX() || iY >= GetRotatedSizeY())
        return 0;
    const std::vector<TGridSpObj*> vBlocks(m_listBlock.begin(), m_listBlock.end());
    return GridAnyOverlap2D(iX, iY, 1, 1, vBlocks, 3) ? 1 : 0;
}

// Only records the keys; no container exists until InitInside or InitOutside. The outside key
// comes before the inside one, and as both are ints a swap would compile.
THsHouse::THsHouse(int iSizeType, int iStyleType, int iOutsideSpace, int iInsideSpace)
    : m_iSizeType(iSizeType), m_iStyleType(iStyleType), m_iInsideSpace(iInsideSpace),
      m_iOutsideSpace(iOutsideSpace)
{
}

THsHouse::~THsHouse()
{
    delete m_pInside;
    m_pInside = nullptr;
    delete m_pOutside;
    m_pOutside = nullptr;
}

// pStyle must not be null, which both callers check first. The caller owns the result. An unknown
// key returns null before anything is allocated.
THsHouseContainer* THsHouse::_MakeContainer(const THsHouseStyleInfo* pStyle, int iSpaceKey, bool bInside)
{
    THouseSpace* pHouseSpace = THouseSpaceManager::Inst()->GetSpace(iSpaceKey);
    if (!pHouseSpace)
        return nullptr;
    THsHouseContainer* pContainer;
    // Both sides use cells of 20 by 20 by 5, so a style length of 10 cells spans 200 units and the
    // 24 layers reach 120.
    if (bInside)
        pContainer = GUtCheckNewPtr(
            new THsHouseContainer(iSpaceKey, 0.f, 0.f, 0.f, 20, 5, pStyle->Inside().m_iLen[0],
                                  pStyle->Inside().m_iLen[1], HOUSEIN_MAX_HEIGHT),
            "THsHouseContainer(inspace, 0.f, 0.f, 0.f, 20, 5, style_info->Inside()->m_iLen[0], "
            "style_info->Inside()->m_iLen[1], HOUSEIN_MAX_HEIGHT)",
            kSourcePath, __LINE__);
    else
        pContainer =
            GUtCheckNewPtr(new THsHouseContainer(iSpaceKey, 0, 0, 0, 20, 5, pStyle->Outside().m_iLen[0],
                                                 pStyle->Outside().m_iLen[1], HOUSEOUT_MAX_HEIGHT),
                           "THsHouseContainer(outspace, 0, 0, 0, 20, 5, style_info->Outside()->m_iLen[0], "
                           "style_info->Outside()->m_iLen[1], HOUSEOUT_MAX_HEIGHT)",
                           kSourcePath, __LINE__);
    if (!pContainer)
        return nullptr;
    // Must come before any AddItem, which hands this house pointer on to the item.
    pContainer->SetHouse(this);
    // An entry without a scene space still yields a container, only not attached to a scene.
    if (MSnSpace* pSpace = pHouseSpace->GetSpace())
        pContainer->ParentNode(pSpace, false, 1, TRUE);
    const std::vector<THsHouseBlockInfo>& vBlock =
        bInside ? pStyle->Inside().m_vBlock : pStyle->Outside().m_vBlock;
    pContainer->InitialBlockInfo(vBlock);
    // The number logged is the length of the style's list, including entries whose kind is not 0
    // and which make no block.
    debug_out.DisplayMsg(0, "HOUSE",
                         bInside ? "House size(%d) style(%d) Inside InitialBlock=%d"
                                 : "House size(%d) style(%d) Outside InitialBlock=%d",
                         m_iSizeType, m_iStyleType, static_cast<int>(vBlock.size()));
    return pContainer;
}

// The old container goes first, even when the style turns out to be null, so after -1 GetInside is
// null. m_iInsideSpace is not updated; the key used is kept in the container.
int THsHouse::InitInside(const THsHouseStyleInfo* pStyle, int iSpaceKey)
{
    delete m_pInside;
    m_pInside = nullptr;
    if (!pStyle)
        return -1;
    m_pInside = _MakeContainer(pStyle, iSpaceKey, true);
    return m_pInside ? 0 : -1;
}

int THsHouse::InitOutside(const THsHouseStyleInfo* pStyle, int iSpaceKey)
{
    delete m_pOutside;
    m_pOutside = nullptr;
    if (!pStyle)
        return -1;
    m_pOutside = _MakeContainer(pStyle, iSpaceKey, false);
    return m_pOutside ? 0 : -1;
}

int THsHouse::LoadInsideScene(const THsHouseStyleInfo* pStyle)
{
    if (!pStyle)
        return 0;
    // The container's key comes first because InitInside may have been given a different one from
    // m_iInsideSpace.
    const int iKey = m_pInside ? m_pInside->GetSpaceIndex() : m_iInsideSpace;
    THouseSpace* pHouseSpace = THouseSpaceManager::Inst()->GetSpace(iKey);
    MSnSpace* pSpace = pHouseSpace ? pHouseSpace->GetSpace() : nullptr;
    if (!pSpace)
        return 0;
    const char* pScene = pStyle->Inside().m_sSceneName.c_str();
    if (!IsPlainSceneName(pScene))
    {
        debug_out.DisplayMsg(1, 1, "HOUSE", "THsHouse::LoadInsideScene scene name (%s) refused",
                             pScene ? pScene : "");
        return 0;
    }
    // The same scene is left in place, so repeated calls do not reset and reload the space.
    if (std::strcmp(pSpace->GetSceneName(), pScene) == 0)
        return 0;
    pSpace->Reset(1);
    pSpace->LoadSPS(pScene, 0, 0, 1, 1, "");
    pSpace->ResetBSP();
    return 1;
}

// Keeps both containers with their grid sizes and items, and loads no scene; that is left to
// LoadInsideScene. A null style changes nothing and also returns 0.
int THsHouse::ChangeStyle(const THsHouseStyleInfo* pStyle, int iColorType)
{
    if (!pStyle)
        return 0;
    if (m_pInside)
        m_pInside->InitialBlockInfo(pStyle->Inside().m_vBlock);
    if (m_pOutside)
        m_pOutside->InitialBlockInfo(pStyle->Outside().m_vBlock);
    m_iStyleType = pStyle->Inside().m_iStyle;
    // Stored in a byte, so only 0 to 255 survive: 256 would become 0.
    m_nColorType = static_cast<BYTE>(iColorType);
    return 0;
}

void THsHouse::UpdateAllItems(int iValue)
{
    if (m_pInside)
        m_pInside->UpdateAllNodes(iValue);
    if (m_pOutside)
        m_pOutside->UpdateAllNodes(iValue);
}

int THsHouse::GetItemLimit(int bInside) const
{
    const THsHouseGrowthInfo* pGrowth = THsHouseStyleInfoSys::Inst()->GetGrowthInfo(m_iSizeType, m_nHouseLv);
    if (!pGrowth)
        return 0;
    return bInside ? pGrowth->m_iInsideItemNo : pGrowth->m_iOutsideItemNo;
}

// Tests run from the strongest level down and the first match counts. Vice owners are matched by
// account, friends by iOID. A friend (2) asking for kLevelViceOwner (3) gets 0. No branch yields
// kLevelItemOwner, so requiring it admits game masters only.
int THsHouse::HasPrivilege(int iOID, int iAccount, int bIsGameMaster, int iRequired) const
{
    int iLevel = kLevelVisitor;
    if (bIsGameMaster == 1)
        iLevel = kLevelGameMaster;
    else if (iOID == m_iOwnerOID || iAccount == m_iOwnerAccount)
        iLevel = kLevelOwner;
    else
    {
        THsViceOwner entry;
        if (FindViceOwnerByAccount(iAccount, entry) == 0)
            iLevel = kLevelViceOwner;
        else if (m_mapFriend.count(iOID))
            iLevel = kLevelFriend;
    }
    return iLevel >= iRequired ? 1 : 0;
}

int THsHouse::AddFriend(int iOID, const GUtString& sName)
{
    return m_mapFriend.emplace(iOID, sName).second ? 0 : 1;
}

int THsHouse::DelFriend(int iOID)
{
    return m_mapFriend.erase(iOID) ? 0 : -1;
}

int THsHouse::PromoteViceOwner()
{
    if (m_listViceOwner.empty())
        return -1;
    const THsViceOwner& first = m_listViceOwner.front();
    // The copy must precede pop_front, since first refers into the list. The previous owner is
    // overwritten, not moved to the vice owners.
    SetOwner(first.m_iOID, first.m_iAccount, first.m_sName);
    m_listViceOwner.pop_front();
    return 0;
}

// Appends without looking for duplicates. The order matters: PromoteViceOwner takes the front
// entry, and the searches and DelViceOwner stop at the first match.
int THsHouse::AddViceOwner(int iOID, int iAccount, const GUtString& sName)
{
    THsViceOwner entry;
    entry.m_iOID = iOID;
    entry.m_iAccount = iAccount;
    entry.m_sName = sName;
    m_listViceOwner.push_back(entry);
    return 0;
}

int THsHouse::DelViceOwner(int iOID)
{
    for (auto it = m_listViceOwner.begin(); it != m_listViceOwner.end(); ++it)
        if (it->m_iOID == iOID)
        {
            m_listViceOwner.erase(it);
            return 0;
        }
    return -1;
}

// When nothing matches, out is left untouched.
int THsHouse::FindViceOwner(int iOID, THsViceOwner& out) const
{
    for (const THsViceOwner& e : m_listViceOwner)
        if (e.m_iOID == iOID)
        {
            out = e;
            return 0;
        }
    return -1;
}

int THsHouse::FindViceOwnerByAccount(int iAccount, THsViceOwner& out) const
{
    for (const THsViceOwner& e : m_listViceOwner)
        if (e.m_iAccount == iAccount)
        {
            out = e;
            return 0;
        }
    return -1;
}

// The result runs opposite to FindViceOwner: 1 means found here, where 0 means found there.
int THsHouse::IsViceOwner(int iOID, THsViceOwner* pOut) const
{
    THsViceOwner entry;
    if (FindViceOwner(iOID, entry) != 0)
        return 0;
    if (pOut)
        *pOut = entry;
    return 1;
}
