/*
 * Runs the robot room window: it copies the player's robot state into widgets, keeps a 3D model in
 * step with the worn equipment, and asks for one damaged part to be fixed for money. RefreshAll
 * does the full rebuild; changes that arrive while the window is hidden set m_bNeedRefresh, and
 * OnUiOpen then rebuilds before the model is shown. A click on an equipment part goes through
 * _SelectPart, which stores the slot in m_iSelPart and has UpdateFixCost write the price, and
 * _AskFix later reads that price back from its label. The preview is optional, so code that uses
 * it tests its pointer first.
 */
#include "Brookfen/Ui/Craft/TCtUiRobot.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Item/TIsItemSystem.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"
#include "Brookfen/Ui/TCtUiPreview.h"
#include "Brookfen/Ui/TCtUiStage.h"
#include "Brookfen/Ui/Trade/TCtUiTradeWidgets.h"
#include "KLib/3D/G3DMSCreature.h"
#include "KLib/3D/G3DMSData.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"
#include "engine/world/LFnNode.h"

#include <algorithm>
#include <new>
#include <string>

// The index is the slot number used throughout this class: 0 to 8 are the equipment slots and 9 to
// 12 the extra slots. Slot 6 has no part, but it keeps an entry so that slot numbers and array
// indexes stay equal.
const int TCtUiRobotRoom::m_iRobotPartPos[kParts][2] = {{249, 50}, {249, 109}, {190, 81}, {249, 196}, {308, 50},
                                                         {336, 109}, {0, 0},   {190, 168}, {336, 168}, {190, 51},
                                                         {219, 22},  {219, 51}, {190, 22}};
// These sizes apply to the pictures made at construction and to empty equipment slots. A slot with
// an item takes its size from the item table in RefreshAll.
const int TCtUiRobotRoom::m_iRobotPartSize[kParts][2] = {{28, 28}, {28, 28}, {28, 28}, {28, 28}, {28, 28},
                                                          {28, 28}, {28, 28}, {28, 28}, {28, 28}, {28, 28},
                                                          {28, 28}, {28, 28}, {28, 28}};
// Row r here is also row r of the label texts, whose string ids run from 189 to 196, and of the
// values written by RefreshAll. A new order of rows has to be made in all three places.
const int TCtUiRobotRoom::m_iAttrPos[kAttrRows][2] = {{13, 36}, {13, 51}, {13, 66}, {98, 66},
                                                       {13, 81}, {98, 81}, {13, 96}, {13, 111}};

namespace
{
const char kLockReason[] = "RobotRoom";
const char kSource[] = "Brookfen/Ui/Craft/TCtUiRobot.cpp";
const char kRobotBody[] = "g_man";
enum
{
    kItemDocScreen = 13,
    // The preview reads its skins from equipment slots 0 to 5; an item in slots 7 or 8 does not
    // change the model.
    kSkinSlots = 6,
    kDefaultSkins = 4,
    // With the initial step of 3, m_iSwayAngle reaches 45 exactly after 15 changes from 0 and then
    // runs back to -45.
    kSwayLimit = 45,
    kSwayReload = 10,
};

// A name from a table opens a file only when it stays inside the data folder; any other is dropped.
GUtString SkinName(const GUtString& sName)
{
    if (sName.IsEmpty() || Pf::IsNameInsideFolder(sName.c_str()))
        return sName;
    debug_out.DisplayMsg(1, 1, "TCtUiRobotRoom", "skin name \"%s\" refused", sName.c_str());
    return GUtString();
}

GUiFont FontA()
{
    return GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Black, GUiColor_Red, FALSE, FALSE);
}
GUiFont FontB()
{
    return GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_Red, FALSE, FALSE);
}

GUtString Num(long long i)
{
    return GUtString(std::to_string(i).c_str());
}

GUtString Pair(int a, int b)
{
    return GUtString((std::to_string(a) + "/" + std::to_string(b)).c_str());
}

// Close and fix buttons: frame 0 idle, 1 under the mouse and checked, 2 checked under the mouse.
GUiTouch* Key(GUiView* pParent, int x, int y, int w, int h, const char* pImage, int iLayer)
{
    GUiTouch* p = TCtUiTrade::Key(pParent, x, y, w, h, pImage, iLayer);
    TCtUiTrade::Rows(p, 0, 1, 1, 2);
    p->BackgroundColor(GUiColor_Purple);
    return p;
}
} // namespace

// Returns null when there is no game stage, so callers test the result before they lock or release
// the control.
TCt3DControl* TCtUiRobotRoom::_3DControl()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->Get3DControl() : nullptr;
}

// Builds the widgets and ends hidden, without reading the player. m_bNeedRefresh starts at 1, so
// the first OnUiOpen fills in the values, parts and model.
TCtUiRobotRoom::TCtUiRobotRoom(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(0, 0, UI_ROBOTROOM_WIDTH, UI_ROBOTROOM_HEIGHT, GUtString("uirebg00"), colorKey, bUseColorKey,
                bVisible, pParent, FALSE)
{
    const int L = GetLayerOffset();
    WindowMovable(TRUE);
    SetOpaque(0.8f);
    CanBeCloseByESC(true);

    m_pBackground = TCtUiTrade::Picture(this, 0, 0, UI_ROBOTROOM_WIDTH, UI_ROBOTROOM_HEIGHT, GUtString("uirebg90"),
                                        L + 1);
    m_pBackground->BackgroundColor(GUiColor_Purple);
    m_pClose = Key(this, 372, 2, 16, 16, "uicmcl00", L + 2);
    m_pTitle = TCtUiTrade::Label(this, 5, 4, 80, 16, GameString(874, "Robot Room"), GUiText::ALIGN_CENTER, FontA(),
                                 L + 2);
    // The allocation is asked not to throw, because a null view only switches the preview off and
    // the rest of the window works without it.
    m_pRobotView = GUtCheckNewPtr(new (std::nothrow) GUi3DView(13, 127, 170, 185, this),
                                  "GUi3DView(13,127,170,185,this)", kSource, __LINE__);
    if (m_pRobotView)
    {
        m_pRobotView->BackgroundColor(GUiColor_Purple);
        m_pRobotView->SetImageColorKey(GUiColor_Purple, TRUE);
        m_pRobotView->SetLayerOffset(L + 2);
    }
    for (int r = 0; r < kAttrRows; ++r)
    {
        const int x = m_iAttrPos[r][0], y = m_iAttrPos[r][1];
        m_pAttrLabel[r] = TCtUiTrade::Label(this, x, y, 30, 14, GameString(189 + r, ""), GUiText::ALIGN_LEFT,
                                            FontB(), L + 3);
        // Rows 2 and 3 share one line, as do rows 4 and 5, so their values must be narrow: row 2
        // ends at 13 + 30 + 35 = 78, before row 3 starts at 98. A width of 80 would run to 123 and
        // cover it.
        const int w = (r <= 1 || r == 7) ? 80 : 35;
        m_pAttrValue[r] = TCtUiTrade::Label(this, x + 30, y, w, 14, GUtString(""), GUiText::ALIGN_RIGHT, FontB(),
                                            L + 3);
    }
    m_pSelectFrame = TCtUiTrade::Picture(this, 0, 0, 28, 28, GUtString("uiitch00"), L + 2);
    m_pSelectFrame->BackgroundColor(GUiColor_Purple);
    m_pSelectFrame->SetOpaque(0.4f);
    for (int i = 0; i < kParts; ++i)
    {
        m_pRobotPart[i] = TCtUiTrade::Picture(this, m_iRobotPartPos[i][0], m_iRobotPartPos[i][1],
                                              m_iRobotPartSize[i][0], m_iRobotPartSize[i][1], GUtString(), L + 4);
        m_pRobotPart[i]->BackgroundColor(GUiColor_Black);
    }
    // The count is a child of the first extra slot and sits at the bottom of its picture. That
    // works because RefreshAll replaces the views of the equipment slots but keeps those from 9
    // on.
    m_pAmmoCount = TCtUiTrade::Label(m_pRobotPart[9], 0, 16, 28, 12, GUtString(""), GUiText::ALIGN_RIGHT, FontB(),
                                     L + 6);
    for (int i = 0; i < kEquipParts; ++i)
    {
        m_pMarker[i] = TCtUiTrade::Picture(this, m_iRobotPartPos[i][0], m_iRobotPartPos[i][1], 14, 14,
                                           GUtString("uipebu01"), L + 2);
        m_pMarker[i]->BackgroundColor(GUiColor_Purple);
    }
    m_pCostLabel = TCtUiTrade::Label(this, 256, 286, 70, 14, GameString(875, "Fix Money"), GUiText::ALIGN_LEFT,
                                     FontB(), L + 2);
    m_pFixCost = TCtUiTrade::Label(this, 308, 286, 80, 14, GUtString("0"), GUiText::ALIGN_RIGHT, FontB(), L + 2);
    m_pFix = Key(this, 348, 302, 44, 14, "uirefx00b", L + 2);
    AddTip(m_pFix, GameString(1297, "repair"));
    Create();
    _PreparePreview();
    m_pRobotPart[kNoPartSlot]->Visible(FALSE, TRUE);
    m_pSelectFrame->Visible(FALSE, TRUE);
    Visible(FALSE, TRUE);
}

// The order matters: the model was made with the preview's indexes and goes before the view, and
// the ammo count and the part masks are children of part views and go before them. Tips are
// removed while their views still exist.
TCtUiRobotRoom::~TCtUiRobotRoom()
{
    delete m_pRobotModel;
    delete m_pAmmoCount;
    RemoveTip(m_pFix);
    for (int i = 0; i < kParts; ++i)
    {
        RemoveTip(m_pRobotPart[i]);
        delete m_pPartMask[i];
        delete m_pRobotPart[i];
    }
    for (GUiView* p : m_pMarker)
        delete p;
    for (int r = 0; r < kAttrRows; ++r)
    {
        delete m_pAttrLabel[r];
        delete m_pAttrValue[r];
    }
    delete m_pFix;
    delete m_pFixCost;
    delete m_pCostLabel;
    delete m_pSelectFrame;
    delete m_pRobotView;
    delete m_pTitle;
    delete m_pClose;
    delete m_pBackground;
}

void TCtUiRobotRoom::_PreparePreview()
{
    // Without its scene the room works on with the preview off.
    if (!m_pRobotView || !m_pRobotView->Create3D(13, 127, 170, 185))
    {
        debug_out.DisplayMsg(1, 1, "TCtUiRobotRoom",
                             "no 3D scene for the robot preview; the preview stays off");
        delete m_pRobotView;
        m_pRobotView = nullptr;
        return;
    }
    // The calls move one and the same node in turn, so the turn by 80 has to stay between the two
    // moves. Without a camera the scene keeps its own pose.
    if (NODEid uCamera = m_pRobotView->Camera())
    {
        LFnNode camera;
        camera.SetObjectID(uCamera);
        camera.MoveForward(-30.0f, 0, 0.0f, 1, 0);
        camera.Rotate(0, 80.0f, 1);
        camera.MoveForward(-220.0f, 0, 0.0f, 1, 0);
        camera.MoveUp(5.0f, 0);
    }
    if (m_pRobotView)
        TCtUiPreview::AddLight(*m_pRobotView);
}

// Adds exactly one skin for each slot from 0 to 5, empty ones included, because _BuildRobotModel
// compares old and new skins by index. A worn item's skin comes first, then the form's default for
// slots 0 to 3. For example, without a form entry an empty slot 2 gives "g000_02". If the form's
// name is refused, no default is composed from it and the slot's skin stays empty.
void TCtUiRobotRoom::_DescribeRobot(const TCtMe& me, G3DMSData& data) const
{
    data.SkeletonFile(kRobotBody);
    data.MotionFile(kRobotBody);
    const TRobotFormEntry* pForm = GetRobotFormEntry(me.GetFormType());
    const GUtString sForm = pForm ? SkinName(pForm->m_sName) : GUtString("g000");
    for (int s = 0; s < kSkinSlots; ++s)
    {
        if (const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(me.GetRobotEquipItemNo(s)))
            data.AddSkinFile(SkinName(pRow->m_sText1));
        else if (s < kDefaultSkins && !sForm.IsEmpty())
            data.AddSkinFile(sForm + "_0" + Num(s));
        else
            // Slots 4 and 5 keep their places empty, so that a part put on later switches in.
            data.AddSkinFile(GUtString());
    }
}

void TCtUiRobotRoom::_BuildRobotModel(const TCtMe& me)
{
    if (!m_pRobotView)
        return;
    G3DMSData data;
    _DescribeRobot(me, data);
    // The skeleton name is the same for each description, so once a model exists a refresh ends up
    // here and keeps the model with its running animation. Only skins that differ are switched:
    // after a change in slot 2 alone, index 2 is the one that gets a new file.
    if (m_pRobotModel && m_pRobotModel->IMSData().SkeletonFile() == data.SkeletonFile())
    {
        G3DMSData& current = m_pRobotModel->IMSData();
        const int n = std::min(current.SkinSize(), data.SkinSize());
        for (int i = 0; i < n; ++i)
        {
            const GUtString* pNew = data.GetSkin(i);
            const GUtString* pHave = current.GetSkin(i);
            if (pNew && pHave && *pNew != *pHave)
                m_pRobotModel->ISwitchSkin(i, *pNew, IsVisible());
        }
        return;
    }
    // Reached when there is no model yet or its skeleton differs. Deleting a null pointer does
    // nothing, so the first build needs no test.
    delete m_pRobotModel;
    m_pRobotModel = GUtCheckNewPtr(new (std::nothrow) G3DMSCreature(&data, TRUE, m_pRobotView->GWIdx(),
                                                                    m_pRobotView->SNIdx(), TRUE, FALSE),
                                   "G3DMSCreature(&msData,TRUE,m_pRobotView->GWIdx(),m_pRobotView->SNIdx())",
                                   kSource, __LINE__);
    if (!m_pRobotModel)
        return;
    m_pRobotModel->IPose(2, 0.0f, FALSE);
    // A model built while the window is hidden is not shown here; OnUiOpen does that later through
    // _ShowModel.
    if (IsVisible())
        m_pRobotModel->IShow(TRUE);
}

void TCtUiRobotRoom::_ShowModel(BOOL bShow)
{
    if (m_pRobotModel)
        m_pRobotModel->IShow(bShow);
}

void TCtUiRobotRoom::OnControl(int iSteps)
{
    if (!m_pRobotModel)
        return;
    m_pRobotModel->INextFrame(iSteps * 0.5f, 2, FALSE);
    // The camera moves when the countdown falls below zero, not at zero. With a reload of 10 and
    // calls of one step each, that is on every eleventh call.
    m_iSwayCountdown -= iSteps;
    if (m_iSwayCountdown >= 0)
        return;
    // The angle is only a counter that decides when to turn round; the camera itself receives the
    // step, not the angle. The counter therefore has to change once for each camera turn.
    m_iSwayAngle += m_iSwayStep;
    if (m_iSwayAngle >= kSwayLimit || m_iSwayAngle <= -kSwayLimit)
        m_iSwayStep = -m_iSwayStep;
    if (m_pRobotView && m_pRobotView->Camera())
    {
        LFnNode camera;
        camera.SetObjectID(m_pRobotView->Camera());
        camera.Rotate(2, static_cast<float>(m_iSwayStep), 2);
    }
    m_iSwayCountdown = kSwayReload;
}

void TCtUiRobotRoom::MoveTo(const GUiPoint& p)
{
    if (m_pRobotView)
        m_pRobotView->MoveTo(p);
    TCtUiBase::MoveTo(p);
}

// The frame is stored next to the image clip so that GetMarkerFrame can report it without asking
// the picture.
void TCtUiRobotRoom::_SetMarker(int iPart, int iFrame)
{
    m_aiMarkerFrame[iPart] = iFrame;
    m_pMarker[iPart]->ImageClip(0, iFrame, 0);
}

// Durability of 0 or less covers the part with one half transparent mask, and a second call does
// not stack another. Any positive durability removes the mask. It is a child of the part's view,
// so it has to be deleted before that view.
void TCtUiRobotRoom::_SetPartMask(int iPart, int iEnduring)
{
    if (iEnduring > 0)
    {
        delete m_pPartMask[iPart];
        m_pPartMask[iPart] = nullptr;
        return;
    }
    GUiView* pPart = m_pRobotPart[iPart];
    if (m_pPartMask[iPart] || !pPart)
        return;
    auto* pMask = new GUiView(0, 0, pPart->Width(), pPart->Height(), pPart);
    pMask->SetImage(GUtString("uiitemmaskbk1"));
    pMask->SetOpaque(0.5f);
    pMask->Enable(FALSE, FALSE);
    pMask->Movable(TRUE);
    pMask->SetLayerOffset(pPart->GetLayerOffset() - 1);
    pMask->Create();
    m_pPartMask[iPart] = pMask;
}

// Replaces the views of the equipment slots except slot 6, so pointers taken from GetPart or
// GetPartMask must not be kept across a call. Without a player it returns early and leaves
// m_bNeedRefresh as it was, so a pending refresh is tried again at the next opening.
void TCtUiRobotRoom::RefreshAll()
{
    TCtMe* pMe = TCtUiStage::Me();
    if (!pMe)
        return;
    m_pAttrValue[0]->Text(Pair(pMe->GetAttr(8), pMe->GetAttr(16)));
    m_pAttrValue[1]->Text(Pair(pMe->GetAttr(9), pMe->GetAttr(17)));
    // Rows 2 and 4 show the mean of two values in whole numbers: 11 and 14 give 25 / 2 = 12.
    m_pAttrValue[2]->Text(Num((pMe->GetRobotUiValue(4) + pMe->GetRobotUiValue(5)) / 2));
    m_pAttrValue[3]->Text(Num(pMe->GetRobotUiValue(1)));
    m_pAttrValue[4]->Text(Num((pMe->GetRobotUiValue(6) + pMe->GetRobotUiValue(7)) / 2));
    m_pAttrValue[5]->Text(Num(pMe->GetRobotUiValue(8)));
    m_pAttrValue[6]->Text(Num(pMe->GetRobotUiValue(2)));
    m_pAttrValue[7]->Text(Num(pMe->GetAttr(7)));

    const int L = GetLayerOffset();
    for (int i = 0; i < kEquipParts; ++i)
    {
        // Slot 6 keeps the hidden picture from the constructor.
        if (i == kNoPartSlot)
            continue;
        // The mask goes before its parent, and the tip is removed while the old view still exists,
        // since both refer to the view deleted below.
        delete m_pPartMask[i];
        m_pPartMask[i] = nullptr;
        RemoveTip(m_pRobotPart[i]);
        delete m_pRobotPart[i];
        TIsItemRecord record;
        pMe->GetEquipItemRecord(1, i, record);
        const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(record.m_iItemNo);
        // Item sizes are counted in cells of 28 pixels, so an item of 2 by 3 cells gets a button
        // of 56 by 84.
        auto* pPart = new GUiTouch(m_iRobotPartPos[i][0], m_iRobotPartPos[i][1],
                                   pRow ? pRow->m_iWidth * 28 : m_iRobotPartSize[i][0],
                                   pRow ? pRow->m_iHeight * 28 : m_iRobotPartSize[i][1], this);
        pPart->BackgroundColor(GUiColor_Purple);
        pPart->SetImageColorKey(GUiColor_Purple, TRUE);
        pPart->SetLayerOffset(L + 4);
        m_pRobotPart[i] = pPart;
        if (pRow)
        {
            pPart->SetImage(pRow->m_sIconName);
            pPart->Create();
            GUtString sName;
            AddTip(pPart, TIsItemRecordEx(record).GetDisplayName(sName));
            // The marker shows frame 0 from 90 percent of full durability, frame 1 from 30 percent
            // and frame 2 below that: 40 of 50 is 0.8 and gives frame 1, 10 of 50 is 0.2 and gives
            // frame 2. A maximum of 0 would divide by zero, so it counts as full.
            const float fRatio = pRow->m_iMaxEnduring ? static_cast<float>(record.m_iEnduring) / pRow->m_iMaxEnduring
                                                      : 1.0f;
            _SetMarker(i, fRatio >= 0.9f ? 0 : fRatio >= 0.3f ? 1 : 2);
            _SetPartMask(i, record.m_iEnduring);
        }
        else
        {
            pPart->Create();
            pPart->Visible(FALSE, TRUE);
            _SetMarker(i, 0);
        }
    }
    // The four extra slots keep their views and change only the image and the tip. The old tip is
    // removed even when the slot is now empty, so it cannot describe an item that is gone.
    for (int j = 0; j < 4; ++j)
    {
        const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(pMe->GetRobotExtraEquipItemNo(j));
        GUiView* pPart = m_pRobotPart[9 + j];
        pPart->SetImage(pRow ? pRow->m_sIconName : GUtString(""));
        RemoveTip(pPart);
        if (pRow)
            AddTip(pPart, pRow->m_sName);
    }
    UpdateAmmoCount();
    LayerSort();
    _BuildRobotModel(*pMe);
    m_bNeedRefresh = 0;
}

void TCtUiRobotRoom::UpdateHP()
{
    TCtMe* pMe = TCtUiStage::Me();
    if (!IsVisible())
        m_bNeedRefresh = 1;
    else if (pMe)
        m_pAttrValue[0]->Text(Pair(pMe->GetAttr(8), pMe->GetAttr(16)));
}

void TCtUiRobotRoom::UpdateEP()
{
    TCtMe* pMe = TCtUiStage::Me();
    if (!IsVisible())
        m_bNeedRefresh = 1;
    else if (pMe)
        m_pAttrValue[1]->Text(Pair(pMe->GetAttr(9), pMe->GetAttr(17)));
}

void TCtUiRobotRoom::UpdateAmmoCount()
{
    TCtMe* pMe = TCtUiStage::Me();
    if (!IsVisible())
    {
        m_bNeedRefresh = 1;
        return;
    }
    if (!pMe)
        return;
    const int n = pMe->GetExtraSlotCount(1);
    // The text stays empty unless an extra item is present and its count is at least 1, so the
    // picture never carries a 0.
    m_pAmmoCount->Text(pMe->GetRobotExtraEquipID(0) >= 1 && n >= 1 ? Num(n) : GUtString(""));
}

// The label is also where the price is stored: _AskFix turns its text back into a number. The text
// must therefore stay a plain decimal, without separators or a currency sign.
void TCtUiRobotRoom::_SetCost(int iCost)
{
    m_pFixCost->Text(Num(iCost));
}

// The price and the item document both go through this mapping, so for such a part a click and a
// hover on slot 8 refer to slot 7's item, and the fix request names slot 7.
int TCtUiRobotRoom::_SlotOf(const TCtMe& me, int iPart)
{
    // A group-1 part worn in slot 8 is kept and fixed as slot 7's.
    if (iPart == 8)
        if (const TIsItemTableEntry* p8 = TCtUiStage::ItemRow(me.GetRobotEquipItemNo(8)))
            if (IsPartGroup1(p8->m_iPart))
                return 7;
    return iPart;
}

void TCtUiRobotRoom::UpdateFixCost()
{
    TCtMe* pMe = TCtUiStage::Me();
    if (!pMe)
        return;
    // A value of -1 means that nothing is selected, which clears both the frame and the price.
    if (m_iSelPart == -1)
    {
        m_pSelectFrame->Visible(FALSE, TRUE);
        _SetCost(0);
        return;
    }
    if (m_iSelPart < 0 || m_iSelPart >= kEquipParts)
        return;
    // The mapped slot is written back, because _AskFix sends m_iSelPart as it stands.
    m_iSelPart = _SlotOf(*pMe, m_iSelPart);
    TIsItemRecord record;
    pMe->GetEquipItemRecord(1, m_iSelPart, record);
    const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(pMe->GetRobotEquipItemNo(m_iSelPart));
    if (!pRow)
        return;
    // The price is the lost durability times the item level times a factor for the kind of part.
    // With 60 of 100 left, level 10 and a factor of 2 it is 40 * 10 * 2 = 800. A full part costs
    // 0, which _AskFix takes as nothing to fix.
    if (record.m_iEnduring < pRow->m_iMaxEnduring)
        _SetCost((pRow->m_iMaxEnduring - record.m_iEnduring) * pRow->m_iItemLV * GetRepairCostFactor(pRow->m_iPart));
    else
        _SetCost(0);
}

// Expects a slot from 0 to 8, which OnLClick has checked. The frame follows the clicked part, even
// where UpdateFixCost has changed m_iSelPart from 8 to 7, and takes its size from the view because
// items differ in size.
void TCtUiRobotRoom::_SelectPart(int iPart)
{
    if (!TCtUiStage::Me())
        return;
    m_iSelPart = iPart;
    UpdateFixCost();
    GUiView* pPart = m_pRobotPart[iPart];
    m_pSelectFrame->MoveTo(m_iRobotPartPos[iPart][0], m_iRobotPartPos[iPart][1]);
    m_pSelectFrame->SetSize(pPart->Width(), pPart->Height());
    m_pSelectFrame->Visible(TRUE, TRUE);
}

// Uses the price on the label instead of working it out again, and compares it with the player's
// money: 800 against 500 is refused, 800 against 800 goes through. The request carries the slot
// but not the price. Every outcome clears the selection, so another click sends nothing until a
// part is chosen again.
void TCtUiRobotRoom::_AskFix()
{
    if (m_iSelPart < 0 || m_iSelPart >= kEquipParts)
        return;
    const int iCost = m_pFixCost->Text().ToInteger();
    TCtMe* pMe = TCtUiStage::Me();
    if (iCost <= 0)
        TCtUiStage::Message(GameString(1222, "You don't have to fix the equipment."), 0);
    else if (pMe)
    {
        if (pMe->GetAttr(7) < iCost)
            TCtUiStage::Message(GameString(221, "You don't have enough money to fix the equipment!"), 0);
        else
        {
            if (TCtPlayerSystem* pPlayers = TCtUiStage::Players())
                pPlayers->AskFixRobotEquipment(m_iSelPart);
            TCtUiStage::Message(GameString(220, "Fixing, please wait..."), 0);
        }
    }
    m_iSelPart = -1;
    m_pSelectFrame->Visible(FALSE, TRUE);
    _SetCost(0);
}

// Finds the slot by comparing pointers, and returns -1 for null or a view that is not a part. The
// array is searched afresh each time because RefreshAll replaces its views.
int TCtUiRobotRoom::_PartOf(const GUiObject* pView) const
{
    for (int i = 0; i < kParts; ++i)
        if (pView && pView == m_pRobotPart[i])
            return i;
    return -1;
}

int TCtUiRobotRoom::OnLClick(GUiObject* pView)
{
    if (pView == m_pClose)
        UIOnOffSwitch();
    else if (pView == m_pFix)
        _AskFix();
    else
    {
        const int iPart = _PartOf(pView);
        // The extra slots, 9 to 12, are found too but cannot be selected, since they have no price
        // and no marker.
        if (iPart >= 0 && iPart < kEquipParts)
            _SelectPart(iPart);
    }
    return 1;
}

void TCtUiRobotRoom::OnUiOpen()
{
    // The window is shown before the refresh because UpdateAmmoCount writes only while it is
    // visible, and a new or changed model takes its visibility from the window.
    Visible(TRUE, TRUE);
    if (m_bNeedRefresh)
        RefreshAll();
    m_pSelectFrame->Visible(FALSE, TRUE);
    m_pRobotPart[kNoPartSlot]->Visible(FALSE, TRUE);
    _ShowModel(TRUE);
    // Opening passes 0 and closing passes 1 under the same reason string, so the two calls must
    // keep using kLockReason.
    if (TCt3DControl* pControl = _3DControl())
        pControl->LockControl(0, GUtString(kLockReason), 1);
}

// Hides the window and the model but, unlike OnUiClose, sends nothing to the server and does not
// touch the 3D control.
void TCtUiRobotRoom::ResetUI()
{
    Visible(FALSE, TRUE);
    _ShowModel(FALSE);
}

void TCtUiRobotRoom::OnUiClose()
{
    Visible(FALSE, TRUE);
    _ShowModel(FALSE);
    if (TCtPlayerSystem* pPlayers = TCtUiStage::Players())
        pPlayers->CloseRobotRoomUi();
    if (TCt3DControl* pControl = _3DControl())
        pControl->LockControl(1, GUtString(kLockReason), 1);
}

// ---------------------------------------------------------------------------------------------------------
// Item documents.

void TCtUiRobotRoom::_CloseItemDoc()
{
    // Closes the item document whichever window opened it; without a UI system there is nothing to
    // close.
    if (TCtUiBase* pDoc = m_pUISystem ? m_pUISystem->Get(kItemDocScreen) : nullptr)
        pDoc->CloseUi();
}

int TCtUiRobotRoom::OnLMouseDown(const GUiEvent& e)
{
    _CloseItemDoc();
    return TCtUiBase::OnLMouseDown(e);
}

int TCtUiRobotRoom::OnRMouseDown(const GUiEvent& e)
{
    _CloseItemDoc();
    return TCtUiBase::OnRMouseDown(e);
}

// Returns 0 for views that are not parts and 1 for parts, even when no document can be shown.
int TCtUiRobotRoom::OnMouseIn(const GUiObject* pView)
{
    const int iPart = _PartOf(pView);
    TCtMe* pMe = TCtUiStage::Me();
    if (iPart < 0)
        return 0;
    if (!pMe)
        return 1;
    TIsItemRecord record;
    // The extra slots have their own numbering from 0, so part 9 asks for extra record 0 and part
    // 12 for record 3.
    if (iPart >= kEquipParts)
        pMe->GetExtraEquipItemRecord(1, iPart - kEquipParts, record);
    else
        pMe->GetEquipItemRecord(1, _SlotOf(*pMe, iPart), record);
    auto* pDoc = m_pUISystem ? dynamic_cast<TCtUiItemDoc*>(m_pUISystem->Get(kItemDocScreen)) : nullptr;
    // A zero item number or unique id marks an empty slot, which has no document.
    if (pDoc && record.m_iUniqueID != 0 && record.m_iItemNo != 0)
        pDoc->ShowItemDoc(record, record.m_iItemNo, record.m_iUniqueID, m_pRobotPart[iPart],
                          TCtUiTrade::ScreenRect(this), kScreenID, 0, 0);
    return 1;
}

// Only leaving a part closes the document; leaving another widget returns 0 and changes nothing.
int TCtUiRobotRoom::OnMouseOut(const GUiObject* pView)
{
    if (_PartOf(pView) < 0)
        return 0;
    _CloseItemDoc();
    return 1;
}
