/*
 * A small menu whose buttons lead to the market, the pay bank and the fortune screen. One table
 * drives it: the index of a row is also the index of its button, and the same row gives the
 * caption and the screen to open. The constructor sets up only the window; the widgets are built
 * on the first open and kept until destruction. Opening the menu closes whichever of the three
 * screens is showing, and choosing a button opens its screen and closes the menu.
 */
#include "Brookfen/Ui/Trade/TCtUiPayMenu.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Ui/TCtUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

namespace
{
struct Entry
{
    int iScreen;
    int iCaption;
    const char* pDefault;
};
// Order matters: row i is drawn as button i from the top, and Target and OnLClick read the screen
// from the same row.
const Entry kEntries[TCtUiPayMenu::kButtons] = {
    {TCtUiPayMenu::kMarketScreen, 1836, "market"},
    {TCtUiPayMenu::kPayBankScreen, 1103, "bank"},
    {TCtUiPayMenu::kFortuneScreen, 1673, "fortune"},
};
} // namespace

TCtUiPayMenu::TCtUiPayMenu(int iWidth, int iHeight, const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible,
                           GUiView* pParent)
    : TCtUiBase((iWidth - UI_PAY_MENU_WIDTH) / 2, (iHeight - UI_PAY_MENU_HEIGHT) / 2, UI_PAY_MENU_WIDTH,
                UI_PAY_MENU_HEIGHT, GUtString(""), colorKey, bUseColorKey, bVisible, pParent, FALSE)
{
    WindowMovable(1);
    CanBeCloseByESC(true);
    SetDragArea(GUiRect(0, 0, Width(), 20));
}

// Deleting a null pointer does nothing, so widgets that are not there need no test of their own.
TCtUiPayMenu::~TCtUiPayMenu()
{
    delete m_pBackground;
    m_pBackground = nullptr;
    delete m_pFrame;
    m_pFrame = nullptr;
    delete m_pTitle;
    m_pTitle = nullptr;
    delete m_pCloseTouch;
    m_pCloseTouch = nullptr;
    for (GUiTouch*& p : m_pButton)
    {
        delete p;
        p = nullptr;
    }
}

// Gives -1 for an index outside the table, so callers can pass one unchecked.
int TCtUiPayMenu::Target(int i)
{
    return i >= 0 && i < kButtons ? kEntries[i].iScreen : -1;
}

void TCtUiPayMenu::_CreateWidgets()
{
    // The background is the first widget made and serves as the mark that the set exists; without
    // this test each open would build a second set.
    if (m_pBackground)
        return;
    const GUiFont titleFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Black, GUiColor_White, FALSE, FALSE);
    const GUiFont buttonFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_White, FALSE, TRUE);
    const int iOffset = GetLayerOffset();
    // Both pictures cover the whole window and differ only in image and layer, the frame one layer
    // above the background.
    auto image = [&](const char* pImage, int iLayer)
    {
        auto* p = new GUiView(0, 0, Width(), Height(), this);
        p->SetImage(GUtString(pImage));
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->SetLayerOffset(iOffset + iLayer);
        return p;
    };
    m_pBackground = image("uipaymenu00", 1);
    m_pBackground->SetOpaque(0.8f);
    m_pFrame = image("uipaymenu90", 2);
    m_pTitle = new GUiText(12, 3, Width(), 16, this, GameString(788, "conb menu"), GUiText::ALIGN_LEFT, titleFont,
                           FALSE);
    m_pTitle->BackgroundColor(GUiColor_Purple);
    m_pTitle->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pTitle->SetLayerOffset(iOffset + 4);
    m_pCloseTouch = new GUiTouch(Width() - 25, 2, 16, 16, this, GUtString(""), GUiText::ALIGN_CENTER);
    m_pCloseTouch->SetImage(GUtString("uicmcl00"));
    m_pCloseTouch->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pCloseTouch->SetLayerOffset(iOffset + 2);
    m_pCloseTouch->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
    m_pCloseTouch->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
    m_pCloseTouch->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 2, 0.0f);
    m_pCloseTouch->SetImageSequence(GUiObject_ST_L_MOUSE_DOWN, 0, 2, 0.0f);
    // Buttons share one left edge, 65 left of the middle, and step down by 24: y is 30, 54 and 78.
    const int iX = Width() / 2 - 65;
    for (int i = 0; i < kButtons; ++i)
    {
        auto* p = new GUiTouch(iX, 30 + 24 * i, aButtonWidth, aButtonHeight, this, GUtString(""),
                               GUiText::ALIGN_CENTER);
        p->SetImage(GUtString("uiwidebutton"));
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        // The caption's text takes the key as its background, so the picture shows around the letters.
        p->BackgroundColor(GUiColor_Purple);
        p->Font(buttonFont);
        p->Caption(GameString(kEntries[i].iCaption, kEntries[i].pDefault));
        p->BorderHeight(2);
        p->Layer(Layer() + 2);
        p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
        p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
        p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 1, 0.0f);
        p->SetImageSequence(GUiObject_ST_L_MOUSE_DOWN, 0, 2, 0.0f);
        m_pButton[i] = p;
    }
    // The window's creation creates its children.
    Create();
}

// Widgets must exist before the window is shown, so they are built first. Target screens that are
// missing or hidden are passed over.
void TCtUiPayMenu::OnUiOpen()
{
    _CreateWidgets();
    for (const Entry& e : kEntries)
        if (TCtUiBase* p = m_pUISystem ? m_pUISystem->Get(e.iScreen) : nullptr)
            if (p->IsVisible())
                p->CloseUi();
    Visible(TRUE, TRUE);
}

// Only hides the window; the widgets stay for the next open.
void TCtUiPayMenu::OnUiClose()
{
    Visible(FALSE, TRUE);
}

void TCtUiPayMenu::OnControl(int iSteps)
{
    // While hidden, the menu skips the base class's control step.
    if (IsVisible())
        TCtUiBase::OnControl(iSteps);
}

int TCtUiPayMenu::OnLClick(GUiObject* pChild)
{
    // The null test comes before the comparison so that a click without a child cannot match an
    // empty slot. If the target screen does not exist, the menu still closes.
    for (int i = 0; i < kButtons; ++i)
        if (pChild && pChild == m_pButton[i])
        {
            // A target already open stays as it is.
            TCtUiBase* p = m_pUISystem ? m_pUISystem->Get(kEntries[i].iScreen) : nullptr;
            if (p && !p->IsVisible())
                p->ShowUi();
            CloseUi();
            return 1;
        }
    if (pChild && pChild == m_pCloseTouch)
        CloseUi();
    return 1;
}
