#pragma once
// The chat board (screen 5): every chat line and game notice in a scrolling list, the line input with
// its whisper-partner input, the General / Group / Guild buttons, five board heights, short histories of
// sent lines and partners, and the button that opens the channel switch panel (screen 73).
#include "Brookfen/Ui/TCtUiBase.h"
#include "KLib/Utility/GUtString.h"

#include <deque>

class GUiFont;
class GUiIMEEdit;
class GUiMessageBoardEx;
class GUiTouch;
class GUiView;
class TCtChatSystem;
class TCtIMSystem;
class TCtMe;

class TCtUiMsgBoard : public TCtUiBase
{
  public:
    enum
    {
        kStyleCount = 5,
        kFontCount = 10,
        kHistorySize = 5,
        kMaxLines = 100,
        kChannelNone = -1,
        kChannelGeneral = 0,
        kChannelGroup = 1,
        kChannelGuild = 2,
        // Channel numbers on the wire.
        kWireGeneral = 1,
        kWireGuild = 2,
        kWireGroup = 3,
        // Line kinds (the line font's index).
        kKindGeneral = 0,
        kKindNotice = 3,
        kKindOwnGeneral = 4,
        kKindWhisper = 5,
        // Rows of the channel switch panel.
        kSwitchWhisper = 3,
        kWidth = 404,
        kHeight = 106,
    };

    // A bare board: hidden, neither created nor attached to a UI system, without widgets; its operations
    // answer neutrally. For hosts that keep the lines themselves.
    TCtUiMsgBoard();
    // The screen at (1, screen height - 230), shown as the stage passes it.
    explicit TCtUiMsgBoard(GUiView* pParent);
    ~TCtUiMsgBoard() override;
    TCtUiMsgBoard(const TCtUiMsgBoard&) = delete;
    TCtUiMsgBoard& operator=(const TCtUiMsgBoard&) = delete;

    GUtString UiName() override { return GUtString("UiMsgboard"); }
    int OnKeyDown(BYTE uKey) override;
    int OnLClick(GUiObject* pChild) override;
    // The system bindings stay: the chat and friend systems bind once per stage.
    void ResetUI() override {}
    int OnLMouseDown(const GUiEvent& e) override;
    void OnFocus(BOOL bFocus) override;
    void OnUiOpen() override { Visible(TRUE, TRUE); }
    void OnUiClose() override { Visible(FALSE, TRUE); }

    // Appends the line in the kind's font (a kind outside 0..9 uses font 0) and scrolls to it. The text is
    // shown as it is, never interpreted.
    virtual void AddMessage(const GUtString& sText, int iKind);
    // One line of the group: replaced while the group is the one this board showed last, else added.
    virtual void SetGroupMessage(int iGroup, const GUtString& sText);
    virtual void ClearMessages();
    virtual BOOL PrePage();
    virtual BOOL NextPage();
    // 0 hides the lines; 1 to 4 are 42, 84, 140 and 210 pixels high.
    virtual void NextStyle();
    virtual void SetStyle(int iStyle);
    int GetStyle() const { return m_iCurrentStyle; }
    static int StyleHeight(int iStyle);
    // The default text of the chat-ban notice (game string 517).
    static const char* MutedText();

    // -1 (whisper) or 0..2; another value is logged and changes nothing.
    virtual BOOL ChooseChannel(int iChannel);
    virtual int SelectGeneralChannel();
    virtual int SelectGroupChannel();
    virtual int SelectGuildChannel();
    int GetChannel() const { return m_iCurrentChannel; }

    virtual void SetTargetName(const GUtString& sName);
    GUtString GetTargetName() const;
    // Newest first, five distinct names or lines kept.
    virtual void AddTargetHistory(const GUtString& sName);
    void AddTextHistory(const GUtString& sLine);
    const std::deque<GUtString>* GetTextHistory() const { return m_pTextHistory; }
    const std::deque<GUtString>* GetTargetHistory() const { return m_pTargetHistory; }
    // A region change keeps the board and its histories as they are.
    void OnChangeRegion() {}

    virtual BOOL IsInputView(const GUiView* pView) const;
    virtual void FocusInput();
    virtual BOOL IsEditHaveWord() const;

    void SetChatSystem(TCtChatSystem* pChatSystem) { m_pChatSystem = pChatSystem; }
    TCtChatSystem* GetChatSystem() const { return m_pChatSystem; }
    void SetIMSystem(TCtIMSystem* pIMSystem) { m_pIMSystem = pIMSystem; }
    TCtIMSystem* GetIMSystem() const { return m_pIMSystem; }

    GUiMessageBoardEx* GetMessageList() const { return m_pMsgBoard; }
    GUiIMEEdit* GetInputLine() const { return m_pEdit; }
    GUiIMEEdit* GetTargetEdit() const { return m_pTargetEdit; }
    GUiTouch* GetChannelButton(int i) const { return i >= 0 && i < 3 ? m_pChannelBtn[i] : nullptr; }
    GUiTouch* GetSelTargetButton() const { return m_pSelTargetBtn; }
    GUiTouch* GetSwitchStyleButton() const { return m_pSwitchStyleBtn; }
    GUiTouch* GetSetupChannelButton() const { return m_pSetupChannelBtn; }
    GUiView* GetHistoryBg() const { return m_pHistoryBg; }
    GUiView* GetInputBg() const { return m_pBg0; }
    int GetLastGroupID() const { return m_iLastGroupID; }

  protected:
    // The own player of the running game stage, or null.
    virtual TCtMe* _GetMe();
    // Hands a "/" line to the client's command parser.
    virtual void _ParseCommand(const GUtString& sLine);
    // Whether row i of the channel switch panel is on; without the panel every channel is.
    BOOL _IsChannelOpen(int i);

  private:
    void _Build();
    GUiMessageBoardEx* _NewBoard(int iHeight);
    void _Send(const GUtString& sTyped);
    void _SetChannelClips(int iGeneral, int iGroup, int iGuild);
    // FALSE when the partner history is empty.
    BOOL _NextTargetIntoEdit();
    void _ClearTarget();
    GUtString _Filter(const GUtString& sLine) const;
    static void _AddHistory(std::deque<GUtString>& history, int& riCursor, const GUtString& sEntry);

    int m_iCurrentStyle = 2;
    GUiView* m_pBg0 = nullptr;
    GUiView* m_pBg0Frame = nullptr;
    GUiView* m_pHistoryBg = nullptr;
    GUiView* m_pBg3 = nullptr;
    GUiView* m_pBg3Frame = nullptr;
    GUiMessageBoardEx* m_pMsgBoard = nullptr;
    GUiIMEEdit* m_pEdit = nullptr;
    GUiIMEEdit* m_pTargetEdit = nullptr;
    GUiTouch* m_pChannelBtn[3] = {};
    int m_iCurrentChannel = kChannelGeneral;
    GUiTouch* m_pSelTargetBtn = nullptr;
    GUiTouch* m_pSwitchStyleBtn = nullptr;
    GUiTouch* m_pSetupChannelBtn = nullptr;
    GUiView* m_pMoveArea = nullptr;
    GUiFont* m_pFonts[kFontCount] = {};
    TCtChatSystem* m_pChatSystem = nullptr;
    TCtIMSystem* m_pIMSystem = nullptr;
    std::deque<GUtString>* m_pTextHistory = nullptr;
    std::deque<GUtString>* m_pTargetHistory = nullptr;
    int m_iTextHistoryIndex = 0;
    int m_iTargetHistoryIndex = 0;
    // The bare board's histories, and the group SetGroupMessage showed last on this board.
    std::deque<GUtString> m_OwnTextHistory;
    std::deque<GUtString> m_OwnTargetHistory;
    int m_iLastGroupID = -1;
};
