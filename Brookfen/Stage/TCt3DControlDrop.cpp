// Items dropped from the windows into the world, and the house item hanging under the cursor.
#include "Brookfen/Stage/TCt3DControl.h"

#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/Hud/TCtUiNumberDialog.h"
#include "Brookfen/Ui/Trade/TCtUiTreasureBox.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnNode.h"

#include <cmath>
#include <string>

namespace
{
// Turns a drag released over the 3D view into a request to the item or house system, and moves the
// house item that hangs under the cursor. A drop first needs ground under the mouse and then
// branches by the window it came from. Counted or binding drops pass through a dialog whose answer
// arrives later in OnOK or OnNumOK; m_SavedDrag and m_iPendingDialog carry the state across that
// gap. Attaching a house item takes a control lock, the follow step places the item over the
// floor, and detaching gives the lock back.
const char* const kAttachReason = "AttachPutHouseItem";
// Both coordinates at this value mean that no cursor position is pending. WorldToScreen reports
// the same pair for a point it cannot place, so such a point counts as nothing pending.
const int kOffScreen = -999;
const int kMsgNotice = 3;
const int kMsgResult = 0;
const int kCursorHidden = 0;
const int kCursorNormal = 1;

const TIsItemTableEntry* ItemRow(int iItemNo)
{
    TIsItemTable* pTable = GetItemTable();
    return pTable ? static_cast<const TIsItemTableEntry*>(pTable->FindEntry(iItemNo)) : nullptr;
}

// The warning text is a game string, so it is data: only its first "%s" takes the kind, and nothing
// else in it is read as a format.
GUtString PutKind(const GUtString& sText, const GUtString& sKind)
{
    // "This is %s (binding) item" with the kind "Quest item" becomes "This is Quest item (binding)
    // item". A text without the marker comes back unchanged.
    std::string s(sText.c_str());
    const std::string::size_type at = s.find("%s");
    if (at != std::string::npos)
        s.replace(at, 2, sKind.c_str());
    return GUtString(s.c_str());
}
} // namespace

void TCt3DControl::_AddMessage(const GUtString& sText, int iType)
{
    if (TCtGameStage* p = TCtGameStage::GameStage())
        p->AddMessage(sText, iType);
}

GUtString TCt3DControl::_GameString(int iID, const char* pDefault)
{
    return ::GameString(iID, pDefault);
}

TCtUiBase* TCt3DControl::_Screen(int iID)
{
    TCtGameUiSystem* pUI = _UISystem();
    return pUI ? pUI->Get(iID) : nullptr;
}

void TCt3DControl::_AskDropCount(int iCount, const GUiDragInfo& info)
{
    auto* pDialog = dynamic_cast<TCtUiNumberDialog*>(_Screen(TCTGAMEUISYSTEM_COMMON_NUM));
    if (!pDialog)
        return;
    pDialog->ShowDialog(iCount, TRUE, this, &info);
    // Zero is a possible answer; OnNumOK ignores it.
    pDialog->SetRange(0, iCount);
}

// --- drops

int TCt3DControl::DropItemToWorld(GUiView*, GUiDragInfo& info)
{
    if (!m_bReady)
        return 0;
    const GUiPoint m = GUiSystem::LastMousePosition();
    TCtPickInfo ground;
    // The ground mask brings in no object candidates, so Pick goes straight to the ground test and
    // a creature or item standing there does not stop the drop.
    if (!Pick(m.X(), m.Y(), ground, TCT3D_MASK_GROUND, g_f3DControlPickRange) ||
        ground.iKind != TCtPickInfo::kGround)
        return 0;

    const int iItemID = info.m_aiUser[0];
    const int iItemNo = info.m_aiUser[1];
    const int iCount = info.m_aiUser[2];
    auto* pInventory = dynamic_cast<TCtUiItem*>(_Screen(TCTGAMEUISYSTEM_ITEM));
    if (pInventory && info.m_pWindow && pInventory->ContainsItem(info.m_pWindow))
    {
        if (info.m_aiUser[3] != 0)
            return 0;
        const TIsItemTableEntry* pRow = ItemRow(iItemNo);
        if (!pRow)
            return 0;
        TCtItemSystem* pItems = _ItemSystem();
        TCtHouseSystem* pHouse = _HouseSystem();
        if (pHouse && pHouse->IsInEditMode())
        {
            if (pRow->m_iQuestItem != 0)
            {
                _AddMessage(_GameString(545, "任務物品不能離開背包"), kMsgNotice);
                return 0;
            }
            // FindItem returns 0 on success. The stack rule below takes the item number from this
            // inventory record, not from the drag.
            TIsItemRecord record;
            if (!pItems || pItems->GetInventory().FindItem(iItemID, record) != 0)
                return 0;
            const TIsItemTableEntry* pOwnRow = ItemRow(record.m_iItemNo);
            if (!pOwnRow)
                return 0;
            // A single piece goes to the house at once with the mouse position. For a stack of 5
            // the count is asked first, and OnNumOK sends the request.
            if (pOwnRow->m_iMaxStacks == 1 || record.m_iCount == 1)
            {
                pHouse->AskPutItemToHouseFromBackpack(iItemID, static_cast<float>(m.X()),
                                                      static_cast<float>(m.Y()), 1);
                return 0;
            }
            // OnNumOK tells a house count from a drop count by this value, so it is set before the
            // dialog opens.
            m_iPendingDialog = 1;
            // The house wants the place the item was let go at, not the drag's item number and count.
            GUiDragInfo place;
            place.m_aiUser[0] = iItemID;
            place.m_aiUser[1] = m.X();
            place.m_aiUser[2] = m.Y();
            _AskDropCount(iCount, place);
            return 0;
        }

        TCtPlayerSystem* pPlayers = _PlayerSystem();
        TCtMe* pMe = pPlayers ? pPlayers->GetMe() : nullptr;
        if (!pMe)
            return 0;
        if (pMe->IsDead())
        {
            _AddMessage(_GameString(390, "Can't drop or take item when dead."), kMsgResult);
            return 0;
        }
        auto* pConfirm = dynamic_cast<TCtUiCommonDialog*>(_Screen(TCTGAMEUISYSTEM_COMMONDIALOG));
        const bool bMarket = pRow->m_iMarket == 1;
        const bool bQuest = pRow->m_iQuestItem != 0;
        // Market comes before quest and quest before binding in the wording: a row that is both a
        // market and a quest item is announced as a market item.
        if (bMarket || bQuest || pRow->m_iBinding == 1)
        {
            const GUtString sKind = bMarket  ? _GameString(1195, "Market item")
                                    : bQuest ? _GameString(1194, "Quest item")
                                             : _GameString(1196, "Binding item");
            const GUtString sText = PutKind(
                _GameString(1199, "This is %s (binding) item, if u drop it, it will disappear immediately!"),
                sKind);
            if (pConfirm)
                pConfirm->ShowDialog(sText, this, TRUE, FALSE, GUiColor(255, 255, 255));
            // OnOK gets no arguments, so it finds the item ID and count in this copy.
            m_SavedDrag = info;
            return 0;
        }
        TIsItemRecord record;
        if (!pItems || pItems->GetInventory().FindItem(iItemID, record) != 0)
            return 0;
        // The row flags above belong to the item type; this test looks at the record of the piece
        // held. A nonzero result also needs a confirmation before the drop.
        if (pItems->CheckItemOptions(&record) != 0)
        {
            if (!pConfirm)
                return 0;
            pConfirm->ShowDialog(
                _GameString(1876, "This is (binding) item, if u drop it, it will disappear immediately!"),
                this, TRUE, FALSE, GUiColor(255, 255, 255));
            m_SavedDrag = info;
            return 0;
        }
        // A count of 5 opens the number dialog, 1 is dropped without asking, and 0 or less sends
        // nothing.
        if (iCount > 1)
        {
            m_iPendingDialog = 2;
            _AskDropCount(iCount, info);
        }
        else if (iCount == 1)
            pItems->AskDropItem(iItemID, 1);
        return 0;
    }

    TCtUiBase* pBox = _Screen(TCTGAMEUISYSTEM_TREASUREBOX);
    if (pBox && info.m_pWindow == pBox)
    {
        if (auto* pTreasure = dynamic_cast<TCtUiTreasureBox*>(pBox))
            pTreasure->AskDestroyItem(iItemID, iCount);
        return 0;
    }
    TCtUiBase* pShortcut = _Screen(TCTGAMEUISYSTEM_SHORTCUT);
    if (pShortcut && info.m_pWindow == pShortcut)
        return 1;
    return 0;
}

void TCt3DControl::OnDragAccept(GUiDragInfo&)
{
    debug_out.DisplayMsg(0, "TCt3DControl", "TCt3DControl::OnDragAccept");
}

void TCt3DControl::OnDragReject(GUiDragInfo& info)
{
    if (!m_bReady)
        return;
    debug_out.DisplayMsg(0, "TCt3DControl", "TCt3DControl::OnDragReject");
    if (TCtItemSystem* pItems = _ItemSystem())
        if (TCtItem* pItem = pItems->GetGroundItem(info.m_aiUser[0]))
            pItem->ShowModel(TRUE);
}

void TCt3DControl::OnOK()
{
    // The confirmation is only the first step for a stack: with 5 saved pieces the number dialog
    // follows and OnNumOK drops the chosen count. Otherwise one piece is dropped here.
    const int iCount = m_SavedDrag.m_aiUser[2];
    if (iCount > 1)
    {
        m_iPendingDialog = 2;
        _AskDropCount(iCount, m_SavedDrag);
        return;
    }
    if (TCtItemSystem* pItems = _ItemSystem())
        pItems->AskDropItem(m_SavedDrag.m_aiUser[0], 1);
}

void TCt3DControl::OnNumOK(int iCount, GUiDragInfo* pInfo)
{
    if (iCount <= 0 || !pInfo)
        return;
    if (m_iPendingDialog == 1)
    {
        // For the house, slots 1 and 2 hold the release position in pixels, as DropItemToWorld
        // filled them, not the item number and count of an ordinary drag.
        if (TCtHouseSystem* pHouse = _HouseSystem())
            pHouse->AskPutItemToHouseFromBackpack(pInfo->m_aiUser[0], static_cast<float>(pInfo->m_aiUser[1]),
                                                  static_cast<float>(pInfo->m_aiUser[2]), iCount);
    }
    else if (m_iPendingDialog == 2)
    {
        if (TCtItemSystem* pItems = _ItemSystem())
            pItems->AskDropItem(pInfo->m_aiUser[0], iCount);
    }
}

// --- the house item under the cursor

void TCt3DControl::AttachHouseItem(MSnNode* pNode)
{
    if (!pNode)
        return;
    if (TCtGameUiSystem* pUI = _UISystem())
    {
        pUI->SetCursorType(kCursorHidden);
        pUI->EnableAllChild(FALSE);
    }
    EnablePick(0);
    m_pAttachedHouseItem = pNode;
    m_ItemMouse = GUiSystem::LastMousePosition();
    LockControl(0, kAttachReason, 1);
    // The cursor starts over the item, at the height it is carried at.
    GMhVector at(pNode->Position());
    TCtHouseSystem* pHouse = _HouseSystem();
    // Only the height is replaced, so the projected point matches where the item will hang;
    // without a house system the node keeps its own height.
    at[2] = pHouse ? pHouse->GetControlItemSpaceZ() : at[2];
    int iX = kOffScreen, iY = kOffScreen;
    WorldToScreen(iX, iY, at);
    GUiSystem::CursorPos(iX, iY);
    // The next follow step uses this point once in place of the mouse, so the item starts from its
    // own place even if the mouse sample is still the old one.
    m_PendingCursor = GUiPoint(iX, iY);
}

void TCt3DControl::DetachHouseItem()
{
    TCtGameUiSystem* pUI = _UISystem();
    if (pUI)
        pUI->SetCursorType(kCursorNormal);
    EnablePick(1);
    if (pUI)
        pUI->EnableAllChild(TRUE);
    m_pAttachedHouseItem = nullptr;
    // The reason has to be the string AttachHouseItem added, since locks are kept by reason and a
    // different one would leave the controls off.
    LockControl(1, kAttachReason, 1);
}

void TCt3DControl::_FollowHouseItem(const GUiPoint& m)
{
    GUiPoint p = m;
    // A pending position is used for one step and then reset; one coordinate other than the marker
    // value is enough to make it count.
    if (m_PendingCursor.X() != kOffScreen || m_PendingCursor.Y() != kOffScreen)
    {
        p = m_PendingCursor;
        m_PendingCursor = GUiPoint(kOffScreen, kOffScreen);
    }
    TCtHouseSystem* pHouse = _HouseSystem();
    if (!pHouse)
        return;
    const float h = pHouse->GetFloorHeight();
    // GetPickPosition leaves its output alone when it finds no point, so NaN that survives the
    // call marks that case. Zeros would look like a real place.
    float afPoint[3] = {NAN, NAN, NAN};
    GetPickPosition(p.X(), p.Y(), h, afPoint);
    // A ray that never comes down to the floor leaves the item where it hangs.
    if (std::isnan(afPoint[0]))
        return;
    // This keeps the point on the floor plane, before the ground height under the item replaces
    // its z below.
    m_LastCursor3D = GMhVector(afPoint);
    float z = h;
    if (pHouse->GetControlItemGroundHeight(afPoint[0], afPoint[1], z) >= 0)
    {
        pHouse->SetPlaceState(TCtHouseManager::kPlaceValid);
        afPoint[2] = z;
    }
    else
    {
        // With no usable ground the item still follows the cursor, at floor height and marked as
        // not placeable.
        pHouse->SetPlaceState(TCtHouseManager::kPlaceInvalid);
        afPoint[2] = h;
    }
    m_pAttachedHouseItem->GMoveTo(afPoint);
}
