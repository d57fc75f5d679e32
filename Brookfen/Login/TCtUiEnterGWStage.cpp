/*
 * Builds and runs the character screens: a UI system holding a selection screen, a creation
 * screen, a band image and a fading notice line. The screens keep little state of their own.
 * Clicks and keys become calls on the stage, which holds the player data, the page and the choices
 * for a new character, and the screens read these back to fill their texts. The selection is an
 * absolute slot number, or -1 for none, and page and column are worked out from it. After the
 * selection changes, RefreshUI has to run for the attributes and buttons to follow. Each screen
 * deletes its widgets itself, children before parents.
 */
#include "Brookfen/Login/TCtUiEnterGWStage.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Login/TCtEnterGWStage.h"
#include "Brookfen/Login/TCtLoginUISystem.h"
#include "Brookfen/Client/TCtMain.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"

#include <cstdlib>
#include <initializer_list>

// Creates the object and hands the pointer to GUtCheckNewPtr with a text and the line of use. The
// text is just a string, not checked against the expression, so the two must be kept in step by
// hand.
#define SELECT_NEW(expr, text) GUtCheckNewPtr(new expr, text, "Brookfen/TCtUiEnterGWStage", __LINE__)

const GUtString g_saFunctionName[5] = {"Fun1", "Fun2", "Fun3", "Fun4", "Fun5"};

// Rows 0 and 3 are read in the constructor below, for the selection screen's corner and the notice
// line. The width in row 3 is 0 because the constructor works it out from the screen width.
const int TCtSelectCharUiSystem::m_iUICoordinate[kRows][4][4] = {
    {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {{50, 60, 0, 24}, {50, 60, 0, 24}, {50, 60, 0, 24}, {50, 60, 0, 24}},
    {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
};

// Makes the two screens first, then the band and the notice line, and sorts the layers once all of
// them have theirs.
TCtSelectCharUiSystem::TCtSelectCharUiSystem(TCtEnterGWStage* pStage, int iWidth, int iHeight)
    : TCtUiSystem(iWidth, iHeight), m_pStage(pStage)
{
    const int* pPlace = m_iUICoordinate[0][ResIndex()];
    // The last argument is FALSE, so the base does not create the window at once; the screen's own
    // constructor calls Create after its widgets are made.
    m_pSelectCharUi =
        SELECT_NEW(TCtSelectCharUi(pStage, -1, pPlace[0], pPlace[1], g_iResolutionX, g_iResolutionY,
                                   GUtString(), GUiColor(255, 0, 255), TRUE, TRUE, this, FALSE),
                   "TCtSelectCharUi( pStage, -1, m_iUICoordinate[0][ResIndex()][0], "
                   "m_iUICoordinate[0][ResIndex()][1], g_iResolutionX, g_iResolutionY, \"\", "
                   "GUiColor( 255, 0, 255 ), TRUE, TRUE, this, FALSE )");
    if (m_pSelectCharUi)
        AddUI(m_pSelectCharUi);
    m_pCreatePlayerUi = SELECT_NEW(TCtCreatePlayerUi(pStage, this), "TCtCreatePlayerUi( pStage, this )");
    if (m_pCreatePlayerUi)
        AddUI(m_pCreatePlayerUi);

    m_pBandView = SELECT_NEW(GUiView(0, kBandY, g_iResolutionX, kBandHeight, this),
                             "GUiView( 0, 117, g_iResolutionX, 16, this )");
    if (m_pBandView)
    {
        m_pBandView->SetImage("uili0200");
        m_pBandView->BackgroundColor(GUiColor_Purple);
        m_pBandView->SetImageColorKey(GUiColor_Purple, TRUE);
        m_pBandView->SetOpaque(0.8f);
        m_pBandView->SetMaxImageOpaque(0.8f);
        // One above the system's own offset. It has to be set before the LayerSort at the end.
        m_pBandView->SetLayerOffset(GetLayerOffset() + 1);
        m_pBandView->Create();
    }

    const int r = ResIndex();
    const int* pNotice = m_iUICoordinate[3][r];
    // Has no parent, so it takes an absolute layer and not an offset. It starts at x 50 and is 100
    // narrower than the screen, which leaves 50 on both sides: on a width of 800 it spans 50 to
    // 750.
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

// Deletes the two widgets the system made for its own use. The screens, registered through AddUI,
// are not deleted here.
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

// There is a single notice line, so a new message replaces the one before it. The line is made
// visible first, since an earlier fade or hide may have left it unseen, and then the fade starts
// for the new text.
void TCtSelectCharUiSystem::ShowMessage(const GUtString& sText)
{
    if (!m_pNoticeText)
        return;
    m_pNoticeText->Visible(TRUE, TRUE);
    m_pNoticeText->Text(sText);
    m_pNoticeText->FadeOut(3.0f, 4.0f, TRUE);
}

// The order matters: ShowCards sets the empty-slot cards, SetPage fills the names and stores
// iSelect, and RefreshUI then reads that selection. RefreshUI takes the page from the stage and
// not from iPage, so the stage must already be on that page.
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
// Indexed by column, resolution and x or y. The constructor uses just the y of the placed
// rectangle, here and in the name table; x comes from an even spacing worked out from the screen
// width.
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
const int TCtSelectCharUi::m_iAttrNamePos[kAttrs][2] = {{15, 22},  {15, 38},  {15, 54},  {15, 70},
                                                        {15, 86},  {108, 86}, {15, 102}, {108, 102},
                                                        {15, 118}, {108, 118}};
// Each value stands 35 pixels to the right of its label, 15 to 50 in the left column and 108 to
// 143 in the right. The order must match the label table.
const int TCtSelectCharUi::m_iAttrPos[kAttrs][2] = {{50, 22},  {50, 38},  {50, 54},   {50, 70},  {50, 86},
                                                    {143, 86}, {50, 102}, {143, 102}, {50, 118}, {143, 118}};

namespace
{
// Indexed by button, resolution and x or y. The buttons run in the order of kCaptions in the
// constructor.
const int kButtonPos[4][4][2] = {
    {{264, 418}, {340, 540}, {455, 665}, {588, 900}},
    {{73, 418}, {104, 540}, {213, 665}, {269, 900}},
    {{459, 418}, {573, 540}, {687, 665}, {883, 900}},
    {{22, 141}, {22, 141}, {22, 141}, {22, 184}},
};
// Widths used for re-centring, not the size of the buttons, which are 112 wide. A 0 means the
// table position is taken as it stands, so the fourth button keeps its place at the left edge.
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

// Sets the background and the colour key to the same magenta. Widgets that need a dark background
// set the two separately.
void Keyed(GUiView* p)
{
    p->BackgroundColor(kMagenta);
    p->SetImageColorKey(kMagenta, TRUE);
}

// Accepts null. The recursive flag makes children follow, so hiding a button hides its caption,
// and showing a parent also shows children that had been hidden one by one.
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

// Builds all widgets, then hides the ones that wait for player data. The unnamed second parameter
// is ignored. The calls at the end depend on the rest: RefreshUI uses the buttons, dialog views
// and attribute texts, so they must exist by then.
TCtSelectCharUi::TCtSelectCharUi(TCtEnterGWStage* pStage, int, int iX, int iY, int iW, int iH,
                                 const GUtString& sImage, const GUiColor& colorKey, BOOL bUseColorKey,
                                 BOOL bMovable, GUiView* pParent, BOOL bCreateNow)
    : TCtUiBase(iX, iY, iW, iH, sImage, colorKey, bUseColorKey, bMovable, pParent, bCreateNow),
      m_pStage(pStage)
{
    const int r = ResIndex();
    const int L = GetLayerOffset();
    // Without a stage the built-in default is used, so the screen can still be built and labelled.
    auto Text = [&](int iID, const char* pDefault)
    { return m_pStage ? m_pStage->GameString(iID, pDefault) : SystemText(pDefault); };
    const GUiFont attrFont = SelectFont(12, GUiColor(255, 255, 255), GUiColor(0, 255, 0));
    // The grey lasts until the first selection refresh, which gives all names the white attribute
    // font.
    const GUiFont nameFont = SelectFont(12, GUiColor(128, 128, 128), GUiColor(0, 255, 0));
    const GUiFont buttonFont = SelectFont(16, GUiColor(255, 255, 255), GUiColor(255, 255, 255));
    const GUiFont dialogFont = SelectFont(12, GUiColor(255, 255, 255), GUiColor(255, 255, 255));
    const GUiFont errorFont = SelectFont(12, GUiColor(255, 0, 0), GUiColor(255, 255, 255));
    // A table rectangle re-centred for the screen; its top-left corner.
    auto Place = [&](int x, int y, int w, int h)
    {
        // Returned through the out parameter. Callers use just its corner; the size matters for
        // the centring alone.
        GUiRect out;
        CalculateViewPositionByResolution(GUiRect(x, y, x + w, y + h), out);
        return out;
    };

    const int* pPanel = m_iUICoordinate[2][r];
    // The panel is set against the right edge whatever x the table holds: a width of 1024 less 208
    // gives 816.
    const int iPanelX = g_iResolutionX - pPanel[2];
    // Background and frame are separate views on the same rectangle, so the 0.8 opacity is set on
    // the background alone. The texts are children of the frame.
    m_pAttrBackground = SELECT_NEW(GUiView(iPanelX, pPanel[1], pPanel[2], pPanel[3], this),
                                   "GUiView( g_iResolutionX - w, y, w, h, this )");
    m_pAttrBackground->SetImage("uili0400");
    Keyed(m_pAttrBackground);
    m_pAttrBackground->SetOpaque(0.8f);
    m_pAttrBackground->SetMaxImageOpaque(0.8f);
    m_pAttrBackground->SetLayerOffset(L + 1);
    m_pAttrBaseFrame = SELECT_NEW(GUiView(iPanelX, pPanel[1], pPanel[2], pPanel[3], this),
                                  "GUiView( g_iResolutionX - w, y, w, h, this )");
    m_pAttrBaseFrame->SetImage("uili9400");
    Keyed(m_pAttrBaseFrame);
    m_pAttrBaseFrame->SetLayerOffset(L + 1);
    for (int i = 0; i < kAttrs; ++i)
    {
        // Label ids follow the index from 920, so the last of the ten uses 929. The order of the
        // labels must match the order in which _ShowAttributes fills the values.
        m_pAttrName[i] =
            SELECT_NEW(GUiText(m_iAttrNamePos[i][0], m_iAttrNamePos[i][1], 30, 14, m_pAttrBaseFrame,
                               Text(920 + i, ""), GUiText::ALIGN_LEFT),
                       "GUiText( m_iAttrNamePos[i][0], m_iAttrNamePos[i][1], 30, 14, m_pAttrBaseFrame )");
        m_pAttr[i] = SELECT_NEW(GUiText(m_iAttrPos[i][0], m_iAttrPos[i][1], 50, 14, m_pAttrBaseFrame,
                                        GUtString(), GUiText::ALIGN_LEFT),
                                "GUiText( m_iAttrPos[i][0], m_iAttrPos[i][1], 50, 14, m_pAttrBaseFrame )");
        for (GUiText* p : {m_pAttrName[i], m_pAttr[i]})
        {
            Keyed(p);
            p->Font(attrFont);
            p->SetLayerOffset(m_pAttrBaseFrame->GetLayerOffset() + 1);
        }
    }
    m_pPageText = SELECT_NEW(GUiText(30, 150, 30, 16, m_pAttrBaseFrame),
                             "GUiText( 30, 150, 30, 16, m_pAttrBaseFrame )");
    Keyed(m_pPageText);
    m_pPageText->Font(attrFont);

    // 390 is three columns of 130. The rest is split into six gaps, one on each side of a column.
    // On a width of 1024, 634 / 6 gives 105, so the columns start at 105, 445 and 785; the
    // remainder of the division stays at the right edge.
    const int iGap = (g_iResolutionX - 390) / 6;
    for (int c = 0; c < kColumns; ++c)
    {
        const int iX0 = iGap + c * (kColumnWidth + 2 * iGap);
        const GUiRect touch = Place(m_iCharPos[c][r][0], m_iCharPos[c][r][1], kColumnWidth, 300);
        // Lies one layer above the card button of the same column. OnLClick handles a hit on
        // either in the same way, so it does not matter which of them gets the click.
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
        // A child of the name frame, so its position counts from the frame's corner and it is
        // hidden and shown with the frame.
        m_pName[c] =
            SELECT_NEW(GUiText(6, 6, 112, 24, m_pNameFrame[c]), "GUiText( 6, 6, 112, 24, m_pNameFrame[i] )");
        Keyed(m_pName[c]);
        m_pName[c]->Font(nameFont);
    }

    // The ids are held as text and turned into numbers with atoi below. The rows must stay in the
    // order of the button constants, since OnLClick tells the buttons apart by index.
    const char* const kCaptions[kButtons][2] = {
        {"913", "Enter Game"}, {"918", "Create Char"}, {"914", "Delete Char"}, {"264", "Select Server"}};
    for (int b = 0; b < kButtons; ++b)
    {
        int x = kButtonPos[b][r][0];
        int y = kButtonPos[b][r][1];
        if (kButtonRectWidth[b] > 0)
        {
            // Centred with the table width and a height of 45, while the button itself is 112 by
            // 37; just the corner is carried over.
            const GUiRect at = Place(x, y, kButtonRectWidth[b], 45);
            x = at.X();
            y = at.Y();
        }
        m_pButton[b] = SELECT_NEW(GUiTouch(x, y, 112, 37, this), "GUiTouch( x, y, 112, 37, this )");
        m_pButton[b]->SetImage("uiSelectChar");
        m_pButton[b]->SetImageColorKey(kMagenta, TRUE);
        m_pButton[b]->SetLayerOffset(L + 1);
        GUiText* pCaption = m_pButtonCaption[b] =
            SELECT_NEW(GUiText(0, 10, 112, 37, m_pButton[b], Text(atoi(kCaptions[b][0]), kCaptions[b][1]),
                               GUiText::ALIGN_CENTER),
                       "GUiText( 0, 10, 112, 37, button, caption, GUiText::ALIGN_CENTER )");
        Keyed(pCaption);
        pCaption->Font(buttonFont);
        pCaption->SetLayerOffset(m_pButton[b]->GetLayerOffset() + 1);
    }
    // The arrows are centred as rectangles of 48 by 62 and then made 36 by 36 from the top-left
    // corner.
    const GUiRect prev = Place(kPrevPagePos[r][0], kPrevPagePos[r][1], 48, 62);
    const GUiRect next = Place(kNextPagePos[r][0], kNextPagePos[r][1], 48, 62);
    m_pPrevPageButton =
        SELECT_NEW(GUiTouch(prev.X(), prev.Y(), 36, 36, this), "GUiTouch( x, y, 36, 36, this )");
    m_pPrevPageButton->SetImage("bu_mapleft_01");
    m_pNextPageButton =
        SELECT_NEW(GUiTouch(next.X(), next.Y(), 36, 36, this), "GUiTouch( x, y, 36, 36, this )");
    m_pNextPageButton->SetImage("bu_mapright_01");
    for (GUiTouch* p : {m_pPrevPageButton, m_pNextPageButton})
    {
        p->SetImageColorKey(kMagenta, TRUE);
        p->SetLayerOffset(L + 1);
    }

    for (int c = 0; c < kColumns; ++c)
    {
        // The same spacing as for the touch areas above. If one changes, the other must too, or
        // the card and the touch area of a column drift apart.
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
    m_pDelCharBack =
        SELECT_NEW(GUiView(dialog.X(), dialog.Y(), 314, 136, this), "GUiView( x, y, 314, 136, this )");
    m_pDelCharBack->SetImage("delcahr01");
    m_pDelCharBack->BackgroundColor(kDark);
    m_pDelCharBack->SetImageColorKey(kMagenta, TRUE);
    m_pDelCharBack->SetOpaque(0.8f);
    m_pDelCharBack->SetMaxImageOpaque(0.8f);
    m_pDelCharBack->SetLayerOffset(L + 1);
    // Parent of the dialog's edit box, texts and buttons, so one Show call on this view opens or
    // closes them together. The translucent back is a separate view and needs its own call.
    m_pDelCharView =
        SELECT_NEW(GUiView(dialog.X(), dialog.Y(), 314, 136, this), "GUiView( x, y, 314, 136, this )");
    m_pDelCharView->SetImage("delcahr00");
    m_pDelCharView->BackgroundColor(kDark);
    m_pDelCharView->SetImageColorKey(kMagenta, TRUE);
    m_pDelCharView->SetLayerOffset(L + 1);
    m_pDelNameEdit = SELECT_NEW(GUiIMEEdit(20, 77, 282, 14, m_pDelCharView),
                                "GUiIMEEdit( 20, 77, 282, 14, m_pDelCharView )");
    m_pDelNameEdit->BackgroundColor(GUiColor(255, 255, 255));
    m_pDelNameEdit->SetImageColorKey(GUiColor(255, 255, 255), TRUE);
    m_pDelNameEdit->Font(dialogFont);
    // Limits how much can be typed; OnLClick compares the text with the whole stored name.
    m_pDelNameEdit->MaxStringByte(kDeleteNameBytes);
    m_pDelMsgText = SELECT_NEW(
        GUiText(20, 20, 112, 24, m_pDelCharView, Text(341, " Are you sure you want to delete the role ?")),
        "GUiText( 20, 20, 112, 24, m_pDelCharView )");
    m_pDelNameMsgText = SELECT_NEW(
        GUiText(20, 37, 112, 24, m_pDelCharView, Text(388, "  you enter Name of want to delete the role ?")),
        "GUiText( 20, 37, 112, 24, m_pDelCharView )");
    // Shown when the typed name is wrong. As a child of the dialog view it appears with it, so
    // opening the dialog has to hide it again.
    m_pDelErrorText =
        SELECT_NEW(GUiText(20, 54, 300, 24, m_pDelCharView,
                           Text(1127, "  you enter Name is not the same name of want to delete the role."),
                           GUiText::ALIGN_LEFT),
                   "GUiText( 20, 54, 300, 24, m_pDelCharView )");
    for (GUiText* p : {m_pDelMsgText, m_pDelNameMsgText, m_pDelErrorText})
        Keyed(p);
    m_pDelMsgText->Font(dialogFont);
    m_pDelNameMsgText->Font(dialogFont);
    m_pDelErrorText->Font(errorFont);
    m_pOKDelCharButton =
        SELECT_NEW(GUiTouch(70, 100, 80, 18, m_pDelCharView), "GUiTouch( 70, 100, 80, 18, m_pDelCharView )");
    m_pCancelDelCharButton = SELECT_NEW(GUiTouch(160, 100, 80, 18, m_pDelCharView),
                                        "GUiTouch( 160, 100, 80, 18, m_pDelCharView )");
    const char* const kDialogCaptions[2][2] = {{"239", "OK"}, {"240", "Cancel"}};
    GUiTouch* const apDialog[2] = {m_pOKDelCharButton, m_pCancelDelCharButton};
    for (int i = 0; i < 2; ++i)
    {
        apDialog[i]->SetImage("uicashbucl00");
        apDialog[i]->SetImageColorKey(kMagenta, TRUE);
        GUiText* pCaption = m_pDelCaption[i] = SELECT_NEW(GUiText(0, 2, 80, 18, apDialog[i],
                                               Text(atoi(kDialogCaptions[i][0]), kDialogCaptions[i][1]),
                                               GUiText::ALIGN_CENTER),
                                       "GUiText( 0, 2, 80, 18, button, caption, GUiText::ALIGN_CENTER )");
        Keyed(pCaption);
        pCaption->Font(attrFont);
    }

    // The casts give the list one element type; the card is a GUiTouch and the other two are
    // GUiView, so the type could not be deduced without them.
    for (int c = 0; c < kColumns; ++c)
        for (GUiView* p : {(GUiView*)m_pNameBack[c], (GUiView*)m_pNameFrame[c], (GUiView*)m_pCardButton[c]})
            Show(p, FALSE);
    for (GUiTouch* p : m_pButton)
        Show(p, FALSE);
    Show(m_pPrevPageButton, FALSE);
    Show(m_pNextPageButton, FALSE);
    // FALSE closes the dialog, blanks the attributes and disables the buttons, which is the state
    // to wait in until Refresh brings the player data.
    RefreshUI(FALSE);
    LayerSort();
    Create();
}

namespace
{
// The screens own the widgets they make; a widget left behind would stay drawn after its stage.
template <class T, size_t N> void DeleteAll(T* (&apViews)[N])
{
    // The loop variable is a reference, so the null lands in the member array and not in a copy.
    // The array size is deduced, so a member array of any length works.
    for (T*& p : apViews)
    {
        delete p;
        p = nullptr;
    }
}
template <class T> void DeleteOne(T*& p)
{
    delete p;
    p = nullptr;
}
} // namespace

// Children go before their parents: captions before buttons, names before their frames, dialog
// parts before the dialog view, attribute texts before the base frame. A new widget has to be
// placed ahead of its parent in the same way.
TCtSelectCharUi::~TCtSelectCharUi()
{
    DeleteOne(m_pDelErrorText);
    DeleteOne(m_pNextPageButton);
    DeleteOne(m_pPrevPageButton);
    DeleteAll(m_pButtonCaption);
    DeleteAll(m_pButton);
    DeleteAll(m_pCardButton);
    DeleteAll(m_pDelCaption);
    DeleteOne(m_pCancelDelCharButton);
    DeleteOne(m_pOKDelCharButton);
    DeleteOne(m_pDelNameMsgText);
    DeleteOne(m_pDelMsgText);
    DeleteOne(m_pDelNameEdit);
    DeleteOne(m_pDelCharView);
    DeleteOne(m_pDelCharBack);
    DeleteAll(m_pCharTouch);
    DeleteOne(m_pPageText);
    DeleteAll(m_pName);
    DeleteAll(m_pNameFrame);
    DeleteAll(m_pNameBack);
    DeleteAll(m_pAttr);
    DeleteAll(m_pAttrName);
    DeleteOne(m_pAttrBaseFrame);
    DeleteOne(m_pAttrBackground);
}

// Gives 0 without a stage or for a negative page, so a first slot worked out from it is never
// negative.
int TCtSelectCharUi::_Page() const
{
    const int iPage = m_pStage ? m_pStage->GetPage() : 0;
    return iPage < 0 ? 0 : iPage;
}

// A card marks an empty slot; where there is a character the card is hidden. A negative page, or
// one whose first slot lies past the end, hides all the cards.
void TCtSelectCharUi::ShowCards(int iPage)
{
    if (iPage < 0 || iPage * kColumns >= TEgMsgPlayerData::kSlots)
    {
        _HideCards();
        return;
    }
    for (int c = 0; c < kColumns; ++c)
    {
        // Absolute slot: page 1, column 2 gives 1 * 3 + 2 = 5.
        const int iSlot = iPage * kColumns + c;
        Show(m_pCardButton[c], !(m_pStage && m_pStage->GetPlayerData().HasCharacter(iSlot)));
    }
}

// Fills the name plates for a page and takes over the selection. iSelect is an absolute slot and
// not a column, and it may be -1.
void TCtSelectCharUi::SetPage(int iPage, int iSelect)
{
    for (int c = 0; c < kColumns; ++c)
    {
        const int iSlot = iPage * kColumns + c;
        // Checked before the names are read, because the last page can run past the final slot.
        // Columns beyond it get an empty text and no plate.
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

// Fills the ten values from the stage's data, where the list is indexed by field first and slot
// second. It tests neither the stage nor the slot, so the caller must have done so, as RefreshUI
// does through HasCharacter.
void TCtSelectCharUi::_ShowAttributes(int iSlot)
{
    const TEgMsgPlayerData& list = m_pStage->GetPlayerData();
    auto Field = [&](int f) { return list.m_aiList[f][iSlot]; };
    const int iSex = Field(TEgMsgPlayerData::kFieldSex);
    // Sex 0 to 2 maps to the ids 736 to 738. The check matters because the next group starts right
    // after: 3 would give 739, the first of the strings used for the line below.
    m_pAttr[0]->Text(iSex >= 0 && iSex <= 2 ? m_pStage->GameString(736 + iSex, "") : GUtString());
    const int iLooks = Field(TEgMsgPlayerData::kFieldAttr5);
    // Values 0 to 15 map to the ids 739 to 754; anything else leaves the line blank.
    m_pAttr[1]->Text(iLooks >= 0 && iLooks <= 15 ? m_pStage->GameString(739 + iLooks, "") : GUtString());
    m_pAttr[2]->Text(TCtGetJobName(Field(TEgMsgPlayerData::kFieldAttr1)));
    const int aiFields[7] = {4, 5, 6, 7, 9, 8, 10};
    for (int i = 0; i < 7; ++i)
        m_pAttr[3 + i]->Text(GUtString(Field(aiFields[i])));
}

// Derives the whole lower part of the screen from the selection. FALSE clears and hides it; TRUE
// picks one of three cases: nothing selected, a character selected, or an empty slot selected. In
// both modes the delete dialog is hidden first.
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
    // In button order. Going back to the server list is allowed in all three cases; the branches
    // below add the rest: enter and delete for a character, create for an empty slot.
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
    // All four buttons are shown, and those that do not apply are disabled, so the row keeps its
    // layout.
    for (int b = 0; b < kButtons; ++b)
    {
        Able(m_pButton[b], abEnable[b]);
        Show(m_pButton[b], TRUE);
    }
    _PageIndicator();
}

// Sets the page text and the arrows for at most two pages. On the first page the text is 1/2 with
// just the next arrow enabled, on the second 2/2 with just the previous one. With a single page
// the text is empty and both arrows are disabled but still visible.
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
    // Caps the count at two pages, whatever higher last page the stage reports; the page number is
    // capped in the same way on the next line.
    iLast = 1;
    const int iPage = _Page() > 1 ? 1 : _Page();
    GUtString sText(iPage + 1);
    sText += "/";
    sText += GUtString(iLast + 1);
    m_pPageText->Text(sText);
    Able(m_pPrevPageButton, iPage == 1);
    Able(m_pNextPageButton, iPage == 0);
}

// Gives all names the same font, so no column is marked here, and passes the slot to the stage,
// including -1 when nothing is selected.
void TCtSelectCharUi::_SelectionRefresh()
{
    const GUiFont attrFont = SelectFont(12, GUiColor(255, 255, 255), GUiColor(0, 255, 0));
    for (GUiText* p : m_pName)
        p->Font(attrFont);
    if (m_pStage)
        m_pStage->SetFocus(m_iSelectIndex);
}

// Stores the slot and tells the stage. The attributes and buttons are left as they were, so a
// caller that needs them to follow calls RefreshUI afterwards.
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

// What a double click does: an empty slot leads to character creation, a filled one enters the
// game and hides the cards. iSlot is an absolute slot.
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

// Switches what lies outside the delete dialog: arrows, cards, touch areas and the server button.
// Enter, create and delete are left to the caller. Enabling turns on both arrows whatever the
// page; _PageIndicator sets them by page when it next runs.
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

// Clears the typed name so that the next opening starts empty, and ends delete mode so that
// OnKeyDown browses again. Enter, create and delete stay disabled until the caller sets them.
void TCtSelectCharUi::_CloseDeleteDialog()
{
    Show(m_pDelCharBack, FALSE);
    Show(m_pDelCharView, FALSE);
    m_pDelNameEdit->Text(GUtString());
    _EnableBrowsing(TRUE);
    m_bDeleteMode = FALSE;
}

// Returns the column of a view within an array of kColumns entries, or -1. The null test keeps a
// null view from matching an entry that is null.
int TCtSelectCharUi::_ColumnOf(const GUiObject* pView, GUiTouch* const* pViews) const
{
    for (int c = 0; c < kColumns; ++c)
        if (pView && pView == pViews[c])
            return c;
    return -1;
}

// Asks the stage to delete the selected character and blanks its name plate. The column is the
// remainder of the slot: slot 4 gives 4 % 3 = 1. The name is not checked here; OnLClick has to do
// that first.
void TCtSelectCharUi::OnOK()
{
    if (m_pStage)
        m_pStage->DeletePlayer(m_iSelectIndex);
    if (m_iSelectIndex >= 0)
        m_pName[m_iSelectIndex % kColumns]->Text(GUtString());
}

// Finds the control by comparing pointers and runs its action. OnKeyDown calls it with a button
// pointer too, so keys and clicks share one path. Closing the dialog returns 0, as an unknown
// control does; the other handled clicks return 1.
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
        // Has to come after the view is shown, because that call is recursive and brings the error
        // text up as well.
        Show(m_pDelErrorText, FALSE);
        GUiSystem::Focus(m_pDelNameEdit);
        // All four buttons go off here, then the arrows, cards and touch areas, so that the
        // selection cannot change while the dialog is asking about it.
        for (GUiTouch* p : m_pButton)
            Able(p, FALSE);
        _EnableBrowsing(FALSE);
        m_bDeleteMode = TRUE;
        return 1;
    }
    if (pView == m_pOKDelCharButton)
    {
        const GUtString sTyped = m_pDelNameEdit->Text();
        const BOOL bFilled = m_pStage && m_pStage->GetPlayerData().HasCharacter(m_iSelectIndex);
        // A wrong name deletes nothing: the error appears, the box is emptied and focused, and the
        // dialog stays open for another try. With no character in the slot the check is skipped
        // and the dialog just closes.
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
        // Sets the three buttons as RefreshUI would for an empty slot, without reading the player
        // data again.
        Able(m_pButton[kCreateChar], TRUE);
        Able(m_pButton[kEnterGame], FALSE);
        Able(m_pButton[kDeleteChar], FALSE);
        return 0;
    }
    if (pView == m_pCancelDelCharButton)
    {
        // Closing does not bring back enter, create and delete, which opening had disabled.
        // RefreshUI sets them again from the selection, which has not changed.
        _CloseDeleteDialog();
        _SelectionRefresh();
        RefreshUI(TRUE);
        return 0;
    }
    if (pView == m_pPrevPageButton || pView == m_pNextPageButton)
    {
        // The stage turns the page first, since _PageIndicator reads the page back from it. The
        // selection is then dropped because it belonged to the page just left. Names and cards are
        // not filled here; that happens in SetPage and ShowCards.
        if (m_pStage)
        {
            if (pView == m_pPrevPageButton)
                m_pStage->PrevPage(FALSE);
            else
                m_pStage->NextPage(FALSE);
        }
        _Select(-1);
        _PageIndicator();
        return 1;
    }
    if (pView == m_pButton[kCreateChar])
    {
        // With nothing selected the slot is -1, so the range test keeps it from reaching the
        // stage.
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

// Left and right move the selection, turning the page at its edge, and Enter acts on the selected
// slot. It returns 1 for any key, used or not.
int TCtSelectCharUi::OnKeyDown(BYTE uKey)
{
    const int kEnter = 13, kLeft = 37, kRight = 39;
    if (m_bDeleteMode)
    {
        // Any key hides the error. With Enter the check runs again right after and may bring it
        // back, so the order matters. The arrow keys do nothing while the dialog is open.
        Show(m_pDelErrorText, FALSE);
        if (uKey == kEnter)
            OnLClick(m_pOKDelCharButton);
        return 1;
    }
    // Taken before any page turn, so it is the first slot of the page the key was pressed on.
    const int iPageFirst = _Page() * kColumns;
    if (uKey == kLeft)
    {
        // From slot 0 this gives -1 and from no selection -2; both stop here, so left never clears
        // or wraps the selection.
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
            // The click turns the page and sets the selection to -1, so the target slot must be
            // selected after it. From slot 3 on the second page, 2 is below the first slot 3: the
            // page turns back and slot 2 is selected.
            OnLClick(m_pPrevPageButton);
            _Select(n);
        }
    }
    else if (uKey == kRight)
    {
        // With nothing selected this gives 0. From slot 2 on the first page it gives 3, which is
        // not below 0 + 3, so the page has to turn; with a single page the selection stays on 2.
        const int n = m_iSelectIndex + 1;
        if (n >= TEgMsgPlayerData::kSlots)
            return 1;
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
        // A character enters the game. An empty slot goes through the create button's path and so
        // gets the range check there. The cards are hidden in both cases.
        if (m_pStage && m_pStage->GetPlayerData().HasCharacter(m_iSelectIndex))
            m_pStage->SelectPlayer(m_iSelectIndex);
        else
            OnLClick(m_pButton[kCreateChar]);
        _HideCards();
    }
    return 1;
}

// Accepts a hit on the touch area or on the card of a column. The slot is selected first, so the
// stage has its focus on it before it is asked to create or enter.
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

// ---------------------------------------------------------------------------------------------------------
// The creation screen

TCtCreatePlayerUi::TCtCreatePlayerUi(TCtEnterGWStage* pStage, GUiView* pParent)
    : TCtUiBase(20, 152, UI_CREATE_PLAYER_WIDTH, UI_CREATE_PLAYER_HEIGHT, "new_uicc0100", kMagenta, TRUE,
                TRUE, pParent, TRUE),
      m_pStage(pStage)
{
    AdjustViewPosition();
    SetOpaque(0.8f);
    SetMaxImageOpaque(0.5f);
    const int L = GetLayerOffset();
    const GUiFont light = SelectFont(12, GUiColor(255, 255, 255), kDark);
    const GUiFont dark = SelectFont(12, kDark, kDark);
    const GUiFont green = SelectFont(12, GUiColor(50, 255, 0), kDark);
    const GUiFont caption = SelectFont(12, GUiColor(255, 255, 255), GUiColor(0, 255, 0));
    // The window itself is created at once by the base, so each child is created here one by one,
    // after its colours and layer are set.
    auto Child = [&](GUiView* p, int iLayer)
    {
        Keyed(p);
        p->SetLayerOffset(iLayer);
        p->Create();
    };
    // Sets the font before Child creates the text. Layer L + 2 keeps the labels above the frame,
    // which is on L + 1.
    auto Label = [&](int x, int y, int w, const GUtString& sText, int iAlign, const GUiFont& font)
    {
        GUiText* p = SELECT_NEW(GUiText(x, y, w, 16, this, sText, iAlign), "GUiText( x, y, w, 16, this )");
        p->Font(font);
        Child(p, L + 2);
        return p;
    };
    auto Arrow = [&](int x, int y, const char* pImage)
    {
        GUiTouch* p = SELECT_NEW(GUiTouch(x, y, 16, 12, this), "GUiTouch( x, y, 16, 12, this )");
        p->SetImage(pImage);
        Child(p, L + 2);
        return p;
    };

    m_pFrame = SELECT_NEW(GUiView(0, 0, UI_CREATE_PLAYER_WIDTH, UI_CREATE_PLAYER_HEIGHT, this),
                          "GUiView( 0, 0, UI_CREATE_PLAYER_WIDTH, UI_CREATE_PLAYER_HEIGHT, this )");
    m_pFrame->SetImage("new_uicc0190");
    Child(m_pFrame, L + 1);

    // Places for the first four labels, with the ids 2105 to 2108. The fifth, id 2109, is made
    // further down with the point counter.
    const int kLabelPlace[4][3] = {{22, 3, 100}, {22, 32, 140}, {22, 48, 248}, {19, 110, 54}};
    for (int i = 0; i < 4; ++i)
        m_pLabel[i] = Label(kLabelPlace[i][0], kLabelPlace[i][1], kLabelPlace[i][2], _Text(2105 + i, ""),
                            i == 3 ? GUiText::ALIGN_CENTER : GUiText::ALIGN_LEFT, i == 0 ? dark : light);
    const int kNotePlace[kNotes][2] = {{20, 244}, {18, 270}, {56, 286}, {18, 304}, {18, 322}};
    for (int i = 0; i < kNotes; ++i)
        m_pNote[i] =
            Label(kNotePlace[i][0], kNotePlace[i][1], 160, _Text(2110 + i, ""), GUiText::ALIGN_LEFT, light);
    m_pNameLabel = Label(19, 77, 36, _Text(585, "Name"), GUiText::ALIGN_CENTER, light);
    m_pNameEdit = SELECT_NEW(GUiIMEEdit(60, 77, 120, 16, this), "GUiIMEEdit( 60, 77, 120, 16, this )");
    m_pNameEdit->Font(light);
    // _GuardNameLength reads this limit back from the box, so it is set in this one place.
    m_pNameEdit->MaxStringByte(kNameBytes);
    m_pNameEdit->ClearTextWhenFirstChar(TRUE);
    Child(m_pNameEdit, L + 2);
    for (int i = 0; i < kLooks; ++i)
    {
        // Rows are 21 pixels apart. The value stands between its two arrows, which sit one pixel
        // lower than the text, and the row number is what OnLClick and _ShowLook switch on.
        m_pLookName[i] = Label(27, 140 + 21 * i, 36, _Text(931 + i, ""), GUiText::ALIGN_LEFT, light);
        m_pLookValue[i] = Label(93, 140 + 21 * i, 36, GUtString(), GUiText::ALIGN_LEFT, light);
        m_pLookDecButton[i] = Arrow(67, 141 + 21 * i, "uifls03");
        m_pLookIncButton[i] = Arrow(118, 141 + 21 * i, "uifls04");
    }
    // This order fixes the string ids from 501 and the attribute numbers from 1 that AddBasicAttr
    // and SetBasicAttrText use, so AGI is index 2 and attribute 3.
    const char* const kStatNames[kStats] = {"STR", "VIT", "AGI", "DEX", "INT", "WIS"};
    for (int i = 0; i < kStats; ++i)
    {
        m_pStatName[i] =
            Label(160, 140 + 32 * i, 36, _Text(501 + i, kStatNames[i]), GUiText::ALIGN_LEFT, light);
        m_pStatValue[i] = Label(226, 140 + 32 * i, 25, GUtString(), GUiText::ALIGN_LEFT, light);
        m_pStatDecButton[i] = Arrow(200, 141 + 32 * i, "uifls03");
        m_pStatIncButton[i] = Arrow(246, 141 + 32 * i, "uifls04");
    }
    // Two lines for STR, VIT, DEX and WIS, one for AGI and INT.
    int iLine = 0;
    // iLine runs on across the stats, because some fill two lines and some one. Four times two
    // plus two times one makes ten lines, with the ids 2115 to 2124. Two lines sit 6 above and 6
    // below the row: 134 and 146 for the first stat at 140.
    for (int i = 0; i < kStats; ++i)
    {
        const int y = 140 + 32 * i;
        // Plain arrays: a list chosen by ?: would outlive the array behind it.
        static const int kTwoLines[] = {-6, 6};
        static const int kOneLine[] = {0};
        const BOOL bTwo = i != 2 && i != 4;
        const int* pOffsets = bTwo ? kTwoLines : kOneLine;
        for (int k = 0; k < (bTwo ? 2 : 1); ++k)
        {
            m_pStatDesc[iLine] =
                Label(272, y + pOffsets[k], 160, _Text(2115 + iLine, ""), GUiText::ALIGN_LEFT, green);
            ++iLine;
        }
    }
    m_pLabel[4] = Label(165, 110, 180, _Text(2109, "Left point"), GUiText::ALIGN_LEFT, light);
    m_pLeftPointName = Label(300, 110, 108, _Text(935, "Left point"), GUiText::ALIGN_LEFT, light);
    m_pLeftPoint = Label(360, 110, 40, GUtString(), GUiText::ALIGN_CENTER, light);
    m_pOK = SELECT_NEW(GUiTouch(176, 340, 80, 18, this), "GUiTouch( 176, 340, 80, 18, this )");
    m_pReturn = SELECT_NEW(GUiTouch(286, 340, 80, 18, this), "GUiTouch( 286, 340, 80, 18, this )");
    // Holds the addresses of the members, so the loop below stores the new captions in the members
    // themselves.
    GUiText** const apCaption[2] = {&m_pOKText, &m_pReturnText};
    const GUtString asCaption[2] = {_Text(239, "OK"), _Text(238, "Return")};
    GUiTouch* const apButton[2] = {m_pOK, m_pReturn};
    for (int i = 0; i < 2; ++i)
    {
        apButton[i]->SetImage("uicashbucl00");
        Child(apButton[i], L + 2);
        *apCaption[i] = SELECT_NEW(GUiText(0, 2, 80, 18, apButton[i], asCaption[i], GUiText::ALIGN_CENTER),
                                   "GUiText( 0, 2, 80, 18, button, caption, GUiText::ALIGN_CENTER )");
        (*apCaption[i])->Font(caption);
        // The caption's layer is read from its button, so the button must have been given its own
        // layer first, as the Child call above does.
        Child(*apCaption[i], apButton[i]->GetLayerOffset() + 2);
    }
    LayerSort();
    Visible(FALSE, TRUE);
}

// The captions of the two buttons go before the buttons, which are their parents. The other
// widgets are children of the window itself, so their order among themselves is free.
TCtCreatePlayerUi::~TCtCreatePlayerUi()
{
    DeleteAll(m_pNote);
    DeleteAll(m_pStatDesc);
    DeleteAll(m_pLabel);
    DeleteOne(m_pReturnText);
    DeleteOne(m_pOKText);
    DeleteOne(m_pReturn);
    DeleteOne(m_pOK);
    DeleteOne(m_pLeftPoint);
    DeleteOne(m_pLeftPointName);
    DeleteAll(m_pStatIncButton);
    DeleteAll(m_pStatValue);
    DeleteAll(m_pStatDecButton);
    DeleteAll(m_pStatName);
    DeleteAll(m_pLookIncButton);
    DeleteAll(m_pLookDecButton);
    DeleteAll(m_pLookValue);
    DeleteAll(m_pLookName);
    DeleteOne(m_pNameEdit);
    DeleteOne(m_pNameLabel);
    DeleteOne(m_pFrame);
}

GUtString TCtCreatePlayerUi::_Text(int iID, const char* pDefault) const
{
    return m_pStage ? m_pStage->GameString(iID, pDefault) : SystemText(pDefault);
}

// Reads one look back from the stage and writes it to its row. The numbers count from 0 in the
// stage and from 1 on screen, so face 0 is shown as 1. For sex, 0 shows the string 736 and any
// other value 737.
void TCtCreatePlayerUi::_ShowLook(int iRow)
{
    if (!m_pStage)
        return;
    switch (iRow)
    {
    case 0:
        m_pLookValue[0]->Text(m_pStage->GetCreateSex() == 0 ? _Text(736, "WoMan") : _Text(737, "Man"));
        break;
    case 1:
        m_pLookValue[1]->Text(GUtString(m_pStage->GetCreateFace() + 1));
        break;
    case 2:
        m_pLookValue[2]->Text(GUtString(m_pStage->GetCreateHair() + 1));
        break;
    default:
        m_pLookValue[3]->Text(GUtString(m_pStage->GetCreateHairSub() + 1));
        break;
    }
}

// Writes the starting texts without changing the stage. Sex, stats and points are fixed texts
// here, while the other looks are read from the stage, so the stage's own values must be at sex 0,
// 1 for each stat and 6 free points for the screen to be true.
void TCtCreatePlayerUi::Reset()
{
    m_pNameEdit->Text(GUtString());
    m_pLookValue[0]->Text(_Text(736, "WoMan"));
    for (int i = 1; i < kLooks; ++i)
        _ShowLook(i);
    for (GUiText* p : m_pStatValue)
        p->Text("1");
    m_pLeftPoint->Text("6");
}

// Attributes are numbered from 1, so 1 is the first row, STR. A number outside the range is
// ignored and nothing is written past the array.
void TCtCreatePlayerUi::SetBasicAttrText(int iAttr, int iValue)
{
    if (iAttr >= 1 && iAttr <= kStats)
        m_pStatValue[iAttr - 1]->Text(GUtString(iValue));
}

void TCtCreatePlayerUi::SetFreePointText(int iValue)
{
    m_pLeftPoint->Text(GUtString(iValue));
}

GUtString TCtCreatePlayerUi::GetInputName() const
{
    return m_pNameEdit->Text();
}

// Showing the screen puts the focus in the name box, so that typing can start at once. The null
// test covers a call before the box is made.
void TCtCreatePlayerUi::Visible(BOOL bShow, BOOL bRecursive)
{
    GUiWindow::Visible(bShow, bRecursive);
    if (bShow && m_pNameEdit)
        GUiSystem::Focus(m_pNameEdit);
}

// Passes each click to the stage and returns 1 for a control of its own. Without a stage nothing
// can be changed, so it returns 0 before looking at the control.
int TCtCreatePlayerUi::OnLClick(GUiObject* pView)
{
    if (!m_pStage)
        return 0;
    for (int i = 0; i < kLooks; ++i)
    {
        const BOOL bDec = pView == m_pLookDecButton[i];
        if (!bDec && pView != m_pLookIncButton[i])
            continue;
        switch (i)
        {
        case 0:
            // There are two values, so both arrows do the same and swap them.
            m_pStage->SetCreateSex(m_pStage->GetCreateSex() != 0 ? 0 : 1);
            break;
        case 1:
            bDec ? m_pStage->PrevCreateFace() : m_pStage->NextCreateFace();
            break;
        case 2:
            bDec ? m_pStage->PrevCreateHair() : m_pStage->NextCreateHair();
            break;
        default:
            bDec ? m_pStage->PrevCreateHairSub() : m_pStage->NextCreateHairSub();
            break;
        }
        // Comes after the stage has changed, because the new text is read back from it.
        _ShowLook(i);
        return 1;
    }
    for (int i = 0; i < kStats; ++i)
    {
        if (pView == m_pStatDecButton[i] || pView == m_pStatIncButton[i])
        {
            // Attributes count from 1, hence i + 1. No limit or remaining point is checked here,
            // and no text is written; SetBasicAttrText and SetFreePointText do that.
            m_pStage->AddBasicAttr(i + 1, pView == m_pStatDecButton[i] ? -1 : 1);
            return 1;
        }
    }
    if (pView == m_pOK)
    {
        m_pStage->CreatePlayer();
        return 1;
    }
    if (pView == m_pReturn)
    {
        m_pStage->CancelCreatePlayer();
        return 1;
    }
    return 0;
}

// Shows a notice and does not cut the text. It already fires when the length equals the limit, so
// a name that exactly fills the box brings it up too.
void TCtCreatePlayerUi::_GuardNameLength()
{
    if (m_pNameEdit->Text().Length() >= m_pNameEdit->MaxStringByte() && m_pStage && m_pStage->GetUiSystem())
        m_pStage->GetUiSystem()->ShowMessage(_Text(1180, "enter name is bigger than limit size!!!"));
}

// The key is not looked at, so any key leads to the length check, on release here and on press in
// OnKeyDown. Both return 1 whatever the outcome.
int TCtCreatePlayerUi::OnKeyUp(BYTE)
{
    _GuardNameLength();
    return 1;
}

int TCtCreatePlayerUi::OnKeyDown(BYTE)
{
    _GuardNameLength();
    return 1;
}
