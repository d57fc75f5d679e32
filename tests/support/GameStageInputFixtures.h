#pragma once
// A game stage over the UI system of the recording device, for its key, mouse and command hooks:
// recording screens in the ids the stage reaches, a recording chat board, own-player, player-system,
// fighting and chat stand-ins, and a scene that records the universe's show switch and hands out the
// player's space. The stage is made ready by hand; everything it does lands in one log.
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Character/TCtUiAutoGM.h"
#include "Brookfen/Ui/Hud/TCtUiDeskView.h"
#include "Brookfen/Ui/Hud/TCtUiFighting.h"
#include "Brookfen/Ui/Hud/TCtUiGPSCaption.h"
#include "Brookfen/Ui/Social/TCtUiGuildBulletin.h"
#include "Brookfen/Ui/Social/TCtUiGuildInfo.h"
#include "Brookfen/Ui/Social/TCtUiIMBasicWin.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/Hud/TCtUiLimitGauge.h"
#include "Brookfen/Ui/Character/TCtUiMediaPlayer.h"
#include "Brookfen/Ui/Hud/TCtUiShortcut.h"
#include "Brookfen/Ui/Character/TCtUiStatus.h"
#include "support/ChatFixtures.h"
#include "support/UiFixtures.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qmtest
{
using StageLog = std::vector<std::string>;

// Every recording below writes here while a fixture lives.
StageLog& StageCalls();

// Opens and closes show and hide the screen, recorded as "open <id>" and "close <id>".
template <class Base> class RecScreen : public Base
{
  public:
    RecScreen(GUiView* pParent, int iId) : Base(pParent), m_iId(iId) {}
    // For screens whose constructor takes more than the parent.
    template <class... Args> RecScreen(int iId, Args&&... args) : Base(args...), m_iId(iId) {}
    void OnUiOpen() override
    {
        StageCalls().push_back("open " + std::to_string(m_iId));
        this->Visible(TRUE, TRUE);
    }
    void OnUiClose() override
    {
        StageCalls().push_back("close " + std::to_string(m_iId));
        this->Visible(FALSE, TRUE);
    }
    int m_iId;
};

// A screen of the plain base.
class PlainScreen : public TCtUiBase
{
  public:
    explicit PlainScreen(GUiView* pParent)
        : TCtUiBase(0, 0, 20, 20, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
};


// Four tabs; a tab outside them is ignored.
class RecShortcut : public RecScreen<TCtUiShortcut>
{
  public:
    RecShortcut(GUiView* pParent, int iId)
        : RecScreen(iId, 0, 0, 434, 48, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    void UseShortcut(int iSlot) override;
    void SelectTab(int iTab) override;
    int GetTab() const override { return m_iTab; }
    int m_iTab = 0;
};

class RecItem : public RecScreen<TCtUiItem>
{
  public:
    using RecScreen::RecScreen;
    int BackpackOnOffSwitch() override { StageCalls().push_back("backpack"); return 1; }
};

class RecFightingUi : public RecScreen<TCtUiFighting>
{
  public:
    using RecScreen::RecScreen;
    BOOL IsOwnBarsOn() const override { return m_bBars; }
    void SetOwnBarsOn(BOOL b) override;
    BOOL m_bBars = FALSE;
};

class RecGauge : public RecScreen<TCtUiLimitGauge>
{
  public:
    using RecScreen::RecScreen;
    int IsFolded() const override { return m_iFolded; }
    void ToggleExpanded() override;
    int m_iFolded = 1;
};

class RecMedia : public RecScreen<TCtUiMediaPlayer>
{
  public:
    using RecScreen::RecScreen;
    void OnMediaEvent() override { StageCalls().push_back("media events"); }
};

class RecCaption : public RecScreen<TCtUiGPSCaption>
{
  public:
    using RecScreen::RecScreen;
    void GPSMapOnOffSwitch() override { StageCalls().push_back("small map"); }
};

// A text screen whose input field is m_pInput.
template <class Base> class RecTextScreen : public RecScreen<Base>
{
  public:
    using RecScreen<Base>::RecScreen;
    BOOL IsInputView(const GUiView* pView) const override { return pView && pView == m_pInput; }
    GUiView* m_pInput = nullptr;
};

// The guild key reaches the guild screen's own switch; the guild rules behind it have their own tests.
class RecGuildInfo : public RecTextScreen<TCtUiGuildInfo>
{
  public:
    using RecTextScreen::RecTextScreen;
    int UIOnOffSwitch() override { return TCtUiBase::UIOnOffSwitch(); }
};

class RecDesk : public TCtUiDeskView
{
  public:
    RecDesk(int iW, int iH, GUiView* pParent)
        : TCtUiDeskView(0, 0, iW, iH, GUtString(""), GUiColor(255, 0, 255), FALSE, TRUE, pParent)
    {
    }
    void ShowItemNames() override { StageCalls().push_back("item names shown"); }
    void HideItemNames() override { StageCalls().push_back("item names hidden"); }
};

// The chat board: its lines, one line per group for SetGroupMessage, its controls recorded.
class RecBoard : public RecordingMsgBoard
{
  public:
    void SetGroupMessage(int iGroup, const GUtString& sText) override;
    BOOL NextPage() override
    {
        StageCalls().push_back("board page down");
        return 1;
    }
    BOOL PrePage() override
    {
        StageCalls().push_back("board page up");
        return 1;
    }
    void NextStyle() override;
    int SelectGeneralChannel() override { return _Select(0); }
    int SelectGroupChannel() override { return _Select(1); }
    int SelectGuildChannel() override { return _Select(2); }
    BOOL IsInputView(const GUiView* pView) const override { return pView && pView == m_pInput; }
    int _Select(int i);
    int m_iStyle = 2;
    GUiView* m_pInput = nullptr;
    std::map<int, size_t> m_GroupLine;
};

class InputUi : public TCtGameUiSystem
{
  public:
    InputUi(TCtGameStage* p, int w, int h) : TCtGameUiSystem(p, w, h) {}
    TCtUiMsgBoard* GetMessageBoard() override { return &m_Board; }
    int AddMessage(const GUtString& s, int iType) override;
    RecBoard m_Board;
    // The screens the stage reaches; the rest keep the table's.
    TCtUiBase* CreateScreen(int iId, int iWidth, int iHeight) override;
};

class RecMe : public TCtMe
{
  public:
    void ChangePoseState(int iState, int iMode, BOOL bForce, BOOL bReset) override;
};

class RecPlayers : public TCtPlayerSystem
{
  public:
    using TCtPlayerSystem::TCtPlayerSystem;
    // Ready at once: these tests need no player data.
    void OnInitialize() override { Enable(); }
    void AskRobotSwitch() override { StageCalls().push_back("robot switch"); }
};

class RecFightingSystem : public TCtFightingSystem
{
  public:
    using TCtFightingSystem::TCtFightingSystem;
    void SetAimSkill(TFsCreature* p, int iSkill) override;
    void AskSwitchAttackMode(int iMode) override;
};

class InputScene : public TCtGameScene
{
  public:
    // The input tests need no world: every scene loads, into no universe.
    void CreateUniverse(int, int) override {}
    BOOL LoadSPS(const GUtString&, int, const GUtString&) override { return TRUE; }
    BOOL IsUniverseShown() override { return m_bShown; }
    void HideUniverse() override;
    void ReInitialSwitch(TCtCreature* p) override;
    BOOL GetCreatureSpace(TCtCreature* p, GUtString& sName, float* pfMatrix12) override;
    BOOL m_bShown = TRUE;
    BOOL m_bHasSpace = TRUE;
    std::string m_sSpace = "sp01";
    float m_afMatrix[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
};

class InputFactory : public TCtGameStageFactory
{
  public:
    TCtGameUiSystem* CreateUiSystem(TCtGameStage* p, int w, int h) override { return new InputUi(p, w, h); }
    TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return m_pPlayers = new RecPlayers(p); }
    TCtFightingSystem* CreateFightingSystem(TCtClient* p) override { return new RecFightingSystem(p); }
    TCtChatSystem* CreateChatSystem(TCtClient* p, TCtChatHost*) override;
    TCtGameScene* CreateScene() override { return m_pScene = new InputScene(); }
    TCtAutoTip* CreateAutoTip(TCtPlayerSystem*, TCtClientStageHooks*) override { return nullptr; }

    RecPlayers* m_pPlayers = nullptr;
    InputScene* m_pScene = nullptr;
    TCtChatSystem* m_pChat = nullptr;
    RecordingChatHost m_ChatHost;
};

// The client's hooks before the stage: a script folder and the script runs, recorded.
class InputClientHooks : public TCtClientStageHooks
{
  public:
    GUtString GetScriptPath() override { return ".\\data\\script"; }
    int RunPyFile(const GUtString& sPath) override;
    int RunStr(const GUtString& sText) override;
};

class GameStageInputFixture : public UiFixture
{
  public:
    void SetUp() override;
    void TearDown() override;

    // A ready stage with its own player (game master 1) and its chat bound to the board.
    void MakeStage(bool bWithMe = true);
    InputUi& Ui() { return *static_cast<InputUi*>(m_pStage->GetUISystem()); }
    template <class T> T& Screen(int iId) { return *dynamic_cast<T*>(Ui().Get(iId)); }
    // Holds the modifier keys for the calls that follow.
    void Hold(int iKey, bool bDown) { m_Driver.m_abKeys[iKey & 0xFF] = bDown; }
    void ReleaseAll();
    StageLog& Calls() { return StageCalls(); }

    TCtClient m_Client;
    InputClientHooks m_ClientHooks;
    InputFactory m_Factory;
    TCtCommonData* m_pOld = nullptr;
    std::unique_ptr<TCtCommonData> m_pData;
    std::unique_ptr<TCtGameStage> m_pStage;
    RecMe* m_pMe = nullptr;
};
} // namespace qmtest
