// The game stage's keys and mouse: what no screen takes ends here. The stage keeps its shortcuts (screens,
// the chat board, emotion hot keys, poses, screenshots) and passes the rest to the 3D control.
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
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/Utility/GUtFileFinder.h"
#include "KLib/Utility/GUtFilePath.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTimer.h"
#include "Platform/PfFile.h"

#include <ctime>

namespace
{
// These are Windows virtual key codes. Letters and digits have the same codes as their capital
// ASCII characters, which is why the handlers compare directly with 'B' or '0'. F1 to F12 are
// consecutive, and the shortcut bar relies on that.
enum
{
    kKeyShift = 0x10,
    kKeyCtrl = 0x11,
    kKeyAlt = 0x12,
    kKeyEsc = 0x1B,
    kKeySpace = 0x20,
    kKeyPageUp = 0x21,
    kKeyPageDown = 0x22,
    kKeyEnd = 0x23,
    kKeyHome = 0x24,
    kKeyLeft = 0x25,
    kKeyRight = 0x27,
    kKeyInsert = 0x2D,
    kKeyF1 = 0x70,
    kKeyF12 = 0x7B,
    // Screens without a name in the screen table.
    kScreenPayMenu = 106,
    kScreenLoginBonus = 113,
    kScreenGroupRecruit = 93,
    kScreenLimitGauge = 99,
    // Numbered shots of one second: the name with "_1" up to this.
    kMaxShotNumber = 9999,
};

// Modifiers are not part of the key argument, so handlers ask here for the state of Shift, Ctrl
// and Alt while they handle another key.
BOOL Down(int iKey)
{
    return GUiSystem::IsKeyDown(static_cast<BYTE>(iKey)) ? TRUE : FALSE;
}

// Gives null without a UI system, without a screen at that id, or when the screen there is of
// another class, so one test of the result covers all three cases.
template <class T> T* ScreenAs(TCtGameUiSystem* pUi, int iId)
{
    return pUi ? dynamic_cast<T*>(pUi->Get(iId)) : nullptr;
}

void Switch(TCtGameUiSystem* pUi, int iId)
{
    if (TCtUiBase* pScreen = pUi ? pUi->Get(iId) : nullptr)
        pScreen->UIOnOffSwitch();
}

// Picks between ShowUi and CloseUi by the present visibility, whereas Switch leaves that decision
// to the screen's own UIOnOffSwitch.
void ShowOrClose(TCtGameUiSystem* pUi, int iId)
{
    TCtUiBase* pScreen = pUi ? pUi->Get(iId) : nullptr;
    if (!pScreen)
        return;
    if (pScreen->IsVisible())
        pScreen->CloseUi();
    else
        pScreen->ShowUi();
}

// Calls OnShow directly with the opposite of the present visibility, without going through ShowUi
// or CloseUi.
void FlipVisible(TCtGameUiSystem* pUi, int iId)
{
    if (TCtUiBase* pScreen = pUi ? pUi->Get(iId) : nullptr)
        pScreen->OnShow(pScreen->IsVisible() ? FALSE : TRUE);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Keys.

int TCtGameStage::OnKeyDown(int iKeyArg)
{
    // Only the low byte names the key; higher bits are dropped. The result is 1 when the stage has
    // used up the key and 0 when it has not, which includes keys handed to the 3D control. The
    // order of the tests below matters: keys that work while typing, then the focus check, then
    // Ctrl, then digits, then single keys.
    const int iKey = iKeyArg & 0xFF;
    TCtUiMsgBoard* pBoard = m_pUISystem ? m_pUISystem->GetMessageBoard() : nullptr;

    // The chat board's and the shortcut bar's keys work also while a text field is edited.
    switch (iKey)
    {
    case kKeyPageDown:
        if (pBoard)
            pBoard->NextPage();
        return 1;
    case kKeyPageUp:
        if (pBoard)
            pBoard->PrePage();
        return 1;
    case kKeyInsert:
        if (pBoard)
            pBoard->NextStyle();
        return 1;
    default:
        break;
    }
    // F1 gives slot 0 and F12 gives slot 11. The key counts as used even when the bar is absent.
    if (iKey >= kKeyF1 && iKey <= kKeyF12)
    {
        if (TCtUiShortcut* pBar = ScreenAs<TCtUiShortcut>(m_pUISystem, TCTGAMEUISYSTEM_SHORTCUT))
            pBar->UseShortcut(iKey - kKeyF1);
        return 1;
    }

    // Every path in this block returns, so while a view has the focus no letter or digit shortcut
    // runs and the 3D control hears no key press.
    if (GUiView* pFocus = GUiSystem::Focus())
    {
        // Escape only drops the focus here. Closing a screen takes a second press, which then
        // reaches _OnEscape.
        if (iKey == kKeyEsc)
        {
            GUiSystem::Focus(nullptr);
            return 1;
        }
        if (iKey == kKeyEnd && Down(kKeyAlt))
        {
            _FlipOwnBars();
            return 1;
        }
        // Ctrl combinations are used up during text input, so Ctrl+P takes no screenshot and Ctrl
        // with a digit plays no emotion.
        if (Down(kKeyCtrl))
            return 1;
        return _IsInputOfTextScreen(pFocus) ? 1 : 0;
    }

    // Tested before the digits, so that Ctrl+1 reaches the emotion hot keys and not the shortcut
    // tabs. Letter shortcuts below do not fire with Ctrl held either.
    if (Down(kKeyCtrl))
        return _OnCtrlKey(iKey);

    if (iKey >= '0' && iKey <= '9')
        return _OnDigitKey(iKey);

    const BOOL bAlt = Down(kKeyAlt);
    switch (iKey)
    {
    // End alone leaves the switch and goes to the 3D control; only Alt+End is the stage's.
    case kKeyEnd:
        if (bAlt)
        {
            _FlipOwnBars();
            return 1;
        }
        break;
    case kKeyEsc:
        _OnEscape();
        return 1;
    // The names stay up until OnKeyUp sees the release of Space or Shift.
    case kKeySpace:
    case kKeyShift:
        if (TCtUiDeskView* pDesk = ScreenAs<TCtUiDeskView>(m_pUISystem, TCTGAMEUISYSTEM_DESKVIEW))
            pDesk->ShowItemNames();
        return 1;
    // The three numbers are the pose for a first press, the state from which a second press
    // counts, and the pose for that second press.
    case 'B':
        return _OnPoseKey(iKey, 40, 41, 42);
    case 'N':
        return _OnPoseKey(iKey, 43, 44, 45);
    case 'V':
        return _OnPoseKey(iKey, 37, 38, 39);
    case 'C':
        if (bAlt)
            FlipVisible(m_pUISystem, TCTGAMEUISYSTEM_SEARCH_OLDPLAYER);
        else if (m_pPlayerSystem)
            m_pPlayerSystem->AskRobotSwitch();
        return 1;
    case 'E':
        Switch(m_pUISystem, TCTGAMEUISYSTEM_FASHION);
        return 1;
    case 'F':
        Switch(m_pUISystem, TCTGAMEUISYSTEM_FRIENDLIST);
        return 1;
    case 'G':
        Switch(m_pUISystem, TCTGAMEUISYSTEM_GUILD_INFO);
        return 1;
    case 'H':
        Switch(m_pUISystem, kScreenPayMenu);
        return 1;
    case 'I':
        if (TCtUiItem* pItem = ScreenAs<TCtUiItem>(m_pUISystem, TCTGAMEUISYSTEM_ITEM))
            pItem->BackpackOnOffSwitch();
        return 1;
    case 'J':
        Switch(m_pUISystem, kScreenLoginBonus);
        return 1;
    case 'K':
        Switch(m_pUISystem, TCTGAMEUISYSTEM_SKILL);
        return 1;
    case 'L':
        if (bAlt)
        {
            FlipVisible(m_pUISystem, TCTGAMEUISYSTEM_TALKBOARD);
            return 1;
        }
        Switch(m_pUISystem, kScreenGroupRecruit);
        break;
    case 'M':
        if (bAlt)
        {
            if (TCtUiGPSCaption* pCaption = ScreenAs<TCtUiGPSCaption>(m_pUISystem, TCTGAMEUISYSTEM_GPSCAPTION))
                pCaption->GPSMapOnOffSwitch();
        }
        else
            Switch(m_pUISystem, TCTGAMEUISYSTEM_MAP);
        return 1;
    case 'O':
        ShowOrClose(m_pUISystem, TCTGAMEUISYSTEM_EMEDITOR);
        return 1;
    case 'P':
        Switch(m_pUISystem, TCTGAMEUISYSTEM_GROUP);
        return 1;
    case 'Q':
        ShowOrClose(m_pUISystem, TCTGAMEUISYSTEM_QUESTLOG);
        return 1;
    case 'R':
        _OnStatusKey(0);
        return 1;
    case 'T':
        _OnStatusKey(1);
        return 1;
    // The request carries the opposite mode: 0 asks for 1, and any other value asks for 0. The
    // mode is not changed here.
    case 'U':
    {
        // Without an own player (still loading) the key is not the stage's.
        TCtMe* pMe = m_pPlayerSystem ? m_pPlayerSystem->GetMe() : nullptr;
        if (!pMe)
            return 0;
        if (m_pFightingSystem)
            m_pFightingSystem->AskSwitchAttackMode(pMe->AttackMode() == 0 ? 1 : 0);
        return 1;
    }
    case 'Y':
        Switch(m_pUISystem, TCTGAMEUISYSTEM_EVENT);
        return 1;
    case 'Z':
        return _OnLimitGaugeKey(iKey);
    // Moves to the neighbouring tab, so Right on tab 1 selects tab 2. The key then goes on to the
    // 3D control as well.
    case kKeyLeft:
    case kKeyRight:
        if (TCtUiShortcut* pBar = ScreenAs<TCtUiShortcut>(m_pUISystem, TCTGAMEUISYSTEM_SHORTCUT))
            pBar->SelectTab(pBar->GetTab() + (iKey == kKeyLeft ? -1 : 1));
        break;
    default:
        break;
    }
    // Reached only by keys that left the switch with break.
    if (m_p3DControl)
        m_p3DControl->OnKeyDown(iKey);
    return 0;
}

int TCtGameStage::_OnCtrlKey(int iKey)
{
    if (iKey == 'P')
    {
        _TakeScreenshot();
        return 1;
    }
    if (iKey >= '0' && iKey <= '9')
    {
        // The hot keys get the character code, '0' to '9', and not the number 0 to 9. _OnDigitKey
        // passes the same codes for Alt, so Ctrl+5 and Alt+5 do the same.
        if (g_pCommonData)
            g_pCommonData->m_EMHotKey.OnHotKey(iKey);
        return 1;
    }
    if (m_p3DControl)
        m_p3DControl->OnKeyDown(iKey);
    return 0;
}

// Alt wins over Shift, and Shift over the plain digit. Shift+1 to Shift+3 choose a chat channel
// only when there is a message board; without one they fall through to the tabs, as Shift+4 does.
// The digits 0 and 5 to 9 go to the 3D control unless Alt is held.
int TCtGameStage::_OnDigitKey(int iKey)
{
    if (Down(kKeyAlt))
    {
        if (g_pCommonData)
            g_pCommonData->m_EMHotKey.OnHotKey(iKey);
        return 1;
    }
    TCtUiMsgBoard* pBoard = m_pUISystem ? m_pUISystem->GetMessageBoard() : nullptr;
    if (Down(kKeyShift) && pBoard && iKey >= '1' && iKey <= '3')
    {
        if (iKey == '1')
            pBoard->SelectGeneralChannel();
        else if (iKey == '2')
            pBoard->SelectGroupChannel();
        else
            pBoard->SelectGuildChannel();
        return 1;
    }
    if (iKey >= '1' && iKey <= '4')
    {
        // Tabs count from 0, so the key '3' selects tab 2.
        if (TCtUiShortcut* pBar = ScreenAs<TCtUiShortcut>(m_pUISystem, TCTGAMEUISYSTEM_SHORTCUT))
            pBar->SelectTab(iKey - '1');
        return 1;
    }
    if (m_p3DControl)
        m_p3DControl->OnKeyDown(iKey);
    return 0;
}

// Runs a pose in two presses. From state 0 or 28 the first press starts iFirst; once the state has
// become iFrom, the next one starts iSecond. For B that means 0 to 40, and later 41 to 42. This
// method never sets iFrom itself, and a press in a state it does not list changes no pose and goes
// to the 3D control.
int TCtGameStage::_OnPoseKey(int iKey, int iFirst, int iFrom, int iSecond)
{
    // Without an own player (still loading) the key is not the stage's.
    TCtMe* pMe = m_pPlayerSystem ? m_pPlayerSystem->GetMe() : nullptr;
    if (!pMe)
        return 0;
    const int iState = pMe->GetPoseState();
    if (iState == 0 || iState == 28)
    {
        pMe->ChangePoseState(iFirst, 2, FALSE, TRUE);
        return 1;
    }
    if (iState == iFrom)
    {
        pMe->ChangePoseState(iSecond, 2, FALSE, TRUE);
        return 1;
    }
    if (m_p3DControl)
        m_p3DControl->OnKeyDown(iKey);
    return 0;
}

// One press does one thing: it cancels an aimed skill, or else closes the topmost closable screen,
// or else switches the game system screen.
void TCtGameStage::_OnEscape()
{
    TCtMe* pMe = m_pPlayerSystem ? m_pPlayerSystem->GetMe() : nullptr;
    // Returns even when there is no fighting system, so that a press during aiming never closes a
    // screen.
    if (pMe && pMe->GetAimSkill() != 0)
    {
        if (m_pFightingSystem)
            m_pFightingSystem->SetAimSkill(pMe, 0);
        return;
    }
    if (!m_pUISystem)
        return;
    TCtUiBase* pTop = nullptr;
    // Ids may be empty, and hidden screens or those that refuse Escape are passed over. With
    // layers 3, 5 and 5 at ids 4, 9 and 12, the screen at 9 is closed.
    for (int i = 0; i < m_pUISystem->MaxSize(); ++i)
    {
        TCtUiBase* pScreen = m_pUISystem->Get(i);
        if (!pScreen || !pScreen->IsVisible() || !pScreen->CanBeCloseByESC())
            continue;
        // Strictly higher: on a tie the lower id stays.
        if (!pTop || pScreen->Layer() > pTop->Layer())
            pTop = pScreen;
    }
    if (pTop)
        pTop->CloseUi();
    else
        Switch(m_pUISystem, TCTGAMEUISYSTEM_GAMESYSTEM);
}

// Page 1 becomes TRUE and any other page FALSE, so R and T share one screen and differ only in
// this flag.
void TCtGameStage::_OnStatusKey(int iPage)
{
    if (TCtUiStatus* pStatus = ScreenAs<TCtUiStatus>(m_pUISystem, TCTGAMEUISYSTEM_STATUSWINDOW))
        pStatus->SwitchOnPage(iPage == 1);
}

int TCtGameStage::_OnLimitGaugeKey(int iKey)
{
    // Without an own player (still loading) the key is not the stage's.
    TCtMe* pMe = m_pPlayerSystem ? m_pPlayerSystem->GetMe() : nullptr;
    if (!pMe)
        return 0;
    // At -1 the key is used up: the gauge is left alone and the 3D control is not told.
    if (pMe->IsLimitOver() == -1)
        return 1;
    if (TCtUiLimitGauge* pGauge = ScreenAs<TCtUiLimitGauge>(m_pUISystem, kScreenLimitGauge))
    {
        // A hidden gauge is shown, a visible but folded one is unfolded, and an unfolded one is
        // closed.
        if (!pGauge->IsVisible())
            pGauge->ShowUi();
        else if (pGauge->IsFolded())
            pGauge->ToggleExpanded();
        else
            pGauge->CloseUi();
    }
    if (m_p3DControl)
        m_p3DControl->OnKeyDown(iKey);
    return 0;
}

void TCtGameStage::_FlipOwnBars()
{
    if (TCtUiFighting* pFighting = ScreenAs<TCtUiFighting>(m_pUISystem, TCTGAMEUISYSTEM_FIGHTING))
        pFighting->SetOwnBarsOn(pFighting->IsOwnBarsOn() ? FALSE : TRUE);
}

// Tells whether the focused view belongs to a screen that takes text. Most screens compare the
// view they are given; the TCtUiAutoGM screen is asked about its own focus instead. Without a UI
// system the answer is FALSE.
BOOL TCtGameStage::_IsInputOfTextScreen(GUiView* pFocus)
{
    if (!m_pUISystem)
        return FALSE;
    if (TCtUiMsgBoard* pBoard = m_pUISystem->GetMessageBoard())
        if (pBoard->IsInputView(pFocus))
            return TRUE;
    if (auto* p = ScreenAs<TCtUiGuildInfo>(m_pUISystem, TCTGAMEUISYSTEM_GUILD_INFO))
        if (p->IsInputView(pFocus))
            return TRUE;
    if (auto* p = ScreenAs<TCtUiAutoGM>(m_pUISystem, TCTGAMEUISYSTEM_AUTOGM))
        if (p->IsInputFocused())
            return TRUE;
    if (auto* p = ScreenAs<TCtUiGuildBulletin>(m_pUISystem, TCTGAMEUISYSTEM_GUILD_BULLETIN))
        if (p->IsInputView(pFocus))
            return TRUE;
    // Walks the message windows by id, so the ids from TCTGAMEUISYSTEM_IMWIN_1 to
    // TCTGAMEUISYSTEM_IMWIN_4 must stay consecutive.
    for (int i = TCTGAMEUISYSTEM_IMWIN_1; i <= TCTGAMEUISYSTEM_IMWIN_4; ++i)
        if (auto* p = ScreenAs<TCtUiIMBasicWin>(m_pUISystem, i))
            if (p->IsInputView(pFocus))
                return TRUE;
    return FALSE;
}

void TCtGameStage::_TakeScreenshot()
{
    GUtFileFinder finder;
    finder.Find("*", TRUE, FALSE);
    // The folder has to exist before the frame is saved into it, so it is created when the search
    // does not find it.
    if (!finder.FindFolder("Screenshot", FALSE))
        GUtCreateFile("Screenshot", TRUE);

    // tm_year counts from 1900 and tm_mon from 0, hence the additions. Nothing is padded: 9 hours,
    // 5 minutes and 7 seconds become "957".
    const std::tm* pNow = GUtGetLocalTime();
    GUtString sStem;
    sStem.Printf("Screenshot\\qm_%d%d%d_%d%d%d", pNow->tm_year + 1900, pNow->tm_mon + 1, pNow->tm_mday,
                 pNow->tm_hour, pNow->tm_min, pNow->tm_sec);
    // Unpadded names repeat (within a second, or 1 November and 11 January): a taken name gets a number,
    // so no shot overwrites another.
    GUtString sName = sStem + ".bmp";
    // Each round tests the present name before it forms the next. If the plain name and "_1" are
    // taken, the first round forms "_1", the second forms "_2", and the third finds that free and
    // stops.
    for (int i = 1; Pf::FileExists(sName.c_str()) && i <= kMaxShotNumber; ++i)
        sName.Printf("%s_%d.bmp", sStem.c_str(), i);

    // A missing scene counts as a failed save, and only a result of 1 is a success. The file name
    // is added to the message in both cases.
    const int iSaved = m_pScene ? m_pScene->SaveFrameToFile(sName) : 0;
    GUtString sText = m_Hooks.GetGameString(1330, iSaved == 1 ? "take a picture!" : "take a picture Failure!");
    sText += " ";
    sText += sName;
    AddMessage(sText, 3);
}

int TCtGameStage::OnKeyUp(int iKeyArg)
{
    const int iKey = iKeyArg & 0xFF;
    // The release is used up because the press was handled by the stage and never reached the 3D
    // control.
    if (iKey == kKeyEsc)
        return 1;
    // Comes before the focus test, so names shown by a press are still hidden if a text field
    // gained the focus while the key was held.
    if (iKey == kKeySpace || iKey == kKeyShift)
    {
        if (TCtUiDeskView* pDesk = ScreenAs<TCtUiDeskView>(m_pUISystem, TCTGAMEUISYSTEM_DESKVIEW))
            pDesk->HideItemNames();
        return 1;
    }
    // The 3D control also gets the release of shortcut keys whose press the stage kept, such as E,
    // so a release there need not follow a press.
    if (!GUiSystem::Focus() && m_p3DControl)
        m_p3DControl->OnKeyUp(iKey);
    return 0;
}

// ---------------------------------------------------------------------------------------------------------
// Mouse and media.

#define QM_STAGE_MOUSE(Name)                                                                                 \
    int TCtGameStage::Name(const GUiEvent& e)                                                                \
    {                                                                                                        \
        if (!m_bClientReady)                                                                                 \
            return 0;                                                                                        \
        if (m_p3DControl)                                                                                    \
            m_p3DControl->Name(e.Argu0(), e.Argu1());                                                        \
        return 0;                                                                                            \
    }
// Each line defines a handler that forwards the first two event arguments to the 3D control's
// method of the same name. Nothing is forwarded until the client is ready, and the result is 0
// either way.
QM_STAGE_MOUSE(OnLDown)
QM_STAGE_MOUSE(OnRDown)
QM_STAGE_MOUSE(OnRUp)
QM_STAGE_MOUSE(OnMDown)
QM_STAGE_MOUSE(OnMUp)
QM_STAGE_MOUSE(OnMouseMove)
#undef QM_STAGE_MOUSE

// The control does nothing with double clicks.
int TCtGameStage::OnLDBClick(const GUiEvent&)
{
    return 0;
}
int TCtGameStage::OnRDBClick(const GUiEvent&)
{
    return 0;
}
int TCtGameStage::OnMDBClick(const GUiEvent&)
{
    return 0;
}

// Written out because a shown city viewer gets the release first. The 3D control gets it as well,
// so a button press it saw earlier is still followed by its release.
int TCtGameStage::OnLUp(const GUiEvent& e)
{
    if (!m_bClientReady)
        return 0;
    if (m_pCityViewer && m_pCityViewer->IsShown())
        m_pCityViewer->OnLMouseUp(e.Argu0(), e.Argu1());
    if (m_p3DControl)
        m_p3DControl->OnLUp(e.Argu0(), e.Argu1());
    return 0;
}

int TCtGameStage::OnMouseWheel(const GUiEvent& e)
{
    if (!m_bClientReady)
        return 0;
    // The wheel handler also needs the fourth event argument; the third is not passed on.
    if (m_p3DControl)
        m_p3DControl->OnMouseWheel(e.Argu0(), e.Argu1(), e.Argu3());
    return 0;
}

// Unlike the mouse handlers this does not wait for the client to be ready; it only needs the media
// player screen to exist.
void TCtGameStage::OnMediaEvent()
{
    if (TCtUiMediaPlayer* pPlayer = ScreenAs<TCtUiMediaPlayer>(m_pUISystem, TCTGAMEUISYSTEM_MEDIAPLAYER))
        pPlayer->OnMediaEvent();
}
