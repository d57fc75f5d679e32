#include "Brookfen/Ui/Trade/TCtUiTradeNPC.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Ui/Hud/TCtUiNumberDialog.h"
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"
#include "Brookfen/Ui/TCtUiPreview.h"
#include "Brookfen/Ui/TCtUiStage.h"
#include "Brookfen/Ui/TCtUiSystem.h"
#include "Brookfen/Ui/Trade/TCtUiTradeWidgets.h"
#include "KLib/3D/G3DMSCreature.h"
#include "KLib/3D/G3DMSData.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtUtil.h"
#include "engine/world/LFnNode.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

namespace
{
const char* const kLockReason = "TCTUITRADE";
const char* const kSource = "TCtUiTradeNPC.cpp";
// A recycle cost text longer than this is cut and shown whole as the line's tip.
const int kRecycleTextBytes = 18;
const int kRecycleCutBytes = 16;
const int kIdlePoses[10] = {40, 41, 42, 10, 11, 27, 23, 30, 24, 28};

GUtString Num(long long i)
{
    return GUtString(std::to_string(i).c_str());
}
} // namespace

TCtUiTradeNPC::TCtUiTradeNPC(int iScreenWidth, int iScreenHeight, GUiView* pParent)
    : TCtUiBase((iScreenWidth - TRADE_NPC_WIDTH) / 2, (iScreenHeight - TRADE_NPC_HEIGHT) / 2 - 30, TRADE_NPC_WIDTH,
                TRADE_NPC_HEIGHT, GUtString(""), GUiColor_Purple, FALSE, FALSE, pParent, TRUE)
{
    CanBeCloseByESC(true);
    WindowMovable(1);
    SetDragArea(GUiRect(0, 0, TRADE_NPC_WIDTH, 20));
    SetImage(GUtString("uivdbg00"));
    SetImageColorKey(GUiColor_Purple, TRUE);
    SetOpaque(0.8f);
    GUiFont font(g_sStandardFont1, 12, 12, 1, 0);
    font.Color(GUiColor_Yellow);
    const int iBase = GetLayerOffset();
    using namespace TCtUiTrade;

    m_pFrame = Picture(this, 0, 0, TRADE_NPC_WIDTH, TRADE_NPC_HEIGHT, "uivdbg90", iBase + 1);
    for (int i = 0; i < kPages; ++i)
    {
        const std::string sImage = "uibpt" + std::to_string(i + 1) + "00";
        m_pPageTouch[i] = Button(this, 212 + 28 * i, 18, 26, 20, sImage.c_str(), iBase + 2);
    }
    auto text = [&](int x, int y, int w, const GUtString& s, int iAlign)
    { return TCtUiTrade::Text(this, x, y, w, 14, s, font, iAlign, iBase + 2, TRUE); };
    m_pNameLabel = text(13, 256, 62, GUtString(""), GUiText::ALIGN_LEFT);
    m_pCountLabel = text(13, 272, 62, GUtString(""), GUiText::ALIGN_LEFT);
    m_pPriceLabel = text(13, 288, 62, GUtString(""), GUiText::ALIGN_LEFT);
    m_pMoneyLabel = text(13, 325, 62, GameString(321, "Money"), GUiText::ALIGN_CENTER);
    font.Color(GUiColor_Cyan);
    m_pNameValue = text(75, 256, 126, GUtString(""), GUiText::ALIGN_CENTER);
    m_pCountValue = text(75, 272, 126, GUtString(""), GUiText::ALIGN_CENTER);
    m_pPriceValue = text(75, 288, 63, GUtString(""), GUiText::ALIGN_RIGHT);
    m_pPriceValue->Enable(FALSE, TRUE);
    AddTip(m_pPriceValue, GameString(323, "NO Tip"));
    m_pListPriceValue = text(138, 288, 63, GUtString(""), GUiText::ALIGN_LEFT);
    m_pListPriceValue->Enable(FALSE, TRUE);
    AddTip(m_pListPriceValue, GameString(322, "NO Tip"));
    m_pRecycleText1 = text(75, 288, 126, GUtString(""), GUiText::ALIGN_CENTER);
    m_pRecycleText1->Enable(FALSE, TRUE);
    m_pRecycleText2 = text(75, 302, 126, GUtString(""), GUiText::ALIGN_CENTER);
    m_pRecycleText2->Enable(FALSE, TRUE);
    font.Color(GUiColor_Yellow);
    m_pMoneyValue = text(75, 325, 126, GUtString("0"), GUiText::ALIGN_CENTER);

    m_pCloseTouch = Button(this, 357, 2, 16, 16, "uicmcl00", iBase + 2);
    m_pCloseTouch->SetImageSequence(GUiObject_ST_R_MOUSE_DOWN, 0, 2, 0.0f);
    m_pOKTouch = Button(this, 291, 326, 44, 14, "uicmbu02b", iBase + 2);
    AddTip(m_pOKTouch, GameString(324, "OK"));
    m_pTradeTouch = Button(this, 313, 326, 22, 14, "uivdbu00", iBase + 2);
    AddTip(m_pTradeTouch, GameString(324, "OK"));
    m_pCancelTouch = Button(this, 335, 326, 44, 14, "uicmbu03b", iBase + 2);
    AddTip(m_pCancelTouch, GameString(326, "Cancel"));

    m_pCharacterImage = new GUi3DView(13, 38, 188, 206, this);
    m_pCharacterImage->SetLayerOffset(iBase + 1);
    m_pCharacterImage->Create();

    m_pSelectView = new GUiView(0, 0, 3 * TRADE_GRID_SIZE, 4 * TRADE_GRID_SIZE, this);
    m_pSelectView->SetImage(GUtString("uiitch00"));
    m_pSelectView->SetLayerOffset(iBase + 2);
    m_pSelectView->SetOpaque(0.5f);
    m_pSelectView->Enable(FALSE, FALSE);
    m_pSelectView->Create();
    m_pOwnerName = text(13, 22, 188, GUtString(""), GUiText::ALIGN_CENTER);

    // The window is created first: children made before it would get no pictures.
    m_iPage = 0;
    Visible(FALSE, TRUE);
}

TCtUiTradeNPC::~TCtUiTradeNPC()
{
    _DeleteCells();
    for (GUiView* p : {static_cast<GUiView*>(m_pPriceValue), static_cast<GUiView*>(m_pListPriceValue),
                       static_cast<GUiView*>(m_pRecycleText1), static_cast<GUiView*>(m_pOKTouch),
                       static_cast<GUiView*>(m_pTradeTouch), static_cast<GUiView*>(m_pCancelTouch)})
        RemoveTip(p);
    delete m_pCharacter;
    m_pCharacter = nullptr;
    for (GUiTouch*& p : m_pPageTouch)
    {
        delete p;
        p = nullptr;
    }
    for (GUiView** pp : {reinterpret_cast<GUiView**>(&m_pFrame), reinterpret_cast<GUiView**>(&m_pNameLabel),
                         reinterpret_cast<GUiView**>(&m_pCountLabel), reinterpret_cast<GUiView**>(&m_pPriceLabel),
                         reinterpret_cast<GUiView**>(&m_pMoneyLabel), reinterpret_cast<GUiView**>(&m_pNameValue),
                         reinterpret_cast<GUiView**>(&m_pCountValue), reinterpret_cast<GUiView**>(&m_pPriceValue),
                         reinterpret_cast<GUiView**>(&m_pListPriceValue),
                         reinterpret_cast<GUiView**>(&m_pRecycleText1), reinterpret_cast<GUiView**>(&m_pRecycleText2),
                         reinterpret_cast<GUiView**>(&m_pMoneyValue), reinterpret_cast<GUiView**>(&m_pCloseTouch),
                         reinterpret_cast<GUiView**>(&m_pOKTouch), reinterpret_cast<GUiView**>(&m_pTradeTouch),
                         reinterpret_cast<GUiView**>(&m_pCancelTouch),
                         reinterpret_cast<GUiView**>(&m_pCharacterImage), reinterpret_cast<GUiView**>(&m_pSelectView),
                         reinterpret_cast<GUiView**>(&m_pOwnerName)})
    {
        delete *pp;
        *pp = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Opening and the pages.

void TCtUiTradeNPC::_SetPageCount(int iCount)
{
    m_iPageCount = std::clamp(iCount, 1, static_cast<int>(kPages));
    for (int i = 0; i < kPages; ++i)
        m_pPageTouch[i]->Visible(i < m_iPageCount ? IsVisible() : FALSE, TRUE);
}

void TCtUiTradeNPC::OpenTrade(TIsItemList* pList, TCtCreature* pPartner, TCtUiCBInterFace* pCallback, int iMode,
                              BOOL bDblClickTrade, BOOL bIsPlayer)
{
    m_bDblClickTrade = bDblClickTrade;
    m_pCallback = pCallback;
    m_pItemList = pList;
    // Pages come from the opener's records (a visited shop's come from the network): six at most.
    int iLastPage = 0;
    if (pList)
        for (const TIsItemRecord& r : *pList)
            if (r.m_iPage >= 0 && r.m_iPage < kPages)
                iLastPage = std::max(iLastPage, r.m_iPage);
    _SetPageCount(iLastPage + 1);
    for (GUiText* p : {m_pPriceValue, m_pListPriceValue, m_pRecycleText1, m_pRecycleText2})
        p->Enable(FALSE, TRUE);
    m_pMoneyLabel->Text(GUtString(""));
    m_pMoneyValue->Text(GUtString(""));
    if (iMode == kBuy || iMode == kSell)
    {
        m_pPriceValue->Enable(TRUE, TRUE);
        m_pListPriceValue->Enable(TRUE, TRUE);
    }
    else if (iMode == kRecycleBuy || iMode == kRecycleSell)
    {
        m_pRecycleText1->Enable(TRUE, TRUE);
        m_pRecycleText2->Enable(TRUE, TRUE);
    }
    else
        return;
    if (iMode == kSell || iMode == kRecycleSell)
    {
        auto* pItems = dynamic_cast<TCtUiItem*>(m_pUISystem ? m_pUISystem->Get(kItemScreen) : nullptr);
        TCtUiPage* pPage = pItems && g_pCommonData ? pItems->FindPage(g_pCommonData->m_iOID, 0) : nullptr;
        if (pPage && pPage->IsVisible())
            pItems->BackpackOnOffSwitch();
    }
    m_iTradeType = iMode;
    delete m_pCharacter;
    m_pCharacter = nullptr;

    if (!m_bCameraReady)
    {
        m_pCharacterImage->Create3D(13, 38, 188, 206);
        if (NODEid uCamera = m_pCharacterImage->Camera())
        {
            LFnNode camera;
            camera.SetObjectID(uCamera);
            camera.MoveForward(-30.0f, 0, 0.0f, 1, 0);
            camera.Rotate(0, 90.0f, 1);
            camera.MoveForward(-70.0f, 0, 0.0f, 1, 0);
        }
        if (m_pCharacterImage)
            TCtUiPreview::AddLight(*m_pCharacterImage);
        m_bCameraReady = TRUE;
    }
    G3DMSData msData(FALSE);
    BOOL bRobot = FALSE;
    if (bIsPlayer)
    {
        if (auto* pPlayer = dynamic_cast<TCtPlayer*>(pPartner))
        {
            bRobot = pPlayer->IsRobot() ? TRUE : FALSE;
            if (bRobot)
                pPlayer->BuildRobotSkinList(msData);
            else
                pPlayer->BuildHumanSkinList(msData);
        }
    }
    else if (pPartner)
    {
        if (auto* pModel = dynamic_cast<G3DMSCreature*>(pPartner->Object()))
            if (pModel->ICreatureType() == 0 || pModel->ICreatureType() == 1)
                msData = pModel->IMSData();
    }
    if (bRobot != m_bRobotCamera)
    {
        if (NODEid uCamera = m_pCharacterImage->Camera())
        {
            LFnNode camera;
            camera.SetObjectID(uCamera);
            if (bRobot)
            {
                camera.MoveForward(-70.0f, 0, 0.0f, 1, 0);
                camera.MoveUp(30.0f, 0);
            }
            else
            {
                camera.MoveUp(-30.0f, 0);
                camera.MoveForward(70.0f, 0, 0.0f, 1, 0);
            }
        }
        m_bRobotCamera = bRobot;
    }
    m_pCharacter = GUtCheckNewPtr(new (std::nothrow) G3DMSCreature(&msData, TRUE, m_pCharacterImage->GWIdx(),
                                                                   m_pCharacterImage->SNIdx(), TRUE, FALSE),
                                  "G3DMSCreature(&msData,TRUE,m_pCharacterImage->GWIdx(),m_pCharacterImage->SNIdx())",
                                  kSource, __LINE__);
    if (m_pCharacter)
        m_pCharacter->IPose(23, 0.0f, FALSE);

    if (iMode == kBuy || iMode == kSell)
    {
        TCtMe* pMe = TCtUiStage::Me();
        m_pMoneyValue->Text(Num(pMe ? pMe->GetAttr(7) : 0));
        m_pMoneyLabel->Text(GameString(321, "Money"));
    }
    m_pOwnerName->Text(GUtString(""));
    m_iPage = 0;
    _RefreshPage(0);
    Visible(TRUE, TRUE);
    _Lock(0);
}

void TCtUiTradeNPC::SetOwnerName(const GUtString& sName)
{
    m_pOwnerName->Text(sName);
}

void TCtUiTradeNPC::ShowMoney(int iMoney)
{
    if (IsVisible() && (m_iTradeType == kBuy || m_iTradeType == kSell))
        m_pMoneyValue->Text(Num(iMoney));
}

BOOL TCtUiTradeNPC::IsSelling() const
{
    return IsVisible() && (m_iTradeType == kSell || m_iTradeType == kRecycleSell) ? TRUE : FALSE;
}

void TCtUiTradeNPC::_DeleteCells()
{
    TCtUiTrade::DeleteCells(m_vCells);
}

void TCtUiTradeNPC::_ClearTexts()
{
    for (GUiText* p : {m_pNameValue, m_pCountValue, m_pPriceValue, m_pListPriceValue, m_pRecycleText1,
                       m_pRecycleText2})
        p->Text(GUtString(""));
}

void TCtUiTradeNPC::_RefreshPage(int iPage)
{
    if (iPage < 0)
        iPage = m_iPage;
    _DeleteCells();
    if (m_pItemList)
    {
        TCtItemSystem* pItems = TCtGameStage::GameStage() ? TCtGameStage::GameStage()->GetItemSystem() : nullptr;
        for (size_t i = 0; i < m_pItemList->size(); ++i)
        {
            const TIsItemRecord& r = (*m_pItemList)[i];
            if (r.m_iPage != iPage)
                continue;
            const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(r.m_iItemNo);
            if (!pRow)
            {
                TCtUiStage::Message(GUtString("TCtUiTradeNPC::_RefreshPage Can't find ItemNo(") + Num(r.m_iItemNo) +
                                        ")",
                                    0);
                continue;
            }
            if (m_iTradeType == kSell && pRow->IsMarketItem() && (!pItems || pItems->CheckItemRenewal(r) == 0))
                continue;
            if (m_iTradeType == kRecycleSell && TCtUiTrade::RecycleProduct(*pRow).iItemNo == 0)
                continue;
            if (m_iTradeType == kRecycleBuy && TCtUiTrade::RecycleCost(*pRow, 0).iItemNo == 0)
                continue;
            _AddItemCell(static_cast<int>(i), r.m_iColumn, r.m_iRow, pRow->m_iWidth, pRow->m_iHeight, r.m_iCount,
                         pRow->m_sIconName, r.m_iEnduring);
        }
    }
    m_pSelectView->Visible(FALSE, TRUE);
    m_iSelectItem = 0;
    m_iTradeCount = 0;
    _ClearTexts();
    m_iPage = iPage;
    m_bWaiting = FALSE;
    LayerSort();
}

int TCtUiTradeNPC::_AddItemCell(int iIndex, int iX, int iY, int iW, int iH, int iCount, const GUtString& sIcon,
                                int iEnduring)
{
    if (!TCtUiTrade::FitsGrid(iX, iY, iW, iH, m_iColumn, m_iRow))
        return 0;
    TCtUiItemSlot cell = TCtUiTrade::MakeCell(this, TRADE_NPC_GRID_X, TRADE_NPC_GRID_Y, iX, iY, iW, iH, iCount, sIcon,
                                              GetLayerOffset() + 4, GetLayerOffset() + 5);
    cell.iItemID = iIndex;
    cell.SetBroken(iEnduring < 1 ? 1 : 0);
    m_vCells.push_back(cell);
    return 1;
}

void TCtUiTradeNPC::RemoveItem(int iItemID, int iCount)
{
    if (!m_pItemList)
        return;
    auto it = m_pItemList->Find(iItemID);
    if (it == m_pItemList->end())
        return;
    if (it->m_iCount > iCount)
        it->m_iCount -= iCount;
    else
        m_pItemList->erase(it);
    _RefreshPage(m_iPage);
}

// ---------------------------------------------------------------------------------------------------------
// Clicks, the selection and the prices.

const TCtUiItemSlot* TCtUiTradeNPC::_CellOf(const GUiObject* pView) const
{
    for (const TCtUiItemSlot& cell : m_vCells)
        if (pView && static_cast<const GUiObject*>(cell.pView) == pView)
            return &cell;
    return nullptr;
}

void TCtUiTradeNPC::_Request()
{
    if (m_iSelectItem == 0 || m_iTradeCount <= 0 || !m_pCallback)
        return;
    // Trade counts travel in 14 bits.
    const int iCount = std::min(m_iTradeCount, 16383);
    switch (m_iTradeType)
    {
    case kBuy:
        m_pCallback->OnBuyOK(m_iSelectItem, iCount);
        break;
    case kSell:
        m_pCallback->OnSellOK(m_iSelectItem, iCount);
        break;
    case kRecycleBuy:
        m_pCallback->OnRecycleBuyOK(m_iSelectItem, iCount);
        break;
    case kRecycleSell:
        m_pCallback->OnRecycleSellOK(m_iSelectItem, iCount);
        break;
    default:
        break;
    }
}

int TCtUiTradeNPC::OnLClick(GUiObject* pChild)
{
    for (int i = 0; i < kPages; ++i)
        if (pChild == m_pPageTouch[i])
        {
            m_iPage = i;
            _RefreshPage(i);
            return 1;
        }
    if (pChild == m_pOKTouch)
    {
        if (m_iTradeType == kBuy || m_iTradeType == kRecycleBuy)
            _Request();
        return 1;
    }
    if (pChild == m_pTradeTouch)
    {
        if (m_iTradeType == kSell || m_iTradeType == kRecycleSell)
            _Request();
        return 1;
    }
    if (pChild == m_pCloseTouch || pChild == m_pCancelTouch)
    {
        CloseUi();
        return 1;
    }
    const TCtUiItemSlot* pCell = _CellOf(pChild);
    if (!pCell || !_Select(*pCell))
        return 1;
    if (m_iItemCount == 1)
    {
        m_iTradeCount = 1;
        _SetMoney();
        return 1;
    }
    if (auto* pDialog = dynamic_cast<TCtUiNumberDialog*>(m_pUISystem ? m_pUISystem->Get(kNumberDialogScreen)
                                                                      : nullptr))
    {
        pDialog->ShowDialog(m_iTradeType == kSell ? m_iItemCount : 1, TRUE, this, nullptr);
        pDialog->SetRange(1, m_iItemCount);
    }
    return 1;
}

BOOL TCtUiTradeNPC::_Select(const TCtUiItemSlot& cell)
{
    GUiView* pIcon = cell.pView;
    m_pSelectView->SetSize(pIcon->Width(), pIcon->Height());
    m_pSelectView->MoveTo(GUiPoint(pIcon->LX(), pIcon->LY()));
    m_pSelectView->Visible(TRUE, TRUE);
    if (!m_pItemList || cell.iItemID < 0 || static_cast<size_t>(cell.iItemID) >= m_pItemList->size())
        return FALSE;
    const TIsItemRecord record = (*m_pItemList)[static_cast<size_t>(cell.iItemID)];
    const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(record.m_iItemNo);
    if (!pRow)
        return FALSE;
    m_pNameValue->Text(pRow->m_sName);
    m_iSelectItem = record.m_iUniqueID != 0 ? record.m_iUniqueID : record.m_iItemNo;
    m_iItemCount = record.m_iCount;
    m_iItemPrice = pRow->m_iCost;
    return TRUE;
}

void TCtUiTradeNPC::OnNumOK(int iValue, GUiDragInfo*)
{
    if (m_iSelectItem == 0)
        return;
    m_iTradeCount = iValue <= 0 ? 1 : iValue > m_iItemCount ? m_iItemCount : iValue;
    _SetMoney();
}

void TCtUiTradeNPC::OnNumFail()
{
    m_iTradeCount = 0;
    m_iSelectItem = 0;
    m_iItemCount = 1;
    _ClearTexts();
}

GUtString TCtUiTradeNPC::CutWithEllipsis(const GUtString& sText, int iBytes)
{
    // The multi-byte cut drops a character its last byte would split.
    return sText.SubString(0, iBytes, TRUE) + "\x81\x63";
}

void TCtUiTradeNPC::_SetRecycleMoney()
{
    TCtItemSystem* pItems = TCtGameStage::GameStage() ? TCtGameStage::GameStage()->GetItemSystem() : nullptr;
    const TIsItemTableEntry* pRow = nullptr;
    if (m_iTradeType == kRecycleSell)
    {
        int iItemNo = 0;
        if (pItems)
            if (auto it = pItems->GetInventory().Find(m_iSelectItem); it != pItems->GetInventory().end())
                iItemNo = it->m_iItemNo;
        pRow = TCtUiStage::ItemRow(iItemNo);
    }
    else
        pRow = TCtUiStage::ItemRow(m_iSelectItem);
    if (!pRow)
        return;
    m_pCountValue->Text(Num(m_iTradeCount));
    const TCtUiTrade::RecyclePair product = TCtUiTrade::RecycleProduct(*pRow);
    const TCtUiTrade::RecyclePair cost1 = TCtUiTrade::RecycleCost(*pRow, 0);
    const TCtUiTrade::RecyclePair cost2 = TCtUiTrade::RecycleCost(*pRow, 1);
    if (m_iTradeType == kRecycleSell && product.iItemNo > 0)
    {
        const TIsItemTableEntry* pProduct = TCtUiStage::ItemRow(product.iItemNo);
        m_pRecycleText1->Text(pProduct ? pProduct->m_sName : GUtString(""));
        m_pRecycleText2->Text(Num(static_cast<long long>(product.iCount) * m_iTradeCount));
        return;
    }
    if (m_iTradeType == kRecycleBuy && cost1.iItemNo > 0)
    {
        const TIsItemTableEntry* pCost1 = TCtUiStage::ItemRow(cost1.iItemNo);
        const TIsItemTableEntry* pCost2 = cost2.iItemNo > 0 ? TCtUiStage::ItemRow(cost2.iItemNo) : nullptr;
        GUtString t = pCost1 ? pCost1->m_sName : GUtString("");
        if (cost2.iItemNo > 0)
            t += GUtString(", ") + (pCost2 ? pCost2->m_sName : GUtString(""));
        RemoveTip(m_pRecycleText1);
        if (t.Length() > kRecycleTextBytes)
        {
            AddTip(m_pRecycleText1, t);
            t = CutWithEllipsis(t, kRecycleCutBytes);
        }
        m_pRecycleText1->Text(t);
        const TIsItemList* pInventory = pItems ? &pItems->GetInventory() : nullptr;
        auto held = [&](int iItemNo) { return pInventory ? TCtItemSystem::GetItemCount(*pInventory, iItemNo) : 0; };
        GUtString s = Num(static_cast<long long>(cost1.iCount) * m_iTradeCount) + "/" + Num(held(cost1.iItemNo));
        if (cost2.iItemNo > 0)
            s += GUtString(" , ") + Num(static_cast<long long>(cost2.iCount) * m_iTradeCount) + "/" +
                 Num(held(cost2.iItemNo));
        m_pRecycleText2->Text(s);
        return;
    }
    m_pRecycleText1->Text(GameString(1196, "No String"));
    m_pRecycleText2->Text(GUtString(""));
}

void TCtUiTradeNPC::_SetMoney()
{
    if (m_iSelectItem == 0 || m_iTradeCount <= 0 || m_iItemPrice < 0 || !m_pCallback)
        return;
    if (m_iTradeType == kRecycleBuy || m_iTradeType == kRecycleSell)
    {
        _SetRecycleMoney();
        return;
    }
    long long llUnit = 0, llListUnit = 0;
    const int iShopPrice = m_pCallback->GetTradeMoney(m_iSelectItem);
    if (iShopPrice >= 0)
    {
        llUnit = iShopPrice;
        llListUnit = m_iItemPrice;
    }
    else
    {
        TCtMe* pMe = TCtUiStage::Me();
        if (!pMe)
        {
            debug_out.DisplayMsg(0, 1, "TCtUiTradeNPC", "%s", "TCtUiTradeNPC::_SetMoney() TCtMe == NULL !!");
            return;
        }
        if (m_iTradeType == kBuy)
        {
            llUnit = pMe->ApplyBuyPriceRate(m_iItemPrice);
            llListUnit = static_cast<long long>(std::ceil(static_cast<float>(m_iItemPrice)));
        }
        else
        {
            const float fList = static_cast<float>(m_iItemPrice) * 0.3f;
            llListUnit = static_cast<long long>(std::floor(fList));
            llUnit = pMe->ApplySellPriceRate(static_cast<int>(llListUnit));
        }
    }
    m_pCountValue->Text(Num(m_iTradeCount));
    m_pPriceValue->Text(Num(llUnit * m_iTradeCount));
    m_pListPriceValue->Text(GUtString("/") + Num(llListUnit * m_iTradeCount));
}

int TCtUiTradeNPC::OnLDBClick(const GUiObject* pChild)
{
    if (!m_bDblClickTrade)
        return 1;
    const TCtUiItemSlot* pCell = _CellOf(pChild);
    if (!pCell || !_Select(*pCell))
        return 1;
    if (m_iItemCount == 1)
    {
        m_iTradeCount = 1;
        _SetMoney();
    }
    else
        OnNumOK(m_iItemCount, nullptr);
    _Request();
    return 1;
}

// ---------------------------------------------------------------------------------------------------------
// Tips, the figure, showing and closing.

int TCtUiTradeNPC::OnMouseIn(const GUiObject* pChild)
{
    const TCtUiItemSlot* pCell = _CellOf(pChild);
    if (!pCell || !m_pItemList || pCell->iItemID < 0 || static_cast<size_t>(pCell->iItemID) >= m_pItemList->size())
        return 1;
    const TIsItemRecord record = (*m_pItemList)[static_cast<size_t>(pCell->iItemID)];
    if (record.m_iUniqueID == 0 && record.m_iItemNo == 0)
        return 1;
    if (auto* pDoc = dynamic_cast<TCtUiItemDoc*>(m_pUISystem ? m_pUISystem->Get(kItemDocScreen) : nullptr))
    {
        GUiView* pView = pCell->pView;
        pDoc->ShowItemDoc(record, record.m_iItemNo, record.m_iUniqueID, pView,
                          TCtUiTrade::ScreenRect(pView),
                          kScreenID, 1, 1);
    }
    return 1;
}

int TCtUiTradeNPC::OnMouseOut(const GUiObject* pChild)
{
    const TCtUiItemSlot* pCell = _CellOf(pChild);
    if (!pCell || !m_pItemList || pCell->iItemID < 0 || static_cast<size_t>(pCell->iItemID) >= m_pItemList->size())
        return 1;
    const TIsItemRecord& record = (*m_pItemList)[static_cast<size_t>(pCell->iItemID)];
    if (auto* pDoc = dynamic_cast<TCtUiItemDoc*>(m_pUISystem ? m_pUISystem->Get(kItemDocScreen) : nullptr))
        if (pDoc->IsShowing(record.m_iUniqueID, record.m_iItemNo) == 1)
            pDoc->CloseUi();
    return 1;
}

void TCtUiTradeNPC::_CloseItemDoc()
{
    if (TCtUiBase* pDoc = m_pUISystem ? m_pUISystem->Get(kItemDocScreen) : nullptr)
        pDoc->CloseUi();
}

int TCtUiTradeNPC::OnLMouseDown(const GUiEvent& e)
{
    _CloseItemDoc();
    return TCtUiBase::OnLMouseDown(e);
}

void TCtUiTradeNPC::MoveTo(const GUiPoint& p)
{
    // The preview's engine viewport does not follow the window by itself.
    if (m_pCharacterImage)
        m_pCharacterImage->MoveTo(p);
    TCtUiBase::MoveTo(p);
}

void TCtUiTradeNPC::OnControl(int iSteps)
{
    TCtUiBase::OnControl(iSteps);
    if (!m_pCharacter)
        return;
    m_iPoseTimer -= iSteps;
    if (m_iPoseTimer < 0)
    {
        const int r = GUtRandInt(0, 300);
        m_iPoseTimer = r + 150;
        m_pCharacter->IPose(kIdlePoses[((r % 10) + 10) % 10], 0.0f, FALSE);
    }
    m_pCharacter->INextFrame(static_cast<float>(iSteps) / 2.0f, 1, FALSE);
}

void TCtUiTradeNPC::Visible(BOOL bShow, BOOL bAll)
{
    TCtUiBase::Visible(bShow, bAll);
    if (!bShow || !m_pOKTouch)
        return;
    int aiLabels[3] = {241, 242, 243};
    switch (m_iTradeType)
    {
    case kBuy:
        m_pTradeTouch->Visible(FALSE, TRUE);
        break;
    case kSell:
        m_pOKTouch->Visible(FALSE, TRUE);
        aiLabels[0] = 244, aiLabels[1] = 245, aiLabels[2] = 246;
        break;
    case kRecycleBuy:
        m_pTradeTouch->Visible(FALSE, TRUE);
        aiLabels[2] = 1358;
        break;
    case kRecycleSell:
        m_pOKTouch->Visible(FALSE, TRUE);
        aiLabels[0] = 244, aiLabels[1] = 245, aiLabels[2] = 1358;
        break;
    default:
        break;
    }
    m_pNameLabel->Text(GameString(aiLabels[0], "No String"));
    m_pCountLabel->Text(GameString(aiLabels[1], "No String"));
    m_pPriceLabel->Text(GameString(aiLabels[2], "No String"));
    m_pSelectView->Visible(FALSE, TRUE);
    for (int i = m_iPageCount; i < kPages; ++i)
        m_pPageTouch[i]->Visible(FALSE, TRUE);
}

TCt3DControl* TCtUiTradeNPC::_3DControl()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->Get3DControl() : nullptr;
}

void TCtUiTradeNPC::_Lock(int bUnlock)
{
    if (TCt3DControl* pControl = _3DControl())
        pControl->LockControl(bUnlock, GUtString(kLockReason), 1);
}

void TCtUiTradeNPC::_ClearTrade()
{
    m_iTradeType = 0;
    m_pItemList = nullptr;
    m_iSelectItem = 0;
    m_iTradeCount = 0;
    _DeleteCells();
}

void TCtUiTradeNPC::OnUiClose()
{
    _ClearTrade();
    if (m_pCallback)
        m_pCallback->OnTradeFinish();
    Visible(FALSE, TRUE);
    _Lock(1);
}

void TCtUiTradeNPC::ResetUI()
{
    _ClearTrade();
    m_pCallback = nullptr;
    delete m_pCharacter;
    m_pCharacter = nullptr;
    Visible(FALSE, TRUE);
}
