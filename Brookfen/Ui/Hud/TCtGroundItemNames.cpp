/*
 * Puts name labels on screen over the ground items nearest the player and turns a click on a label
 * into a pick-up. Step polls the keys and calls Show or Hide; Show ranks the items by distance,
 * builds labels through _MakeLabel and stores them in m_Labels, while Hide makes them invisible
 * and leaves them for a later Show to replace. Add and Remove change the set one item at a time.
 * The class owns its labels, and m_bShown gates Add, HitTest and OnLClick. AttachToControl hands
 * the 3D control the flag that Step waits for.
 */
#include "Brookfen/Ui/Hud/TCtGroundItemNames.h"

#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Item/TCtItem.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TIsItemSystem.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"

#include <list>

namespace
{
TCtGameStage* Stage()
{
    return TCtGameStage::GameStage();
}

TCtItemSystem* Items()
{
    TCtGameStage* p = Stage();
    return p ? p->GetItemSystem() : nullptr;
}

TCt3DControl* Control()
{
    TCtGameStage* p = Stage();
    return p ? p->Get3DControl() : nullptr;
}

// What the server told of the ground item, as a record the name rules read.
TIsItemRecord GroundRecord(TCtItemSystem& items, int iItemID)
{
    // The first entry with the id wins; an id without an entry yields the default-constructed
    // record.
    TIsItemRecord r;
    for (const TCtGroundItem& e : items.GetGroundEntries())
        if (e.m_iItemID == iItemID)
        {
            r.m_iItemNo = e.m_iItemNo;
            r.m_iRefine = e.m_iRefine;
            r.m_RandValue = e.m_RandValue;
            r.m_OptionList = e.m_OptionList;
            break;
        }
    return r;
}
} // namespace

TCtGroundItemNames::TCtGroundItemNames(GUiView* pParent) : m_pParent(pParent) {}

TCtGroundItemNames::~TCtGroundItemNames()
{
    _Clear();
}

void TCtGroundItemNames::_Clear()
{
    for (auto& [id, p] : m_Labels)
        delete p;
    m_Labels.clear();
}

GUiText* TCtGroundItemNames::GetLabel(int iItemID) const
{
    auto it = m_Labels.find(iItemID);
    return it == m_Labels.end() ? nullptr : it->second;
}

GUiText* TCtGroundItemNames::_MakeLabel(TCtItem& item)
{
    TCtItemSystem* pItems = Items();
    TCt3DControl* pControl = Control();
    MSnNodeEx* pModel = item.GetModel();
    if (!pItems || !pControl || !pModel)
        return nullptr;
    TIsItemRecordEx record(GroundRecord(*pItems, item.GetID()));
    GUtString sName;
    record.GetDisplayName(sName);
    int iSX = 0;
    int iSY = 0;
    pControl->WorldToScreen(iSX, iSY, pModel->Position());
    const int iW = static_cast<int>(sName.Length()) * kPixelsPerByte;
    const int iScreenW = m_pParent ? m_pParent->Width() : 0;
    // Centres the label on the item, then keeps it inside the parent's width. With a parent 800
    // wide and a label 70 wide, an item at x 20 gives -15, so 0; one at x 790 gives 755, which
    // would end at 825, so 730.
    int iX = iSX - iW / 2;
    if (iX < 0)
        iX = 0;
    else if (iX + iW > iScreenW)
        iX = iScreenW - iW;
    auto* pLabel = new GUiText(0, 0, iW, kLabelHeight, m_pParent, GUtString(), GUiText::ALIGN_CENTER);
    int iR = 255;
    int iG = 255;
    int iB = 255;
    // Without the item extension table the name has no rank (and the rank check would stop the program).
    if (g_pCommonData)
        g_pCommonData->GetItemNameColor(GetItemExtInfo() ? record.GetNameRank() : 0, iR, iG, iB, 1);
    const GUiColor color(iR, iG, iB);
    pLabel->BackgroundColor(GUiColor(15, 15, 15));
    pLabel->SetImageColorKey(GUiColor(255, 0, 255), TRUE);
    pLabel->SetImageOpaque(0.75f);
    pLabel->Font(GUiFont(g_sStandardFont1, 12, 12, 1, 0, color, color, FALSE, FALSE));
    pLabel->MoveTo(iX, iSY);
    pLabel->Text(sName);
    return pLabel;
}

void TCtGroundItemNames::Show()
{
    TCtItemSystem* pItems = Items();
    // With nothing on the ground m_bShown stays false, so Add has no effect until a later Show
    // finds an item.
    if (m_bShown || !Control() || !pItems || pItems->GetGroundItemList().GetCount() == 0)
        return;
    // Hide keeps its labels in the map, so they are deleted here before new ones are stored under
    // the same ids.
    _Clear();
    float fPX = 0.0f;
    float fPY = 0.0f;
    // Control() was not null above, which needs a stage, so Stage() can be dereferenced here.
    TCtPlayerSystem* pPlayers = Stage()->GetPlayerSystem();
    if (TCtMe* pMe = pPlayers ? pPlayers->GetMe() : nullptr)
    {
        fPX = pMe->Position()[0];
        fPY = pMe->Position()[1];
    }
    // Nearest first in the horizontal plane; equal distances keep the walk order.
    struct Near
    {
        float fD;
        int iID;
    };
    // Sorted by squared distance, which gives the same order as the distance without a square
    // root. It holds at most kMaxShown entries between two rounds.
    std::list<Near> nearest;
    auto& map = pItems->GetGroundItemList();
    int iSlot = 0;
    for (TCtItem* p = map.First(iSlot); p; p = map.Next(iSlot))
    {
        MSnNodeEx* pModel = p->GetModel();
        if (!pModel)
            continue;
        const float dx = pModel->Position()[0] - fPX;
        const float dy = pModel->Position()[1] - fPY;
        const float d = dx * dx + dy * dy;
        auto it = nearest.begin();
        // Passing over equal values puts a tie behind the earlier item: after 4 and 9, another 4
        // lands between them.
        while (it != nearest.end() && it->fD <= d)
            ++it;
        if (nearest.size() < kMaxShown + 1 || it != nearest.end())
        {
            nearest.insert(it, Near{d, p->GetID()});
            // The sixteenth entry is the farthest one, so dropping the tail leaves the fifteen
            // nearest.
            if (nearest.size() == kMaxShown + 1)
                nearest.pop_back();
        }
    }
    map.End(iSlot);
    for (const Near& n : nearest)
    {
        TCtItem* pItem = pItems->GetGroundItem(n.iID);
        GUiText* pLabel = pItem ? _MakeLabel(*pItem) : nullptr;
        if (!pLabel)
            continue;
        pLabel->Create();
        pLabel->SetLayerOffset(static_cast<int>(m_Labels.size()));
        // The map refuses an id it already holds; the label is then owned by nobody and must be
        // deleted here.
        if (!m_Labels.emplace(n.iID, pLabel).second)
            delete pLabel;
    }
    m_bShown = true;
}

void TCtGroundItemNames::Hide()
{
    if (!m_bShown)
        return;
    for (auto& [id, p] : m_Labels)
        p->Visible(FALSE, TRUE);
    m_bShown = false;
}

void TCtGroundItemNames::Add(int iItemID)
{
    TCtItemSystem* pItems = Items();
    if (!m_bShown || !Control() || !pItems)
        return;
    TCtItem* pItem = pItems->GetGroundItem(iItemID);
    if (!pItem || !pItem->GetModel())
        return;
    // An item labelled before loses its old label first, since the assignment below would
    // overwrite the pointer without deleting it.
    Remove(iItemID);
    GUiText* pLabel = _MakeLabel(*pItem);
    if (!pLabel)
        return;
    pLabel->SetLayerOffset(static_cast<int>(m_Labels.size()));
    pLabel->Create();
    m_Labels[iItemID] = pLabel;
}

void TCtGroundItemNames::Remove(int iItemID)
{
    auto it = m_Labels.find(iItemID);
    if (it == m_Labels.end())
        return;
    delete it->second;
    m_Labels.erase(it);
}

void TCtGroundItemNames::Step(int iSteps)
{
    m_iStepCount += iSteps;
    // A sum of exactly 30 still waits; 31 runs the check and carries 1 over to the next round.
    if (m_iStepCount <= kCheckSteps)
        return;
    // The keys are read only after this flag was set, and it is cleared so that one signal leads
    // to one check.
    if (m_iCameraObserver)
    {
        if (GUiSystem::IsKeyDown(kKeySpace) || GUiSystem::IsKeyDown(kKeyShift))
            Show();
        else
            Hide();
        m_iCameraObserver = 0;
    }
    m_iStepCount -= kCheckSteps;
}

int TCtGroundItemNames::HitTest(const GUiPoint& p) const
{
    if (!m_bShown)
        return 0;
    // The map runs in ascending id order, so where labels overlap the lowest id is hit.
    for (const auto& [id, pLabel] : m_Labels)
        if (pLabel->IsContain(p))
            return id;
    return 0;
}

bool TCtGroundItemNames::OnLClick(const GUiPoint& p)
{
    TCtItemSystem* pItems = Items();
    if (!m_bShown || !pItems)
        return false;
    const int iID = HitTest(p);
    // 0 stands for no label, so the click is reported as unused and can go elsewhere.
    if (!iID)
        return false;
    pItems->GrabGroundItem(iID);
    return true;
}

void TCtGroundItemNames::AttachToControl()
{
    if (TCt3DControl* p = Control())
        p->AddObserver(&m_iCameraObserver);
}
