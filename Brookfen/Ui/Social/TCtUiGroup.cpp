/*
 * Builds and runs the party window. RefreshGroupInfo reads the own party into m_Info and derives
 * the mode marks, the leader flag and a mask of action buttons from it, then RefreshMembers writes
 * the names. OnLClick either changes local state, such as the mode or the selected member, or
 * sends a request to the party system, whose result appears at the next RefreshGroupInfo. That
 * refresh does nothing on a hidden window, so showing has to come first.
 */
#include "Brookfen/Ui/Social/TCtUiGroup.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Social/TCtGroupSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Social/TCtUiGroupRecruit.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

namespace
{
const GUiColor kColorKey(255, 0, 255);
enum
{
    kRecruitScreen = 93,
};

// Last steps shared by the new views. Texts also get the keyed colour as background, so only their
// letters show; pictures pass FALSE for bBackground.
void Place(GUiView* p, GUiView* pParent, int iLayer, BOOL bVisible, BOOL bBackground)
{
    if (bBackground)
        p->BackgroundColor(GUiColor_Purple);
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    p->SetLayerOffset(pParent->GetLayerOffset() + iLayer);
    p->Visible(bVisible, TRUE);
    p->Create();
}

GUiText* Line(TCtUiGroup* pParent, int x, int y, int w, int h, const GUtString& s, const GUiFont& font, int iAlign,
              BOOL bVisible)
{
    auto* p = new GUiText(x, y, w, h, pParent, s, iAlign, font, FALSE);
    p->BorderHeight(0);
    Place(p, pParent, 2, bVisible, TRUE);
    return p;
}

GUiView* Mark(TCtUiGroup* pParent, int y, BOOL bVisible)
{
    auto* p = new GUiView(114, y, 12, 12, pParent);
    p->SetImage("uipigp00");
    Place(p, pParent, 2, bVisible, FALSE);
    return p;
}

GUiTouch* Button(TCtUiGroup* pParent, int x, int y, int w, int h, const char* pImage, BOOL bVisible)
{
    auto* p = new GUiTouch(x, y, w, h, pParent);
    p->SetImage(pImage);
    p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
    p->SetImageSequence(GUiObject_ST_IDLE_CHECK, 0, 2, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 2, 0.0f);
    Place(p, pParent, 2, bVisible, FALSE);
    return p;
}

GUiFont* NewFont(const GUiColor& color, BOOL bShadow)
{
    return new GUiFont(g_sStandardFont1, 12, 12, 0, 0, color, color, FALSE, bShadow);
}
} // namespace

// Plain new throws on failure, so once construction is done the view pointers are not null. The
// fonts come first because the texts take them as they are built.
TCtUiGroup::TCtUiGroup(int iX, int iY, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(iX, iY, UI_GROUP_WIDTH, UI_GROUP_HEIGHT, GUtString("uipibg90"), kColorKey, TRUE, bVisible, pParent)
{
    CanBeCloseByESC(true);
    m_pNormalFont = NewFont(GUiColor_White, FALSE);
    m_pBlackFont = NewFont(GUiColor_Black, FALSE);
    m_pSelectFont = NewFont(GUiColor(250, 100, 0), TRUE);

    m_pBG = new GUiView(0, 0, UI_GROUP_WIDTH, UI_GROUP_HEIGHT, this);
    m_pBG->SetImage("uipibg00");
    m_pBG->SetImageColorKey(kColorKey, TRUE);
    m_pBG->SetLayerOffset(GetLayerOffset() - 1);
    m_pBG->SetOpaque(0.8f);
    m_pBG->Create();
    m_pTitle = new GUiText(20, 3, 120, 14, this, GameString(1319, "隊伍資訊"),
                           GUiText::ALIGN_LEFT, *m_pBlackFont, FALSE);
    Place(m_pTitle, this, 2, bVisible, TRUE);
    m_pName = new GUiIMEEdit(53, 22, 125, 12, this, GUtString(), GUiText::ALIGN_CENTER, *m_pNormalFont, FALSE);
    m_pName->BorderHeight(0);
    m_pName->BGFocusColor(GUiColor_Purple);
    m_pName->MaxStringByte(kNameBytes);
    Place(m_pName, this, 2, bVisible, TRUE);
    m_pModeLabel = Line(this, 13, 138, 104, 12, GameString(949, "經驗?分配模式"), *m_pNormalFont,
                        GUiText::ALIGN_LEFT, bVisible);
    m_pMode0Label = Line(this, 129, 138, 92, 12, GameString(950, "各自取得"), *m_pNormalFont,
                         GUiText::ALIGN_LEFT, bVisible);
    m_pMode1Label = Line(this, 129, 153, 92, 12, GameString(951, "比例分配"), *m_pNormalFont,
                         GUiText::ALIGN_LEFT, bVisible);
    // Line i stands for member slot i at y 43 + 15 * i, so slot 5 lands at 118, above the mode
    // rows at 138.
    for (int i = 0; i < kMembers; ++i)
        m_pMember[i] = Line(this, 15, 43 + 15 * i, 162, 12, GUtString(), *m_pNormalFont, GUiText::ALIGN_CENTER, bVisible);
    m_pMark0 = Mark(this, 139, bVisible);
    m_pMark1 = Mark(this, 154, bVisible);
    m_pClose = Button(this, 161, 0, 16, 16, "uicmcl00", bVisible);
    m_pDismiss = Button(this, 48, 168, 44, 14, "uipibu02b", bVisible);
    m_pKick = Button(this, 92, 168, 44, 14, "uipibu01b", bVisible);
    m_pQuit = Button(this, 136, 168, 44, 14, "uipibu03b", bVisible);
    // Same rectangle as the quit button; RefreshGroupInfo puts at most one of the two in its mask.
    m_pCreate = Button(this, 136, 168, 44, 14, "uipibu00b", bVisible);
    AddTip(m_pDismiss, GameString(952, "解散"));
    AddTip(m_pKick, GameString(953, "?出"));
    AddTip(m_pQuit, GameString(954, "離開"));
    AddTip(m_pCreate, GameString(955, "建立"));
    WindowMovable(TRUE);
    Visible(bVisible, TRUE);
}

// Tips are removed while their buttons still exist, and the fonts go after the texts made with
// them.
TCtUiGroup::~TCtUiGroup()
{
    RemoveTip(m_pDismiss);
    RemoveTip(m_pKick);
    RemoveTip(m_pQuit);
    RemoveTip(m_pCreate);
    delete m_pCreate;
    delete m_pQuit;
    delete m_pKick;
    delete m_pDismiss;
    delete m_pClose;
    delete m_pMark1;
    delete m_pMark0;
    for (GUiText*& p : m_pMember)
        delete p;
    delete m_pMode1Label;
    delete m_pMode0Label;
    delete m_pModeLabel;
    delete m_pName;
    delete m_pTitle;
    delete m_pBG;
    delete m_pSelectFont;
    delete m_pBlackFont;
    delete m_pNormalFont;
}

TCtGroupSystem* TCtUiGroup::_GroupSystem()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetGroupSystem() : nullptr;
}

// Any mode other than 0 lights the second mark, so exactly one of them is lit.
void TCtUiGroup::_ShowMode(int iMode)
{
    m_pMark0->ImageClip(0, 0, iMode == 0 ? 1 : 0);
    m_pMark1->ImageClip(0, 0, iMode == 0 ? 0 : 1);
}

// Starts from a bare state, with nothing enabled, mode 1, no leader and no selection, and adds
// what the party allows. The mask is 4 for a member, 1 + 2 + 4 = 7 for the leader and 8 without a
// party; if the player or party system is absent it stays 0 and hides all four buttons.
void TCtUiGroup::RefreshGroupInfo()
{
    if (!IsVisible())
        return;
    int iButtons = 0;
    // The edit is disabled next, so it must not keep the keyboard focus.
    if (GUiSystem::Focus() == m_pName)
        GUiSystem::Focus(nullptr);
    m_pName->Enable(FALSE, FALSE);
    m_pMark0->Enable(FALSE, FALSE);
    m_pMark1->Enable(FALSE, FALSE);
    m_pMark0->ImageClip(0, 0, 0);
    m_pMark1->ImageClip(0, 0, 0);
    m_bLeader = FALSE;
    m_iExpMode = 1;
    m_iSelected = -1;
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    TCtGroupSystem* pGroups = _GroupSystem();
    if (pPlayers && pPlayers->GetMe() && pGroups)
    {
        const unsigned int uOwn = g_pCommonData ? (unsigned int)g_pCommonData->m_iOID : 0;
        if (pGroups->GetGroupByMember(uOwn, m_Info))
        {
            m_iExpMode = m_Info.m_iExpMode;
            _ShowMode(m_iExpMode);
            // Slot 0 is the leader's; no other test sets m_bLeader.
            if (m_Info.m_auMemberID[0] == uOwn)
            {
                iButtons |= kDismiss | kKick;
                m_bLeader = TRUE;
            }
            iButtons |= kQuit;
            m_pName->Text(m_Info.m_sName);
        }
        else
        {
            // Name and marks are opened only in this case, since they are the input for
            // CreateGroup.
            iButtons |= kCreate;
            m_pName->Enable(TRUE, FALSE);
            m_pMark0->Enable(TRUE, FALSE);
            m_pMark1->Enable(TRUE, FALSE);
            m_pMark1->ImageClip(0, 0, 1);
        }
    }
    _ShowButtons(iButtons);
    RefreshMembers();
}

void TCtUiGroup::_ShowButtons(int iButtons)
{
    m_iButtons = iButtons;
    m_pDismiss->Visible((iButtons & kDismiss) ? TRUE : FALSE, TRUE);
    m_pKick->Visible((iButtons & kKick) ? TRUE : FALSE, TRUE);
    m_pQuit->Visible((iButtons & kQuit) ? TRUE : FALSE, TRUE);
    m_pCreate->Visible((iButtons & kCreate) ? TRUE : FALSE, TRUE);
}

// A recursive show turns on the children as well, so the remembered mask is applied after it.
// m_pCreate is the last button built: once it is set, the other three exist too, and earlier calls
// skip the step.
void TCtUiGroup::Visible(BOOL bVisible, BOOL bRecursive)
{
    TCtUiBase::Visible(bVisible, bRecursive);
    // Leave and create share a place and never show together.
    if (bVisible && bRecursive && m_pCreate)
        _ShowButtons(m_iButtons);
}

void TCtUiGroup::RefreshMembers()
{
    for (GUiText* p : m_pMember)
        p->Text(GUtString());
    if (m_Info.m_iGroupID == 0)
        return;
    for (int i = 0; i < kMembers; ++i)
    {
        if (m_Info.m_auMemberID[i] == 0)
            continue;
        m_pMember[i]->Font(i == m_iSelected ? *m_pSelectFont : *m_pNormalFont);
        m_pMember[i]->Text(m_Info.m_asMemberName[i]);
    }
}

// A missing UI system or recruit screen ends as a null cast result and is passed over.
void TCtUiGroup::_RecruitCaption()
{
    TCtUiSystem* pUi = GetUISystem();
    if (auto* pBoard = dynamic_cast<TCtUiGroupRecruit*>(pUi ? pUi->Get(kRecruitScreen) : nullptr))
        pBoard->SetRecruitCaption(TRUE);
}

int TCtUiGroup::OnLClick(GUiObject* pView)
{
    TCtGroupSystem* pGroups = _GroupSystem();
    if (pView == m_pClose)
        CloseUi();
    else if (pView == m_pCreate)
    {
        if (pGroups)
            pGroups->CreateGroup(GUtString(m_pName->Text()), m_iExpMode);
        if (GUiSystem::Focus() == m_pName)
            GUiSystem::Focus(nullptr);
    }
    else if (pView == m_pDismiss)
    {
        _RecruitCaption();
        if (pGroups)
            pGroups->DismissGroup();
    }
    else if (pView == m_pQuit)
    {
        _RecruitCaption();
        if (pGroups)
            pGroups->QuitGroup();
    }
    else if (pView == m_pKick)
    {
        TGpGroupInfo info;
        // The party is read again, so the ID sent is the one now in the selected slot. The range
        // test must precede the array access, and an empty slot, ID 0, sends nothing.
        if (m_iSelected >= 0 && m_iSelected < kMembers && pGroups && g_pCommonData &&
            pGroups->GetGroupByMember((unsigned int)g_pCommonData->m_iOID, info) &&
            info.m_auMemberID[m_iSelected] != 0)
            pGroups->KickMember((int)info.m_auMemberID[m_iSelected]);
    }
    else if (pView == m_pMark1)
    {
        // The choice stays in the window until CreateGroup sends it.
        m_iExpMode = 1;
        _ShowMode(1);
    }
    else if (pView == m_pMark0)
    {
        m_iExpMode = 0;
        _ShowMode(0);
    }
    else if (m_bLeader)
    {
        // The line is found by mouse position, not by pView. An empty line can be selected too;
        // the ID test in the kick branch then stops the request.
        const GUiPoint& at = GUiSystem::LastMousePosition();
        for (int i = 0; i < kMembers; ++i)
            if (m_pMember[i]->IsVisible() && m_pMember[i]->IsContain(at))
            {
                m_iSelected = i;
                RefreshMembers();
            }
    }
    return 1;
}

void TCtUiGroup::OnUiOpen()
{
    // Must precede the refresh, which returns at once while the window is hidden.
    Visible(TRUE, TRUE);
    RefreshGroupInfo();
}

void TCtUiGroup::OnUiClose()
{
    Visible(FALSE, TRUE);
    if (TCtGameStage* pStage = TCtGameStage::GameStage())
        if (TCtGameUiSystem* pUi = pStage->GetUISystem())
            pUi->SetCursorType(1);
}
