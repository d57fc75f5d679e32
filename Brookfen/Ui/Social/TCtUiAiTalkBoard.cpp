/*
 * Shows one NPC talk and turns the player's clicks and keys into calls on the talk system. SetTalk
 * fills the question and answer boards, numbering the answers by group id, and OnLClick sends the
 * id of the clicked answer back through ReplyAnswer. SetCharacter chooses between a flat picture
 * and a 3D copy of the creature's model, which OnControl then animates. Open and Close work as a
 * pair around m_bOpened: they switch the UI's lock mode and the 3D world's picking together, so a
 * board that was opened has to be ended through Close.
 */
#include "Brookfen/Ui/Social/TCtUiAiTalkBoard.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Quest/TCtAiTalkSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Ui/TCtUiPreview.h"
#include "KLib/3D/G3DMSCreature.h"
#include "KLib/3D/G3DMSData.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiSlider.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"
#include "engine/world/LFnCamera.h"

#include <algorithm>
#include <new>

namespace
{
const GUiColor kPurple(255, 0, 255);
constexpr char kSource[] = "Brookfen/TCtUiAiTAlkBoard";

GUiFont BoardFont(const GUiColor& highlight)
{
    return GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor(255, 255, 255), highlight, FALSE, FALSE);
}

// Callers pass on whatever ScrollBar() returns, so a board without a bar ends here quietly.
void ScrollImages(GUiScrollBar* p)
{
    if (!p)
        return;
    p->BarImage(12, 20, GUtString("uiitsc01"), 0, FALSE, kPurple);
    p->ButtonImage(12, 12, GUtString("uifls01"), 0, FALSE, 12, 12, GUtString("uifls02"), 0, FALSE, kPurple);
}

// The texts of a board's messages of one group (-1: all), joined where a long one wrapped.
GUtString Joined(GUiMessageBoardEx& board, int iGroup)
{
    GUtString s;
    for (int i = 0; i < board.CurMessageSize(); ++i)
    {
        GUiMessageListDataEx* pData = board.GetMessageListData(i);
        GUtString* pText = board.GetMessageString(i);
        // A negative iGroup lets every group through. With entries of groups 0, 0 and 1, where the
        // first answer wrapped once, Joined(board, 0) puts the first two together again with
        // nothing between them.
        if (pData && pText && (iGroup < 0 || pData->m_iGroupID == iGroup))
            s += *pText;
    }
    return s;
}

// The walk starts at pChild itself, so a view counts as within itself, and ends when a parent is
// null.
bool IsWithin(const GUiObject* pChild, const GUiView* pView)
{
    for (const GUiObject* p = pChild; p; p = p->Parent())
        if (p == pView)
            return true;
    return false;
}
} // namespace

// Centres the window, for example at x = (1024 - 384) / 2 = 320 and y = (768 - 382) / 2 = 193 on a
// 1024 x 768 screen. The base is told to start visible, and the last step hides the finished board
// until Open.
TCtUiAiTalkBoard::TCtUiAiTalkBoard(GUiView* pParent)
    : TCtUiBase((g_iResolutionX - kWidth) / 2, (g_iResolutionY - kHeight) / 2, kWidth, kHeight,
                GUtString("uitalk384x382_00"), kPurple, TRUE, TRUE, pParent)
{
    WindowMovable(TRUE);
    SetDragArea(GUiRect(0, 0, Width(), 20));
    SetOpaque(0.8f);
    const int L = GetLayerOffset();
    // The nothrow form reports a failed allocation as null, so each view is tested before use,
    // here and in the other methods, and the board can work with parts missing.
    m_pBackground = GUtCheckNewPtr(new (std::nothrow) GUiView(0, 0, kWidth, kHeight, this),
                                   "GUiView(0, 0, 384, 382, this)", kSource, __LINE__);
    if (m_pBackground)
    {
        m_pBackground->SetImage("uitalk384x382_01");
        m_pBackground->SetImageColorKey(kPurple, TRUE);
        m_pBackground->SetLayerOffset(L + 1);
        m_pBackground->Create();
    }
    m_pCharacterImage = GUtCheckNewPtr(new (std::nothrow) GUi3DView(NPCIMAGE_POSX, NPCIMAGE_POSY, NPCIMAGE_WIDTH,
                                                                    NPCIMAGE_HEIGHT, this),
                                       "GUi3DView(NPCIMAGE_POSX, NPCIMAGE_POSY, NPCIMAGE_WIDTH, NPCIMAGE_HEIGHT, this)",
                                       kSource, __LINE__);
    if (m_pCharacterImage)
        m_pCharacterImage->Create();
    m_pPicture = GUtCheckNewPtr(new (std::nothrow) GUiView(13, 20, 149, 413, this), "GUiView(13, 20, 149, 413, this)",
                                kSource, __LINE__);
    if (m_pPicture)
    {
        // At this scale the 149 x 413 picture takes up about 130 x 359, which from y 20 ends near
        // 379 in the 382-high window.
        m_pPicture->Scale(0.87f, 0.87f);
        m_pPicture->SetImageColorKey(kPurple, TRUE);
        m_pPicture->SetLayerOffset(L + 1);
        m_pPicture->Create();
        m_pPicture->Visible(FALSE, TRUE);
    }
    // Sets up what the three boards have in common but leaves out Create, because the callers
    // still have to set background, end lock and scroll bar before it.
    auto Board = [&](int x, int y, int w, int h, int iLine, const GUiFont& font)
    {
        auto* p = GUtCheckNewPtr(new (std::nothrow) GUiMessageBoardEx(x, y, w, h, iLine,
                                                                      GUiMessageBoardEx::MSG_BEGIN_AT_TOP, this,
                                                                      nullptr, FALSE),
                                 "GUiMessageBoardEx(x, y, w, h, line, MSG_BEGIN_AT_TOP, this, NULL, FALSE)", kSource,
                                 __LINE__);
        if (p)
        {
            p->AddFont(font);
            p->SetImageColorKey(kPurple, TRUE);
            p->SetLayerOffset(L + 2);
        }
        return p;
    };
    m_pTextBoard = Board(150 + MSGBOARD_SHIFT, 28, 196, 242, 15, BoardFont(GUiColor(255, 255, 255)));
    if (m_pTextBoard)
    {
        m_pTextBoard->LockBoardAtEnd(FALSE);
        m_pTextBoard->BackgroundColor(GUiColor(255, 0, 0));
        // The window is this bar's parent, so 357 is a window coordinate, just right of the text,
        // which ends at 156 + 196 = 352. The answer board's bar is a child of that board instead
        // and is placed relative to it.
        m_pTextBoard->ScrollBar(357, 19, 12, 244, TRUE, this);
        ScrollImages(m_pTextBoard->ScrollBar());
        m_pTextBoard->Create();
    }
    m_pAnswerBoard = Board(150 + MSGBOARD_SHIFT, 275, 196, 201, 17, BoardFont(GUiColor(255, 0, 255)));
    if (m_pAnswerBoard)
    {
        m_pAnswerBoard->LockBoardAtEnd(FALSE);
        m_pAnswerBoard->BackgroundColor(GUiColor(255, 0, 0));
        m_pAnswerBoard->ScrollBar(159, 164, 12, 104, TRUE, m_pAnswerBoard);
        ScrollImages(m_pAnswerBoard->ScrollBar());
        m_pAnswerBoard->Create();
    }
    m_pNameBoard = Board(24, 340, 112, 24, 12, BoardFont(GUiColor(255, 255, 255)));
    if (m_pNameBoard)
    {
        m_pNameBoard->BackgroundColor(kPurple);
        m_pNameBoard->Create();
    }
    m_pCloseBox = GUtCheckNewPtr(new (std::nothrow) GUiTouch(350, 2, 16, 16, this), "GUiTouch(350, 2, 16, 16, this)",
                                 kSource, __LINE__);
    if (m_pCloseBox)
    {
        m_pCloseBox->SetImage("uicmcl00");
        m_pCloseBox->SetImageColorKey(kPurple, TRUE);
        m_pCloseBox->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
        m_pCloseBox->SetImageSequence(GUiObject_ST_MOUSE_IN, 1, 0, 0.0f);
        m_pCloseBox->SetImageSequence(GUiObject_ST_IDLE_CHECK, 1, 0, 0.0f);
        m_pCloseBox->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 2, 0, 0.0f);
        m_pCloseBox->SetLayerOffset(L + 2);
        m_pCloseBox->Create();
    }
    // "West plain?": the name board's stand-in until a talk names its NPC.
    SetNpcName(SystemText("\xe8\xa5\xbf\xe9\x83\xa8\xe5\xb9\xb3\xe5\x8e\x9f?"));
    if (m_pTextBoard && m_pTextBoard->ScrollBar())
        m_pTextBoard->ScrollBar()->Visible(FALSE, TRUE);
    if (m_pCharacterImage)
    {
        m_pCharacterImage->Create3D(NPCIMAGE_POSX, NPCIMAGE_POSY, NPCIMAGE_WIDTH, NPCIMAGE_HEIGHT);
        m_pCharacterImage->Visible(FALSE, FALSE);
    }
    // Sorting waits until the views above exist and have their layer offsets.
    LayerSort();
    Visible(FALSE, TRUE);
}

// The model copy goes first and m_pCharacterImage last, because the copy was built with that
// view's GWIdx and SNIdx. The talk system is only borrowed and is not deleted.
TCtUiAiTalkBoard::~TCtUiAiTalkBoard()
{
    delete m_pCharacter;
    delete m_pCloseBox;
    delete m_pNameBoard;
    delete m_pAnswerBoard;
    delete m_pTextBoard;
    delete m_pPicture;
    delete m_pBackground;
    delete m_pCharacterImage;
}

void TCtUiAiTalkBoard::SetTalk(const std::vector<GUtString>& texts)
{
    // Both boards are needed; if either is missing, the other keeps its old content. An empty
    // list, in contrast, clears both.
    if (!m_pTextBoard || !m_pAnswerBoard)
        return;
    m_pTextBoard->Reset();
    m_pAnswerBoard->Reset();
    if (texts.empty())
        return;
    m_pTextBoard->AddMessage(texts[0]);
    // Group ids start at 0 while the answers start at texts[1], hence the minus one: for a
    // question with two answers, texts[2] gets group 1. ReplyAnswer receives this id and
    // GetAnswers uses it as its index.
    for (size_t i = 1; i < texts.size(); ++i)
        m_pAnswerBoard->AddMessage(texts[i], 0, static_cast<int>(i) - 1);
}

void TCtUiAiTalkBoard::SetNpcName(const GUtString& sName)
{
    if (!m_pNameBoard)
        return;
    m_pNameBoard->Reset();
    m_pNameBoard->AddMessage(sName);
}

void TCtUiAiTalkBoard::SetCharacter(TCtCreature* pCreature)
{
    // With -1 the NPC table is not consulted, so this overload goes for the 3D model and never for
    // a picture.
    SetCharacter(pCreature, -1);
}

// The null test comes before anything is deleted, which is how the old portrait survives a failed
// call. After it the former copy, motion flag and picture name are dropped, whichever kind of
// portrait follows.
void TCtUiAiTalkBoard::SetCharacter(TCtCreature* pCreature, int iGlobalNPCID)
{
    if (!pCreature)
    {
        debug_out.DisplayMsg(0, 1, "TCtUiAiTalkBoard", "%s", "TCtUiAiTalkBoard::SetCharacter creature1 is NULL");
        return;
    }
    delete m_pCharacter;
    m_pCharacter = nullptr;
    m_bMotionPlaying = 0;
    m_sPictureName = GUtString();
    // A negative id or absent common data skips the lookup and leads to the 3D portrait.
    const TRgGlobalNPCTableEntry* pRow =
        iGlobalNPCID >= 0 && g_pCommonData ? g_pCommonData->m_GlobalNPCTable.Find(iGlobalNPCID) : nullptr;
    if (pRow && pRow->HasTalkName())
    {
        GUtString s;
        if (pRow->GetTalkName(s, 0))
            m_sPictureName = s;
    }
    // Returning here leaves m_pCharacter null, so PlayMotion and OnControl animate nothing while a
    // picture is used. m_iIdlePose keeps the value of the last 3D portrait.
    if (!m_sPictureName.IsEmpty())
    {
        if (m_pPicture)
            m_pPicture->SetImage(m_sPictureName, 0, FALSE);
        return;
    }
    _Setup3D();
    if (!m_pCharacterImage)
        return;
    G3DMSData msData(FALSE);
    // Model data is taken over only from a G3DMSCreature of type 0 or 1. For any other object
    // msData stays as constructed, and the copy is still made from it.
    if (auto* pModel = dynamic_cast<G3DMSCreature*>(pCreature->Object()))
        if (pModel->ICreatureType() == 0 || pModel->ICreatureType() == 1)
            msData = pModel->IMSData();
    m_pCharacter = GUtCheckNewPtr(new (std::nothrow) G3DMSCreature(&msData, TRUE, m_pCharacterImage->GWIdx(),
                                                                   m_pCharacterImage->SNIdx(), TRUE, FALSE),
                                  "G3DMSCreature(&msData, TRUE, m_pCharacterImage->GWIdx(), "
                                  "m_pCharacterImage->SNIdx())",
                                  kSource, __LINE__);
    // The pose id is asked from the source creature now and stored, since OnControl needs it after
    // each motion and pCreature is not kept.
    m_iIdlePose = pCreature->GetPoseID(0, -1);
    if (m_pCharacter)
        m_pCharacter->IPose(m_iIdlePose, 0.0f, FALSE);
}

void TCtUiAiTalkBoard::_Setup3D()
{
    // The flag limits the setup to one run per board. Without a 3D view it stays 0.
    if (m_b3DReady || !m_pCharacterImage)
        return;
    m_pCharacterImage->Create3D(NPCIMAGE_POSX, NPCIMAGE_POSY, NPCIMAGE_WIDTH, NPCIMAGE_HEIGHT);
    if (NODEid uCamera = m_pCharacterImage->Camera())
    {
        LFnNode camera;
        camera.SetObjectID(uCamera);
        // Each step starts from where the previous one left the camera, so the order of move, turn
        // and move decides the final view.
        camera.MoveForward(-30.0f, 0, 0.0f, 1, 0);
        camera.Rotate(0, 90.0f, 1);
        camera.MoveForward(-50.0f, 0, 0.0f, 1, 0);
    }
    if (m_pCharacterImage)
        TCtUiPreview::AddLight(*m_pCharacterImage);
    m_b3DReady = 1;
}

// Only starts the motion; OnControl advances it and notices its end. A call during a running
// motion replaces it, and a negative id is ignored.
void TCtUiAiTalkBoard::PlayMotion(int iMotion)
{
    if (!m_pCharacter || iMotion < 0)
        return;
    m_bMotionPlaying = 1;
    m_pCharacter->IPose(iMotion, 0.0f, FALSE);
}

void TCtUiAiTalkBoard::OnControl(int iSteps)
{
    TCtUiBase::OnControl(iSteps);
    if (!m_pCharacter)
        return;
    // Two steps make one frame. The conversion to float comes before the division so that a single
    // step gives 0.5 and not 0.
    const float f = static_cast<float>(iSteps) / 2.0f;
    if (m_bMotionPlaying != 1)
    {
        m_pCharacter->INextFrame(f, 2, FALSE);
        return;
    }
    // A zero result means the motion has run out, and the idle pose takes over. For the idle pose
    // itself, stepped with 2 in place of 1, the result is not looked at.
    if (!m_pCharacter->INextFrame(f, 1, FALSE))
    {
        m_pCharacter->IPose(m_iIdlePose, 0.0f, FALSE);
        m_bMotionPlaying = 0;
    }
}

// A second call while open changes nothing. The lock set here lasts until Close, which acts only
// if m_bOpened was set.
void TCtUiAiTalkBoard::Open()
{
    if (m_bOpened)
        return;
    Visible(TRUE, TRUE);
    if (m_pPicture)
        m_pPicture->Visible(TRUE, TRUE);
    if (TCtUiSystem* pUI = GetUISystem())
        pUI->SetExclusiveUI(TCTGAMEUISYSTEM_AITALKBOARD);
    _SetWorldLocked(TRUE);
    m_bOpened = 1;
}

void TCtUiAiTalkBoard::Close()
{
    // Lock mode belongs to the shared UI system, so closing a board that is not open must not
    // reach the unlock below and lift a lock set elsewhere. The 3D portrait and m_sPictureName
    // outlast the closing.
    if (!m_bOpened)
        return;
    _SetWorldLocked(FALSE);
    Visible(FALSE, TRUE);
    if (m_pPicture)
    {
        m_pPicture->SetImage(GUtString(), 0, FALSE);
        m_pPicture->Visible(FALSE, TRUE);
    }
    m_bOpened = 0;
}

void TCtUiAiTalkBoard::ResetUI()
{
    // A reset while a talk shows must not leave picking off or the picture up.
    if (m_bOpened)
        Close();
    else
        Visible(FALSE, TRUE);
}

// Lock mode and picking are opposites: locked means picking is off. Each half is done on its own,
// so a missing UI system or 3D control does not stop the other.
void TCtUiAiTalkBoard::_SetWorldLocked(BOOL bLocked)
{
    TCtUiSystem* pUI = GetUISystem();
    if (pUI)
        pUI->SetLockMode(bLocked);
    if (TCt3DControl* pControl = _Get3DControl())
        pControl->EnablePick(bLocked ? FALSE : TRUE);
}

TCt3DControl* TCtUiAiTalkBoard::_Get3DControl()
{
    auto* pGameUI = dynamic_cast<TCtGameUiSystem*>(GetUISystem());
    // The stage of the board's own game UI system comes first; the global stage steps in when the
    // UI system is of another type or has no stage.
    TCtGameStage* pStage = pGameUI && pGameUI->GetGameStage() ? pGameUI->GetGameStage() : TCtGameStage::GameStage();
    return pStage ? pStage->Get3DControl() : nullptr;
}

void TCtUiAiTalkBoard::Visible(BOOL bVisible, BOOL bRecursive)
{
    TCtUiBase::Visible(bVisible, bRecursive);
    // The two boards are told directly, so they follow the window even when bRecursive is FALSE.
    if (m_pTextBoard)
        m_pTextBoard->Visible(bVisible, bRecursive);
    if (m_pAnswerBoard)
        m_pAnswerBoard->Visible(bVisible, bRecursive);
}

void TCtUiAiTalkBoard::MoveTo(const GUiPoint& p)
{
    if (m_pCharacterImage)
        m_pCharacterImage->MoveTo(p);
    TCtUiBase::MoveTo(p);
}

int TCtUiAiTalkBoard::OnLClick(GUiObject* pChild)
{
    if (pChild && m_pAnswerBoard && IsWithin(pChild, m_pAnswerBoard))
    {
        const int iGroup = m_pAnswerBoard->GetCurrentGroupID();
        // Group -1 stands for no current answer, so such a click sends no reply. It is still
        // consumed, as every path returns 1.
        if (iGroup != -1 && m_pAiTalkSystem)
            m_pAiTalkSystem->ReplyAnswer(iGroup);
    }
    else if (pChild && pChild == m_pCloseBox)
    {
        // The talk is cancelled while the board still counts as open. Should the talk system close
        // the board in response, the Close below finds m_bOpened at 0 and does nothing.
        if (m_pAiTalkSystem)
            m_pAiTalkSystem->CancelAsk();
        Close();
    }
    return 1;
}

int TCtUiAiTalkBoard::OnKeyDown(BYTE uKey)
{
    // 27 is the Escape key. Other keys return 0, which reports them as not handled here.
    if (uKey != 27)
        return 0;
    m_sPictureName = GUtString();
    if (m_pAiTalkSystem)
        m_pAiTalkSystem->CancelAsk();
    Close();
    return 1;
}

GUtString TCtUiAiTalkBoard::GetQuestion() const
{
    return m_pTextBoard ? Joined(*m_pTextBoard, -1) : GUtString();
}

std::vector<GUtString> TCtUiAiTalkBoard::GetAnswers() const
{
    std::vector<GUtString> v;
    if (!m_pAnswerBoard)
        return v;
    // The first pass finds the highest group id and the second builds one text per id, so the
    // position in the result equals the id even if an id has no entries. With no messages iLast
    // stays -1 and the result is empty.
    int iLast = -1;
    for (int i = 0; i < m_pAnswerBoard->CurMessageSize(); ++i)
        if (GUiMessageListDataEx* pData = m_pAnswerBoard->GetMessageListData(i))
            iLast = std::max(iLast, pData->m_iGroupID);
    for (int g = 0; g <= iLast; ++g)
        v.push_back(Joined(*m_pAnswerBoard, g));
    return v;
}

GUtString TCtUiAiTalkBoard::GetNpcName() const
{
    return m_pNameBoard ? Joined(*m_pNameBoard, -1) : GUtString();
}
