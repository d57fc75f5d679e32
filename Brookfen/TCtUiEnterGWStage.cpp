/*
 * Builds the character selection screen and turns its clicks and keys into calls on the stage. The
 * stage holds the character list and the current page; the screen holds m_iSelectIndex, a slot
 * counted across all pages as page * kColumns + column, or -1 for none. Input goes through
 * _Select, which also tells the stage, and RefreshUI then sets buttons and attributes from the
 * selected slot. New data enters through TCtSelectCharUiSystem::Refresh. While the delete dialog
 * is open, m_bDeleteMode diverts the keys to it.
 */
#include "Brookfen/TCtUiEnterGWStage.h"

#include "Brookfen/TCtCommonData.h"
#include "Brookfen/TCtEnterGWStage.h"
#include "Brookfen/TCtLoginUISystem.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"

#include <cstdlib>

// A macro rather than a function, so that __LINE__ is the line of the allocation; the text
// describes the expression for the check.
#define SELECT_NEW(expr, text) GUtCheckNewPtr(new expr, text, "Brookfen/TCtUiEnterGWStage", __LINE__)

// Indexed by row, resolution and then x, y, width, height. Row 0 places the selection screen and
// row 3 the notice, whose width is 0 here because the constructor derives it from the screen
// width.
const int TCtSelectCharUiSystem::m_iUICoordinate[kRows][4][4] = {
    {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {{50, 60, 0, 24}, {50, 60, 0, 24}, {50, 60, 0, 24}, {50, 60, 0, 24}},
    {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
};

// Creates the selection screen, the translucent band and the notice text. The selection screen is
// handed to AddUI, while the other two stay with this class and are deleted in the destructor.
// LayerSort comes last, once the layers are set.
TCtSelectCharUiSystem::TCtSelectCharUiSystem(TCtEnterGWStage* pStage, int iWidth, int iHeight)
    : TCtUiSystem(iWidth, iHeight), m_pStage(pStage)
{
    const int* pPlace = m_iUICoordinate[0][ResIndex()];
    m_pSelectCharUi = SELECT_NEW(TCtSelectCharUi(pStage, -1, pPlace[0], pPlace[1], g_iResolutionX, g_iResolutionY,
                                                 GUtString(), GUiColor(255, 0, 255), TRUE, TRUE, this, FALSE),
                                 "TCtSelectCharUi( pStage, -1, m_iUICoordinate[0][ResIndex()][0], "
                                 "m_iUICoordinate[0][ResIndex()][1], g_iResolutionX, g_iResolutionY, \"\", "
                                 "GUiColor( 255, 0, 255 ), TRUE, TRUE, this, FALSE )");
    if (m_pSelectCharUi)
        AddUI(m_pSelectCharUi);

    m_pBandView = SELECT_NEW(GUiView(0, kBandY, g_iResolutionX, kBandHeight, this),
                             "GUiView( 0, 117, g_iResolutionX, 16, this )");
    if (m_pBandView)
    {
        m_pBandView->SetImage("uili0200");
        m_pBandView->BackgroundColor(GUiColor_Purple);
        m_pBandView->SetImageColorKey(GUiColor_Purple, TRUE);
        m_pBandView->SetOpaque(0.8f);
        m_pBandView->SetMaxImageOpaque(0.8f);
        m_pBandView->SetLayerOffset(GetLayerOffset() + 1);
        m_pBandView->Create();
    }

    const int r = ResIndex();
    const int* pNotice = m_iUICoordinate[3][r];
    // The notice has no parent view, hence its absolute layer below. Its width keeps 50 pixels
    // free on both sides: at 1024 it starts at 50 and is 924 wide.
    m_pNoticeText = SELECT_NEW(GUiText(pNotice[0], pNotice[1], g_iResolutionX - 100, pNotice[3], nullptr,
                                       GUtString(), GUiText::ALIGN_CENTER),
                               "GUiText( 50, 60, g_iResolutionX - 100, 24, NULL, GUtString::BLANK, "
                               "GUiText::ALIGN_CENTER )");
    if (m_pNoticeText)
    {
        m_pNoticeText->BackgroundColor(GUiColor_Purple);
        m_pNoticeText->SetImageColorKey(GUiColor_Purple, TRUE);
        GUiFont font(g_sStandardFont1, 20, 20, 0, 0, GUiColor_White, GUiColor_White, FALSE, TRUE);
        m_pNoticeText->Font(font);
        m_pNoticeText->Layer(kNoticeLayer);
        m_pNoticeText->Create();
    }
    LayerSort();
}

// Deletes the two views that were not given to AddUI; the selection screen was, so it is not
// deleted here.
TCtSelectCharUiSystem::~TCtSelectCharUiSystem()
{
    delete m_pNoticeText;
    m_pNoticeText = nullptr;
    delete m_pBandView;
    m_pBandView = nullptr;
}

void TCtSelectCharUiSystem::OnControl(int iSteps)
{
    // Only the selection screen takes the ticks.
    if (m_pSelectCharUi)
        m_pSelectCharUi->OnControl(iSteps);
}

void TCtSelectCharUiSystem::ShowMessage(const GUtString& sText)
{
    if (!m_pNoticeText)
        return;
    m_pNoticeText->Visible(TRUE, TRUE);
    m_pNoticeText->Text(sText);
    m_pNoticeText->FadeOut(3.0f, 4.0f, TRUE);
}

// SetPage must come before RefreshUI, because it stores the selection from which RefreshUI chooses
// the enabled buttons and the attributes.
void TCtSelectCharUiSystem::Refresh(int iPage, int iSelect)
{
    if (!m_pSelectCharUi)
        return;
    m_pSelectCharUi->ShowCards(iPage);
    m_pSelectCharUi->SetPage(iPage, iSelect);
    m_pSelectCharUi->RefreshUI(TRUE);
}

// ---------------------------------------------------------------------------------------------------------
// The selection screen

const int TCtSelectCharUi::m_iUICoordinate[3][4][4] = {
    {{0, 0, 640, 480}, {0, 0, 800, 600}, {0, 0, 1024, 768}, {0, 0, 1280, 1024}},
    {{100, 350, 208, 166}, {100, 350, 208, 166}, {100, 350, 208, 166}, {100, 350, 208, 166}},
    {{0, 18, 208, 166}, {0, 18, 208, 166}, {0, 18, 208, 166}, {0, 18, 208, 166}},
};
// Indexed by column, resolution and x, y. Only the y that Place returns is used, here and for
// m_iNamePos; the constructor spaces the columns horizontally by itself.
const int TCtSelectCharUi::m_iCharPos[kColumns][4][2] = {
    {{95, 190}, {95, 190}, {120, 281}, {175, 430}},
    {{335, 190}, {335, 190}, {441, 281}, {582, 430}},
    {{575, 190}, {575, 190}, {750, 281}, {970, 430}},
};
const int TCtSelectCharUi::m_iNamePos[kColumns][4][2] = {
    {{95, 481}, {95, 481}, {130, 610}, {180, 830}},
    {{335, 481}, {335, 481}, {450, 610}, {582, 830}},
    {{575, 481}, {575, 481}, {760, 610}, {975, 830}},
};
// Label positions inside the panel, the same for every resolution. Entry i belongs to entry i of
// m_iAttrPos, which lies 35 pixels further right on the same line, so the two tables must change
// together.
const int TCtSelectCharUi::m_iAttrNamePos[kAttrs][2] = {{15, 22}, {15, 38}, {15, 54},  {15, 70},  {15, 86},
                                                        {108, 86}, {15, 102}, {108, 102}, {15, 118}, {108, 118}};
const int TCtSelectCharUi::m_iAttrPos[kAttrs][2] = {{50, 22}, {50, 38}, {50, 54},  {50, 70},  {50, 86},
                                                    {143, 86}, {50, 102}, {143, 102}, {50, 118}, {143, 118}};

namespace
{
// Indexed by button, resolution and x, y, with the buttons in the order of kCaptions in the
// constructor.
const int kButtonPos[4][4][2] = {
    {{264, 418}, {340, 540}, {455, 665}, {588, 900}},
    {{73, 418}, {104, 540}, {213, 665}, {269, 900}},
    {{459, 418}, {573, 540}, {687, 665}, {883, 900}},
    {{22, 141}, {22, 141}, {22, 141}, {22, 184}},
};
// The width used to re-centre each button, not the drawn width, which is 112 for all of them. A 0
// means the position is taken from the table as it stands.
const int kButtonRectWidth[4] = {162, 120, 120, 0};
const int kPrevPagePos[4][2] = {{16, 306}, {16, 306}, {24, 394}, {26, 522}};
const int kNextPagePos[4][2] = {{580, 306}, {744, 306}, {956, 394}, {1190, 522}};
const int kDelCharPos[4][2] = {{100, 200}, {280, 50}, {380, 120}, {440, 180}};
const GUiColor kMagenta(255, 0, 255);
const GUiColor kDark(15, 15, 15);

GUiFont SelectFont(int iSize, const GUiColor& color, const GUiColor& highLight)
{
    return GUiFont(g_sStandardFont1, iSize, iSize, 0, 0, color, highLight, FALSE, FALSE);
}

void Keyed(GUiView* p)
{
    p->BackgroundColor(kMagenta);
    p->SetImageColorKey(kMagenta, TRUE);
}

void Show(GUiView* p, BOOL bShow)
{
    if (p)
        p->Visible(bShow, TRUE);
}

void Able(GUiObject* p, BOOL bEnable)
{
    if (p)
        p->Enable(bEnable, FALSE);
}
} // namespace

// Builds every control up front and leaves cards, names and buttons hidden until the stage's data
// arrives through Refresh. The unnamed int is ignored. The stage may be null, in which case the
// captions fall back to their default texts.
TCtSelectCharUi::TCtSelectCharUi(TCtEnterGWStage* pStage, int, int iX, int iY, int iW, int iH,
                                 const GUtString& sImage, const GUiColor& colorKey, BOOL bUseColorKey,
                                 BOOL bMovable, GUiView* pParent, BOOL bCreateNow)
    : TCtUiBase(iX, iY, iW, iH, sImage, colorKey, bUseColorKey, bMovable, pParent, bCreateNow), m_pStage(pStage)
{
    const int r = ResIndex();
    const int L = GetLayerOffset();
    auto Text = [&](int iID, const char* pDefault)
    { return m_pStage ? m_pStage->GameString(iID, pDefault) : GUtString(pDefault); };
    const GUiFont attrFont = SelectFont(12, GUiColor(255, 255, 255), GUiColor(0, 255, 0));
    const GUiFont nameFont = SelectFont(12, GUiColor(128, 128, 128), GUiColor(0, 255, 0));
    const GUiFont buttonFont = SelectFont(16, GUiColor(255, 255, 255), GUiColor(255, 255, 255));
    const GUiFont dialogFont = SelectFont(12, GUiColor(255, 255, 255), GUiColor(255, 255, 255));
    const GUiFont errorFont = SelectFont(12, GUiColor(255, 0, 0), GUiColor(255, 255, 255));
    // A table rectangle re-centred for the screen; its top-left corner.
    auto Place = [&](int x, int y, int w, int h)
    {
        GUiRect out;
        CalculateViewPositionByResolution(GUiRect(x, y, x + w, y + h), out);
        return out;
    };

    const int* pPanel = m_iUICoordinate[2][r];
    // The panel is aligned to the right edge, so the x in the table is not used: at 1024 with a
    // width of 208 it starts at 816.
    const int iPanelX = g_iResolutionX - pPanel[2];
    m_pAttrBackground = SELECT_NEW(GUiView(iPanelX, pPanel[1], pPanel[2], pPanel[3], this),
                                   "GUiView( g_iResolutionX - w, y, w, h, this )");
    m_pAttrBackground->SetImage("uili0400");
    Keyed(m_pAttrBackground);
    m_pAttrBackground->SetOpaque(0.8f);
    m_pAttrBackground->SetMaxImageOpaque(0.8f);
    m_pAttrBackground->SetLayerOffset(L + 1);
    // The frame covers the same rectangle as the translucent background, and the texts are made
    // children of the frame, not of the background.
    m_pAttrBaseFrame = SELECT_NEW(GUiView(iPanelX, pPanel[1], pPanel[2], pPanel[3], this),
                                  "GUiView( g_iResolutionX - w, y, w, h, this )");
    m_pAttrBaseFrame->SetImage("uili9400");
    Keyed(m_pAttrBaseFrame);
    m_pAttrBaseFrame->SetLayerOffset(L + 1);
    for (int i = 0; i < kAttrs; ++i)
    {
        m_pAttrName[i] = SELECT_NEW(GUiText(m_iAttrNamePos[i][0], m_iAttrNamePos[i][1], 30, 14, m_pAttrBaseFrame,
                                            Text(920 + i, ""), GUiText::ALIGN_LEFT),
                                    "GUiText( m_iAttrNamePos[i][0], m_iAttrNamePos[i][1], 30, 14, m_pAttrBaseFrame )");
        m_pAttr[i] = SELECT_NEW(GUiText(m_iAttrPos[i][0], m_iAttrPos[i][1], 50, 14, m_pAttrBaseFrame, GUtString(),
                                        GUiText::ALIGN_LEFT),
                                "GUiText( m_iAttrPos[i][0], m_iAttrPos[i][1], 50, 14, m_pAttrBaseFrame )");
        for (GUiText* p : {m_pAttrName[i], m_pAttr[i]})
        {
            Keyed(p);
            p->Font(attrFont);
            p->SetLayerOffset(m_pAttrBaseFrame->GetLayerOffset() + 1);
        }
    }
    m_pPageText = SELECT_NEW(GUiText(30, 150, 30, 16, m_pAttrBaseFrame), "GUiText( 30, 150, 30, 16, m_pAttrBaseFrame )");
    Keyed(m_pPageText);
    m_pPageText->Font(attrFont);

    // Three columns of 130 make 390, and the rest is split into six gaps, one on either side of
    // each column. At 1024 the gap is 634 / 6 = 105, which puts the columns at 105, 445 and 785.
    const int iGap = (g_iResolutionX - 390) / 6;
    for (int c = 0; c < kColumns; ++c)
    {
        const int iX0 = iGap + c * (kColumnWidth + 2 * iGap);
        const GUiRect touch = Place(m_iCharPos[c][r][0], m_iCharPos[c][r][1], kColumnWidth, 300);
        m_pCharTouch[c] = SELECT_NEW(GUiTouch(iX0, touch.Y(), kColumnWidth, 300, this),
                                     "GUiTouch( currentX, rect.top, 130, 300, this )");
        m_pCharTouch[c]->BackgroundColor(kDark);
        m_pCharTouch[c]->SetImageColorKey(kMagenta, TRUE);
        m_pCharTouch[c]->SetLayerOffset(L + 2);
        const GUiRect name = Place(m_iNamePos[c][r][0], m_iNamePos[c][r][1], kColumnWidth, 24);
        m_pNameBack[c] = SELECT_NEW(GUiView(iX0, name.Y(), kColumnWidth, 24, this),
                                    "GUiView( currentX, rect.top, 130, 24, this )");
        m_pNameBack[c]->SetImage("uili0300");
        Keyed(m_pNameBack[c]);
        m_pNameBack[c]->SetOpaque(0.8f);
        m_pNameBack[c]->SetMaxImageOpaque(0.8f);
        m_pNameBack[c]->SetLayerOffset(L + 1);
        m_pNameFrame[c] = SELECT_NEW(GUiView(iX0, name.Y(), kColumnWidth, 24, this),
                                     "GUiView( currentX, rect.top, 130, 24, this )");
        m_pNameFrame[c]->SetImage("uili9300");
        Keyed(m_pNameFrame[c]);
        m_pNameFrame[c]->SetLayerOffset(L + 2);
        m_pName[c] = SELECT_NEW(GUiText(6, 6, 112, 24, m_pNameFrame[c]), "GUiText( 6, 6, 112, 24, m_pNameFrame[i] )");
        Keyed(m_pName[c]);
        m_pName[c]->Font(nameFont);
    }

    const char* const kCaptions[kButtons][2] = {
        {"913", "Enter Game"}, {"918", "Create Char"}, {"914", "Delete Char"}, {"264", "Select Server"}};
    for (int b = 0; b < kButtons; ++b)
    {
        int x = kButtonPos[b][r][0];
        int y = kButtonPos[b][r][1];
        if (kButtonRectWidth[b] > 0)
        {
            const GUiRect at = Place(x, y, kButtonRectWidth[b], 45);
            x = at.X();
            y = at.Y();
        }
        m_pButton[b] = SELECT_NEW(GUiTouch(x, y, 112, 37, this), "GUiTouch( x, y, 112, 37, this )");
        m_pButton[b]->SetImage("uiSelectChar");
        m_pButton[b]->SetImageColorKey(kMagenta, TRUE);
        m_pButton[b]->SetLayerOffset(L + 1);
        GUiText* pCaption = SELECT_NEW(GUiText(0, 10, 112, 37, m_pButton[b],
                                               Text(atoi(kCaptions[b][0]), kCaptions[b][1]), GUiText::ALIGN_CENTER),
                                       "GUiText( 0, 10, 112, 37, button, caption, GUiText::ALIGN_CENTER )");
        Keyed(pCaption);
        pCaption->Font(buttonFont);
        pCaption->SetLayerOffset(m_pButton[b]->GetLayerOffset() + 1);
    }
    const GUiRect prev = Place(kPrevPagePos[r][0], kPrevPagePos[r][1], 48, 62);
    const GUiRect next = Place(kNextPagePos[r][0], kNextPagePos[r][1], 48, 62);
    m_pPrevPageButton = SELECT_NEW(GUiTouch(prev.X(), prev.Y(), 36, 36, this), "GUiTouch( x, y, 36, 36, this )");
    m_pPrevPageButton->SetImage("bu_mapleft_01");
    m_pNextPageButton = SELECT_NEW(GUiTouch(next.X(), next.Y(), 36, 36, this), "GUiTouch( x, y, 36, 36, this )");
    m_pNextPageButton->SetImage("bu_mapright_01");
    for (GUiTouch* p : {m_pPrevPageButton, m_pNextPageButton})
    {
        p->SetImageColorKey(kMagenta, TRUE);
        p->SetLayerOffset(L + 1);
    }

    for (int c = 0; c < kColumns; ++c)
    {
        // The same formula as for the touch areas above, so a column's card and touch area begin
        // at the same x; change both together.
        const int iX0 = iGap + c * (kColumnWidth + 2 * iGap);
        const GUiRect card = Place(m_iCharPos[c][r][0], m_iCharPos[c][r][1], 124, 236);
        m_pCardButton[c] = SELECT_NEW(GUiTouch(iX0, card.Y(), 124, 236, this),
                                      "GUiTouch( currentX, rect.top, 124, 236, this )");
        m_pCardButton[c]->SetImage("card_bu_00");
        m_pCardButton[c]->BackgroundColor(kDark);
        m_pCardButton[c]->SetImageColorKey(kMagenta, TRUE);
        m_pCardButton[c]->SetLayerOffset(L + 1);
    }

    const GUiRect dialog = Place(kDelCharPos[r][0], kDelCharPos[r][1], 314, 136);
    // The dialog is two views on one rectangle, a translucent back and a view that is the parent
    // of the dialog's controls. They are shown and hidden as a pair.
    m_pDelCharBack = SELECT_NEW(GUiView(dialog.X(), dialog.Y(), 314, 136, this), "GUiView( x, y, 314, 136, this )");
    m_pDelCharBack->SetImage("delcahr01");
    m_pDelCharBack->BackgroundColor(kDark);
    m_pDelCharBack->SetImageColorKey(kMagenta, TRUE);
    m_pDelCharBack->SetOpaque(0.8f);
    m_pDelCharBack->SetMaxImageOpaque(0.8f);
    m_pDelCharBack->SetLayerOffset(L + 1);
    m_pDelCharView = SELECT_NEW(GUiView(dialog.X(), dialog.Y(), 314, 136, this), "GUiView( x, y, 314, 136, this )");
    m_pDelCharView->SetImage("delcahr00");
    m_pDelCharView->BackgroundColor(kDark);
    m_pDelCharView->SetImageColorKey(kMagenta, TRUE);
    m_pDelCharView->SetLayerOffset(L + 1);
    m_pDelNameEdit = SELECT_NEW(GUiIMEEdit(20, 77, 282, 14, m_pDelCharView), "GUiIMEEdit( 20, 77, 282, 14, m_pDelCharView )");
    m_pDelNameEdit->BackgroundColor(GUiColor(255, 255, 255));
    m_pDelNameEdit->SetImageColorKey(GUiColor(255, 255, 255), TRUE);
    m_pDelNameEdit->Font(dialogFont);
    m_pDelNameEdit->MaxStringByte(kDeleteNameBytes);
    m_pDelMsgText = SELECT_NEW(GUiText(20, 20, 112, 24, m_pDelCharView,
                                       Text(341, " Are you sure you want to delete the role ?")),
                               "GUiText( 20, 20, 112, 24, m_pDelCharView )");
    m_pDelNameMsgText = SELECT_NEW(GUiText(20, 37, 112, 24, m_pDelCharView,
                                           Text(388, "  you enter Name of want to delete the role ?")),
                                   "GUiText( 20, 37, 112, 24, m_pDelCharView )");
    m_pDelErrorText = SELECT_NEW(
        GUiText(20, 54, 300, 24, m_pDelCharView,
                Text(1127, "  you enter Name is not the same name of want to delete the role."), GUiText::ALIGN_LEFT),
        "GUiText( 20, 54, 300, 24, m_pDelCharView )");
    for (GUiText* p : {m_pDelMsgText, m_pDelNameMsgText, m_pDelErrorText})
        Keyed(p);
    m_pDelMsgText->Font(dialogFont);
    m_pDelNameMsgText->Font(dialogFont);
    m_pDelErrorText->Font(errorFont);
    m_pOKDelCharButton = SELECT_NEW(GUiTouch(70, 100, 80, 18, m_pDelCharView), "GUiTouch( 70, 100, 80, 18, m_pDelCharView )");
    m_pCancelDelCharButton =
        SELECT_NEW(GUiTouch(160, 100, 80, 18, m_pDelCharView), "GUiTouch( 160, 100, 80, 18, m_pDelCharView )");
    const char* const kDialogCaptions[2][2] = {{"239", "OK"}, {"240", "Cancel"}};
    GUiTouch* const apDialog[2] = {m_pOKDelCharButton, m_pCancelDelCharButton};
    for (int i = 0; i < 2; ++i)
    {
        apDialog[i]->SetImage("uicashbucl00");
        apDialog[i]->SetImageColorKey(kMagenta, TRUE);
        GUiText* pCaption = SELECT_NEW(GUiText(0, 2, 80, 18, apDialog[i],
                                               Text(atoi(kDialogCaptions[i][0]), kDialogCaptions[i][1]),
                                               GUiText::ALIGN_CENTER),
                                       "GUiText( 0, 2, 80, 18, button, caption, GUiText::ALIGN_CENTER )");
        Keyed(pCaption);
        pCaption->Font(attrFont);
    }

    // Nothing is shown before there is data to show. RefreshUI(FALSE) also hides the delete dialog
    // and disables the buttons, and sorting and Create follow when all children and layers are in
    // place.
    for (int c = 0; c < kColumns; ++c)
        for (GUiView* p : {(GUiView*)m_pNameBack[c], (GUiView*)m_pNameFrame[c], (GUiView*)m_pCardButton[c]})
            Show(p, FALSE);
    for (GUiTouch* p : m_pButton)
        Show(p, FALSE);
    Show(m_pPrevPageButton, FALSE);
    Show(m_pNextPageButton, FALSE);
    RefreshUI(FALSE);
    LayerSort();
    Create();
}

TCtSelectCharUi::~TCtSelectCharUi() = default;

// The stage's page with a floor of 0, also without a stage, so that a slot computed from it does
// not start below 0. There is no upper limit here.
int TCtSelectCharUi::_Page() const
{
    const int iPage = m_pStage ? m_pStage->GetPage() : 0;
    return iPage < 0 ? 0 : iPage;
}

// Cards mark the empty slots: a column shows its card when its slot has no character. With three
// columns, page 1 covers slots 3 to 5. A page that starts outside the slot range hides all cards.
void TCtSelectCharUi::ShowCards(int iPage)
{
    if (iPage < 0 || iPage * kColumns >= TEgMsgPlayerData::kSlots)
    {
        _HideCards();
        return;
    }
    for (int c = 0; c < kColumns; ++c)
    {
        const int iSlot = iPage * kColumns + c;
        Show(m_pCardButton[c], !(m_pStage && m_pStage->GetPlayerData().HasCharacter(iSlot)));
    }
}

// Writes the names of the page and stores the selection, which may be -1. It does not update
// buttons or attributes, so RefreshUI has to follow.
void TCtSelectCharUi::SetPage(int iPage, int iSelect)
{
    for (int c = 0; c < kColumns; ++c)
    {
        const int iSlot = iPage * kColumns + c;
        // Guards the reads below: without a stage, or with a slot outside the list, the name is
        // blank and its background and frame are hidden.
        const BOOL bIn = m_pStage && iSlot >= 0 && iSlot < TEgMsgPlayerData::kSlots;
        m_pName[c]->Text(bIn ? m_pStage->GetPlayerData().m_asName[iSlot] : GUtString());
        for (GUiView* p : {m_pNameBack[c], m_pNameFrame[c]})
            Show(p, bIn && m_pStage->GetPlayerData().HasCharacter(iSlot));
    }
    m_iSelectIndex = iSelect;
    _SelectionRefresh();
}

void TCtSelectCharUi::_ClearAttributes()
{
    for (GUiText* p : m_pAttr)
        p->Text(GUtString());
}

// Expects a stage and a slot holding a character; RefreshUI checks both before calling. The list
// is indexed by field first, then by slot.
void TCtSelectCharUi::_ShowAttributes(int iSlot)
{
    const TEgMsgPlayerData& list = m_pStage->GetPlayerData();
    auto Field = [&](int f) { return list.m_aiList[f][iSlot]; };
    const int iSex = Field(TEgMsgPlayerData::kFieldSex);
    // Values 0 to 2 select strings 736 to 738, and anything else leaves the text blank. The next
    // attribute works the same way, with 0 to 15 selecting 739 to 754.
    m_pAttr[0]->Text(iSex >= 0 && iSex <= 2 ? m_pStage->GameString(736 + iSex, "") : GUtString());
    const int iLooks = Field(TEgMsgPlayerData::kFieldAttr5);
    m_pAttr[1]->Text(iLooks >= 0 && iLooks <= 15 ? m_pStage->GameString(739 + iLooks, "") : GUtString());
    // The job's name needs the job table, which this screen does not reach yet.
    m_pAttr[2]->Text(GUtString());
    // List fields for texts 3 to 9, in display order. The order is not ascending: text 7 shows
    // field 9 and text 8 shows field 8.
    const int aiFields[7] = {4, 5, 6, 7, 9, 8, 10};
    for (int i = 0; i < 7; ++i)
        m_pAttr[3 + i]->Text(GUtString(Field(aiFields[i])));
}

// Brings the buttons and attributes in line with the selection, and hides the delete dialog in
// either case. FALSE clears the attributes and hides and disables all buttons.
void TCtSelectCharUi::RefreshUI(BOOL bShow)
{
    Show(m_pDelCharBack, FALSE);
    Show(m_pDelCharView, FALSE);
    if (!bShow)
    {
        _ClearAttributes();
        for (GUiTouch* p : m_pButton)
        {
            Able(p, FALSE);
            Show(p, FALSE);
        }
        return;
    }
    // With no selection only the last button, Select Server, stays enabled. A slot with a
    // character adds Enter and Delete, and an empty slot adds Create.
    BOOL abEnable[kButtons] = {FALSE, FALSE, FALSE, TRUE};
    if (m_iSelectIndex < 0)
        _ClearAttributes();
    else if (m_pStage && m_pStage->GetPlayerData().HasCharacter(m_iSelectIndex) &&
             m_iSelectIndex >= _Page() * kColumns)
    {
        _ShowAttributes(m_iSelectIndex);
        abEnable[kEnterGame] = abEnable[kDeleteChar] = TRUE;
    }
    else
    {
        _ClearAttributes();
        abEnable[kCreateChar] = TRUE;
    }
    for (int b = 0; b < kButtons; ++b)
    {
        Able(m_pButton[b], abEnable[b]);
        Show(m_pButton[b], TRUE);
    }
    _PageIndicator();
}

// Shows the page as "1/2" or "2/2" and enables only the button that leads to the other page. With
// a single page both buttons stay visible but disabled, and the text is blank.
void TCtSelectCharUi::_PageIndicator()
{
    int iLast = m_pStage ? m_pStage->GetLastPage() : 0;
    Show(m_pPrevPageButton, TRUE);
    Show(m_pNextPageButton, TRUE);
    if (iLast < 1)
    {
        m_pPageText->Text(GUtString());
        Able(m_pPrevPageButton, FALSE);
        Able(m_pNextPageButton, FALSE);
        return;
    }
    // Two pages at most are shown, so a larger last page counts as 1, as does a larger current
    // page.
    iLast = 1;
    const int iPage = _Page() > 1 ? 1 : _Page();
    GUtString sText(iPage + 1);
    sText += "/";
    sText += GUtString(iLast + 1);
    m_pPageText->Text(sText);
    Able(m_pPrevPageButton, iPage == 1);
    Able(m_pNextPageButton, iPage == 0);
}

void TCtSelectCharUi::_SelectionRefresh()
{
    const GUiFont attrFont = SelectFont(12, GUiColor(255, 255, 255), GUiColor(0, 255, 0));
    for (GUiText* p : m_pName)
        p->Font(attrFont);
    if (m_pStage)
        m_pStage->SetFocus(m_iSelectIndex);
}

// Stores the slot and passes it to the stage as the focus, -1 included. Buttons and attributes do
// not follow by themselves; callers that need them call RefreshUI.
void TCtSelectCharUi::_Select(int iSlot)
{
    m_iSelectIndex = iSlot;
    _SelectionRefresh();
}

void TCtSelectCharUi::_HideCards()
{
    for (GUiTouch* p : m_pCardButton)
        Show(p, FALSE);
}

// An empty slot leads to character creation and a filled one is selected. The cards are hidden
// only in the second case.
void TCtSelectCharUi::_Activate(int iSlot)
{
    if (!m_pStage)
        return;
    if (!m_pStage->GetPlayerData().HasCharacter(iSlot))
        m_pStage->AskCreatePlayer(iSlot);
    else
    {
        m_pStage->SelectPlayer(iSlot);
        _HideCards();
    }
}

// Switches everything outside the dialog except Enter, Create and Delete, which the callers set.
// Enabling ignores the current page; on Cancel, the RefreshUI that follows sets the paging buttons
// by page again.
void TCtSelectCharUi::_EnableBrowsing(BOOL bEnable)
{
    Able(m_pPrevPageButton, bEnable);
    Able(m_pNextPageButton, bEnable);
    for (int c = 0; c < kColumns; ++c)
    {
        Able(m_pCardButton[c], bEnable);
        Able(m_pCharTouch[c], bEnable);
    }
    Able(m_pButton[kSelectServer], bEnable);
}

// Clears the typed name, so the next opening starts empty, and ends delete mode, without which
// OnKeyDown would go on keeping the keys for the dialog.
void TCtSelectCharUi::_CloseDeleteDialog()
{
    Show(m_pDelCharBack, FALSE);
    Show(m_pDelCharView, FALSE);
    m_pDelNameEdit->Text(GUtString());
    _EnableBrowsing(TRUE);
    m_bDeleteMode = FALSE;
}

// Returns the column whose control is pView, or -1. A null view matches nothing, not even a null
// entry in the array.
int TCtSelectCharUi::_ColumnOf(const GUiObject* pView, GUiTouch* const* pViews) const
{
    for (int c = 0; c < kColumns; ++c)
        if (pView && pView == pViews[c])
            return c;
    return -1;
}

void TCtSelectCharUi::OnOK()
{
    if (m_pStage)
        m_pStage->DeletePlayer(m_iSelectIndex);
    // Maps the slot to its column on the page: with three columns slot 4 is column 1. The check
    // matters because -1 % 3 is -1 in C++, which would index before the array.
    if (m_iSelectIndex >= 0)
        m_pName[m_iSelectIndex % kColumns]->Text(GUtString());
}

// Finds the control by comparing pointers and runs its action. OnKeyDown and the page keys call it
// with a button in place of a real click, so the actions must not depend on the mouse.
int TCtSelectCharUi::OnLClick(GUiObject* pView)
{
    int c = _ColumnOf(pView, m_pCharTouch);
    if (c >= 0)
    {
        _Select(_Page() * kColumns + c);
        RefreshUI(TRUE);
        return 1;
    }
    if (pView == m_pButton[kEnterGame])
    {
        if (m_pStage)
            m_pStage->SelectPlayer(m_iSelectIndex);
        _HideCards();
        return 1;
    }
    if (pView == m_pButton[kDeleteChar])
    {
        Show(m_pDelCharBack, TRUE);
        Show(m_pDelCharView, TRUE);
        // Cancelling after a wrong name does not hide the error text, so it is hidden here at the
        // next opening.
        Show(m_pDelErrorText, FALSE);
        GUiSystem::Focus(m_pDelNameEdit);
        for (GUiTouch* p : m_pButton)
            Able(p, FALSE);
        _EnableBrowsing(FALSE);
        m_bDeleteMode = TRUE;
        return 1;
    }
    if (pView == m_pOKDelCharButton)
    {
        const GUtString sTyped = m_pDelNameEdit->Text();
        // The typed name must equal the stored one exactly. A wrong name keeps the dialog open,
        // shows the error and empties the edit for another try. With no character in the slot the
        // name is not compared, and the dialog closes without deleting.
        const BOOL bFilled = m_pStage && m_pStage->GetPlayerData().HasCharacter(m_iSelectIndex);
        if (bFilled && sTyped != m_pStage->GetPlayerData().m_asName[m_iSelectIndex])
        {
            Show(m_pDelErrorText, TRUE);
            GUiSystem::Focus(m_pDelNameEdit);
            m_pDelNameEdit->Text(GUtString());
            return 1;
        }
        if (bFilled)
        {
            OnOK();
            Show(m_pDelErrorText, FALSE);
        }
        _CloseDeleteDialog();
        // The slot now counts as empty, so the buttons are set by hand to what RefreshUI chooses
        // for an empty slot: Create on, Enter and Delete off.
        Able(m_pButton[kCreateChar], TRUE);
        Able(m_pButton[kEnterGame], FALSE);
        Able(m_pButton[kDeleteChar], FALSE);
        return 0;
    }
    if (pView == m_pCancelDelCharButton)
    {
        // The selection survives a cancel, so RefreshUI can enable Enter and Delete again for the
        // same character.
        _CloseDeleteDialog();
        _SelectionRefresh();
        RefreshUI(TRUE);
        return 0;
    }
    if (pView == m_pPrevPageButton || pView == m_pNextPageButton)
    {
        if (m_pStage)
        {
            if (pView == m_pPrevPageButton)
                m_pStage->PrevPage(FALSE);
            else
                m_pStage->NextPage(FALSE);
        }
        // Slots are counted across pages, so the old selection would lie on the page just left. It
        // is dropped after the stage has turned the page, and _PageIndicator then reads the new
        // one.
        _Select(-1);
        _PageIndicator();
        return 1;
    }
    if (pView == m_pButton[kCreateChar])
    {
        // The selection can be -1 after a page change, so the range is checked before the stage is
        // asked.
        if (m_pStage && m_iSelectIndex >= 0 && m_iSelectIndex < TEgMsgPlayerData::kSlots)
            m_pStage->AskCreatePlayer(m_iSelectIndex);
        return 1;
    }
    c = _ColumnOf(pView, m_pCardButton);
    if (c >= 0)
    {
        _Select(_Page() * kColumns + c);
        RefreshUI(TRUE);
        return 1;
    }
    if (pView == m_pButton[kSelectServer])
    {
        if (m_pStage)
            m_pStage->BackToLogin();
        return 1;
    }
    return 0;
}

// Left and right move the selection one slot and turn the page at its edge; Enter enters the game
// or creates a character. It returns 1 for every key, used or not.
int TCtSelectCharUi::OnKeyDown(BYTE uKey)
{
    const int kEnter = 13, kLeft = 37, kRight = 39;
    if (m_bDeleteMode)
    {
        // Hidden before the key is handled: Enter runs the OK action, which may show the error
        // again for a wrong name.
        Show(m_pDelErrorText, FALSE);
        if (uKey == kEnter)
            OnLClick(m_pOKDelCharButton);
        return 1;
    }
    const int iPageFirst = _Page() * kColumns;
    if (uKey == kLeft)
    {
        const int n = m_iSelectIndex - 1;
        if (n < 0)
            return 1;
        if (n >= iPageFirst)
        {
            _Select(n);
            RefreshUI(TRUE);
        }
        else
        {
            // The page click resets the selection to -1, so the target slot is computed before it
            // and selected after it. With three columns, going left from slot 3 on page 1 gives 2,
            // turns to page 0 and selects slot 2.
            OnLClick(m_pPrevPageButton);
            _Select(n);
        }
    }
    else if (uKey == kRight)
    {
        const int n = m_iSelectIndex + 1;
        if (n >= TEgMsgPlayerData::kSlots)
            return 1;
        // Slots up to the end of the page are selected directly. Beyond it the page turns only if
        // the stage reports more than one; otherwise the selection stays.
        if (n < iPageFirst + kColumns)
        {
            _Select(n);
            RefreshUI(TRUE);
        }
        else if (m_pStage && m_pStage->GetLastPage() > 0)
        {
            OnLClick(m_pNextPageButton);
            _Select(n);
        }
    }
    else if (uKey == kEnter && m_iSelectIndex >= 0)
    {
        // A filled slot is entered directly. An empty one goes through the Create button's action,
        // which also checks the slot range.
        if (m_pStage && m_pStage->GetPlayerData().HasCharacter(m_iSelectIndex))
            m_pStage->SelectPlayer(m_iSelectIndex);
        else
            OnLClick(m_pButton[kCreateChar]);
        _HideCards();
    }
    return 1;
}

// Accepts a column's touch area or its card. The slot is selected first, so the stage has its
// focus there before _Activate enters the game or asks for creation.
int TCtSelectCharUi::OnLDBClick(const GUiObject* pView)
{
    int c = _ColumnOf(pView, m_pCharTouch);
    if (c < 0)
        c = _ColumnOf(pView, m_pCardButton);
    if (c < 0)
        return 0;
    _Select(_Page() * kColumns + c);
    _Activate(_Page() * kColumns + c);
    return 1;
}
