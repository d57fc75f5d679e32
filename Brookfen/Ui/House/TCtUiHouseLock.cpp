#include "Brookfen/Ui/House/TCtUiHouseLock.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Ui/House/TCtUiHouseParts.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckNewPtr.h"

namespace
{
const char kSourcePath[] = "TCtUiHouseLock";
} // namespace

TCtUiHouseLock::TCtUiHouseLock(int iScreenWidth, int iScreenHeight, GUiView* pParent)
    : TCtUiBase((iScreenWidth - kWidth) / 2, (iScreenHeight - kHeight) / 2, kWidth, kHeight, GUtString(),
                GUiColor_Purple, TRUE, FALSE, pParent, FALSE)
{
    WindowMovable(TRUE);
    CanBeCloseByESC(true);
    SetDragArea(GUiRect(0, 0, kWidth, 20));
}

TCtUiHouseLock::~TCtUiHouseLock()
{
    for (GUiTouch* p : {m_pOK, m_pCancel})
        if (p)
            RemoveTip(p);
    TCtUiHouse::DeleteAndClear(m_pFace);
    TCtUiHouse::DeleteAndClear(m_pOverlay);
    TCtUiHouse::DeleteAndClear(m_pTitle);
    TCtUiHouse::DeleteAndClear(m_pClose);
    for (int i = 0; i < kTypes; ++i)
    {
        TCtUiHouse::DeleteAndClear(m_apMark[i]);
        TCtUiHouse::DeleteAndClear(m_apText[i]);
    }
    TCtUiHouse::DeleteAndClear(m_pOK);
    TCtUiHouse::DeleteAndClear(m_pCancel);
}

GUtString TCtUiHouseLock::GetLockTypeGameString(int iType)
{
    switch (iType)
    {
    case 0:
        return GameString(1821, "no lock");
    case 1:
        return GameString(1822, "owner");
    case 2:
        return GameString(2077, "viceowner");
    case 3:
        return GameString(1823, "frined");
    default:
        return GUtString();
    }
}

void TCtUiHouseLock::SetLockType(int iType)
{
    m_iType = iType < 0 ? 0 : iType > 3 ? 3 : iType;
    SelectLockType(m_iType);
}

void TCtUiHouseLock::SelectLockType(int iType)
{
    for (int i = 0; i < kTypes; ++i)
    {
        GUiTouch* p = m_apMark[i];
        if (!p)
            continue;
        const int iFrame = i == iType ? 1 : 0;
        p->SetImageSequence(GUiObject_ST_IDLE, 0, iFrame, 0.0f);
        p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, iFrame, 0.0f);
        p->ImageClip(0, 0, iFrame);
    }
}

void TCtUiHouseLock::OnUiOpen()
{
    if (!m_pFace)
        _CreateControls();
    SelectLockType(m_iType);
    Visible(TRUE, TRUE);
}

void TCtUiHouseLock::OnUiClose()
{
    CloseAttachedTips();
    Visible(FALSE, TRUE);
}

int TCtUiHouseLock::OnLClick(GUiObject* pChild)
{
    if (!pChild)
        return 1;
    if (pChild == m_pClose || pChild == m_pCancel)
    {
        OnUiClose();
        return 1;
    }
    for (int i = 0; i < kTypes; ++i)
        if (pChild == m_apMark[i] || pChild == m_apText[i])
        {
            SelectLockType(i);
            m_iType = i;
            return 1;
        }
    if (pChild == m_pOK)
    {
        TCtHouseSystem* pSystem = TCtUiHouse::HouseSystem(m_pSystem);
        if (!pSystem)
            return 1;
        // No type known or chosen yet: there is nothing to set.
        if (m_iType >= 0)
            pSystem->AskLockSet(m_iHouse, m_iType);
        OnUiClose();
    }
    return 1;
}

void TCtUiHouseLock::_CreateControls()
{
    const GUiFont title = TCtUiHouse::Font(GUiColor_Black, GUiColor_White);
    const GUiFont choice(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_White, FALSE, TRUE);
    m_pFace = GUtCheckNewPtr(new GUiView(0, 0, kWidth, kHeight, this), "GUiView(0, 0, 256, 112, this)", kSourcePath,
                             __LINE__);
    if (m_pFace)
    {
        m_pFace->SetImage(GUtString("uihouselockbg00"));
        m_pFace->SetImageColorKey(GUiColor_Purple, TRUE);
        m_pFace->SetOpaque(0.8f);
        m_pFace->SetLayerOffset(GetLayerOffset() + 1);
    }
    m_pOverlay = GUtCheckNewPtr(new GUiView(0, 0, kWidth, kHeight, this), "GUiView(0, 0, 256, 112, this)",
                                kSourcePath, __LINE__);
    if (m_pOverlay)
    {
        m_pOverlay->SetImage(GUtString("uihouselockbg90"));
        m_pOverlay->SetImageColorKey(GUiColor_Purple, TRUE);
        m_pOverlay->SetLayerOffset(GetLayerOffset() + 2);
    }
    m_pTitle = GUtCheckNewPtr(TCtUiHouse::Text(this, 20, 3, kWidth, 16, GameString(1824, "lock setting."),
                                               GUiText::ALIGN_LEFT, title, GetLayerOffset() + 4),
                              "GUiText(20, 3, 256, 16, this)", kSourcePath, __LINE__);
    const int iLayer = GetLayerOffset() + 2;
    m_pClose = TCtUiHouse::Button(this, kWidth - 25 - 8, 2, 16, 16, "uicmcl00", iLayer);
    for (int i = 0; i < kTypes; ++i)
    {
        m_apMark[i] = TCtUiHouse::Button(this, 20, 30 + 18 * i, 12, 12, "uipigp00", iLayer);
        m_apText[i] = GUtCheckNewPtr(TCtUiHouse::Text(this, 38, 30 + 18 * i, 100, 12, GetLockTypeGameString(i),
                                                      GUiText::ALIGN_LEFT, choice, iLayer),
                                     "GUiText(38, y, 100, 12, this)", kSourcePath, __LINE__);
        if (m_apText[i])
            m_apText[i]->Enable(TRUE, FALSE);
    }
    m_pOK = TCtUiHouse::Button(this, kWidth - 12 - 44 * 2, kHeight - 3 - 14, 44, 14, "uicmbu02b", iLayer);
    m_pCancel = TCtUiHouse::Button(this, kWidth - 12 - 44, kHeight - 3 - 14, 44, 14, "uicmbu03b", iLayer);
    Create();
    if (m_pClose)
    {
        m_pClose->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
        m_pClose->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
        m_pClose->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 2, 0.0f);
        m_pClose->SetImageSequence(GUiObject_ST_L_MOUSE_DOWN, 0, 2, 0.0f);
    }
    for (GUiTouch* p : {m_pOK, m_pCancel})
        if (p)
            TCtUiHouse::NormalLook(p);
    for (GUiTouch* p : m_apMark)
        if (p)
        {
            p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
            p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 0, 0.0f);
        }
    if (m_pOK)
        AddTip(m_pOK, GameString(1397, "Update"));
    if (m_pCancel)
        AddTip(m_pCancel, GameString(240, "Cancel"));
}
