/*
 * Lets the player move points between six basic attributes as a draft kept in the text widgets
 * themselves: the value labels, the Can add label and the Used Time label are read back as numbers
 * and rewritten on each step. Visible calls _Build to fill them from the character or _Delete to
 * remove them, so hiding the screen drops the draft. OnLClick turns clicks into one-point steps
 * through _Change, a return to the character's values, a send to the player system or a plain
 * hide. Nothing goes to the player system before OK is clicked.
 */
#include "Brookfen/Ui/Character/TCtUiAttrReset.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtUiStage.h"
#include "KLib/UI/GUiMsgBoard.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

namespace
{
const GUiColor kColorKey(255, 0, 255);

using TCtUiStage::Me;
using TCtUiStage::Players;

// s comes by value, so the tail is appended to a copy and the caller's string keeps its text.
GUtString Joined(GUtString s, const GUtString& sTail)
{
    s += sTail;
    return s;
}

// Reads a label back as a number, since the labels are the sole store of the draft. A widget that
// is not built counts as 0.
int Number(const GUiText* p)
{
    return p ? p->Text().ToInteger() : 0;
}
} // namespace

TCtUiAttrReset::TCtUiAttrReset(GUiView* pParent)
    : TCtUiBase((g_iResolutionX - UI_ATTR_RESET_WIDTH) / 2, (g_iResolutionY - UI_ATTR_RESET_HEIGHT) / 2,
                UI_ATTR_RESET_WIDTH, UI_ATTR_RESET_HEIGHT, GUtString("uicc0100"), kColorKey, TRUE, TRUE,
                pParent, TRUE)
{
    SetOpaque(0.8f);
    WindowMovable(1);
    SetDragArea(GUiRect(0, 0, 250, 20));
    // The widget pointers are still null here, so this call has nothing to delete and builds
    // nothing; the first show makes the set.
    Visible(FALSE, TRUE);
}

TCtUiAttrReset::~TCtUiAttrReset()
{
    // Runs before the base destructor, while the window that owns the tips and is the widgets'
    // parent still exists.
    _Delete();
}

void TCtUiAttrReset::Visible(BOOL bShow, BOOL bSecond)
{
    // A second show (the server may open the screen twice) replaces the set instead of adding one.
    _Delete();
    if (bShow)
        _Build();
    TCtUiBase::Visible(bShow, bSecond);
}

void TCtUiAttrReset::_Build()
{
    const GUiFont titleFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Black, GUiColor_Red, FALSE, FALSE);
    const GUiFont textFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor_White, GUiColor_Black, FALSE, FALSE);
    const GUiFont warningFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor_Red, GUiColor_Black, FALSE, FALSE);
    const int iLayer = GetLayerOffset();
    // Configures a text without creating it; the loop over Children() near the end of _Build
    // creates the whole set once every widget has its settings. The same holds for key and label.
    auto text = [&](int x, int y, int w, const GUtString& s, int iAlign, const GUiFont& font, int iPlus)
    {
        auto* p = new GUiText(x, y, w, 16, this, s, iAlign, font, FALSE);
        p->BackgroundColor(kColorKey);
        p->SetImageColorKey(kColorKey, TRUE);
        p->SetLayerOffset(iLayer + iPlus);
        return p;
    };
    auto key = [&](int x, int y, int w, int h, const char* pImage)
    {
        auto* p = new GUiTouch(x, y, w, h, this, GUtString(), GUiText::ALIGN_CENTER);
        p->SetImage(pImage);
        p->BackgroundColor(kColorKey);
        p->SetImageColorKey(kColorKey, TRUE);
        p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
        p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
        p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 1, 0.0f);
        p->SetImageSequence(GUiObject_ST_L_MOUSE_DOWN, 0, 2, 0.0f);
        p->SetLayerOffset(iLayer + 2);
        return p;
    };
    auto label = [&](int x, const GUtString& s, const GUtString& sTip)
    {
        GUiText* p = text(x, 176, 50, s, GUiText::ALIGN_LEFT, textFont, 2);
        p->Enable(TRUE, FALSE);
        AddTip(p, sTip);
        return p;
    };

    m_pBG = new GUiView(0, 0, UI_ATTR_RESET_WIDTH, UI_ATTR_RESET_HEIGHT, this);
    m_pBG->SetImage("uicc0190");
    m_pBG->BackgroundColor(kColorKey);
    m_pBG->SetImageColorKey(kColorKey, TRUE);
    m_pBG->SetLayerOffset(iLayer + 1);
    m_pTitle = text(20, 3, 140, GameString(584, ""), GUiText::ALIGN_LEFT, titleFont, 1);
    m_pNameLabel = text(17, 25, 36, GameString(585, "Name:"), GUiText::ALIGN_CENTER, textFont, 2);

    TPrPlayer* pMe = Me();
    // Without a player just the background, title and name label exist. The other members stay
    // null, which is why _Change and the code that fills the warning board test them first.
    if (pMe)
    {
        m_pName = text(60, 25, 120, pMe->GetName(), GUiText::ALIGN_LEFT, textFont, 2);
        m_pName->BGFocusColor(kColorKey);
        static const char* const s_apName[kAttrCount] = {"STR", "VIT", "AGI", "DEX", "INT", "WIS"};
        for (int i = 0; i < kAttrCount; ++i)
        {
            // Rows are 21 apart, from y 45 for STR to y 150 for WIS, which leaves the line at y
            // 176 free for the counters.
            const int y = 45 + 21 * i;
            m_pAttrName[i] =
                text(137, y, 36, GameString(501 + i, s_apName[i]), GUiText::ALIGN_LEFT, textFont, 2);
            m_pAttrName[i]->Enable(TRUE, FALSE);
            // One suffix per attribute serves both tips: i = 0 takes string 593 and i = 5 takes
            // 598.
            const GUtString sSuffix = GameString(593 + i, "");
            m_pDecrease[i] = key(177, y + 1, 16, 12, "uifls03");
            AddTip(m_pDecrease[i], Joined(GameString(592, "Decrease"), sSuffix));
            // GetBasicAttr counts attributes from 1 while the arrays here count from 0, so STR at
            // i = 0 asks for 1 and WIS at i = 5 asks for 6.
            m_pAttrValue[i] =
                text(196, y, 25, GUtString(pMe->GetBasicAttr(i + 1)), GUiText::ALIGN_RIGHT, textFont, 2);
            m_pIncrease[i] = key(229, y + 1, 16, 12, "uifls04");
            AddTip(m_pIncrease[i], Joined(GameString(591, "Add"), sSuffix));
        }
        m_pCanAddLabel = label(48, GameString(601, "Can add:"), GameString(603, "Can add:"));
        m_pUsedLabel = label(119, GameString(602, "Used Time:"), GameString(604, "Used Time:"));
        m_pResetPointLabel = label(190, GameString(586, "Reset point:"), GameString(605, "Reset point:"));
        m_pCanAdd = text(85, 176, 22, GUtString("0"), GUiText::ALIGN_RIGHT, textFont, 2);
        m_pUsed = text(156, 176, 22, GUtString("0"), GUiText::ALIGN_RIGHT, textFont, 2);
        // Shows the character's total and is not counted down; _Change raises m_pUsed instead and
        // compares the two.
        m_pResetPoint =
            text(220, 176, 28, GUtString(pMe->GetResetPoint()), GUiText::ALIGN_RIGHT, textFont, 2);
        m_pClear = key(178, 194, 22, 14, "uilibu03");
        AddTip(m_pClear, GameString(588, "Clear"));
        m_pOK = key(156, 194, 44, 14, "uicmbu02b");
        AddTip(m_pOK, GameString(325, "OK"));
        m_pGiveUp = key(204, 194, 44, 14, "uicmbu03b");
        AddTip(m_pGiveUp, GameString(589, "Give Up( close UI )"));
        m_pWarning = new GUiMessageBoard(20, 60, 110, 70, 14, FALSE, this, &warningFont, FALSE);
        m_pWarning->MaxMessageSize(200);
        m_pWarning->LockBoardAtEnd(1);
        m_pWarning->SetImageColorKey(kColorKey, TRUE);
        m_pWarning->SetLayerOffset(iLayer + 2);
    }
    for (GUiObject* pChild : Children())
        if (auto* pView = dynamic_cast<GUiView*>(pChild))
            pView->Create();
    if (m_pWarning)
    {
        GUtString sNotice = GameString(590, "");
        m_pWarning->AddMessage(sNotice);
    }
}

void TCtUiAttrReset::_Delete()
{
    // The widgets are children of the window and not of m_pBG, so deleting the background first
    // takes none of the others with it. A widget added to _Build also has to be listed here and
    // nulled below.
    GUiView* apAll[] = {
        m_pBG,     m_pTitle, m_pNameLabel,  m_pName,  m_pCanAddLabel, m_pUsedLabel, m_pResetPointLabel,
        m_pCanAdd, m_pUsed,  m_pResetPoint, m_pClear, m_pOK,          m_pGiveUp,    m_pWarning};
    for (GUiView* p : apAll)
        if (p)
        {
            RemoveTip(p);
            delete p;
        }
    for (int i = 0; i < kAttrCount; ++i)
        for (GUiView* p : {static_cast<GUiView*>(m_pAttrName[i]), static_cast<GUiView*>(m_pDecrease[i]),
                           static_cast<GUiView*>(m_pAttrValue[i]), static_cast<GUiView*>(m_pIncrease[i])})
            if (p)
            {
                RemoveTip(p);
                delete p;
            }
    // Visible runs _Delete on every call, also when the screen is already hidden, so a pointer
    // left set here would be deleted a second time.
    m_pBG = nullptr;
    m_pTitle = m_pNameLabel = m_pName = m_pCanAddLabel = m_pUsedLabel = m_pResetPointLabel = nullptr;
    m_pCanAdd = m_pUsed = m_pResetPoint = nullptr;
    m_pClear = m_pOK = m_pGiveUp = nullptr;
    m_pWarning = nullptr;
    for (int i = 0; i < kAttrCount; ++i)
    {
        m_pAttrName[i] = m_pAttrValue[i] = nullptr;
        m_pDecrease[i] = m_pIncrease[i] = nullptr;
    }
}

// Moves one point between attribute i and the free pool; just the sign of iDelta counts. The six
// values plus Can add keep the same sum through every step. With STR 10 and 3 reset points, a take
// gives STR 9, Can add 1, Used 1; giving that point to VIT brings Can add to 0 and leaves Used at
// 1. A given point never lowers Used, even when it goes back to the attribute it came from.
void TCtUiAttrReset::_Change(int i, int iDelta)
{
    TPrPlayer* pMe = Me();
    if (!pMe || !m_pCanAdd || !m_pUsed || !m_pAttrValue[i])
        return;
    const int iCanAdd = Number(m_pCanAdd);
    const int iUsed = Number(m_pUsed);
    const int iValue = Number(m_pAttrValue[i]);
    if (iDelta > 0)
    {
        // A give needs a free point and a value below 99, so 98 can still become 99.
        if (iCanAdd <= 0 || iValue >= 99)
        {
            TCtUiStage::Message(GameString(599, ""));
            return;
        }
        m_pCanAdd->Text(GUtString(iCanAdd - 1));
        m_pAttrValue[i]->Text(GUtString(iValue + 1));
        return;
    }
    // The limit is asked from the character and not read from the label. A value of 1 cannot be
    // lowered, so no attribute reaches 0.
    if (iUsed >= pMe->GetResetPoint() || iValue <= 1)
    {
        TCtUiStage::Message(GameString(600, ""));
        return;
    }
    m_pUsed->Text(GUtString(iUsed + 1));
    m_pCanAdd->Text(GUtString(iCanAdd + 1));
    m_pAttrValue[i]->Text(GUtString(iValue - 1));
}

int TCtUiAttrReset::OnLClick(GUiObject* pChild)
{
    // After a hide the button members are null, and a null pChild would match m_pOK below and send
    // zeros.
    if (!pChild)
        return 0;
    if (pChild == m_pOK)
    {
        // The values are copied out first because Visible(FALSE) deletes the labels that hold
        // them. They go out in the order STR, VIT, AGI, DEX, INT, WIS, followed by the points
        // still unspent.
        int aiValue[kAttrCount];
        for (int i = 0; i < kAttrCount; ++i)
            aiValue[i] = Number(m_pAttrValue[i]);
        if (TCtPlayerSystem* pPlayers = Players())
            pPlayers->ResetAttrValue(aiValue[0], aiValue[1], aiValue[2], aiValue[3], aiValue[4], aiValue[5],
                                     Number(m_pCanAdd));
        Visible(FALSE, TRUE);
        return 1;
    }
    if (pChild == m_pGiveUp)
    {
        Visible(FALSE, TRUE);
        return 1;
    }
    if (pChild == m_pClear)
    {
        if (TPrPlayer* pMe = Me())
        {
            // m_pClear is built in the same branch as the value labels and counters, so a click on
            // it proves that they exist. Both counters return to 0 together with the values, or
            // the sum kept by _Change would break.
            for (int i = 0; i < kAttrCount; ++i)
                m_pAttrValue[i]->Text(GUtString(pMe->GetBasicAttr(i + 1)));
            m_pCanAdd->Text(GUtString("0"));
            m_pUsed->Text(GUtString("0"));
        }
        return 0;
    }
    for (int i = 0; i < kAttrCount; ++i)
    {
        if (pChild == m_pDecrease[i])
        {
            _Change(i, -1);
            return 1;
        }
        if (pChild == m_pIncrease[i])
        {
            _Change(i, 1);
            return 1;
        }
    }
    return 0;
}
