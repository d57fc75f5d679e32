/*
 * Builds the windows of the login screen and turns their input into login actions.
 * TCtLoginUiSystem creates the windows in a fixed order, and that order is the index by which they
 * are later found, shown, faded, locked and sent messages. Clicks and keys travel from a window to
 * the shared TCtLoginStage, or to the stage's point flow for the account-point windows. The
 * account window runs in one of two modes fixed at construction: typed login, or site login, where
 * the boxes are locked and the login starts when the fade-in ends. Pictures come from tables
 * indexed by window and resolution.
 */
#include "Brookfen/Login/TCtLoginUISystem.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Login/TCtLoginStage.h"
#include "Brookfen/Ui/Hud/SoftwareKeyBorad.h"
#include "KLib/UI/GUiDriver.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"

#include <cmath>

// Write the constructor call without "new": the macro adds it and passes the pointer through
// GUtCheckNewPtr with a readable text and the caller's line number. Commas inside the
// constructor's parentheses do not split the macro arguments, but bare commas outside them would.
#define LOGIN_NEW(expr, text) GUtCheckNewPtr(new expr, text, "Brookfen/TCtLoginUI", __LINE__)

namespace
{
// These are Windows virtual-key codes, some written in hexadecimal and some in decimal. They are
// compared with the byte that OnEvent passes to OnKeyDown.
const int kKeyEnter = 0x0D;
const int kKeyTab = 0x09;
const int kKeyF12 = 0x7B;
const int kKeyControl = 17;
const int kKeyAlt = 18;
// Counted in bytes, not characters. It limits the account and password boxes as well as the three
// boxes of the password change window.
const int kEditMaxBytes = 16;
// What a site login shows in its locked boxes: the site's texts are sent instead.
const char* const kSitePlaceholder = "00000000";

GUiFont LoginFont(int iSize, const GUiColor& color, const GUiColor& highLight, BOOL bBold = FALSE)
{
    return GUiFont(g_sStandardFont1, iSize, iSize, 0, 0, color, highLight, bBold, FALSE);
}

// The background and the colour key must be the same purple: the view is filled with a colour that
// is then left out when it is drawn. Changing just one of the two would leave a visible purple
// box.
void Transparent(GUiView* p)
{
    p->BackgroundColor(GUiColor_Purple);
    p->SetImageColorKey(GUiColor_Purple, TRUE);
}

// A null pointer counts as having no text, so callers need no separate check.
BOOL HasText(const GUiText* p)
{
    return p && p->Text().Length() > 0;
}
} // namespace

// Gives the column for the tables that hold one entry per resolution. An unknown type falls back
// to 1, so a g_iResolutionType of 7 or -1 still reads inside the four entries.
int ResIndex()
{
    return g_iResolutionType >= 0 && g_iResolutionType <= 3 ? g_iResolutionType : 1;
}

// ---------------------------------------------------------------------------------------------------------
// The base and the edit boxes

TCtLoginUIBase::TCtLoginUIBase(TCtLoginStage* pStage_, int iX, int iY, int iW, int iH, const GUtString& sImage,
                               const GUiColor& colorKey, BOOL bUseColorKey, BOOL bMovable, GUiView* pParent,
                               BOOL bCreateNow)
    : TCtUiBase(iX, iY, iW, iH, sImage, colorKey, bUseColorKey, bMovable, pParent, bCreateNow), pStage(pStage_)
{
}

// Ctrl+Alt+F12 prints the version text. Both modifiers are asked from the driver at the moment F12
// arrives, so without a driver the shortcut does nothing. A result of 1 means the key was used, 0
// that it was not.
int TCtLoginUIBase::OnKeyDown(BYTE uKey)
{
    GUiDriver* pDriver = GUiSystem::GetDriver();
    if ((uKey & 0xFF) != kKeyF12 || !pDriver || !pDriver->IsKeyDown(kKeyControl) || !pDriver->IsKeyDown(kKeyAlt))
        return 0;
    // __DATE__ and __TIME__ are fixed when this source file is compiled, so they can be older than
    // the rest of the program after a partial build.
    debug_out.DisplayMsg(1, "Version", "Version: %d.%d.%d \nDate: %s\nTime: %s\nComment: %s", 2, 4, 0, __DATE__,
                         __TIME__, "First-Made");
    return 1;
}

// Key presses go to OnKeyDown with the key code taken from the second argument and cut to one
// byte. Its result is returned directly, so TCtUiBase::OnEvent does not see key presses, even
// those answered with 0.
int TCtLoginUIBase::OnEvent(GUiObject* pSource, const GUiEvent& e)
{
    if (e.EventID() == GUIEVENT_KEY_DOWN)
        return OnKeyDown(static_cast<BYTE>(e.Argu2()));
    return TCtUiBase::OnEvent(pSource, e);
}

// While m_bCanShow is off, both showing and hiding are ignored, so the box keeps the visibility it
// had.
void TCtEdit0::Visible(BOOL bVisible, BOOL bRecursive)
{
    if (m_bCanShow)
        GUiEdit::Visible(bVisible, bRecursive);
}

// A locked box turns every focus change into a loss of focus, so it cannot take the keyboard.
void TCtEdit0::OnFocus(BOOL bFocus)
{
    GUiEdit::OnFocus(m_bLocked ? FALSE : bFocus);
}

void TCtEdit0::SetLocked(BOOL b)
{
    m_bLocked = b;
    if (!b)
        OnFocus(FALSE);
}

void TCtEdit::OnFocus(BOOL bFocus)
{
    // Returning here also skips the owner call below, so focusing a locked box leaves its text
    // alone.
    if (m_bLocked)
    {
        GUiEdit::OnFocus(FALSE);
        return;
    }
    GUiEdit::OnFocus(bFocus);
    // Gaining focus lets the account window empty the box before the player types. The owner may
    // be null, in which case the box acts as a plain edit.
    if (bFocus && m_pOwner)
        m_pOwner->FillPassword();
}

// ---------------------------------------------------------------------------------------------------------
// Logo

TCtUILogo::TCtUILogo(TCtLoginStage* pStage_, int iX, int iY, int iW, int iH, const GUtString& sImage,
                     const GUiColor& colorKey, BOOL bUseColorKey, BOOL bMovable, GUiView* pParent,
                     BOOL bCreateNow)
    : TCtLoginUIBase(pStage_, iX, iY, iW, iH, sImage, colorKey, bUseColorKey, bMovable, pParent, bCreateNow)
{
    AdjustViewPosition();
    m_pBandView = LOGIN_NEW(GUiView(0, 0, 100, 100, this), "GUiView( 0, 0, 100, 100, this )");
    m_pBandView->SetImage("uili0200");
    Transparent(m_pBandView);
    m_pBandView->SetImageOpaque(0.3f);
    m_pBandView->SetMaxImageOpaque(0.3f);
    // The band sits one layer below the logo's own offset. This is set before LayerSort so that
    // the sort takes it into account.
    m_pBandView->SetLayerOffset(GetLayerOffset() - 1);
    LayerSort();
    Create();

    // The logo is drawn at full size on a screen 1600 wide and shrinks or grows with the width
    // alone. At 800 wide s is 0.5, so a logo 400 wide would be drawn 200 wide.
    const double s = g_iResolutionX / 1600.0;
    Scale((float)s, (float)s);
    // Centres the scaled logo and puts its top at a tenth of the screen height. With the 200-pixel
    // logo on an 800x600 screen this gives x = 400 - 100 = 300 and y = 60.
    MoveTo((int)(g_iResolutionX / 2.0 - iW * s / 2.0), (int)(g_iResolutionY * 0.1));
    // The band is built as 100x100, so dividing a wanted size by 100 gives its scale. On a screen
    // 800 wide the factor is 8, which makes the band as wide as the screen, while its height is
    // 15% of the scaled logo width.
    m_pBandView->Scale((float)(g_iResolutionX / 100.0), (float)(iW * s * 0.15 / 100.0));
    // The band is a child of the logo, so the logo's left edge is taken off again to bring the
    // band back to the left side of the screen: -300 in the 800x600 case.
    m_pBandView->MoveTo(-(int)(g_iResolutionX / 2.0 - iW * s / 2.0), (int)(iW * s * 0.77));
}

TCtUILogo::~TCtUILogo()
{
    delete m_pBandView;
}

// ---------------------------------------------------------------------------------------------------------
// Account

const int TCtUIAccount::m_iButtonPos[2][4][2] = {
    {{130, 114}, {130, 114}, {130, 114}, {130, 114}},
    {{220, 114}, {220, 114}, {220, 114}, {220, 114}},
};

// bInvalid selects the mode for the life of the window. In a typed login the player gets open
// boxes, an OK button and the remember option. In a site login the boxes are locked and those two
// controls are not created, so their pointers must already be null when this body starts, because
// later code tests them.
TCtUIAccount::TCtUIAccount(TCtLoginStage* pStage_, BOOL bInvalid, int iX, int iY, int iW, int iH,
                           const GUtString& sImage, const GUiColor& colorKey, BOOL bUseColorKey, BOOL bMovable,
                           GUiView* pParent, BOOL bCreateNow)
    : TCtLoginUIBase(pStage_, iX, iY, iW, iH, sImage, colorKey, bUseColorKey, bMovable, pParent, bCreateNow),
      bLoginInputInvalid(bInvalid)
{
    const GUiFont textFont = LoginFont(13, GUiColor_White, GUiColor_White);
    const GUiFont captionFont = LoginFont(15, GUiColor_White, GUiColor_Green);
    const int iRes = ResIndex();

    m_pBaseView = LOGIN_NEW(GUiView(0, 0, iW, iH, this), "GUiView( 0, 0, width, height, this )");
    m_pBaseView->SetImage("login00");
    Transparent(m_pBaseView);
    m_pBaseView->SetImageOpaque(0.8f);
    m_pBaseView->SetMaxImageOpaque(0.8f);
    m_pBaseView->Layer(-1);

    m_pAccountEdit = LOGIN_NEW(TCtEdit0(15, 43, 282, 14, this, GUtString(), GUiText::ALIGN_LEFT),
                               "TCtEdit0( 15, 43, 282, 14, this, GUtString(), GUiText::ALIGN_LEFT )");
    // Passing this window as the owner is what lets the box call FillPassword when it gains focus.
    // The account box has no such link.
    m_pPasswordEdit = LOGIN_NEW(TCtEdit(15, 83, 282, 14, this, GUtString(), GUiText::ALIGN_LEFT, this),
                                "TCtEdit( 15, 83, 282, 14, this, GUtString(), GUiText::ALIGN_LEFT )");
    // The cast gives both entries the same pointer type, which a braced list in a range-based for
    // needs.
    for (TCtEdit0* pEdit : {m_pAccountEdit, static_cast<TCtEdit0*>(m_pPasswordEdit)})
    {
        Transparent(pEdit);
        pEdit->BGFocusColor(GUiColor_Purple);
        pEdit->Font(textFont);
        pEdit->MaxStringByte(kEditMaxBytes);
        pEdit->Visible(TRUE, TRUE);
        pEdit->SetCanShow(TRUE);
        pEdit->TypeNumAndAlphabetOnly(TRUE);
        pEdit->Layer(2);
    }
    m_pAccountText = LOGIN_NEW(GUiText(15, 24, 140, 14, this, pStage->GameString(908, "Please keyin account:"),
                                       GUiText::ALIGN_LEFT),
                               "GUiText( 15, 24, 140, 14, this, GameString( 908 ), GUiText::ALIGN_LEFT )");
    m_pPasswordEdit->EnableMask(TRUE);
    // A site login masks the account as well as the password, so both boxes look alike and neither
    // shows a name.
    if (bLoginInputInvalid)
    {
        m_pAccountEdit->EnableMask(TRUE);
        m_pAccountEdit->Text(kSitePlaceholder);
        m_pPasswordEdit->Text(kSitePlaceholder);
        m_pAccountEdit->SetLocked(TRUE);
        m_pPasswordEdit->SetLocked(TRUE);
    }
    m_pPasswordText = LOGIN_NEW(GUiText(15, 64, 140, 14, this, pStage->GameString(909, "Please keyin Password:"),
                                        GUiText::ALIGN_LEFT),
                                "GUiText( 15, 64, 140, 14, this, GameString( 909 ), GUiText::ALIGN_LEFT )");
    for (GUiText* p : {m_pAccountText, m_pPasswordText})
    {
        Transparent(p);
        p->Font(textFont);
        p->Layer(2);
    }

    if (!bLoginInputInvalid)
    {
        // m_iButtonPos is indexed by button (0 for OK, 1 for Quit), then resolution, then x or y.
        // OK starts at 130 and is 80 wide, so it ends at 210 and leaves 10 pixels before Quit at
        // 220.
        m_pTouchOK = LOGIN_NEW(GUiTouch(m_iButtonPos[0][iRes][0], m_iButtonPos[0][iRes][1], 80, 18, this),
                               "GUiTouch( m_iButtonPos[0][x], m_iButtonPos[0][y], 80, 18, this )");
    }
    m_pTouchExit = LOGIN_NEW(GUiTouch(m_iButtonPos[1][iRes][0], m_iButtonPos[1][iRes][1], 80, 18, this),
                             "GUiTouch( m_iButtonPos[1][x], m_iButtonPos[1][y], 80, 18, this )");
    for (GUiTouch* p : {m_pTouchOK, m_pTouchExit})
    {
        // The OK button is null in a site login.
        if (!p)
            continue;
        p->SetImage("uicashbucl00");
        Transparent(p);
        p->SetImageSequence(0, 0, 0, 0);
        p->SetImageSequence(2, 0, 1, 0);
        p->SetImageSequence(3, 0, 1, 0);
        p->Layer(2);
    }
    // The captions are children of their buttons, so their position of 0, 2 is measured from the
    // button and not from the window.
    if (m_pTouchOK)
        m_pTouchOKText = LOGIN_NEW(GUiText(0, 2, 80, 18, m_pTouchOK, pStage->GameString(239, "OK"),
                                           GUiText::ALIGN_CENTER),
                                   "GUiText( 0, 2, 80, 18, m_pTouchOK, GameString( 239 ), GUiText::ALIGN_CENTER )");
    m_pTouchExitText = LOGIN_NEW(GUiText(0, 2, 80, 18, m_pTouchExit, pStage->GameString(1084, "Quit"),
                                         GUiText::ALIGN_CENTER),
                                 "GUiText( 0, 2, 80, 18, m_pTouchExit, GameString( 1084 ), GUiText::ALIGN_CENTER )");
    for (GUiText* p : {m_pTouchOKText, m_pTouchExitText})
    {
        if (!p)
            continue;
        Transparent(p);
        p->Font(captionFont);
        p->Align(GUiText::ALIGN_CENTER);
        p->Layer(1);
        p->Visible(FALSE, TRUE);
    }

    m_pMessageText = LOGIN_NEW(GUiText(13, 101, 295, 14, this, GUtString(), GUiText::ALIGN_LEFT),
                               "GUiText( 13, 101, 295, 14, this, GUtString(), GUiText::ALIGN_LEFT )");
    Transparent(m_pMessageText);
    m_pMessageText->Font(textFont);

    if (!bLoginInputInvalid)
    {
        m_pRememberButton = LOGIN_NEW(GUiButton(285, 25, 12, 12, this), "GUiButton( 285, 25, 12, 12, this )");
        m_pRememberButton->SetImage("uipigp01");
        Transparent(m_pRememberButton);
        m_pRememberButton->SetImageSequence(0, 0, 0, 0);
        m_pRememberButton->SetImageSequence(1, 0, 2, 0);
        m_pRememberButton->SetImageSequence(2, 0, 1, 0);
        m_pRememberButton->SetImageSequence(3, 0, 2, 0);
        m_pRememberButton->Layer(2);
        m_pRememberText = LOGIN_NEW(GUiText(222, 23, 60, 14, this, pStage->GameString(910, "Remember account"),
                                            GUiText::ALIGN_RIGHT),
                                    "GUiText( 222, 23, 60, 14, this, GameString( 910 ), GUiText::ALIGN_RIGHT )");
        Transparent(m_pRememberText);
        m_pRememberText->Font(textFont);
        m_pRememberText->Layer(2);

        // Only the exact value YES restores the last account name. A missing entry comes back as
        // null and counts as not remembered, and a missing LASTNAME gives an empty box. The
        // password is not restored in either case.
        const GUtString* pRemember = pStage->GetAccountFileValue("_AUTO_SAVE_ACC_PASS_");
        if (pRemember && *pRemember == "YES")
        {
            m_pRememberButton->Check(TRUE);
            const GUtString* pLast = pStage->GetAccountFileValue("LASTNAME");
            m_pAccountEdit->Text(pLast ? *pLast : GUtString());
        }
        else
            m_pRememberButton->Check(FALSE);
        // The stage is told the starting state here, because OnLClick reports to it only when the
        // player clicks the box.
        pStage->SetRememberAccount(m_pRememberButton->Check());
        m_pRememberButton->Visible(FALSE, TRUE);
        m_pRememberButton->Visible(TRUE, TRUE);
    }
    // Done last, when all children exist and have their layers. TCtLoginUiSystem passes bCreateNow
    // as FALSE, which leaves the creation to this call.
    LayerSort();
    Create();
}

// The window owns its controls. Captions are deleted before the buttons that are their parents.
// Controls that a site login did not create are null, and deleting null does nothing. The software
// keyboard is not deleted here because TCtLoginUiSystem owns the one it is given.
TCtUIAccount::~TCtUIAccount()
{
    delete m_pTouchOKText;
    delete m_pTouchExitText;
    delete m_pTouchOK;
    delete m_pTouchExit;
    delete m_pRememberText;
    delete m_pRememberButton;
    delete m_pMessageText;
    delete m_pPasswordText;
    delete m_pPasswordEdit;
    delete m_pAccountText;
    delete m_pAccountEdit;
    delete m_pBaseView;
}

// A typed login needs text in both boxes, otherwise the request is dropped without a message. A
// site login skips that test and passes on whatever the locked boxes hold.
void TCtUIAccount::_LoginStep()
{
    if (bLoginInputInvalid || (HasText(m_pAccountEdit) && HasText(m_pPasswordEdit)))
        pStage->Login(m_pAccountEdit->Text(), m_pPasswordEdit->Text());
}

int TCtUIAccount::OnLClick(GUiObject* pControl)
{
    // The test for a null control matters here: in a site login m_pTouchOK is null too, and two
    // null pointers would compare as equal.
    if (pControl && pControl == m_pTouchOK)
    {
        if (!bLoginInputInvalid)
            _LoginStep();
        return 1;
    }
    if (pControl && pControl == m_pTouchExit)
    {
        pStage->Quit();
        return 1;
    }
    if (pControl && pControl == m_pRememberButton)
    {
        pStage->SetRememberAccount(!m_pRememberButton->Check());
        return 1;
    }
    return 0;
}

// Tab moves from account to password to the remember option and back to account. If none of them
// has the focus, Tab is still reported as used but moves nothing. Other keys return 0.
int TCtUIAccount::OnKeyDown(BYTE uKey)
{
    if (uKey == kKeyEnter)
    {
        // In a site login Enter is used up without effect, since OnFadeInFinished sends the login.
        if (!bLoginInputInvalid)
            _LoginStep();
        return 1;
    }
    if (uKey != kKeyTab)
        return 0;
    // Tested first because a site login has locked boxes and no remember option to move to, so the
    // focus is simply cleared.
    if (bLoginInputInvalid)
        GUiSystem::Focus(nullptr);
    else if (m_pAccountEdit->IsOnFocus())
        GUiSystem::Focus(m_pPasswordEdit);
    else if (m_pPasswordEdit->IsOnFocus())
        GUiSystem::Focus(m_pRememberButton);
    else if (m_pRememberButton && m_pRememberButton->IsOnFocus())
        GUiSystem::Focus(m_pAccountEdit);
    return 1;
}

void TCtUIAccount::Visible(BOOL bVisible, BOOL bRecursive)
{
    TCtLoginUIBase::Visible(bVisible, bRecursive);
    // The locked boxes keep their placeholder, so a site login must leave before the password is
    // emptied below.
    if (bLoginInputInvalid)
        return;
    if (bVisible)
    {
        // With the remember option checked the name is normally filled in already, so the player
        // starts at the password. Otherwise the account box comes first.
        GUiSystem::Focus(m_pRememberButton && m_pRememberButton->Check() ? static_cast<GUiView*>(m_pPasswordEdit)
                                                                          : m_pAccountEdit);
        m_pMessageText->Text(GUtString());
    }
    // Runs on hiding as well as on showing, so a typed password does not stay in the box from one
    // showing to the next.
    m_pPasswordEdit->Text(GUtString());
}

// Starts the site login once the window has faded in. Nothing here records that a login was
// already sent, so each further call sends another one.
void TCtUIAccount::OnFadeInFinished()
{
    if (bLoginInputInvalid)
        _LoginStep();
}

// Makes the keyboard type into both boxes. The window keeps the pointer without owning it, so
// after the keyboard is replaced this must be called again with the new one, or with null to
// forget it.
void TCtUIAccount::AttachSoftwareKeyBorad(TCtUiSoftwareKeyBorad* pKeyBorad)
{
    m_pSoftwareKeyBorad = pKeyBorad;
    if (!pKeyBorad)
        return;
    pKeyBorad->AddTargetEdit(m_pAccountEdit);
    pKeyBorad->AddTargetEdit(m_pPasswordEdit);
}

// Runs each time the password box gains focus, not just the first time. With the option checked,
// leaving the box and coming back therefore empties a half-typed password.
void TCtUIAccount::FillPassword()
{
    // A remembered password is never read back: the box starts empty for the player to type.
    if (m_pRememberButton && m_pRememberButton->Check())
        m_pPasswordEdit->Text(GUtString());
}

// A message for a hidden window is dropped and not kept for later. The line is made visible again
// first, because the fade-out of an earlier message may have hidden it.
void TCtUIAccount::ShowMessage(const GUtString& sText)
{
    if (!IsVisible())
        return;
    m_pMessageText->Visible(TRUE, TRUE);
    m_pMessageText->Text(sText);
    m_pMessageText->FadeOut(3.0f, 2.0f, TRUE);
}

// Only the two boxes are switched; the buttons are not touched. In a site login the boxes are
// already locked by SetLocked, so there is nothing to do.
void TCtUIAccount::LockInput(BOOL bLock)
{
    if (bLoginInputInvalid)
        return;
    m_pAccountEdit->Enable(!bLock, 0);
    m_pPasswordEdit->Enable(!bLock, 0);
}

// ---------------------------------------------------------------------------------------------------------
// Password change

TCtUIChangePasswd::TCtUIChangePasswd(TCtLoginStage* pStage_, int iX, int iY, int iW, int iH,
                                     const GUtString& sImage, const GUiColor& colorKey, BOOL bUseColorKey,
                                     BOOL bMovable, GUiView* pParent, BOOL bCreateNow)
    : TCtLoginUIBase(pStage_, iX, iY, iW, iH, sImage, colorKey, bUseColorKey, bMovable, pParent, bCreateNow)
{
    AdjustViewPosition();
    const GUiColor dark(15, 15, 15);
    const GUiFont font = LoginFont(24, dark, dark);
    m_pAccountText = LOGIN_NEW(GUiText(100, 30, 150, 24, this, pStage->GetAccount(), GUiText::ALIGN_LEFT),
                               "GUiText( 100, 30, 150, 24, this, pStage->GetAccount(), GUiText::ALIGN_LEFT )");
    m_pOldPasswordEdit = LOGIN_NEW(GUiEdit(100, 60, 150, 24, this, GUtString(), GUiText::ALIGN_LEFT),
                                   "GUiEdit( 100, 60, 150, 24, this, GUtString(), GUiText::ALIGN_LEFT )");
    m_pNewPasswordEdit = LOGIN_NEW(GUiEdit(100, 90, 150, 24, this, GUtString(), GUiText::ALIGN_LEFT),
                                   "GUiEdit( 100, 90, 150, 24, this, GUtString(), GUiText::ALIGN_LEFT )");
    m_pConfirmPasswordEdit = LOGIN_NEW(GUiEdit(100, 120, 150, 24, this, GUtString(), GUiText::ALIGN_LEFT),
                                       "GUiEdit( 100, 120, 150, 24, this, GUtString(), GUiText::ALIGN_LEFT )");
    // The casts bring the label and the three edits to one common type so they can share the loop.
    // Limits and masking belong to edits alone and follow in a second loop.
    for (GUiText* p : {m_pAccountText, static_cast<GUiText*>(m_pOldPasswordEdit),
                       static_cast<GUiText*>(m_pNewPasswordEdit), static_cast<GUiText*>(m_pConfirmPasswordEdit)})
    {
        p->BackgroundColor(GUiColor(200, 200, 200));
        p->BGFocusColor(GUiColor(150, 255, 255));
        p->Font(font);
        p->Layer(2);
    }
    for (GUiEdit* p : {m_pOldPasswordEdit, m_pNewPasswordEdit, m_pConfirmPasswordEdit})
    {
        p->MaxStringByte(kEditMaxBytes);
        p->EnableMask(TRUE);
    }
    m_pTouchOK = LOGIN_NEW(GUiTouch(100, 150, 116, 30, this), "GUiTouch( 100, 150, 116, 30, this )");
    m_pTouchOK->SetImage("UILOGC30");
    m_pTouchOK->SetImageSequence(0, 0, 0, 0);
    m_pTouchOK->SetImageSequence(2, 0, 1, 0);
    m_pTouchOK->SetImageSequence(3, 0, 2, 0);
    m_pTouchOK->Layer(2);
    m_pMessageText = LOGIN_NEW(GUiText(5, 5, 300, 24, this, GUtString(), GUiText::ALIGN_LEFT),
                               "GUiText( 5, 5, 300, 24, this, GUtString(), GUiText::ALIGN_LEFT )");
    Transparent(m_pMessageText);
    m_pMessageText->Font(LoginFont(16, GUiColor_White, GUiColor_White, TRUE));
    LayerSort();
    Create();
}

TCtUIChangePasswd::~TCtUIChangePasswd()
{
    delete m_pMessageText;
    delete m_pTouchOK;
    delete m_pConfirmPasswordEdit;
    delete m_pNewPasswordEdit;
    delete m_pOldPasswordEdit;
    delete m_pAccountText;
}

// All three boxes must hold text or nothing is sent. The new password and its confirmation are not
// compared here; both go to the stage.
void TCtUIChangePasswd::_Confirm()
{
    if (HasText(m_pOldPasswordEdit) && HasText(m_pNewPasswordEdit) && HasText(m_pConfirmPasswordEdit))
        pStage->ChangePassword(m_pOldPasswordEdit->Text(), m_pNewPasswordEdit->Text(),
                               m_pConfirmPasswordEdit->Text());
}

int TCtUIChangePasswd::OnLClick(GUiObject* pControl)
{
    if (!pControl || pControl != m_pTouchOK)
        return 0;
    _Confirm();
    return 1;
}

// Enter does the same as the OK button. Tab goes round from old to new to confirmation and back to
// old, and does nothing when none of them has the focus.
int TCtUIChangePasswd::OnKeyDown(BYTE uKey)
{
    if (uKey == kKeyEnter)
    {
        _Confirm();
        return 1;
    }
    if (uKey != kKeyTab)
        return 0;
    if (m_pOldPasswordEdit->IsOnFocus())
        GUiSystem::Focus(m_pNewPasswordEdit);
    else if (m_pNewPasswordEdit->IsOnFocus())
        GUiSystem::Focus(m_pConfirmPasswordEdit);
    else if (m_pConfirmPasswordEdit->IsOnFocus())
        GUiSystem::Focus(m_pOldPasswordEdit);
    return 1;
}

void TCtUIChangePasswd::Visible(BOOL bVisible, BOOL bRecursive)
{
    TCtLoginUIBase::Visible(bVisible, bRecursive);
    if (!bVisible)
        return;
    // The window is built together with the login screen, before the player has logged in, so the
    // account name is read again at each showing.
    m_pAccountText->Text(pStage->GetAccount());
    GUiSystem::Focus(m_pOldPasswordEdit);
    m_pMessageText->Text(GUtString());
}

// Works like the message line of the account window, with a shorter first fade value: 1.0 against
// 3.0.
void TCtUIChangePasswd::ShowMessage(const GUtString& sText)
{
    if (!IsVisible())
        return;
    m_pMessageText->Visible(TRUE, TRUE);
    m_pMessageText->Text(sText);
    m_pMessageText->FadeOut(1.0f, 2.0f, TRUE);
}

void TCtUIChangePasswd::LockInput(BOOL bLock)
{
    for (GUiEdit* p : {m_pOldPasswordEdit, m_pNewPasswordEdit, m_pConfirmPasswordEdit})
        p->Enable(!bLock, 0);
}

// ---------------------------------------------------------------------------------------------------------
// The account-point windows

namespace
{
const GUiColor kPointTextColor(15, 15, 15);
const int kPointEditMaxBytes = 16;

// The builders below return objects that the calling window must keep and delete in its
// destructor.
GUiTouch* PointButton(int iX, int iY, GUiView* pParent)
{
    GUiTouch* p = LOGIN_NEW(GUiTouch(iX, iY, 100, 30, pParent), "GUiTouch( x, y, 100, 30, this )");
    p->SetImage("UILOGC30");
    p->SetImageSequence(0, 0, 0, 0);
    p->SetImageSequence(2, 0, 1, 0);
    p->SetImageSequence(3, 0, 2, 0);
    p->Layer(2);
    return p;
}

GUiText* PointText(int iX, int iY, int iW, GUiView* pParent, const GUtString& sText, const GUiFont& font)
{
    GUiText* p = LOGIN_NEW(GUiText(iX, iY, iW, 20, pParent, sText, GUiText::ALIGN_LEFT),
                           "GUiText( x, y, width, 20, this, text, GUiText::ALIGN_LEFT )");
    p->BackgroundColor(GUiColor_Purple);
    p->Font(font);
    p->Layer(2);
    return p;
}

// The place and size are fixed, which suits both windows that use it. Each of them puts its other
// controls from y = 60 down, below the box that ends at 50.
GUiEdit* PointEdit(GUiView* pParent, int iFontSize)
{
    GUiEdit* p = LOGIN_NEW(GUiEdit(10, 30, 230, 20, pParent, GUtString(), GUiText::ALIGN_LEFT),
                           "GUiEdit( 10, 30, 230, 20, this, GUtString(), GUiText::ALIGN_LEFT )");
    p->BackgroundColor(GUiColor(200, 200, 200));
    p->BGFocusColor(GUiColor(150, 255, 255));
    p->Font(LoginFont(iFontSize, kPointTextColor, kPointTextColor));
    p->MaxStringByte(kPointEditMaxBytes);
    p->Layer(2);
    return p;
}

// Turns the stage's reference into a pointer so that a missing stage gives null. The click
// handlers of the point windows test this, and so they also work without a stage.
TCtLoginPointFlow* PointFlow(TCtLoginStage* pStage)
{
    return pStage ? &pStage->GetPointFlow() : nullptr;
}
} // namespace

TCtUIStorePoint::TCtUIStorePoint(TCtLoginStage* pStage_, int iX, int iY, int iW, int iH, const GUtString& sImage,
                                 const GUiColor& colorKey, BOOL bUseColorKey, BOOL bMovable, GUiView* pParent,
                                 BOOL bCreateNow)
    : TCtLoginUIBase(pStage_, iX, iY, iW, iH, sImage, colorKey, bUseColorKey, bMovable, pParent, bCreateNow)
{
    const int aiButtonX[3] = {60, 200, 320};
    for (int i = 0; i < 3; ++i)
        m_apButton[i] = PointButton(aiButtonX[i], 300, this);
    const GUiFont lineFont = LoginFont(18, kPointTextColor, kPointTextColor);
    for (int i = 0; i < kRecordLines; ++i)
        m_apRecordLine[i] = PointText(5, 35 + 22 * i, 360, this, GUtString(), lineFont);
    const GUiFont boldFont = LoginFont(16, GUiColor_White, GUiColor_White, TRUE);
    m_pStatusLine = PointText(5, 275, 360, this, GUtString(), boldFont);
    m_pTitle = PointText(5, 5, 360, this, pStage ? pStage->GameString(911, "") : GUtString(), boldFont);
    Transparent(m_pTitle);
    LayerSort();
}

TCtUIStorePoint::~TCtUIStorePoint()
{
    delete m_pTitle;
    delete m_pStatusLine;
    for (GUiText* p : m_apRecordLine)
        delete p;
    for (GUiTouch* p : m_apButton)
        delete p;
}

// The buttons stand for code entry, point transfer and return to the servers, in array order.
// Unlike in the account window, the click then goes on to the base class, whose result is returned
// even when a button matched.
int TCtUIStorePoint::OnLClick(GUiObject* pControl)
{
    TCtLoginPointFlow* pFlow = PointFlow(pStage);
    if (pFlow && pControl)
    {
        if (pControl == m_apButton[0])
            pFlow->OpenCodeEntry();
        else if (pControl == m_apButton[1])
            pFlow->OpenPointTransfer();
        else if (pControl == m_apButton[2])
            pFlow->BackToServers();
    }
    return TCtLoginUIBase::OnLClick(pControl);
}

// Lines past kRecordLines are ignored, and lines past iCount keep their old text. With an iCount
// of 2 only the first two change, so pass empty strings to clear the rest. A count of 0 or less
// reads nothing from pLines.
void TCtUIStorePoint::SetRecordLines(const GUtString* pLines, int iCount)
{
    for (int i = 0; i < kRecordLines && i < iCount; ++i)
        m_apRecordLine[i]->Text(pLines[i]);
}

TCtUIInputSerial::TCtUIInputSerial(TCtLoginStage* pStage_, int iX, int iY, int iW, int iH,
                                   const GUtString& sImage, const GUiColor& colorKey, BOOL bUseColorKey,
                                   BOOL bMovable, GUiView* pParent, BOOL bCreateNow)
    : TCtLoginUIBase(pStage_, iX, iY, iW, iH, sImage, colorKey, bUseColorKey, bMovable, pParent, bCreateNow)
{
    m_pEdit = PointEdit(this, 18);
    m_pConfirm = PointButton(10, 60, this);
    m_pCancel = PointButton(140, 60, this);
    LayerSort();
}

TCtUIInputSerial::~TCtUIInputSerial()
{
    delete m_pCancel;
    delete m_pConfirm;
    delete m_pEdit;
}

// The code is handed to the flow as typed, an empty box included. The click is passed on to the
// base class afterwards.
int TCtUIInputSerial::OnLClick(GUiObject* pControl)
{
    TCtLoginPointFlow* pFlow = PointFlow(pStage);
    if (pFlow && pControl)
    {
        if (pControl == m_pConfirm)
            pFlow->ChargeCode(m_pEdit->Text());
        else if (pControl == m_pCancel)
            pFlow->LeaveCodeEntry();
    }
    return TCtLoginUIBase::OnLClick(pControl);
}

// Showing puts the cursor in the code box so the player can type at once. Hiding leaves the focus
// alone, and neither one clears the box.
void TCtUIInputSerial::Visible(BOOL bVisible, BOOL bRecursive)
{
    if (bVisible)
        GUiSystem::Focus(m_pEdit);
    TCtLoginUIBase::Visible(bVisible, bRecursive);
}

TCtUITransferPayment::TCtUITransferPayment(TCtLoginStage* pStage_, int iX, int iY, int iW, int iH,
                                           const GUtString& sImage, const GUiColor& colorKey, BOOL bUseColorKey,
                                           BOOL bMovable, GUiView* pParent, BOOL bCreateNow)
    : TCtLoginUIBase(pStage_, iX, iY, iW, iH, sImage, colorKey, bUseColorKey, bMovable, pParent, bCreateNow)
{
    m_pEdit = PointEdit(this, 20);
    // The literal text is used directly only when there is no stage. With a stage the same words
    // are given to GameString along with the text number.
    m_pHint = PointText(10, 60, 230, this, pStage ? pStage->GameString(912, "Need point ") : GUtString("Need point "),
                        LoginFont(16, GUiColor_White, GUiColor_White));
    Transparent(m_pHint);
    m_pConfirm = PointButton(10, 90, this);
    m_pCancel = PointButton(140, 90, this);
    LayerSort();
}

TCtUITransferPayment::~TCtUITransferPayment()
{
    delete m_pCancel;
    delete m_pConfirm;
    delete m_pHint;
    delete m_pEdit;
}

// The amount is typed as text and converted here. PointEdit sets no digits-only rule, so the flow
// receives whatever number ToInteger makes of the text.
int TCtUITransferPayment::OnLClick(GUiObject* pControl)
{
    TCtLoginPointFlow* pFlow = PointFlow(pStage);
    if (pFlow && pControl)
    {
        if (pControl == m_pConfirm)
            pFlow->TransferPoints(m_pEdit->Text().ToInteger());
        else if (pControl == m_pCancel)
            pFlow->LeavePointTransfer();
    }
    return TCtLoginUIBase::OnLClick(pControl);
}

void TCtUITransferPayment::Visible(BOOL bVisible, BOOL bRecursive)
{
    if (bVisible)
        GUiSystem::Focus(m_pEdit);
    TCtLoginUIBase::Visible(bVisible, bRecursive);
}

// ---------------------------------------------------------------------------------------------------------
// The UI system

const int TCtLoginUiSystem::m_iUICoordinate[kWindows][4][4] = {
    {},
    {},
    {{120, 240, 400, 180}, {200, 300, 400, 180}, {312, 384, 400, 180}, {440, 512, 400, 180}},
    {{0, 0, 250, 300}, {0, 0, 250, 300}, {0, 0, 250, 300}, {0, 0, 250, 300}},
    {{130, 70, 380, 340}, {210, 130, 380, 340}, {322, 214, 380, 340}, {450, 342, 380, 340}},
    {{195, 240, 250, 150}, {275, 300, 250, 150}, {387, 384, 250, 150}, {515, 512, 250, 150}},
    {{195, 240, 250, 150}, {275, 300, 250, 150}, {387, 384, 250, 150}, {515, 512, 250, 150}},
};

// Rows follow the order of the AddUI calls in the constructor and columns follow ResIndex, so
// adding or moving a window means changing this table, the coordinate table and the fixed indexes
// in the getters together.
const char* const TCtLoginUiSystem::m_iUIFile[kWindows][4] = {
    {"uili0100", "uili0100", "uili0100", "uili0100"},
    {"login90", "login90", "login90", "login90"},
    {"login", "login", "login", "login"},
    {"uicibg041", "uicibg041", "uicibg041", "uicibg041"},
    {"ooxx", "ooxx", "ooxx", "ooxx"},
    {"login", "ooxx", "login", "login"},
    {"login", "ooxx", "login", "login"},
};

// Centres the window across the screen and puts its middle at 62.5% of the height, then moves it
// down 50 pixels for each 800 of width above 800. On 800x600 the middle is at 375 with no shift;
// on 1600x1200 it is at 750 plus 50. Narrower screens shift it up.
void TCtLoginUiSystem::AccountPosition(int iScreenX, int iScreenY, int& iX, int& iY)
{
    iX = (int)(iScreenX / 2.0 - kAccountWidth / 2.0);
    iY = (int)(iScreenY * 0.625 - kAccountHeight / 2.0) + (int)((iScreenX / 800.0 - 1.0) * 50.0);
}

TCtLoginUiSystem::TCtLoginUiSystem(TCtLoginStage* pStage, int iWidth, int iHeight, BOOL bLoginInputInvalid)
    : TCtUiSystem(iWidth, iHeight)
{
    int aAccountUiPosX = 0, aAccountUiPosY = 0;
    AccountPosition(g_iResolutionX, g_iResolutionY, aAccountUiPosX, aAccountUiPosY);
    const int r = ResIndex();
    const GUiColor key(255, 0, 255);
    auto Image = [r](int iWindow) { return GUtString(m_iUIFile[iWindow][r]); };
    // The last index picks x, y, width or height. Rows 0 and 1 are all zero because the logo and
    // account windows get their place by calculation. In rows 2, 4, 5 and 6, x plus half the width
    // gives 320, 400, 512 and 640, the middle of screens 640, 800, 1024 and 1280 wide.
    auto Rect = [r](int iWindow, int i) { return m_iUICoordinate[iWindow][r][i]; };

    // The order of these AddUI calls gives each window its index. GetAccount relies on 1,
    // GetServerList on 3 and GetStorePoint on 4. The logo is added at 0, 0 because its constructor
    // moves it into place.
    AddUI(LOGIN_NEW(TCtUILogo(pStage, 0, 0, kLogoSize, kLogoSize, Image(0), key, TRUE, TRUE, this, FALSE),
                    "TCtUILogo( pStage, 0, 0, aLogoSizeX, aLogoSizeY, GUtString( m_iUIFile[0][ ResIndex() ] ), "
                    "GUiColor( 255, 0, 255 ), TRUE, TRUE, this, FALSE )"));
    AddUI(LOGIN_NEW(TCtUIAccount(pStage, bLoginInputInvalid, aAccountUiPosX, aAccountUiPosY, kAccountWidth,
                                 kAccountHeight, Image(1), key, TRUE, TRUE, this, FALSE),
                    "TCtUIAccount( pStage, bLoginInputInvalid, aAccountUiPosX, aAccountUiPosY, aUiAccountSizeX, "
                    "aUiAccountSizeY, GUtString( m_iUIFile[1][ ResIndex() ] ), GUiColor( 255, 0, 255 ), TRUE, "
                    "TRUE, this, FALSE )"));
    AddUI(LOGIN_NEW(TCtUIChangePasswd(pStage, Rect(2, 0), Rect(2, 1), Rect(2, 2), Rect(2, 3), Image(2), key, TRUE,
                                      TRUE, this, FALSE),
                    "TCtUIChangePasswd( pStage, m_iUICoordinate[2][ ResIndex() ], GUtString( m_iUIFile[2][ "
                    "ResIndex() ] ), GUiColor( 255, 0, 255 ), TRUE, TRUE, this, FALSE )"));
    // Only the width and height come from the table. The list stands at the left edge of the
    // screen, level with the account window.
    AddUI(LOGIN_NEW(TCtUiSelectServer(pStage, 0, aAccountUiPosY, Rect(3, 2), Rect(3, 3), Image(3), key, TRUE, TRUE,
                                      this, FALSE),
                    "TCtUiSelectServer( pStage, 0, aAccountUiPosY, m_iUICoordinate[3][ ResIndex() ], GUtString( "
                    "m_iUIFile[3][ ResIndex() ] ), GUiColor( 255, 0, 255 ), TRUE, TRUE, this, FALSE )"));
    AddUI(LOGIN_NEW(TCtUIStorePoint(pStage, Rect(4, 0), Rect(4, 1), Rect(4, 2), Rect(4, 3), Image(4), key, TRUE,
                                    TRUE, this, FALSE),
                    "TCtUIStorePoint( pStage, m_iUICoordinate[4][ ResIndex() ], GUtString( m_iUIFile[4][ "
                    "ResIndex() ] ), GUiColor( 255, 0, 255 ), TRUE, TRUE, this, FALSE )"));
    AddUI(LOGIN_NEW(TCtUIInputSerial(pStage, Rect(5, 0), Rect(5, 1), Rect(5, 2), Rect(5, 3), Image(5), key, TRUE,
                                     TRUE, this, FALSE),
                    "TCtUIInputSerial( pStage, m_iUICoordinate[5][ ResIndex() ], GUtString( m_iUIFile[5][ "
                    "ResIndex() ] ), GUiColor( 255, 0, 255 ), TRUE, TRUE, this, FALSE )"));
    AddUI(LOGIN_NEW(TCtUITransferPayment(pStage, Rect(6, 0), Rect(6, 1), Rect(6, 2), Rect(6, 3), Image(6), key,
                                         TRUE, TRUE, this, FALSE),
                    "TCtUITransferPayment( pStage, m_iUICoordinate[6][ ResIndex() ], GUtString( m_iUIFile[6][ "
                    "ResIndex() ] ), GUiColor( 255, 0, 255 ), TRUE, TRUE, this, FALSE )"));

    // The logo and the account window fade in, the logo with the earlier times, and all other
    // windows start hidden. In a site login the end of the account window's fade is also what
    // sends the login.
    FadeInUI(0, 0.5f, 1.5f);
    FadeInUI(1, 1.0f, 2.5f);
    for (int i = 2; i < kWindows; ++i)
        ShowUI(i, FALSE);
}

// This body runs before the base class destructor, so the keyboard, which was given pointers to
// the account window's boxes, is gone before the base class cleans up.
TCtLoginUiSystem::~TCtLoginUiSystem()
{
    delete m_pSoftwareKeyBorad;
}

// Takes ownership of the keyboard and deletes the one held before. Passing the same pointer again
// returns early, since deleting it and then storing it would leave a dangling pointer. Passing
// null just removes the current keyboard.
void TCtLoginUiSystem::SetSoftwareKeyBorad(TCtUiSoftwareKeyBorad* pKeyBorad)
{
    if (pKeyBorad == m_pSoftwareKeyBorad)
        return;
    delete m_pSoftwareKeyBorad;
    m_pSoftwareKeyBorad = pKeyBorad;
}

// An index out of range gives null, so callers can loop or pass numbers without checking first.
// The static_cast does no check at run time: whatever is added to this system must derive from
// TCtLoginUIBase.
TCtLoginUIBase* TCtLoginUiSystem::GetUI(int iIndex)
{
    return iIndex >= 0 && iIndex < MaxSize() ? static_cast<TCtLoginUIBase*>(Get(iIndex)) : nullptr;
}

// Gives null both when the slot is empty and when it holds another kind of window, so a changed
// AddUI order shows up as null here and not as a wrongly typed pointer.
TCtUIAccount* TCtLoginUiSystem::GetAccount()
{
    return dynamic_cast<TCtUIAccount*>(GetUI(1));
}

TCtUiSelectServer* TCtLoginUiSystem::GetServerList()
{
    return dynamic_cast<TCtUiSelectServer*>(GetUI(3));
}

TCtUIStorePoint* TCtLoginUiSystem::GetStorePoint()
{
    return dynamic_cast<TCtUIStorePoint*>(GetUI(4));
}

void TCtLoginUiSystem::OnControl(int iSteps)
{
    for (int i = 0; i < MaxSize(); ++i)
        if (TCtLoginUIBase* p = GetUI(i))
            p->OnControl(iSteps);
}

// A negative index means all windows: -1 runs from 0 to MaxSize() - 1, while 3 runs from 3 to 3.
// An index past the end reaches GetUI, gets null and does nothing. The fade, message and lock
// calls below use the same rule.
void TCtLoginUiSystem::ShowUI(int iIndex, BOOL bShow)
{
    for (int i = iIndex < 0 ? 0 : iIndex; i < (iIndex < 0 ? MaxSize() : iIndex + 1); ++i)
        if (TCtLoginUIBase* p = GetUI(i))
            p->Visible(bShow, TRUE);
}

// Fading in window 1 does more than change its look in a site login, because OnFadeInFinished of
// that window then sends the login.
void TCtLoginUiSystem::FadeInUI(int iIndex, float fStart, float fEnd)
{
    for (int i = iIndex < 0 ? 0 : iIndex; i < (iIndex < 0 ? MaxSize() : iIndex + 1); ++i)
        if (TCtLoginUIBase* p = GetUI(i))
            p->FadeIn(fStart, fEnd, TRUE);
}

void TCtLoginUiSystem::FadeOutUI(int iIndex, float fStart, float fEnd)
{
    for (int i = iIndex < 0 ? 0 : iIndex; i < (iIndex < 0 ? MaxSize() : iIndex + 1); ++i)
        if (TCtLoginUIBase* p = GetUI(i))
            p->FadeOut(fStart, fEnd, TRUE);
}

// With a negative index the text is offered to all windows, but the account and password change
// windows drop it while hidden, so of these two only one on screen shows it.
void TCtLoginUiSystem::ShowMessage(int iIndex, const GUtString& sText)
{
    for (int i = iIndex < 0 ? 0 : iIndex; i < (iIndex < 0 ? MaxSize() : iIndex + 1); ++i)
        if (TCtLoginUIBase* p = GetUI(i))
            p->ShowMessage(sText);
}

// With a negative index this reaches all windows at once, yet the account window ignores it in a
// site login.
void TCtLoginUiSystem::LockInput(int iIndex, BOOL bLock)
{
    for (int i = iIndex < 0 ? 0 : iIndex; i < (iIndex < 0 ? MaxSize() : iIndex + 1); ++i)
        if (TCtLoginUIBase* p = GetUI(i))
            p->LockInput(bLock);
}
