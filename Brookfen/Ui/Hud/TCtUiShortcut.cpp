/*
 * Keeps a bar of slots that hold items, skills or the skills of worn equipment, and uses a slot's
 * content on a click. SetShortcut and ClearShortcut change a slot, its look and its F label in the
 * user configuration together, while SaveTab and LoadTab copy the whole bar to and from the P
 * labels of the current tab. Drags fill slots in OnDragReceive and empty them in OnDragAccept. The
 * covers drawn over a slot are also state: UseShortcut reads their visibility to decide whether it
 * may go ahead. OnControl slides the bar aside and back.
 */
#include "Brookfen/Ui/Hud/TCtUiShortcut.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Fight/TSsSkillTable.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtConfiguration.h"

#include <cmath>

namespace
{
const GUiColor kColorKey(255, 0, 255);
const char* const kMaskImage = "uishortcutmask";
const int kTipCut = 110;

// Makes either cover of a slot: translucent, hidden, and disabled because it lies above the icon,
// by which OnLClick and the drag methods recognise the slot.
GUiView* MakeCover(int iX, int iY, TCtUiBase* pParent)
{
    GUiView* p = new GUiView(iX, iY, TCtShortcut::SHORTCUT_WIDTH, TCtShortcut::SHORTCUT_HEIGHT, pParent);
    p->SetImage(kMaskImage);
    p->SetImageColorKey(kColorKey, TRUE);
    p->SetLayerOffset(pParent->GetLayerOffset() + 3);
    p->SetOpaque(0.8f);
    p->Create();
    p->Visible(FALSE, FALSE);
    p->Enable(FALSE, FALSE);
    return p;
}

GUtString Label(const char* pHead, int iNumber)
{
    return GUtString(pHead) + GUtString(iNumber);
}

// Callers pass both numbers counted from 1, so the first slot of the second tab is "P2-1".
GUtString TabLabel(int iTab, int iSlot)
{
    return GUtString("P") + GUtString(iTab) + GUtString("-") + GUtString(iSlot);
}

const TIsItemTableEntry* ItemRow(int iItemNo)
{
    return g_pCommonData ? g_pCommonData->GetItemTable().Find(iItemNo) : nullptr;
}

const TSsSkillTableEntry* SkillRow(int iSkillID)
{
    TSsSkillTable* pTable = GetSkillTable();
    return pTable ? pTable->Find(iSkillID) : nullptr;
}

const TFsSkillTable1Entry* Skill1Row(int iID)
{
    TFsSkillTable1* pTable = GetSkillTable1();
    return pTable ? pTable->Find(iID) : nullptr;
}

// The level entry id of a level; 0 outside the table's levels.
int LevelEntry(const TSsSkillTableEntry& row, int iLevel)
{
    if (iLevel < 1 || iLevel > TSsSkillTableEntry::LEVELS)
        return 0;
    return row.m_iParam[iLevel - 1];
}

// A byte count that keeps a double-byte character whole (lead bytes 0x81-0x9F and 0xE0-0xFC).
int WholeCharacters(const GUtString& s, int iMax)
{
    const char* p = s.c_str();
    int i = 0;
    while (i < s.Length())
    {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        const int iSize = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ? 2 : 1;
        // The test comes before the step, so a character that would cross the limit is left out
        // whole: with a limit of 110 and 109 single bytes before a double-byte character, 109 + 2
        // is 111 and the result is 109.
        if (i + iSize > iMax)
            break;
        i += iSize;
    }
    return i;
}

void TabFrames(GUiTouch* p, BOOL bCurrent)
{
    // The current tab shows frame 2 in all four states, so the mouse does not change it; the
    // others use 0 at rest, 1 in states 1 and 2, and 2 in state 3.
    if (bCurrent)
    {
        for (int s = 0; s <= 3; ++s)
            p->SetImageSequence(s, 0, 2, 0.0f);
    }
    else
    {
        p->SetImageSequence(0, 0, 0, 0.0f);
        p->SetImageSequence(1, 0, 1, 0.0f);
        p->SetImageSequence(2, 0, 1, 0.0f);
        p->SetImageSequence(3, 0, 2, 0.0f);
    }
}
} // namespace

// The layers decide what covers what: icon at +2, both covers at +3, text at +4, so the number
// stays readable on a covered slot. The cursor is registered with the parent bar, whose destructor
// has to remove it, as the slot's own destructor does not.
TCtShortcut::TCtShortcut(int iX, int iY, TCtUiBase* pParent)
{
    const int iLayer = pParent->GetLayerOffset();
    m_pIcon = new GUiTouch(iX, iY, SHORTCUT_WIDTH, SHORTCUT_HEIGHT, pParent, GUtString(), 2);
    m_pIcon->SetImageColorKey(kColorKey, TRUE);
    m_pIcon->SetLayerOffset(iLayer + 2);
    pParent->AddCursor(m_pIcon, 1);
    m_pIcon->Create();
    m_pMask = MakeCover(iX, iY, pParent);
    m_pText = new GUiText(iX, iY + 18, SHORTCUT_WIDTH, 12, pParent, GUtString(), GUiText::ALIGN_RIGHT);
    m_pText->BackgroundColor(kColorKey);
    m_pText->SetImageColorKey(kColorKey, TRUE);
    m_pText->Font(GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor(0, 255, 0), GUiColor(15, 15, 15), FALSE, TRUE));
    m_pText->SetLayerOffset(iLayer + 4);
    m_pText->Create();
    m_pCoolDown = MakeCover(iX, iY, pParent);
}

TCtShortcut::~TCtShortcut()
{
    delete m_pIcon;
    delete m_pMask;
    delete m_pText;
    delete m_pCoolDown;
}

// m_iOrgX keeps the unfolded x position; OnControl measures the folding from it and stops the
// unfolding there.
TCtUiShortcut::TCtUiShortcut(int iX, int iY, int iW, int iH, const GUtString&, const GUiColor& colorKey,
                             BOOL bUseColorKey, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(iX, iY, iW, iH, GUtString(), colorKey, bUseColorKey, bVisible, pParent, TRUE), m_iOrgX(iX)
{
    const int iLayer = GetLayerOffset();
    m_pBG = new GUiView(0, 0, iW, iH, this);
    m_pBG->SetImage("UIM06000");
    m_pBG->SetImageColorKey(kColorKey, TRUE);
    m_pBG->SetLayerOffset(iLayer);
    m_pBG->Enable(FALSE, FALSE);
    m_pBG->Create();
    // Slots are 33 pixels apart: slot 0 starts at 27 and slot 3 at 27 + 3 * 33 = 126.
    for (int i = 0; i < kSlots; ++i)
        m_pShortcut[i] = new TCtShortcut(27 + i * 33, 17, this);

    m_pFoldBtn = new GUiTouch(1, 16, 14, 30, this);
    m_pFoldBtn->SetImage("uim07a00");
    m_pFoldBtn->SetImageColorKey(kColorKey, TRUE);
    m_pFoldBtn->SetImageSequence(0, 0, 0, 0.0f);
    m_pFoldBtn->SetImageSequence(2, 0, 1, 0.0f);
    m_pFoldBtn->SetImageSequence(3, 0, 2, 0.0f);
    m_pFoldBtn->SetLayerOffset(iLayer + 1);
    m_pFoldBtn->Create();

    // The unfold button and the flash view occupy the same rectangle; OnControl swaps one for the
    // other when the bar starts to unfold.
    m_pUnfoldBtn = new GUiTouch(1, 5, 22, 43, this);
    m_pUnfoldBtn->SetImage("uim06100");
    m_pUnfoldBtn->SetImageColorKey(kColorKey, TRUE);
    m_pUnfoldBtn->SetLayerOffset(iLayer + 2);
    m_pUnfoldBtn->Create();
    m_pUnfoldBtn->Visible(FALSE, FALSE);

    m_pUnfoldFlash = new GUiView(1, 5, 22, 43, this);
    m_pUnfoldFlash->SetImage("UIM06200");
    m_pUnfoldFlash->SetImageColorKey(kColorKey, TRUE);
    m_pUnfoldFlash->SetLayerOffset(iLayer + 2);
    m_pUnfoldFlash->Create();
    m_pUnfoldFlash->Visible(FALSE, FALSE);

    // The image name carries 100 times the tab's number: skd_uibpt100 for the first, skd_uibpt200
    // for the second. The positions given here last until ReloadTab places the tabs anew.
    for (int i = 0; i < kTabs; ++i)
    {
        m_pTab[i] = new GUiTouch(INIT_SHORTCUTTAB_POS_X + i * UI_TAB_WIDTH, INIT_SHORTCUTTAB_POS_Y, 34, 20, this);
        m_pTab[i]->SetImage(GUtString("skd_uibpt") + GUtString(100 * (i + 1)));
        m_pTab[i]->SetImageColorKey(kColorKey, TRUE);
        TabFrames(m_pTab[i], FALSE);
        m_pTab[i]->SetLayerOffset(iLayer + 4);
        m_pTab[i]->Create();
    }

    // Frame and board lie on the same spot and have to be moved together, as ShowShortcutTip does.
    // The title and text are children of the board and follow it.
    m_pPopUpFrame = new GUiView(8, -102, 262, 106, this);
    m_pPopUpFrame->SetImage("skd_uicmbgm3");
    m_pPopUpBoad = new GUiView(8, -102, 262, 106, this);
    m_pPopUpBoad->SetImage("skd_uicmbg03");
    m_pPopUpBoad->SetOpaque(0.8f);
    for (GUiView* p : {m_pPopUpFrame, m_pPopUpBoad})
    {
        p->SetImageColorKey(kColorKey, TRUE);
        p->SetLayerOffset(iLayer);
        p->Enable(FALSE, FALSE);
        p->Create();
        p->Visible(FALSE, FALSE);
    }
    m_pPopUpTitle = new GUiText(20, 3, 100, 14, m_pPopUpBoad, GUtString(), GUiText::ALIGN_LEFT);
    m_pPopUpTitle->BackgroundColor(GUiColor(206, 239, 239));
    m_pPopUpTitle->SetImageColorKey(GUiColor(206, 239, 239), TRUE);
    m_pPopUpTitle->Font(
        GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor(15, 15, 15), GUiColor(0, 255, 255), FALSE, FALSE));
    m_pPopUpTitle->SetLayerOffset(iLayer);
    m_pPopUpTitle->Create();
    m_pPopUpTitle->Visible(FALSE, FALSE);
    m_pPopUpMsg = new GUiMessageBoardEx(15, 24, 262 - 27, 106 + 14, 14, GUiMessageBoardEx::MSG_BEGIN_AT_TOP,
                                        m_pPopUpBoad, nullptr, FALSE);
    m_pPopUpMsg->Font(GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor(0, 255, 255), FALSE, FALSE));
    m_pPopUpMsg->LockBoardAtEnd(FALSE);
    m_pPopUpMsg->BackgroundColor(kColorKey);
    m_pPopUpMsg->SetImageColorKey(kColorKey, TRUE);
    m_pPopUpMsg->SetLayerOffset(iLayer + 2);
    m_pPopUpMsg->Create();
    m_pPopUpMsg->Visible(FALSE, TRUE);
}

TCtUiShortcut::~TCtUiShortcut()
{
    for (TCtShortcut*& p : m_pShortcut)
    {
        // Tip and cursor are registered under the icon's pointer, so both are withdrawn while the
        // icon still exists.
        RemoveTip(p->m_pIcon);
        RemoveCursor(p->m_pIcon);
        delete p;
        p = nullptr;
    }
    for (GUiTouch*& p : m_pTab)
    {
        delete p;
        p = nullptr;
    }
    // The title and the text are children of the board and are deleted before it.
    delete m_pPopUpTitle;
    delete m_pPopUpMsg;
    delete m_pPopUpFrame;
    delete m_pPopUpBoad;
    delete m_pFoldBtn;
    delete m_pUnfoldBtn;
    delete m_pUnfoldFlash;
    delete m_pBG;
}

void TCtUiShortcut::Visible(BOOL bShow, BOOL bSecond)
{
    GUiWindow::Visible(bShow, bSecond);
    if (!bShow || !m_pBG)
        return;
    // After the base call, parts that do not fit the fold state are hidden again: the background
    // and fold button of a folded bar, the flash of an unfolded one.
    if (m_bFolded)
    {
        m_pBG->Visible(FALSE, FALSE);
        m_pFoldBtn->Visible(FALSE, FALSE);
    }
    else
        m_pUnfoldFlash->Visible(FALSE, FALSE);
}

const TCtShortcut* TCtUiShortcut::GetSlot(int iIndex) const
{
    return (iIndex >= 0 && iIndex < kSlots) ? m_pShortcut[iIndex] : nullptr;
}

const GUtString& TCtUiShortcut::GetTipTitle() const
{
    return m_pPopUpTitle->Text();
}

GUtString TCtUiShortcut::GetTipText() const
{
    GUtString s;
    int iGroup = -1;
    // A change of group becomes a line break. ShowShortcutTip writes groups 0, 1 and 2 with an
    // empty middle one, so the result is the heading, a blank line and the description.
    for (auto* p = m_pPopUpMsg->GetFirstMessageListData(); p; p = m_pPopUpMsg->GetNextMessageListData())
    {
        if (iGroup != -1 && p->m_iGroupID != iGroup)
            s = s + GUtString("\n");
        iGroup = p->m_iGroupID;
        if (p->m_pMessage)
            s = s + *p->m_pMessage;
    }
    return s;
}

int TCtUiShortcut::_SlotOfIcon(const GUiObject* pView) const
{
    for (int i = 0; i < kSlots; ++i)
        if (pView && m_pShortcut[i]->m_pIcon == pView)
            return i;
    return -1;
}

GUtConfiguration* TCtUiShortcut::_Config()
{
    return g_pCommonData ? &g_pCommonData->m_UserConfig : nullptr;
}

TIsItemList* TCtUiShortcut::_Inventory()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtItemSystem* pItems = pStage ? pStage->GetItemSystem() : nullptr;
    return pItems ? &pItems->GetInventory() : nullptr;
}

TPrPlayer* TCtUiShortcut::_Me()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

void TCtUiShortcut::_UseItem(int iUniqueID)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    if (TCtItemSystem* pItems = pStage ? pStage->GetItemSystem() : nullptr)
        pItems->UseItem(iUniqueID);
}

void TCtUiShortcut::_UseSkill(int iSkillID, int iLevel)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    if (TCtSkillSystem* pSkills = pStage ? pStage->GetSkillSystem() : nullptr)
        pSkills->UseSkill(iSkillID, iLevel);
}

void TCtUiShortcut::_UseEquipSkill(int iForm, int iPosition, int iUniqueID)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    if (TCtItemSystem* pItems = pStage ? pStage->GetItemSystem() : nullptr)
        pItems->UseItemSkill(iForm, iPosition, iUniqueID);
}

void TCtUiShortcut::_Message(const GUtString& sText)
{
    if (TCtGameStage* pStage = TCtGameStage::GameStage())
        pStage->AddMessage(sText, 0);
}

BOOL TCtUiShortcut::_IsInventoryWindow(GUiWindow* pWindow)
{
    // The screen has to be the item window and has to contain the given window; a missing system
    // or another type of screen counts as no.
    TCtUiSystem* pSystem = GetUISystem();
    auto* pItem = pSystem ? dynamic_cast<TCtUiItem*>(pSystem->Get(kItemScreen)) : nullptr;
    return pItem && pWindow && pItem->ContainsItem(pWindow);
}

void TCtUiShortcut::_Save()
{
    GUtConfiguration* pConfig = _Config();
    // A failed write is logged and nothing more; the values in memory stay as they are.
    if (pConfig && !pConfig->Save(0))
        debug_out.DisplayMsg(0, "TCtUiShortcut", "shortcut configuration not written");
}

BOOL TCtUiShortcut::_ReadLabel(const GUtString& sLabel, int aiValues[4])
{
    // The values are zeroed before the lookup, so they are defined even when FALSE is returned;
    // LoadTab passes them on in that case.
    for (int k = 0; k < 4; ++k)
        aiValues[k] = 0;
    GUtConfiguration* pConfig = _Config();
    if (!pConfig || !pConfig->FindLabel(sLabel))
        return FALSE;
    // A short hand-edited line reads the rest as 0.
    const GUtString* p = pConfig->GetFirstParameter();
    for (int k = 0; k < 4 && p; ++k, p = pConfig->GetNextParameter())
        aiValues[k] = p->ToInteger();
    return TRUE;
}

BOOL TCtUiShortcut::IsFormMatched(BOOL bRobot)
{
    TPrPlayer* pMe = _Me();
    if (!pMe)
        return FALSE;
    // Both sides are reduced to true or false first, so a nonzero value other than 1 still counts
    // as robot form.
    return (bRobot != 0) == (pMe->IsRobot() != 0);
}

BOOL TCtUiShortcut::IsSkillUsableInForm(int iSkillID, int iLevel)
{
    TPrPlayer* pMe = _Me();
    const TSsSkillTableEntry* pRow = SkillRow(iSkillID);
    const TFsSkillTable1Entry* pSkill = pRow ? Skill1Row(LevelEntry(*pRow, iLevel)) : nullptr;
    // Without a player or a table row the skill counts as usable, so lacking data does not lock a
    // slot.
    if (!pSkill || !pMe)
        return TRUE;
    // Use type 2 fits both forms, 1 fits robot form, and other values fit the form that is not a
    // robot. Type 0 in robot form therefore compares false with true and gives FALSE.
    if (pSkill->m_iUseType == 2)
        return TRUE;
    return (pSkill->m_iUseType == 1) == (pMe->IsRobot() != 0);
}

// The values differ by kind. An item is given by its item number in iValue1, and the slot then
// stores unique id, number and count. A skill is given and stored as id and level, and an
// equipment skill as form, position and unique id. Content that cannot be found, or another kind,
// leaves the slot's values and image as they were, so a caller that wants an empty slot has to
// clear it first.
void TCtUiShortcut::SetShortcut(int iIndex, int iKind, int iValue1, int iValue2, int iValue3)
{
    if (iIndex < 0 || iIndex >= kSlots)
        return;
    TCtShortcut& slot = *m_pShortcut[iIndex];
    GUtConfiguration* pConfig = _Config();
    const GUtString sLabel = Label("F", iIndex + 1);
    if (GetTip(slot.m_pIcon))
        RemoveTip(slot.m_pIcon);
    auto store = [&](std::initializer_list<int> values) {
        // Only an existing F label is updated. Without one the slot still works, but LoadShortcuts
        // finds nothing to restore for it.
        if (!pConfig || !pConfig->FindLabel(sLabel))
            return;
        int k = 0;
        for (int v : values)
            pConfig->SetParameter(k++, GUtString(v));
    };
    // The cooldown cover is hidden along with the new look, so a cooldown still running shows
    // again only with the next cooldown update.
    auto show = [&](const GUtString& sIcon, BOOL bMask, const GUtString& sText) {
        slot.m_pIcon->SetImage(sIcon, 0, FALSE);
        slot.m_pIcon->ImageClip(0, 0, 2);
        slot.m_pMask->Visible(bMask, FALSE);
        slot.m_pCoolDown->Visible(FALSE, FALSE);
        slot.m_pText->Text(sText);
    };
    if (iKind == kKindItem)
    {
        TIsItemList* pInventory = _Inventory();
        if (!pInventory)
            return;
        BOOL bStored = FALSE;
        for (const TIsItemRecord& item : *pInventory)
        {
            const TIsItemTableEntry* pRow = item.m_iItemNo == iValue1 ? ItemRow(iValue1) : nullptr;
            if (!pRow)
                continue;
            slot.m_iKind = kKindItem;
            slot.m_iValue1 = item.m_iUniqueID;
            slot.m_iValue2 = iValue1;
            slot.m_iValue3 = item.m_iCount;
            show(pRow->m_sIconName, FALSE, GUtString(item.m_iCount));
            // The label keeps the first entry's count.
            if (!bStored)
                store({1, iValue1, item.m_iCount});
            bStored = TRUE;
        }
    }
    else if (iKind == kKindSkill)
    {
        TPrPlayer* pMe = _Me();
        if (!pMe)
            return;
        // Both of the player's skill lists are searched, and a skill in neither is not placed. The
        // level shown and stored is the caller's, not one read from the list.
        for (int iList = 0; iList < 2; ++iList)
            for (const TSsSkillInfo& info : TSsSkillSystem::GetSkillList(pMe, iList))
            {
                if (info.iSkillID != iValue1 || info.iSkillID == 0)
                    continue;
                show(info.sFileName, !IsSkillUsableInForm(iValue1, iValue2), GUtString(iValue2));
                slot.m_iKind = kKindSkill;
                slot.m_iValue1 = iValue1;
                slot.m_iValue2 = iValue2;
                slot.m_iValue3 = 0;
                store({2, iValue1, iValue2});
            }
    }
    else if (iKind == kKindEquipSkill)
    {
        TCtGameStage* pStage = TCtGameStage::GameStage();
        TCtItemSystem* pItems = pStage ? pStage->GetItemSystem() : nullptr;
        if (!pItems)
            return;
        // The list is fetched for the form in iValue1, and the worn piece is recognised by its
        // unique id, so another piece with the same skill does not match.
        std::vector<TCtItemSkillEntry> list;
        pItems->GetItemSkillList(list, iValue1);
        for (const TCtItemSkillEntry& entry : list)
        {
            if (entry.m_iItemID != iValue3)
                continue;
            // The entry has no icon of its own: its skill's SKILL1 row gives the image, as for effect icons.
            const TFsSkillTable1Entry* pRow = Skill1Row(entry.m_iSkillID);
            show(pRow ? pRow->m_sIconImage : GUtString(), !IsFormMatched(iValue1 != 0), GUtString());
            slot.m_iKind = kKindEquipSkill;
            slot.m_iValue1 = iValue1;
            slot.m_iValue2 = iValue2;
            slot.m_iValue3 = iValue3;
            store({3, iValue1, iValue2, iValue3});
        }
    }
}

void TCtUiShortcut::ClearShortcut(int iIndex)
{
    if (iIndex < 0 || iIndex >= kSlots)
        return;
    // Clearing also zeroes the F label, but the tab's P label keeps its old content until SaveTab
    // runs.
    TCtShortcut& slot = *m_pShortcut[iIndex];
    GUtConfiguration* pConfig = _Config();
    if (pConfig && pConfig->FindLabel(Label("F", iIndex + 1)))
        for (int k = 0; k < 4; ++k)
            pConfig->SetParameter(k, GUtString("0"));
    slot.m_iKind = kKindEmpty;
    slot.m_iValue1 = slot.m_iValue2 = slot.m_iValue3 = 0;
    slot.m_pIcon->SetImage(GUtString(), 0, FALSE);
    slot.m_pMask->Visible(FALSE, FALSE);
    slot.m_pCoolDown->Visible(FALSE, FALSE);
    slot.m_pText->Text(GUtString());
    if (GetTip(slot.m_pIcon))
        RemoveTip(slot.m_pIcon);
}

void TCtUiShortcut::LoadShortcuts(int bWithTab)
{
    for (int i = 0; i < kSlots; ++i)
    {
        int v[4];
        if (!_ReadLabel(Label("F", i + 1), v))
            continue;
        // An empty slot's 0 and a damaged kind are both skipped here, before SetShortcut is
        // called.
        if (v[0] < kKindItem || v[0] > kKindEquipSkill)
            continue;
        SetShortcut(i, v[0], v[1], v[2], v[0] == kKindEquipSkill ? v[3] : 0);
    }
    for (GUiTouch* p : m_pTab)
        p->Visible(TRUE, FALSE);
    // LoadLastTab merely sets the tab number. SelectTab then saves the slots just read from the F
    // labels into that tab before it reloads them, so for this tab the F labels win over its P
    // labels.
    if (bWithTab)
    {
        LoadLastTab();
        SelectTab(m_iCurTab);
    }
}

void TCtUiShortcut::SelectTab(int iTab)
{
    if (iTab < 0 || iTab >= kTabs)
        return;
    // The bar must be saved before m_iCurTab changes, because SaveTab writes to the current tab;
    // the other way round, the old slots would overwrite the new tab. Choosing the current tab
    // again saves and reloads it.
    SaveTab();
    m_iCurTab = iTab;
    ReloadTab();
    for (int i = 0; i < kTabs; ++i)
    {
        TabFrames(m_pTab[i], i == m_iCurTab);
        m_pTab[i]->SetState(0);
    }
}

void TCtUiShortcut::ReloadTab()
{
    SaveLastTab();
    // All slots are cleared first because LoadTab leaves a slot alone when its stored kind is
    // empty or its content is not found; the old tab's shortcut would otherwise remain.
    for (int i = 0; i < kSlots; ++i)
        ClearShortcut(i);
    // The tabs are lined up from the right: the last one starts one tab width left of 415, the one
    // before it two widths.
    for (int i = 0; i < kTabs; ++i)
        m_pTab[i]->MoveTo(415 - UI_TAB_WIDTH * (kTabs - i), INIT_SHORTCUTTAB_POS_Y);
    LoadTab();
}

void TCtUiShortcut::SaveTab()
{
    GUtConfiguration* pConfig = _Config();
    if (!pConfig)
        return;
    for (int i = 0; i < kSlots; ++i)
    {
        const TCtShortcut& slot = *m_pShortcut[i];
        int v[4] = {slot.m_iKind, 0, 0, 0};
        if (slot.m_iKind == kKindItem)
        {
            // An item is saved by its number and count. The unique id is left out, since
            // SetShortcut looks the stack up again by number.
            v[1] = slot.m_iValue2;
            v[2] = slot.m_iValue3;
        }
        else if (slot.m_iKind == kKindSkill)
        {
            v[1] = slot.m_iValue1;
            v[2] = slot.m_iValue2;
        }
        else if (slot.m_iKind == kKindEquipSkill)
        {
            v[1] = slot.m_iValue1;
            v[2] = slot.m_iValue2;
            v[3] = slot.m_iValue3;
        }
        const GUtString sLabel = TabLabel(m_iCurTab + 1, i + 1);
        if (pConfig->FindLabel(sLabel))
        {
            // For an empty slot the kind alone is overwritten; older values may stay behind it,
            // and SetShortcut ignores them because of the kind.
            const int iCount = slot.m_iKind == kKindEmpty ? 1 : 4;
            for (int k = 0; k < iCount; ++k)
                pConfig->SetParameter(k, GUtString(v[k]));
        }
        else
        {
            // A new label is looked up right after it is added, so that the parameters that follow
            // go to it; all four are added, whatever the kind.
            pConfig->AddLabel(sLabel);
            pConfig->FindLabel(sLabel);
            for (int k = 0; k < 4; ++k)
                pConfig->AddParameter(GUtString(v[k]));
        }
    }
}

void TCtUiShortcut::LoadTab()
{
    GUtConfiguration* pConfig = _Config();
    for (int i = 0; i < kSlots; ++i)
    {
        int v[4];
        const GUtString sLabel = TabLabel(m_iCurTab + 1, i + 1);
        // A tab used for the first time gets a label of four zeros per slot. The values read are
        // zeros too, so the call below leaves the slot empty.
        if (!_ReadLabel(sLabel, v) && pConfig)
        {
            pConfig->AddLabel(sLabel);
            pConfig->FindLabel(sLabel);
            for (int k = 0; k < 4; ++k)
                pConfig->AddParameter(GUtString("0"));
        }
        SetShortcut(i, v[0], v[1], v[2], v[3]);
    }
}

void TCtUiShortcut::SaveLastTab()
{
    GUtConfiguration* pConfig = _Config();
    if (!pConfig)
        return;
    if (!pConfig->FindLabel("LASTTAB"))
    {
        pConfig->AddLabel("LASTTAB");
        pConfig->FindLabel("LASTTAB");
    }
    // The tab is stored counted from 0, unlike the P labels: tab 2 here belongs to the labels that
    // start with "P3-".
    pConfig->SetParameter(0, GUtString(m_iCurTab));
}

// Returns TRUE only when the stored tab differs from the current one and was taken over. A missing
// label is created with 0 and the first tab becomes current.
BOOL TCtUiShortcut::LoadLastTab()
{
    int v[4];
    if (_ReadLabel("LASTTAB", v))
    {
        // A stored tab outside the four is not taken.
        if (v[0] < 0 || v[0] >= kTabs || v[0] == m_iCurTab)
            return FALSE;
        m_iCurTab = v[0];
        return TRUE;
    }
    if (GUtConfiguration* pConfig = _Config())
    {
        pConfig->AddLabel("LASTTAB");
        pConfig->FindLabel("LASTTAB");
        pConfig->AddParameter(GUtString("0"));
    }
    m_iCurTab = 0;
    return FALSE;
}

void TCtUiShortcut::UseShortcut(int iIndex)
{
    if (iIndex < 0 || iIndex >= kSlots)
        return;
    TCtShortcut& slot = *m_pShortcut[iIndex];
    if (slot.m_iKind == kKindItem)
    {
        // For an item only the cooldown cover blocks the use. The mask is not asked, so a slot
        // whose item ran out goes on to the search and its message.
        if (slot.m_pCoolDown->IsVisible())
            return;
        TIsItemList* pInventory = _Inventory();
        const TIsItemRecord* pFound = nullptr;
        if (pInventory)
        {
            // The stored stack is tried first. If it is gone, the first stack with the same item
            // number takes its place and its unique id is kept in the slot, so the next use finds
            // it directly.
            auto it = pInventory->Find(slot.m_iValue1);
            if (it != pInventory->end())
                pFound = &*it;
            else
                for (const TIsItemRecord& item : *pInventory)
                    if (item.m_iItemNo == slot.m_iValue2)
                    {
                        pFound = &item;
                        slot.m_iValue1 = item.m_iUniqueID;
                        break;
                    }
        }
        if (!pFound)
        {
            _Message(GameString(335, "No Item"));
            return;
        }
        _UseItem(pFound->m_iUniqueID);
        _Save();
    }
    else if (slot.m_iKind == kKindSkill)
    {
        // Both covers block a skill: the mask for a form it does not fit, the other for a cooldown
        // or a lock set by EnableSlotsByKind.
        if (slot.m_pMask->IsVisible() || slot.m_pCoolDown->IsVisible())
            return;
        _UseSkill(slot.m_iValue1, slot.m_iValue2);
    }
    else if (slot.m_iKind == kKindEquipSkill)
    {
        if (slot.m_pMask->IsVisible() || slot.m_pCoolDown->IsVisible())
            return;
        _UseEquipSkill(slot.m_iValue1, slot.m_iValue2, slot.m_iValue3);
    }
}

int TCtUiShortcut::OnLClick(GUiObject* pChild)
{
    // Either button just starts the movement; OnControl picks the direction from m_bFolded, so a
    // second click during the slide does not turn it round.
    if (pChild && (pChild == m_pFoldBtn || pChild == m_pUnfoldBtn))
    {
        m_bMoving = TRUE;
        return 1;
    }
    for (int i = 0; i < kTabs; ++i)
        if (pChild && pChild == m_pTab[i])
        {
            SelectTab(i);
            return 1;
        }
    const int iSlot = _SlotOfIcon(pChild);
    if (iSlot < 0)
        return 0;
    UseShortcut(iSlot);
    return 1;
}

int TCtUiShortcut::OnDragBegin(GUiView* pView, GUiDragInfo& info)
{
    const int i = _SlotOfIcon(pView);
    if (i < 0)
        return 0;
    const TCtShortcut& slot = *m_pShortcut[i];
    // An item goes out as number, unique id, count; the other kinds as their three values in
    // stored order. The kind follows in field 3, and OnDragReceive counts on this layout for drags
    // that start on this bar.
    if (slot.m_iKind == kKindItem)
    {
        info.m_aiUser[0] = slot.m_iValue2;
        info.m_aiUser[1] = slot.m_iValue1;
    }
    else
    {
        info.m_aiUser[0] = slot.m_iValue1;
        info.m_aiUser[1] = slot.m_iValue2;
    }
    info.m_aiUser[2] = slot.m_iValue3;
    info.m_aiUser[3] = slot.m_iKind;
    return 1;
}

int TCtUiShortcut::OnDragReceive(GUiView* pView, GUiDragInfo& info)
{
    // A drop on no view at all sets a flag that makes the next OnDragAccept leave the source slot
    // alone.
    if (!pView)
    {
        m_bIgnoreAccept = TRUE;
        return 0;
    }
    const int i = _SlotOfIcon(pView);
    if (i < 0)
        return 0;
    const int* v = info.m_aiUser;
    int iResult = 0;
    // The sender decides how the values are read: this bar puts the kind in field 3, the inventory
    // window has the item number in field 1, and other windows put the kind in field 0. The sender
    // must therefore be tested before field 0 is taken as a kind. Only a drag within the bar
    // returns 1.
    if (info.m_pWindow == this)
    {
        // From this bar an item slot carries (number, unique id, count): the slot wants the number.
        SetShortcut(i, v[3], v[0], v[1], v[2]);
        iResult = 1;
    }
    else if (_IsInventoryWindow(info.m_pWindow))
    {
        if (CanAddItem(v[1]))
            SetShortcut(i, kKindItem, v[1], v[2], 0);
    }
    else if (v[0] == kKindSkill)
    {
        if (CanAddSkill(v[1], v[2]))
            SetShortcut(i, kKindSkill, v[1], v[2], 0);
    }
    else if (v[0] == kKindEquipSkill)
    {
        if (CanAddEquipSkill(v[3]))
            SetShortcut(i, kKindEquipSkill, v[1], v[2], v[3]);
    }
    else
        return 0;
    _Save();
    return iResult;
}

void TCtUiShortcut::OnDragAccept(GUiDragInfo& info)
{
    // The flag is used up by one call, so the accept after that empties its source slot again.
    if (m_bIgnoreAccept)
    {
        m_bIgnoreAccept = FALSE;
        return;
    }
    const int i = _SlotOfIcon(info.m_pView);
    if (i < 0)
        return;
    ClearShortcut(i);
    _Save();
}

void TCtUiShortcut::OnDragReject(GUiDragInfo&) {}

BOOL TCtUiShortcut::CanAddItem(int iItemNo)
{
    const TIsItemTableEntry* pRow = ItemRow(iItemNo);
    // An item without a use skill has nothing to trigger and is refused without a message.
    if (!pRow || pRow->m_iUseAttackSkill == 0)
        return FALSE;
    for (TCtShortcut* p : m_pShortcut)
        if (p->m_iKind == kKindItem && p->m_iValue2 == iItemNo)
        {
            _Message(GameString(318, "Can't put the same item to shortcut"));
            return FALSE;
        }
    return TRUE;
}

BOOL TCtUiShortcut::CanAddSkill(int iSkillID, int iLevel)
{
    // Id and level are compared together, so the same skill may sit on the bar at two different
    // levels.
    for (TCtShortcut* p : m_pShortcut)
        if (p->m_iKind == kKindSkill && p->m_iValue1 == iSkillID && p->m_iValue2 == iLevel)
        {
            _Message(GameString(317, "The skill was exist in shortcut"));
            return FALSE;
        }
    return TRUE;
}

BOOL TCtUiShortcut::CanAddEquipSkill(int iUniqueID)
{
    // The unique id decides, so two pieces of the same item can each have a slot.
    for (TCtShortcut* p : m_pShortcut)
        if (p->m_iKind == kKindEquipSkill && p->m_iValue3 == iUniqueID)
        {
            _Message(GameString(317, "The skill was exist in shortcut"));
            return FALSE;
        }
    return TRUE;
}

void TCtUiShortcut::SetCoolDownMask(int iIndex, float fElapsed, float fTotal)
{
    if (iIndex < 0 || iIndex >= kSlots || fTotal == 0.0f)
        return;
    GUiView* pCover = m_pShortcut[iIndex]->m_pCoolDown;
    // The part still to wait: 5 elapsed of 20 gives 1 - 0.25 = 0.75. A cover 32 high then shows
    // its upper 24 rows, and shrinks towards the top as time passes.
    const float fCovered = 1.0f - fElapsed / fTotal;
    // Elapsed beyond the total, or a fraction that is not a number, leaves nothing to cover.
    if (!std::isfinite(fCovered) || fCovered <= 0.0f || fCovered > 1.0f)
    {
        pCover->Visible(FALSE, FALSE);
        return;
    }
    int iW = TCtShortcut::SHORTCUT_WIDTH;
    int iH = TCtShortcut::SHORTCUT_HEIGHT;
    pCover->GetSize(&iW, &iH);
    const int iVisible = static_cast<int>(static_cast<float>(iH) * fCovered);
    // The cast cuts off fractions, so the cover disappears slightly before the end: 0.02 of 32
    // rows is 0.64, which becomes 0.
    if (iVisible > 0)
    {
        pCover->SetCrop(0, 0, iW, iVisible);
        pCover->Visible(TRUE, FALSE);
    }
    else
        pCover->Visible(FALSE, FALSE);
}

void TCtUiShortcut::UpdateSkillCoolDown(int iGroup, float fElapsed, float fTotal)
{
    // An elapsed time of 0 is ignored here, so the cover first appears with the first update after
    // the start.
    if (iGroup == 0 || fElapsed == 0.0f || fTotal == 0.0f)
        return;
    for (int i = 0; i < kSlots; ++i)
    {
        const TCtShortcut& slot = *m_pShortcut[i];
        if (slot.m_iKind == kKindSkill)
        {
            const TSsSkillTableEntry* pRow = SkillRow(slot.m_iValue1);
            if (!pRow)
                continue;
            // All levels of the skill are checked, not just the one in the slot, up to the first 0
            // that ends the list. A level matches by its own entry id or by a cooldown group above
            // 0, so skills that share a group are covered together.
            for (int l = 0; l < TSsSkillTableEntry::LEVELS && pRow->m_iParam[l] != 0; ++l)
            {
                const int iEntry = pRow->m_iParam[l];
                const TFsSkillTable1Entry* pSkill = Skill1Row(iEntry);
                if (iEntry == iGroup || (pSkill && pSkill->m_iCoolDownGroup > 0 && pSkill->m_iCoolDownGroup == iGroup))
                {
                    SetCoolDownMask(i, fElapsed, fTotal);
                    break;
                }
            }
        }
        else if (slot.m_iKind == kKindEquipSkill)
        {
            TPrPlayer* pMe = _Me();
            if (!pMe)
                continue;
            // The piece must still be worn at the stored position and form. After a change of
            // equipment the unique ids differ and the slot is left out.
            const int iWorn = pMe->GetEquipItemID(slot.m_iValue2, slot.m_iValue1);
            if (iWorn == 0 || iWorn != slot.m_iValue3)
                continue;
            const TIsItemTableEntry* pRow = ItemRow(pMe->GetEquipItemNo(slot.m_iValue2, slot.m_iValue1));
            if (pRow && pRow->m_iUseAttackSkill == iGroup)
                SetCoolDownMask(i, fElapsed, fTotal);
        }
    }
}

void TCtUiShortcut::UpdateItemCoolDown(int iGroup, float fElapsed, float fTotal)
{
    if (fElapsed == 0.0f || fTotal == 0.0f)
        return;
    for (int i = 0; i < kSlots; ++i)
    {
        const TCtShortcut& slot = *m_pShortcut[i];
        if (slot.m_iKind != kKindItem || slot.m_iValue2 == 0)
            continue;
        // The group is reached in two steps, from the item number to the item's use skill and from
        // there to that skill's cooldown group, so different items can share one cooldown.
        const TIsItemTableEntry* pRow = ItemRow(slot.m_iValue2);
        const TFsSkillTable1Entry* pSkill = pRow ? Skill1Row(pRow->m_iUseAttackSkill) : nullptr;
        if (pSkill && pSkill->m_iCoolDownGroup == iGroup)
            SetCoolDownMask(i, fElapsed, fTotal);
    }
}

void TCtUiShortcut::EnableSlotsByKind(int bCover, int iKindMask)
{
    for (int k = 0; k <= 3; ++k)
    {
        // Bit k stands for kind k: a mask of 6, binary 110, means items (1) and skills (2).
        if (!(iKindMask & (1 << k)))
            continue;
        for (int i = 0; i < kSlots; ++i)
        {
            if (m_pShortcut[i]->m_iKind != k)
                continue;
            // A nonzero bCover locks the slots, because UseShortcut refuses while this cover is
            // visible. The call below with 0 of 1 elapsed draws it at full height, undoing a crop
            // left by an earlier cooldown.
            m_pShortcut[i]->m_pCoolDown->Visible(bCover ? TRUE : FALSE, FALSE);
            if (bCover)
                SetCoolDownMask(i, 0.0f, 1.0f);
        }
    }
}

void TCtUiShortcut::RefreshItemShortcuts()
{
    TIsItemList* pInventory = _Inventory();
    if (!pInventory)
        return;
    for (TCtShortcut* p : m_pShortcut)
    {
        if (p->m_iKind != kKindItem)
            continue;
        // Three outcomes: the stored stack is there and its count is refreshed, another stack of
        // the same number takes over, or none is left.
        auto it = pInventory->Find(p->m_iValue1);
        if (it != pInventory->end())
        {
            if (GUtString(it->m_iCount) != p->m_pText->Text())
            {
                p->m_pText->Text(GUtString(it->m_iCount));
                p->m_pText->Visible(TRUE, FALSE);
            }
            p->m_pIcon->Visible(TRUE, FALSE);
            p->m_pMask->Visible(FALSE, FALSE);
            continue;
        }
        const TIsItemRecord* pOther = nullptr;
        for (const TIsItemRecord& item : *pInventory)
            if (item.m_iItemNo == p->m_iValue2)
            {
                pOther = &item;
                break;
            }
        if (pOther)
        {
            p->m_iValue1 = pOther->m_iUniqueID;
            p->m_pText->Text(GUtString(pOther->m_iCount));
            p->m_pText->Visible(TRUE, FALSE);
            p->m_pMask->Visible(FALSE, FALSE);
        }
        else
        {
            // The item number in m_iValue2 stays, so a later refresh can find a new stack of the
            // item and lift the mask again.
            p->m_iValue1 = 0;
            p->m_pText->Text(GUtString("0"));
            p->m_pMask->Visible(TRUE, FALSE);
        }
    }
}

// A skill is removed from all slots that hold its id, at whatever level; for an equipment skill
// the first slot with the unique id ends the search. Other kinds are left untouched.
void TCtUiShortcut::RemoveShortcuts(int iKind, int iValue)
{
    for (int i = 0; i < kSlots; ++i)
    {
        const TCtShortcut& slot = *m_pShortcut[i];
        if (iKind == kKindSkill && slot.m_iKind == kKindSkill && slot.m_iValue1 == iValue)
            ClearShortcut(i);
        else if (iKind == kKindEquipSkill && slot.m_iKind == kKindEquipSkill && slot.m_iValue3 == iValue)
        {
            ClearShortcut(i);
            return;
        }
    }
}

int TCtUiShortcut::OnMouseIn(const GUiObject* pChild)
{
    const int i = _SlotOfIcon(pChild);
    if (i >= 0)
        ShowShortcutTip(TRUE, i, m_pShortcut[i]->m_iKind);
    return 1;
}

int TCtUiShortcut::OnMouseOut(const GUiObject* pChild)
{
    const int i = _SlotOfIcon(pChild);
    if (i >= 0)
        ShowShortcutTip(FALSE, i, m_pShortcut[i]->m_iKind);
    return 1;
}

void TCtUiShortcut::ShowShortcutTip(BOOL bShow, int iIndex, int iKind)
{
    // The board is emptied first in both cases, so lines of the slot shown before do not stay.
    m_pPopUpMsg->Reset();
    const TCtShortcut* pSlot = GetSlot(iIndex);
    GUiView* aViews[] = {m_pPopUpFrame, m_pPopUpBoad, m_pPopUpTitle, m_pPopUpMsg};
    if (!bShow || !pSlot || pSlot->m_iKind == kKindEmpty)
    {
        // The board's line views go with it.
        for (GUiView* p : aViews)
            p->Visible(FALSE, p == m_pPopUpMsg);
        return;
    }
    for (GUiView* p : aViews)
        p->Visible(TRUE, p == m_pPopUpMsg);
    LayerTop();
    // The popup moves 14 pixels per slot: for slot 0 it starts at 8, for slot 3 at 50.
    m_pPopUpFrame->MoveTo(8 + 14 * iIndex, -102);
    m_pPopUpBoad->MoveTo(8 + 14 * iIndex, -102);
    GUtString sLine = Label("F", iIndex + 1) + GUtString(":");
    GUtString sText;
    if (iKind == kKindItem)
    {
        m_pPopUpTitle->Text(GameString(1688, "item doc"));
        const TIsItemTableEntry* pRow = ItemRow(pSlot->m_iValue2);
        const auto* pDoc = g_pCommonData ? static_cast<const TCtItemNoteTableEntry*>(
                                               g_pCommonData->m_ItemNoteTable.FindEntry(pSlot->m_iValue2))
                                         : nullptr;
        // Without an item row or a note the popup stays open with its title and an empty board.
        if (!pRow || !pDoc)
        {
            m_pPopUpMsg->Refresh();
            return;
        }
        sLine = sLine + pRow->m_sName;
        sText = pDoc->m_sNote;
    }
    else if (iKind == kKindSkill)
    {
        m_pPopUpTitle->Text(GameString(1687, "skill doc"));
        // "（等級" and "）" in the Japanese code page.
        sLine = sLine + GetSkillName(pSlot->m_iValue1) + GUtString("\x81\x69\x93\x99\x8B\x89") +
                GUtString(pSlot->m_iValue2) + GUtString("\x81\x6A");
        sText = GetSkillLevelDoc(pSlot->m_iValue1, pSlot->m_iValue2);
    }
    else if (iKind == kKindEquipSkill)
    {
        m_pPopUpTitle->Text(GameString(1687, "skill doc"));
        TPrPlayer* pMe = _Me();
        // The text comes from the piece worn now at the stored position; with nothing known there,
        // the popup shows the slot's label alone.
        const TIsItemTableEntry* pRow =
            pMe ? ItemRow(pMe->GetEquipItemNo(pSlot->m_iValue2, pSlot->m_iValue1)) : nullptr;
        const TFsSkillTable1Entry* pSkill = pRow ? Skill1Row(pRow->m_iUseAttackSkill) : nullptr;
        if (pSkill)
        {
            sLine = sLine + pSkill->m_sName;
            sText = pSkill->m_sDescription;
        }
    }
    // The limit counts bytes, not characters, so the cut has to avoid splitting a double-byte
    // character.
    if (sText.Length() >= kTipCut)
        sText = sText.SubString(0, WholeCharacters(sText, kTipCut), FALSE);
    m_pPopUpMsg->AddMessage(sLine, 0, 0);
    m_pPopUpMsg->AddMessage(GUtString(), 0, 1);
    m_pPopUpMsg->AddMessage(sText, 0, 2);
    m_pPopUpMsg->Refresh();
}

void TCtUiShortcut::OnControl(int iSteps)
{
    if (!m_bMoving)
        return;
    const int iX = LX();
    const int iY = LY();
    // Without a UI system the bar's own right edge, at its unfolded position, stands in for the
    // screen width.
    const int iW = GUiSystem::IsInit() ? GUiSystem::ScreenWidth() : m_iOrgX + Width();
    if (!m_bFolded)
    {
        // Folding moves right and slows down: 16 pixels per call up to 256 from the start, 8 up to
        // 352, 4 up to 384 and 2 up to 396. That is 16 + 12 + 8 + 6 = 42 moves, and one more call
        // finishes the state change.
        if (iX < m_iOrgX + 256)
            MoveTo(iX + 16, iY);
        else if (iX < m_iOrgX + 352)
            MoveTo(iX + 8, iY);
        else if (iX < m_iOrgX + 384)
            MoveTo(iX + 4, iY);
        else if (iX < m_iOrgX + 396)
            MoveTo(iX + 2, iY);
        else
        {
            m_pBG->Visible(FALSE, FALSE);
            m_pFoldBtn->Visible(FALSE, FALSE);
            m_pUnfoldBtn->Tick(1);
            m_pUnfoldBtn->ImageClip(0, 0, 0);
            m_pUnfoldBtn->ImageLoopType(1, 10.0f, 0);
            m_pUnfoldBtn->SetLayerOffset(GetLayerOffset() + 2);
            m_pUnfoldBtn->Visible(TRUE, FALSE);
            LayerSort();
            // The flash is armed at the end of the folding, so that the next unfolding plays it
            // once before the bar moves.
            m_bFolded = TRUE;
            m_bMoving = FALSE;
            m_bFlash = TRUE;
        }
        return;
    }
    // This runs on each call of the unfolding: the background is hidden while the flash plays and
    // shown again below once the slide begins.
    m_pBG->Visible(FALSE, FALSE);
    m_pUnfoldBtn->Visible(FALSE, FALSE);
    m_pUnfoldFlash->Visible(TRUE, FALSE);
    if (m_bFlash)
    {
        // The frame advances when the summed steps exceed the delay, so with one step per call and
        // a delay of d it lasts d + 1 calls. After eight frames the flag falls, and the slide
        // starts with the next call.
        m_iFlashTime += iSteps;
        if (m_iFlashTime > m_iFlashDelay)
        {
            m_pUnfoldFlash->ImageClip(0, m_iFlashFrame, 0);
            ++m_iFlashFrame;
            m_iFlashTime = 0;
            if (m_iFlashFrame >= 8)
            {
                m_iFlashFrame = 0;
                m_bFlash = FALSE;
            }
        }
        return;
    }
    m_pUnfoldFlash->Visible(FALSE, FALSE);
    m_pBG->Visible(TRUE, FALSE);
    // The way back takes its speed from the distance to the right screen edge. At a width of 1024
    // it moves 16 pixels while x is above 726, 8 above 630, 4 above 598, then 2 until m_iOrgX is
    // reached.
    if (iX > iW - 298)
        MoveTo(iX - 16, iY);
    else if (iX > iW - 394)
        MoveTo(iX - 8, iY);
    else if (iX > iW - 426)
        MoveTo(iX - 4, iY);
    else if (iX > m_iOrgX)
        MoveTo(iX - 2, iY);
    else
    {
        // The fold button returns only at the end, which also clears both flags, so OnControl
        // stays idle until the next click.
        m_pFoldBtn->Visible(TRUE, FALSE);
        LayerSort();
        m_bFolded = FALSE;
        m_bMoving = FALSE;
    }
}

GUtString GetSkillName(int iSkillID)
{
    // A missing table or row gives an empty name, so callers can append the result without a
    // check.
    const TSsSkillTableEntry* pRow = SkillRow(iSkillID);
    return pRow ? pRow->m_sSkillName : GUtString();
}

GUtString GetSkillLevelDoc(int iSkillID, int iLevel)
{
    TSsSkillTable8* pTable = GetSkillTable8();
    return pTable ? pTable->FindText(iSkillID, iLevel) : GUtString();
}
