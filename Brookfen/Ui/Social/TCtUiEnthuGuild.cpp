/*
 * Builds the mentor-brigade windows and turns their clicks into calls on the guild system. The
 * list copies the received brigades into its rows; its join button hands the selected row's names
 * and IDs to the application window, which sends the IDs with the typed message. The settings
 * window is filled with a flag and a comment and sends both back on OK, and the answer window
 * reports acceptance or refusal of one applicant. A window appears through its setter or, for the
 * list, through OnUiOpen.
 */
#include "Brookfen/Ui/Social/TCtUiEnthuGuild.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Social/TCtGuildSystem.h"
#include "Brookfen/Ui/Social/TCtGuildTabs.h"
#include "Brookfen/Ui/Social/TCtUiMsgBoard.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckedFormat.h"

namespace
{
enum
{
    kMsgBoardScreen = 5,
    // These three have to equal kScreenID of the request, setting and reply classes, because the
    // list looks those windows up by number.
    kRequestScreen = 108,
    kSettingScreen = 109,
    kReplyScreen = 110,
    kRowHeight = 16,
    // The formatted lines hold names and texts from the network: cut, never overflowed.
    kMaxLineBytes = 255,
};

// Idle frame 0, mouse-in 1, mouse-in-checked and pressed 2.
void FrameRows(GUiView* p)
{
    p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 2, 0.0f);
    p->SetImageSequence(GUiObject_ST_L_MOUSE_DOWN, 0, 2, 0.0f);
}

GUtString Text(int iID, const char* pUtf8Default)
{
    return GameString(iID, pUtf8Default);
}

// A table text with its conversions checked against the arguments; the built-in text otherwise.
template <class... Args> GUtString Formatted(int iID, const char* pUtf8Default, const Args&... args)
{
    const GUtString sDefault = SystemText(pUtf8Default);
    // The arguments go in as raw char pointers, so each needs c_str() and a %s. A percent sign
    // inside a name stays plain text, as names are never part of the format.
    return GUtCheckedFormat(GameString(iID, sDefault.c_str()).c_str(), sDefault.c_str(), kMaxLineBytes,
                            args.c_str()...);
}

// Can be null. The send buttons test for that and then leave their window open, so a typed message
// or comment is not lost.
TCtGuildSystem* Guilds()
{
    return TCtGuildTabs::GuildSystem();
}

// Does nothing when the screen found is null or of another type, as dynamic_cast then gives null.
// The calling window stays open.
void SetWhisperTarget(const TCtUiBase& from, const GUtString& sName)
{
    if (auto* pBoard = dynamic_cast<TCtUiMsgBoard*>(TCtGuildTabs::Screen(from, kMsgBoardScreen)))
        pBoard->SetTargetName(sName);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// The common frame.

TCtUiEnthuFrame::TCtUiEnthuFrame(int iScreenW, int iScreenH, int iW, int iH, const GUiColor& colorKey,
                                 BOOL bUseColorKey, BOOL bVisible, GUiView* pParent, const char* pBack0,
                                 const char* pBack1, const GUtString& sTitle)
    : TCtUiBase((iScreenW - iW) / 2, (iScreenH - iH) / 2, iW, iH, GUtString(), colorKey, bUseColorKey, bVisible,
                pParent, TRUE),
      m_BodyFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_White, FALSE, FALSE)
{
    WindowMovable(TRUE);
    SetDragArea(GUiRect(0, 0, Width(), 20));
    CanBeCloseByESC(true);
    for (int i = 0; i < 2; ++i)
    {
        auto* p = new GUiView(0, 0, Width(), Height(), this);
        p->SetImage(GUtString(i == 0 ? pBack0 : pBack1));
        p->BackgroundColor(GUiColor_Purple);
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->SetLayerOffset(GetLayerOffset() + 1 + i);
        if (i == 0)
            p->SetOpaque(0.8f);
        p->Create();
        m_Owned.push_back(p);
    }
    // Placed from the right edge, so it fits each window width: 440 puts it at x = 404 to 420, 270
    // at 234 to 250.
    m_pClose = new GUiTouch(Width() - 36, 2, 16, 16, this);
    m_pClose->SetImage(GUtString("uicmcl00"));
    m_pClose->SetImageColorKey(GUiColor_Purple, TRUE);
    FrameRows(m_pClose);
    m_pClose->SetLayerOffset(GetLayerOffset() + 2);
    m_pClose->Create();
    m_Owned.push_back(m_pClose);
    const GUiFont titleFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Black, GUiColor_White, FALSE, FALSE);
    m_Owned.push_back(TCtGuildTabs::Text(this, 20, 3, 100, 16, sTitle, GUiText::ALIGN_LEFT, titleFont, 2));
}

// Deletes the widgets in reverse order of creation. This happens in the destructor body, while
// their parent window and the body font still exist. The widget pointers in the derived classes
// must not be deleted as well.
TCtUiEnthuFrame::~TCtUiEnthuFrame()
{
    for (auto it = m_Owned.rbegin(); it != m_Owned.rend(); ++it)
        delete *it;
    m_Owned.clear();
}

GUiText* TCtUiEnthuFrame::_Text(int x, int y, int w, const GUtString& s, int iLayerAdd)
{
    GUiText* p = TCtGuildTabs::Text(this, x, y, w, 16, s, GUiText::ALIGN_LEFT, m_BodyFont, iLayerAdd);
    m_Owned.push_back(p);
    return p;
}

GUiTouch* TCtUiEnthuFrame::_Button(int x, int y, int w, const char* pImage, const GUtString& sCaption)
{
    auto* p = new GUiTouch(x, y, w, 18, this, sCaption, GUiText::ALIGN_CENTER);
    p->SetImage(GUtString(pImage));
    p->BackgroundColor(GUiColor_Purple);
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    p->Font(m_BodyFont);
    p->BorderHeight(3);
    FrameRows(p);
    p->SetLayerOffset(GetLayerOffset() + 2);
    p->Create();
    m_Owned.push_back(p);
    return p;
}

// Position and size are fixed, which suits one edit per window. The limit counts bytes, not
// characters: 40 bytes hold 20 two-byte characters.
GUiIMEEdit* TCtUiEnthuFrame::_Edit(int iMaxBytes)
{
    auto* p = new GUiIMEEdit(18, 70, 230, 16, this, GUtString(), GUiText::ALIGN_LEFT, m_BodyFont, FALSE);
    p->BackgroundColor(GUiColor_Purple);
    p->BGFocusColor(GUiColor_Purple);
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    p->MaxStringByte(iMaxBytes);
    p->IndicatorColor(GUiColor_White);
    p->SetLayerOffset(GetLayerOffset() + 3);
    p->Create();
    m_Owned.push_back(p);
    return p;
}

TCtUiBase* TCtUiEnthuFrame::_Screen(int iID) const
{
    return TCtGuildTabs::Screen(*this, iID);
}

// Has to be the last call of a screen's constructor: hiding recurses into the children, so a
// widget created afterwards would not be covered.
void TCtUiEnthuFrame::_Done()
{
    Visible(FALSE, TRUE);
}

void TCtUiEnthuFrame::OnUiClose()
{
    Visible(FALSE, TRUE);
}

// ---------------------------------------------------------------------------------------------------------
// The brigade list.

TCtUiEnthuGuild::TCtUiEnthuGuild(int iScreenW, int iScreenH, const GUiColor& colorKey, BOOL bUseColorKey,
                                 BOOL bVisible, GUiView* pParent)
    : TCtUiEnthuFrame(iScreenW, iScreenH, kWidth, kHeight, colorKey, bUseColorKey, bVisible, pParent, "uigss00",
                      "uigss01", Text(1952, "熱心指導師団")),
      m_SelectedFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Yellow, GUiColor_Black, FALSE, FALSE)
{
    _Text(19, 22, 90, Text(1953, "師団名"));
    _Text(200, 22, 222, Text(1954, "ひと言コメント"));
    _Text(115, 22, 85, Text(1955, "師団長名"));
    m_pJoin = _Button(130, 172, 130, "uiwidebutton", Text(1956, "加入申請"));
    m_pTalk = _Button(280, 172, 130, "uiwidebutton", Text(1957, "師団長と会話"));
    for (int i = 0; i < kRows; ++i)
    {
        const int y = 42 + kRowHeight * i;
        m_apName[i] = _Text(19, y, 90, GUtString(), 3);
        m_apComment[i] = _Text(200, y, 212, GUtString(), 3);
        m_apLeader[i] = _Text(115, y, 85, GUtString(), 3);
        for (GUiText* p : {m_apName[i], m_apComment[i], m_apLeader[i]})
            p->Enable(TRUE, FALSE);
    }
    _Done();
}

TCtUiEnthuGuild::~TCtUiEnthuGuild() = default;

GUtString TCtUiEnthuGuild::UiName()
{
    return GUtString("UiEnthuGuild");
}

// Replaces the whole list. The rows are blanked first, since a shorter list would leave old names
// below it: going from five entries to two, rows 2 to 4 need clearing.
void TCtUiEnthuGuild::SetEnthuList(const std::vector<TGdEnthuGuildEntry>& entries)
{
    m_vecEnthuList = entries;
    for (int i = 0; i < kRows; ++i)
        for (GUiText* p : {m_apName[i], m_apComment[i], m_apLeader[i]})
            p->Text(GUtString());
    // Entries past the eighth stay in the vector but get no row. Row j shows entry j; OnLClick
    // relies on this when it takes names from the cells and IDs from the vector.
    for (int j = 0; j < kRows && j < (int)m_vecEnthuList.size(); ++j)
    {
        const TGdEnthuGuildEntry& e = m_vecEnthuList[(size_t)j];
        m_apName[j]->Text(e.m_sText[kGuildName]);
        m_apLeader[j]->Text(e.m_sText[kLeaderName]);
        m_apComment[j]->Text(e.m_sText[kComment]);
    }
    // Row 0 is preselected even for an empty list; _HasSelection then still says no, because 0 is
    // not below a size of 0.
    m_iSelectIndex = 0;
    RefreshSelection();
}

// Sets the font of all 24 cells each time, so the former row loses its highlight without being
// remembered.
void TCtUiEnthuGuild::RefreshSelection()
{
    for (int i = 0; i < kRows; ++i)
        for (GUiText* p : {m_apName[i], m_apComment[i], m_apLeader[i]})
            p->Font(i == m_iSelectIndex ? m_SelectedFont : m_BodyFont);
}

// Both upper bounds matter: kRows guards the cell arrays, the vector size the entries. With three
// brigades a click on row 5 highlights it, but 5 is not below 3, so it counts as no selection.
bool TCtUiEnthuGuild::_HasSelection() const
{
    return m_iSelectIndex >= 0 && m_iSelectIndex < kRows && m_iSelectIndex < (int)m_vecEnthuList.size();
}

// The close box and the row cells come before the selection test, so they work with an empty list
// too; the join and talk buttons come after it and need a valid entry.
int TCtUiEnthuGuild::OnLClick(GUiObject* pChild)
{
    if (pChild == m_pClose)
    {
        CloseUi();
        return 1;
    }
    for (int i = 0; i < kRows; ++i)
        if (pChild == m_apName[i] || pChild == m_apComment[i])
        {
            m_iSelectIndex = i;
            RefreshSelection();
            return 1;
        }
    // An empty list or an empty row names no brigade: nothing to apply to or talk with.
    if (!_HasSelection())
        return 1;
    const TGdEnthuGuildEntry& e = m_vecEnthuList[(size_t)m_iSelectIndex];
    if (pChild == m_pJoin)
    {
        if (auto* pRequest = dynamic_cast<TCtUiEnthuGuildRequest*>(_Screen(kRequestScreen)))
        {
            // The application window gets its target and shows itself before the list closes. If
            // the lookup or the cast gives null, the list stays open.
            pRequest->SetTarget(m_apName[m_iSelectIndex]->Text(), m_apLeader[m_iSelectIndex]->Text(),
                                (uint32_t)e.m_iGuildID, e.m_iLeaderID);
            CloseUi();
        }
    }
    else if (pChild == m_pTalk)
        SetWhisperTarget(*this, m_apLeader[m_iSelectIndex]->Text());
    return 1;
}

void TCtUiEnthuGuild::OnUiOpen()
{
    // The loop closes the list's own screen too, so Visible(TRUE) has to follow it. The casts give
    // the braced list one element type; kScreenID and the other constants belong to different
    // enums.
    for (int iID : {(int)kScreenID, (int)kRequestScreen, (int)kSettingScreen, (int)kReplyScreen})
        if (TCtUiBase* p = _Screen(iID))
            p->CloseUi();
    Visible(TRUE, TRUE);
}

// ---------------------------------------------------------------------------------------------------------
// The application.

TCtUiEnthuGuildRequest::TCtUiEnthuGuildRequest(int iScreenW, int iScreenH, const GUiColor& colorKey,
                                               BOOL bUseColorKey, BOOL bVisible, GUiView* pParent)
    : TCtUiEnthuFrame(iScreenW, iScreenH, kWidth, kHeight, colorKey, bUseColorKey, bVisible, pParent, "uigss02",
                      "uigss03", Text(1958, "師団申請"))
{
    m_pAddressee = _Text(18, 32, 250, GUtString());
    _Text(18, 50, 250, Text(1959, "送るメッセージを入力してください。"));
    m_pMessage = _Edit(kMessageBytes);
    m_pApply = _Button(84, 91, 80, "uicashbucl00", Text(1960, "申請"));
    m_pCancel = _Button(176, 91, 80, "uicashbucl00", Text(240, "キャンセル"));
    _Done();
}

GUtString TCtUiEnthuGuildRequest::UiName()
{
    return GUtString("TCtUiEnthuGuildRequest");
}

void TCtUiEnthuGuildRequest::SetTarget(const GUtString& sGuildName, const GUtString& sLeaderName, uint32_t uGuildID,
                                       int iLeaderID)
{
    m_pAddressee->Text(Formatted(1962, "師団「%s」の　%s　さんに", sGuildName, sLeaderName));
    // Refills the edit on each call, so text typed for an earlier brigade is not sent to this one.
    m_pMessage->Text(Text(1963, "師団に入れてください。"));
    m_iGuildID = uGuildID;
    m_iLeaderID = iLeaderID;
    m_sLeaderName = sLeaderName;
    Visible(TRUE, TRUE);
}

int TCtUiEnthuGuildRequest::OnLClick(GUiObject* pChild)
{
    if (pChild == m_pClose || pChild == m_pCancel)
        CloseUi();
    else if (pChild == m_pApply)
    {
        if (TCtGuildSystem* pGuilds = Guilds())
        {
            // Sends the IDs stored by SetTarget, which therefore has to run first; until then both
            // are 0. The message is read at the moment of the click.
            pGuilds->EnthuJoinRequest((int)m_iGuildID, m_iLeaderID, m_pMessage->Text());
            CloseUi();
        }
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------------------
// The leader's settings.

TCtUiEnthuGuildSetting::TCtUiEnthuGuildSetting(int iScreenW, int iScreenH, const GUiColor& colorKey,
                                               BOOL bUseColorKey, BOOL bVisible, GUiView* pParent)
    : TCtUiEnthuFrame(iScreenW, iScreenH, kWidth, kHeight, colorKey, bUseColorKey, bVisible, pParent, "uigss02",
                      "uigss03", Text(1964, "熱心師団設定"))
{
    _Text(26, 28, 250, Text(1965, "熱心師団の設定"));
    _Text(155, 28, 250, GameString(1283, "ON"));
    _Text(207, 28, 250, GameString(1284, "OFF"));
    _Text(18, 50, 250, Text(1966, "ひと言コメントを入力してください。"));
    // Makes one 12 by 12 mark and adds it to m_Owned itself, as no frame helper does it here.
    // Frame 1 means chosen, frame 0 not.
    auto mark = [this](int x, int iFrame) {
        auto* p = new GUiView(x, 28, 12, 12, this);
        p->SetImage(GUtString("uipigp00"));
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->SetLayerOffset(GetLayerOffset() + 2);
        p->Create();
        p->ImageClip(0, 0, iFrame);
        m_Owned.push_back(p);
        return p;
    };
    // Starts with OFF chosen, in step with m_bEnthuOn = 0.
    m_pOnMark = mark(134, 0);
    m_pOffMark = mark(184, 1);
    m_pComment = _Edit(kCommentBytes);
    m_pOk = _Button(84, 91, 80, "uicashbucl00", GameString(239, "OK"));
    m_pCancel = _Button(176, 91, 80, "uicashbucl00", Text(240, "キャンセル"));
    _Done();
}

GUtString TCtUiEnthuGuildSetting::UiName()
{
    return GUtString("TCtUiEnthuGuildSetting");
}

// Changes the flag and both marks together, which keeps the marks opposite: true gives frames 1
// and 0, false 0 and 1. Nothing is sent before OK.
void TCtUiEnthuGuildSetting::_Mark(bool bOn)
{
    m_bEnthuOn = bOn ? 1 : 0;
    m_pOnMark->ImageClip(0, 0, bOn ? 1 : 0);
    m_pOffMark->ImageClip(0, 0, bOn ? 0 : 1);
}

// A nonzero flag counts as on, so 2 is stored and later sent as 1. Overwriting both fields also
// drops edits left from a cancelled visit.
void TCtUiEnthuGuildSetting::SetSetting(int iFlag, GUtString sComment)
{
    _Mark(iFlag != 0);
    m_pComment->Text(sComment);
    Visible(TRUE, TRUE);
}

int TCtUiEnthuGuildSetting::OnLClick(GUiObject* pChild)
{
    if (pChild == m_pClose || pChild == m_pCancel)
        CloseUi();
    else if (pChild == m_pOnMark)
        _Mark(true);
    else if (pChild == m_pOffMark)
        _Mark(false);
    else if (pChild == m_pOk)
    {
        if (TCtGuildSystem* pGuilds = Guilds())
        {
            pGuilds->EnthuSetting(m_bEnthuOn, m_pComment->Text());
            CloseUi();
        }
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------------------
// The leader's answer.

TCtUiEnthuGuildReply::TCtUiEnthuGuildReply(int iScreenW, int iScreenH, const GUiColor& colorKey, BOOL bUseColorKey,
                                           BOOL bVisible, GUiView* pParent)
    : TCtUiEnthuFrame(iScreenW, iScreenH, kWidth, kHeight, colorKey, bUseColorKey, bVisible, pParent, "uigss04",
                      "uigss05", Text(1967, "熱心師団返信"))
{
    m_pOk = _Button(115, 89, 80, "uicashbucl00", GameString(1970, "OK"));
    m_pCancel = _Button(205, 89, 80, "uicashbucl00", Text(1971, "キャンセル"));
    m_pPM = _Button(25, 89, 80, "uicashbucl00", GameString(1972, "PM"));
    m_pApplication = _Text(13, 27, 297, GUtString());
    m_pMessage = _Text(13, 49, 297, GUtString());
    _Done();
}

GUtString TCtUiEnthuGuildReply::UiName()
{
    return GUtString("TCtUiEnthuGuildReply");
}

void TCtUiEnthuGuildReply::SetRequest(GUtString sName, int iRequesterID, GUtString sMessage)
{
    m_pApplication->Text(Formatted(1969, "「%s」さんから師団申請が届きました。", sName));
    m_pMessage->Text(Formatted(1968, "Msg:%s", sMessage));
    // Holds one application at a time: a further call replaces ID and name together, so answer and
    // PM go to the person now shown.
    m_iRequesterID = iRequesterID;
    m_sRequesterName = sName;
    Visible(TRUE, TRUE);
}

// The PM button only sets the chat target and leaves the window open, so the application can still
// be answered.
int TCtUiEnthuGuildReply::OnLClick(GUiObject* pChild)
{
    if (pChild == m_pOk || pChild == m_pCancel || pChild == m_pClose)
    {
        // The close box refuses as Cancel does; ESC closes without an answer.
        if (TCtGuildSystem* pGuilds = Guilds())
        {
            // OK sends 1, Cancel and the close box 0. The window closes only after the answer is
            // handed over; without a guild system it stays open.
            pGuilds->EnthuJoinReply(pChild == m_pOk ? 1 : 0, m_iRequesterID);
            CloseUi();
        }
    }
    else if (pChild == m_pPM)
        SetWhisperTarget(*this, m_sRequesterName);
    return 1;
}
