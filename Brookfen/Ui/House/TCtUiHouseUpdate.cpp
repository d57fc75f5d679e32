#include "Brookfen/Ui/House/TCtUiHouseUpdate.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TSnSceneFNTable.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Ui/House/TCtUiHouseParts.h"
#include "Brookfen/Ui/House/TCtUiHouseUpdateConfirm.h"
#include "Brookfen/Ui/TCtUiStage.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtCheckedFormat.h"

namespace
{
const char kSourcePath[] = "TCtUiHouseUpdate";
const char kLockReason[] = "TCtUiHouseUpdate";
const size_t kLineBytes = 256;

uint32_t OwnAP()
{
    TCtMe* pMe = TCtUiStage::Me();
    return pMe ? static_cast<uint32_t>(pMe->GetAttr(4)) : 0;
}

GUtString Decimal(int i)
{
    GUtString s;
    s.Printf("%d", i);
    return s;
}
} // namespace

TCtUiHouseUpdate::TCtUiHouseUpdate(GUiView* pParent)
    : TCtUiBase(kX, kY, kWidth, kHeight, GUtString("uihubg00"), GUiColor_Purple, TRUE, TRUE, pParent, FALSE)
{
    SetOpaque(0.8f);
    WindowMovable(TRUE);
    _CreateControls();
    Visible(FALSE, TRUE);
}

TCtUiHouseUpdate::~TCtUiHouseUpdate()
{
    for (GUiTouch* p : {m_pAPButton, m_pItemButton})
        if (p)
            RemoveTip(p);
    TCtUiHouse::DeleteAndClear(m_pFace);
    for (GUiText** pp : {&m_pNotice1, &m_pNotice2, &m_pAPLabel, &m_pAPCost, &m_pItemLabel, &m_pItemValue, &m_pAPLine})
        TCtUiHouse::DeleteAndClear(*pp);
    TCtUiHouse::DeleteAndClear(m_pAPButton);
    TCtUiHouse::DeleteAndClear(m_pItemButton);
    TCtUiHouse::DeleteAndClear(m_pClose);
}

BOOL TCtUiHouseUpdate::_FindUpdateRow(int iSize, THsHouseUpdateInfo& out)
{
    const TSnSceneFNTableEntry* pScene =
        g_pCommonData ? g_pCommonData->GetSceneFNEntry(g_pCommonData->m_iRegionID) : nullptr;
    THsHouseStyleInfoSys* pRows = pScene ? THsHouseStyleInfoSys::Inst() : nullptr;
    const THsHouseUpdateInfo* pRow = pRows ? pRows->GetUpdateInfo(iSize, pScene->GetCityRegionID()) : nullptr;
    if (!pRow)
        return FALSE;
    out = *pRow;
    return TRUE;
}

uint32_t TCtUiHouseUpdate::_OwnedMaterial(int iItemNo)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtItemSystem* pItems = pStage ? pStage->GetItemSystem() : nullptr;
    return pItems ? static_cast<uint32_t>(TCtItemSystem::GetItemCount(pItems->GetInventory(), iItemNo)) : 0;
}

void TCtUiHouseUpdate::Open(int iHouse, int iSize)
{
    if (m_bOpen)
        return;
    m_bResult = 0;
    if (!_FindUpdateRow(iSize, m_Info))
    {
        OnUiClose();
        return;
    }
    m_iHouseID = iHouse;
    m_iSizeType = iSize;
    Visible(TRUE, TRUE);
    m_bOpen = TRUE;
    _RefreshInfo();
}

void TCtUiHouseUpdate::_RefreshInfo()
{
    if (!m_bOpen)
        return;
    const GUiFont normal = TCtUiHouse::Font(GUiColor_White, GUiColor_Red);
    const GUiFont warning = TCtUiHouse::Font(GUiColor_Red, GUiColor_Red);
    const uint32_t uAP = OwnAP();
    if (m_pAPCost)
    {
        m_pAPCost->Text(Decimal(m_Info.m_iUpdateAPCost));
        m_pAPCost->Font(uAP < static_cast<uint32_t>(m_Info.m_iUpdateAPCost) ? warning : normal);
    }
    const BOOL bMaterial = m_Info.m_iUpdateItemNo > 0 && m_Info.m_iUpdateItemCount > 0;
    if (bMaterial)
    {
        // An item the table does not know is shown without a name.
        const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(m_Info.m_iUpdateItemNo);
        const GUtString sName = pRow ? pRow->m_sName : GUtString();
        const uint32_t uCount = static_cast<uint32_t>(m_Info.m_iUpdateItemCount);
        if (m_pItemValue)
        {
            m_pItemValue->Text(GUtCheckedFormat(GameString(1378, "%s x %u").c_str(), "%s x %u", kLineBytes,
                                                sName.c_str(), uCount));
            m_pItemValue->Font(_OwnedMaterial(m_Info.m_iUpdateItemNo) < uCount ? warning : normal);
        }
        // The entry is shown as it stands, never used as a format.
        if (m_pAPLine)
            m_pAPLine->Text(GameString(1016, "AP :") + Decimal(static_cast<int>(uAP)));
    }
    for (GUiText* p : {m_pItemLabel, m_pItemValue, m_pAPLine})
        if (p)
            p->Visible(bMaterial, TRUE);
    if (m_pNotice1)
        m_pNotice1->Text(GameString(1400, "OK"));
    if (m_pNotice2)
        m_pNotice2->Text(GameString(1401, "OK"));
}

int TCtUiHouseUpdate::OnLClick(GUiObject* pChild)
{
    if (!pChild)
        return 1;
    if (pChild == m_pAPButton || pChild == m_pItemButton)
    {
        m_uRoute = pChild == m_pAPButton ? kRouteAP : kRouteItems;
        m_bResult = 1;
        OnUiClose();
    }
    else if (pChild == m_pClose)
    {
        m_bResult = 0;
        OnUiClose();
    }
    return 1;
}

void TCtUiHouseUpdate::OnUiClose()
{
    if (!m_bOpen)
        return;
    if (m_bResult == 1)
    {
        TCtGameStage* pStage = TCtGameStage::GameStage();
        TCtItemSystem* pItems = pStage ? pStage->GetItemSystem() : nullptr;
        TCtMe* pMe = TCtUiStage::Me();
        // The choice cannot be checked yet: the window waits.
        if (!pItems || !pMe)
            return;
        BOOL bAccepted = FALSE;
        if (m_uRoute == kRouteAP)
        {
            if (static_cast<uint32_t>(pMe->GetAttr(4)) < static_cast<uint32_t>(m_Info.m_iUpdateAPCost))
                TCtUiStage::Message(GameString(1390, "Not enough ap."), 3);
            else
                bAccepted = TRUE;
        }
        else if (_OwnedMaterial(m_Info.m_iUpdateItemNo) < static_cast<uint32_t>(m_Info.m_iUpdateItemCount))
            TCtUiStage::Message(GameString(1391, "Not enough item."), 3);
        else
            bAccepted = TRUE;
        TCtUiSystem* pUI = bAccepted ? TCtUiStage::UiSystem(m_pUISystem) : nullptr;
        if (auto* pConfirm = dynamic_cast<TCtUiHouseUpdateConfirm*>(pUI ? pUI->Get(TCtUiHouseUpdateConfirm::kScreenID)
                                                                          : nullptr))
        {
            const GUtString sMessage =
                m_uRoute != kRouteAP ? GameString(1827, "need item.") : GameString(1828, "need ap.");
            pConfirm->Open(sMessage, m_iHouseID, m_uRoute);
        }
    }
    CloseAttachedTips();
    m_bOpen = FALSE;
    m_bResult = 0;
    Visible(FALSE, TRUE);
}

void TCtUiHouseUpdate::ResetUI()
{
    CloseUi();
}

void TCtUiHouseUpdate::Visible(BOOL bShow, BOOL bAll)
{
    TCtUiBase::Visible(bShow, bAll);
    TCtUiHouse::HoldWorld(bShow, kLockReason);
}

void TCtUiHouseUpdate::_CreateControls()
{
    const GUiFont normal = TCtUiHouse::Font(GUiColor_White, GUiColor_Red);
    const int iLayer = GetLayerOffset() + 2;
    m_pFace = GUtCheckNewPtr(new GUiView(0, 0, kWidth, kHeight, this), "GUiView(0, 0, 306, 179, this)", kSourcePath,
                             __LINE__);
    if (m_pFace)
    {
        m_pFace->SetImage(GUtString("uihubg90"));
        m_pFace->SetImageColorKey(GUiColor_Purple, TRUE);
        m_pFace->SetLayerOffset(iLayer);
    }
    const struct
    {
        GUiText** ppText;
        int x, y, w;
        int iText;
        const char* pText;
    } kTexts[] = {{&m_pNotice1, 16, 24, 216, 0, nullptr},      {&m_pNotice2, 16, 38, 216, 0, nullptr},
                  {&m_pAPLabel, 23, 69, 100, 1816, "1, ap :"}, {&m_pAPCost, 120, 69, 128, 0, nullptr},
                  {&m_pItemLabel, 23, 94, 100, 1817, "2, items :"},
                  {&m_pItemValue, 120, 94, 128, 0, nullptr},   {&m_pAPLine, 23, 118, 128, 0, nullptr}};
    for (const auto& t : kTexts)
        *t.ppText = GUtCheckNewPtr(TCtUiHouse::Text(this, t.x, t.y, t.w, 12,
                                                    t.pText ? GameString(t.iText, t.pText) : GUtString(),
                                                    GUiText::ALIGN_LEFT, normal, iLayer),
                                   "GUiText(x, y, w, 12, this)", kSourcePath, __LINE__);
    const struct
    {
        GUiTouch** ppButton;
        int x;
        int iText;
        const char *pCaption, *pTip;
    } kRoutes[] = {{&m_pAPButton, 56, 1818, "ap update", "AP Update"},
                   {&m_pItemButton, 166, 1819, "item update", "item Update"}};
    for (const auto& r : kRoutes)
    {
        GUiTouch* p = GUtCheckNewPtr(new GUiTouch(r.x, 145, 80, 18, this, GameString(r.iText, r.pCaption),
                                                  GUiText::ALIGN_CENTER),
                                     "GUiTouch(x, 145, 80, 18, this)", kSourcePath, __LINE__);
        *r.ppButton = p;
        if (!p)
            continue;
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->BackgroundColor(GUiColor_Purple);
        p->SetImage(GUtString("uicashbucl00"));
        p->Font(normal);
        TCtUiHouse::NormalLook(p);
        p->SetLayerOffset(iLayer);
        AddTip(p, GameString(r.iText, r.pTip));
    }
    m_pClose = TCtUiHouse::Button(this, kWidth - 33, 2, 16, 16, "uicmcl00", iLayer);
    if (m_pClose)
        TCtUiHouse::NormalLook(m_pClose);
    Create();
    LayerSort();
}
