/*
 * Runs a paged board of party recruit entries, with buttons to page, apply, whisper, delete and
 * edit the own entry. The recruit system holds the entries; DrawPage copies the current page into
 * text cells and notes each drawn row's party id for the apply button. m_uPage and m_iSelected are
 * the shared state: paging asks for the page, moves m_uPage, clears the selection and then
 * redraws. Deleting takes two steps, as OnLClick opens a dialog and OnOK sends the request, so the
 * selection has to last between them.
 */
#include "Brookfen/Ui/Social/TCtUiGroupRecruit.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Social/Qm_GroupSystemCT.h"
#include "Brookfen/Social/TCtGroupSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Social/TCtUiMsgBoard.h"
#include "Brookfen/Ui/Social/TCtUiRecruit.h"
#include "Brookfen/Ui/Social/TCtUiRecruitPop.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

namespace
{
const GUiColor kColorKey(255, 0, 255);
// The first four are screen ids for _Screen and kNoticeGroup goes to AddMessage. The rest place
// the rows: the cells and the two row buttons share kRowTop and kRowStep, which keeps a button
// level with its row.
enum
{
    kCommonDialog = 4,
    kMsgBoard = 5,
    kEditor = 94,
    kPopup = 95,
    kNoticeGroup = 3,
    kRowTop = 48,
    kRowStep = 32,
    kRowButtonX = 408,
};

// The caller owns the font. Without pHighlight the highlight colour equals the normal one.
GUiFont* NewFont(const GUiColor& color, BOOL bShadow, int iSpacing = 0, const GUiColor* pHighlight = nullptr)
{
    return new GUiFont(g_sStandardFont1, 12, 12, iSpacing, 0, color, pHighlight ? *pHighlight : color, FALSE,
                       bShadow);
}

GUiText* Cell(TCtUiGroupRecruit* pBoard, int x, int y, int w, int h, const GUtString& s, const GUiFont& font,
              int iAlign, int iLayer, BOOL bVisible, BOOL bEnabled)
{
    auto* p = new GUiText(x, y, w, h, pBoard, s, iAlign, font, FALSE);
    p->BackgroundColor(GUiColor_Purple);
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    p->SetLayerOffset(pBoard->GetLayerOffset() + iLayer);
    p->Enable(bEnabled, FALSE);
    p->Visible(bVisible, TRUE);
    p->Create();
    return p;
}

// Sets the image frame for four button states. iIdleCheckRow is the frame for checked but not
// hovered: 1 repeats the hover frame, 2 repeats the checked hover frame, as the row buttons use
// it.
void Frames(GUiTouch* p, int iIdleCheckRow)
{
    p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
    p->SetImageSequence(GUiObject_ST_IDLE_CHECK, 0, iIdleCheckRow, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 2, 0.0f);
}

GUiTouch* Button(TCtUiGroupRecruit* pBoard, int x, int y, int w, int h, const char* pImage, int iLayer,
                 int iIdleCheckRow, BOOL bVisible)
{
    auto* p = new GUiTouch(x, y, w, h, pBoard);
    p->SetImage(pImage);
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    Frames(p, iIdleCheckRow);
    p->SetLayerOffset(pBoard->GetLayerOffset() + iLayer);
    p->Visible(bVisible, TRUE);
    p->Create();
    return p;
}

GUiTouch* CaptionButton(TCtUiGroupRecruit* pBoard, int x, const GUtString& sCaption, const GUiFont& font,
                        BOOL bVisible)
{
    auto* p = new GUiTouch(x, 238, 80, 18, pBoard);
    p->SetImage("uicashbucl00");
    p->BackgroundColor(GUiColor_Purple);
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    p->Font(font);
    p->BorderWidth(3);
    p->BorderHeight(3);
    Frames(p, 1);
    p->SetLayerOffset(pBoard->GetLayerOffset() + 1);
    p->Caption(sCaption);
    p->Visible(bVisible, TRUE);
    p->Create();
    return p;
}

GUtString Number(long long ll)
{
    return GUtString(std::to_string(ll).c_str());
}
} // namespace

// Gives an empty name when the common data or the region's row is missing or iQuarter lies outside
// 0 to AREA_COUNT - 1. The range is tested before the row is asked.
GUtString TCtRecruitSceneName(int iRegion, int iQuarter)
{
    GUtString sName;
    const TSnSceneFNTableEntry* pRow = g_pCommonData ? g_pCommonData->GetSceneFNEntry(iRegion) : nullptr;
    if (pRow && iQuarter >= 0 && iQuarter < TSnSceneFNTableEntry::AREA_COUNT)
        pRow->GetSceneName(sName, iQuarter);
    return sName;
}

// Builds the widgets but leaves the cells empty; the rows are filled when Visible, Refresh or a
// page button calls DrawPage. The row buttons are created hidden because they belong to a selected
// row.
TCtUiGroupRecruit::TCtUiGroupRecruit(int iX, int iY, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(iX, iY, kWidth, kHeight, GUtString("uispbg90"), kColorKey, TRUE, bVisible, pParent, TRUE)
{
    m_pNormalFont = NewFont(GUiColor_White, FALSE);
    m_pBlackFont = NewFont(GUiColor_Black, FALSE);
    m_pHighlightFont = NewFont(GUiColor(250, 100, 0), TRUE);
    const GUiColor black = GUiColor_Black;
    const GUiFont* pCaptionFont = NewFont(GUiColor_White, FALSE, 1, &black);

    m_pBG = new GUiView(0, 0, Width(), Height(), this);
    m_pBG->SetImage("plm_uispbg_ptboad");
    m_pBG->SetImageColorKey(kColorKey, TRUE);
    m_pBG->SetOpaque(0.8f);
    m_pBG->SetLayerOffset(GetLayerOffset() - 1);
    m_pBG->Visible(bVisible, TRUE);
    m_pBG->Create();

    static const struct
    {
        int x;
        int iID;
        const char* pDefault;
        int iAlign;
    } kHeads[kColumns] = {
        {20, 1439, "No.", GUiText::ALIGN_LEFT},
        {64, 1440, "小隊", GUiText::ALIGN_CENTER},
        {164, 1441, "小隊長", GUiText::ALIGN_CENTER},
        {238, 1442, "段位", GUiText::ALIGN_CENTER},
        {320, 1443, "現在地", GUiText::ALIGN_CENTER},
    };
    for (int c = 0; c < kColumns; ++c)
        m_pHead[c] = Cell(this, kHeads[c].x, 26, 64, 13, GameString(kHeads[c].iID, kHeads[c].pDefault),
                          *m_pNormalFont, kHeads[c].iAlign, 1, bVisible, FALSE);
    // Cells are wider than their heads but nearly centred under them: the party cell has its
    // middle at 44 + 52 = 96 and its head at 64 + 32 = 96. The number cell starts at -26, outside
    // the board, and is right-aligned, so its text ends at -26 + 64 = 38.
    static const struct
    {
        int x, w, iAlign;
    } kCells[kColumns] = {
        {-26, 64, GUiText::ALIGN_RIGHT}, {44, 104, GUiText::ALIGN_CENTER}, {146, 96, GUiText::ALIGN_CENTER},
        {238, 64, GUiText::ALIGN_CENTER}, {298, 104, GUiText::ALIGN_CENTER},
    };
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            m_pCell[r][c] = Cell(this, kCells[c].x, kRowTop + kRowStep * r, kCells[c].w, 13, GUtString(), *m_pNormalFont,
                                 kCells[c].iAlign, 1, bVisible, TRUE);
    m_pPageText = Cell(this, 194, 204, 64, 13, GUtString(), *m_pNormalFont, GUiText::ALIGN_CENTER, 1, bVisible, FALSE);
    m_pClose = Button(this, 416, 2, 16, 16, "uicmcl00", 1, 1, bVisible);
    m_pPrev = Button(this, 176, 204, 16, 12, "uifls03", 1, 1, bVisible);
    m_pNext = Button(this, 256, 204, 16, 12, "uifls04", 1, 1, bVisible);
    m_pRecruit = CaptionButton(this, 112, GameString(1453, "新規募集"), *pCaptionFont, bVisible);
    m_pApply = CaptionButton(this, 256, GameString(1454, "入隊申請"), *pCaptionFont, bVisible);
    delete pCaptionFont;
    m_pWhisper = Button(this, kRowButtonX, kRowTop, 22, 14, "uiskbu06", 3, 2, FALSE);
    // Visible takes this pointer as the sign that the board is built. The cells, the page text and
    // the whisper button, which ReloadPage also touches, must therefore be created before it.
    m_pDelete = Button(this, kRowButtonX, kRowTop, 22, 14, "uilibu01", 3, 2, FALSE);
    m_pTitle = Cell(this, 20, 3, 120, 14, GameString(1458, "小隊募集掲示板"), *m_pBlackFont,
                    GUiText::ALIGN_LEFT, 2, bVisible, FALSE);
    m_pFirst = Button(this, 156, 204, 16, 12, "uifls06", 1, 1, bVisible);
    m_pLast = Button(this, 276, 204, 16, 12, "uifls05", 1, 1, bVisible);
    AddTip(m_pPrev, GameString(1838, "prev page."));
    AddTip(m_pNext, GameString(1839, "next page."));
    AddTip(m_pWhisper, GameString(1460, "ささやき"));
    AddTip(m_pDelete, GameString(1461, "削除"));
    AddTip(m_pFirst, GameString(1837, "first page."));
    AddTip(m_pLast, GameString(1840, "last page."));
    WindowMovable(TRUE);
    LayerSort();
    CanBeCloseByESC(true);
}

TCtUiGroupRecruit::~TCtUiGroupRecruit()
{
    // The tips are tied to the buttons, so they are removed while the buttons still exist.
    for (GUiTouch* p : {m_pPrev, m_pNext, m_pFirst, m_pLast, m_pWhisper, m_pDelete})
        RemoveTip(p);
    for (GUiTouch* p : {m_pClose, m_pPrev, m_pNext, m_pFirst, m_pLast, m_pRecruit, m_pApply, m_pWhisper, m_pDelete})
        delete p;
    for (auto& row : m_pCell)
        for (GUiText* p : row)
            delete p;
    for (GUiText* p : m_pHead)
        delete p;
    delete m_pPageText;
    delete m_pTitle;
    delete m_pBG;
    // The fonts go last, after the texts that were given them.
    delete m_pHighlightFont;
    delete m_pBlackFont;
    delete m_pNormalFont;
}

// Null without a stage. Callers then treat the board as having no entries and no pages.
Qm::CGroupSystemCT* TCtUiGroupRecruit::_Recruits() const
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetRecruitGroupSystem() : nullptr;
}

TCtUiBase* TCtUiGroupRecruit::_Screen(int iID) const
{
    TCtUiSystem* pUi = GetUISystem();
    return pUi ? pUi->Get(iID) : nullptr;
}

void TCtUiGroupRecruit::_Message(int iID, const char* pUtf8)
{
    if (TCtGameStage* pStage = TCtGameStage::GameStage())
        pStage->AddMessage(GameString(iID, pUtf8), kNoticeGroup);
}

static TCtMe* OwnPlayer()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

// Returns 1 when the recruit system took the request and 0 when it refused or is missing. The page
// buttons that call this move m_uPage only on 1.
int TCtUiGroupRecruit::RequestPage(unsigned int uPage)
{
    Qm::CGroupSystemCT* pRecruits = _Recruits();
    return pRecruits && pRecruits->RequestRecruitPage(uPage) ? 1 : 0;
}

// Draws whether or not the request was taken, from what the recruit system holds at that moment.
// Entries that come in later need a Refresh to be seen.
void TCtUiGroupRecruit::ReloadPage()
{
    ClearSelection();
    RequestPage(m_uPage);
    DrawPage();
}

void TCtUiGroupRecruit::HideRowButtons()
{
    m_pWhisper->Visible(FALSE, TRUE);
    m_pDelete->Visible(FALSE, TRUE);
}

// Resets the index, the row buttons and the fonts together, so no row stays highlighted without
// being selected. DrawPage picks fonts by m_iSelected, so this has to come before it when the page
// changes.
void TCtUiGroupRecruit::ClearSelection()
{
    m_iSelected = -1;
    HideRowButtons();
    for (auto& row : m_pCell)
        for (GUiText* p : row)
            p->Font(*m_pNormalFont);
}

// Rows in use on the current page. Taking kRows as 5, 12 entries on 3 pages give 5 on pages 0 and
// 1 and 12 % 5 = 2 on page 2. With 10 entries the remainder would be 0 on the last page, which is
// why exact multiples return early. With no recruit system it gives kRows, and DrawPage finds no
// entry for those rows.
int TCtUiGroupRecruit::GetRowCount()
{
    Qm::CGroupSystemCT* pRecruits = _Recruits();
    if (!pRecruits)
        return kRows;
    const unsigned int uCount = pRecruits->GetRecruitTotal();
    const unsigned int uPages = pRecruits->GetRecruitPageCount();
    if (uCount != 0 && uCount % kRows == 0)
        return kRows;
    if (m_uPage + 1 == uPages)
        return (int)(uCount % kRows);
    return kRows;
}

// Blanks all cells first, so rows beyond the last entry keep no text from the page before.
// OnLClick relies on this and takes an empty number cell as a row that can't be selected.
int TCtUiGroupRecruit::DrawPage()
{
    for (auto& row : m_pCell)
        for (GUiText* p : row)
            p->Text(GUtString());
    m_pPageText->Text(GUtString());
    Qm::CGroupSystemCT* pRecruits = _Recruits();
    const unsigned int uPages = pRecruits ? pRecruits->GetRecruitPageCount() : 0;
    // Entries may have gone since the page was chosen: stay on the last page there is.
    if (m_uPage + 1 > uPages)
        m_uPage = uPages > 0 ? uPages - 1 : 0;
    const int iRows = GetRowCount();
    for (int j = 0; j < iRows; ++j)
    {
        // The index runs over the whole list, not the page. Taking kRows as 5, row 1 of page 2 is
        // entry 11 and is shown as number 12.
        const int iIndex = (int)m_uPage * kRows + j;
        for (GUiText* p : m_pCell[j])
            p->Font(j == m_iSelected ? *m_pHighlightFont : *m_pNormalFont);
        const Qm::SGroupRecruit* pEntry = pRecruits ? pRecruits->GetRecruit(iIndex) : nullptr;
        if (!pEntry)
            continue;
        m_pCell[j][kNo]->Text(Number(iIndex + 1));
        m_pCell[j][kParty]->Text(pEntry->m_sGroupName);
        m_pCell[j][kLeader]->Text(pEntry->m_sLeaderName);
        GUtString sRank = Number(pEntry->m_iRank1);
        sRank += "/";
        sRank += Number(pEntry->m_iRank2);
        m_pCell[j][kRank]->Text(sRank);
        m_pCell[j][kLocation]->Text(TCtRecruitSceneName(pEntry->m_iRegion, pEntry->m_iSceneIndex));
        // Written for drawn rows only; the other elements keep older ids and must not be read. The
        // selection keeps to this, since only a row with a number can be chosen.
        m_aiRowParty[j] = pEntry->m_Key.m_iRecruitID;
    }
    // The page is counted from 1 on screen, so m_uPage 0 of 3 reads 1/3, and an empty list reads
    // 0/0.
    GUtString sPage = Number(uPages == 0 ? 0 : (long long)m_uPage + 1);
    sPage += "/";
    sPage += Number(uPages);
    m_pPageText->Text(sPage);
    return 1;
}

// With bRequest 0 the board is redrawn from the entries already held, without another request. The
// selection is lost either way, and a popup that is open is refreshed along with the rows.
void TCtUiGroupRecruit::Refresh(int bRequest)
{
    if (bRequest)
        RequestPage(m_uPage);
    ClearSelection();
    DrawPage();
    if (auto* pPop = dynamic_cast<TCtUiRecruitPop*>(_Screen(kPopup)))
        if (pPop->IsVisible())
            pPop->Refresh();
}

// Sets the recruit button's caption by whether the own party has an entry. With an entry it also
// drops the selection.
void TCtUiGroupRecruit::SetRecruitCaption(BOOL bNoEntry)
{
    if (bNoEntry)
    {
        m_pRecruit->Caption(GameString(1453, "新規募集"));
        return;
    }
    m_pRecruit->Caption(GameString(1452, "情報更新"));
    ClearSelection();
}

void TCtUiGroupRecruit::Visible(BOOL bVisible, BOOL bRecursive)
{
    // The base call comes first because a recursive show also turns on the two row buttons.
    // ReloadPage then hides them again through ClearSelection.
    TCtUiBase::Visible(bVisible, bRecursive);
    if (bVisible && m_pDelete)
        ReloadPage();
}

void TCtUiGroupRecruit::ResetUI()
{
    Visible(FALSE, TRUE);
}

void TCtUiGroupRecruit::OnUiOpen()
{
    Visible(TRUE, TRUE);
}

// The popup is a screen of its own, found by its id, so hiding the board does not take it along.
void TCtUiGroupRecruit::_ClosePopup()
{
    if (TCtUiBase* pPop = _Screen(kPopup))
        pPop->CloseUi();
}

void TCtUiGroupRecruit::OnUiClose()
{
    Visible(FALSE, TRUE);
    if (TCtGameStage* pStage = TCtGameStage::GameStage())
        if (TCtGameUiSystem* pUi = pStage->GetUISystem())
            pUi->SetCursorType(1);
    _ClosePopup();
}

void TCtUiGroupRecruit::OnCancel()
{
    ClearSelection();
}

// Answer to the delete dialog, which was opened with this board as its target. If the page was
// changed or refreshed meanwhile, m_iSelected is -1 and nothing is deleted.
void TCtUiGroupRecruit::OnOK()
{
    if (m_iSelected < 0 || m_iSelected >= kRows)
        return;
    Qm::CGroupSystemCT* pRecruits = _Recruits();
    // The request names no entry; the selected row only decides whether it is sent. The editor's
    // count and the button caption are reset only if the request was taken, while the list is
    // reloaded in both cases.
    if (pRecruits && pRecruits->RequestDeleteRecruit())
    {
        if (auto* pEditor = dynamic_cast<TCtUiRecruit*>(_Screen(kEditor)))
            pEditor->ClearRecruitCount();
        SetRecruitCaption(TRUE);
    }
    HideRowButtons();
    Refresh(TRUE);
}

// Opens the editor for the leader of a party that still has room. It passes the number of members
// wanted so far, 0 if the party has no entry, and the number of free places.
void TCtUiGroupRecruit::_OnRecruitButton()
{
    TCtMe* pMe = OwnPlayer();
    if (!pMe || pMe->GetGroup() == 0)
    {
        _Message(1474, "入隊していません。");
        return;
    }
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtGroupSystem* pGroups = pStage ? pStage->GetGroupSystem() : nullptr;
    TGpGroupInfo info;
    if (!pGroups || !pGroups->GetGroupInfo(pMe->GetGroup(), info))
        return;
    // Slot 0 of the member list is taken as the leader.
    if ((unsigned int)pMe->GetOID() != info.m_auMemberID[0])
    {
        _Message(1493, "小隊長ではありません。。");
        return;
    }
    auto* pEditor = dynamic_cast<TCtUiRecruit*>(_Screen(kEditor));
    if (!pEditor)
        return;
    unsigned int uMembers = 0;
    // Counts up to the first id of 0, so the ids have to be packed from the front. The limit is
    // tested first, so a full list is not read past kMaxMembers. Four ids leave kMaxMembers - 4
    // places.
    while (uMembers < TCtUiRecruit::kMaxMembers && info.m_auMemberID[uMembers] != 0)
        ++uMembers;
    if (uMembers == TCtUiRecruit::kMaxMembers)
    {
        _Message(1512, "すでに満員です。");
        return;
    }
    unsigned int uWanted = 0;
    if (Qm::CGroupSystemCT* pRecruits = _Recruits())
        for (unsigned int i = 0; i < pRecruits->GetRecruitTotal(); ++i)
        {
            const Qm::SGroupRecruit* pEntry = pRecruits->GetRecruit((int)i);
            // The entry's key is its party's id.
            if (pEntry && pEntry->m_Key.m_iRecruitID == pMe->GetGroup())
            {
                uWanted = (unsigned int)pEntry->m_iWantedCount;
                break;
            }
        }
    pEditor->OpenRecruit(uWanted, TCtUiRecruit::kMaxMembers - uMembers);
}

int TCtUiGroupRecruit::OnLClick(GUiObject* pView)
{
    Qm::CGroupSystemCT* pRecruits = _Recruits();
    const unsigned int uPages = pRecruits ? pRecruits->GetRecruitPageCount() : 0;
    const bool bSelected = m_iSelected >= 0 && m_iSelected < kRows;
    if (pView == m_pClose)
    {
        Visible(FALSE, TRUE);
        _ClosePopup();
    }
    else if (pView == m_pApply)
    {
        TCtMe* pMe = OwnPlayer();
        // The order decides which message appears: being in a party is reported before a missing
        // selection.
        if (pMe && pMe->GetGroup() > 0)
            _Message(1466, "すでに小隊に入隊しています。");
        else if (!bSelected)
            _Message(1465, "小隊を選択してください。");
        else if (pRecruits)
            pRecruits->RequestInductionMotion(m_aiRowParty[m_iSelected]);
    }
    else if (pView == m_pDelete)
    {
        TCtMe* pMe = OwnPlayer();
        // The entry is fetched again because the list may have changed since the row was drawn.
        // The dialog opens only if the entry at that index belongs to the own party.
        const Qm::SGroupRecruit* pEntry =
            bSelected && pRecruits ? pRecruits->GetRecruit((int)m_uPage * kRows + m_iSelected) : nullptr;
        auto* pDialog = dynamic_cast<TCtUiCommonDialog*>(_Screen(kCommonDialog));
        if (pEntry && pMe && pDialog && pEntry->m_Key.m_iRecruitID == pMe->GetGroup())
        {
            pDialog->ShowDialog(GameString(1464, "小隊募集情報を削除しますか？"), this, TRUE, FALSE,
                                GUiColor(255, 255, 255));
            // Hides the buttons but keeps m_iSelected, which OnOK needs when the dialog is
            // confirmed.
            HideRowButtons();
        }
    }
    else if (pView == m_pWhisper)
    {
        if (auto* pBoard = dynamic_cast<TCtUiMsgBoard*>(_Screen(kMsgBoard)))
            if (bSelected)
            {
                pBoard->SetTargetName(m_pCell[m_iSelected][kLeader]->Text());
                HideRowButtons();
            }
    }
    else if (pView == m_pRecruit)
        _OnRecruitButton();
    else if (pView == m_pPrev)
    {
        // The test against 0 keeps the unsigned page from wrapping. The page moves only after the
        // request is taken, so a refusal leaves page, selection and rows as they were.
        if (m_uPage != 0 && RequestPage(m_uPage - 1))
        {
            --m_uPage;
            ClearSelection();
            DrawPage();
        }
    }
    else if (pView == m_pNext)
    {
        if (m_uPage + 1 < uPages && RequestPage(m_uPage + 1))
        {
            ++m_uPage;
            ClearSelection();
            DrawPage();
        }
    }
    else if (pView == m_pFirst)
    {
        m_uPage = 0;
        ClearSelection();
        DrawPage();
    }
    else if (pView == m_pLast)
    {
        // The test for no pages comes first, as uPages - 1 would wrap to a huge page number.
        if (uPages != 0 && RequestPage(uPages - 1))
        {
            m_uPage = uPages - 1;
            ClearSelection();
            DrawPage();
        }
    }
    else
    {
        // Any view that is not one of the buttons above ends up here. A click outside the cells,
        // on an empty row or without an own player changes nothing.
        const int i = _RowOf(pView);
        TCtMe* pMe = OwnPlayer();
        if (i < 0 || m_pCell[i][kNo]->Text().IsEmpty() || !pMe)
            return 1;
        // Exactly one of the two buttons is shown: delete if the own player's name is the
        // leader's, whisper otherwise. An ordinary member of the party therefore gets whisper on
        // its entry.
        const BOOL bOwn = m_pCell[i][kLeader]->Text() == pMe->GetName();
        m_pWhisper->Visible(bOwn ? FALSE : TRUE, TRUE);
        m_pDelete->Visible(bOwn ? TRUE : FALSE, TRUE);
        m_iSelected = i;
        // Redrawn after m_iSelected is set, so the new row takes the highlight font and the
        // previous one returns to normal.
        DrawPage();
        // Row 2 puts the button at y 48 + 32 * 2 = 112, level with the cells of that row.
        m_pWhisper->MoveTo(kRowButtonX, kRowTop + kRowStep * i);
        m_pDelete->MoveTo(kRowButtonX, kRowTop + kRowStep * i);
    }
    return 1;
}

// Any cell of a row stands for the whole row; -1 means the view is not a cell.
int TCtUiGroupRecruit::_RowOf(const GUiObject* pChild) const
{
    for (int r = 0; r < kRows; ++r)
        for (GUiText* p : m_pCell[r])
            if (p == pChild)
                return r;
    return -1;
}

int TCtUiGroupRecruit::OnMouseIn(const GUiObject* pChild)
{
    auto* pPop = dynamic_cast<TCtUiRecruitPop*>(_Screen(kPopup));
    if (!pPop)
        return 0;
    const int i = _RowOf(pChild);
    // Rows beyond the last entry of the last page open no popup.
    if (i >= 0 && i < GetRowCount())
    {
        const GUiPoint at = GPosition();
        GUiView* pAnchor = nullptr;
        for (GUiText* p : m_pCell[i])
            if (p == pChild)
                pAnchor = p;
        // The popup gets the index in the whole list, as DrawPage uses it, with the hovered cell
        // and the board's global position and size. The anchor is not null here, because _RowOf
        // found the child in this row.
        pPop->ShowAt((int)m_uPage * kRows + i, pAnchor, at.X(), at.Y(), Width(), Height());
    }
    return 1;
}

// Closes the popup under the same row test that OnMouseIn uses to open it, so leaving a button or
// a head does not touch it.
int TCtUiGroupRecruit::OnMouseOut(const GUiObject* pChild)
{
    TCtUiBase* pPop = _Screen(kPopup);
    const int i = _RowOf(pChild);
    if (pPop && i >= 0 && i < GetRowCount())
        pPop->CloseUi();
    return 1;
}
