/*
 * Builds the game's screens from one table and reaches them by id afterwards. The index of a row
 * in kScreens is the screen id; its factory makes the screen, and its label serves as name and as
 * key for stored positions. CreateAllUI runs with phase 0 first and then with another phase, since
 * screens are added in id order. Later calls fetch a screen with Get and pass over a missing one.
 * Positions are stored in g_pCommonData by horizontal resolution, or in its default and player
 * configurations on an 800 x 600 base.
 */
#include "Brookfen/Ui/TCtGameUiSystem.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Character/TCtUiAttrReset.h"
#include "Brookfen/Ui/Character/TCtUiAutoGM.h"
#include "Brookfen/Ui/Character/TCtUiGameSystem.h"
#include "Brookfen/Ui/Character/TCtUiLoading.h"
#include "Brookfen/Ui/Character/TCtUiEquipment.h"
#include "Brookfen/Ui/Character/TCtUiFormatting.h"
#include "Brookfen/Ui/Hud/TCtUiCityView.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Hud/TCtUiDeskView.h"
#include "Brookfen/Ui/Hud/TCtUiBuffTip.h"
#include "Brookfen/Ui/Hud/TCtUiFighting.h"
#include "Brookfen/Ui/Hud/TCtUiGPSCaption.h"
#include "Brookfen/Ui/Hud/TCtUiGPSEdit.h"
#include "Brookfen/Ui/Hud/TCtUiGPSMap.h"
#include "Brookfen/Ui/Social/TCtUiGroup.h"
#include "Brookfen/Ui/Social/TCtUiGroupInfo.h"
#include "Brookfen/Ui/Social/TCtUiGroupRecruit.h"
#include "Brookfen/Ui/Social/TCtUiEnthuGuild.h"
#include "Brookfen/Ui/Social/TCtUiGuildBulletin.h"
#include "Brookfen/Ui/Social/TCtUiGuildInfo.h"
#include "Brookfen/Ui/Social/TCtUiGuildAidRate.h"
#include "Brookfen/Ui/Social/TCtUiGuildIconList.h"
#include "Brookfen/Ui/Social/TCtUiGuildMember.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/Ui/House/TCtUiHouseInfo.h"
#include "Brookfen/Ui/House/TCtUiHouseItemEdit.h"
#include "Brookfen/Ui/House/TCtUiHouseLock.h"
#include "Brookfen/Ui/House/TCtUiHouseMain.h"
#include "Brookfen/Ui/House/TCtUiHouseBackgroundItemList.h"
#include "Brookfen/Ui/House/TCtUiHouseBroadCastEditor.h"
#include "Brookfen/Ui/House/TCtUiHouseItemLog.h"
#include "Brookfen/Ui/House/TCtUiHouseManagerMember.h"
#include "Brookfen/Ui/House/TCtUiHouseQuestion.h"
#include "Brookfen/Ui/House/TCtUiHouseRgnList.h"
#include "Brookfen/Ui/House/TCtUiHouseStyleSelect.h"
#include "Brookfen/Ui/House/TCtUiHouseUpdate.h"
#include "Brookfen/Ui/House/TCtUiHouseUpdateConfirm.h"
#include "Brookfen/Ui/House/TCtUiLeaveHouseEditMode.h"
#include "Brookfen/Ui/Social/TCtUiFriendList.h"
#include "Brookfen/Ui/Social/TCtUiChannelSwitch.h"
#include "Brookfen/Ui/Social/TCtUiIMBasicWin.h"
#include "Brookfen/Ui/Social/TCtUiEmotion.h"
#include "Brookfen/Ui/Social/TCtUiMsgBubble.h"
#include "Brookfen/Ui/Social/TCtUiOldPlayerList.h"
#include "Brookfen/Ui/Social/TCtUiSMS.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"
#include "Brookfen/Ui/Hud/TCtUiLimitGauge.h"
#include "Brookfen/Ui/Character/TCtUiMap.h"
#include "Brookfen/Ui/Character/TCtUiMediaPlayer.h"
#include "Brookfen/Ui/Character/TCtUiOption.h"
#include "Brookfen/Ui/Social/TCtUiMsgBoard.h"
#include "Brookfen/Ui/Social/TCtUiNGuild.h"
#include "Brookfen/Ui/Hud/TCtUiNumberDialog.h"
#include "Brookfen/Ui/Character/TCtUiPet.h"
#include "Brookfen/Ui/Character/TCtUiRevive.h"
#include "Brookfen/Ui/Social/TCtUiPopupMenu.h"
#include "Brookfen/Quest/TCtUiQuestDialog.h"
#include "Brookfen/Ui/Social/TCtUiRecruit.h"
#include "Brookfen/Ui/Social/TCtUiRecruitDialog.h"
#include "Brookfen/Ui/Social/TCtUiRecruitPop.h"
#include "Brookfen/Quest/TCtUiQuestDialogList.h"
#include "Brookfen/Quest/TCtUiQuestLog.h"
#include "Brookfen/Ui/Character/TCtUiRunHorse.h"
#include "Brookfen/Ui/Social/TCtUiAiTalkBoard.h"
#include "Brookfen/Event/TCtUiEvent.h"
#include "Brookfen/Event/TCtUiEventDialog.h"
#include "Brookfen/Event/TCtUiNewPlayerTip.h"
#include "Brookfen/Ui/Hud/TCtUiRobotFunctionBar.h"
#include "Brookfen/Ui/Hud/TCtUiShortcut.h"
#include "Brookfen/Ui/Hud/TCtUiSysFunctionBar.h"
#include "Brookfen/Ui/Character/TCtUiStatus.h"
#include "Brookfen/Ui/Character/TCtUiEnterPKScene.h"
#include "Brookfen/Ui/Craft/TCtUiGoRepairShop.h"
#include "Brookfen/Ui/Craft/TCtUiMake.h"
#include "Brookfen/Ui/Craft/TCtUiNpcRepair.h"
#include "Brookfen/Ui/Craft/TCtUiOpenRepairShop.h"
#include "Brookfen/Ui/Character/TCtUiPKRanking.h"
#include "Brookfen/Ui/Craft/TCtUiRefine.h"
#include "Brookfen/Ui/Craft/TCtUiLyric.h"
#include "Brookfen/Ui/Character/TCtUiSkill.h"
#include "Brookfen/Ui/Character/TCtUiFormChange.h"
#include "Brookfen/Ui/Craft/TCtUiSynthesis.h"
#include "Brookfen/Ui/Craft/TCtUiRepair.h"
#include "Brookfen/Ui/Trade/TCtUiLoginBonus.h"
#include "Brookfen/Ui/Trade/TCtUiFortune.h"
#include "Brookfen/Ui/Trade/TCtUiMarket.h"
#include "Brookfen/Ui/Trade/TCtUiMoneyBank.h"
#include "Brookfen/Ui/Trade/TCtUiPayBank.h"
#include "Brookfen/Ui/Trade/TCtUiPayMenu.h"
#include "Brookfen/Ui/Trade/TCtUiShop.h"
#include "Brookfen/Ui/Hud/TCtUiTextDialog.h"
#include "Brookfen/Ui/Trade/TCtUiTradeNPC.h"
#include "Brookfen/Ui/Trade/TCtUiTradePC.h"
#include "Brookfen/Ui/Trade/TCtUiTreasureBox.h"
#include "Brookfen/Ui/Craft/TCtUiRobot.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiView.h"
#include "KLib/Utility/GUtConfiguration.h"
#include "KLib/Utility/GUtLog.h"

#include <new>

namespace
{
// Magenta, handed to the screens as their colour key and set on the edge images through
// SetImageColorKey.
const GUiColor kColorKey(255, 0, 255);
// Configuration label holding the width and height a layout was saved at. SaveUIPosition_Config
// writes it and UsePlayerUiPos compares it with the present resolution, so both must use the same
// text.
const char* const kResolutionLabel = "CURRENT_RESOLUTION";

// The factories share this signature so that kScreens can hold them as pointers, and some ignore
// the size. They allocate with nothrow: a failed allocation comes back as null, and _AddScreen
// logs it and puts a placeholder in the slot.
TCtUiBase* MakeDeskView(TCtGameUiSystem& ui, int iWidth, int iHeight)
{
    return new (std::nothrow)
        TCtUiDeskView(0, 0, iWidth, iHeight, GUtString(""), kColorKey, FALSE, TRUE, &ui);
}

// A screen built on the UI root alone.
template <class T> TCtUiBase* MakeScreen(TCtGameUiSystem& ui, int, int)
{
    // Serves the rows whose class needs no size, position or id; the other factories exist because
    // their constructors take more arguments.
    return new (std::nothrow) T(&ui);
}

TCtUiBase* MakeAutoGM(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiAutoGM(kColorKey, TRUE, TRUE, &ui);
}
TCtUiBase* MakeGameSystem(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiGameSystem(&ui);
}
TCtUiBase* MakeLoading(TCtGameUiSystem& ui, int, int)
{
    // The screen is told its own id, which must be the index of its row in kScreens.
    return new (std::nothrow) TCtUiLoading(&ui, TCTGAMEUISYSTEM_LOADING);
}
TCtUiBase* MakeCityView(TCtGameUiSystem& ui, int w, int h)
{
    // Takes the stage as it is at the moment of creation, and covers the whole window from 0, 0.
    // CheckHitTestUI has to skip this screen for that reason.
    return new (std::nothrow) TCtUiCityView(ui.GetGameStage(), 0, 0, w, h, kColorKey, FALSE, TRUE, &ui);
}
TCtUiBase* MakeCommonDialog(TCtGameUiSystem& ui, int w, int h)
{
    return new (std::nothrow) TCtUiCommonDialog(w, h, GUtString(""), kColorKey, TRUE, TRUE, &ui);
}
TCtUiBase* MakeFighting(TCtGameUiSystem& ui, int, int)
{
    // Created with zero width and height; OnStageReady calls Initialize on it later.
    return new (std::nothrow) TCtUiFighting(0, 0, 0, 0, GUtString(""), kColorKey, FALSE, TRUE, &ui);
}
TCtUiBase* MakeBuffTip(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiBuffTip(FALSE, &ui);
}
TCtUiBase* MakeGPSCaption(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiGPSCaption(&ui);
}
TCtUiBase* MakeGroup(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiGroup(0, 0, FALSE, &ui);
}
TCtUiBase* MakeGroupInfo(TCtGameUiSystem& ui, int w, int h)
{
    // Placed from the lower right corner: in an 800 x 600 window it starts at 665, 438.
    return new (std::nothrow) TCtUiGroupInfo(w - 135, h - 162, FALSE, &ui);
}
TCtUiBase* MakeMap(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiMap(&ui);
}
TCtUiBase* MakeGroupRecruit(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiGroupRecruit(0, 0, FALSE, &ui);
}
TCtUiBase* MakeRecruit(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiRecruit(0, 0, FALSE, &ui);
}
TCtUiBase* MakeRecruitPop(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiRecruitPop(0, 0, FALSE, &ui);
}
TCtUiBase* MakeRecruitDialog(TCtGameUiSystem& ui, int w, int h)
{
    return new (std::nothrow) TCtUiRecruitDialog(w, h, GUtString(""), kColorKey, TRUE, TRUE, &ui);
}
TCtUiBase* MakeGPSMap(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiGPSMap(&ui);
}
TCtUiBase* MakeGPSEdit(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiGPSEdit(&ui);
}
TCtUiBase* MakeNGuildInfo(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiNGuildInfo(kColorKey, TRUE, TRUE, &ui);
}
TCtUiBase* MakeNGuildMember(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiNGuildMember(kColorKey, TRUE, TRUE, &ui);
}
TCtUiBase* MakeNGuildBulletin(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiNGuildBulletin(kColorKey, TRUE, TRUE, &ui);
}
TCtUiBase* MakeEnthuGuild(TCtGameUiSystem& ui, int w, int h)
{
    return new (std::nothrow) TCtUiEnthuGuild(w, h, kColorKey, TRUE, FALSE, &ui);
}
TCtUiBase* MakeEnthuGuildRequest(TCtGameUiSystem& ui, int w, int h)
{
    return new (std::nothrow) TCtUiEnthuGuildRequest(w, h, kColorKey, TRUE, FALSE, &ui);
}
TCtUiBase* MakeEnthuGuildSetting(TCtGameUiSystem& ui, int w, int h)
{
    return new (std::nothrow) TCtUiEnthuGuildSetting(w, h, kColorKey, TRUE, FALSE, &ui);
}
TCtUiBase* MakeEnthuGuildReply(TCtGameUiSystem& ui, int w, int h)
{
    return new (std::nothrow) TCtUiEnthuGuildReply(w, h, kColorKey, TRUE, FALSE, &ui);
}
TCtUiBase* MakeGuildBulletin(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiGuildBulletin(kColorKey, TRUE, TRUE, &ui);
}
TCtUiBase* MakeGuildInfo(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiGuildInfo(kColorKey, TRUE, TRUE, &ui);
}
TCtUiBase* MakeGuildMember(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiGuildMember(kColorKey, TRUE, TRUE, &ui);
}
TCtUiBase* MakeGuildAidRate(TCtGameUiSystem& ui, int, int)
{
    // The id comes from the class's own constant here, so that constant has to agree with the
    // row's place in kScreens.
    return new (std::nothrow) TCtUiGuildAidRate(&ui, TCtUiGuildAidRate::kScreenID);
}
TCtUiBase* MakeGuildIconList(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiGuildIconList(&ui, TCtUiGuildIconList::kScreenID);
}
TCtUiBase* MakeTextDialog(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiTextDialog(&ui);
}
TCtUiBase* MakeHouseItemEdit(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiHouseItemEdit(&ui, TCTGAMEUISYSTEM_HOUSEITEMEDIT);
}
TCtUiBase* MakeHouseRgnList(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiHouseRgnList(300, 300, FALSE, &ui);
}
TCtUiBase* MakeHouseManagerMember(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiHouseManagerMember(&ui, TCTGAMEUISYSTEM_HOUSE_MEMBERMANAGER);
}
TCtUiBase* MakeHouseBroadCastEditor(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiHouseBroadCastEditor(&ui, TCTGAMEUISYSTEM_HOUSE_BROADCASTEDITOR);
}
TCtUiBase* MakeHouseItemLog(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiHouseItemLog(&ui, TCTGAMEUISYSTEM_HOUSE_ITEMLOG);
}
TCtUiBase* MakeHouseStyleSelect(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiHouseStyleSelect(&ui, TCTGAMEUISYSTEM_HOUSE_STYLESELECT);
}
TCtUiBase* MakeHouseQuestion(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiHouseQuestion(&ui, TCtUiHouseQuestion::kScreenID);
}
TCtUiBase* MakeHouseInfo(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiHouseInfo(&ui, TCTGAMEUISYSTEM_HOUSE_INFO);
}
TCtUiBase* MakeHouseUpdate(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiHouseUpdate(&ui);
}
TCtUiBase* MakeHouseUpdateConfirm(TCtGameUiSystem& ui, int w, int h)
{
    return new (std::nothrow) TCtUiHouseUpdateConfirm(w, h, &ui);
}
TCtUiBase* MakeHouseBackgroundItemList(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiHouseBackgroundItemList(&ui, TCtUiHouseBackgroundItemList::kScreenID);
}
TCtUiBase* MakeHouseLock(TCtGameUiSystem& ui, int w, int h)
{
    return new (std::nothrow) TCtUiHouseLock(w, h, &ui);
}
TCtUiBase* MakeHouseMain(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiHouseMain(&ui, TCTGAMEUISYSTEM_HOUSEMAIN);
}
TCtUiBase* MakeLeaveHouseEditMode(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiLeaveHouseEditMode(&ui, TCTGAMEUISYSTEM_HOUSE_LEAVEEDITMODE);
}
TCtUiBase* MakeFriendList(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiFriendList(650, 400, FALSE, &ui);
}
TCtUiBase* MakeSMS(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiSMS(440, 420, FALSE, &ui);
}
// Windows 53 to 56 open one below the other, 10 pixels apart.
template <int N> TCtUiBase* MakeIMBasicWin(TCtGameUiSystem& ui, int, int)
{
    // N runs from 1 to 4 and shifts both coordinates, so the windows form a staircase: N = 1 opens
    // at 10, 160 and N = 4 at 40, 190.
    return new (std::nothrow) TCtUiIMBasicWin(10 * N, 150 + 10 * N, FALSE, &ui);
}
TCtUiBase* MakeChannelSwitch(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiChannelSwitch(&ui);
}
TCtUiBase* MakeItem(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiItem(&ui);
}
TCtUiBase* MakeTradeNPC(TCtGameUiSystem& ui, int w, int h)
{
    // The name is set here, before CreateScreen looks at it. CreateScreen fills in the row's label
    // only when the name is still empty, so this one stays.
    TCtUiBase* p = new (std::nothrow) TCtUiTradeNPC(w, h, &ui);
    if (p)
        p->SetName("UI_TRADE_NPC");
    return p;
}
TCtUiBase* MakeTradePC(TCtGameUiSystem& ui, int, int)
{
    // Named in the same way as the NPC trade window; the null test comes first because the
    // allocation may have failed.
    TCtUiBase* p = new (std::nothrow) TCtUiTradePC(100, 100, &ui);
    if (p)
        p->SetName("UI_TRADE_PC");
    return p;
}
TCtUiBase* MakeItemDoc(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiItemDoc(kColorKey, TRUE, TRUE, 50, 70, 212, 350, GUtString("UIItemDoc"), &ui);
}
// The life-skill and PK screens, reached by the skill and PK systems through the stage.
TCtUiBase* MakeMake(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiMake(0, 0, FALSE, &ui);
}
TCtUiBase* MakeRefine(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiRefine(0, 0, FALSE, &ui);
}
TCtUiBase* MakeRepair(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiRepair(0, 0, FALSE, &ui);
}
TCtUiBase* MakeShop(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiShop(0, 0, FALSE, &ui);
}
TCtUiBase* MakeAddShopItem(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiAddShopItem(0, 0, FALSE, &ui);
}
TCtUiBase* MakeOpenRepairShop(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiOpenRepairShop(0, 0, &ui);
}
TCtUiBase* MakeGoRepairShop(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiGoRepairShop(&ui);
}
TCtUiBase* MakeNpcRepair(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiNpcRepair(0, 0, FALSE, &ui);
}
TCtUiBase* MakeSkill(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiSkill(0, 0, FALSE, &ui);
}
TCtUiBase* MakeFormChange(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiFormChange(GUiColor(255, 0, 255), TRUE, FALSE, &ui);
}
TCtUiBase* MakeLyric(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiLyric(kColorKey, TRUE, FALSE, &ui);
}
TCtUiBase* MakeSynthesis(TCtGameUiSystem& ui, int w, int h)
{
    return new (std::nothrow) TCtUiSynthesis(w, h, kColorKey, TRUE, FALSE, &ui);
}
TCtUiBase* MakeEnterPKScene(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiEnterPKScene(300, 300, FALSE, &ui);
}
TCtUiBase* MakePKRanking(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiPKRanking(300, 300, FALSE, &ui);
}
TCtUiBase* MakePet(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiPet(&ui, TCTGAMEUISYSTEM_PET);
}
TCtUiBase* MakeLimitGauge(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiLimitGauge(307, 3, 236, 32, GUtString(""), GUiColor(255, 0, 255), TRUE, TRUE, &ui);
}
TCtUiBase* MakeMediaPlayer(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiMediaPlayer(GUiColor(255, 0, 255), TRUE, TRUE, &ui);
}
TCtUiBase* MakeRevive(TCtGameUiSystem& ui, int w, int h)
{
    return new (std::nothrow) TCtUiRevive(w, h, &ui);
}
TCtUiBase* MakeReviveAngel(TCtGameUiSystem& ui, int w, int)
{
    // Only the window's width matters here: at 800 wide the first coordinate is 580, while the
    // second is fixed at 10.
    return new (std::nothrow) TCtUiReviveAngel(w - 220, 10, GUiColor(255, 0, 255), TRUE, FALSE, &ui);
}
TCtUiBase* MakeAttrReset(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiAttrReset(&ui);
}
TCtUiBase* MakeNumberDialog(TCtGameUiSystem& ui, int w, int h)
{
    return new (std::nothrow) TCtUiNumberDialog(w, h, &ui);
}
TCtUiBase* MakePopupMenu(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiPopupMenu(&ui);
}
// Gives null when there is no stage, so the three quest screens can be built without one; their
// constructors then receive a null quest system.
Quest::TCtQuestSystem* StageQuestSystem(TCtGameUiSystem& ui)
{
    return ui.GetGameStage() ? ui.GetGameStage()->GetQuestSystem() : nullptr;
}
TCtUiBase* MakeQuestDialog(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiQuestDialog(&ui, StageQuestSystem(ui));
}
TCtUiBase* MakeQuestLog(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiQuestLog(50, 105, &ui, StageQuestSystem(ui));
}
TCtUiBase* MakeQuestDialogList(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiQuestDialogList(284, 212, &ui, StageQuestSystem(ui));
}
TCtUiBase* MakeAiTalkBoard(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiAiTalkBoard(&ui);
}
TCtUiBase* MakeEMEditor(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiEMEditor(&ui);
}
TCtUiBase* MakeEvent(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiEvent(0, 0, TRUE, &ui);
}
TCtUiBase* MakeNewPlayerTipByPic(TCtGameUiSystem& ui, int w, int h)
{
    // Measured from the middle of the window with integer halves: 800 x 600 gives 400 - 347 = 53
    // and 300 - 260 = 40.
    return new (std::nothrow) TCtUiNewPlayerTipByPic((w / 2) - 347, (h / 2) - 260, FALSE, &ui);
}
TCtUiBase* MakeNewPlayerTipByText(TCtGameUiSystem& ui, int w, int h)
{
    // Also measured from the middle: 800 x 600 gives 85, 193.
    return new (std::nothrow) TCtUiNewPlayerTipByText((w / 2) - 315, (h / 2) - 107, FALSE, &ui);
}
TCtUiBase* MakeNewPlayerTipButton(TCtGameUiSystem& ui, int w, int h)
{
    // Keeps a fixed distance from the lower right corner: 725, 480 in an 800 x 600 window.
    return new (std::nothrow) TCtUiNewPlayerTipButton(w - 75, h - 120, FALSE, &ui);
}
TCtUiBase* MakeEventConfirmDialog(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiEventConfirmDialog(232, 176, &ui);
}
TCtUiBase* MakeEventCancelDialog(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiEventCancelDialog(232, 176, &ui);
}
TCtUiBase* MakeOption(TCtGameUiSystem& ui, int w, int h)
{
    // Measured from the middle of the window: 800 x 600 gives 273, 106. The row saves no position,
    // so SaveUiPosition and SavePlayerUiPos pass over this screen.
    return new (std::nothrow) TCtUiOption((w / 2) - 127, (h / 2) - 194, FALSE, &ui);
}
TCtUiBase* MakeRunHorse(TCtGameUiSystem& ui, int, int)
{
    // One of two tickers built from the same class; the other is MakeAutoTip, which differs in its
    // third argument and its colour. UpdateTickers advances both.
    return new (std::nothrow) TCtUiRunHorse(&ui, 400, 30, GUiColor(255, 255, 0));
}
TCtUiBase* MakeAutoTip(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiRunHorse(&ui, 400, 0, GUiColor(77, 211, 255));
}
TCtUiBase* MakeSysFunctionBar(TCtGameUiSystem& ui, int, int h)
{
    // Sits on the bottom edge of the window, 48 high: at a height of 600 it covers 552 to 600.
    // MakeRobotFunctionBar relies on this height to stand right above it.
    return new (std::nothrow)
        TCtUiSysFunctionBar(0, h - 48, 368, 48, GUtString("uim05000"), GUiColor(255, 0, 255), TRUE, TRUE, &ui);
}
TCtUiBase* MakeRobotFunctionBar(TCtGameUiSystem& ui, int, int h)
{
    // The 96 is this bar's own 48 plus the 48 of the system function bar below it. At a height of
    // 600 it runs from 504 to 552, where the other bar begins, so a change to either height must
    // be made in both places.
    return new (std::nothrow)
        TCtUiRobotFunctionBar(0, h - 96, 280, 48, GUtString("uim05002_2"), GUiColor(255, 0, 255), TRUE, TRUE, &ui);
}
TCtUiBase* MakeShortcut(TCtGameUiSystem& ui, int w, int h)
{
    // Held in the lower right corner: the 434 subtracted from the width is the bar's own width, so
    // the two numbers have to change together. At 800 x 600 it starts at 366, 552.
    return new (std::nothrow)
        TCtUiShortcut(w - 434, h - 48, 434, 48, GUtString("uim06000"), GUiColor(255, 0, 255), TRUE, TRUE, &ui);
}
TCtUiBase* MakeMsgBoard(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiMsgBoard(&ui);
}
TCtUiBase* MakeStatus(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiStatus(GUiColor(255, 0, 255), TRUE, TRUE, &ui);
}
TCtUiBase* MakeStatusMin(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiStatusMin(GUiColor(255, 0, 255), TRUE, FALSE, &ui);
}
TCtUiBase* MakeFashion(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiFashion(kColorKey, TRUE, TRUE, &ui);
}
TCtUiBase* MakeFormatting(TCtGameUiSystem& ui, int w, int h)
{
    return new (std::nothrow) TCtUiFormatting(w, h, kColorKey, TRUE, FALSE, &ui);
}
TCtUiBase* MakeMoneyBank(TCtGameUiSystem& ui, int w, int h)
{
    return new (std::nothrow) TCtUiMoneyBank(w, h, kColorKey, TRUE, FALSE, &ui);
}
TCtUiBase* MakeLoginBonus(TCtGameUiSystem& ui, int w, int h)
{
    return new (std::nothrow) TCtUiLoginBonus(w, h, kColorKey, TRUE, FALSE, &ui);
}
TCtUiBase* MakeMarket(TCtGameUiSystem& ui, int w, int h)
{
    return new (std::nothrow) TCtUiMarket(w, h, kColorKey, TRUE, TRUE, &ui);
}
TCtUiBase* MakeMarketBuyConfirm(TCtGameUiSystem& ui, int w, int h)
{
    return new (std::nothrow) TCtUiMarketBuyConfirm(w, h, kColorKey, TRUE, TRUE, &ui);
}
TCtUiBase* MakeMarketGiftDialog(TCtGameUiSystem& ui, int w, int h)
{
    return new (std::nothrow) TCtUiMarketGiftDialog(w, h, &ui);
}
TCtUiBase* MakeMarketRecvGiftDialog(TCtGameUiSystem& ui, int w, int h)
{
    return new (std::nothrow) TCtUiMarketRecvGiftDialog(w, h, &ui);
}
TCtUiBase* MakePayMenu(TCtGameUiSystem& ui, int w, int h)
{
    return new (std::nothrow) TCtUiPayMenu(w, h, kColorKey, TRUE, FALSE, &ui);
}
TCtUiBase* MakePayBank(TCtGameUiSystem& ui, int w, int h)
{
    return new (std::nothrow) TCtUiPayBank(w, h, kColorKey, TRUE, TRUE, &ui);
}
TCtUiBase* MakePayBankConfirm(TCtGameUiSystem& ui, int w, int h)
{
    return new (std::nothrow) TCtUiPayBankConfirm(w, h, kColorKey, TRUE, TRUE, &ui);
}
TCtUiBase* MakeFortune(TCtGameUiSystem& ui, int w, int h)
{
    return new (std::nothrow) TCtUiFortune(w, h, kColorKey, TRUE, TRUE, &ui);
}
TCtUiBase* MakeRobotRoom(TCtGameUiSystem& ui, int, int)
{
    return new (std::nothrow) TCtUiRobotRoom(kColorKey, TRUE, TRUE, &ui);
}
TCtUiBase* MakeTreasureBox(TCtGameUiSystem& ui, int w, int h)
{
    return new (std::nothrow) TCtUiTreasureBox(w, h, kColorKey, TRUE, TRUE, &ui);
}

// A row holds the class name, the constructor text printed when creation fails, the label, whether
// SaveUiPosition and SavePlayerUiPos store the position, and the factory. The rows must stand in
// the order of the TCTGAMEUISYSTEM ids, because the index is the id: UI_SMS is row 74. A row left
// out at the end would be filled with null pointers, and code here reads the label and calls the
// factory without testing them. Changing a label cuts the screen off from positions already stored
// under it.
const TCtGameUiSystem::ScreenRow kScreens[TCTGAMEUISYSTEM_UI_NUM] = {
    {"TCtUiDeskView",
     "TCtUiDeskView(0, 0, width, height, GUtString(\"\"), GUiColor(255,0,255), FALSE, TRUE, this)",
     "UI_DESKVIEW", false, MakeDeskView},
    {"TCtUiLoading", "TCtUiLoading", "TCTGAMEUISYSTEM_LOADING", false, MakeLoading},
    {"TCtUiStatus", "TCtUiStatus( GUiColor(255,0,255), TRUE, TRUE, this)", "UI_STATUSWINDOW", true,
     MakeStatus},
    {"TCtUiStatusMin", "TCtUiStatusMin", "UI_STATUS_MIN", true, MakeStatusMin},
    {"TCtUiCommonDialog",
     "TCtUiCommonDialog( width, height, GUtString(\"\"), GUiColor(255,0,255), TRUE, TRUE, this)",
     "UI_COMMONDIALOG", false, MakeCommonDialog},
    {"TCtUiMsgBoard", "TCtUiMsgBoard", "UI_TALKBOARD", true, MakeMsgBoard},
    {"TCtUiSysFunctionBar",
     "TCtUiSysFunctionBar( 0, height-48, 368, 48, GUtString(\"uim05000\"), GUiColor(255,0,255), TRUE, TRUE, "
     "this)",
     "UI_FUNCTIONBAR", false, MakeSysFunctionBar},
    {"TCtUiShortcut",
     "TCtUiShortcut( width-434, height-48, 434, 48, GUtString(\"uim06000\"), GUiColor(255,0,255), TRUE, "
     "TRUE, this)",
     "UI_SHORTCUT", false, MakeShortcut},
    {"TCtUiGPSCaption", "TCtUiGPSCaption", "UI_GPSCAPTION", false, MakeGPSCaption},
    {"TCtUiGPSMap", "TCtUiGPSMap", "UI_GPSMAP", false, MakeGPSMap},
    {"TCtUiGPSEdit", "TCtUiGPSEdit", "UI_GPSEdit", false, MakeGPSEdit},
    {"TCtUiFashion", "TCtUiFashion( GUiColor(255,0,255), TRUE, TRUE, this)", "UI_FASHION", true, MakeFashion},
    {"TCtUiRobotRoom", "TCtUiRobotRoom( GUiColor(255,0,255), TRUE, TRUE, this)", "UI_ROBOTROOM", true,
     MakeRobotRoom},
    {"TCtUiItemDoc", "TCtUiItemDoc( GUiColor(255,0,255), TRUE, TRUE, 50, 70, 212, 350, \"UIItemDoc\", this)",
     "UI_ITEMDOCUMENT", false, MakeItemDoc},
    {"TCtUiMediaPlayer", "TCtUiMediaPlayer", "UI_MEDIAPLAYER", false, MakeMediaPlayer},
    {"TCtUiGuildInfo", "TCtUiGuildInfo( GUiColor(255,0,255), TRUE, TRUE, this)", "UI_GUILD_INFO", true,
     MakeGuildInfo},
    {"TCtUiGuildMember", "TCtUiGuildMember( GUiColor(255,0,255), TRUE, TRUE, this)", "UI_GUILD_MEMBER", true,
     MakeGuildMember},
    {"TCtUiGuildBulletin", "TCtUiGuildBulletin", "UI_GUILD_BULLETIN", true, MakeGuildBulletin},
    {"TCtUiNGuildInfo", "TCtUiNGuildInfo", "UI_NGUILD_INFO", false, MakeNGuildInfo},
    {"TCtUiNGuildMember", "TCtUiNGuildMember", "UI_NGUILD_MEMBER", false, MakeNGuildMember},
    {"TCtUiNGuildBulletin", "TCtUiNGuildBulletin", "UI_NGUILD_BULLETIN", false, MakeNGuildBulletin},
    {"TCtUiMarket", "TCtUiMarket( width, height, GUiColor(255,0,255), TRUE, TRUE, this)", "UI_MARKET", false,
     MakeMarket},
    {"TCtUiTreasureBox", "TCtUiTreasureBox( width, height, GUiColor(255,0,255), TRUE, TRUE, this)", "UI_TREASUREBOX",
     false, MakeTreasureBox},
    {"TCtUiMarketGiftDialog", "TCtUiMarketGiftDialog( width, height, this)", "UI_MARKET_GIFTDIALOG", false,
     MakeMarketGiftDialog},
    {"TCtUiMarketRecvGiftDialog", "TCtUiMarketRecvGiftDialog( width, height, this)", "UI_MARKET_RECVGIFTDIALOG",
     false, MakeMarketRecvGiftDialog},
    {"TCtUiRevive", "TCtUiRevive( width, height, this)", "UI_REVIVE", false, MakeRevive},
    {"TCtUiReviveAngel", "TCtUiReviveAngel( width - 220, 10, GUiColor(255,0,255), TRUE, FALSE, this)",
     "UI_REVIVEANGEL", false, MakeReviveAngel},
    {"TCtUiRobotFunctionBar",
     "TCtUiRobotFunctionBar( 0, height-96, 280, 48, GUtString(\"uim05002_2\"), GUiColor(255,0,255), TRUE, "
     "TRUE, this)",
     "UI_ROBOTFUNCTIONBAR", false, MakeRobotFunctionBar},
    {"TCtUiAutoGM", "TCtUiAutoGM", "UI_AUTOGM", false, MakeAutoGM},
    {"TCtUiGameSystem", "TCtUiGameSystem( this )", "UI_GAMESYSTEM", false, MakeGameSystem},
    {"TCtUiOldPlayerList", "TCtUiOldPlayerList", "UI_OLDPLAYERLIST", false, MakeScreen<TCtUiOldPlayerList>},
    {"TCtUiSearchOldPlayer", "TCtUiSearchOldPlayer", "UI_FINDOLDERPLAYERCONDITION", false,
     MakeScreen<TCtUiSearchOldPlayer>},
    {"TCtUiSearchOldPlayerFail", "TCtUiSearchOldPlayerFail", "UI_FINDOLDERPLAYER_FAIL", false,
     MakeScreen<TCtUiSearchOldPlayerFail>},
    {"TCtUiAttrReset", "TCtUiAttrReset", "UI_ATTR_RESET", false, MakeAttrReset},
    {"TCtUiHouseRgnList", "TCtUiHouseRgnList(300,300,FALSE,this)", "UiHouseRgnList", false, MakeHouseRgnList},
    {"TCtUiCityView", "TCtUiCityView( m_pStage, 0, 0, width, height, GUiColor(255,0,255), FALSE, TRUE, this)",
     "UI_CITYVIEW", false, MakeCityView},
    {"TCtUiFighting", "TCtUiFighting(0, 0, 0, 0, GUtString(\"\"), GUiColor(255,0,255), FALSE, TRUE, this)",
     "UI_FIGHTING", false, MakeFighting},
    {"TCtUiHouseMain", "TCtUiHouseMain(this, TCTGAMEUISYSTEM_HOUSEMAIN)", "UI_HOUSEMAIN", true,
     MakeHouseMain},
    {"TCtUiHouseItemEdit", "TCtUiHouseItemEdit", "UI_HOUSEITEMEDIT", true, MakeHouseItemEdit},
    {"TCtUiHouseManagerMember", "TCtUiHouseManagerMember(this, TCTGAMEUISYSTEM_HOUSE_MEMBERMANAGER)",
     "UI_HOUSE_MEMBERMANAGER", true, MakeHouseManagerMember},
    {"TCtUiHouseBroadCastEditor", "TCtUiHouseBroadCastEditor", "UI_HOUSE_BROADCASTEDITOR", false,
     MakeHouseBroadCastEditor},
    {"TCtUiHouseStyleSelect", "TCtUiHouseStyleSelect(this, TCTGAMEUISYSTEM_HOUSE_STYLESELECT)",
     "UI_HOUSE_STYLESELECT", false, MakeHouseStyleSelect},
    {"TCtUiHouseQuestion", "TCtUiHouseQuestion(this, TCTGAMEUISYSTEM_HOUSE_QUESTION)", "UI_HOUSE_QUESTION", false,
     MakeHouseQuestion},
    {"TCtUiHouseUpdate", "TCtUiHouseUpdate", "UI_HOUSE_UPDATE", false, MakeHouseUpdate},
    {"TCtUiHouseInfo", "TCtUiHouseInfo(this, TCTGAMEUISYSTEM_HOUSE_INFO)", "UI_HOUSE_INFO", false, MakeHouseInfo},
    {"TCtUiLeaveHouseEditMode", "TCtUiLeaveHouseEditMode", "UI_HOUSE_LEAVEEDITMODE", true,
     MakeLeaveHouseEditMode},
    {"TCtUiHouseBackgroundItemList", "TCtUiHouseBackgroundItemList", "UI_HOUSE_BACKGROUND_ITEM_LIST", false,
     MakeHouseBackgroundItemList},
    {"TCtUiHouseItemLog", "TCtUiHouseItemLog(this, TCTGAMEUISYSTEM_HOUSE_ITEMLOG)", "UI_HOUSEITEMLOG", false,
     MakeHouseItemLog},
    {"TCtUiAiTalkBoard", "TCtUiAiTalkBoard( this, TCTGAMEUISYSTEM_AITALKBOARD)", "UI_AITALKBOARD", false,
     MakeAiTalkBoard},
    {"TCtUiItem", "TCtUiItem", "UI_ITEM", true, MakeItem},
    {"TCtUiTradeNPC", "TCtUiTradeNPC(50, 50, this)", "UI_TRADE_NPC", true, MakeTradeNPC},
    {"TCtUiTradePC", "TCtUiTradePC(100, 100, this)", "UI_TRADE_PC", true, MakeTradePC},
    {"TCtUiFriendList", "TCtUiFriendList(650,400,FALSE,this)", "UI_FRIENDLIST", false, MakeFriendList},
    {"TCtUiIMBasicWin", "TCtUiIMBasicWin(TUI_IMWIN_1_OFFSET_X,TUI_IMWIN_1_OFFSET_Y,FALSE,this)", "UI_IMWIN_1",
     false, MakeIMBasicWin<1>},
    {"TCtUiIMBasicWin", "TCtUiIMBasicWin(TUI_IMWIN_2_OFFSET_X,TUI_IMWIN_2_OFFSET_Y,FALSE,this)", "UI_IMWIN_2",
     false, MakeIMBasicWin<2>},
    {"TCtUiIMBasicWin", "TCtUiIMBasicWin(TUI_IMWIN_3_OFFSET_X,TUI_IMWIN_3_OFFSET_Y,FALSE,this)", "UI_IMWIN_3",
     false, MakeIMBasicWin<3>},
    {"TCtUiIMBasicWin", "TCtUiIMBasicWin(TUI_IMWIN_4_OFFSET_X,TUI_IMWIN_4_OFFSET_Y,FALSE,this)", "UI_IMWIN_4",
     false, MakeIMBasicWin<4>},
    {"TCtUiEMEditor", "TCtUiEMEditor", "UI_EMEDITOR", false, MakeEMEditor},
    {"TCtUiSkill", "TCtUiSkill(0, 0, FALSE, this)", "UI_SKILL", true, MakeSkill},
    {"TCtUiNumberDialog", "TCtUiNumberDialog(width, height, this)", "UI_COMMON_NUM", true, MakeNumberDialog},
    {"TCtUiTextDialog", "TCtUiTextDialog(this)", "UI_COMMON_TEXT", true, MakeTextDialog},
    {"TCtUiMake", "TCtUiMake", "UI_MAKE", true, MakeMake},
    {"TCtUiPopupMenu", "TCtUiPopupMenu(this)", "UI_POPUP_MENU", false, MakePopupMenu},
    {"TCtUiRepair", "TCtUiRepair", "UI_REPAIR", true, MakeRepair},
    {"TCtUiRefine", "TCtUiRefine", "UI_REFINE", true, MakeRefine},
    {"TCtUiGroup", "TCtUiGroup(0, 0, FALSE, this)", "UI_GROUP", true, MakeGroup},
    {"TCtUiRunHorse", "TCtUiRunHorse(this, 400, 30, GUiColor::Yellow)", "UI_RUN_HORSE", false, MakeRunHorse},
    {"TCtUiRunHorse", "TCtUiRunHorse(this, 400, 0, GUiColor(77,211,255))", "UI_AUTOTIP", false, MakeAutoTip},
    {"TCtUiShop", "TCtUiShop(0, 0, FALSE, this)", "UI_SHOP", true, MakeShop},
    {"TCtUiOpenRepairShop", "TCtUiOpenRepairShop", "UI_REPAIRSHOP", true, MakeOpenRepairShop},
    {"TCtUiGoRepairShop", "TCtUiGoRepairShop", "UI_GOREPAIRSHOP", true, MakeGoRepairShop},
    {"TCtUiAddShopItem", "TCtUiAddShopItem(0, 0, FALSE, this)", "UI_ADDSHOPITEM", true, MakeAddShopItem},
    {"TCtUiGroupInfo", "TCtUiGroupInfo(width-135,height-162, FALSE, this)", "UI_GROUPINFO", true,
     MakeGroupInfo},
    {"TCtUiChannelSwitch", "TCtUiChannelSwitch", "UI_CHANNELSWITCH", false, MakeChannelSwitch},
    {"TCtUiSMS", "TCtUiSMS(440,420,FALSE,this)", "UI_SMS", false, MakeSMS},
    {"TCtUiEnterPKScene", "TCtUiEnterPKScene(300,300,FALSE,this)", "UI_PK_ENTERSCENE", false, MakeEnterPKScene},
    {"TCtUiPKRanking", "TCtUiPKRanking(300,300,FALSE,this)", "UI_PK_RANKING", false, MakePKRanking},
    {"TCtUiQuestLog", "TCtUiQuestLog(50,105, this, m_pStage->GetQuestSystem())", "UI_QUESTLOG", false,
     MakeQuestLog},
    {"TCtUiPet", "TCtUiPet(this, TCTGAMEUISYSTEM_PET)", "UI_PET", true, MakePet},
    {"TCtUiMap", "TCtUiMap", "UI_MAP", false, MakeMap},
    {"TCtUiQuestDialogList", "TCtUiQuestDialogList(284,212, this, m_pStage->GetQuestSystem())",
     "UI_QUESTDIALOG_LIST", false, MakeQuestDialogList},
    {"TCtUiQuestDialog", "TCtUiQuestDialog(this, m_pStage->GetQuestSystem())", "UI_QUESTDIALOG", false,
     MakeQuestDialog},
    {"TCtUiNewPlayerTipByPic", "TCtUiNewPlayerTipByPic((width/2) - 347, (height/2) - 260, FALSE, this)",
     "UI_NEW_PLAYER_TIP_BY_PIC", false, MakeNewPlayerTipByPic},
    {"TCtUiNewPlayerTipByText", "TCtUiNewPlayerTipByText((width/2) - 315, (height/2) - 107, FALSE, this)",
     "UI_NEW_PLAYER_TIP_BY_TEXT", false, MakeNewPlayerTipByText},
    {"TCtUiNewPlayerTipButton", "TCtUiNewPlayerTipButton(width - 75, height - 120, FALSE, this)",
     "UI_NEW_PLAYER_TIP_BUTTON", false, MakeNewPlayerTipButton},
    {"TCtUiEvent", "TCtUiEvent", "UI_EVENT", false, MakeEvent},
    {"TCtUiEventConfirmDialog", "TCtUiEventConfirmDialog(232, 176, this)", "UI_EVENT_CONFIRM_DIALOG", false,
     MakeEventConfirmDialog},
    {"TCtUiEventCancelDialog", "TCtUiEventCancelDialog(232, 176, this)", "UI_EVENT_CANCEL_DIALOG", false,
     MakeEventCancelDialog},
    {"TCtUiBuffTip", "TCtUiBuffTip(FALSE, this)", "UI_BUFF_TIP", false, MakeBuffTip},
    {"TCtUiOption", "TCtUiOption((width/2) - 127, (height/2) - 194, FALSE, this)", "UI_OPTION", false,
     MakeOption},
    {"TCtUiGuildAidRate", "TCtUiGuildAidRate(this, TCTGAMEUISYSTEM_GUILD_AID_RATE)", "UI_GUILD_AID_RATE", false,
     MakeGuildAidRate},
    {"TCtUiGuildIconList", "TCtUiGuildIconList(this, TCTGAMEUISYSTEM_GUILD_ICON_LIST)", "UI_GUILD_ICON_LIST",
     false, MakeGuildIconList},
    {"TCtUiNpcRepair", "TCtUiNpcRepair", "UI_NPC_REPAIR", false, MakeNpcRepair},
    {"TCtUiGroupRecruit", "TCtUiGroupRecruit(0, 0, FALSE, this)", "UI_GROUPRECRUIT", false, MakeGroupRecruit},
    {"TCtUiRecruit", "TCtUiRecruit(0, 0, FALSE, this)", "UI_RECRUIT", false, MakeRecruit},
    {"TCtUiRecruitPop", "TCtUiRecruitPop(0, 0, FALSE, this)", "UI_RECRUITPOP", false, MakeRecruitPop},
    {"TCtUiRecruitDialog", "TCtUiRecruitDialog(w, h, \"\", key, TRUE, TRUE, this)", "UI_RECRUIT_DIALOG", false,
     MakeRecruitDialog},
    {"TCtUiPayBank", "TCtUiPayBank(width, height, GUiColor(255,0,255), TRUE, TRUE, this)", "UI_PAY_BANK", true,
     MakePayBank},
    {"TCtUiPayBankConfirm", "TCtUiPayBankConfirm(width, height, GUiColor(255,0,255), TRUE, TRUE, this)",
     "UI_PAY_BANK_CONFIRM", false, MakePayBankConfirm},
    {"TCtUiLimitGauge",
     "TCtUiLimitGauge( 307, 3, 236, 32, GUtString(\"\"), GUiColor(255,0,255), TRUE, TRUE, this)",
     "UI_LIMITOVER_GAUGE", true, MakeLimitGauge},
    {"TCtUiMarketBuyConfirm", "TCtUiMarketBuyConfirm(width, height, GUiColor(255,0,255), TRUE, TRUE, this)",
     "UI_PAY_MARKET_BUY_CONFIRM", false, MakeMarketBuyConfirm},
    {"TCtUiFortune", "TCtUiFortune(width, height, GUiColor(255,0,255), TRUE, TRUE, this)", "UI_FORTUNE", true,
     MakeFortune},
    {"TCtUiFormChange", "TCtUiFormChange", "UI_CHANGE_FORM", true, MakeFormChange},
    {"TCtUiLyric", "TCtUiLyric(GUiColor(255,0,255), TRUE, FALSE, this)", "UI_LYRIC", false, MakeLyric},
    {"TCtUiHouseUpdateConfirm", "TCtUiHouseUpdateConfirm(width, height, GUiColor(255,0,255), TRUE, FALSE, this)",
     "UI_HOUSE_UPDATE_CONFIRM", false, MakeHouseUpdateConfirm},
    {"TCtUiHouseLock", "TCtUiHouseLock", "UI_HOUSE_LOCK", true, MakeHouseLock},
    {"TCtUiPayMenu", "TCtUiPayMenu(width, height, GUiColor(255,0,255), TRUE, FALSE, this)", "UI_PAY_MENU", false,
     MakePayMenu},
    {"TCtUiEnthuGuild", "TCtUiEnthuGuild", "UI_ENTHUGUILD_MAIN", false, MakeEnthuGuild},
    {"TCtUiEnthuGuildRequest", "TCtUiEnthuGuildRequest", "UI_ENTHUGUILD_REQUEST", false, MakeEnthuGuildRequest},
    {"TCtUiEnthuGuildSetting", "TCtUiEnthuGuildSetting", "UI_ENTHUGUILD_SETTING", false, MakeEnthuGuildSetting},
    {"TCtUiEnthuGuildReply", "TCtUiEnthuGuildReply", "UI_ENTHUGUILD_Reply", false, MakeEnthuGuildReply},
    {"TCtUiFormatting", "TCtUiFormatting( width, height, GUiColor(255,0,255), TRUE, FALSE, this)", "UI_FORMATTING",
     false, MakeFormatting},
    {"TCtUiMoneyBank", "TCtUiMoneyBank( width, height, GUiColor(255,0,255), TRUE, FALSE, this)", "UI_MONEYTRADE",
     false, MakeMoneyBank},
    {"TCtUiLoginBonus", "TCtUiLoginBonus( width, height, GUiColor(255,0,255), TRUE, FALSE, this)", "UI_LOGINBONUS",
     false, MakeLoginBonus},
    {"TCtUiSynthesis", "TCtUiSynthesis", "UI_SYNTHESIS", false, MakeSynthesis},
};

// A screen wholly inside the window: a negative coordinate becomes 0, one past the far edge pulls back.
int ClampInto(int iValue, int iSize, int iLimit)
{
    // The far edge is handled before the negative test, so a screen larger than the limit ends at
    // 0 and keeps its upper left part in view. With a limit of 800, value 700 and size 200 give
    // 600; size 900 gives first -100 and then 0.
    if (iValue + iSize > iLimit)
        iValue = iLimit - iSize;
    return iValue < 0 ? 0 : iValue;
}

GUtString PositionKey(const char* pLabel)
{
    // Upper case makes labels such as UI_GPSEdit uniform. At a width of 1024 the label UI_PET
    // becomes UI_PET1024, so each horizontal resolution has its own stored position; the vertical
    // one is not part of the key.
    return (GUtString(pLabel) + GUtString(g_iResolutionX)).ToUpper();
}
} // namespace

// Hands out the static table itself, with no count beside it: a caller has to keep its index from
// 0 to TCTGAMEUISYSTEM_UI_NUM - 1.
const TCtGameUiSystem::ScreenRow* TCtGameUiSystem::ScreenTable()
{
    return kScreens;
}

// No screen exists after construction; CreateAllUI makes them. The stage may be null, in which
// case ReportProgress stays silent and the quest screens get no quest system.
TCtGameUiSystem::TCtGameUiSystem(TCtGameStage* pStage, int iWidth, int iHeight)
    : TCtUiSystem(iWidth, iHeight), m_pStage(pStage)
{
}

TCtGameUiSystem::~TCtGameUiSystem()
{
    // The edges never go through AddUI, so they are deleted here by their own pointers. This
    // happens before the base class is destroyed, while their parent view still exists. Deleting a
    // null pointer does nothing, so an edge that could not be made needs no test.
    delete m_pLowerLeftEdge;
    delete m_pRightEdge;
    delete m_pUpperLeftEdge;
    m_pLowerLeftEdge = m_pRightEdge = m_pUpperLeftEdge = nullptr;
}

// Makes one 34 x 74 picture for the window's border, parented to this system but kept outside the
// id slots. pText is used only in the log message. On a failed allocation the result is null, the
// caller's member stays null, and the next phase 0 call tries again.
GUiView* TCtGameUiSystem::_MakeEdge(int iX, int iY, const char* pImage, const char* pText)
{
    GUiView* pView = new (std::nothrow) GUiView(iX, iY, 34, 74, this);
    if (!pView)
    {
        debug_out.DisplayMsg(1, "NULL pointer", "Expression: %s\nFile: %s \nLine: %d ", pText, __FILE__,
                             __LINE__);
        return nullptr;
    }
    pView->SetImage(pImage, 0, 0);
    pView->SetImageColorKey(kColorKey, TRUE);
    // The three edges share this layer number, so none is placed above another by its layer.
    pView->Layer(65533);
    pView->Create();
    // The edges are only pictures and are switched off for input. RestoreUiStatus repeats this
    // call after showing two of them again.
    pView->Enable(FALSE, FALSE);
    return pView;
}

// Makes a screen without entering it in the id slots; _AddScreen does that. The result is null for
// an id outside the table or a failed allocation, and the two cases cannot be told apart by the
// caller.
TCtUiBase* TCtGameUiSystem::CreateScreen(int iId, int iWidth, int iHeight)
{
    // Must come before the table is indexed, since kScreens has exactly TCTGAMEUISYSTEM_UI_NUM
    // rows.
    if (iId < 0 || iId >= TCTGAMEUISYSTEM_UI_NUM)
        return nullptr;
    const ScreenRow& row = kScreens[iId];
    TCtUiBase* pMade = row.pCreate(*this, iWidth, iHeight);
    // A name given by the constructor or the factory wins; the row's label is only the fallback.
    if (pMade && pMade->GetName().IsEmpty())
        pMade->SetName(row.pLabel);
    return pMade;
}

// Fills the next slot with screen iId. The id has to be a valid row, because the failure path
// indexes kScreens without a test of its own, and calls have to come in ascending id order,
// because AddUI is not told the id.
void TCtGameUiSystem::_AddScreen(int iId, int iWidth, int iHeight)
{
    TCtUiBase* pScreen = CreateScreen(iId, iWidth, iHeight);
    if (!pScreen)
    {
        // Prints the row's constructor text to show which screen failed. That text is never
        // executed: size and position come from the factory, so editing the text moves nothing.
        debug_out.DisplayMsg(1, "NULL pointer", "Expression: %s\nFile: %s \nLine: %d ",
                             kScreens[iId].pConstructor, __FILE__, __LINE__);
        // A placeholder keeps the slot, so the screens after it keep their ids.
        pScreen = new (std::nothrow) TCtUiBase(0, 0, 0, 0, GUtString(), kColorKey, TRUE, FALSE, this);
        // The placeholder gets the same label, so it can be found by name. It is a plain
        // TCtUiBase, so the dynamic_casts to derived screens further down give null for it and
        // those calls pass over it.
        if (pScreen)
            pScreen->SetName(kScreens[iId].pLabel);
    }
    // The slot follows from the order of the calls, not from an argument. Leaving out one call
    // would shift the ids of the screens added after it.
    AddUI(pScreen);
}

// Phase 0 makes the edges, the desk view and the loading screen; any other value makes the rest.
// Phase 0 must come first, as the later screens count on slots 0 and 1 being taken, and it lets
// the loading screen be shown while the long second phase runs. Calling a phase again makes only
// what is absent.
void TCtGameUiSystem::CreateAllUI(int iPhase)
{
    const int iWidth = Width();
    const int iHeight = Height();
    if (iPhase == 0)
    {
        // Tested because a UI system may be kept and run through this phase again; a second edge
        // would overwrite the pointer and the first could no longer be deleted.
        if (!m_pLowerLeftEdge)
            m_pLowerLeftEdge =
                _MakeEdge(0, iHeight - 74, "uim09000", "GUiView( 0, height-74, 34, 74, this )");
        // Starts 50 above the lower edge with the same picture, so the two overlap by 24: at a
        // height of 600 they cover 476 to 550 and 526 to 600.
        if (!m_pUpperLeftEdge)
            m_pUpperLeftEdge =
                _MakeEdge(0, iHeight - 124, "uim09000", "GUiView( 0, height-124, 34, 74, this )");
        if (!m_pRightEdge)
            m_pRightEdge = _MakeEdge(iWidth - 34, iHeight - 74, "uim10000",
                                     "GUiView( width-34, height-74, 34, 74, this )");
        // Both ends are included: these are rows 0 and 1 of the table.
        for (int i = TCTGAMEUISYSTEM_DESKVIEW; i <= TCTGAMEUISYSTEM_LOADING; ++i)
            if (!Get(i))
                _AddScreen(i, iWidth, iHeight);
        return;
    }
    // Starts at row 2, directly after the loading screen, and runs in id order, which _AddScreen
    // needs.
    for (int i = TCTGAMEUISYSTEM_STATUSWINDOW; i < TCTGAMEUISYSTEM_UI_NUM; ++i)
    {
        // A kept UI system already holds its screens.
        if (Get(i))
            continue;
        _AddScreen(i, iWidth, iHeight);
        // Progress is reported at three points on the way, rows 12, 27 and 62, which makes 90 in
        // all when every screen is new. A screen that was already there is skipped above and
        // reports nothing, so a kept UI system adds no progress.
        if (i == TCTGAMEUISYSTEM_ROBOTROOM || i == TCTGAMEUISYSTEM_ROBOTFUNCTIONBAR ||
            i == TCTGAMEUISYSTEM_POPUP_MENU)
            ReportProgress(30);
    }
}

// The stage is only tested, not used: without one nobody is told of the progress, and screens can
// still be created.
void TCtGameUiSystem::ReportProgress(int iAmount)
{
    if (m_pStage)
        ::OnIONotify(iAmount);
}

// Begins at 1 and so leaves the desk view, screen 0, as it is. The edges are not in the slots and
// are not touched either.
void TCtGameUiSystem::EnableAllChild(BOOL bEnable)
{
    for (int i = 1; i < MaxSize(); ++i)
        if (TCtUiBase* pScreen = Get(i))
            pScreen->Enable(bEnable, FALSE);
}

// Remembers which screens are showing and hides them, for RestoreUiStatus to undo. The two calls
// belong in pairs: a second save before the restore would record the hidden state, and the restore
// would then show no screen. m_aiSavedVisible needs an entry for each of the MaxSize() slots.
void TCtGameUiSystem::SaveUiStatusAndHide()
{
    for (int i = 0; i < MaxSize(); ++i)
        if (TCtUiBase* pScreen = Get(i))
        {
            // Read before the next line hides the screen, otherwise 0 would be stored for all of
            // them.
            m_aiSavedVisible[i] = pScreen->IsVisible() ? 1 : 0;
            pScreen->Visible(FALSE, TRUE);
        }
    // Only these two edges take part in the save and restore; the upper left one is changed by
    // ShowForegroundUI alone. Their former state is not recorded.
    if (m_pLowerLeftEdge)
        m_pLowerLeftEdge->Visible(FALSE, TRUE);
    if (m_pRightEdge)
        m_pRightEdge->Visible(FALSE, TRUE);
}

// Gives each screen the visibility stored by SaveUiStatusAndHide. A screen created between the two
// calls takes whatever its array entry held before, since nothing was saved for it.
void TCtGameUiSystem::RestoreUiStatus()
{
    for (int i = 0; i < MaxSize(); ++i)
        if (TCtUiBase* pScreen = Get(i))
            pScreen->Visible(m_aiSavedVisible[i], TRUE);
    for (GUiView* pEdge : {m_pLowerLeftEdge, m_pRightEdge})
        if (pEdge)
        {
            // The edges are shown whatever their state was before the save, then switched off for
            // input again as in _MakeEdge, because they are only pictures.
            pEdge->Visible(TRUE, TRUE);
            pEdge->Enable(FALSE, FALSE);
        }
}

// The bubbles are cleared by a call of their own, as the loop reaches only the screens in the
// slots.
void TCtGameUiSystem::ResetUI()
{
    for (int i = 0; i < MaxSize(); ++i)
        if (TCtUiBase* pScreen = Get(i))
            pScreen->ResetUI();
    RemoveAllBubbles();
}

// Two separate sets of bubbles advance by the same number of steps; RemoveAllBubbles has to hide
// both in the same way.
void TCtGameUiSystem::UpdateBubbles(int iSteps)
{
    TCtUiMsgBubble::UpdateAllBubbles(iSteps);
    UpdateEMBubbles(iSteps);
}

void TCtGameUiSystem::RemoveAllBubbles()
{
    TCtUiMsgBubble::HideAllBubbles();
    HideAllEMBubbles();
}

// Tells whether a point lies on a visible screen, without saying which one. A disabled screen
// still counts, since only visibility is tested, and the edges are not considered.
BOOL TCtGameUiSystem::CheckHitTestUI(int iX, int iY)
{
    for (int i = 0; i < MaxSize(); ++i)
    {
        // The desk view and the city view are built to cover the whole window, so with them nearly
        // any point would be a hit and the answer would be of no use. The talk board and the
        // fighting screen are left out as well.
        if (i == TCTGAMEUISYSTEM_DESKVIEW || i == TCTGAMEUISYSTEM_TALKBOARD ||
            i == TCTGAMEUISYSTEM_CITYVIEW || i == TCTGAMEUISYSTEM_FIGHTING)
            continue;
        TCtUiBase* pScreen = Get(i);
        if (!pScreen || !pScreen->IsVisible())
            continue;
        // The screen position is used so that both sides of the comparison are in window
        // coordinates.
        const GUiPoint p = pScreen->ScreenPosition();
        // Both borders count: a screen at 100 with width 50 is hit from 100 up to and including
        // 150. A placeholder of zero size could be hit only at its single corner point.
        if (p.X() <= iX && iX <= p.X() + pScreen->Width() && p.Y() <= iY && iY <= p.Y() + pScreen->Height())
            return TRUE;
    }
    return FALSE;
}

// Null while the slot is empty, and also when it holds the placeholder from _AddScreen, which is
// not a TCtUiMsgBoard. The callers below all test for it.
TCtUiMsgBoard* TCtGameUiSystem::GetMessageBoard()
{
    return dynamic_cast<TCtUiMsgBoard*>(Get(TCTGAMEUISYSTEM_TALKBOARD));
}

// Returns 1 when the board took the text and 0 when there is no board; the message is then
// dropped, not kept for later.
int TCtGameUiSystem::AddMessage(const GUtString& sText, int iType)
{
    TCtUiMsgBoard* pBoard = GetMessageBoard();
    if (!pBoard)
        return 0;
    pBoard->AddMessage(sText, iType);
    return 1;
}

// Without a board the answer is FALSE, the same as for an empty edit line.
BOOL TCtGameUiSystem::IsEditHaveWord()
{
    TCtUiMsgBoard* pBoard = GetMessageBoard();
    return pBoard && pBoard->IsEditHaveWord();
}

void TCtGameUiSystem::ClearMessages()
{
    if (TCtUiMsgBoard* pBoard = GetMessageBoard())
        pBoard->ClearMessages();
}

// Tests the slot only, so a placeholder standing in for a loading screen that could not be made
// also gives TRUE.
BOOL TCtGameUiSystem::HasLoadingUi()
{
    return Get(TCTGAMEUISYSTEM_LOADING) ? TRUE : FALSE;
}

// The loading calls go through TCtUiBase and need no cast. Before phase 0 of CreateAllUI the slot
// is empty and they do nothing.
void TCtGameUiSystem::ShowLoadingUi()
{
    if (TCtUiBase* p = Get(TCTGAMEUISYSTEM_LOADING))
        p->ShowUi();
}

void TCtGameUiSystem::CloseLoadingUi()
{
    if (TCtUiBase* p = Get(TCTGAMEUISYSTEM_LOADING))
        p->CloseUi();
}

// The amount of progress travels as the step count of OnControl, so no method special to the
// loading screen is needed.
void TCtGameUiSystem::StepLoadingUi(int iAmount)
{
    if (TCtUiBase* p = Get(TCTGAMEUISYSTEM_LOADING))
        p->OnControl(iAmount);
}

void TCtGameUiSystem::BringLoadingUiToTop()
{
    if (TCtUiBase* p = Get(TCTGAMEUISYSTEM_LOADING))
        p->LayerTop();
}

// Covers all three edges, while SaveUiStatusAndHide and RestoreUiStatus handle only two. A restore
// shows those two again even if this call had hidden them.
void TCtGameUiSystem::ShowForegroundUI(BOOL bShow)
{
    for (GUiView* pEdge : {m_pLowerLeftEdge, m_pRightEdge, m_pUpperLeftEdge})
        if (pEdge)
            pEdge->Visible(bShow, TRUE);
}

// Both slots hold the same class, so one loop serves them. A slot with a placeholder fails the
// cast and is passed over.
void TCtGameUiSystem::UpdateTickers(int iSteps)
{
    for (int i : {TCTGAMEUISYSTEM_RUN_HORSE, TCTGAMEUISYSTEM_AUTOTIP})
        if (auto* p = dynamic_cast<TCtUiRunHorse*>(Get(i)))
            p->Update(iSteps);
}

// For work that has to wait until the stage can be used. It reaches only screens that exist
// already, so it belongs after the second phase of CreateAllUI; called earlier it does nothing,
// and nothing is repeated later.
void TCtGameUiSystem::OnStageReady()
{
    if (auto* p = dynamic_cast<TCtUiFighting*>(Get(TCTGAMEUISYSTEM_FIGHTING)))
        p->Initialize();
    if (auto* p = dynamic_cast<TCtUiTreasureBox*>(Get(TCTGAMEUISYSTEM_TREASUREBOX)))
        p->OnClientReady();
}

// Hands the house system to each screen that keeps a pointer to it. Call it after the screens are
// created, as one made later is not bound. Null is passed on to the screens too, which replaces
// the pointer they were given before; only the SetScreens call needs a real system. A new house
// screen that uses the system needs its own lines here.
void TCtGameUiSystem::BindHouseScreens(TCtHouseSystem* pSystem)
{
    if (auto* p = dynamic_cast<TCtUiHouseItemEdit*>(Get(TCTGAMEUISYSTEM_HOUSEITEMEDIT)))
        p->SetHouseSystem(pSystem);
    if (auto* p = dynamic_cast<TCtUiHouseMain*>(Get(TCTGAMEUISYSTEM_HOUSEMAIN)))
        p->SetHouseSystem(pSystem);
    if (auto* p = dynamic_cast<TCtUiLeaveHouseEditMode*>(Get(TCTGAMEUISYSTEM_HOUSE_LEAVEEDITMODE)))
        p->SetHouseSystem(pSystem);
    if (auto* p = dynamic_cast<TCtUiHouseBackgroundItemList*>(Get(TCtUiHouseBackgroundItemList::kScreenID)))
        p->SetHouseSystem(pSystem);
    if (auto* p = dynamic_cast<TCtUiHouseManagerMember*>(Get(TCTGAMEUISYSTEM_HOUSE_MEMBERMANAGER)))
        p->SetHouseSystem(pSystem);
    // The house manager keeps the bar and the item panel.
    if (pSystem)
        pSystem->SetScreens(Get(TCTGAMEUISYSTEM_HOUSEITEMEDIT), Get(TCTGAMEUISYSTEM_HOUSEMAIN));
    // The number is the index of the house lock's row in kScreens. Putting a row in before it
    // would make the cast fail, and the lock would go without its house system with no message.
    if (auto* p = dynamic_cast<TCtUiHouseLock*>(Get(105)))
        p->SetHouseSystem(pSystem);
    if (auto* p = dynamic_cast<TCtUiHouseUpdateConfirm*>(Get(TCtUiHouseUpdateConfirm::kScreenID)))
        p->SetHouseSystem(pSystem);
    if (auto* p = dynamic_cast<TCtUiHouseBroadCastEditor*>(Get(TCTGAMEUISYSTEM_HOUSE_BROADCASTEDITOR)))
        p->SetHouseSystem(pSystem);
    if (auto* p = dynamic_cast<TCtUiHouseItemLog*>(Get(TCTGAMEUISYSTEM_HOUSE_ITEMLOG)))
        p->SetHouseSystem(pSystem);
}

// The size is not stored here: if the map screen does not exist yet, the values are lost and have
// to be sent again.
void TCtGameUiSystem::SetMapSize(float fWidth, float fDepth)
{
    if (auto* p = dynamic_cast<TCtUiGPSMap*>(Get(TCTGAMEUISYSTEM_GPSMAP)))
        p->SetMapSize(fWidth, fDepth);
}

// The desk view decides about drags that reach the UI root. The answer is 0 when there is no desk
// view.
int TCtGameUiSystem::OnDragReceive(GUiView* pView, GUiDragInfo& info)
{
    TCtUiBase* pDesk = Get(TCTGAMEUISYSTEM_DESKVIEW);
    return pDesk ? pDesk->OnDragReceive(pView, info) : 0;
}

// Goes to the desk view like OnDragReceive, so that the same screen sees a drag from start to end;
// OnDragReject does the same.
void TCtGameUiSystem::OnDragAccept(GUiDragInfo& info)
{
    if (TCtUiBase* pDesk = Get(TCTGAMEUISYSTEM_DESKVIEW))
        pDesk->OnDragAccept(info);
}

void TCtGameUiSystem::OnDragReject(GUiDragInfo& info)
{
    if (TCtUiBase* pDesk = Get(TCTGAMEUISYSTEM_DESKVIEW))
        pDesk->OnDragReject(info);
}

// Positions -----------------------------------------------------------------------------------------

void TCtGameUiSystem::SaveUiPosition()
{
    if (!g_pCommonData)
        return;
    for (int i = 0; i < TCTGAMEUISYSTEM_UI_NUM; ++i)
    {
        TCtUiBase* pScreen = Get(i);
        if (!pScreen || !kScreens[i].pLabel[0] || !kScreens[i].bSaved)
            continue;
        const GUiPoint p = pScreen->ScreenPosition();
        // Clamped while saving, so a window dragged partly outside comes back wholly visible. At
        // 800 wide, a window 200 wide standing at 700 is stored as 600. LoadUiPosition uses the
        // stored value unchanged.
        g_pCommonData->SetUIPosition(PositionKey(kScreens[i].pLabel),
                                     ClampInto(p.X(), pScreen->Width(), g_iResolutionX),
                                     ClampInto(p.Y(), pScreen->Height(), g_iResolutionY));
    }
}

// Counterpart of SaveUiPosition, with keys made by the same PositionKey. The bSaved mark is not
// asked here: a screen moves if a position is found for its label and otherwise stays where its
// factory put it.
void TCtGameUiSystem::LoadUiPosition()
{
    if (!g_pCommonData)
        return;
    for (int i = 0; i < TCTGAMEUISYSTEM_UI_NUM; ++i)
    {
        // The screen is tested first in the condition below, so an empty slot causes no lookup.
        TCtUiBase* pScreen = Get(i);
        int iX = 0, iY = 0;
        if (pScreen && kScreens[i].pLabel[0] &&
            g_pCommonData->GetUIPosition(PositionKey(kScreens[i].pLabel), iX, iY))
            pScreen->MoveTo(iX, iY);
    }
}

// Writes one window's position to the default or the player configuration. SaveDefaultUiPos and
// SavePlayerUiPos call it once for each screen, and each must give the label in upper case,
// because _LoadPositions searches for it in that form.
void TCtGameUiSystem::SaveUIPosition_Config(BOOL bDefault, const GUtString& sLabel, int iWidth, int iHeight,
                                            int iX, int iY)
{
    // The resolution is tested because both values are divisors below; with a zero or negative one
    // nothing is saved.
    if (!g_pCommonData || g_iResolutionX <= 0 || g_iResolutionY <= 0)
        return;
    // Kept on the 800 x 600 base; the clamp is against the real resolution.
    int iBaseX = static_cast<int>(static_cast<double>(iX) / g_iResolutionX * 800.0);
    // At 1600 x 1200 a window at 1000, 600 is stored as 500, 300. The arithmetic is done in double
    // and cut to an integer, so fractions of a pixel are dropped and a position may lose up to one
    // unit each time it is saved.
    int iBaseY = static_cast<int>(static_cast<double>(iY) / g_iResolutionY * 600.0);
    iBaseX = ClampInto(iBaseX, iWidth, g_iResolutionX);
    iBaseY = ClampInto(iBaseY, iHeight, g_iResolutionY);
    // A pointer into the common data, so the writes below change that object itself and not a
    // copy.
    GUtConfiguration* pCfg = bDefault ? &g_pCommonData->m_DefaultUserConfig : &g_pCommonData->m_UserConfig;
    g_pCommonData->SetWindowPosition(pCfg, sLabel, iBaseX, iBaseY, 0);
    // Only the player configuration gets its resolution recorded here; saving the default layout
    // leaves any resolution entry in it as it was.
    if (bDefault)
        return;
    if (!pCfg->FindLabel(kResolutionLabel))
        pCfg->AddLabel(kResolutionLabel);
    // Looking the label up again makes it the current one, so that the two SetParameter calls
    // write under it and not under the window label used before. Width is parameter 0 and height
    // parameter 1, the order in which UsePlayerUiPos reads them.
    pCfg->FindLabel(kResolutionLabel);
    pCfg->SetParameter(0, GUtString(g_iResolutionX));
    pCfg->SetParameter(1, GUtString(g_iResolutionY));
}

// Stores every created screen, whether or not its row is marked as saved, since the default layout
// describes the whole interface. Compare SavePlayerUiPos, which keeps to the marked rows.
void TCtGameUiSystem::SaveDefaultUiPos()
{
    for (int i = 0; i < TCTGAMEUISYSTEM_UI_NUM; ++i)
        if (TCtUiBase* pScreen = Get(i))
        {
            const GUiPoint p = pScreen->ScreenPosition();
            SaveUIPosition_Config(TRUE, GUtString(kScreens[i].pLabel).ToUpper(), pScreen->Width(),
                                  pScreen->Height(), p.X(), p.Y());
        }
}

// Stores only the rows marked as saved; the others return to the default layout. Each call also
// rewrites the resolution entry, so the record always names the resolution of the latest save.
void TCtGameUiSystem::SavePlayerUiPos()
{
    for (int i = 0; i < TCTGAMEUISYSTEM_UI_NUM; ++i)
        if (TCtUiBase* pScreen = Get(i); pScreen && kScreens[i].bSaved)
        {
            const GUiPoint p = pScreen->ScreenPosition();
            SaveUIPosition_Config(FALSE, GUtString(kScreens[i].pLabel).ToUpper(), pScreen->Width(),
                                  pScreen->Height(), p.X(), p.Y());
        }
}

// Moves the screens that have an entry in the given configuration and leaves the rest in place.
// The callers have to test g_pCommonData first, as it is used here without a check. The bSaved
// mark is not considered, so an entry for any row takes effect.
void TCtGameUiSystem::_LoadPositions(GUtConfiguration& cfg)
{
    for (int i = 0; i < TCTGAMEUISYSTEM_UI_NUM; ++i)
    {
        TCtUiBase* pScreen = Get(i);
        // Set anew for each row, so no value from one window can carry over to the next.
        int iX = 0, iY = 0, iAnchor = 0;
        if (pScreen &&
            g_pCommonData->GetWindowPosition(&cfg, GUtString(kScreens[i].pLabel).ToUpper(), iX, iY, iAnchor))
            pScreen->MoveToCorrectPos(iX, iY, iAnchor);
    }
}

// Does nothing without the common data, which also meets the condition of _LoadPositions.
void TCtGameUiSystem::LoadDefaultUiPos()
{
    if (g_pCommonData)
        _LoadPositions(g_pCommonData->m_DefaultUserConfig);
}

void TCtGameUiSystem::LoadPlayerUiPos()
{
    if (g_pCommonData)
        _LoadPositions(g_pCommonData->m_UserConfig);
}

// Decides whether a stored layout fits the present resolution. The player configuration is asked
// first, and the first one that has a resolution entry settles the answer; the default one counts
// only if the player's has none. With no entry in either, or no common data, the result is FALSE.
BOOL TCtGameUiSystem::UsePlayerUiPos()
{
    if (!g_pCommonData)
        return FALSE;
    for (GUtConfiguration* pCfg : {&g_pCommonData->m_UserConfig, &g_pCommonData->m_DefaultUserConfig})
    {
        // A successful search also makes the label current, which the parameter calls below depend
        // on.
        if (!pCfg->FindLabel(kResolutionLabel))
            continue;
        const GUtString* pW = pCfg->GetFirstParameter();
        // Asked for only when the first parameter exists, as it continues from there. A missing
        // value counts as 0 and so does not match a real resolution.
        const GUtString* pH = pW ? pCfg->GetNextParameter() : nullptr;
        const int iW = pW ? pW->ToInteger() : 0;
        const int iH = pH ? pH->ToInteger() : 0;
        // A record of the 800 x 600 base means no player layout of its own.
        if (pCfg == &g_pCommonData->m_UserConfig && iW == 800 && iH == 600)
            return FALSE;
        // Width and height must both agree: a record of 1024 x 768 gives FALSE at 1280 x 768. An
        // 800 x 600 entry in the default configuration can still give TRUE here, because the test
        // above applies to the player's alone.
        return iW == g_iResolutionX && iH == g_iResolutionY ? TRUE : FALSE;
    }
    return FALSE;
}
