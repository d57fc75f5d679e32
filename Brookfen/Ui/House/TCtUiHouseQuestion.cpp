/*
 * Puts a yes-or-no question about one build area and acts on the answer when it closes. Open
 * stores the area and resets the answer; a button click records the answer and calls OnUiClose,
 * the single place where the purchase is requested. The answer must therefore be set before
 * closing, and it counts as no unless Buy was clicked.
 */
#include "Brookfen/Ui/House/TCtUiHouseQuestion.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Ui/House/TCtUiHouseParts.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtCheckedFormat.h"

namespace
{
const char kSourcePath[] = "TCtUiHouseQuestion";
const char kLockReason[] = "TCtUiHouseQuestion";
} // namespace

// The screen id passed in is not used; the class has its own constant for it.
TCtUiHouseQuestion::TCtUiHouseQuestion(GUiView* pParent, int)
    : TCtUiBase(kX, kY, kWidth, kHeight, GUtString("uihqbg00"), GUiColor_Purple, TRUE, TRUE, pParent, FALSE)
{
    SetOpaque(0.8f);
    WindowMovable(TRUE);
    _CreateControls();
    Visible(FALSE, TRUE);
}

TCtUiHouseQuestion::~TCtUiHouseQuestion()
{
    _DestroyControls();
}

void TCtUiHouseQuestion::Open(int iBuildArea)
{
    if (m_bOpen)
        return;
    // An earlier answer must not carry over to the new area.
    m_bAnswer = 0;
    m_iBuildArea = iBuildArea;
    Visible(TRUE, TRUE);
    // _RefreshText does nothing while this flag is off, so it has to be set before the text is
    // written.
    m_bOpen = TRUE;
    // The player can drag the window, so each opening puts it back in its starting place.
    MoveTo(kX, kY);
    _RefreshText();
}

void TCtUiHouseQuestion::_RefreshText()
{
    if (!m_bOpen || !m_pQuestion)
        return;
    // The cast matches the %u in the format: with the English text, area 12 reads "buy 12 area".
    m_pQuestion->Text(GUtCheckedFormat(GameString(1376, "buy %u area").c_str(), "buy %u area", 256,
                                       static_cast<unsigned>(m_iBuildArea)));
}

int TCtUiHouseQuestion::OnLClick(GUiObject* pChild)
{
    if (!pChild)
        return 1;
    if (pChild == m_pBuy)
    {
        m_bAnswer = 1;
        OnUiClose();
    }
    else if (pChild == m_pCancel || pChild == m_pClose)
    {
        m_bAnswer = 0;
        OnUiClose();
    }
    return 1;
}

void TCtUiHouseQuestion::OnUiClose()
{
    // A second close finds the flag off and returns, so one Buy click cannot send the request
    // twice.
    if (!m_bOpen)
        return;
    // Without a house system no request goes out, but the window still closes.
    if (m_bAnswer == 1)
        if (TCtHouseSystem* pSystem = TCtUiHouse::HouseSystem(m_pSystem))
            pSystem->AskBuyHouseLock(m_iBuildArea, 1);
    m_bOpen = FALSE;
    m_bAnswer = 0;
    Visible(FALSE, TRUE);
}

void TCtUiHouseQuestion::ResetUI()
{
    CloseUi();
}

void TCtUiHouseQuestion::Visible(BOOL bShow, BOOL bAll)
{
    TCtUiBase::Visible(bShow, bAll);
    TCtUiHouse::HoldWorld(bShow, kLockReason);
}

void TCtUiHouseQuestion::_CreateControls()
{
    const GUiFont white = TCtUiHouse::Font(GUiColor_White, GUiColor_Red);
    const GUiFont red(g_sStandardFont1, 16, 16, 1, 0, GUiColor_Red, GUiColor_Red, FALSE, FALSE);
    const int iLayer = GetLayerOffset() + 2;
    m_pFace = GUtCheckNewPtr(new GUiView(0, 0, kWidth, kHeight, this), "GUiView(0, 0, 416, 136, this)", kSourcePath,
                             __LINE__);
    if (m_pFace)
    {
        m_pFace->SetImage(GUtString("uihqbg90"));
        m_pFace->SetImageColorKey(GUiColor_Purple, TRUE);
        m_pFace->SetLayerOffset(iLayer);
    }
    m_pQuestion = GUtCheckNewPtr(TCtUiHouse::Text(this, 16, 24, 384, 12, GUtString(), GUiText::ALIGN_LEFT, white,
                                                  iLayer),
                                 "GUiText(16, 24, 384, 12, this)", kSourcePath, __LINE__);
    // The three lines use strings 1404 to 1406 and stand at y 50, 68 and 86. The last one ends at
    // 102, which leaves it clear of the bottom text at 116.
    for (int i = 0; i < 3; ++i)
        m_apLines[i] = GUtCheckNewPtr(TCtUiHouse::Text(this, 16, 50 + 18 * i, 384, 16, GameString(1404 + i, ""),
                                                       GUiText::ALIGN_LEFT, red, iLayer),
                                      "GUiText(16, y, 384, 16, this)", kSourcePath, __LINE__);
    m_pBottom = GUtCheckNewPtr(TCtUiHouse::Text(this, 16, 116, 384, 12, GameString(1407, ""), GUiText::ALIGN_LEFT,
                                                white, iLayer),
                               "GUiText(16, 116, 384, 12, this)", kSourcePath, __LINE__);
    // Each row holds the address of the member that receives the button, so the loop can fill all
    // three. Close has no tip text and gets no tip, which is why _DestroyControls removes tips
    // from Buy and Cancel only.
    const struct
    {
        GUiTouch** ppButton;
        int x, y, w, h;
        const char* pImage;
        int iTip;
        const char* pTip;
    } kButtons[] = {{&m_pBuy, 314, 118, 44, 14, "uicmbu02b", 1408, "Buy"},
                    {&m_pCancel, 358, 118, 44, 14, "uicmbu03b", 240, "Cancel"},
                    {&m_pClose, 395, 2, 16, 16, "uicmcl00", 0, nullptr}};
    for (const auto& b : kButtons)
    {
        GUiTouch* p = GUtCheckNewPtr(TCtUiHouse::Button(this, b.x, b.y, b.w, b.h, b.pImage, iLayer),
                                     "GUiTouch(x, y, w, h, this)", kSourcePath, __LINE__);
        *b.ppButton = p;
        if (!p)
            continue;
        TCtUiHouse::NormalLook(p);
        if (b.pTip)
            AddTip(p, GameString(b.iTip, b.pTip));
    }
    // Both calls come last, when the controls exist and have their layer offsets.
    Create();
    LayerSort();
}

void TCtUiHouseQuestion::_DestroyControls()
{
    if (m_pBuy)
        RemoveTip(m_pBuy);
    if (m_pCancel)
        RemoveTip(m_pCancel);
    TCtUiHouse::DeleteAndClear(m_pFace);
    TCtUiHouse::DeleteAndClear(m_pQuestion);
    // The loop variable is a reference to the array entry, so the entry itself is nulled; a copy
    // would leave the freed pointer in m_apLines.
    for (GUiText*& p : m_apLines)
        TCtUiHouse::DeleteAndClear(p);
    TCtUiHouse::DeleteAndClear(m_pBottom);
    TCtUiHouse::DeleteAndClear(m_pBuy);
    TCtUiHouse::DeleteAndClear(m_pCancel);
    TCtUiHouse::DeleteAndClear(m_pClose);
}
