#pragma once
// The in-game UI system. The first game stage builds it and parks it in the common data so that the
// stages of later region changes reuse it; the common data deletes one it still holds.
#include "Brookfen/Ui/Social/TCtUiMsgBoard.h"
#include "Brookfen/Ui/TCtUiSystem.h"
#include "KLib/Utility/GUtTypes.h"

// The slots of the game screens in the UI system; the screens from 90 up have no names.
enum
{
    TCTGAMEUISYSTEM_DESKVIEW = 0,
    TCTGAMEUISYSTEM_LOADING = 1,
    TCTGAMEUISYSTEM_STATUSWINDOW = 2,
    TCTGAMEUISYSTEM_STATUS_MIN = 3,
    TCTGAMEUISYSTEM_COMMONDIALOG = 4,
    TCTGAMEUISYSTEM_TALKBOARD = 5,
    TCTGAMEUISYSTEM_FUNCTIONBAR = 6,
    TCTGAMEUISYSTEM_SHORTCUT = 7,
    TCTGAMEUISYSTEM_GPSCAPTION = 8,
    TCTGAMEUISYSTEM_GPSMAP = 9,
    TCTGAMEUISYSTEM_GPSEdit = 10,
    TCTGAMEUISYSTEM_FASHION = 11,
    TCTGAMEUISYSTEM_ROBOTROOM = 12,
    TCTGAMEUISYSTEM_ITEMDOCUMENT = 13,
    TCTGAMEUISYSTEM_MEDIAPLAYER = 14,
    TCTGAMEUISYSTEM_GUILD_INFO = 15,
    TCTGAMEUISYSTEM_GUILD_MEMBER = 16,
    TCTGAMEUISYSTEM_GUILD_BULLETIN = 17,
    TCTGAMEUISYSTEM_NGUILD_INFO = 18,
    TCTGAMEUISYSTEM_NGUILD_MEMBER = 19,
    TCTGAMEUISYSTEM_NGUILD_BULLETIN = 20,
    TCTGAMEUISYSTEM_MARKET = 21,
    TCTGAMEUISYSTEM_TREASUREBOX = 22,
    TCTGAMEUISYSTEM_MARKET_GIFTDIALOG = 23,
    TCTGAMEUISYSTEM_MARKET_RECVGIFTDIALOG = 24,
    TCTGAMEUISYSTEM_REVIVE = 25,
    TCTGAMEUISYSTEM_REVIVEANGEL = 26,
    TCTGAMEUISYSTEM_ROBOTFUNCTIONBAR = 27,
    TCTGAMEUISYSTEM_AUTOGM = 28,
    TCTGAMEUISYSTEM_GAMESYSTEM = 29,
    TCTGAMEUISYSTEM_OLDPLAYERLIST = 30,
    TCTGAMEUISYSTEM_SEARCH_OLDPLAYER = 31,
    TCTGAMEUISYSTEM_SEARCH_OLDPLAYER_FAIL = 32,
    TCTGAMEUISYSTEM_ATTR_RESET = 33,
    TCTGAMEUISYSTEM_HOUSE_RGNLIST = 34,
    TCTGAMEUISYSTEM_CITYVIEW = 35,
    TCTGAMEUISYSTEM_FIGHTING = 36,
    TCTGAMEUISYSTEM_HOUSEMAIN = 37,
    TCTGAMEUISYSTEM_HOUSEITEMEDIT = 38,
    TCTGAMEUISYSTEM_HOUSE_MEMBERMANAGER = 39,
    TCTGAMEUISYSTEM_HOUSE_BROADCASTEDITOR = 40,
    TCTGAMEUISYSTEM_HOUSE_STYLESELECT = 41,
    TCTGAMEUISYSTEM_HOUSE_UPDATE = 43,
    TCTGAMEUISYSTEM_HOUSE_INFO = 44,
    TCTGAMEUISYSTEM_HOUSE_LEAVEEDITMODE = 45,
    TCTGAMEUISYSTEM_HOUSE_ITEMLOG = 47,
    TCTGAMEUISYSTEM_AITALKBOARD = 48,
    TCTGAMEUISYSTEM_ITEM = 49,
    TCTGAMEUISYSTEM_TRADE_NPC = 50,
    TCTGAMEUISYSTEM_TRADE_PC = 51,
    TCTGAMEUISYSTEM_FRIENDLIST = 52,
    TCTGAMEUISYSTEM_IMWIN_1 = 53,
    TCTGAMEUISYSTEM_IMWIN_2 = 54,
    TCTGAMEUISYSTEM_IMWIN_3 = 55,
    TCTGAMEUISYSTEM_IMWIN_4 = 56,
    TCTGAMEUISYSTEM_EMEDITOR = 57,
    TCTGAMEUISYSTEM_SKILL = 58,
    TCTGAMEUISYSTEM_COMMON_NUM = 59,
    TCTGAMEUISYSTEM_COMMON_TEXT = 60,
    TCTGAMEUISYSTEM_MAKE = 61,
    TCTGAMEUISYSTEM_POPUP_MENU = 62,
    TCTGAMEUISYSTEM_REPAIR = 63,
    TCTGAMEUISYSTEM_REFINE = 64,
    TCTGAMEUISYSTEM_GROUP = 65,
    TCTGAMEUISYSTEM_RUN_HORSE = 66,
    TCTGAMEUISYSTEM_AUTOTIP = 67,
    TCTGAMEUISYSTEM_SHOP = 68,
    TCTGAMEUISYSTEM_REPAIRSHOP = 69,
    TCTGAMEUISYSTEM_GOREPAIRSHOP = 70,
    TCTGAMEUISYSTEM_ADDSHOPITEM = 71,
    TCTGAMEUISYSTEM_GROUPINFO = 72,
    TCTGAMEUISYSTEM_CHANNELSWITCH = 73,
    TCTGAMEUISYSTEM_SMS = 74,
    TCTGAMEUISYSTEM_PK_ENTERSCENE = 75,
    TCTGAMEUISYSTEM_PK_RANKING = 76,
    TCTGAMEUISYSTEM_QUESTLOG = 77,
    TCTGAMEUISYSTEM_PET = 78,
    TCTGAMEUISYSTEM_MAP = 79,
    TCTGAMEUISYSTEM_QUEST_DIALOG_LIST = 80,
    TCTGAMEUISYSTEM_QUEST_DIALOG = 81,
    TCTGAMEUISYSTEM_NEW_PLAYER_TIP_BY_PIC = 82,
    TCTGAMEUISYSTEM_NEW_PLAYER_TIP_BY_TEXT = 83,
    TCTGAMEUISYSTEM_NEW_PLAYER_TIP_BUTTON = 84,
    TCTGAMEUISYSTEM_EVENT = 85,
    TCTGAMEUISYSTEM_EVENT_CONFIRM_DIALOG = 86,
    TCTGAMEUISYSTEM_EVENT_CANCEL_DIALOG = 87,
    TCTGAMEUISYSTEM_BUFF_TIP = 88,
    TCTGAMEUISYSTEM_OPTION = 89,
    TCTGAMEUISYSTEM_UI_NUM = 115,
};

class TCtGameStage;
class TCtHouseSystem;
class GUtConfiguration;

class TCtGameUiSystem : public TCtUiSystem
{
  public:
    // One row per screen id: what builds it and where its position is kept.
    struct ScreenRow
    {
        const char* pClass;
        const char* pConstructor;
        const char* pLabel;
        bool bSaved;
        TCtUiBase* (*pCreate)(TCtGameUiSystem& ui, int iWidth, int iHeight);
    };
    static const ScreenRow* ScreenTable();

    TCtGameUiSystem() : TCtGameUiSystem(nullptr, 0, 0) {}
    TCtGameUiSystem(TCtGameStage* pStage, int iWidth, int iHeight);
    ~TCtGameUiSystem() override;
    TCtGameUiSystem(const TCtGameUiSystem&) = delete;
    TCtGameUiSystem& operator=(const TCtGameUiSystem&) = delete;

    virtual void SetGameStage(TCtGameStage* pStage) { m_pStage = pStage; }
    TCtGameStage* GetGameStage() const { return m_pStage; }
    TCtGameStage* GetStage() const { return m_pStage; }
    // Pass 0: the edge views, the desk view and the loading screen; any other pass: every other screen.
    virtual void CreateAllUI(int iPhase);
    int DelUI(TCtUiBase* pScreen) { return Delete(pScreen); }
    void EnableAllChild(BOOL bEnable);
    void SaveUiStatusAndHide();
    void RestoreUiStatus();
    virtual void ResetUI();
    BOOL CheckHitTestUI(int iX, int iY);

    // The loading screen (screen 1): FALSE while it does not exist.
    virtual BOOL HasLoadingUi();
    virtual void ShowLoadingUi();
    virtual void CloseLoadingUi();
    virtual void BringLoadingUiToTop();
    // A loading-progress notification reaches the loading screen as ticks.
    virtual void StepLoadingUi(int iAmount);
    virtual void ShowForegroundUI(BOOL bShow);
    // The chat and emotion bubbles, and the two tickers (screens 66 and 67).
    virtual void UpdateBubbles(int iSteps);
    virtual void UpdateTickers(int iSteps);
    virtual void RemoveAllBubbles();
    // The screens the stage resets once it is ready.
    virtual void OnStageReady();
    // The house manager's two screens (38, then 37), and the mini-map's scene size (screen 9).
    virtual void BindHouseScreens(TCtHouseSystem* pSystem);
    virtual void SetMapSize(float fWidth, float fDepth);
    // The chat board (screen 5).
    virtual TCtUiMsgBoard* GetMessageBoard();
    virtual int AddMessage(const GUtString& sText, int iType);
    virtual BOOL IsEditHaveWord();
    virtual void ClearMessages();

    void SaveUiPosition();
    void LoadUiPosition();
    void SaveDefaultUiPos();
    virtual void LoadDefaultUiPos();
    virtual BOOL UsePlayerUiPos();
    virtual void LoadPlayerUiPos();
    virtual void SavePlayerUiPos();
    void SaveUIPosition_Config(BOOL bDefault, const GUtString& sLabel, int iWidth, int iHeight, int iX,
                               int iY);

    int OnDragReceive(GUiView* pView, GUiDragInfo& info) override;
    void OnDragAccept(GUiDragInfo& info) override;
    void OnDragReject(GUiDragInfo& info) override;

    GUiView* GetLowerLeftEdge() const { return m_pLowerLeftEdge; }
    GUiView* GetRightEdge() const { return m_pRightEdge; }
    GUiView* GetUpperLeftEdge() const { return m_pUpperLeftEdge; }

  protected:
    // Progress goes to the IO notify of the stage being built; without a stage nothing is drawn.
    void ReportProgress(int iAmount) override;
    // Builds the screen of one row; null when it could not be built.
    virtual TCtUiBase* CreateScreen(int iId, int iWidth, int iHeight);

  private:
    void _AddScreen(int iId, int iWidth, int iHeight);
    void _LoadPositions(GUtConfiguration& cfg);
    GUiView* _MakeEdge(int iX, int iY, const char* pImage, const char* pText);

    TCtGameStage* m_pStage = nullptr;
    int m_aiSavedVisible[128] = {};
    GUiView* m_pLowerLeftEdge = nullptr;
    GUiView* m_pRightEdge = nullptr;
    GUiView* m_pUpperLeftEdge = nullptr;
};
