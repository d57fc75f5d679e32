/*
 * Shows one quest page by page and sends the player's answer to the quest system. When the content
 * is dirty, opening the window splits the description in m_Content into pages and writes the
 * board; beside it stands either the page's picture or a 3D copy of the talking NPC. The board's
 * group ids link the rest to m_Content: reward clicks, item tips and count-down updates find their
 * line by the number it received while _BuildBoard wrote it, so the order of writing must match
 * what they expect. A request leaves the window open; the response handlers close it on result 0.
 */
#include "Brookfen/Quest/TCtUiQuestDialog.h"

#include "Brookfen/Quest/CCtQuestDefinition.h"
#include "Brookfen/Quest/CQsMsg.h"
#include "Brookfen/Quest/TCtQuestSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Ui/TCtUiPreview.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtNPC.h"
#include "Brookfen/Quest/TCtQuestScreenWidgets.h"
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"
#include "Brookfen/Ui/TCtUiSystemTypes.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/3D/G3DMSCreature.h"
#include "KLib/3D/G3DMSData.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtCheckedFormat.h"
#include "KLib/Utility/GUtFilePath.h"
#include "Platform/PfCodePage.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnUniverse.h"

#include <algorithm>
#include <string>

using namespace QuestUi;

// Static, so shared by all instances of the dialog. OnLClick can push it past the last page when a
// request is sent; _BuildBoard brings an index outside the pages back to 0.
int TCtUiQuestDialog::s_iPage = 0;

namespace
{
constexpr int kWidth = 524;
constexpr int kHeight = 436;
constexpr char kSource[] = "Brookfen/TCtUiQuestDialog";

// Registers a new child for deletion with the dialog and hands the pointer on for use. Null from a
// nothrow new passes through unregistered, so callers can wrap the allocation and test the result
// afterwards.
template <class T> T* Own(std::vector<std::unique_ptr<GUiObject>>& owned, T* p)
{
    if (p)
        owned.emplace_back(p);
    return p;
}

// Board messages add one group id each.
class GroupWriter
{
  public:
    explicit GroupWriter(GUiMessageBoardEx* pBoard) : m_pBoard(pBoard) {}
    // Returns the id the line received. Ids run from 0 without gaps and blank lines use one as
    // well, so inserting a line moves the id of every line after it.
    int Add(const GUtString& s, int iFont)
    {
        m_pBoard->AddMessage(s, iFont, m_iNext);
        return m_iNext++;
    }
    void Blank() { Add(GUtString(""), 1); }
    int Next() const { return m_iNext; }

  private:
    GUiMessageBoardEx* m_pBoard;
    int m_iNext = 0;
};

// Font 1 marks a reward that is only text, font 2 one with an item; _ChooseReward later swaps an
// item's font between 2 and 3. One line per reward keeps the sum of first id and index valid.
void AddRewards(GroupWriter& w, const std::vector<TCtQuestLogReward>& rewards)
{
    for (const TCtQuestLogReward& r : rewards)
        w.Add(r.m_sText, r.m_iItemNo < 1 ? 1 : 2);
}

// The creature keeps its file names upper-cased and without extension.
GUtString StoredName(const GUtString& sName)
{
    GUtString s = GUtFilePath(sName).GetPathWithoutExt();
    s.Upper();
    return s;
}

// The page's image text is read as a number that selects a picture name from the NPC's table row.
// Each way out without such a name returns sImage unchanged with bReplaced false.
GUtString TalkPictureName(TCtNPC* pTalkNPC, const GUtString& sImage, bool& bReplaced)
{
    bReplaced = false;
    if (!pTalkNPC || !g_pCommonData)
        return sImage;
    const TRgGlobalNPCTableEntry* pRow = g_pCommonData->m_GlobalNPCTable.Find(pTalkNPC->GetGlobalNPCID());
    if (!pRow || !pRow->HasTalkName())
        return sImage;
    GUtString sOut;
    if (!pRow->GetTalkName(sOut, (unsigned)sImage.ToInteger()))
        return sImage;
    bReplaced = true;
    return sOut;
}
} // namespace

// The window is centred: at a resolution of 1024 by 768 its corner lies at (250, 166). Children
// stack by layer offset, with the frame at L + 1, background and picture at L + 2, the 3D view at
// L + 3 and the texts and buttons at L + 4.
TCtUiQuestDialog::TCtUiQuestDialog(GUiView* pParent, Quest::TCtQuestSystem* pQuestSystem)
    : TCtUiBase((g_iResolutionX - kWidth) / 2, (g_iResolutionY - kHeight) / 2, kWidth, kHeight, GUtString(),
                kPurple, FALSE, FALSE, pParent, FALSE),
      Quest::CCtQuestHandler(pQuestSystem)
{
    WindowMovable(TRUE);
    CanBeCloseByESC(true);
    SetDragArea(GUiRect(0, 0, kWidth, 20));
    const int L = Layer();
    m_pFrame = Own(m_vOwned, QuestUi::View(0, 0, kWidth, kHeight, this, "ui_quest_04", L + 1));
    m_pFrame->SetImageOpaque(0.8f);
    m_pFrame->Create();
    m_pBack = Own(m_vOwned, QuestUi::View(0, 0, kWidth, kHeight, this, "ui_quest_05", L + 2));
    m_pBack->BackgroundColor(kPurple);
    m_pBack->Create();
    m_pViewer = Own(m_vOwned, GUtCheckNewPtr(new (std::nothrow) GUi3DView(10, 18, 170, 412, this),
                                             "GUi3DView( 10, 18, 170, 412, this )", kSource, __LINE__));
    if (m_pViewer)
    {
        m_pViewer->BackgroundColor(kBlue);
        m_pViewer->SetImageColorKey(kPurple, TRUE);
        m_pViewer->SetLayerOffset(L + 3);
        m_pViewer->Create();
    }
    m_pCloseBox = Own(m_vOwned, new GUiTouch(kWidth - 38, 2, 16, 16, this));
    m_pCloseBox->SetImage("uicmcl00");
    m_pCloseBox->SetImageColorKey(kPurple, TRUE);
    QuestUi::Sequences(m_pCloseBox, true);
    m_pCloseBox->SetLayerOffset(L + 4);
    m_pCloseBox->Create();
    m_pActionButton =
        Own(m_vOwned, QuestUi::Button(246, 406, 80, 18, this, "uicashbuc01", GUtString(""), L + 4, false));
    m_pCloseButton =
        Own(m_vOwned, QuestUi::Button(362, 406, 80, 18, this, "uicashbuc01", _Text(1131, "Close"), L + 4, false));
    m_pTitle = Own(m_vOwned, QuestUi::Text(25, 3, 100, 16, this, _Text(1163, "QuestContent"), GUiText::ALIGN_LEFT,
                                  kBlack, kWhite, L + 4));
    m_pNameBoard = Own(m_vOwned, new GUiMessageBoardEx(25, 388, 132, 24, 12, GUiMessageBoardEx::MSG_BEGIN_AT_TOP,
                                                       this));
    m_pNameBoard->AddFont(QuestUi::Font(kWhite, kWhite));
    m_pNameBoard->BackgroundColor(kPurple);
    m_pNameBoard->SetImageColorKey(kPurple, TRUE);
    m_pNameBoard->SetLayerOffset(L + 4);
    m_pNameBoard->Create();
    m_pPageLabel = Own(m_vOwned, QuestUi::Text(420, 30, 100, 14, this, GUtString("1/ 1"), GUiText::ALIGN_CENTER, kWhite,
                                      kCyan, L + 4));
    m_pPicture = Own(m_vOwned, GUtCheckNewPtr(new (std::nothrow) GUiView(10, 20, 172, 413, this),
                                              "GUiView(10, 20, 172, 413, this)", kSource, __LINE__));
    if (m_pPicture)
    {
        m_pPicture->SetImageColorKey(kPurple, TRUE);
        m_pPicture->SetLayerOffset(L + 2);
        m_pPicture->Create();
        m_pPicture->Visible(FALSE, TRUE);
    }
    // The order of these colour pairs fixes the font numbers used on this board: 0 title and
    // headings, 1 plain text, 2 an item reward, 3 the chosen reward, 4 requirements and the loop
    // notice.
    m_pContentBoard = Own(m_vOwned, QuestUi::Board(198, 45, 292, 343, 18, this,
                                          {{kLightYellow, kLightYellow},
                                           {kWhite, kWhite},
                                           {kWhite, kPurple},
                                           {kGreen, kPurple},
                                           {kRed, kWhite}},
                                          495, 25, 12, 373, L + 4));
    m_pContentBoard->EnableGroupIDInRMouseUp(true);
    Create();
    _Build3D();
    LayerSort();
    Visible(FALSE, TRUE);
}

TCtUiQuestDialog::~TCtUiQuestDialog()
{
    while (!m_vOwned.empty())
        m_vOwned.pop_back();
    // The NPC and the camera were created with the universe's index, so the universe goes last.
    delete m_pNPC;
    delete m_pCamera;
    delete m_pUniverse;
}

// Builds the avatar's small scene inside the viewer. Each stage depends on the one before, and a
// failure ends the building there, so the rest of the class tests m_pNPC before using it.
void TCtUiQuestDialog::_Build3D()
{
    if (!m_pViewer || !m_pViewer->Create3D(10, 18, 170, 412))
        return;
    // Scene nodes need the scene layer; without it the view stays empty.
    if (MSnDominator::IsInitialized())
    {
        m_pUniverse = GUtCheckNewPtr(new (std::nothrow) MSnUniverse(eUiUniverseIndex_QuestDialog, m_pViewer->GWIdx(),
                                                                    m_pViewer->SNIdx(), m_pViewer->VPIdx(), 10),
                                     "MSnUniverse( eUiUniverseIndex_QuestDialog, m_pViewer->GWIdx(), "
                                     "m_pViewer->SNIdx(), m_pViewer->VPIdx() )",
                                     kSource, __LINE__);
        if (m_pUniverse)
        {
            m_pNPC = GUtCheckNewPtr(new (std::nothrow) TCtNPC(m_pUniverse->BelongUniverseIndex()),
                                    "TCtNPC(m_pUniverse->BelongUniverseIndex())", kSource, __LINE__);
            m_pCamera = GUtCheckNewPtr(new (std::nothrow) MSnCamera(m_pUniverse->BelongUniverseIndex(), 5),
                                       "MSnCamera( m_pUniverse->BelongUniverseIndex() )", kSource, __LINE__);
        }
        if (m_pCamera)
        {
            m_pCamera->Create(170.0f / 412.0f, 26.0f, 0.86f, 10.0f, 10000.0f);
            const float aOffset[3] = {0.0f, 0.0f, 20.0f};
            m_pCamera->SetTarget(m_pNPC, TRUE, aOffset, nullptr, nullptr);
            if (MSnNodeEx* pNode = m_pCamera->MxCameraNode())
            {
                pNode->MoveForward(40.0f, FALSE, FALSE);
                pNode->MoveUp(10.0f);
            }
            // Aiming has to follow the moves, since the direction to the target changes with the
            // camera's position.
            m_pCamera->FaceToTarget();
            m_pCamera->SetActive(0);
            m_pViewer->SetUserCamera(m_pCamera->CameraNode());
        }
    }
    if (m_pViewer)
        TCtUiPreview::AddLight(*m_pViewer);
}

// Drops the content and the reward choice; -1 is also what FinishQuest takes as no choice. The
// pages and the board keep their old text until _BuildBoard runs.
void TCtUiQuestDialog::ClearContent()
{
    m_Content = TCtQuestDialogContent();
    m_iSelectedReward = -1;
}

// Keeps a borrowed pointer, which ForgetNPC or ResetUI must clear before the NPC goes. Null leaves
// the previous NPC in place, and the same NPC again causes no new dressing; a different one is
// dressed at the next OnUiOpen.
void TCtUiQuestDialog::SetTalkingNPC(TCtNPC* pNPC)
{
    if (!pNPC || pNPC == m_pTalkNPC)
        return;
    m_pTalkNPC = pNPC;
    m_bNPCChanged = true;
}

void TCtUiQuestDialog::ForgetNPC(const TCtNPC* pNPC)
{
    if (pNPC && pNPC == m_pTalkNPC)
        m_pTalkNPC = nullptr;
}

// Refuses an empty name and any name with a slash, a backslash, a colon or two dots in a row:
// face01.bmp passes, ../face01 and a..b do not.
bool TCtUiQuestDialog::IsPlainImageName(const GUtString& sName)
{
    const std::string s = sName.c_str();
    if (s.empty())
        return false;
    return s.find('/') == std::string::npos && s.find('\\') == std::string::npos &&
           s.find(':') == std::string::npos && s.find("..") == std::string::npos;
}

// Cuts the text into pages at its Page tags. A page needs an opening tag, its text and a following
// tag; a text whose first tag is not Page, or which has no complete page, comes back whole as one
// page. The result is therefore never empty, and _BuildBoard indexes it without a test.
std::vector<TCtQuestDialogPage> TCtUiQuestDialog::SplitPages(const GUtString& sText)
{
    const std::string s = sText.c_str();
    const size_t npos = std::string::npos;
    std::vector<TCtQuestDialogPage> pages;
    const size_t uFirst = s.find('<');
    if (uFirst != npos && s.compare(uFirst + 1, 4, "Page") == 0)
    {
        // Lives across the loop, so a tag without an image keeps the image of the page before.
        TCtQuestDialogPage page;
        size_t uCursor = uFirst + 4;
        for (;;)
        {
            const size_t uClose = s.find('>', uCursor);
            if (uClose == npos)
                break;
            static const char kAttr[] = "Image=";
            size_t q = npos;
            // Only the last hit, the equals sign, is used. For a text that starts with the tag
            // Page Image=a, the cursor is 4, the sign is found at 11 and the closing bracket at
            // 13, so the image is the single character at 12. A hit behind the bracket belongs to
            // later text and is ignored.
            for (int k = 0; k < 6; ++k)
            {
                q = s.find(kAttr[k], uCursor + 1 + k);
                if (q == npos)
                    break;
            }
            if (q != npos && q < uClose)
                page.m_sImage = GUtString(s.substr(q + 1, uClose - q - 1).c_str());
            const size_t uOpen = s.find('<', uClose + 1);
            if (uOpen == npos)
                break;
            page.m_sText = GUtString(s.substr(uClose + 1, uOpen - uClose - 1).c_str());
            pages.push_back(page);
            if (uOpen + 1 >= s.size() || s[uOpen + 1] != '/')
                break;
            const size_t g = s.find('g', uOpen + 1);
            if (g == npos || s.find('<', g) == npos)
                break;
            const size_t p = s.find('P', g);
            const size_t a = p == npos ? npos : s.find('a', p);
            const size_t g2 = a == npos ? npos : s.find('g', a);
            if (g2 == npos)
                break;
            uCursor = g2;
        }
        if (!pages.empty())
            return pages;
    }
    // No complete page: the whole text is the one page.
    TCtQuestDialogPage page;
    page.m_sText = sText;
    pages.push_back(page);
    return pages;
}

// Joins the quest's form, country, sex and fame requirements; -1 from a getter means no such
// requirement. Country, sex and fame are offsets to a first text id: country 1 reads text 740,
// fame 2 text 652. An unknown quest or one without requirements gives an empty line, which
// _BuildBoard leaves out.
GUtString TCtUiQuestDialog::RequirementLine(const char* pSeparator)
{
    Quest::CCtQuestDefinition* pQuest = m_pQuestSystem ? m_pQuestSystem->FindQuest(m_Content.m_iQuestID) : nullptr;
    if (!pQuest)
        return GUtString("");
    GUtString sLine;
    auto add = [&](const GUtString& sLabel, const GUtString& sValue)
    {
        if (!sLine.IsEmpty())
            sLine += GUtString(pSeparator);
        sLine += sLabel + _Text(1932, "Is") + sValue;
    };
    if (int iForm = pQuest->GetRequiredForm(); iForm != -1)
    {
        const TRobotFormEntry* pRow = g_pCommonData ? g_pCommonData->GetRobotFormEntry(iForm) : nullptr;
        add(_Text(1931, "Now Form "), pRow ? pRow->m_sName : GUtString(""));
    }
    if (int iCountry = pQuest->GetRequiredCountry(); iCountry != -1)
        add(_Text(921, "Country "), _Text(739 + iCountry, ""));
    if (int iSex = pQuest->GetRequiredSex(); iSex != -1)
        add(_Text(931, "Sex "), _Text(736 + iSex, ""));
    if (int iFame = pQuest->GetRequiredFame(); iFame != -1)
        add(_Text(727, "Fame "), _Text(650 + iFame, ""));
    return sLine;
}

// Writes the board for the current page, with rewards, lines and requirements only on the last
// one. In stage 2 with a single page, two rewards and three selectable ones, title and text get
// the ids 0 and 1, blank and heading 2 and 3, the rewards 4 and 5, blank and heading 6 and 7, and
// the choices 8 to 10. A stage outside 0 to 3 leaves the board as it was.
void TCtUiQuestDialog::_BuildBoard()
{
    const int iStage = m_Content.m_iStage;
    if (!m_pContentBoard || iStage < 0 || iStage > 3)
        return;
    m_pContentBoard->Reset();
    GroupWriter w(m_pContentBoard);
    w.Add(m_Content.m_sTitle, 0);
    m_vPages = SplitPages(m_Content.m_sDescription);
    if (s_iPage < 0 || s_iPage >= (int)m_vPages.size())
        s_iPage = 0;
    w.Add(m_vPages[(size_t)s_iPage].m_sText, 1);
    const bool bLast = _IsLastPage();
    Quest::CCtQuestDefinition* pQuest = m_pQuestSystem ? m_pQuestSystem->FindQuest(m_Content.m_iQuestID) : nullptr;
    auto addRequirement = [&](const char* pSeparator, bool bBlank)
    {
        const GUtString sLine = RequirementLine(pSeparator);
        if (sLine.IsEmpty())
            return;
        if (bBlank)
            w.Blank();
        // The requirement text goes in as an argument, so percent signs in it are not read as
        // format codes.
        const GUtString sFormat = _Text(1930, "%s");
        w.Add(GUtCheckedFormat(sFormat.c_str(), "%s", 1023, sLine.c_str()), 4);
    };
    auto addRewards = [&](int iHeading, const char* pHeading, int iSelectHeading, const char* pSelectHeading)
    {
        if (!m_Content.m_vRewards.empty())
        {
            w.Blank();
            w.Add(_Text(iHeading, pHeading), 0);
            // Next gives the id the first reward is about to receive, so it must be read after the
            // heading and before the rewards.
            m_Content.m_iRewardGroup = w.Next();
            AddRewards(w, m_Content.m_vRewards);
        }
        if (!m_Content.m_vSelectableRewards.empty())
        {
            w.Blank();
            w.Add(_Text(iSelectHeading, pSelectHeading), 0);
            m_Content.m_iSelectRewardGroup = w.Next();
            AddRewards(w, m_Content.m_vSelectableRewards);
        }
    };
    // Its answer lets stage 1 add the requirements only when lines were written. Blank and heading
    // take ids 2 and 3 in stages 1 and 3, so the first line is 4, the number RefreshTimedLines
    // starts from.
    auto addLines = [&]()
    {
        if (m_Content.m_mapLines.empty())
            return false;
        w.Blank();
        w.Add(_Text(1167, "Quest Required"), 0);
        for (const auto& kv : m_Content.m_mapLines)
            w.Add(GUtString("  ") + kv.second.m_sText, 1);
        return true;
    };
    switch (iStage)
    {
    case 0:
        w.Blank();
        if (!bLast)
            break;
        w.Add(_Text(1137, "Target"), 0);
        w.Add(m_Content.m_sTarget, 1);
        addRewards(1138, "Reward", 1139, "Selectable Reward");
        if (pQuest)
        {
            if (pQuest->IsLoopQuest())
            {
                w.Blank();
                w.Add(_Text(1691, "loop quest msg."), 4);
            }
            addRequirement(", ", true);
        }
        break;
    case 1:
        if (!bLast)
            break;
        if (addLines() && pQuest)
            addRequirement(",", false);
        if (pQuest && pQuest->IsLoopQuest())
        {
            w.Blank();
            w.Add(_Text(1691, "loop quest msg."), 4);
        }
        break;
    case 2:
        if (bLast)
            addRewards(1168, "Reward", 1169, "Selectable Reward");
        break;
    default:
        if (bLast)
            addLines();
        break;
    }
    m_pContentBoard->Refresh();
}

GUtString TCtUiQuestDialog::_FinalCaption() const
{
    switch (m_Content.m_iStage)
    {
    case 0:
        return _Text(1164, "Accept");
    case 2:
        return _Text(1166, "Finish");
    default:
        return _Text(1130, "Abandon");
    }
}

// Must follow _BuildBoard, which fills m_vPages and corrects s_iPage. At index 0 of 3 pages the
// label reads 1/ 3 and the button leads on; at index 2 the button shows the final action.
void TCtUiQuestDialog::_UpdateCaptionAndLabel()
{
    const int n = (int)m_vPages.size();
    if (m_pActionButton)
        m_pActionButton->Caption(s_iPage + 1 < n ? SystemText("次へ") : _FinalCaption());
    if (m_pPageLabel)
        m_pPageLabel->Text(GUtString(s_iPage + 1) + GUtString("/ ") + GUtString(n));
}

void TCtUiQuestDialog::_SetPicture(const GUtString& sName)
{
    if (!m_pPicture)
        return;
    // Names come from quest data: only a plain name inside the image folder is shown.
    if (!IsPlainImageName(sName))
    {
        m_sPicture = GUtString("");
        m_pPicture->SetImage(GUtString(""));
        return;
    }
    m_sPicture = sName;
    m_pPicture->SetImage(sName, 0, 0);
    m_pPicture->Visible(TRUE, TRUE);
}

// Writes the replacement into the page, so callers must pass the element of m_vPages itself and
// read its image name after the call.
void TCtUiQuestDialog::_ShowTalkPicture(TCtQuestDialogPage& page)
{
    bool bReplaced = false;
    const GUtString sName = TalkPictureName(m_pTalkNPC, page.m_sImage, bReplaced);
    if (bReplaced)
        page.m_sImage = sName;
}

// Prepares the content first, then shows the window and locks the world. The avatar is dressed and
// the board rebuilt only when their flags ask for it, so reopening with unchanged content keeps
// the old board.
void TCtUiQuestDialog::OnUiOpen()
{
    if (IsVisible())
        CloseUi();
    if (m_bNPCChanged)
    {
        _DressAvatar();
        m_bNPCChanged = false;
    }
    if (m_bContentDirty)
    {
        s_iPage = 0;
        if (m_Content.m_iStage >= 0 && m_Content.m_iStage <= 3)
        {
            _BuildBoard();
            _UpdateCaptionAndLabel();
        }
        m_bContentDirty = false;
    }
    bool bShowNPC = true;
    if (!m_vPages.empty() && s_iPage < (int)m_vPages.size())
    {
        TCtQuestDialogPage& page = m_vPages[(size_t)s_iPage];
        _ShowTalkPicture(page);
        if (!page.m_sImage.IsEmpty() && IsPlainImageName(page.m_sImage))
        {
            _SetPicture(page.m_sImage);
            bShowNPC = false;
        }
        else
        {
            _SetPicture(GUtString(""));
            _GreetingPose();
            _ShowAvatar(TRUE);
        }
    }
    if (m_pTalkNPC && m_pNameBoard)
    {
        m_pNameBoard->Reset();
        m_pNameBoard->AddMessage(m_pTalkNPC->GetName(), 0);
        m_pNameBoard->Refresh();
    }
    Visible(TRUE, TRUE);
    if (TCtUiSystem* pUI = GetUISystem())
        pUI->SetExclusiveUI(TCTGAMEUISYSTEM_QUEST_DIALOG);
    _SetWorldLocked(TRUE);
    if (m_pNPC)
    {
        // The first call passes the opposite value, so the second is a change of state whatever
        // was shown before. Both stand after Visible, which also switches the viewer.
        m_pNPC->Show(bShowNPC ? FALSE : TRUE, -1, 2);
        m_pNPC->Show(bShowNPC ? TRUE : FALSE, -1, 2);
    }
}

void TCtUiQuestDialog::OnUiClose()
{
    if (!IsVisible())
        return;
    _ShowAvatar(FALSE);
    if (m_Content.m_iStage == 2 && m_iSelectedReward >= 0)
    {
        // The mark is found through m_iSelectedReward and must go before that is reset. Without
        // this step a reopening with unchanged content would show a chosen reward although none is
        // recorded.
        _TakeBackRewardMark();
        m_iSelectedReward = -1;
    }
    _SetWorldLocked(FALSE);
    Visible(FALSE, TRUE);
    _CloseItemTip();
}

void TCtUiQuestDialog::_TakeBackRewardMark()
{
    if (!m_pContentBoard)
        return;
    // The id of the first choice plus the index gives the line: with choices from 8 and index 1,
    // group 9 goes back to font 2.
    const int g = m_Content.m_iSelectRewardGroup + m_iSelectedReward;
    for (auto* p = m_pContentBoard->GetFirstMessageListData(); p; p = m_pContentBoard->GetNextMessageListData())
        if (p->m_iGroupID >= m_Content.m_iSelectRewardGroup && p->m_iGroupID == g)
        {
            p->m_iFontID = 2;
            break;
        }
    m_pContentBoard->Refresh();
}

// The UI lock and picking in the 3D scene are opposites. Both are optional: a UI system that is
// not the game's gets only the lock mode.
void TCtUiQuestDialog::_SetWorldLocked(BOOL bLocked)
{
    TCtUiSystem* pUI = GetUISystem();
    if (pUI)
        pUI->SetLockMode(bLocked);
    auto* pGameUI = dynamic_cast<TCtGameUiSystem*>(pUI);
    TCtGameStage* pStage = pGameUI ? pGameUI->GetGameStage() : nullptr;
    if (TCt3DControl* pControl = pStage ? pStage->Get3DControl() : nullptr)
        pControl->EnablePick(bLocked ? FALSE : TRUE);
}

void TCtUiQuestDialog::_CloseItemTip()
{
    TCtUiSystem* pUI = GetUISystem();
    if (TCtUiBase* pTip = pUI ? pUI->Get(TCTGAMEUISYSTEM_ITEMDOCUMENT) : nullptr)
        pTip->CloseUi();
}

// Returns 1 for a click it handled. The action button turns pages until the last, and a press
// there sends the stage's request; clicks on the board choose rewards.
int TCtUiQuestDialog::OnLClick(GUiObject* pClicked)
{
    if (!pClicked)
        return 0;
    if (pClicked == m_pCloseBox || pClicked == m_pCloseButton)
    {
        s_iPage = 0;
        CloseUi();
        return 1;
    }
    if (pClicked == m_pActionButton)
    {
        if (!m_pQuestSystem)
            return 1;
        ++s_iPage;
        if (s_iPage < (int)m_vPages.size())
        {
            _BuildBoard();
            _UpdateCaptionAndLabel();
            TCtQuestDialogPage& page = m_vPages[(size_t)s_iPage];
            if (!page.m_sImage.IsEmpty())
            {
                _ShowTalkPicture(page);
                _SetPicture(page.m_sImage);
            }
            return 1;
        }
        switch (m_Content.m_iStage)
        {
        case 0:
            s_iPage = 0;
            m_pQuestSystem->AcceptQuest(m_Content.m_iQuestID);
            break;
        case 1:
        case 3:
            m_pQuestSystem->AbandonQuest(m_Content.m_iQuestID, 0);
            break;
        case 2:
            m_pQuestSystem->FinishQuest(m_Content.m_iQuestID, m_iSelectedReward);
            break;
        default:
            break;
        }
        return 1;
    }
    if (m_pContentBoard && (pClicked == m_pContentBoard || pClicked->Parent() == m_pContentBoard))
    {
        // The page stays: a reward chosen on the last page is sent with the next press.
        _ChooseReward();
        return 1;
    }
    return GUiWindow::OnLClick(pClicked);
}

// Needs a content board, which OnLClick has checked. Turns the clicked group id into a reward
// index: with choices from 8 to 10, group 9 is index 1. Text rewards and the reward already chosen
// are ignored, so a choice can be changed by clicking but not withdrawn.
void TCtUiQuestDialog::_ChooseReward()
{
    const int g = m_pContentBoard->GetCurrentGroupID();
    const int iFirst = m_Content.m_iSelectRewardGroup;
    const int n = (int)m_Content.m_vSelectableRewards.size();
    if (m_Content.m_iStage != 2 || n == 0 || g < iFirst || g >= iFirst + n)
        return;
    const int i = g - iFirst;
    if (m_Content.m_vSelectableRewards[(size_t)i].m_iItemNo <= 0 || i == m_iSelectedReward)
        return;
    bool bMarked = false;
    bool bUnmarked = m_iSelectedReward < 0;
    for (auto* p = m_pContentBoard->GetFirstMessageListData(); p; p = m_pContentBoard->GetNextMessageListData())
    {
        if (p->m_iGroupID < iFirst)
            continue;
        if (!bMarked && p->m_iGroupID == g)
        {
            p->m_iFontID = 3;
            bMarked = true;
        }
        else if (!bUnmarked && p->m_iGroupID == iFirst + m_iSelectedReward)
        {
            p->m_iFontID = 2;
            bUnmarked = true;
        }
        if (bMarked && bUnmarked)
        {
            m_pContentBoard->Refresh();
            break;
        }
    }
    // Set last, since the loop still needs the old index to find the line to unmark.
    m_iSelectedReward = i;
}

int TCtUiQuestDialog::OnKeyDown(BYTE uKey)
{
    if (uKey == 27 && CanBeCloseByESC())
    {
        s_iPage = 0;
        CloseUi();
        return 1;
    }
    return 0;
}

int TCtUiQuestDialog::OnMouseOut(const GUiObject* pChild)
{
    _CloseItemTip();
    return TCtUiBase::OnMouseOut(pChild);
}

void TCtUiQuestDialog::ResetUI()
{
    if (IsVisible())
        Visible(FALSE, TRUE);
    // The stage's NPCs go with it; the dialog outlives them.
    m_pTalkNPC = nullptr;
}

int TCtUiQuestDialog::OnEvent(GUiObject* pSource, const GUiEvent& e)
{
    const int iID = (int)e.EventID();
    if (m_pContentBoard && pSource && (pSource == m_pContentBoard || pSource->Parent() == m_pContentBoard) &&
        (iID == GUIEVENT_MOUSE_MOVE || iID == GUIEVENT_MOUSE_IN || iID == GUIEVENT_MOUSE_OUT))
        _ShowRewardTip();
    return TCtUiBase::OnEvent(pSource, e);
}

// Finds the hovered reward by the ids _BuildBoard recorded. These hold only on the last page,
// where the rewards are written; stage 1 writes none.
void TCtUiQuestDialog::_ShowRewardTip()
{
    if (m_Content.m_iStage == 1)
        return;
    const int g = m_pContentBoard->GetHoverGroupID();
    if (g < 0 || !_IsLastPage())
        return;
    const TCtQuestLogReward* pReward = nullptr;
    const int nFixed = (int)m_Content.m_vRewards.size();
    const int nSelect = (int)m_Content.m_vSelectableRewards.size();
    if (g >= m_Content.m_iRewardGroup && g < m_Content.m_iRewardGroup + nFixed)
        pReward = &m_Content.m_vRewards[(size_t)(g - m_Content.m_iRewardGroup)];
    else if (nSelect > 0 && g >= m_Content.m_iSelectRewardGroup && g < m_Content.m_iSelectRewardGroup + nSelect)
        pReward = &m_Content.m_vSelectableRewards[(size_t)(g - m_Content.m_iSelectRewardGroup)];
    if (!pReward)
        return;
    TCtUiSystem* pUI = GetUISystem();
    auto* pTip = dynamic_cast<TCtUiItemDoc*>(pUI ? pUI->Get(TCTGAMEUISYSTEM_ITEMDOCUMENT) : nullptr);
    if (!pTip)
        return;
    // A text reward closes the tip, so that of an item line hovered before does not stay.
    if (pReward->m_iItemNo > 0)
    {
        const GUiPoint p = GPosition();
        pTip->ShowItemTip(pReward->m_iItemNo, m_pContentBoard->GetHoverObject(),
                          GUiRect(p.X(), p.Y(), p.X() + Width(), p.Y() + Height()), TCTGAMEUISYSTEM_QUESTLOG);
    }
    else
        pTip->CloseUi();
}

void TCtUiQuestDialog::Visible(BOOL bShow, BOOL bRecursive)
{
    GUiWindow::Visible(bShow, bRecursive);
    if (m_pViewer)
        m_pViewer->Visible(bShow, FALSE);
}

void TCtUiQuestDialog::MoveTo(const GUiPoint& p)
{
    if (m_pViewer)
        m_pViewer->MoveTo(p);
    GUiView::MoveTo(p);
}

// The new texts must already be in m_mapLines; _RefreshTimedScreens has them rewritten before it
// calls this. It also compares the quest id, so the parameter is not needed here.
void TCtUiQuestDialog::RefreshTimedLines(int)
{
    if (!m_pContentBoard)
        return;
    if (m_Content.m_iStage == 1 || m_Content.m_iStage == 3)
    {
        int g = 4;
        for (const auto& kv : m_Content.m_mapLines)
        {
            if (kv.second.m_bTimed)
                m_pContentBoard->UpdateMessageByGroupID(GUtString("  ") + kv.second.m_sText, 1, g);
            // Counts untimed lines too, because each line has its own id: if only the second of
            // three lines is timed, group 5 is updated.
            ++g;
        }
    }
    m_pContentBoard->ForceRefreshAll();
}

void TCtUiQuestDialog::OnAcceptQuestResponse(Quest::CQsMsgAcceptQuestResponse* pMsg)
{
    if (pMsg && pMsg->m_iResult == 0 && IsVisible())
        CloseUi();
}

void TCtUiQuestDialog::OnAbandonQuestResponse(Quest::CQsMsgAbandonQuestResponse* pMsg)
{
    if (pMsg && pMsg->m_iResult == 0 && IsVisible())
        CloseUi();
}

void TCtUiQuestDialog::OnFinishQuestResponse(Quest::CQsMsgFinishQuestResponse* pMsg)
{
    if (pMsg && pMsg->m_iResult == 0 && IsVisible())
        CloseUi();
}

// ---------------------------------------------------------------------------------------------------------
// The NPC avatar.

void TCtUiQuestDialog::_ShowAvatar(BOOL bShow)
{
    if (m_pNPC)
        m_pNPC->Show(bShow, -1, 2);
}

// The standing pose is looked up first and queued behind pose 10, so the avatar falls back to it
// afterwards.
void TCtUiQuestDialog::_GreetingPose()
{
    if (!m_pNPC)
        return;
    const int iStand = m_pNPC->GetPoseID(0, -1);
    m_pNPC->Pose(10, 1, 0, true, false);
    m_pNPC->SetNextPose(iStand, 2, 0);
}

// Gives the avatar the talking NPC's model, worn items and pose. When the skeleton matches, only
// the skins that differ are switched; otherwise, or when the object has no current skin, a new
// object is made from the collected file names.
void TCtUiQuestDialog::_DressAvatar()
{
    if (!m_pTalkNPC || !m_pNPC)
        return;
    G3DMSData data;
    data.SkeletonFile(m_pTalkNPC->GetModelName());
    data.MotionFile(m_pTalkNPC->GetModelName());
    for (int i = 0; i < MB_NPC_WORN_ITEM_NUM; ++i)
        data.AddSkinFile(TCtNPC::WornSkinFile(m_pTalkNPC->GetWornItem(i), m_pTalkNPC->GetBodyType()));
    // The same skeleton keeps its object and only changes the skins that differ.
    auto* pObject = dynamic_cast<G3DMSCreature*>(m_pNPC->Object());
    if (pObject && StoredName(pObject->IMSData().SkeletonFile()) == StoredName(data.SkeletonFile()) &&
        pObject->INumCurrentSkin() > 0)
    {
        G3DMSData& current = pObject->IMSData();
        const int n = std::min(current.SkinSize(), data.SkinSize());
        for (int k = 0; k < n; ++k)
        {
            const GUtString* pOld = current.GetSkin(k);
            const GUtString* pNew = data.GetSkin(k);
            if (pOld && pNew && !(StoredName(*pOld) == StoredName(*pNew)))
            {
                pObject->ISwitchSkin(k, *pNew, m_pNPC->IsShow());
                m_pNPC->OnObjectLoaded();
            }
        }
    }
    else
        m_pNPC->ReNewObject(&data, 0, false, 1);
    m_pNPC->Pose(m_pTalkNPC->GetPoseID(0, -1), 2, 0, true, false);
}

GUtString TCtUiQuestDialog::_Text(int iID, const char* pDefault) const
{
    return QuestUi::GameText(m_pQuestSystem, iID, pDefault);
}
