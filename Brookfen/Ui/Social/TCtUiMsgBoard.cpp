/*
 * Puts chat lines in a scrolling list and turns what the player types into general, group, guild
 * or whisper messages. Enter passes the typed line either to the client's command parser, when it
 * starts with a slash, or to _Send. There a non-empty partner field makes the line a whisper and
 * otherwise the current channel decides, so the channel selectors clear that field. Sent lines and
 * whisper partners go into two short recall lists, reached through pointers that lead to the
 * common data or to the board's own members. Changing the height builds a new list and copies the
 * old lines over. A board made without a parent has no widgets, so the methods test their pointers
 * before use.
 */
#include "Brookfen/Ui/Social/TCtUiMsgBoard.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Social/TCtChatSystem.h"
#include "Brookfen/Social/TCtIMSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Social/TCtUiChannelSwitch.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiSlider.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"

#include <new>

// The nothrow form gives null when memory runs out instead of throwing, which is why the building
// code below tests what it gets back.
#define BOARD_NEW(expr) GUtCheckNewPtr(new (std::nothrow) expr, #expr, "Brookfen/TCtUiMsgBoard", __LINE__)

namespace
{
const GUiColor kColorKey(255, 0, 255);
// Indexed by style. The heights are whole numbers of 14-pixel lines: 3, 6, 10 and 15 lines for
// styles 1 to 4.
const int kStyleHeight[TCtUiMsgBoard::kStyleCount] = {0, 42, 84, 140, 210};
// The index is the line kind, so the order here must match the kKind values: 3 is the notice
// colour and 5 the whisper colour.
const GUiColor kKindColor[TCtUiMsgBoard::kFontCount] = {
    GUiColor(255, 255, 255), GUiColor(50, 255, 0),   GUiColor(0, 193, 255),  GUiColor(255, 30, 0),
    GUiColor(255, 218, 138), GUiColor(254, 204, 28), GUiColor(250, 240, 130), GUiColor(50, 255, 150),
    GUiColor(255, 51, 204),  GUiColor(240, 255, 0)};
// Geometry of the history area and the input row, relative to the window.
const int kBgX = 24;
// Top of the input row, and the bottom edge from which the history grows upward. At 210 pixels the
// history starts at 86 - 210 = -124, above the window's own top edge.
const int kBgY = 86;
const int kBgW = 380;
const int kBgH = 20;
const int kBoardX = 40;
const int kBoardW = 360;
const int kLineHeight = 14;
// Attributes of the own player: 6 its guild (0 without), 10 the remaining chat ban.
const int kGuildAttr = 6;
const int kMuteAttr = 10;
// Virtual keys.
const BYTE kKeyEnter = 13;
const BYTE kKeyCtrl = 17;
const BYTE kKeyUp = 38;
const BYTE kKeyDown = 40;
const BYTE kKeyQ = 81;
const BYTE kKeyZ = 90;
const BYTE kKeySlash = 191;

// Touch states 0, 2 and 3 show clips 0, 1 and 2.
void StateClips(GUiView* p)
{
    p->SetImageSequence(0, 0, 0, 0);
    p->SetImageSequence(2, 0, 1, 0);
    p->SetImageSequence(3, 0, 2, 0);
}

// Skips null, since a widget that could not be allocated stays null for the life of the board.
void Show(GUiView* p, BOOL bShow)
{
    if (p)
        p->Visible(bShow, TRUE);
}
} // namespace

// _Build is not run here, so the widget pointers stay null, and the histories are the board's own.
TCtUiMsgBoard::TCtUiMsgBoard() : TCtUiBase(0, 0, 0, 0, GUtString(), kColorKey, TRUE, FALSE, nullptr, FALSE)
{
    m_pTextHistory = &m_OwnTextHistory;
    m_pTargetHistory = &m_OwnTargetHistory;
}

TCtUiMsgBoard::TCtUiMsgBoard(GUiView* pParent)
    : TCtUiBase(1, g_iResolutionY - 230, kWidth, kHeight, GUtString(), kColorKey, TRUE, TRUE, pParent, FALSE)
{
    // With common data present the histories live there, so destroying this window does not lose
    // them. The pointers are kept, so the common data must outlive the board.
    m_pTextHistory = g_pCommonData ? &g_pCommonData->m_ChatHistory1 : &m_OwnTextHistory;
    m_pTargetHistory = g_pCommonData ? &g_pCommonData->m_ChatHistory2 : &m_OwnTargetHistory;
    _Build();
    Create();
    WindowMovable(TRUE);
    SetDragArea(GUiRect(0, 0, 24, 20));
    // Runs after Create, so the list that SetStyle builds in place of the first one is created at
    // once.
    SetStyle(m_iCurrentStyle);
}

// Makes the fonts first, because the list and both inputs use them. Layers rise from the
// backgrounds at L + 1, through the list at L + 2, to the inputs and channel buttons at L + 3.
void TCtUiMsgBoard::_Build()
{
    const int L = GetLayerOffset();
    // One font per line kind. The kind doubles as the font number in the list, so the array order
    // carries meaning.
    for (int k = 0; k < kFontCount; ++k)
        m_pFonts[k] = BOARD_NEW(GUiFont(g_sStandardFont1, 12, 12, 1, 0, kKindColor[k], kKindColor[k], FALSE, FALSE));

    // Gives a view its image, colour key and layer. Null is accepted, so callers can pass a fresh
    // allocation unchecked; the opacity is set only when it is below 1.
    auto Keyed = [&](GUiView* p, const char* pImage, int iLayer, float fOpacity)
    {
        if (!p)
            return;
        p->SetImage(GUtString(pImage));
        p->SetImageColorKey(kColorKey, TRUE);
        if (fOpacity < 1.0f)
            p->SetImageOpaque(fOpacity);
        p->SetLayerOffset(iLayer);
    };
    m_pBg0 = BOARD_NEW(GUiView(kBgX, kBgY, kBgW, kBgH, this));
    Keyed(m_pBg0, "uimbbg01", L + 1, 0.8f);
    if (m_pBg0)
    {
        // The frame is a child of the strip and sits one layer above it, at full opacity over the
        // strip's 0.8.
        m_pBg0Frame = BOARD_NEW(GUiView(0, 0, kBgW, kBgH, m_pBg0));
        Keyed(m_pBg0Frame, "uimbbg91", m_pBg0->GetLayerOffset() + 1, 1.0f);
    }
    const int h = kStyleHeight[m_iCurrentStyle];
    m_pHistoryBg = BOARD_NEW(GUiView(kBgX, kBgY - h, kBgW, h, this));
    Keyed(m_pHistoryBg, "uimbbg02", L + 1, 0.8f);
    m_pBg3 = BOARD_NEW(GUiView(0, 0, 24, kHeight, this));
    Keyed(m_pBg3, "uimbbg00", L + 1, 0.8f);
    if (m_pBg3)
    {
        m_pBg3Frame = BOARD_NEW(GUiView(0, 0, 24, kHeight, m_pBg3));
        Keyed(m_pBg3Frame, "uimbbg90", m_pBg3->GetLayerOffset() + 1, 1.0f);
    }
    m_pMsgBoard = _NewBoard(h);

    // Builds an input in the 20-pixel row that starts at y 86. The last argument is the text
    // limit: 80 for the line and 20 for the partner's name.
    auto Edit = [&](int x, int y, int w, int iMaxBytes)
    {
        GUiIMEEdit* p = BOARD_NEW(GUiIMEEdit(x, y, w, 14, this, GUtString(), GUiText::ALIGN_LEFT));
        if (!p)
            return p;
        // The normal and the focused background both use the key colour, so the strip beneath
        // stays visible in either state.
        p->BackgroundColor(kColorKey);
        p->BGFocusColor(kColorKey);
        p->SetImageColorKey(kColorKey, TRUE);
        p->Font(*m_pFonts[0]);
        p->IndicatorColor(GUiColor(255, 255, 255));
        p->MaxStringByte(iMaxBytes);
        p->ClearTextWhenFirstChar(FALSE);
        p->SetLayerOffset(L + 3);
        return p;
    };
    m_pEdit = Edit(141, 90, 244, 80);
    m_pTargetEdit = Edit(26, 90, 96, 20);

    auto Button = [&](int x, int y, int w, int h2, const char* pImage, int iLayer, int iTip, const char* pTip)
    {
        GUiTouch* p = BOARD_NEW(GUiTouch(x, y, w, h2, this));
        Keyed(p, pImage, iLayer, 1.0f);
        if (p && iTip > 0)
            AddTip(p, GameString(iTip, pTip));
        return p;
    };
    m_pChannelBtn[0] = Button(3, 45, 16, 16, "uimbbu07", L + 3, 275, "General Channel");
    m_pChannelBtn[1] = Button(3, 65, 16, 16, "uimbbu08", L + 3, 276, "Group Channel");
    m_pChannelBtn[2] = Button(3, 85, 16, 16, "uimbbu09", L + 3, 277, "Guild Channel");
    // Matches the initial m_iCurrentChannel: general is chosen, and group and guild look
    // unavailable until ChooseChannel has a player to ask.
    _SetChannelClips(0, 2, 2);
    m_pSelTargetBtn = Button(124, 89, 16, 16, "uimbbu03", L + 3, 279, "Select Target");
    m_pSwitchStyleBtn = Button(3, 22, 18, 18, "uimbbu02", L + 2, 278, "Switch window size");
    m_pSetupChannelBtn = Button(385, 89, 16, 16, "uimbbu10", L + 3, 578, "Setup Channel");
    for (GUiTouch* p : {m_pSwitchStyleBtn, m_pSetupChannelBtn})
        if (p)
            StateClips(p);
    m_pMoveArea = BOARD_NEW(GUiView(3, 2, 18, 18, this));
    Keyed(m_pMoveArea, "uimbbu01", L + 2, 1.0f);
    if (m_pMoveArea)
    {
        StateClips(m_pMoveArea);
        AddTip(m_pMoveArea, GameString(518, "Move Message board"));
    }
}

// Builds an empty list whose bottom edge stays put whatever its height: the top is 86 - h + 2, so
// 46 for 42 pixels and 4 for 84. A height of 0 or less falls back to 84.
GUiMessageBoardEx* TCtUiMsgBoard::_NewBoard(int iHeight)
{
    const int h = iHeight > 0 ? iHeight : kStyleHeight[2];
    GUiMessageBoardEx* p = BOARD_NEW(GUiMessageBoardEx(kBoardX, kBgY - h + 2, kBoardW, h, kLineHeight,
                                                       GUiMessageBoardEx::MSG_BEGIN_AT_TOP, this, m_pFonts[0]));
    if (!p)
        return p;
    p->MaxMessageSize(kMaxLines);
    p->SetImageColorKey(kColorKey, TRUE);
    p->SetLayerOffset(GetLayerOffset() + 2);
    // The bar's x is relative to the list: 40 - 14 = 26, just inside the background that starts at
    // 24.
    p->ScrollBar(-14, 0, 12, h - 2, TRUE, p);
    if (GUiScrollBar* pBar = p->ScrollBar())
    {
        pBar->BarImage(10, 10, GUtString("uimbbu06"), 0, FALSE, kColorKey);
        pBar->ButtonImage(12, 13, GUtString("uimbbu05"), 0, FALSE, 12, 13, GUtString("uimbbu04"), 0, FALSE,
                          kColorKey);
    }
    // The list is refilled from empty in array order, so that a line's kind is also its font's
    // index.
    p->ClearFontList();
    for (GUiFont* pFont : m_pFonts)
        if (pFont)
            p->AddFont(*pFont);
    return p;
}

TCtUiMsgBoard::~TCtUiMsgBoard()
{
    // Tips are removed before their widgets are deleted, so that no tip is left pointing at a dead
    // view.
    for (GUiView* p : {static_cast<GUiView*>(m_pMsgBoard), static_cast<GUiView*>(m_pEdit),
                       static_cast<GUiView*>(m_pTargetEdit), static_cast<GUiView*>(m_pChannelBtn[0]),
                       static_cast<GUiView*>(m_pChannelBtn[1]), static_cast<GUiView*>(m_pChannelBtn[2]),
                       static_cast<GUiView*>(m_pSelTargetBtn), static_cast<GUiView*>(m_pSwitchStyleBtn),
                       static_cast<GUiView*>(m_pSetupChannelBtn), m_pMoveArea})
    {
        RemoveTip(p);
        delete p;
    }
    // Each frame goes before the background that is its parent. The fonts come last, because the
    // list was built with pointers and references to them.
    delete m_pBg0Frame;
    delete m_pBg0;
    delete m_pHistoryBg;
    delete m_pBg3Frame;
    delete m_pBg3;
    for (GUiFont*& p : m_pFonts)
    {
        delete p;
        p = nullptr;
    }
}

const char* TCtUiMsgBoard::MutedText()
{
    // In code page 932.
    return "?\x81\x48\x82\xc5\x8b\xd6\x8c\xbe\x8a\xfa\x8a\xd4\x81\x49\x81\x49\x81\x49";
}

int TCtUiMsgBoard::StyleHeight(int iStyle)
{
    return iStyle >= 0 && iStyle < kStyleCount ? kStyleHeight[iStyle] : 0;
}

// ---------------------------------------------------------------------------------------------------------
// Lines.

void TCtUiMsgBoard::AddMessage(const GUtString& sText, int iKind)
{
    if (!m_pMsgBoard)
        return;
    // A kind from the server outside the ten fonts draws in the general font.
    const int iFont = iKind >= 0 && iKind < kFontCount ? iKind : kKindGeneral;
    // Group -1 marks a line of no group. m_iLastGroupID is left alone, so a plain line arriving
    // between two updates of a group does not stop the second from replacing the first.
    m_pMsgBoard->AddMessage(sText, iFont, -1);
    if (GUiScrollBar* pBar = m_pMsgBoard->ScrollBar())
        pBar->CurValue(pBar->MaxValue());
}

// Only the group shown last is compared. Groups 7, 7, 8, 7 in turn add a line, replace it, add one
// for 8, and then add a new line for 7. Unlike AddMessage, this does not move the scroll bar.
void TCtUiMsgBoard::SetGroupMessage(int iGroup, const GUtString& sText)
{
    if (!m_pMsgBoard)
        return;
    if (iGroup == m_iLastGroupID)
    {
        m_pMsgBoard->UpdateMessageByGroupID(sText, kKindGeneral, iGroup);
        return;
    }
    m_pMsgBoard->AddMessage(sText, kKindGeneral, iGroup);
    m_iLastGroupID = iGroup;
}

void TCtUiMsgBoard::ClearMessages()
{
    if (m_pMsgBoard)
        m_pMsgBoard->Reset();
}

BOOL TCtUiMsgBoard::PrePage()
{
    if (m_pMsgBoard)
        m_pMsgBoard->PrePage();
    return 1;
}

BOOL TCtUiMsgBoard::NextPage()
{
    if (m_pMsgBoard)
        m_pMsgBoard->NextPage();
    return 1;
}

// Cycles 2, 3, 4, 0, 1 and back to 2. The new style is stored before SetStyle runs, because
// SetStyle reads the member.
void TCtUiMsgBoard::NextStyle()
{
    m_iCurrentStyle = (m_iCurrentStyle + 1) % kStyleCount;
    SetStyle(m_iCurrentStyle);
}

// Applies the style held in m_iCurrentStyle; the argument is only checked for range. A visible
// style replaces the list object, so a pointer taken earlier from GetMessageList is no longer
// valid afterwards.
void TCtUiMsgBoard::SetStyle(int iStyle)
{
    if (iStyle < 0 || iStyle >= kStyleCount || !m_pMsgBoard)
        return;
    // Style 0 hides the list but keeps it, so lines that arrive meanwhile are still collected and
    // reappear with style 1. The style button is not in this set, which leaves the player a way
    // back.
    if (m_iCurrentStyle == 0)
    {
        for (GUiView* p : {m_pBg0, m_pBg0Frame, m_pHistoryBg, static_cast<GUiView*>(m_pMsgBoard),
                           static_cast<GUiView*>(m_pEdit), static_cast<GUiView*>(m_pTargetEdit),
                           static_cast<GUiView*>(m_pSelTargetBtn), static_cast<GUiView*>(m_pSetupChannelBtn)})
            Show(p, FALSE);
        return;
    }
    const int h = kStyleHeight[m_iCurrentStyle];
    if (m_pHistoryBg)
    {
        m_pHistoryBg->SetSize(kBgW, h);
        m_pHistoryBg->SetLayerOffset(GetLayerOffset() + 1);
        m_pHistoryBg->MoveTo(kBgX, kBgY - h);
        m_pHistoryBg->Visible(TRUE, TRUE);
    }
    GUiMessageBoardEx* pNew = _NewBoard(h);
    // The old list is still in place here, so a failed allocation loses no lines.
    if (!pNew)
        return;
    pNew->Visible(FALSE, TRUE);
    // Lines keep their kind and their group, so a group line can still be replaced after the change.
    for (GUiMessageListDataEx* p = m_pMsgBoard->GetFirstMessageListData(); p;
         p = m_pMsgBoard->GetNextMessageListData())
        if (p->m_pMessage)
            pNew->AddMessage(*p->m_pMessage, p->m_iFontID, p->m_iGroupID);
    // The window's own Create has already run by the time the style changes, so a list added later
    // must be created separately.
    if (IsCreated())
        pNew->Create();
    // Must follow the copy loop, which reads its lines from the old list.
    delete m_pMsgBoard;
    m_pMsgBoard = pNew;
    // Shows the window again together with what style 0 had hidden and the new list, which was
    // kept hidden while it was being filled.
    Visible(TRUE, TRUE);
    if (GUiScrollBar* pBar = m_pMsgBoard->ScrollBar())
        pBar->CurValue(pBar->MaxValue());
    // The new list joined the children last, so they are sorted again by layer.
    LayerSort();
}

// ---------------------------------------------------------------------------------------------------------
// Channels and partners.

void TCtUiMsgBoard::_SetChannelClips(int iGeneral, int iGroup, int iGuild)
{
    const int aiClip[3] = {iGeneral, iGroup, iGuild};
    for (int i = 0; i < 3; ++i)
        if (m_pChannelBtn[i])
        {
            // The three touch states get the same clip, so hovering or pressing does not disturb
            // the channel mark. ImageClip then changes the picture shown right now.
            for (int iState : {0, 2, 3})
                m_pChannelBtn[i]->SetImageSequence(iState, 0, aiClip[i], 0);
            m_pChannelBtn[i]->ImageClip(0, 0, aiClip[i]);
        }
}

// Needs the own player and returns 0 without one, leaving the channel as it was. Membership only
// affects the button clips here: choosing group without a group succeeds, so callers check that
// first.
BOOL TCtUiMsgBoard::ChooseChannel(int iChannel)
{
    TCtMe* pMe = _GetMe();
    if (!pMe)
        return 0;
    const int p = pMe->GetGroup() != 0 ? 1 : 2;
    const int g = pMe->GetAttr(kGuildAttr) != 0 ? 1 : 2;
    // Whisper mode marks no button as chosen and adds no notice to the board.
    if (iChannel == kChannelNone)
    {
        m_iCurrentChannel = kChannelNone;
        _SetChannelClips(1, p, g);
        return 1;
    }
    if (iChannel < kChannelGeneral || iChannel > kChannelGuild)
    {
        debug_out.DisplayMsg(1, "TCtUiMsgBoard::ChooseChannel", "channel %d", iChannel);
        return 0;
    }
    GUtString sNotice;
    if (iChannel == kChannelGeneral)
    {
        _SetChannelClips(0, p, g);
        sNotice = GameString(179, "Chose General Channel!");
    }
    else if (iChannel == kChannelGroup)
    {
        _SetChannelClips(1, 0, g);
        sNotice = GameString(180, "Chose Group Channel!");
    }
    else
    {
        _SetChannelClips(1, p, 0);
        sNotice = GameString(181, "Chose Guild Channel!");
    }
    m_iCurrentChannel = iChannel;
    AddMessage(sNotice, kKindNotice);
    return 1;
}

int TCtUiMsgBoard::SelectGeneralChannel()
{
    // The partner field is cleared only after the channel was accepted. Left filled, it would
    // still turn the next line into a whisper.
    if (ChooseChannel(kChannelGeneral))
        _ClearTarget();
    return 1;
}

int TCtUiMsgBoard::SelectGroupChannel()
{
    TCtMe* pMe = _GetMe();
    if (pMe && pMe->GetGroup() != 0 && ChooseChannel(kChannelGroup))
        _ClearTarget();
    return 1;
}

int TCtUiMsgBoard::SelectGuildChannel()
{
    TCtMe* pMe = _GetMe();
    if (pMe && pMe->GetAttr(kGuildAttr) != 0 && ChooseChannel(kChannelGuild))
        _ClearTarget();
    return 1;
}

void TCtUiMsgBoard::_ClearTarget()
{
    if (m_pTargetEdit && !m_pTargetEdit->Text().IsEmpty())
        m_pTargetEdit->Text(GUtString());
}

void TCtUiMsgBoard::SetTargetName(const GUtString& sName)
{
    if (m_pTargetEdit)
        m_pTargetEdit->Text(sName);
}

GUtString TCtUiMsgBoard::GetTargetName() const
{
    return m_pTargetEdit ? m_pTargetEdit->Text() : GUtString();
}

// Moves a known entry to the front instead of storing it twice. From A B C D E, adding C gives C A
// B D E, and adding F after that gives F C A B D. The entry must not be a reference into the same
// deque, because the erase would invalidate it.
void TCtUiMsgBoard::_AddHistory(std::deque<GUtString>& history, int& riCursor, const GUtString& sEntry)
{
    for (auto it = history.begin(); it != history.end(); ++it)
        if (*it == sEntry)
        {
            history.erase(it);
            break;
        }
    history.push_front(sEntry);
    // Puts the cursor back on the newest entry, so the next recall starts with what was just
    // added.
    riCursor = 0;
    if (history.size() > kHistorySize)
        history.pop_back();
}

void TCtUiMsgBoard::AddTargetHistory(const GUtString& sName)
{
    _AddHistory(*m_pTargetHistory, m_iTargetHistoryIndex, sName);
}

void TCtUiMsgBoard::AddTextHistory(const GUtString& sLine)
{
    _AddHistory(*m_pTextHistory, m_iTextHistoryIndex, sLine);
}

// Shows the entry at the cursor, then steps on. With partners A and B, repeated calls give A, B,
// A. After a whisper the cursor is 0, so the first call brings back the partner just written to.
BOOL TCtUiMsgBoard::_NextTargetIntoEdit()
{
    const int n = (int)m_pTargetHistory->size();
    if (m_iTargetHistoryIndex >= n || m_iTargetHistoryIndex < 0)
        m_iTargetHistoryIndex = 0;
    const BOOL bFound = m_iTargetHistoryIndex < n;
    if (bFound && m_pTargetEdit)
        m_pTargetEdit->Text((*m_pTargetHistory)[m_iTargetHistoryIndex]);
    ++m_iTargetHistoryIndex;
    return bFound;
}

// ---------------------------------------------------------------------------------------------------------
// Input.

BOOL TCtUiMsgBoard::IsInputView(const GUiView* pView) const
{
    // The null test matters on a board without widgets, where a null view would otherwise equal
    // the null inputs.
    return pView && (pView == m_pEdit || pView == m_pTargetEdit);
}

void TCtUiMsgBoard::FocusInput()
{
    if (m_pEdit)
        GUiSystem::Focus(m_pEdit);
}

BOOL TCtUiMsgBoard::IsEditHaveWord() const
{
    return m_pEdit && m_pEdit->Text().Length() > 0;
}

// Returns 1 for a key the board used and 0 for one it leaves alone. The cases below use m_pEdit
// freely, relying on the check at the top.
int TCtUiMsgBoard::OnKeyDown(BYTE uKey)
{
    if (!m_pEdit)
        return 0;
    GUiView* pFocus = GUiSystem::Focus();
    const BOOL bCtrl = GUiSystem::IsKeyDown(kKeyCtrl);
    switch (uKey)
    {
    case kKeyEnter:
    {
        // Enter opens the input when nothing has focus, and on an empty line it gives the focus up
        // again. With focus elsewhere, the partner field included, the key is left alone.
        if (!pFocus)
        {
            FocusInput();
            return 1;
        }
        if (pFocus != m_pEdit)
            return 0;
        const GUtString sLine = m_pEdit->Text();
        if (sLine.IsEmpty())
        {
            GUiSystem::Focus(nullptr);
            return 1;
        }
        // Stored before the line is parsed or filtered, so commands and refused lines can be
        // recalled too, exactly as they were typed.
        AddTextHistory(sLine);
        if (sLine.c_str()[0] == '/')
        {
            _ParseCommand(sLine);
            m_pEdit->Text(GUtString());
            GUiSystem::Focus(nullptr);
            return 1;
        }
        // Unlike a command, a chat line leaves the focus in the input, so the player can go on
        // typing.
        _Send(sLine);
        m_pEdit->Text(GUtString());
        return 1;
    }
    case kKeyUp:
    {
        if (!pFocus)
            return 0;
        const int n = (int)m_pTextHistory->size();
        // The cursor steps after showing. With three entries and the cursor at 0, Up shows entries
        // 0, 2, 1, 0, while Down from the same start shows 0, 1, 2, 0.
        if (m_iTextHistoryIndex < 0)
            m_iTextHistoryIndex = n - 1;
        if (m_iTextHistoryIndex >= 0 && m_iTextHistoryIndex < n)
        {
            FocusInput();
            m_pEdit->Text((*m_pTextHistory)[m_iTextHistoryIndex]);
        }
        --m_iTextHistoryIndex;
        return 1;
    }
    case kKeyDown:
    {
        if (!pFocus)
            return 0;
        const int n = (int)m_pTextHistory->size();
        if (m_iTextHistoryIndex >= n)
            m_iTextHistoryIndex = 0;
        if (m_iTextHistoryIndex >= 0 && m_iTextHistoryIndex < n)
        {
            FocusInput();
            m_pEdit->Text((*m_pTextHistory)[m_iTextHistoryIndex]);
        }
        ++m_iTextHistoryIndex;
        return 1;
    }
    case kKeyQ:
    {
        if (!bCtrl)
            return 0;
        // Whisper mode is chosen even with an empty partner history; only the focus change depends
        // on finding a name.
        if (_NextTargetIntoEdit())
            FocusInput();
        ChooseChannel(kChannelNone);
        return 1;
    }
    case kKeyZ:
    {
        if (!bCtrl)
            return 0;
        TCtMe* pMe = _GetMe();
        // Steps to the next channel the player can use. From general, a player with a guild but no
        // group goes 1, then 2, and lands on guild; with neither, 2 becomes 3 and wraps back to
        // general.
        int iNext = m_iCurrentChannel + 1;
        if (iNext == kChannelGroup && (!pMe || pMe->GetGroup() == 0))
            iNext = kChannelGuild;
        if (iNext == kChannelGuild && (!pMe || pMe->GetAttr(kGuildAttr) == 0))
            iNext = 3;
        if (iNext > kChannelGuild)
            iNext = kChannelGeneral;
        for (int i = iNext; i <= kChannelGuild; ++i)
            if (ChooseChannel(i))
                break;
        _ClearTarget();
        return 1;
    }
    case kKeySlash:
        // Acts only while nothing has focus, so a slash can still be typed into an input.
        if (pFocus)
            return 0;
        FocusInput();
        return 1;
    default:
        return 0;
    }
}

GUtString TCtUiMsgBoard::_Filter(const GUtString& sLine) const
{
    return g_pCommonData ? g_pCommonData->m_BadWordFilter.Filter(sLine) : sLine;
}

// Checks run in a fixed order: the chat ban first, then the partner field, then the group or guild
// channel, and general last. Whisper mode with an empty partner field therefore sends to general.
void TCtUiMsgBoard::_Send(const GUtString& sTyped)
{
    TCtMe* pMe = _GetMe();
    if (pMe && pMe->GetAttr(kMuteAttr) > 0)
    {
        AddMessage(GameString(517, MutedText()), kKindNotice);
        return;
    }
    const GUtString sRefused = GameString(1271, "Can't talk in closed channel");
    if (m_pTargetEdit && !m_pTargetEdit->Text().IsEmpty())
    {
        if (!m_pIMSystem)
            return;
        const GUtString sPartner = m_pTargetEdit->Text();
        // The name only picks where the line goes: the server decides who is a game master.
        if (m_pIMSystem->IsGMName(sPartner))
        {
            AddMessage(GameString(529, "Please open icq window from your frined list to talk to GM! thanks!"),
                       kKindNotice);
            return;
        }
        const GUtString sLine = _Filter(sTyped);
        if (!_IsChannelOpen(kSwitchWhisper))
        {
            AddMessage(sRefused, kKindNotice);
            return;
        }
        // Reached only once the whisper row is open, so a refused whisper does not reorder the
        // partner history.
        AddTargetHistory(sPartner);
        m_pIMSystem->SendByName(sPartner, sLine);
        AddMessage(GameString(387, "You tell ") + sPartner + ":" + sLine, kKindWhisper);
        return;
    }
    if (!m_pChatSystem)
        return;
    GUtString sLine = _Filter(sTyped);
    const int iOwn = g_pCommonData ? g_pCommonData->m_iOID : 0;
    if (m_iCurrentChannel == kChannelGroup || m_iCurrentChannel == kChannelGuild)
    {
        // The channel number serves directly as the row of the switch panel. The wire number
        // differs: group is 1 here but 3 on the wire, while guild is 2 in both.
        if (!_IsChannelOpen(m_iCurrentChannel))
        {
            AddMessage(sRefused, kKindNotice);
            return;
        }
        // No copy of the line is added to the board here, unlike the whisper and general branches.
        m_pChatSystem->SendChannelMsg(m_iCurrentChannel == kChannelGroup ? kWireGroup : kWireGuild, sLine, 0, iOwn);
        return;
    }
    // A non-empty player message blocks general chat only; whispers, group and guild lines have
    // already returned above.
    if (pMe && !pMe->GetPlayerMessage().IsEmpty())
    {
        AddMessage(GameString(563, "Can't talk Now"), kKindNotice);
        return;
    }
    if (!_IsChannelOpen(kChannelGeneral))
    {
        AddMessage(sRefused, kKindNotice);
        return;
    }
    m_pChatSystem->SendChannelMsg(kWireGeneral, sLine, 0, iOwn);
    // The filtered text goes to the server, the bubble and the board alike, so the player sees the
    // same words that were sent.
    if (pMe)
        pMe->ShowMsgBubble(sLine);
    AddMessage((g_pCommonData ? g_pCommonData->m_sName : GUtString()) + ":" + sLine, kKindOwnGeneral);
}

// ---------------------------------------------------------------------------------------------------------
// Mouse.

int TCtUiMsgBoard::OnLClick(GUiObject* pChild)
{
    if (!pChild)
        return 0;
    if (pChild == m_pSwitchStyleBtn)
    {
        NextStyle();
        return 1;
    }
    if (pChild == m_pChannelBtn[0])
    {
        SelectGeneralChannel();
        return 0;
    }
    if (pChild == m_pChannelBtn[1])
        return SelectGroupChannel();
    if (pChild == m_pChannelBtn[2])
        return SelectGuildChannel();
    // Shares the partner cursor with Ctrl+Q, so button and key step through the same sequence. The
    // button does not move the focus to the input.
    if (pChild == m_pSelTargetBtn)
    {
        _NextTargetIntoEdit();
        ChooseChannel(kChannelNone);
        return 1;
    }
    if (pChild == m_pSetupChannelBtn)
    {
        auto* pSwitch = m_pUISystem ? dynamic_cast<TCtUiChannelSwitch*>(m_pUISystem->Get(TCTGAMEUISYSTEM_CHANNELSWITCH))
                                    : nullptr;
        if (pSwitch)
        {
            if (pSwitch->IsVisible())
                pSwitch->Visible(FALSE, TRUE);
            else
            {
                const GUiPoint at = GPosition();
                // Opens the panel at the board's lower right corner. With the board at its
                // starting place (1, H - 230) and a size of 404 by 106, that is (405, H - 124).
                pSwitch->ShowAt(at.X() + Width(), at.Y() + Height());
            }
        }
        return 0;
    }
    return 0;
}

int TCtUiMsgBoard::OnLMouseDown(const GUiEvent& e)
{
    // Only the drag area takes the press, so clicks elsewhere on the board reach what lies below.
    if (!InDragArea(GUiSystem::LastMousePosition()))
        return 0;
    return TCtUiBase::OnLMouseDown(e);
}

void TCtUiMsgBoard::OnFocus(BOOL bFocus)
{
    TCtUiBase::OnFocus(bFocus);
    if (bFocus)
        LayerTop();
}

// ---------------------------------------------------------------------------------------------------------
// The stage.

TCtMe* TCtUiMsgBoard::_GetMe()
{
    auto* pUi = dynamic_cast<TCtGameUiSystem*>(m_pUISystem);
    TCtGameStage* pStage = pUi ? pUi->GetGameStage() : nullptr;
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

void TCtUiMsgBoard::_ParseCommand(const GUtString& sLine)
{
    auto* pUi = dynamic_cast<TCtGameUiSystem*>(m_pUISystem);
    TCtGameStage* pStage = pUi ? pUi->GetGameStage() : nullptr;
    // Without a running stage or a client the command is dropped without a notice.
    if (TCtClient* pClient = pStage ? pStage->GetClient() : nullptr)
        pClient->ParseCommand(sLine);
}

BOOL TCtUiMsgBoard::_IsChannelOpen(int i)
{
    auto* pSwitch =
        m_pUISystem ? dynamic_cast<TCtUiChannelSwitch*>(m_pUISystem->Get(TCTGAMEUISYSTEM_CHANNELSWITCH)) : nullptr;
    return pSwitch ? pSwitch->IsChannelOpen(i) : TRUE;
}
