#include "Brookfen/Ui/TCtUiBase.h"

#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"
#include "Brookfen/Ui/TCtUiSystem.h"
#include "KLib/UI/GUiBar.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtLog.h"

#include <new>
#include <vector>

namespace
{
const uint32_t kButtonClass = 0x2000006;
const uint32_t kTouchClass = 0x2000020;
// Item locations an item description window can be opened from, as its owner id.
const int kOwnerBackpack = -10;
const int kOwnerContainer = -9;
const int kOwnerBank = -8;
const int kOwnerAccountBank = 0;
} // namespace

TCtUiBase::TCtUiBase(int iX, int iY, int iW, int iH, const GUtString& sImage, const GUiColor& colorKey,
                     BOOL bUseColorKey, BOOL bVisible, GUiView* pParent, BOOL bCreateNow)
    : GUiWindow(iX, iY, iW, iH, pParent)
{
    SetImage(sImage, 0, FALSE);
    SetImageColorKey(colorKey, bUseColorKey);
    _Init(bVisible, bCreateNow);
}

TCtUiBase::TCtUiBase(int iX, int iY, int iW, int iH, const GUtString& /*sImage*/, const GUiColor& /*colorKey*/,
                     BOOL /*bUseColorKey*/, BOOL bVisible, int iTLX, int iTLY, int iBRX, int iBRY,
                     const GUtString& sCenter, const GUtString& sCornerTL, const GUtString& sCornerTR,
                     const GUtString& sCornerBL, const GUtString& sCornerBR, const GUtString& sBorderT,
                     const GUtString& sBorderR, const GUtString& sBorderB, const GUtString& sBorderL,
                     GUiView* pParent, BOOL bCreateNow)
    : GUiWindow(iX, iY, iW, iH, pParent, iTLX, iTLY, iBRX, iBRY, sCenter.c_str(), sCornerTL.c_str(),
                sCornerTR.c_str(), sCornerBL.c_str(), sCornerBR.c_str(), sBorderT.c_str(), sBorderR.c_str(),
                sBorderB.c_str(), sBorderL.c_str())
{
    _Init(bVisible, bCreateNow);
}

TCtUiBase::TCtUiBase(int iX, int iY, int iW, int iH, const GUtString& /*sImage*/, const GUiColor& /*colorKey*/,
                     BOOL /*bUseColorKey*/, BOOL bVisible, int iTLX, int iTLY, int iBRX, int iBRY,
                     const GUtString& sBaseName, GUiView* pParent, BOOL bCreateNow)
    : GUiWindow(iX, iY, iW, iH, pParent, iTLX, iTLY, iBRX, iBRY, sBaseName.c_str())
{
    _Init(bVisible, bCreateNow);
}

void TCtUiBase::_Init(BOOL bVisible, BOOL bCreateNow)
{
    Visible(bVisible, TRUE);
    EventHandler(this);
    Mediator(this);
    if (bCreateNow)
        Create();
}

TCtUiBase::~TCtUiBase()
{
    ClearAllUpdateObj();
}

void TCtUiBase::SetUISystem(TCtUiSystem* pSystem)
{
    m_pUISystem = pSystem;
    LayerSort();
}

int TCtUiBase::UIOnOffSwitch()
{
    if (IsVisible())
        CloseUi();
    else
        ShowUi();
    return 0;
}

void TCtUiBase::CloseUi()
{
    ResetTouchState();
    if (!IsVisible())
        return;
    CloseAttachedTips();
    OnUiClose();
}

void TCtUiBase::ResetTouchState()
{
    // A copy: a state change may reorder the children.
    for (GUiObject* pChild : Children())
    {
        const uint32_t uClass = pChild ? pChild->ClassID() : 0;
        if (uClass == kButtonClass || uClass == kTouchClass)
            static_cast<GUiTouch*>(pChild)->SetState(0);
    }
}

void TCtUiBase::CloseAttachedTips()
{
    if (m_pUISystem && m_pUISystem->GetTipOwnerUI() == this)
        m_pUISystem->HideTip();
    // The item description window goes with the screen or inventory page that opened it.
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtGameUiSystem* pUi = pStage ? pStage->GetUISystem() : nullptr;
    auto* pDoc = pUi ? dynamic_cast<TCtUiItemDoc*>(pUi->Get(TCTGAMEUISYSTEM_ITEMDOCUMENT)) : nullptr;
    // The description window never closes itself from its own closing, which would not end.
    if (!pDoc || pDoc == this)
        return;
    const int iOwner = pDoc->GetOwnerId();
    if (iOwner >= 0 && iOwner < pUi->MaxSize() && pUi->Get(iOwner) == this)
    {
        pDoc->CloseUi();
        return;
    }
    auto* pItem = dynamic_cast<TCtUiItem*>(pUi->Get(TCTGAMEUISYSTEM_ITEM));
    if (!pItem)
        return;
    BOOL bPage = FALSE;
    switch (iOwner)
    {
    case kOwnerBackpack:
        bPage = pItem->IsBackpackPage(this);
        break;
    case kOwnerContainer:
        bPage = pItem->IsContainerPage(this);
        break;
    case kOwnerBank:
        bPage = pItem->IsBankPage(this);
        break;
    case kOwnerAccountBank:
        bPage = pItem->IsAccountBankPage(this);
        break;
    default:
        break;
    }
    if (bPage)
        pDoc->CloseUi();
}

GUiView* TCtUiBase::CreateGUiView(int iX, int iY, int iW, int iH, GUiView* pParent)
{
    return new (std::nothrow) GUiView(iX, iY, iW, iH, pParent);
}

GUi3DView* TCtUiBase::CreateGUi3DView(int iX, int iY, int iW, int iH, GUiView* pParent)
{
    return new (std::nothrow) GUi3DView(iX, iY, iW, iH, pParent);
}

GUiText* TCtUiBase::CreateGUiText(int iX, int iY, int iW, int iH, GUiView* pParent, const GUtString& sText,
                                  int iAlign)
{
    return new (std::nothrow) GUiText(iX, iY, iW, iH, pParent, sText, iAlign);
}

GUiBar* TCtUiBase::CreateGUiBar(int iX, int iY, int iW, int iH, GUiView* pParent)
{
    return new (std::nothrow) GUiBar(iX, iY, iW, iH, pParent);
}

GUiTouch* TCtUiBase::CreateGUiTouch(int iX, int iY, int iW, int iH, GUiView* pParent, const GUtString& sImage,
                                    int iAlign)
{
    return new (std::nothrow) GUiTouch(iX, iY, iW, iH, pParent, sImage, iAlign);
}

int TCtUiBase::OnEvent(GUiObject* pSource, const GUiEvent& e)
{
    int iResult = 0;
    switch (e.EventID())
    {
    case GUIEVENT_KEY_UP:
    {
        const BYTE uKey = static_cast<BYTE>(e.Argu2());
        iResult = (m_pUISystem && m_pUISystem->OnKeyUp(uKey)) ? 1 : OnKeyUp(uKey);
        break;
    }
    case GUIEVENT_KEY_DOWN:
    {
        const BYTE uKey = static_cast<BYTE>(e.Argu2());
        iResult = (m_pUISystem && m_pUISystem->OnKeyDown(uKey)) ? 1 : OnKeyDown(uKey);
        break;
    }
    case GUIEVENT_L_MOUSE_DBCLICK:
    case GUIEVENT_R_MOUSE_DBCLICK:
    {
        const GUiPoint& p = GUiSystem::LastMousePosition();
        if (!IsContain(p))
            break;
        // The child on the highest layer under the pointer is the one clicked.
        GUiObject* pCandidate = pSource;
        for (GUiObject* pChild : Children())
            if (pChild && pChild->IsEnable() && pChild->IsVisible() && pChild->IsContain(p) &&
                (!pCandidate || pChild->GetLayer() > pCandidate->GetLayer()))
                pCandidate = pChild;
        if (e.EventID() == GUIEVENT_L_MOUSE_DBCLICK)
            OnLDBClick(pCandidate);
        else
            OnRDBClick(pCandidate);
        iResult = 1;
        break;
    }
    default:
        break;
    }
    if (iResult)
        return 1;
    return GUiEventHandler::OnEvent(pSource, e);
}

int TCtUiBase::AddTip(GUiView* pView, const GUtString& sText)
{
    if (!pView || pView->Parent() != this || m_mapTip.count(pView))
        return 0;
    m_mapTip[pView] = sText;
    return 1;
}

const GUtString* TCtUiBase::GetTip(GUiView* pView) const
{
    if (!pView || pView->Parent() != this)
        return nullptr;
    auto it = m_mapTip.find(pView);
    return it == m_mapTip.end() ? nullptr : &it->second;
}

int TCtUiBase::RemoveTip(GUiView* pView)
{
    if (!pView || pView->Parent() != this)
        return 0;
    return m_mapTip.erase(pView) ? 1 : 0;
}

int TCtUiBase::AddCursor(GUiView* pView, int iCursor)
{
    if (!pView || m_mapCursor.count(pView))
        return 0;
    m_mapCursor[pView] = iCursor;
    if (m_pUISystem && pView->IsContain(GUiSystem::LastMousePosition()) && m_pUISystem->GetCursorType() != 0)
        m_pUISystem->SetCursorType(iCursor);
    return 1;
}

int TCtUiBase::RemoveCursor(GUiView* pView)
{
    if (!pView || !m_mapCursor.erase(pView))
        return 0;
    if (m_pUISystem && pView->IsContain(GUiSystem::LastMousePosition()) && m_pUISystem->GetCursorType() != 0)
        m_pUISystem->SetCursorType(1);
    return 1;
}

int* TCtUiBase::GetCursor(GUiView* pView)
{
    auto it = m_mapCursor.find(pView);
    return it == m_mapCursor.end() ? nullptr : &it->second;
}

int TCtUiBase::AddUpdateObj(const GUtString& sName, UpdateObj* pObject)
{
    auto it = m_mapUpdateObj.find(sName.c_str());
    if (it == m_mapUpdateObj.end())
    {
        m_mapUpdateObj[sName.c_str()] = pObject;
        return 0;
    }
    delete it->second;
    debug_out.DisplayMsg(1, "",
                         "Warning: GUtSafePtrMap<Index,Type>::Insert() inserting an obj with duplicated "
                         "key, the old one has been deleted\n");
    it->second = pObject;
    return -1;
}

int TCtUiBase::RemoveUpdateObj(const GUtString& sName)
{
    auto it = m_mapUpdateObj.find(sName.c_str());
    if (it == m_mapUpdateObj.end() || !it->second)
        return -1;
    m_mapUpdateObj.erase(it);
    return 0;
}

void TCtUiBase::ClearAllUpdateObj()
{
    std::map<std::string, UpdateObj*> all;
    all.swap(m_mapUpdateObj);
    for (auto& entry : all)
        delete entry.second;
}

void TCtUiBase::OnControl(int iSteps)
{
    // A snapshot of the names: an object may add or remove entries from inside its update.
    std::vector<std::string> names;
    for (const auto& entry : m_mapUpdateObj)
        names.push_back(entry.first);
    for (const std::string& sName : names)
    {
        auto it = m_mapUpdateObj.find(sName);
        if (it != m_mapUpdateObj.end() && it->second)
            it->second->Update(iSteps);
    }
}

bool TCtUiBase::_IsDraggedView(const GUiView* pView) const
{
    return GUiSystem::IsDraggingWindow() && GUiSystem::GetDragInfo().m_pWindow &&
           static_cast<const GUiView*>(GUiSystem::GetDragInfo().m_pWindow) == pView;
}

void TCtUiBase::_ShowTipOf(GUiView* pView, const GUtString& sText)
{
    m_pUISystem->ShowTip(sText, pView, this);
    m_pUISystem->UpdateTipPosition();
    m_pUISystem->SetTipVisible(TRUE);
}

int TCtUiBase::WidgetChanged(GUiWidget* pWidget)
{
    const GUiEvent* pEvent = pWidget ? pWidget->ChangedEvent() : nullptr;
    GUiView* pView = dynamic_cast<GUiView*>(pWidget);
    if (!m_pUISystem || !pEvent || !pView)
        return GUiWindow::WidgetChanged(pWidget);
    auto itTip = m_mapTip.find(pView);
    auto itCursor = m_mapCursor.find(pView);
    const bool bTip = itTip != m_mapTip.end() && pView->Parent() == this;
    const bool bCursorShown = m_pUISystem->GetCursorType() != CURSOR_NULL;
    switch (pEvent->EventID())
    {
    case GUIEVENT_MOUSE_IN:
    {
        bool bHandled = false;
        if (bTip && !_IsDraggedView(pView))
        {
            _ShowTipOf(pView, itTip->second);
            bHandled = true;
        }
        if (itCursor != m_mapCursor.end())
        {
            if (bCursorShown)
                m_pUISystem->SetCursorType(itCursor->second);
            bHandled = true;
        }
        OnMouseIn(pView);
        return bHandled ? 1 : GUiWindow::WidgetChanged(pWidget);
    }
    case GUIEVENT_MOUSE_OUT:
    {
        bool bHandled = false;
        if (pView == m_pUISystem->GetTipOwnerView())
        {
            m_pUISystem->SetTipVisible(FALSE);
            bHandled = true;
        }
        if (itCursor != m_mapCursor.end())
        {
            if (bCursorShown)
                m_pUISystem->SetCursorType(CURSOR_NORMAL);
            bHandled = true;
        }
        OnMouseOut(pView);
        return bHandled ? 1 : GUiWindow::WidgetChanged(pWidget);
    }
    case GUIEVENT_MOUSE_MOVE:
        if (itCursor != m_mapCursor.end() && itCursor->second != m_pUISystem->GetCursorType() && bCursorShown)
            m_pUISystem->SetCursorType(itCursor->second);
        if (pView == m_pUISystem->GetTipOwnerView())
        {
            m_pUISystem->UpdateTipPosition();
            return 1;
        }
        if (bTip)
        {
            if (!_IsDraggedView(pView))
            {
                _ShowTipOf(pView, itTip->second);
                return 1;
            }
        }
        else if (pView->Parent() == this)
            m_pUISystem->SetTipVisible(FALSE);
        return GUiWindow::WidgetChanged(pWidget);
    default:
        return GUiWindow::WidgetChanged(pWidget);
    }
}
