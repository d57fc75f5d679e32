/*
 * Runs the real guild system against recording screens so that a test can check the order of its
 * effects. RecGuildSystem asks GuildTestUi for screens, and GuildTestUi's CreateScreen builds the
 * recording class for the ids the guild system uses. Screens and system write to one GuildLog held
 * by reference, which must outlive them. Some overrides only log, while others log and then call
 * the real screen so that its state stays true. Players, texts, levels and the own id are public
 * fields the test fills before it makes the system act.
 */
#pragma once
// The guild system over recording screens (status, common dialog, the three guild screens, the text
// dialog), test players, texts that read as their numbers and a level table of the test's own; every
// screen call, board line and send lands in one log, and sends are kept as payloads.
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Social/TCtGuildSystem.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Social/TCtUiEnthuGuild.h"
#include "Brookfen/Ui/Social/TCtUiMsgBoard.h"
#include "Brookfen/Ui/Social/TCtUiGuildBulletin.h"
#include "Brookfen/Ui/Social/TCtUiGuildInfo.h"
#include "Brookfen/Ui/Social/TCtUiGuildMember.h"
#include "Brookfen/Ui/Character/TCtUiStatus.h"
#include "Brookfen/Ui/Hud/TCtUiTextDialog.h"
#include "Brookfen/Social/TGdGuildLevelTable.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "support/TestMessages.h"

#include <map>
#include <string>
#include <vector>

namespace qmtest
{
using GuildLog = std::vector<std::string>;

// Closing hides the screen and is recorded.
template <class Base> class GuildRecScreen : public Base
{
  public:
    // For bases that take only the parent. The name starts the close line, so "info" gives "info
    // close".
    GuildRecScreen(GUiView* pParent, GuildLog& log, const char* pName)
        : Base(pParent), m_Log(log), m_sName(pName)
    {
    }
    // For screens whose constructor takes more than the parent.
    template <class... Args>
    GuildRecScreen(GuildLog& log, const char* pName, Args&&... args) : Base(args...), m_Log(log), m_sName(pName)
    {
    }
    // Stands in for the base's own closing, which is not called: the screen is only hidden.
    void OnUiClose() override
    {
        m_Log.push_back(m_sName + " close");
        // The base is a template parameter, so the member has to be reached through this; the bare
        // name would not be looked up in it.
        this->Visible(FALSE, TRUE);
    }

  protected:
    GuildLog& m_Log;
    std::string m_sName;
};

// The real information and member screens, their calls from the guild system recorded.
class GuildRecInfo : public GuildRecScreen<TCtUiGuildInfo>
{
  public:
    using GuildRecScreen::GuildRecScreen;
    // Only logged, so no rows or texts are filled in and the test needs no data for them.
    void RefreshGuildInfo() override { m_Log.push_back("info refresh"); }
    // Logged and passed on, so the real screen's pending flag still follows what the guild system
    // set.
    void SetRefreshPending(bool b) override
    {
        m_Log.push_back("info need " + std::to_string(b ? 1 : 0));
        TCtUiGuildInfo::SetRefreshPending(b);
    }
};

// Splits its calls as the information screen does: the refresh is only logged, the pending flag is
// logged and also set.
class GuildRecBulletin : public GuildRecScreen<TCtUiGuildBulletin>
{
  public:
    using GuildRecScreen::GuildRecScreen;
    void RefreshBulletin() override { m_Log.push_back("bulletin refresh"); }
    void SetRefreshPending(bool b) override
    {
        m_Log.push_back("bulletin need " + std::to_string(b ? 1 : 0));
        TCtUiGuildBulletin::SetRefreshPending(b);
    }
};

class GuildRecMember : public GuildRecScreen<TCtUiGuildMember>
{
  public:
    using GuildRecScreen::GuildRecScreen;
    // Answers with the page the test chose through m_iPage and not with the page the real screen
    // is on.
    int GetPage() const override { return m_iPage; }
    // The argument is not logged, so both kinds of call read "member rows".
    void RefreshMembers(bool) override { m_Log.push_back("member rows"); }
    // Dirty and waiting are logged under different words, "need" and "wait", and both reach the
    // real screen, so later reads of its state agree with the log.
    void SetDirty(bool b) override
    {
        m_Log.push_back("member need " + std::to_string(b ? 1 : 0));
        TCtUiGuildMember::SetDirty(b);
    }
    void SetWaiting(bool b) override
    {
        m_Log.push_back("member wait " + std::to_string(b ? 1 : 0));
        TCtUiGuildMember::SetWaiting(b);
    }
    int m_iPage = 0;
};

class GuildRecStatus : public GuildRecScreen<TCtUiStatus>
{
  public:
    using GuildRecScreen::GuildRecScreen;
    void UpdateGuildInfo(TPrPlayer*) override { m_Log.push_back("status guild"); }
    // The flag is written as its number and not as 0 or 1, so a call with 2 reads "status need 2".
    void SetNeedRefresh(int iFlag) override
    {
        m_Log.push_back("status need " + std::to_string(iFlag));
        TCtUiStatus::SetNeedRefresh(iFlag);
    }
};

// Takes a new question only after cancelling the one it still holds, as the common dialog does.
class GuildRecConfirm : public TCtUiCommonDialog
{
  public:
    GuildRecConfirm(GUiView* p, GuildLog& log) : TCtUiCommonDialog(p), m_Log(log) {}
    void ShowDialog(const GUtString& sText, TCtUiCBInterFace* pRequester, BOOL bCancel, BOOL bModal,
                    const GUiColor& c) override
    {
        // Let go before OnCancel runs, so a callback that comes back here does not cancel the same
        // requester twice. Lines logged by the cancel stand before the new "confirm" line.
        if (TCtUiCBInterFace* pOld = m_pHeld)
        {
            m_pHeld = nullptr;
            pOld->OnCancel();
        }
        m_pHeld = pRequester;
        // Text "#12" with cancel and modal in white reads "confirm #12 cancel modal". A colour
        // other than pure white adds " coloured", without saying which.
        m_Log.push_back("confirm " + std::string(sText.c_str()) + (bCancel ? " cancel" : "") +
                        (bModal ? " modal" : "") +
                        (c.R() == 255 && c.G() == 255 && c.B() == 255 ? "" : " coloured"));
    }
    void Ok()
    {
        // Cleared first so that a question asked from inside OnOK stays held after this returns.
        TCtUiCBInterFace* p = m_pHeld;
        m_pHeld = nullptr;
        if (p)
            p->OnOK();
    }
    void Cancel()
    {
        TCtUiCBInterFace* p = m_pHeld;
        m_pHeld = nullptr;
        if (p)
            p->OnCancel();
    }
    // The requester waiting for an answer, not owned; null when there is none. Public so a test
    // can check whether a question is open.
    TCtUiCBInterFace* m_pHeld = nullptr;

  private:
    GuildLog& m_Log;
};

class GuildRecText : public TCtUiTextDialog
{
  public:
    GuildRecText(GUiView* p, GuildLog& log) : TCtUiTextDialog(p), m_Log(log) {}
    void ShowDialog(const GUtString& sLabel, TCtUiCBInterFace* pRequester, BOOL bModal, const char* pDefault,
                    int iMax) override
    {
        // Unlike the confirm box, a requester already held is replaced without being cancelled.
        // There are no button methods here; a test answers through m_pHeld.
        m_pHeld = pRequester;
        // Label "#5" with a limit of 20, modal and without a default reads "text dialog #5 20
        // modal". For a default only its presence is logged, and an empty string counts as present
        // because only null is tested.
        m_Log.push_back("text dialog " + std::string(sLabel.c_str()) + " " + std::to_string(iMax) +
                        (bModal ? " modal" : "") + (pDefault ? " default" : ""));
    }
    TCtUiCBInterFace* m_pHeld = nullptr;

  private:
    GuildLog& m_Log;
};

class GuildRecBoard : public TCtUiMsgBoard
{
  public:
    GuildRecBoard(GUiView* p, GuildLog& log) : TCtUiMsgBoard(p), m_Log(log) {}
    void AddMessage(const GUtString& sText, int iGroup) override
    {
        // Begins with "msgboard" to stay apart from the "board" lines that
        // RecGuildSystem::_AddMessage writes.
        m_Log.push_back("msgboard " + std::to_string(iGroup) + " " + sText.c_str());
    }

  private:
    GuildLog& m_Log;
};

class GuildRecEnthuList : public TCtUiEnthuGuild
{
  public:
    GuildRecEnthuList(GUiView* p, GuildLog& log) : TCtUiEnthuGuild(800, 600, GUiColor_Purple, TRUE, FALSE, p), m_Log(log)
    {
    }
    // Logs the guild ids in list order before the real screen takes them: guilds 3 and 9 read
    // "enthu list 3 9", and an empty list reads just "enthu list".
    void SetEnthuList(const std::vector<TGdEnthuGuildEntry>& entries) override
    {
        std::string s = "enthu list";
        for (const TGdEnthuGuildEntry& e : entries)
            s += " " + std::to_string(e.m_iGuildID);
        m_Log.push_back(s);
        TCtUiEnthuGuild::SetEnthuList(entries);
    }
    // The base's opening work is not run; the line only shows that the list was brought up.
    void OnUiOpen() override { m_Log.push_back("enthu list shown"); }

  private:
    GuildLog& m_Log;
};

class GuildRecEnthuSetting : public TCtUiEnthuGuildSetting
{
  public:
    GuildRecEnthuSetting(GUiView* p, GuildLog& log)
        : TCtUiEnthuGuildSetting(800, 600, GUiColor_Purple, TRUE, FALSE, p), m_Log(log)
    {
    }
    // Only logged: the real screen does not receive the flag or the text.
    void SetSetting(int iFlag, GUtString sText) override
    {
        m_Log.push_back("enthu setting " + std::to_string(iFlag) + " " + sText.c_str());
    }

  private:
    GuildLog& m_Log;
};

class GuildRecEnthuReply : public TCtUiEnthuGuildReply
{
  public:
    GuildRecEnthuReply(GUiView* p, GuildLog& log)
        : TCtUiEnthuGuildReply(800, 600, GUiColor_Purple, TRUE, FALSE, p), m_Log(log)
    {
    }
    // Name, applicant id and text go into one line and the real screen is not filled.
    void SetRequest(GUtString sName, int iApplicantID, GUtString sText) override
    {
        m_Log.push_back("enthu reply " + std::string(sName.c_str()) + " " + std::to_string(iApplicantID) + " " +
                        sText.c_str());
    }

  private:
    GuildLog& m_Log;
};

class GuildTestUi : public TCtGameUiSystem
{
  public:
    explicit GuildTestUi(GuildLog& log) : TCtGameUiSystem(nullptr, 800, 600), m_Log(log) {}

  protected:
    // Ids the guild system uses get a recording screen with this UI system as parent; other ids
    // fall through to the real creation. A guild screen added without a case here would be a real
    // one and leave nothing in the log.
    TCtUiBase* CreateScreen(int iId, int iWidth, int iHeight) override
    {
        switch (iId)
        {
        case TCtGuildSystem::kStatusScreen:
            // Goes through the constructor that takes the log first, since the status screen wants
            // a colour and two flags ahead of its parent.
            return new GuildRecStatus(m_Log, "status", GUiColor(255, 0, 255), TRUE, TRUE, this);
        case TCtGuildSystem::kCommonDialogScreen:
            return new GuildRecConfirm(this, m_Log);
        case TCtGuildSystem::kGuildInfoScreen:
            return new GuildRecInfo(this, m_Log, "info");
        case TCtGuildSystem::kGuildMemberScreen:
            return new GuildRecMember(this, m_Log, "member");
        case TCtGuildSystem::kGuildBulletinScreen:
            return new GuildRecBulletin(this, m_Log, "bulletin");
        case TCtGuildSystem::kTextDialogScreen:
            return new GuildRecText(this, m_Log);
        case TCtGuildSystem::kMsgBoardScreen:
            return new GuildRecBoard(this, m_Log);
        case TCtGuildSystem::kEnthuListScreen:
            return new GuildRecEnthuList(this, m_Log);
        case TCtGuildSystem::kEnthuSettingScreen:
            return new GuildRecEnthuSetting(this, m_Log);
        case TCtGuildSystem::kEnthuReplyScreen:
            return new GuildRecEnthuReply(this, m_Log);
        default:
            return TCtGameUiSystem::CreateScreen(iId, iWidth, iHeight);
        }
    }

  private:
    GuildLog& m_Log;
};

// The system over the test's screens, players, texts and level table; sends are kept as payloads.
class RecGuildSystem : public TCtGuildSystem
{
  public:
    RecGuildSystem(GDsApp* pApp, TCtGameUiSystem* pUI, GuildLog& log)
        : TCtGuildSystem(pApp), m_pUI(pUI), m_Log(log)
    {
    }

    // Neither this player nor those in m_Players are owned. _GetPlayer searches the map alone, so
    // a test that needs the own player found by id must enter it there too.
    TPrPlayer* m_pMe = nullptr;
    std::map<int, TPrPlayer*> m_Players;
    std::map<int, std::string> m_Texts;
    TGdGuildLevelTable m_Levels;
    // Payloads in send order; the entry at index n belongs to the log's "send" line number n,
    // counted from 0.
    std::vector<std::vector<unsigned char>> m_Sent;
    int m_iOwn = 0;

  protected:
    TCtUiBase* _GetScreen(int iID) override { return m_pUI->Get(iID); }
    void _AddMessage(const GUtString& sText, int iColour) override
    {
        m_Log.push_back("board " + std::to_string(iColour) + " " + sText.c_str());
    }
    // Every text reads as its number, unless the test gives the table's text.
    GUtString _GameString(int iID, const char*) override
    {
        auto it = m_Texts.find(iID);
        // Id 40 reads "#40" unless m_Texts has an entry for it. An entry with empty text counts as
        // given and does not fall back to the number.
        return GUtString(it != m_Texts.end() ? it->second.c_str() : ("#" + std::to_string(iID)).c_str());
    }
    // The bytes go to m_Sent and the type number to the log, so a test can place a send among the
    // screen calls. It reports success each time.
    BOOL _Send(GUtMsg* pMsg) override
    {
        m_Sent.push_back(WriteLinkPayload(*pMsg));
        m_Log.push_back("send " + std::to_string(pMsg->GetTypeID()));
        return TRUE;
    }
    TPrPlayer* _GetMe() override { return m_pMe; }
    TPrPlayer* _GetPlayer(int iOID) override
    {
        auto it = m_Players.find(iOID);
        return it != m_Players.end() ? it->second : nullptr;
    }
    int _OwnOID() override { return m_iOwn; }
    void _SetWhisperTarget(TCtUiBase*, const GUtString& sName) override
    {
        m_Log.push_back("whisper " + std::string(sName.c_str()));
    }
    const TGdGuildLevelTableEntry* _GetLevelEntry(int iLevel) override
    {
        // A level without an entry comes back as null, which the cast leaves null.
        return static_cast<const TGdGuildLevelTableEntry*>(m_Levels.FindEntry(iLevel));
    }

  private:
    TCtGameUiSystem* m_pUI;
    GuildLog& m_Log;
};

} // namespace qmtest
