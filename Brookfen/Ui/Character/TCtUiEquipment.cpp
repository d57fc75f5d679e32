/*
 * Pictures the items the own player wears, in a human and a robot layout, beside a 3D copy of the
 * character. A full refresh rebuilds the slot views of both forms from the player, lets
 * ApplyLayout show the window and hide the other form's slots, then fills the ammunition counts.
 * Updates that find the window hidden only raise m_bNeedRefresh, which OnUiOpen acts on. Input
 * handlers turn the view under the mouse back into a slot index, read the item from the player and
 * pass requests to the player system. While m_bWaitReply is set, left clicks and drags are
 * refused; the next opening clears it at the latest.
 */
#include "Brookfen/Ui/Character/TCtUiEquipment.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"
#include "Brookfen/Ui/TCtUiPreview.h"
#include "Brookfen/Ui/TCtUiStage.h"
#include "Brookfen/Ui/TCtUiSystem.h"
#include "Brookfen/Ui/TCtUiSystemTypes.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnUniverse.h"

#include <new>

namespace
{
// Magenta is the transparent colour of this screen's pictures. It also serves as the background of
// the texts and of the robot slots.
const GUiColor kColorKey(255, 0, 255);

using TCtUiStage::ItemRow;
using TCtUiStage::Me;
using TCtUiStage::Players;

// State s shows frame m of image page 0.
void Frames(GUiView* p, std::initializer_list<std::pair<int, int>> states)
{
    for (const auto& s : states)
        p->SetImageSequence(s.first, 0, s.second, 0.0f);
}

// The same frame in all three states keeps the tab of the shown layout from changing under the
// mouse.
void TabSelected(GUiTouch* p)
{
    Frames(p, {{GUiObject_ST_IDLE, 2}, {GUiObject_ST_MOUSE_IN, 2}, {GUiObject_ST_MOUSE_IN_CHECK, 2}});
}

void TabIdle(GUiTouch* p)
{
    Frames(p, {{GUiObject_ST_IDLE, 0}, {GUiObject_ST_MOUSE_IN, 1}, {GUiObject_ST_MOUSE_IN_CHECK, 2}});
    // The tab is put back to idle by hand, so it does not keep the state it had while its own
    // layout was shown.
    p->SetState(GUiObject_ST_IDLE);
}

GUtString CountText(int iID, int iCount)
{
    // An empty slot or a count of zero gives an empty text, so no "0" is drawn over the slot.
    return iID < 1 || iCount < 1 ? GUtString("") : GUtString(iCount);
}
} // namespace

// Indexes 0 to 7 are the worn items and 8 to 11 the four extra slots, 8 being the ammunition. The
// order must stay that of the player's slot numbers, because _HumanSlotOf returns the index
// unchanged. Sizes are whole cells of kGridSize: 56 by 84 is 2 by 3 cells of 28.
const int TCtUiFashion::m_iEquipmentTouchPos[kHumanViews][2] = {
    {328, 99}, {299, 155}, {347, 323}, {328, 239}, {347, 379}, {355, 155},
    {235, 352}, {291, 352}, {291, 308}, {328, 71}, {356, 71}, {299, 71}};
const int TCtUiFashion::m_iEquipmentTouchSize[kHumanViews][2] = {
    {56, 56}, {56, 84}, {56, 56}, {56, 84}, {56, 56}, {56, 84}, {56, 112}, {56, 112}, {28, 28}, {28, 28}, {28, 28}, {28, 28}};
// Indexes 0 to 8 are the worn items, 9 to 12 the extra slots. Entry 6, of 2 by 2 pixels, is the
// placeholder: its view exists so that the indexes stay in step with the player's, but it is never
// filled.
const int TCtUiFashion::m_iR_EquipmentTouchPos[kRobotViews][2] = {
    {298, 127}, {325, 184}, {339, 267}, {325, 351}, {298, 71}, {353, 127}, {2, 2},
    {213, 351}, {269, 323}, {241, 323}, {381, 71}, {381, 100}, {298, 184}};
const int TCtUiFashion::m_iR_EquipmentTouchSize[kRobotViews][2] = {
    {56, 56}, {84, 84}, {56, 84}, {84, 84}, {84, 56}, {56, 56}, {2, 2},
    {56, 112}, {56, 112}, {28, 28}, {28, 28}, {28, 28}, {28, 28}};
// The human fashion row has one entry more than the eight worn items. Entry 0 pairs with worn slot
// 0, entry 1 has no counterpart, and entries 2 to 8 pair with worn slots 1 to 7; RebuildPreview
// relies on this shift.
const int TCtUiFashion::m_iFashionEquipmentTouchPos[kFashionViews][2] = {
    {70, 99}, {15, 99}, {70, 155}, {21, 324}, {42, 240}, {21, 380}, {15, 156}, {78, 352}, {135, 352}};
const int TCtUiFashion::m_iFashionEquipmentTouchSize[kFashionViews][2] = {
    {56, 56}, {56, 56}, {56, 84}, {56, 56}, {56, 84}, {56, 56}, {56, 84}, {56, 112}, {56, 112}};
// Unlike the human row, robot fashion entry j pairs directly with robot slot j, the placeholder 6
// included.
const int TCtUiFashion::m_iR_FashionEquipmentTouchPos[kFashionViews][2] = {
    {73, 127}, {17, 183}, {30, 267}, {17, 351}, {47, 71}, {17, 127}, {2, 2}, {101, 323}, {157, 351}};
const int TCtUiFashion::m_iR_FashionEquipmentTouchSize[kFashionViews][2] = {
    {56, 56}, {84, 84}, {56, 84}, {84, 84}, {84, 56}, {56, 56}, {2, 2}, {56, 112}, {56, 112}};

// Makes every child view first, then the window itself, then the 3D scene. The slot views start
// empty at their table size; the items come with the first refresh, which is due from the start
// because m_bNeedRefresh begins at 1.
TCtUiFashion::TCtUiFashion(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(0, 210, UI_FASHION_WIDTH, UI_FASHION_HEIGHT, GUtString("uipebg00_1"), colorKey, bUseColorKey,
                bVisible, pParent, FALSE)
{
    WindowMovable(1);
    // The window moves only by its top 20 pixels, which leaves the slots further down free for
    // dragging items.
    SetDragArea(GUiRect(0, 0, UI_FASHION_WIDTH, 20));
    SetOpaque(0.8f);
    SetImageColorKey(kColorKey, TRUE);

    const GUiFont darkFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Black, GUiColor_Black, FALSE, FALSE);
    const GUiFont whiteFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_Black, FALSE, FALSE);
    const GUiFont countFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_Red, FALSE, FALSE);
    const int L = GetLayerOffset();
    // The last step for each child: colour key and layer are set before Create. Layers are counted
    // from the window's own offset.
    auto finish = [&](GUiView* p, int iPlus)
    {
        p->SetImageColorKey(kColorKey, TRUE);
        p->SetLayerOffset(L + iPlus);
        p->Create();
    };
    auto view = [&](int x, int y, int w, int h, const char* pImage, int iPlus)
    {
        auto* p = new GUiView(x, y, w, h, this);
        p->SetImage(GUtString(pImage));
        finish(p, iPlus);
        return p;
    };
    auto text = [&](int x, int y, int w, int h, const GUtString& s, int iAlign, const GUiFont& font, int iPlus)
    {
        auto* p = new GUiText(x, y, w, h, this, s, iAlign, font, FALSE);
        p->BackgroundColor(kColorKey);
        finish(p, iPlus);
        return p;
    };
    auto touch = [&](int x, int y, int w, int h, const char* pImage, int iPlus)
    {
        auto* p = new GUiTouch(x, y, w, h, this, GUtString(""), GUiText::ALIGN_CENTER);
        p->SetImage(GUtString(pImage));
        finish(p, iPlus);
        return p;
    };
    // The count is a child of its slot view and fills the bottom strip of a 28 by 28 slot: 16 down
    // plus 12 high makes 28. Its slot view must therefore outlive it or be deleted after it.
    auto ammo = [&](GUiView* pSlot)
    {
        auto* p = new GUiText(0, 16, 28, 12, pSlot, GUtString(""), GUiText::ALIGN_RIGHT, countFont, FALSE);
        p->BackgroundColor(kColorKey);
        p->SetImageColorKey(kColorKey, TRUE);
        p->SetLayerOffset(pSlot->Layer() + 2);
        p->Create();
        return p;
    };

    m_pBackView = view(0, 0, UI_FASHION_WIDTH, UI_FASHION_HEIGHT, "uipebg90_0", 3);
    m_pTitle = text(22, 3, 128, 16, GameString(1186, "Fashion and Equipment UI"), GUiText::ALIGN_LEFT, darkFont, 4);
    m_pCloseTouch = touch(UI_FASHION_WIDTH - 38, 2, 16, 16, "uicmcl00", 4);
    Frames(m_pCloseTouch, {{GUiObject_ST_IDLE, 0},
                           {GUiObject_ST_MOUSE_IN, 1},
                           {GUiObject_ST_IDLE_CHECK, 1},
                           {GUiObject_ST_MOUSE_IN_CHECK, 2}});
    m_pRobotTouch = touch(41, 18, 26, 22, "uim01400", 3);
    TabIdle(m_pRobotTouch);
    AddTip(m_pRobotTouch, GameString(1671, "Robot"));
    for (int i = 0; i < kHumanViews; ++i)
        m_pEquipment[i] = view(m_iEquipmentTouchPos[i][0], m_iEquipmentTouchPos[i][1], m_iEquipmentTouchSize[i][0],
                               m_iEquipmentTouchSize[i][1], "", 5);
    // View 8 is the first human extra slot, the ammunition. It is safe to hang a text on it
    // because refreshes never rebuild the extra views.
    m_pAmmoText = ammo(m_pEquipment[8]);
    m_p3DView = new GUi3DView(130, 45, 162, 235, this);
    m_p3DView->BackgroundColor(GUiColor_Blue);
    finish(m_p3DView, 4);
    m_pPlayerTouch = touch(13, 18, 26, 22, "uim01300", 3);
    TabSelected(m_pPlayerTouch);
    AddTip(m_pPlayerTouch, GameString(447, "Player"));
    m_pSwitchTouch = touch(176, 299, 80, 18, "uicashbucl00", 3);
    m_pSwitchTouch->Font(whiteFont);
    m_pSwitchTouch->BackgroundColor(kColorKey);
    m_pSwitchTouch->BorderWidth(3);
    m_pSwitchTouch->BorderHeight(3);
    m_pSwitchTouch->Caption(GameString(1188, "Switch Mode Fashion"));
    Frames(m_pSwitchTouch, {{GUiObject_ST_IDLE, 0}, {GUiObject_ST_MOUSE_IN, 1}, {GUiObject_ST_MOUSE_IN_CHECK, 2}});
    m_pFashionLabel = text(49, 48, 80, 16, GameString(1189, "Fashion Equipment"), GUiText::ALIGN_LEFT, whiteFont, 4);
    m_pEquipLabel = text(328, 48, 80, 16, GameString(1190, "Equipment"), GUiText::ALIGN_LEFT, whiteFont, 4);
    // The placeholder gets a view too. _HideSlots walks the whole array without a null check, so
    // no entry may stay empty.
    for (int i = 0; i < kRobotViews; ++i)
    {
        m_pR_Equipment[i] = view(m_iR_EquipmentTouchPos[i][0], m_iR_EquipmentTouchPos[i][1],
                                 m_iR_EquipmentTouchSize[i][0], m_iR_EquipmentTouchSize[i][1], "", 5);
        m_pR_Equipment[i]->BackgroundColor(kColorKey);
    }
    // The robot form has nine worn slots, so its ammunition sits at view 9 rather than 8.
    m_pR_AmmoText = ammo(m_pR_Equipment[9]);
    for (int i = 0; i < kFashionViews; ++i)
    {
        m_pFashionEquipment[i] =
            view(m_iFashionEquipmentTouchPos[i][0], m_iFashionEquipmentTouchPos[i][1],
                 m_iFashionEquipmentTouchSize[i][0], m_iFashionEquipmentTouchSize[i][1], "", 5);
        m_pR_FashionEquipment[i] =
            view(m_iR_FashionEquipmentTouchPos[i][0], m_iR_FashionEquipmentTouchPos[i][1],
                 m_iR_FashionEquipmentTouchSize[i][0], m_iR_FashionEquipmentTouchSize[i][1], "", 5);
        m_pR_FashionEquipment[i]->BackgroundColor(kColorKey);
    }

    Create();
    // The place and size repeat those given to the GUi3DView above and have to change together
    // with them. When the 3D part cannot be made, the camera and the copy stay null and the rest
    // of the screen works without them.
    if (m_p3DView->Create3D(130, 45, 162, 235))
        _BuildPreviewScene();
    // The window starts hidden whatever bVisible says; OnUiOpen shows it through ApplyLayout.
    Visible(FALSE, TRUE);
}

// Each step needs the one before it: the player copy is made for the universe's index, and the
// camera is made from both. A step that yields null skips what depends on it, which is why the
// later users of m_pCamera and m_pPreviewPlayer test them.
void TCtUiFashion::_BuildPreviewScene()
{
    m_pUniverse = TCtUiPreview::MakeUniverse(*m_p3DView, eUiUniverseIndex_Fashion);
    if (m_pUniverse)
    {
        m_pPreviewPlayer = GUtCheckNewPtr(new (std::nothrow) TCtPlayer(m_pUniverse->BelongUniverseIndex()),
                                          "TCtPlayer( m_pUniverse->BelongUniverseIndex() )", __FILE__, __LINE__);
        m_pCamera = TCtUiPreview::MakeCamera(*m_p3DView, *m_pUniverse, m_pPreviewPlayer, 25.0f);
    }
    if (m_pCamera)
    {
        if (MSnNodeEx* pNode = m_pCamera->MxCameraNode())
        {
            // This is the base place of the camera. The human form goes another 65 forward below,
            // so the robot form, 65 back from there, is seen from this distance again.
            pNode->MoveForward(105.0f, FALSE, FALSE);
            pNode->MoveUp(40.0f, FALSE);
        }
        TCtUiPreview::Attach(*m_p3DView, *m_pCamera);
        // The place for the human form, the layout the screen starts with.
        if (MSnNodeEx* pNode = m_pCamera->MxCameraNode())
            pNode->MoveForward(65.0f, FALSE, FALSE);
    }
    TCtUiPreview::AddLight(*m_p3DView);
}

TCtUiFashion::~TCtUiFashion()
{
    // The tips are taken off while the buttons they belong to still exist.
    RemoveTip(m_pRobotTouch);
    RemoveTip(m_pPlayerTouch);
    // A view does not delete its children: the counts and the masks go by themselves.
    delete m_pAmmoText;
    // Both counts go before the slot views that are their parents.
    delete m_pR_AmmoText;
    // Masks are children of the slot views, so each is deleted ahead of its view. Slots without a
    // mask hold null, which delete accepts.
    auto drop = [](GUiView** apViews, GUiView** apMasks, int n)
    {
        for (int i = 0; i < n; ++i)
        {
            delete apMasks[i];
            delete apViews[i];
            apMasks[i] = apViews[i] = nullptr;
        }
    };
    drop(m_pEquipment, m_pEquipMask, kHumanViews);
    drop(m_pR_Equipment, m_pR_EquipMask, kRobotViews);
    drop(m_pFashionEquipment, m_pFashionMask, kFashionViews);
    drop(m_pR_FashionEquipment, m_pR_FashionMask, kFashionViews);
    delete m_pBackView;
    delete m_pTitle;
    delete m_pCloseTouch;
    delete m_pRobotTouch;
    delete m_pPlayerTouch;
    delete m_pSwitchTouch;
    delete m_pFashionLabel;
    delete m_pEquipLabel;
    // The camera and the copy were both made from the universe, so the universe goes last.
    delete m_pCamera;
    delete m_pPreviewPlayer;
    delete m_p3DView;
    delete m_pUniverse;
}

// ---------------------------------------------------------------------------------------------------------
// Slots.

void TCtUiFashion::RefreshAll()
{
    TPrPlayer* pMe = Me();
    // Without an own player m_bNeedRefresh is left as it is, so a pending refresh is tried again
    // at the next opening.
    if (!pMe)
        return;
    m_pSwitchTouch->Caption(pMe->IsFashionMode() ? GameString(1187, "Switch Mode Normal")
                                                 : GameString(1188, "Switch Mode Fashion"));
    RefreshHumanSlots();
    RefreshRobotSlots();
    // This call also shows the window. It comes after the slots, since it hides the views just
    // made for the form not shown, and before the counts, since RefreshAmmoCount writes nothing
    // while the window is hidden and the flag it would raise is cleared below.
    ApplyLayout();
    RefreshAmmoCount();
    m_bNeedRefresh = 0;
}

void TCtUiFashion::SetMarkedSlot()
{
    // While hidden only the flag is raised, and the next opening then rebuilds everything, not
    // just the human slots.
    if (IsVisible())
        RefreshHumanSlots();
    else
        m_bNeedRefresh = 1;
}

// Lays a half-transparent picture over the whole slot as its child. A slot has at most one mask:
// when one is already there the call does nothing, so whichever caller comes first wins.
void TCtUiFashion::_MakeMask(GUiView* pView, GUiView*& rpMask, const char* pImage, float fOpacity)
{
    if (rpMask || !pView)
        return;
    rpMask = new GUiView(0, 0, pView->Width(), pView->Height(), pView);
    rpMask->SetImage(GUtString(pImage));
    rpMask->SetOpaque(fOpacity);
    rpMask->Movable(1);
    rpMask->SetLayerOffset(pView->GetLayerOffset() - 1);
    rpMask->Create();
}

// Above zero any mask is removed, at exactly zero the broken mask is laid on, and a negative value
// changes nothing.
void TCtUiFashion::_DurabilityMask(GUiView* pView, GUiView*& rpMask, int iDurability)
{
    if (iDurability > 0)
    {
        delete rpMask;
        rpMask = nullptr;
    }
    else if (iDurability == 0)
        _MakeMask(pView, rpMask, "uiitemmaskbk1", 0.8f);
}

// FALSE does not take a mask away. The callers rely on _RebuildSlot or _SetExtraImage having
// removed the old one just before.
void TCtUiFashion::_ActiveMask(GUiView* pView, GUiView*& rpMask, BOOL bActive)
{
    // A broken item keeps the durability mask made in the same refresh.
    if (bActive)
        _MakeMask(pView, rpMask, "uiitemmaskbk2", 0.5f);
}

// The view is replaced rather than changed because its size follows the item: a 2 by 3 cell item
// gives 56 by 84 pixels. Pointers to the old view or mask are dead afterwards, so callers must
// read the arrays again and not keep a view across a refresh.
const TIsItemTableEntry* TCtUiFashion::_RebuildSlot(GUiView*& rpView, GUiView*& rpMask, const int* piPos,
                                                    const int* piSize, int iItemNo, const GUiColor& background,
                                                    int iLayer)
{
    if (rpView)
    {
        delete rpMask;
        delete rpView;
        rpMask = rpView = nullptr;
    }
    const TIsItemTableEntry* pRow = ItemRow(iItemNo);
    // Item number 0 means an empty slot even if the table had a row for it; a number without a row
    // is treated as empty too.
    const BOOL bFilled = pRow && iItemNo != 0;
    rpView = bFilled ? new GUiView(piPos[0], piPos[1], pRow->m_iWidth * kGridSize, pRow->m_iHeight * kGridSize, this)
                     : new GUiView(piPos[0], piPos[1], piSize[0], piSize[1], this);
    rpView->BackgroundColor(background);
    rpView->SetImageColorKey(kColorKey, TRUE);
    rpView->SetImage(bFilled ? pRow->m_sIconName : GUtString(""));
    rpView->SetLayerOffset(GetLayerOffset() + iLayer);
    rpView->Create();
    // An empty slot keeps a hidden view, so the arrays never hold null after a refresh.
    if (!bFilled)
        rpView->Visible(FALSE, TRUE);
    return bFilled ? pRow : nullptr;
}

// The view must not be rebuilt here, because the ammunition count is a child of the first extra
// view and would be left with a deleted parent. The mask is always dropped, so the caller has to
// lay it on again.
BOOL TCtUiFashion::_SetExtraImage(GUiView* pView, GUiView*& rpMask, int iItemNo)
{
    delete rpMask;
    rpMask = nullptr;
    const TIsItemTableEntry* pRow = ItemRow(iItemNo);
    pView->SetImage(pRow ? pRow->m_sIconName : GUtString(""));
    return pRow ? TRUE : FALSE;
}

void TCtUiFashion::RefreshHumanSlots()
{
    TPrPlayer* pMe = Me();
    if (!pMe)
        return;
    // The active slot is one number over the whole human scheme: worn items first, then extras,
    // then fashion. The three loops below compare it against their own range, so at most one slot
    // is marked.
    m_iActiveSlot = pMe->GetMarkedEquipSlot();
    for (int i = 0; i < TPR_EQUIPMENT_NUM; ++i)
        if (_RebuildSlot(m_pEquipment[i], m_pEquipMask[i], m_iEquipmentTouchPos[i], m_iEquipmentTouchSize[i],
                         pMe->GetHumanEquipItemNo(i), GUiColor_Blue, 5))
        {
            TIsItemRecord record;
            pMe->GetEquipItemRecord(0, i, record);
            // Durability comes before the active mark. At durability 0 the broken mask is made
            // first, and the active mask then finds the slot taken.
            _DurabilityMask(m_pEquipment[i], m_pEquipMask[i], record.m_iEnduring);
            _ActiveMask(m_pEquipment[i], m_pEquipMask[i], i == m_iActiveSlot);
        }
    for (int k = 0; k < 4; ++k)
    {
        // The extra slot k is turned into its view index, which is also the number the active slot
        // is compared with.
        const int v = TPrPlayer::kHumanExtraFirst + k;
        if (_SetExtraImage(m_pEquipment[v], m_pEquipMask[v], pMe->GetExtraEquipItemNo(k)))
            _ActiveMask(m_pEquipment[v], m_pEquipMask[v], v == m_iActiveSlot);
    }
    for (int j = 0; j < kFashionViews; ++j)
        if (_RebuildSlot(m_pFashionEquipment[j], m_pFashionMask[j], m_iFashionEquipmentTouchPos[j],
                         m_iFashionEquipmentTouchSize[j], pMe->GetFashionItemNo(j), GUiColor_Blue, 5))
            _ActiveMask(m_pFashionEquipment[j], m_pFashionMask[j], TPrPlayer::kHumanFashionFirst + j == m_iActiveSlot);
    // The slot views were made anew, so the layers are sorted again.
    LayerSort();
}

void TCtUiFashion::RefreshRobotSlots()
{
    TPrPlayer* pMe = Me();
    if (!pMe)
        return;
    // The robot layout marks no active slot: the active slot is of the human scheme.
    for (int i = 0; i < TPR_R_EQUIPMENT_NUM; ++i)
    {
        // The placeholder keeps the view from the constructor, since no item is ever shown there.
        if (i == kRobotPlaceholder)
            continue;
        if (_RebuildSlot(m_pR_Equipment[i], m_pR_EquipMask[i], m_iR_EquipmentTouchPos[i], m_iR_EquipmentTouchSize[i],
                         pMe->GetRobotEquipItemNo(i), kColorKey, 3))
        {
            // The first argument picks the form, 1 for the robot; the human slots above ask with
            // 0.
            TIsItemRecord record;
            pMe->GetEquipItemRecord(1, i, record);
            _DurabilityMask(m_pR_Equipment[i], m_pR_EquipMask[i], record.m_iEnduring);
        }
    }
    for (int k = 0; k < 4; ++k)
        _SetExtraImage(m_pR_Equipment[TPrPlayer::kRobotExtraFirst + k], m_pR_EquipMask[TPrPlayer::kRobotExtraFirst + k],
                       pMe->GetRobotExtraEquipItemNo(k));
    for (int j = 0; j < kFashionViews; ++j)
        if (j != kRobotPlaceholder)
            _RebuildSlot(m_pR_FashionEquipment[j], m_pR_FashionMask[j], m_iR_FashionEquipmentTouchPos[j],
                         m_iR_FashionEquipmentTouchSize[j], pMe->GetRobotFashionItemNo(j), kColorKey, 3);
    LayerSort();
}

void TCtUiFashion::RefreshAmmoCount()
{
    // A hidden window only notes the change. OnUiOpen then runs RefreshAll, which writes the
    // counts after showing the window.
    if (!IsVisible())
    {
        m_bNeedRefresh = 1;
        return;
    }
    TPrPlayer* pMe = Me();
    if (!pMe)
        return;
    m_pAmmoText->Text(CountText(pMe->GetExtraEquipID(TPR_EXT_EQUIPMENT_AMMO), pMe->GetExtraSlotCount(0)));
    m_pR_AmmoText->Text(CountText(pMe->GetRobotExtraEquipID(TPR_EXT_EQUIPMENT_AMMO), pMe->GetExtraSlotCount(1)));
}

// ---------------------------------------------------------------------------------------------------------
// Layouts and the preview.

void TCtUiFashion::ApplyLayout()
{
    if (m_bHumanLayout)
        ShowHumanLayout();
    else
        ShowRobotLayout();
}

// bRobot names the slots to hide, not the layout to show, so ShowHumanLayout passes TRUE and
// ShowRobotLayout passes FALSE.
void TCtUiFashion::_HideSlots(BOOL bRobot)
{
    if (bRobot)
    {
        for (GUiView* p : m_pR_Equipment)
            p->Visible(FALSE, TRUE);
        for (GUiView* p : m_pR_FashionEquipment)
            p->Visible(FALSE, TRUE);
        return;
    }
    for (GUiView* p : m_pEquipment)
        p->Visible(FALSE, TRUE);
    for (GUiView* p : m_pFashionEquipment)
        p->Visible(FALSE, TRUE);
}

// The moves are relative and mirror each other: forward 65 and target down 20 for the human, back
// 65 and target up 20 for the robot. Calling it twice for the same form would let the camera
// drift, so callers first check that m_bHumanLayout really changes.
void TCtUiFashion::_MoveCameraFor(BOOL bHuman)
{
    if (!m_pCamera)
        return;
    if (MSnNodeEx* pTarget = m_pCamera->MxTargetNode())
        pTarget->MoveUp(bHuman ? -20.0f : 20.0f, FALSE);
    if (MSnNodeEx* pNode = m_pCamera->MxCameraNode())
        pNode->MoveForward(bHuman ? 65.0f : -65.0f, FALSE, FALSE);
}

void TCtUiFashion::ShowHumanLayout()
{
    // Showing the window with its children also brings up the slots of the other form; that is why
    // _HideSlots has to be the last step.
    Visible(TRUE, TRUE);
    SetImage(GUtString("uipebg00_1"));
    m_pTitle->Text(GameString(1220, "Human Equipment"));
    TabSelected(m_pPlayerTouch);
    TabIdle(m_pRobotTouch);
    // The form is set before RebuildPreview, which asks the copy whether it is a robot to choose
    // the model.
    if (m_pPreviewPlayer)
        m_pPreviewPlayer->SetRobot(0, 0);
    if (!m_bHumanLayout)
    {
        _MoveCameraFor(TRUE);
        m_bHumanLayout = 1;
    }
    RebuildPreview();
    _HideSlots(TRUE);
}

void TCtUiFashion::ShowRobotLayout()
{
    Visible(TRUE, TRUE);
    SetImage(GUtString("uipebg00_2"));
    TabSelected(m_pRobotTouch);
    TabIdle(m_pPlayerTouch);
    if (m_pPreviewPlayer)
        m_pPreviewPlayer->SetRobot(1, 0);
    if (m_bHumanLayout)
    {
        // The camera moves only when coming from the human layout; a repeated call, as from
        // ApplyLayout on each opening, leaves it in place.
        _MoveCameraFor(FALSE);
        m_bHumanLayout = 0;
    }
    RebuildPreview();
    _HideSlots(FALSE);
}

// Copies look, form and worn items from the own player into the preview character and builds its
// models again. It does nothing without a player, a created 3D view or a copy, so it may be called
// at any time.
void TCtUiFashion::RebuildPreview()
{
    TPrPlayer* pMe = Me();
    if (!pMe || !m_p3DView || !m_p3DView->Is3DCreated() || !m_pPreviewPlayer)
        return;
    TCtPlayer& copy = *m_pPreviewPlayer;
    copy.SetPartUpdateFlags(1);
    copy.SetHair(pMe->GetHair());
    copy.SetFace(pMe->GetFace());
    copy.SetSex(pMe->GetSex());
    copy.PrFormType(pMe->GetFormType());
    // The copy always shows its fashion slots; in normal mode they hold the equipment.
    copy.SetFashionMode(1, 1);
    TPrAppearanceAttrObj& a = *copy.GetAppearanceAttrObj();
    const BOOL bFashion = pMe->IsFashionMode();
    for (int i = 0; i < PR_HUMAN_EQUIP_NUM; ++i)
        a.m_iEquipItemNo[i] = pMe->GetHumanEquipItemNo(i);
    for (int i = 0; i < PR_ROBOT_EQUIP_NUM; ++i)
        a.m_iRobotEquipItemNo[i] = pMe->GetRobotEquipItemNo(i);
    // In fashion mode the fashion items are copied one to one. In normal mode the worn items take
    // their places: human entry 0 gets slot 0, entry 1 stays 0, and entry j from 2 on gets slot j
    // - 1, so entry 8 shows slot 7. The robot row needs no shift.
    for (int j = 0; j < PR_FASHION_NUM; ++j)
    {
        int iHuman = 0;
        if (bFashion)
            iHuman = pMe->GetFashionItemNo(j);
        else if (j == 0)
            iHuman = pMe->GetHumanEquipItemNo(0);
        else if (j >= 2)
            iHuman = pMe->GetHumanEquipItemNo(j - 1);
        a.m_iFashionItemNo[j] = iHuman;
        a.m_iRobotFashionItemNo[j] = bFashion ? pMe->GetRobotFashionItemNo(j) : pMe->GetRobotEquipItemNo(j);
    }
    // The form tested is that of the copy, set by the layout, and not the player's own: a player
    // in human form can look at the robot layout.
    if (copy.IsRobot())
        copy.CreateRobotModel(nullptr, 0);
    else
        copy.CreateHumanModel(nullptr, 0);
    copy.UpdateWeaponModel(1);
    copy.UpdateForearmItemModel(1);
    copy.UpdateBackItemModel(1);
    copy.Pose(2, 2, 0, true, false);
    // The models were just made again, so the copy's visibility is set anew to match the window.
    if (IsVisible())
    {
        copy.Show(1, -1, 2);
        copy.ShowItemModels(1);
    }
    else
        copy.Show(0, -1, 2);
}

void TCtUiFashion::OnControl(int iSteps)
{
    // The copy turns only while the window is shown, so it goes on from its last angle at the next
    // opening.
    if (!IsVisible() || !m_pPreviewPlayer)
        return;
    TCtUiPreview::Swing(*m_p3DView, m_pCamera, m_iSwingCount, m_iSwingAngle, m_iSwingStep, iSteps, 10);
}

// ---------------------------------------------------------------------------------------------------------
// Life cycle.

void TCtUiFashion::OnUiOpen()
{
    // A wear reply that never came must not keep the screen locked.
    m_bWaitReply = 0;
    if (m_bNeedRefresh)
        RefreshAll();
    // Needed even after RefreshAll, which returns before showing anything when there is no own
    // player.
    ApplyLayout();
}

void TCtUiFashion::OnUiClose()
{
    Visible(FALSE, TRUE);
    // The copy is hidden separately, since it belongs to the 3D scene and is not a child view of
    // the window.
    if (m_pPreviewPlayer)
        m_pPreviewPlayer->Show(0, -1, 2);
}

void TCtUiFashion::Visible(BOOL bShow, BOOL bSecond)
{
    GUiWindow::Visible(bShow, bSecond);
    // The 3D view is switched explicitly along with the window. The null test covers calls made
    // before the constructor has created it.
    if (m_p3DView)
        m_p3DView->Visible(bShow, FALSE);
}

void TCtUiFashion::MoveTo(const GUiPoint& p)
{
    if (m_p3DView)
        m_p3DView->MoveTo(p);
    GUiView::MoveTo(p);
}

// ---------------------------------------------------------------------------------------------------------
// Input.

int TCtUiFashion::_HumanSlotOf(const GUiObject* pView) const
{
    if (!pView)
        return -1;
    // The view's position in the array is the slot number, so worn items and extras need no
    // conversion. The comparison uses the present pointers, because refreshes replace the views.
    for (int i = 0; i < kHumanViews; ++i)
        if (pView == m_pEquipment[i])
            return i;
    for (int j = 0; j < kFashionViews; ++j)
        if (pView == m_pFashionEquipment[j])
            return TPrPlayer::kHumanFashionFirst + j;
    return -1;
}

int TCtUiFashion::_RobotSlotOf(const GUiObject* pView) const
{
    if (!pView)
        return -1;
    for (int i = 0; i < kRobotViews; ++i)
        if (pView == m_pR_Equipment[i])
            return i;
    // Fashion views follow on from the other robot slots: view 2 gives kRobotFashionFirst + 2.
    for (int j = 0; j < kFashionViews; ++j)
        if (pView == m_pR_FashionEquipment[j])
            return TPrPlayer::kRobotFashionFirst + j;
    return -1;
}

int TCtUiFashion::OnLClick(GUiObject* pChild)
{
    // While a reply is awaited the click is swallowed, the close button included.
    if (m_bWaitReply)
        return 1;
    if (pChild == m_pCloseTouch)
        CloseUi();
    else if (pChild == m_pPlayerTouch)
    {
        // A click on the tab already shown does nothing, which saves building the 3D models again.
        if (!m_bHumanLayout)
            ShowHumanLayout();
    }
    else if (pChild == m_pRobotTouch)
    {
        if (m_bHumanLayout)
            ShowRobotLayout();
    }
    else if (pChild == m_pSwitchTouch)
    {
        if (TCtPlayerSystem* pPlayers = Players())
            pPlayers->AskFashionSwitch();
        // The copy is rebuilt from whatever mode the player reports right after the request. The
        // button's caption is not touched here; it changes in RefreshAll.
        RebuildPreview();
    }
    return 1;
}

int TCtUiFashion::OnLDBClick(const GUiObject* pChild)
{
    TPrPlayer* pMe = Me();
    if (m_bWaitReply || !pMe)
        return 1;
    int iItemNo = 0, iItemID = 0;
    if (m_bHumanLayout)
    {
        const int k = _HumanSlotOf(pChild);
        if (k >= 0)
        {
            iItemNo = pMe->GetEquipItemNo(k, 0);
            iItemID = pMe->GetEquipItemID(k, 0);
        }
    }
    else
    {
        if (pMe->IsLimitOver() == 1)
        {
            TCtUiStage::Message(GameString(1668, "Can't wear equipment when you limitover"));
            return 1;
        }
        const int k = _RobotSlotOf(pChild);
        // The layout alone does not tell the player's form, so both are checked: slots 0 and 1 of
        // the robot row cannot be taken off while the player is a robot, but can be while in human
        // form.
        if (pMe->IsRobot() && (k == 0 || k == 1))
        {
            TCtUiStage::Message(GameString(1327, "Can't Takeoff equipment when you Robot"));
            return 1;
        }
        if (k >= 0)
        {
            iItemNo = pMe->GetEquipItemNo(k, 1);
            iItemID = pMe->GetEquipItemID(k, 1);
        }
    }
    // Reached with 0 both for an empty slot and for a click on something that is no slot.
    if (iItemNo < 1)
        return 0;
    if (TCtPlayerSystem* pPlayers = Players())
        pPlayers->TakeOffToBackpack(iItemID, iItemNo);
    return 1;
}

int TCtUiFashion::OnRDBClick(const GUiObject* pChild)
{
    // Only the human layout has an active slot, so the robot layout ignores the right double
    // click.
    if (!Me() || !m_bHumanLayout)
        return 1;
    const int k = _HumanSlotOf(pChild);
    if (k >= 0)
        if (TCtPlayerSystem* pPlayers = Players())
            pPlayers->ActiveEquipment(k);
    return 1;
}

// Fills the four user fields the receiving window reads: item id, item number, amount and
// location. A return of 0 means there is nothing to drag.
int TCtUiFashion::OnDragBegin(GUiView* pView, GUiDragInfo& info)
{
    TPrPlayer* pMe = Me();
    if (m_bWaitReply || !pMe)
        return 0;
    int iID = 0, iItemNo = 0, iAmount = 1, iKind = TIsItemRecord::kLocationEquipped;
    if (m_bHumanLayout)
    {
        const int k = _HumanSlotOf(pView);
        if (k < 0)
            return 0;
        iID = pMe->GetEquipItemID(k, 0);
        iItemNo = pMe->GetEquipItemNo(k, 0);
        // Ammunition is the one human slot that is dragged with its real count; everything else
        // goes as an amount of 1.
        if (k == static_cast<int>(TPrPlayer::kHumanExtraFirst) + TPR_EXT_EQUIPMENT_AMMO)
            iAmount = pMe->GetExtraSlotCount(0);
    }
    else
    {
        const int k = _RobotSlotOf(pView);
        if (k < 0 || k == kRobotPlaceholder)
            return 0;
        // Robot worn items and extras are described by their record, including its own location
        // value. Robot fashion items fall through to the common path below, with amount 1 and the
        // equipped location.
        if (k < TPrPlayer::kRobotFashionFirst)
        {
            TIsItemRecord record;
            if (k < TPR_R_EQUIPMENT_NUM)
                pMe->GetEquipItemRecord(1, k, record);
            else
                pMe->GetExtraEquipItemRecord(1, k - TPrPlayer::kRobotExtraFirst, record);
            if (record.m_iUniqueID == 0)
                return 0;
            // The backpack reads the robot slot from the amount field.
            info.m_aiUser[0] = record.m_iUniqueID;
            info.m_aiUser[1] = record.m_iItemNo;
            info.m_aiUser[2] = k;
            info.m_aiUser[3] = record.m_iLocation;
            return 1;
        }
        iID = pMe->GetEquipItemID(k, 1);
        iItemNo = pMe->GetEquipItemNo(k, 1);
    }
    if (iID == 0 || iItemNo == 0)
        return 0;
    info.m_aiUser[0] = iID;
    info.m_aiUser[1] = iItemNo;
    info.m_aiUser[2] = iAmount;
    info.m_aiUser[3] = iKind;
    return 1;
}

int TCtUiFashion::OnDragReceive(GUiView*, GUiDragInfo& info)
{
    if (!Me())
        return 0;
    // A drop from this same window is refused, so items cannot be moved between slots here.
    if (info.m_pWindow == this || m_bWaitReply)
        return 0;
    auto* pItems = m_pUISystem ? dynamic_cast<TCtUiItem*>(m_pUISystem->Get(kItemScreen)) : nullptr;
    // Only pages of the backpack may deliver items; a drag from another window ends here.
    if (!pItems || !pItems->IsBackpackPage(dynamic_cast<const TCtUiBase*>(info.m_pWindow)))
        return 0;
    const TIsItemTableEntry* pRow = ItemRow(info.m_aiUser[1]);
    if (!pRow)
        return 0;
    TCtPlayerSystem* pPlayers = Players();
    if (!pPlayers || !pPlayers->WearEquipment(info.m_aiUser[0], info.m_aiUser[1], pRow))
        return 0;
    // The lock is set only once the wear request was accepted, so a refused drop leaves the screen
    // usable.
    SetWaitReply(1);
    return 1;
}

void TCtUiFashion::OnDragAccept(GUiDragInfo& info)
{
    // An item for both hands is pictured in slots 6 and 7 alike, so a drag out of either blanks
    // both pictures. The next RefreshHumanSlots makes the two views again from the player.
    if (info.m_pView && (info.m_pView == m_pEquipment[6] || info.m_pView == m_pEquipment[7]))
    {
        m_pEquipment[6]->SetImage(GUtString(""));
        m_pEquipment[7]->SetImage(GUtString(""));
    }
    // The receiver sent a take-off or move request; its result clears the flag.
    SetWaitReply(1);
}

int TCtUiFashion::OnMouseIn(const GUiObject* pChild)
{
    // No description opens while a button is held, so it does not get in the way of a drag.
    if (m_bWaitReply || GUiSystem::IsLMouseDown() || GUiSystem::IsRMouseDown())
        return 0;
    TPrPlayer* pMe = Me();
    if (!pMe)
        return 1;
    const int bRobot = m_bHumanLayout ? 0 : 1;
    const int k = bRobot ? _RobotSlotOf(pChild) : _HumanSlotOf(pChild);
    if (k < 0)
        return 1;
    const int iExtraFirst = bRobot ? TPrPlayer::kRobotExtraFirst : TPrPlayer::kHumanExtraFirst;
    const int iFashionFirst = bRobot ? TPrPlayer::kRobotFashionFirst : TPrPlayer::kHumanFashionFirst;
    // The left hand's slot shows the right hand's item while that one takes both hands.
    const int iLeft = bRobot ? 8 : 7;
    // An item number without a table row counts as not two-handed.
    auto twoHanded = [&](int iItemNo)
    {
        const TIsItemTableEntry* pRow = ItemRow(iItemNo);
        return pRow && IsPartGroup1(pRow->m_iPart);
    };
    TIsItemRecord record;
    // The ranges are tested from the highest first: fashion, then extras, then worn items. The
    // order matters, as a fashion index would also pass the test for extras.
    if (k >= iFashionFirst)
    {
        int j = k - iFashionFirst;
        if (bRobot && j == kRobotPlaceholder)
            return 1;
        // Fashion entry 8 is the left hand in both forms; with a two-handed item the record is
        // read from entry 7.
        if (j == 8 && twoHanded(bRobot ? pMe->GetRobotFashionItemNo(8) : pMe->GetFashionItemNo(8)))
            j = 7;
        pMe->GetFashionItemRecord(bRobot, j, record);
    }
    else if (k >= iExtraFirst)
        pMe->GetExtraEquipItemRecord(bRobot, k - iExtraFirst, record);
    else
    {
        int i = k;
        if (bRobot && i == kRobotPlaceholder)
            return 1;
        if (i == iLeft)
        {
            const int iItemNo = bRobot ? pMe->GetRobotEquipItemNo(i) : pMe->GetHumanEquipItemNo(i);
            if (!ItemRow(iItemNo))
                return 1;
            // The description comes from the right hand's slot: 6 instead of 7 for the human, 7
            // instead of 8 for the robot.
            if (twoHanded(iItemNo))
                i = iLeft - 1;
        }
        pMe->GetEquipItemRecord(bRobot, i, record);
    }
    auto* pDoc = m_pUISystem ? dynamic_cast<TCtUiItemDoc*>(m_pUISystem->Get(kItemDocScreen)) : nullptr;
    auto* pView = const_cast<GUiView*>(dynamic_cast<const GUiView*>(pChild));
    // An empty slot leaves no positive id in the record, so no description opens. The rectangle
    // gives the slot's left, top, right and bottom edges.
    if (record.m_iUniqueID > 0 && pDoc && pView)
        pDoc->ShowItemDoc(record, record.m_iItemNo, record.m_iUniqueID, pView,
                          GUiRect(pView->LX(), pView->LY(), pView->LX() + pView->Width(),
                                  pView->LY() + pView->Height()),
                          kScreenID, 0, 0);
    return 1;
}

int TCtUiFashion::OnMouseOut(const GUiObject* pChild)
{
    if (m_bWaitReply)
        return 0;
    TPrPlayer* pMe = Me();
    if (!pMe)
        return 1;
    // Both layouts' rows, whatever the layout.
    int bRobot = 0;
    int k = _HumanSlotOf(pChild);
    if (k < 0)
    {
        k = _RobotSlotOf(pChild);
        bRobot = 1;
    }
    // Not forced, so a description that has already moved on to another item stays open.
    if (k >= 0)
        HideItemDoc(pMe->GetEquipItemID(k, bRobot), pMe->GetEquipItemNo(k, bRobot), FALSE);
    return 1;
}

void TCtUiFashion::HideItemDoc(int iItemID, int iItemNo, BOOL bForce)
{
    auto* pDoc = m_pUISystem ? dynamic_cast<TCtUiItemDoc*>(m_pUISystem->Get(kItemDocScreen)) : nullptr;
    // With bForce the id and number are not looked at, which lets the mouse button handlers pass
    // zeros.
    if (pDoc && (bForce || pDoc->IsShowing(iItemID, iItemNo) == 1))
        pDoc->CloseUi();
}

int TCtUiFashion::OnLMouseDown(const GUiEvent& e)
{
    // Any press closes the description before the click or drag is handled further.
    HideItemDoc(0, 0, TRUE);
    return GUiView::OnLMouseDown(e);
}

int TCtUiFashion::OnRMouseDown(const GUiEvent& e)
{
    HideItemDoc(0, 0, TRUE);
    return GUiView::OnRMouseDown(e);
}
