#pragma once
// The gateway stage's UI root: a thin image band across the screen and a centred notice line above it,
// the notices the stage and its screens show, and the ticks passed on to the selection screen.
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"
#include "Brookfen/Ui/TCtUiSystem.h"

class GUiIMEEdit;
class GUiText;
class GUiTouch;
class GUiView;
class TCtEnterGWStage;

// "Fun1" to "Fun5", the names of the gateway screen's function buttons.
extern const GUtString g_saFunctionName[5];

// The character-selection screen: three columns of a page with name plates, click areas and empty-slot
// cards over the standing characters, the attribute panel of the selected one, the four buttons, the
// page arrows and the delete dialog that asks for the character's name. Every action is the stage's.
class TCtSelectCharUi : public TCtUiBase, public TCtUiCBInterFace
{
  public:
    enum
    {
        kColumns = 3,
        kAttrs = 10,
        kButtons = 4,
        kColumnWidth = 130,
        kPanelWidth = 208,
        kPanelHeight = 166,
        kPanelY = 18,
        kDeleteNameBytes = 14,
    };
    // Buttons by index.
    enum
    {
        kEnterGame = 0,
        kCreateChar = 1,
        kDeleteChar = 2,
        kSelectServer = 3,
    };

    TCtSelectCharUi(TCtEnterGWStage* pStage, int iUnused, int iX, int iY, int iW, int iH,
                    const GUtString& sImage, const GUiColor& colorKey, BOOL bUseColorKey, BOOL bMovable,
                    GUiView* pParent, BOOL bCreateNow);
    ~TCtSelectCharUi() override;

    void ShowCards(int iPage);
    void SetPage(int iPage, int iSelect);
    void RefreshUI(BOOL bShow);

    int OnLClick(GUiObject* pView) override;
    int OnKeyDown(BYTE uKey) override;
    int OnLDBClick(const GUiObject* pView) override;
    void OnControl(int) override {}
    void OnCancel() override {}
    // The delete callback: the selected character goes.
    void OnOK() override;

    int GetSelectIndex() const { return m_iSelectIndex; }
    BOOL IsDeleteMode() const { return m_bDeleteMode; }
    GUiView* GetAttrBackground() const { return m_pAttrBackground; }
    GUiText* GetAttr(int i) const { return m_pAttr[i]; }
    GUiText* GetName(int iColumn) const { return m_pName[iColumn]; }
    GUiTouch* GetCharTouch(int iColumn) const { return m_pCharTouch[iColumn]; }
    GUiTouch* GetCard(int iColumn) const { return m_pCardButton[iColumn]; }
    GUiTouch* GetButton(int i) const { return m_pButton[i]; }
    GUiTouch* GetPrevPage() const { return m_pPrevPageButton; }
    GUiTouch* GetNextPage() const { return m_pNextPageButton; }
    GUiText* GetPageText() const { return m_pPageText; }
    GUiIMEEdit* GetDelNameEdit() const { return m_pDelNameEdit; }
    GUiText* GetDelErrorText() const { return m_pDelErrorText; }
    GUiTouch* GetDelOK() const { return m_pOKDelCharButton; }
    GUiTouch* GetDelCancel() const { return m_pCancelDelCharButton; }

    static const int m_iUICoordinate[3][4][4];
    static const int m_iCharPos[kColumns][4][2];
    static const int m_iNamePos[kColumns][4][2];
    static const int m_iAttrNamePos[kAttrs][2];
    static const int m_iAttrPos[kAttrs][2];

  private:
    int _Page() const;
    void _Select(int iSlot);
    void _SelectionRefresh();
    void _PageIndicator();
    void _ShowAttributes(int iSlot);
    void _ClearAttributes();
    void _HideCards();
    void _Activate(int iSlot);
    void _CloseDeleteDialog();
    void _EnableBrowsing(BOOL bEnable);
    int _ColumnOf(const GUiObject* pView, GUiTouch* const* pViews) const;

    int m_iSelectIndex = -1;
    GUiView* m_pAttrBackground = nullptr;
    GUiView* m_pAttrBaseFrame = nullptr;
    GUiText* m_pAttrName[kAttrs] = {};
    GUiText* m_pAttr[kAttrs] = {};
    GUiView* m_pNameBack[kColumns] = {};
    GUiView* m_pNameFrame[kColumns] = {};
    GUiText* m_pName[kColumns] = {};
    GUiText* m_pPageText = nullptr;
    GUiTouch* m_pCharTouch[kColumns] = {};
    GUiView* m_pDelCharBack = nullptr;
    GUiView* m_pDelCharView = nullptr;
    GUiIMEEdit* m_pDelNameEdit = nullptr;
    GUiText* m_pDelMsgText = nullptr;
    GUiText* m_pDelNameMsgText = nullptr;
    GUiTouch* m_pOKDelCharButton = nullptr;
    GUiTouch* m_pCancelDelCharButton = nullptr;
    GUiTouch* m_pCardButton[kColumns] = {};
    // Enter Game, Create Char, Delete Char, Select Server.
    GUiTouch* m_pButton[kButtons] = {};
    GUiText* m_pButtonCaption[kButtons] = {};
    GUiText* m_pDelCaption[2] = {};
    GUiTouch* m_pPrevPageButton = nullptr;
    GUiTouch* m_pNextPageButton = nullptr;
    GUiText* m_pDelErrorText = nullptr;
    BOOL m_bDeleteMode = FALSE;
    TCtEnterGWStage* m_pStage;
};

// The character-creation screen: the name, the four appearance rows and the six stat rows with their
// buttons, the free points, OK and Return. The values belong to the stage, which writes the stat texts.
class TCtCreatePlayerUi : public TCtUiBase
{
  public:
    enum
    {
        UI_CREATE_PLAYER_WIDTH = 416,
        UI_CREATE_PLAYER_HEIGHT = 370,
        kLooks = 4,
        kStats = 6,
        kLabels = 5,
        kNotes = 5,
        kStatDescs = 10,
        kNameBytes = 14,
    };

    TCtCreatePlayerUi(TCtEnterGWStage* pStage, GUiView* pParent);
    ~TCtCreatePlayerUi() override;

    void Reset();
    // Basic attributes 1 STR, 2 VIT, 3 AGI, 4 DEX, 5 INT, 6 WIS.
    void SetBasicAttrText(int iAttr, int iValue);
    void SetFreePointText(int iValue);
    GUtString GetInputName() const;
    void Visible(BOOL bShow, BOOL bRecursive) override;

    int OnLClick(GUiObject* pView) override;
    int OnKeyUp(BYTE uKey) override;
    int OnKeyDown(BYTE uKey) override;

    GUiIMEEdit* GetNameEdit() const { return m_pNameEdit; }
    GUiText* GetLookValue(int i) const { return m_pLookValue[i]; }
    GUiTouch* GetLookDec(int i) const { return m_pLookDecButton[i]; }
    GUiTouch* GetLookInc(int i) const { return m_pLookIncButton[i]; }
    GUiText* GetStatValue(int i) const { return m_pStatValue[i]; }
    GUiTouch* GetStatDec(int i) const { return m_pStatDecButton[i]; }
    GUiTouch* GetStatInc(int i) const { return m_pStatIncButton[i]; }
    GUiText* GetLeftPoint() const { return m_pLeftPoint; }
    GUiTouch* GetOK() const { return m_pOK; }
    GUiTouch* GetReturn() const { return m_pReturn; }

  private:
    GUtString _Text(int iID, const char* pDefault) const;
    void _ShowLook(int iRow);
    void _GuardNameLength();

    TCtEnterGWStage* m_pStage;
    GUiView* m_pFrame = nullptr;
    GUiText* m_pNameLabel = nullptr;
    GUiIMEEdit* m_pNameEdit = nullptr;
    GUiText* m_pLookName[kLooks] = {};
    GUiText* m_pLookValue[kLooks] = {};
    GUiTouch* m_pLookDecButton[kLooks] = {};
    GUiTouch* m_pLookIncButton[kLooks] = {};
    GUiText* m_pStatName[kStats] = {};
    GUiTouch* m_pStatDecButton[kStats] = {};
    GUiText* m_pStatValue[kStats] = {};
    GUiTouch* m_pStatIncButton[kStats] = {};
    GUiText* m_pLeftPointName = nullptr;
    GUiText* m_pLeftPoint = nullptr;
    GUiTouch* m_pOK = nullptr;
    GUiTouch* m_pReturn = nullptr;
    GUiText* m_pOKText = nullptr;
    GUiText* m_pReturnText = nullptr;
    GUiText* m_pLabel[kLabels] = {};
    GUiText* m_pStatDesc[kStatDescs] = {};
    GUiText* m_pNote[kNotes] = {};
};

class TCtSelectCharUiSystem : public TCtUiSystem
{
  public:
    enum
    {
        kRows = 5,
        kBandY = 117,
        kBandHeight = 16,
        kNoticeLayer = 176,
    };

    TCtSelectCharUiSystem(TCtEnterGWStage* pStage, int iWidth, int iHeight);
    ~TCtSelectCharUiSystem() override;

    void OnControl(int iSteps) override;
    // Shown for three seconds, faded out during the fourth.
    void ShowMessage(const GUtString& sText);
    // The selection screen shows the page with the selection (-1 for none).
    void Refresh(int iPage, int iSelect);

    TCtSelectCharUi* GetSelectCharUi() const { return m_pSelectCharUi; }
    TCtCreatePlayerUi* GetCreatePlayerUi() const { return m_pCreatePlayerUi; }
    GUiView* GetBandView() const { return m_pBandView; }
    GUiText* GetNoticeText() const { return m_pNoticeText; }
    TCtEnterGWStage* GetStage() const { return m_pStage; }

    // {x, y, width, height} by row and resolution index: row 0 places the selection screen, row 3 the
    // notice line.
    static const int m_iUICoordinate[kRows][4][4];

  private:
    TCtEnterGWStage* m_pStage;
    TCtSelectCharUi* m_pSelectCharUi = nullptr;
    TCtCreatePlayerUi* m_pCreatePlayerUi = nullptr;
    GUiView* m_pBandView = nullptr;
    GUiText* m_pNoticeText = nullptr;
};
