/*
 * Lets a player who belongs to a guild type a new aid rate and hands it to the guild system. Open
 * looks the player up, remembers the object ID as the target and builds the fonts and widgets with
 * the current rate filled in. A click on OK passes target and number to UpdateAidRate, and only
 * the answer 1 closes the dialog. Close takes down what Open built, so the widget pointers can be
 * used only between the two.
 */
#include "Brookfen/Ui/Social/TCtUiGuildAidRate.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "Brookfen/Social/TCtGuildSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Social/TCtGuildTabs.h"
#include "KLib/UI/GUiEdit.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckedFormat.h"

namespace
{
// The name line's longest text.
const size_t kMaxLine = 255;
} // namespace

// The base is created visible, and IsOpen is nothing more than IsVisible. Hiding the window here
// keeps a dialog without widgets from counting as open.
TCtUiGuildAidRate::TCtUiGuildAidRate(GUiView* pParent, int iScreenID)
    : TCtUiBase(294, 266, GAR_WINDOW_W, GAR_WINDOW_H, GUtString("uigarsbg00"), GUiColor_Purple, TRUE, TRUE, pParent,
                FALSE),
      m_iScreenID(iScreenID)
{
    SetOpaque(0.8f);
    WindowMovable(TRUE);
    SetDragArea(GUiRect(0, 0, GAR_WINDOW_W, 20));
    Visible(FALSE, TRUE);
}

TCtUiGuildAidRate::~TCtUiGuildAidRate()
{
    Close();
}

void TCtUiGuildAidRate::Open(int iPlayerOID)
{
    // An open dialog is taken down before the lookup, so its widgets are not built twice. It
    // therefore also ends up closed when the new player is not found or has no guild.
    if (IsOpen())
        Close();
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    TPrPlayer* pPlayer = pPlayers ? pPlayers->GetPlayer(iPlayerOID) : nullptr;
    if (!pPlayer || pPlayer->GetAttr(kGuildAttr) == 0)
        return;
    m_iTarget = pPlayer->GetOID();
    m_pCaptionFont = new GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Black, GUiColor_Black, FALSE, FALSE);
    m_pDefaultFont = new GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_Black, FALSE, FALSE);

    auto text = [this](int x, int y, int w, int h, const GUtString& s, const GUiFont& font, int iLayerAdd) {
        auto* p = new GUiText(x, y, w, h, this, s, GUiText::ALIGN_LEFT, font, FALSE);
        p->BackgroundColor(GUiColor_Purple);
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->Enable(TRUE, TRUE);
        p->SetLayerOffset(GetLayerOffset() + iLayerAdd);
        return p;
    };
    auto button = [this](int x, const char* pImage) {
        auto* p = new GUiTouch(x, 51, 44, 13, this);
        p->SetImage(GUtString(pImage));
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        TCtGuildTabs::DialogRows(p);
        p->SetLayerOffset(GetLayerOffset() + 1);
        return p;
    };

    m_pBG = new GUiView(0, 0, GAR_WINDOW_W, GAR_WINDOW_H, this);
    m_pBG->SetImage(GUtString("uigarsbg90"));
    m_pBG->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pBG->SetLayerOffset(GetLayerOffset() + 1);
    m_pCaption = text(20, 4, 172, 12, GameString(1422, "aid rate setting"), *m_pCaptionFont, 2);
    const char* pDefault = "%s's aid rate";
    const GUtString sTable = GameString(1424, pDefault);
    m_pName = text(12, 20, 188, 12,
                   GUtCheckedFormat(sTable.c_str(), pDefault, kMaxLine, pPlayer->GetName().c_str()),
                   *m_pDefaultFont, 1);
    GUtString sRate;
    sRate.Printf("%u", (unsigned int)pPlayer->GetAttr(kAidRateAttr));
    m_pEdit = new GUiEdit(168, 37, 16, 12, this, sRate, GUiText::ALIGN_RIGHT, *m_pDefaultFont, FALSE);
    m_pEdit->BackgroundColor(GUiColor_Purple);
    m_pEdit->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pEdit->BGFocusColor(GUiColor_Purple);
    m_pEdit->IndicatorColor(GUiColor_White);
    // Two bytes hold rates such as 5 or 50, while 100 does not fit. The field can also be left
    // empty, which OnLClick handles.
    m_pEdit->MaxStringByte(2);
    m_pEdit->TypeNumberOnly(TRUE);
    m_pEdit->SetLayerOffset(GetLayerOffset() + 1);
    m_pPercent = text(190, 37, 10, 12, GUtString("%"), *m_pDefaultFont, 1);
    m_pOK = button(110, "uicmbu02b");
    m_pCancel = button(156, "uicmbu03b");
    AddTip(m_pOK, GameString(1423, "Set"));
    AddTip(m_pCancel, GameString(240, "Cancel"));
    Create();
    Visible(TRUE, TRUE);
}

// Runs from the destructor and before a reopen too, so it must cope with a dialog that was never
// built. Tips are registered by button pointer and have to go while the buttons still exist.
void TCtUiGuildAidRate::Close()
{
    Visible(FALSE, TRUE);
    m_iTarget = 0;
    if (m_pOK)
        RemoveTip(m_pOK);
    if (m_pCancel)
        RemoveTip(m_pCancel);
    TCtGuildTabs::DeleteAndClear(m_pCancel);
    TCtGuildTabs::DeleteAndClear(m_pOK);
    TCtGuildTabs::DeleteAndClear(m_pPercent);
    TCtGuildTabs::DeleteAndClear(m_pEdit);
    TCtGuildTabs::DeleteAndClear(m_pName);
    TCtGuildTabs::DeleteAndClear(m_pCaption);
    TCtGuildTabs::DeleteAndClear(m_pBG);
    TCtGuildTabs::DeleteAndClear(m_pDefaultFont);
    TCtGuildTabs::DeleteAndClear(m_pCaptionFont);
}

int TCtUiGuildAidRate::OnLClick(GUiObject* pChild)
{
    // The null test matters because m_pOK is null while the dialog is closed: a null child would
    // match it, and the edit read next would be null as well.
    if (pChild && pChild == m_pOK)
    {
        const GUtString sText = m_pEdit->Text();
        // An empty field sends nothing and leaves the dialog open, instead of being turned into a
        // number.
        if (sText.Length() == 0)
            return 1;
        TCtGuildSystem* pGuilds = TCtGuildTabs::GuildSystem();
        // Close sets m_iTarget to 0 and deletes the clicked button, so the target is used before
        // it and pChild is not touched after it.
        if (pGuilds && pGuilds->UpdateAidRate(m_iTarget, (unsigned int)sText.ToInteger()) == 1)
            Close();
        return 1;
    }
    if (pChild && pChild == m_pCancel)
    {
        Close();
        return 1;
    }
    return GUiWindow::OnLClick(pChild);
}
