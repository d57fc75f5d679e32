// The two forms and their equipment: the robot switch, wearing and taking off, the robot room, the robot
// form change and the limit-over skill.
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TCtPlayerSystemText.h"
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TPrMsg.h"
#include "Brookfen/Data/TSnSceneFNTable.h"
#include "KLib/Utility/GUtLog.h"

namespace
{
// Requests about forms and equipment start with checks on the own avatar and end in a message; the
// outcome comes back later in a handler that refreshes the screens involved and shows a text. The
// requests themselves write neither form nor equipment. Result codes become texts through tables
// that pair a code with a string number and a default text, and some of the codes are produced by
// the local checks before anything is sent.
struct CodeText
{
    int iCode;
    int iString;
    const char* pDefault;
};

// Holds a row for each positive code _RobotSwitchCheck can return. A new code there needs a row
// here, or the player sees the unknown-error text.
const CodeText kSwitchTexts[] = {
    {7, 32, "Switch Robot time Recasting ..."},
    {8, 3, "The Region can't switch Robot!"},
    {9, 4, "You don't have Robot's Head or Body part, can't switch Robot!"},
    {10, 5, "You don't have enought EP, can't switch Robot!"},
    {11, 319, "Player HP is 0, can't switch to Robot"},
    {12, 280, "Robot HP is 0, can't switch to Robot"},
    {26, 526, "RobotRoom is opening, can't switch Robot"},
};

// Serves both the local refusals of WearEquipment and the results that arrive by message. Codes 0
// to 17 are covered without a gap.
const CodeText kEquipTexts[] = {
    {0, 137, "Equipment success"},
    {1, 23, "Can't find the equipment"},
    {2, 385, "Are you hack?"},
    {3, 139, "You don't have the equipment"},
    {4, 140, "Unknown equipment item"},
    {5, 141, "Can't Equipmented item"},
    {6, 271, "Player Level too low"},
    {7, 1253, "Robot Level too low"},
    {8, 386, "Your sex is not match item"},
    {9, 272, "Job error"},
    {10, 142, "The part had equipmented of player"},
    {11, 457, "The part had equipmented of robot"},
    {12, 143, "Move failed"},
    {13, 144, "Equipment failed"},
    {14, 327, "Are you hack?"},
    {15, 390, "Can't drop or take item when dead."},
    {16, 456, "Weapon dismatch Ammo"},
    {17, 678, "Fame Level too low"},
};

// Codes 1 and 5 share string 1730 and differ only in their default text.
const CodeText kFormTexts[] = {
    {0, 1729, "Success!"},
    {1, 1730, "Failed! For Player Is NotExist"},
    {2, 1727, "Failed! Can'tFormChange When You Are Robot or LimitOver"},
    {3, 1726, "Failed! For Same FormType"},
    {4, 1731, "Failed! For There is not enough space"},
    {5, 1730, "Failed! For Can't Change Form Data"},
};

// Indexed by the fix result, so the order must match strings 221 to 224; entry 2 also stands in
// for unknown results.
const char* const kFixDefaults[] = {
    "You don't have enough Money to fix the equipment",
    "Don't need to fix",
    "Fix fail, reason unknow",
    "Fix success",
};

// Below this share of the robot's maximum EP the switch is refused; compared as the single-precision
// constant it is, so exactly one twentieth is refused.
const float kMinEPShare = 0.05f;

// Part numbers from here up belong to the robot: 84 is still a human part, 85 a robot part.
const int kRobotPartFirst = 85;

int ItemPart(int iItemNo)
{
    // Gives -1 when the tables or the item's row are missing, which callers must keep apart from a
    // real part number.
    const TIsItemTableEntry* pRow =
        TPrPlayer::GetTables() ? TPrPlayer::GetTables()->GetItemRow(iItemNo) : nullptr;
    return pRow ? pRow->m_iPart : -1;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Robot switch.

int TCtPlayerSystem::_RobotSwitchCheck()
{
    // Returns 0 when the switch may be asked for, a positive code for a refusal with a text, and
    // -1 for a silent one. The first failing test decides which reason is shown. The cooldown
    // holds back only the change into the robot, not the way back. The own avatar must exist, as
    // it is used here without a test.
    if (!m_pMe->IsRobot() && _RobotSwitchCoolDown() > 0)
        return 7;
    if (m_pMe->IsLimitOver() == 1)
        return -1;
    const TSnSceneFNTableEntry* pRow = _SceneRow(g_pCommonData ? g_pCommonData->m_iRegionID : 0);
    if (!pRow)
    {
        debug_out.DisplayMsg(1, 1, "TCtPlayerSystem::AskRobotSwitch()", "Can't find TSnSceneFNTableEntry\n");
        return -1;
    }
    const float* pPos = m_pMe->Position();
    if (!pRow->IsRobotArea(TCtPlayerText::Area(pPos[0], pPos[1])))
        return 8;
    TCtUiBase* pRoom = _GetScreen(kRobotRoomScreen);
    if (pRoom && pRoom->IsVisible())
        return 26;
    // Both equipment slots 0 and 1 must be filled, and this is asked of a robot changing back as
    // well.
    if (m_pMe->GetRobotEquipID(0) <= 0 || m_pMe->GetRobotEquipID(1) <= 0)
        return 9;
    if (!m_pMe->IsRobot())
    {
        // A maximum of 0 or less has no share to compare; it never passes.
        const int iMaxEP = m_pMe->GetAttr(17);
        // The casts keep the division from being done in integers. With a maximum of 1000, 50 EP
        // gives 0.05, just below the widened constant of about 0.0500000007, and is refused with
        // 10; 51 EP passes.
        if (iMaxEP <= 0 || static_cast<double>(m_pMe->GetAttr(9)) / iMaxEP < static_cast<double>(kMinEPShare))
            return 10;
        if (m_pMe->GetHP() < 1)
            return 11;
        if (m_pMe->GetAttr(8) < 1)
            return 12;
    }
    return 0;
}

int TCtPlayerSystem::CanRobotSwitch()
{
    // Runs the same check as AskRobotSwitch but shows the player no reason; a missing scene row is
    // still logged.
    return m_pMe && _RobotSwitchCheck() == 0 ? 1 : 0;
}

void TCtPlayerSystem::AskRobotSwitch()
{
    if (!m_pMe)
        return;
    const int iCode = _RobotSwitchCheck();
    if (iCode > 0)
        ShowRobotSwitchError(iCode);
    if (iCode != 0)
        return;
    // Reached only after the check has passed, so a refused switch leaves a running attack alone.
    m_pMe->CancelAttack();
    TPrMsgAskRobotSwitch msg;
    _Send(&msg);
}

void TCtPlayerSystem::ShowRobotSwitchError(int iCode)
{
    for (const CodeText& t : kSwitchTexts)
        if (t.iCode == iCode)
        {
            _AddMessage(GameString(t.iString, t.pDefault), 0);
            return;
        }
    // A code without a row still gets a text here, whereas ShowEquipmentResult stays silent.
    _AddMessage(GameString(31, "Unknown error !!"), 0);
}

void TCtPlayerSystem::AskFashionSwitch()
{
    if (!m_pMe)
        return;
    TPrMsgAskFashionSwitch msg;
    _Send(&msg);
}

// Taken and dropped: the form itself comes with the appearance data.
void TCtPlayerSystem::OnBecomeRobot(GUtMsg*, GUtMsgSource) {}

// The same: the human form comes with the appearance data.
void TCtPlayerSystem::OnBecomeHuman(GUtMsg*, GUtMsgSource) {}

// ---------------------------------------------------------------------------------------------------------
// Equipment.

BOOL TCtPlayerSystem::_HasItemSystem()
{
    TCtGameStage* pStage = _GameStage();
    return pStage && pStage->GetItemSystem() ? TRUE : FALSE;
}

int TCtPlayerSystem::_CanPlaceItem(int iItemNo, int iRow, int iColumn, int iPage)
{
    // The backpack's places are the item system's to tell.
    TCtGameStage* pStage = _GameStage();
    TCtItemSystem* pItems = pStage ? pStage->GetItemSystem() : nullptr;
    return pItems ? pItems->CanPlaceItem(iItemNo, iRow, iColumn, iPage) : 0;
}

int TCtPlayerSystem::WearEquipment(int iItemID, int iItemNo, const TIsItemTableEntry* pRow)
{
    // Returns 1 once the wear request is sent and 0 when it is not; 1 says nothing about success,
    // which OnWearEquipmentResult reports later.
    if (!pRow || !m_pMe)
        return 0;
    const int bRobot = pRow->m_iPart >= kRobotPartFirst ? 1 : 0;
    int iSlot = -1;
    int bExtra = 0;
    // The check also tells the slot concerned and whether it lies in the extra range; both are
    // needed below to find the item in the way.
    const int iResult = bRobot ? m_pMe->CanEquipRobotItem(pRow, iSlot, bExtra)
                               : m_pMe->CanEquipHumanItem(pRow, iSlot, bExtra);
    if (iResult != TPrPlayer::kEquipOK)
    {
        int iOccupant = -1;
        if (iResult == TPrPlayer::kEquipOccupied || iResult == TPrPlayer::kEquipRobotOccupied)
        {
            // An item of this part group does not push out a left-hand item of another group: the
            // player has to take that one off first. An empty left hand, or an item whose part is
            // unknown (-1), does not block.
            if (!bExtra && IsPartGroup1(pRow->m_iPart))
            {
                const int iLeft = m_pMe->GetEquipItemNo(bRobot ? 8 : 7, bRobot);
                const int iLeftPart = iLeft > 0 ? ItemPart(iLeft) : -1;
                if (iLeftPart >= 0 && !IsPartGroup1(iLeftPart))
                {
                    _AddMessage(GameString(1328, "Please take off left hand weapon first!"), 0);
                    return 0;
                }
            }
            // The slot counts from the start of its own range, so it is shifted to index the whole
            // equipment: an extra robot slot 2 becomes kRobotExtraFirst + 2. Fashion slots are
            // shifted the same way below.
            const int iExtraFirst = bRobot ? TPrPlayer::kRobotExtraFirst : TPrPlayer::kHumanExtraFirst;
            iOccupant = bExtra ? iExtraFirst + iSlot : iSlot;
        }
        else if (iResult == TPrPlayer::kEquipFashionOccupied ||
                 iResult == TPrPlayer::kEquipRobotFashionOccupied)
            iOccupant = (bRobot ? TPrPlayer::kRobotFashionFirst : TPrPlayer::kHumanFashionFirst) + iSlot;
        else
        {
            ShowEquipmentResult(iResult);
            return 0;
        }
        // The take-off request goes out before the wear request, because the slot has to be free
        // first. If the backpack has no place, nothing is sent.
        if (!TakeOffToBackpack(m_pMe->GetEquipItemID(iOccupant, bRobot),
                               m_pMe->GetEquipItemNo(iOccupant, bRobot)))
            return 0;
    }
    TPrMsgWearEquipment msg;
    msg.m_iOID = m_pMe->GetOID();
    // The kind runs opposite to bRobot: 0 for robot equipment, 1 for human equipment.
    msg.m_iEquipKind = bRobot ? 0 : 1;
    msg.m_iItemID = iItemID;
    msg.m_iItemNo = iItemNo;
    _Send(&msg);
    return 1;
}

int TCtPlayerSystem::TakeOffToBackpack(int iItemID, int iItemNo)
{
    if (!_HasItemSystem())
    {
        debug_out << "TCtPlayerSystem::TakeOffToBackpack() without the item system\n";
        return 0;
    }
    // Tries the pages in order, each row by row over 6 rows of 10 columns, and takes the first
    // place the item system accepts. Without an own avatar there are no pages, so the search ends
    // in the no-space message.
    const int iPages = m_pMe ? m_pMe->GetBackpackPageNum() : 0;
    for (int iPage = 0; iPage < iPages; ++iPage)
        for (int a = 0; a < 6; ++a)
            for (int b = 0; b < 10; ++b)
                if (_CanPlaceItem(iItemNo, a, b, iPage))
                {
                    TakeOffEquipment(iItemID, a, b, iPage);
                    // Means that a place was found and the take-off was passed on, not that the
                    // item has already moved.
                    return 1;
                }
    _AddMessage(GameString(382, "Backpack have not enough space"), 0);
    return 0;
}

void TCtPlayerSystem::TakeOffEquipment(int iItemID, int iRow, int iColumn, int iPage)
{
    if (!m_pMe)
        return;
    if (m_pMe->IsDead())
    {
        _AddMessage(GameString(390, "Can't drop or take item when dead."), 0);
        return;
    }
    TPrMsgTakeOffEquipment msg;
    msg.m_iOID = m_pMe->GetOID();
    msg.m_iItemID = iItemID;
    msg.m_iRow = iRow;
    msg.m_iColumn = iColumn;
    msg.m_iPage = iPage;
    _Send(&msg);
}

void TCtPlayerSystem::ActiveEquipment(int iSlot)
{
    // A dead player is turned away without a text here, unlike in TakeOffEquipment.
    if (!m_pMe || m_pMe->IsDead())
        return;
    TPrMsgActiveEquipment msg;
    msg.m_iOID = m_pMe->GetOID();
    msg.m_iSlot = iSlot;
    _Send(&msg);
}

void TCtPlayerSystem::ShowEquipmentResult(int iResult)
{
    // A code outside the table shows nothing. Code 0 has a row too, so a success is announced as
    // well.
    for (const CodeText& t : kEquipTexts)
        if (t.iCode == iResult)
        {
            _AddMessage(GameString(t.iString, t.pDefault), 0);
            return;
        }
}

void TCtPlayerSystem::OnWearEquipmentResult(GUtMsg* pMsg, GUtMsgSource)
{
    // Ends the waiting of the screens first, exactly as after a take-off; that handler reads
    // neither of its arguments, so the null source does no harm.
    OnTakeOffEquipmentResult(pMsg, nullptr);
    ShowEquipmentResult(static_cast<TPrMsgWearEquipmentResult*>(pMsg)->m_iResult);
}

void TCtPlayerSystem::OnTakeOffEquipmentResult(GUtMsg*, GUtMsgSource)
{
    // The result is not looked at: the screens are released after a failure too, or they would go
    // on waiting for a reply. Each screen may be absent.
    if (TCtUiBase* pItems = _GetScreen(kItemScreen))
        _NotifyBackpackChanged(pItems, 0);
    if (TCtUiBase* pRoom = _GetScreen(kRobotRoomScreen))
        _SetWaitReply(pRoom, 0);
    if (TCtUiBase* pFashion = _GetScreen(kFashionScreen))
        _SetWaitReply(pFashion, 0);
}

// ---------------------------------------------------------------------------------------------------------
// Robot room.

void TCtPlayerSystem::OnOpenRobotRoomUi(GUtMsg*, GUtMsgSource)
{
    if (TCtUiBase* pRoom = _GetScreen(kRobotRoomScreen))
        pRoom->UIOnOffSwitch();
}

void TCtPlayerSystem::CloseRobotRoomUi()
{
    // Only sends the request; the screen itself is not touched here.
    TPrMsgCloseRobotRoomUi msg;
    _Send(&msg);
}

void TCtPlayerSystem::AskFixRobotEquipment(int iPart)
{
    TPrMsgAskFixRobotEquipment msg;
    msg.m_iPart = iPart;
    _Send(&msg);
}

void TCtPlayerSystem::OnFixRobotResult(GUtMsg* pMsg, GUtMsgSource)
{
    if (TCtUiBase* pRoom = _GetScreen(kRobotRoomScreen))
        _RefreshFixInfo(pRoom);
    // Only the four known results have a text of their own; any other shows the unknown-reason one.
    const int iResult = static_cast<TPrMsgFixRobotResult*>(pMsg)->m_iResult;
    // The range test also guards the array index. Result 3 gives string 224, the success text, so
    // here 0 is a failure.
    if (iResult >= 0 && iResult <= 3)
        _AddMessage(GameString(221 + iResult, kFixDefaults[iResult]), 0);
    else
        _AddMessage(GameString(223, kFixDefaults[2]), 0);
}

// ---------------------------------------------------------------------------------------------------------
// Robot forms and the limit-over skill.

void TCtPlayerSystem::OnOpenChangeFormUI(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TPrMsgOpenChangeFormUI*>(pMsg);
    TCtUiBase* pScreen = _GetScreen(kFormChangeScreen);
    if (!p || !pScreen)
        return;
    // The list is filled before the screen is shown. The message's map is emptied afterwards, so
    // nothing later can read the forms from it.
    _SetFormList(pScreen, p->m_mapForm);
    p->m_mapForm.clear();
    pScreen->ShowUi();
}

int TCtPlayerSystem::AskChangeForm(int iFormType)
{
    if (!m_pMe)
        return 0;
    // Returns 1 only when the request is sent. The current form is tested first, so a robot asking
    // for the form it already has gets the text of string 1726, not 1727.
    if (iFormType == m_pMe->GetFormType())
    {
        _AddMessage(GameString(1726, "That has already become the favorite form!"), 0);
        return 0;
    }
    if (m_pMe->IsRobot() || m_pMe->IsLimitOver() == 1)
    {
        _AddMessage(GameString(1727, "That has already become the favorite form!"), 0);
        return 0;
    }
    // The item screen is told 1 before the request and 0 in OnResultChangeForm, whatever the
    // result; the two calls belong together.
    if (TCtUiBase* pItems = _GetScreen(kItemScreen))
        _NotifyBackpackChanged(pItems, 1);
    TPrMsgAskChangeForm msg;
    msg.m_iOID = m_pMe->GetOID();
    msg.m_iFormType = iFormType;
    _Send(&msg);
    return 1;
}

void TCtPlayerSystem::OnResultChangeForm(GUtMsg* pMsg, GUtMsgSource)
{
    const int iResult = static_cast<TPrMsgResultChangeForm*>(pMsg)->m_iResult;
    // This text stands unless a row matches. The loop needs no early exit, as each code occurs
    // once in the table.
    GUtString sText = GameString(1730, "Failed! For Unknown Error");
    for (const CodeText& t : kFormTexts)
        if (t.iCode == iResult)
            sText = GameString(t.iString, t.pDefault);
    if (TCtUiBase* pItems = _GetScreen(kItemScreen))
        _NotifyBackpackChanged(pItems, 0);
    _AddMessage(sText, 0);
}

void TCtPlayerSystem::AskSetLimitOverSkill(int iSkill)
{
    if (!m_pMe)
        return;
    // The choice is passed on unchecked; the answer comes to OnResultSetLimitOverSkill.
    TPrMsgAskSetLimitOverSkill msg;
    msg.m_iOID = m_pMe->GetOID();
    msg.m_iChoice = iSkill;
    _Send(&msg);
}

void TCtPlayerSystem::OnResultSetLimitOverSkill(GUtMsg* pMsg, GUtMsgSource)
{
    TCtUiBase* pGauge = _GetScreen(kLimitGaugeScreen);
    // Without the gauge screen the result text is dropped too, not just the gauge update.
    if (!pGauge)
        return;
    _UpdateLimitGauge(pGauge);
    // Any result other than 0 counts as learned. The gauge has been updated by then in both cases.
    if (auto* p = static_cast<TPrMsgResultSetLimitOverSkill*>(pMsg))
        _AddMessage(p->m_iResult ? TCtPlayerText::Learned() : TCtPlayerText::NotLearned(), 0);
}
