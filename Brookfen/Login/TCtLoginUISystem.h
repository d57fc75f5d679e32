/*
 * Declares the windows of the login screens, the base class they share and the UI system that
 * reaches them by index. The system offers calls to show, fade, lock or send text to one window,
 * and the base answers the optional ones with empty bodies, so a window overrides just what it
 * needs. Each window is built with a stage pointer that the base exposes through GetStage. The
 * on-screen keyboard is shared: the system owns it, while the account window holds a second,
 * unowned pointer to it. Both coordinate and image tables are read by screen id first and
 * resolution index second.
 */
#pragma once
// The login stage's UI root and its windows: 0 logo, 1 account, 2 password change, 3 server list, 4 to 6
// the account-point windows. The stage drives them by screen id; each window reports to the stage.
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/TCtUiSystem.h"
#include "KLib/UI/GUiEdit.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

#include <deque>

class TCtLoginStage;
struct SServerInfo;

// Base of all seven windows. Its virtual methods do nothing by default, so the system can make the
// same call on a window of a kind it does not know, through a TCtLoginUIBase pointer.
class TCtLoginUIBase : public TCtUiBase
{
  public:
    TCtLoginUIBase(TCtLoginStage* pStage, int iX, int iY, int iW, int iH, const GUtString& sImage,
                   const GUiColor& colorKey, BOOL bUseColorKey, BOOL bMovable, GUiView* pParent, BOOL bCreateNow);

    // A window with no controls of its own, such as the logo, keeps this version, which reports 0
    // for whatever was clicked.
    int OnLClick(GUiObject*) override { return 0; }
    // Ticks are dropped unless a window overrides this; the server list does so to count them.
    void OnControl(int) override {}
    // Ctrl+Alt+F12 shows the build box.
    int OnKeyDown(BYTE uKey) override;
    // A login screen without a message line or inputs of its own ignores these.
    virtual void ShowMessage(const GUtString&) {}
    // The account and password-change windows override this. The server list does not, so locking
    // it by index has no effect on its buttons.
    virtual void LockInput(BOOL) {}
    // The qualified call goes straight to GUiWindow's version. A window that overrides Visible and
    // still wants the plain behaviour has to call this one itself.
    void Visible(BOOL bVisible, BOOL bRecursive) override { GUiWindow::Visible(bVisible, bRecursive); }
    // A key-down goes to the window's own keys before the UI system sees it.
    int OnEvent(GUiObject* pSource, const GUiEvent& e) override;

    TCtLoginStage* GetStage() const { return pStage; }

  protected:
    // The constructors declared here name their parameter pStage too. In a constructor body that
    // keeps the name, a plain pStage is the parameter and not this member.
    TCtLoginStage* pStage;
};

// An edit box with two extra switches, one for whether it may be shown and one for whether it is
// locked. Both start in the permissive state, so a new box can be shown and is not locked.
class TCtEdit0 : public GUiEdit
{
  public:
    TCtEdit0(int iX, int iY, int iW, int iH, GUiView* pParent, const GUtString& sText, int iAlign)
        : GUiEdit(iX, iY, iW, iH, pParent, sText, iAlign)
    {
    }
    void Visible(BOOL bVisible, BOOL bRecursive) override;
    void OnFocus(BOOL bFocus) override;
    // Stores the flag and nothing else; the box is neither shown nor hidden by this call.
    void SetCanShow(BOOL b) { m_bCanShow = b; }
    void SetLocked(BOOL b);
    BOOL IsLocked() const { return m_bLocked; }

  protected:
    BOOL m_bCanShow = TRUE;
    BOOL m_bLocked = FALSE;
};

class TCtUIAccount;
class TCtUiSoftwareKeyBorad;

// The password box: taking the focus, it lets the account window fill it.
class TCtEdit : public TCtEdit0
{
  public:
    // Takes the same arguments as TCtEdit0 plus the account window, which the box needs in order
    // to call back when it gets the focus.
    TCtEdit(int iX, int iY, int iW, int iH, GUiView* pParent, const GUtString& sText, int iAlign,
            TCtUIAccount* pOwner)
        : TCtEdit0(iX, iY, iW, iH, pParent, sText, iAlign), m_pOwner(pOwner)
    {
    }
    void OnFocus(BOOL bFocus) override;

  private:
    // Not deleted by the box, which declares no destructor. The account window must stay alive for
    // as long as the box can still receive focus events.
    TCtUIAccount* m_pOwner;
};

// The logo window adds a band view to the base and overrides no input method, so clicks, messages
// and locks sent to it end in the empty base versions.
class TCtUILogo : public TCtLoginUIBase
{
  public:
    TCtUILogo(TCtLoginStage* pStage, int iX, int iY, int iW, int iH, const GUtString& sImage,
              const GUiColor& colorKey, BOOL bUseColorKey, BOOL bMovable, GUiView* pParent, BOOL bCreateNow);
    ~TCtUILogo() override;
    GUiView* GetBandView() const { return m_pBandView; }

  private:
    // Null until it is made, so GetBandView can return null.
    GUiView* m_pBandView = nullptr;
};

// The account window: name and password boxes, OK and quit buttons, a remember button and a
// message line. The password box calls back into it through FillPassword, and the on-screen
// keyboard types into its two boxes once attached.
class TCtUIAccount : public TCtLoginUIBase
{
  public:
    // bLoginInputInvalid comes second, ahead of the geometry, which sets this constructor apart
    // from those of the other windows.
    TCtUIAccount(TCtLoginStage* pStage, BOOL bLoginInputInvalid, int iX, int iY, int iW, int iH,
                 const GUtString& sImage, const GUiColor& colorKey, BOOL bUseColorKey, BOOL bMovable,
                 GUiView* pParent, BOOL bCreateNow);
    ~TCtUIAccount() override;

    int OnLClick(GUiObject* pControl) override;
    int OnKeyDown(BYTE uKey) override;
    void Visible(BOOL bVisible, BOOL bRecursive) override;
    void OnFadeInFinished() override;
    void ShowMessage(const GUtString& sText) override;
    void LockInput(BOOL bLock) override;
    // The password box took the focus.
    void FillPassword();
    // Keeps the keyboard and registers the account box, then the password box, as its targets.
    void AttachSoftwareKeyBorad(TCtUiSoftwareKeyBorad* pKeyBorad);
    // Null until AttachSoftwareKeyBorad has been given a keyboard, so callers must test it.
    TCtUiSoftwareKeyBorad* GetSoftwareKeyBorad() const { return m_pSoftwareKeyBorad; }

    TCtEdit0* GetAccountEdit() const { return m_pAccountEdit; }
    TCtEdit* GetPasswordEdit() const { return m_pPasswordEdit; }
    GUiTouch* GetOKButton() const { return m_pTouchOK; }
    GUiTouch* GetQuitButton() const { return m_pTouchExit; }
    GUiButton* GetRememberButton() const { return m_pRememberButton; }
    GUiText* GetMessageText() const { return m_pMessageText; }

    // Rows OK and Quit, by resolution index, x and y.
    static const int m_iButtonPos[2][4][2];

  private:
    void _LoginStep();

    // The widget pointers start null, so a getter called before a widget is made returns null and
    // not an undefined address.
    GUiView* m_pBaseView = nullptr;
    TCtEdit0* m_pAccountEdit = nullptr;
    GUiText* m_pAccountText = nullptr;
    TCtEdit* m_pPasswordEdit = nullptr;
    GUiText* m_pPasswordText = nullptr;
    GUiTouch* m_pTouchOK = nullptr;
    GUiTouch* m_pTouchExit = nullptr;
    GUiText* m_pTouchOKText = nullptr;
    GUiText* m_pTouchExitText = nullptr;
    GUiText* m_pMessageText = nullptr;
    GUiButton* m_pRememberButton = nullptr;
    GUiText* m_pRememberText = nullptr;
    TCtUiSoftwareKeyBorad* m_pSoftwareKeyBorad = nullptr; // not owned
    // Unlike the members above, this one has no default value, so a constructor has to set it
    // before anything reads it.
    BOOL bLoginInputInvalid;
};

// The password-change window. Its three boxes are plain GUiEdit objects without the lock and show
// flags of TCtEdit0, so LockInput has to work on them by other means than SetLocked.
class TCtUIChangePasswd : public TCtLoginUIBase
{
  public:
    TCtUIChangePasswd(TCtLoginStage* pStage, int iX, int iY, int iW, int iH, const GUtString& sImage,
                      const GUiColor& colorKey, BOOL bUseColorKey, BOOL bMovable, GUiView* pParent,
                      BOOL bCreateNow);
    ~TCtUIChangePasswd() override;

    int OnLClick(GUiObject* pControl) override;
    int OnKeyDown(BYTE uKey) override;
    void Visible(BOOL bVisible, BOOL bRecursive) override;
    void ShowMessage(const GUtString& sText) override;
    void LockInput(BOOL bLock) override;

    GUiEdit* GetOldEdit() const { return m_pOldPasswordEdit; }
    GUiEdit* GetNewEdit() const { return m_pNewPasswordEdit; }
    GUiEdit* GetConfirmEdit() const { return m_pConfirmPasswordEdit; }
    GUiTouch* GetOKButton() const { return m_pTouchOK; }
    GUiText* GetMessageText() const { return m_pMessageText; }

  private:
    void _Confirm();

    GUiText* m_pAccountText = nullptr;
    GUiEdit* m_pOldPasswordEdit = nullptr;
    GUiEdit* m_pNewPasswordEdit = nullptr;
    GUiEdit* m_pConfirmPasswordEdit = nullptr;
    GUiTouch* m_pTouchOK = nullptr;
    GUiText* m_pMessageText = nullptr;
};

// The server list, shown a page at a time. It keeps a pointer to the list, the current page, the
// selected row and a tick counter, and it reuses one fixed set of row widgets for all pages.
class TCtUiSelectServer : public TCtLoginUIBase
{
  public:
    enum
    {
        // Size of the parallel button, icon and mark arrays. A row index must stay within 0 to 9,
        // on any page.
        kRows = 10,
        kNames = 6,
        kConfirmTicks = 45,
    };

    TCtUiSelectServer(TCtLoginStage* pStage, int iX, int iY, int iW, int iH, const GUtString& sImage,
                      const GUiColor& colorKey, BOOL bUseColorKey, BOOL bMovable, GUiView* pParent,
                      BOOL bCreateNow);
    ~TCtUiSelectServer() override;

    int OnLClick(GUiObject* pControl) override;
    // Adds the steps that passed, not one per call: with the counter at 10, a call with 3 gives
    // 13. SetTick is the way to start a new count.
    void OnControl(int iSteps) override { m_iTick += iSteps; }
    int OnKeyDown(BYTE uKey) override;
    void ShowMessage(const GUtString& sText) override;
    void Visible(BOOL bVisible, BOOL bRecursive) override;
    void OnFadeInFinished() override;

    void SetServerList(const std::deque<SServerInfo>* pList);
    // Without a list nothing is shown, with a log line.
    void ShowPage(int iPage);
    int SelectRow(int iRow);
    void SetTick(int n) { m_iTick = n; }
    // OK, back and the page buttons, which Enter takes away, come back for the next choice.
    void ShowButtons();

    int GetTick() const { return m_iTick; }
    int GetCurPage() const { return m_iCurPage; }
    int GetPageCount() const { return m_iPageCount; }
    int GetSelect() const { return m_iSelect; }
    int GetHighLight() const { return m_iHighLight; }
    GUiText* GetMessageText() const { return m_pMessageText; }
    GUiText* GetPageText() const { return m_pPageText; }
    GUiText* GetPageCountText() const { return m_pPageCountText; }
    // The index is not checked; it must be 0 to kNames - 1, so 0 to 5.
    GUiText* GetCharNameText(int i) const { return m_pCharNameText[i]; }
    // The index is not checked; it must be 0 to kRows - 1, so 0 to 9. The same holds for
    // GetServerMark.
    GUiTouch* GetServerButton(int i) const { return m_pServerButton[i]; }
    GUiText* GetServerMark(int i) const { return m_pServerMark[i]; }
    GUiTouch* GetOK() const { return m_pOk; }
    GUiTouch* GetBackward() const { return m_pBackward; }
    GUiTouch* GetPrevPage() const { return m_pPrevPage; }
    GUiTouch* GetNextPage() const { return m_pNextPage; }

  private:
    int _Count() const;
    void _Move(int iNext);

    GUiView* m_pBaseView = nullptr;
    GUiText* m_pMessageText = nullptr;
    GUiText* m_pTitleText = nullptr;
    GUiText* m_pCharacterText = nullptr;
    GUiText* m_pCharNameText[kNames] = {};
    GUiText* m_pOkText = nullptr;
    GUiText* m_pBackwardText = nullptr;
    GUiText* m_pPageText = nullptr;
    GUiText* m_pPageCountText = nullptr;
    GUiTouch* m_pBackward = nullptr;
    GUiTouch* m_pOk = nullptr;
    GUiTouch* m_pPrevPage = nullptr;
    GUiTouch* m_pNextPage = nullptr;
    GUiTouch* m_pServerButton[kRows] = {};
    GUiView* m_pServerIcon[kRows] = {};
    GUiText* m_pServerMark[kRows] = {};
    // -1 lies outside the row range, so no row is highlighted at the start, although m_iSelect
    // already stands on 0.
    int m_iHighLight = -1;
    int m_iTick = 0;
    int m_iCurPage = 0;
    // Starts at 1, so the window reports one page and not zero before it has a list.
    int m_iPageCount = 1;
    int m_iSelect = 0;
    // Points to a deque held elsewhere and read through const, so the window cannot change it. The
    // deque must live as long as the window may read it; null means there is no list yet.
    const std::deque<SServerInfo>* m_pqServerList = nullptr;
};

class TCtLoginPointFlow;

// Window 4: the account's point and monthly records, with the ways on to windows 5 and 6.
class TCtUIStorePoint : public TCtLoginUIBase
{
  public:
    enum
    {
        // Number of record lines, and so the upper limit for the count given to SetRecordLines.
        kRecordLines = 8,
    };

    TCtUIStorePoint(TCtLoginStage* pStage, int iX, int iY, int iW, int iH, const GUtString& sImage,
                    const GUiColor& colorKey, BOOL bUseColorKey, BOOL bMovable, GUiView* pParent, BOOL bCreateNow);
    ~TCtUIStorePoint() override;

    int OnLClick(GUiObject* pControl) override;
    // Lines at and past the count keep their text.
    void SetRecordLines(const GUtString* pLines, int iCount);

    // The index is not checked: 0 to 2 here, and 0 to 7 for GetRecordLine.
    GUiTouch* GetButton(int i) const { return m_apButton[i]; }
    GUiText* GetRecordLine(int i) const { return m_apRecordLine[i]; }
    GUiText* GetTitle() const { return m_pTitle; }

  private:
    GUiTouch* m_apButton[3] = {};
    GUiText* m_apRecordLine[kRecordLines] = {};
    // Private and without a getter, so the other classes cannot write to it directly.
    GUiText* m_pStatusLine = nullptr;
    GUiText* m_pTitle = nullptr;
};

// Window 5: the prepaid-code entry.
class TCtUIInputSerial : public TCtLoginUIBase
{
  public:
    TCtUIInputSerial(TCtLoginStage* pStage, int iX, int iY, int iW, int iH, const GUtString& sImage,
                     const GUiColor& colorKey, BOOL bUseColorKey, BOOL bMovable, GUiView* pParent,
                     BOOL bCreateNow);
    ~TCtUIInputSerial() override;

    int OnLClick(GUiObject* pControl) override;
    void Visible(BOOL bVisible, BOOL bRecursive) override;

    GUiEdit* GetEdit() const { return m_pEdit; }
    GUiTouch* GetConfirmButton() const { return m_pConfirm; }
    GUiTouch* GetCancelButton() const { return m_pCancel; }

  private:
    GUiEdit* m_pEdit = nullptr;
    GUiTouch* m_pConfirm = nullptr;
    GUiTouch* m_pCancel = nullptr;
};

// Window 6: the point transfer.
class TCtUITransferPayment : public TCtLoginUIBase
{
  public:
    TCtUITransferPayment(TCtLoginStage* pStage, int iX, int iY, int iW, int iH, const GUtString& sImage,
                         const GUiColor& colorKey, BOOL bUseColorKey, BOOL bMovable, GUiView* pParent,
                         BOOL bCreateNow);
    ~TCtUITransferPayment() override;

    int OnLClick(GUiObject* pControl) override;
    void Visible(BOOL bVisible, BOOL bRecursive) override;

    GUiEdit* GetEdit() const { return m_pEdit; }
    GUiText* GetHint() const { return m_pHint; }
    GUiTouch* GetConfirmButton() const { return m_pConfirm; }
    GUiTouch* GetCancelButton() const { return m_pCancel; }

  private:
    GUiEdit* m_pEdit = nullptr;
    GUiText* m_pHint = nullptr;
    GUiTouch* m_pConfirm = nullptr;
    GUiTouch* m_pCancel = nullptr;
};

// The root that the stage talks to. An index is a screen id from 0 to 6; GetUI returns the window
// as its base type, and GetAccount, GetServerList and GetStorePoint return the real type for calls
// the base lacks.
class TCtLoginUiSystem : public TCtUiSystem
{
  public:
    enum
    {
        // Row count of both static tables. A new window needs a larger count and a row in each
        // table, or its entries are zeros and null names.
        kWindows = 7,
        kAccountWidth = 314,
        kAccountHeight = 136,
        kLogoSize = 512,
    };

    TCtLoginUiSystem(TCtLoginStage* pStage, int iWidth, int iHeight, BOOL bLoginInputInvalid);
    ~TCtLoginUiSystem() override;

    void OnControl(int iSteps) override;
    // An index of -1 stands for every window.
    void ShowUI(int iIndex, BOOL bShow);
    void FadeInUI(int iIndex, float fStart, float fEnd);
    void FadeOutUI(int iIndex, float fStart, float fEnd);
    void ShowMessage(int iIndex, const GUtString& sText);
    void LockInput(int iIndex, BOOL bLock);
    TCtLoginUIBase* GetUI(int iIndex);
    TCtUIAccount* GetAccount();
    TCtUiSelectServer* GetServerList();
    TCtUIStorePoint* GetStorePoint();
    // The on-screen keyboard, null while there is none; the system owns it.
    TCtUiSoftwareKeyBorad* GetSoftwareKeyBorad() const { return m_pSoftwareKeyBorad; }
    // The account window keeps its own pointer to the keyboard, so one that is replaced or deleted
    // here must not stay attached there.
    void SetSoftwareKeyBorad(TCtUiSoftwareKeyBorad* pKeyBorad);

    // {x, y, width, height} by screen id and resolution index; rows 0 and 1 are placed from the screen.
    static const int m_iUICoordinate[kWindows][4][4];
    // Read with the same two indices as the coordinate table: screen id, then resolution index.
    static const char* const m_iUIFile[kWindows][4];
    // The account window's place for a screen size.
    static void AccountPosition(int iScreenX, int iScreenY, int& iX, int& iY);

  private:
    TCtUiSoftwareKeyBorad* m_pSoftwareKeyBorad = nullptr;
};

// The resolution index 0-3 (640 x 480 ... 1280 x 1024) the login screens' tables are read with.
int ResIndex();
