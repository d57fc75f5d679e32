#include "Brookfen/Ui/House/TCtUiLeaveHouseEditMode.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Ui/House/TCtUiHouseMain.h"
#include "Brookfen/Ui/House/TCtUiHouseParts.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckNewPtr.h"

namespace
{
const char kSourcePath[] = "TCtUiLeaveHouseEditMode";
}

TCtUiLeaveHouseEditMode::TCtUiLeaveHouseEditMode(GUiView* pParent, int iScreenID)
    : TCtUiBase(300, 0, kWidth, kHeight, GUtString("uihlbg00"), GUiColor_Purple, TRUE, TRUE, pParent, FALSE),
      m_iScreenID(iScreenID)
{
    SetOpaque(0.8f);
    WindowMovable(TRUE);
    Visible(FALSE, TRUE);
}

TCtUiLeaveHouseEditMode::~TCtUiLeaveHouseEditMode()
{
    _DestroyControls();
}

void TCtUiLeaveHouseEditMode::_SetBarButton(int bDown)
{
    TCtHouseSystem* pSystem = TCtUiHouse::HouseSystem(m_pSystem);
    if (auto* pBar = pSystem ? dynamic_cast<TCtUiHouseMain*>(pSystem->GetMainScreen()) : nullptr)
        pBar->SetEditModeButton(bDown);
}

void TCtUiLeaveHouseEditMode::Open(int iPlaced, int iLimit)
{
    if (m_bOpen)
        return;
    _SetBarButton(1);
    m_bOpen = TRUE;
    _CreateControls();
    SetItemCount(iPlaced, iLimit);
    Visible(TRUE, TRUE);
}

void TCtUiLeaveHouseEditMode::Close()
{
    if (!m_bOpen)
        return;
    _SetBarButton(0);
    m_bOpen = FALSE;
    Visible(FALSE, TRUE);
    _DestroyControls();
}

void TCtUiLeaveHouseEditMode::SetItemCount(int iPlaced, int iLimit)
{
    if (!m_pCount)
        return;
    GUtString s;
    s.Printf("%d/%d", iPlaced, iLimit);
    m_pCount->Text(s);
}

int TCtUiLeaveHouseEditMode::OnLClick(GUiObject* pChild)
{
    if (pChild && pChild == m_pClose)
    {
        if (TCtHouseSystem* pSystem = TCtUiHouse::HouseSystem(m_pSystem))
            pSystem->AskLeaveItemEditMode();
        Close();
    }
    return 1;
}

void TCtUiLeaveHouseEditMode::ResetUI()
{
    Close();
}

void TCtUiLeaveHouseEditMode::_CreateControls()
{
    const GUiFont white = TCtUiHouse::Font(GUiColor_White, GUiColor_Red);
    const GUiFont black = TCtUiHouse::Font(GUiColor_Black, GUiColor_Black);
    const int iLayer = GetLayerOffset() + 2;
    m_pFace = GUtCheckNewPtr(new GUiView(0, 0, kWidth, kHeight, this), "GUiView(0, 0, 262, 78, this)", kSourcePath,
                             __LINE__);
    if (m_pFace)
    {
        m_pFace->SetImage(GUtString("uihlbg90"));
        m_pFace->SetImageColorKey(GUiColor_Purple, TRUE);
        m_pFace->SetLayerOffset(iLayer - 1);
    }
    m_pTitle = GUtCheckNewPtr(TCtUiHouse::Text(this, 20, 2, 60, 12, GameString(229, "edit mode"), GUiText::ALIGN_LEFT,
                                               black, iLayer, GUiColor(206, 239, 239)),
                              "GUiText(20, 2, 60, 12, this)", kSourcePath, __LINE__);
    const struct
    {
        int iY, iWidth, iString;
        const char* pDefault;
    } kHelp[3] = {{22, 200, 231, "doc1"}, {39, 200, 232, "doc2"}, {56, 100, 233, "doc3"}};
    for (int i = 0; i < 3; ++i)
        m_apHelp[i] = GUtCheckNewPtr(TCtUiHouse::Text(this, 14, kHelp[i].iY, kHelp[i].iWidth, 12,
                                                      GameString(kHelp[i].iString, kHelp[i].pDefault),
                                                      GUiText::ALIGN_LEFT, white, iLayer),
                                     "GUiText(14, y, w, 12, this)", kSourcePath, __LINE__);
    m_pCount = GUtCheckNewPtr(TCtUiHouse::Text(this, 137, 56, 108, 12, GUtString(), GUiText::ALIGN_RIGHT, white,
                                               iLayer),
                              "GUiText(137, 56, 108, 12, this)", kSourcePath, __LINE__);
    m_pClose = GUtCheckNewPtr(new GUiTouch(227, 2, 16, 16, this), "GUiTouch(227, 2, 16, 16, this)", kSourcePath,
                              __LINE__);
    if (m_pClose)
    {
        m_pClose->SetImage(GUtString("uicmcl00"));
        m_pClose->SetImageColorKey(GUiColor_Purple, TRUE);
        m_pClose->SetLayerOffset(iLayer);
        TCtUiHouse::NormalLook(m_pClose);
    }
    Create();
}

void TCtUiLeaveHouseEditMode::_DestroyControls()
{
    TCtUiHouse::DeleteAndClear(m_pFace);
    TCtUiHouse::DeleteAndClear(m_pTitle);
    for (GUiText*& p : m_apHelp)
        TCtUiHouse::DeleteAndClear(p);
    TCtUiHouse::DeleteAndClear(m_pCount);
    TCtUiHouse::DeleteAndClear(m_pClose);
}
