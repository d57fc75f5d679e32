/*
 * Runs the emotion bubbles above creatures and the editor that binds emotions, motions and phrases
 * to hot keys. A bubble enters a shared map by creature id when it is shown; UpdateEMBubbles ages
 * the mapped bubbles, drops the expired ones and moves those whose creature or view has changed.
 * The editor loads its lists from the common data on first opening, and clicks write straight into
 * the hot key set there, while Save makes them permanent. Its 3D preview copies the own player's
 * look and plays the chosen motion.
 */
#include "Brookfen/Ui/Social/TCtUiEmotion.h"

#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Social/TCtUiMsgBubble.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Ui/TCtUiPreview.h"
#include "Brookfen/Ui/TCtUiSystemTypes.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiSlider.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnUniverse.h"
#include "engine/world/LFnCamera.h"

#include <algorithm>
#include <new>

namespace
{
// Creature id to its shown bubble (not owned), and the ids whose bubble expired in this update.
GUtSafePtrMap<int, TCtUiEMBubble> g_EMBubbleMap(FALSE);
// Filled by Hide and emptied by UpdateEMBubbles, so that no map entry is erased while the map is
// being walked.
std::set<int> g_EMBubbleHideSet;
// One-shot requests to move every shown bubble. The first is set through SetRefresh, the second is
// written through the address given to the 3D control; UpdateEMBubbles clears both.
int g_bEMBubbleRefresh = 0;
int g_iEMBubbleCameraFlag = 0;
} // namespace

// The id is copied at construction, so the map can be searched later without asking the creature.
// A bubble without a creature gets id 0 and never enters the map, so UpdateEMBubbles neither ages
// nor moves it.
TCtUiEMBubble::TCtUiEMBubble(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, TCtCreature* pCreature,
                             GUiView* pParent)
    : TCtUiBase(0, 0, kSize, kSize, GUtString(), colorKey, bUseColorKey, bVisible, pParent),
      m_pCreature(pCreature), m_iCreatureID(pCreature ? (int)pCreature->CreatureOID() : 0)
{
    WindowMovable(FALSE);
    m_pImage = GUtCheckNewPtr(new (std::nothrow) GUiView(0, 0, kSize, kSize, this),
                              "GUiView( 0, 0, 40, 40, this )", __FILE__, __LINE__);
    if (m_pImage)
    {
        m_pImage->SetLayerOffset(GetLayerOffset() + 1);
        m_pImage->Create();
        m_pImage->RegisterTickEvent();
    }
    Visible(FALSE, TRUE);
}

TCtUiEMBubble::~TCtUiEMBubble()
{
    delete m_pImage;
    // A newer bubble of a creature with the same id keeps its entry.
    if (m_pCreature && g_EMBubbleMap.Find(m_iCreatureID) == this)
        g_EMBubbleMap.Erase(m_iCreatureID);
}

// Emotions count from 0 but the table keys from 1, so emotion 0 reads entry 1 and emotion 4 reads
// entry 5. A missing row returns 0 and leaves whatever is being shown untouched.
int TCtUiEMBubble::ShowEmotion(int iIndex)
{
    if (!g_pCommonData)
        return 0;
    const auto* pRow = dynamic_cast<const TPrEMBubbleTableEntry*>(g_pCommonData->m_EMBubbleTable.FindEntry(iIndex + 1));
    if (!pRow)
        return 0;
    m_iEmotion = iIndex;
    ShowImage(pRow->sImgName);
    return 1;
}

void TCtUiEMBubble::ShowImage(const GUtString& sImage)
{
    if (m_pImage)
    {
        m_pImage->SetImage(sImage, 0);
        m_pImage->SetImageColorKey(GUiColor(255, 0, 255), TRUE);
        m_pImage->SetLayerOffset(GetLayerOffset() + 1);
        m_pImage->ImageLoopType(1, 3.0f, TRUE);
    }
    // Placed before it becomes visible, so it does not appear for a moment at its old position.
    UpdatePosition();
    if (IsEnable())
        Enable(FALSE, TRUE);
    Visible(TRUE, TRUE);
    if (m_pCreature)
    {
        // Removes an older bubble's entry under the same id, or this bubble's own, before
        // inserting. The map does not own its values, so the replaced bubble is neither deleted
        // nor hidden by this.
        g_EMBubbleMap.Erase(m_iCreatureID);
        g_EMBubbleMap.Insert(m_iCreatureID, this);
    }
    // Showing a new picture restarts the lifetime, even when the bubble was already visible.
    m_iElapsed = 0;
}

void TCtUiEMBubble::UpdatePosition()
{
    if (!m_pCreature)
        return;
    const float* pPos = m_pCreature->Position();
    // The anchor is the creature's position raised by twice the third bound value: with a height
    // of 10 and a bound of 9 it lies at 28.
    const float afHead[3] = {pPos[0], pPos[1], pPos[2] + 2.0f * m_pCreature->GetRealBound()[2]};
    int iX = 0, iY = 0;
    // When the point cannot be projected the bubble stays where it was. Otherwise it goes up and
    // to the left of the projected point: (400, 300) puts its corner at (335, 270).
    if (_WorldToScreen(iX, iY, afHead))
        MoveTo(iX - 65, iY - 30);
}

BOOL TCtUiEMBubble::_WorldToScreen(int& riX, int& riY, const float* pfWorld)
{
    return TCtUiMsgBubble::StageWorldToScreen(riX, riY, pfWorld);
}

// The bubble is still shown when the elapsed time equals the lifetime and hides once it is
// exceeded. The counter starts again at 0 for the next showing.
void TCtUiEMBubble::Tick(int iSteps)
{
    m_iElapsed += iSteps;
    if (m_iElapsed > m_iLifeTime)
    {
        Hide();
        m_iElapsed = 0;
    }
}

// Only queues the id. Tick calls this from inside the walk over g_EMBubbleMap, where erasing the
// entry at once would change the map under the iterator.
void TCtUiEMBubble::Hide()
{
    Visible(FALSE, TRUE);
    if (m_pCreature)
        g_EMBubbleHideSet.insert(m_iCreatureID);
}

TCtUiEMBubble* TCtUiEMBubble::FindShown(int iCreatureID)
{
    return g_EMBubbleMap.Find(iCreatureID);
}

// Counts map entries, so a bubble that was hidden but is still waiting in the hide set is included
// until the next update.
int TCtUiEMBubble::GetShownCount()
{
    return g_EMBubbleMap.Count();
}

void TCtUiEMBubble::SetRefresh(BOOL b)
{
    g_bEMBubbleRefresh = b;
}

// Hands out the flag's address so that others can raise it; it stays valid for the whole run
// because the flag has static storage.
int* TCtUiEMBubble::CameraFlag()
{
    return &g_iEMBubbleCameraFlag;
}

// Works in three passes: age all bubbles, erase the ids they queued, then move those that remain.
// Erasing before the last pass keeps expired bubbles from being positioned again.
void UpdateEMBubbles(int iSteps)
{
    GUtSafeMapIter<int, TCtUiEMBubble> it(&g_EMBubbleMap);
    for (TCtUiEMBubble* p = it.First(); p; p = it.Next())
        p->Tick(iSteps);
    for (int iID : g_EMBubbleHideSet)
        g_EMBubbleMap.Erase(iID);
    g_EMBubbleHideSet.clear();
    // Either global flag moves every bubble; without them only bubbles with their own m_bPosDirty
    // set are projected again, which saves work while nothing moves.
    const BOOL bAll = g_bEMBubbleRefresh || g_iEMBubbleCameraFlag;
    for (TCtUiEMBubble* p = it.First(); p; p = it.Next())
        if (bAll || p->m_bPosDirty)
        {
            p->UpdatePosition();
            p->m_bPosDirty = 0;
        }
    // Cleared only after the move pass has used them, so one request causes one full
    // repositioning.
    g_bEMBubbleRefresh = 0;
    g_iEMBubbleCameraFlag = 0;
}

void HideAllEMBubbles()
{
    GUtSafeMapIter<int, TCtUiEMBubble> it(&g_EMBubbleMap);
    for (TCtUiEMBubble* p = it.First(); p; p = it.Next())
        p->Hide();
    // Also empties the queue that the Hide calls just filled. An id left there would erase a newer
    // bubble of the same creature at the next update.
    ClearEMBubbles();
}

// Forgets the bubbles without hiding or deleting them, as the map does not own them.
void ClearEMBubbles()
{
    g_EMBubbleMap.Clear();
    g_EMBubbleHideSet.clear();
}

// Does nothing while there is no stage or 3D control, so it has to be called once the stage
// exists.
void RegisterEMBubbleCameraFlag()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    // The camera takes a flag once, however often the own player's data complete.
    if (TCt3DControl* pControl = pStage ? pStage->Get3DControl() : nullptr)
        pControl->AddObserver(&g_iEMBubbleCameraFlag);
}

// --- the emotion editor

namespace
{
const GUiColor kPurple(255, 0, 255);
const GUiColor kWhite(255, 255, 255);
const GUiColor kBlackText(0, 0, 0);
constexpr char kSource[] = "Brookfen/TCtUiEmotion";

// Slots 0 to 9 are the Alt keys and later ones the CTL keys: slot 3 gives "Alt-3", slot 13 gives
// "CTL-3".
GUtString SlotName(int iSlot)
{
    return GUtString(iSlot < 10 ? "Alt-" : "CTL-") + GUtString(iSlot % 10);
}
} // namespace

// Centres the window and lifts it by 50 pixels: at 1024 by 768 a 460 by 342 window starts at (282,
// 163). The parts are built in layers above the window: the board at +1, texts and controls at +2
// and the bubble picture at +3.
TCtUiEMEditor::TCtUiEMEditor(GUiView* pParent)
    : TCtUiBase((g_iResolutionX - kWidth) / 2, (g_iResolutionY - kHeight) / 2 - 50, kWidth, kHeight,
                GUtString("uimobg00"), kPurple, TRUE, FALSE, pParent)
{
    SetImageOpaque(0.8f);
    WindowMovable(TRUE);
    SetDragArea(GUiRect(0, 0, kWidth, 20));
    const int L = GetLayerOffset();
    m_pListFont = GUtCheckNewPtr(new (std::nothrow) GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor(255, 255, 0),
                                                            GUiColor(0, 255, 255), FALSE, FALSE),
                                 "GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor::Yellow, GUiColor::Cyan)",
                                 kSource, __LINE__);
    // The dark font marks motions in the list while the own player is a robot; see
    // _FillMotionList.
    m_pOffFont = GUtCheckNewPtr(new (std::nothrow) GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor(15, 15, 15),
                                                           GUiColor(15, 15, 15), FALSE, FALSE),
                                "GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor::Black, GUiColor::Black)",
                                kSource, __LINE__);
    // A local copy with a fallback, so the rows below still get a font when the allocation failed.
    const GUiFont listFont = m_pListFont ? *m_pListFont : GUiFont(g_sStandardFont1, 12, 12, 1, 0);

    m_pBoard = GUtCheckNewPtr(new (std::nothrow) GUiView(0, 0, kWidth, kHeight, this), "GUiView(0, 0, 460, 342, this)",
                              kSource, __LINE__);
    if (m_pBoard)
    {
        m_pBoard->SetImage("uimobg90");
        m_pBoard->SetImageColorKey(kPurple, TRUE);
        m_pBoard->SetLayerOffset(L + 1);
        m_pBoard->Create();
    }
    auto Static = [&](int x, int y, int w, int iID, const char* pDefault, const GUiColor& c)
    {
        GUiText* p = GUtCheckNewPtr(new (std::nothrow) GUiText(x, y, w, 12, this, GameString(iID, pDefault),
                                                               GUiText::ALIGN_LEFT,
                                                               GUiFont(g_sStandardFont1, 12, 12, 1, 0, c, c, FALSE,
                                                                       FALSE),
                                                               TRUE),
                                    "GUiText(x, y, w, 12, this, text)", kSource, __LINE__);
        if (p)
        {
            p->SetLayerOffset(L + 2);
            p->Create();
        }
        return p;
    };
    m_pTexts[0] = Static(20, 2, 160, 116, "Emotion editor", kBlackText);
    m_pTexts[1] = Static(14, 21, 117, 117, "Choose emotion", kWhite);
    m_pTexts[2] = Static(327, 21, 117, 118, "Choose motion", kWhite);
    m_pTexts[3] = Static(137, 21, 184, 119, "Preview window", kWhite);
    m_pTexts[4] = Static(14, 228, 49, 120, "Hot key", kWhite);
    m_pTexts[5] = Static(67, 228, 100, 122, "Set Emotion", kWhite);
    m_pTexts[6] = Static(176, 228, 100, 121, "Set Motion", kWhite);
    m_pTexts[7] = Static(275, 228, 157, 123, "Set Phrase", kWhite);
    // Makes an empty text row. It returns null when the allocation fails, which is why every later
    // use of a row or cell tests the pointer first.
    auto Row = [&](int x, int y, int w)
    {
        GUiText* p = GUtCheckNewPtr(new (std::nothrow) GUiText(x, y, w, 14, this, GUtString(), GUiText::ALIGN_LEFT,
                                                               listFont, TRUE),
                                    "GUiText(x, y, w, 14, this, \"\", GUiText::ALIGN_LEFT, *m_pListFont, TRUE)",
                                    kSource, __LINE__);
        if (p)
        {
            p->SetLayerOffset(L + 2);
            p->Create();
        }
        return p;
    };
    for (int i = 0; i < kListRows; ++i)
    {
        m_pEMRows[i] = Row(14, 39 + 15 * i, 105);
        m_pMORows[i] = Row(327, 39 + 15 * i, 105);
    }
    // The four columns of one grid row share the same y, 15 pixels apart from row to row: row 2
    // lies at 276. Only the phrase can be typed into; the other cells are filled by the code.
    for (int i = 0; i < kGridRows; ++i)
    {
        m_pKeyCells[i] = Row(14, 246 + 15 * i, 49);
        m_pEMCells[i] = Row(67, 246 + 15 * i, 100);
        m_pMOCells[i] = Row(176, 246 + 15 * i, 100);
        m_pPhraseEdits[i] = GUtCheckNewPtr(new (std::nothrow) GUiIMEEdit(275, 246 + 15 * i, 157, 14, this, GUtString(),
                                                                         GUiText::ALIGN_LEFT, listFont, TRUE),
                                           "GUiIMEEdit(275, 246 + 15 * i, 157, 14, this)", kSource, __LINE__);
        if (m_pPhraseEdits[i])
        {
            m_pPhraseEdits[i]->IndicatorColor(kWhite);
            m_pPhraseEdits[i]->SetLayerOffset(L + 2);
            m_pPhraseEdits[i]->Create();
        }
    }
    auto Touch = [&](int x, int y, int w, int h, const char* pImage)
    {
        GUiTouch* p = GUtCheckNewPtr(new (std::nothrow) GUiTouch(x, y, w, h, this), "GUiTouch(x, y, w, h, this)",
                                     kSource, __LINE__);
        if (p)
        {
            p->SetImage(pImage);
            p->SetImageColorKey(kPurple, TRUE);
            p->SetLayerOffset(L + 2);
            p->Create();
        }
        return p;
    };
    m_pClose = Touch(426, 2, 16, 16, "uicmcl00");
    m_pSave = Touch(361, 326, 44, 14, "uimobu00b");
    m_pDefault = Touch(405, 326, 44, 14, "uimobu01b");
    if (m_pSave)
        AddTip(m_pSave, GameString(519, "Save"));
    if (m_pDefault)
        AddTip(m_pDefault, GameString(520, "Load default"));
    auto Scroll = [&](int x, int y, int h, int iMax)
    {
        GUiScrollBar* p = GUtCheckNewPtr(new (std::nothrow) GUiScrollBar(x, y, 12, h, TRUE, FALSE, this, 0, iMax),
                                         "GUiScrollBar(x, y, 12, h, TRUE, FALSE, this, 0, max)", kSource, __LINE__);
        if (p)
        {
            p->BarImage(12, 20, GUtString("uiitsc01"), 0, FALSE, kPurple);
            p->ButtonImage(12, 16, GUtString("uifls01"), 0, FALSE, 12, 16, GUtString("uifls02"), 0, FALSE, kPurple);
            p->SetLayerOffset(L + 2);
            p->Create();
            p->CurValue(0);
        }
        return p;
    };
    // The maximum of 1 is provisional for both lists; _LoadLists sets the real one once the number
    // of entries is known.
    m_pEMScroll = Scroll(122, 38, 180, 1);
    m_pMOScroll = Scroll(435, 38, 180, 1);
    // The highest value is the slot that stands in the first grid row when the last slot stands in
    // the final one.
    m_pETScroll = Scroll(435, 245, 75, kSlots - kGridRows);
    m_pPreViewWin = GUtCheckNewPtr(new (std::nothrow) GUi3DView(137, 39, 184, 177, this),
                                   "GUi3DView(137, 39, 184, 177, this)", kSource, __LINE__);
    if (m_pPreViewWin)
    {
        m_pPreViewWin->SetLayerOffset(L + 2);
        m_pPreViewWin->Create();
    }
    m_pBubblePreview = GUtCheckNewPtr(new (std::nothrow) GUiView(146, 54, 40, 40, this),
                                      "GUiView(146, 54, 40, 40, this)", kSource, __LINE__);
    if (m_pBubblePreview)
    {
        m_pBubblePreview->SetLayerOffset(L + 3);
        m_pBubblePreview->Create();
        m_pBubblePreview->RegisterTickEvent();
    }
    // Needs the 3D view created above, and _SelectGridRow needs the cells. The window then stays
    // hidden until OnUiOpen.
    _BuildPreview();
    _SelectGridRow(0);
    LayerSort();
    Visible(FALSE, TRUE);
}

TCtUiEMEditor::~TCtUiEMEditor()
{
    delete m_pListFont;
    delete m_pOffFont;
    for (GUiText*& p : m_pTexts)
        delete p;
    for (int i = 0; i < kListRows; ++i)
    {
        delete m_pEMRows[i];
        delete m_pMORows[i];
    }
    for (int i = 0; i < kGridRows; ++i)
    {
        delete m_pKeyCells[i];
        delete m_pEMCells[i];
        delete m_pMOCells[i];
        delete m_pPhraseEdits[i];
    }
    delete m_pClose;
    delete m_pSave;
    delete m_pDefault;
    delete m_pEMScroll;
    delete m_pMOScroll;
    delete m_pETScroll;
    delete m_pBoard;
    delete m_pBubblePreview;
    // The player and the camera were created with the universe's index, so they go before the
    // universe itself.
    delete m_pPreviewPlayer;
    delete m_pCamera;
    delete m_pUniverse;
    // The view goes after the scene objects that live in its world.
    delete m_pPreViewWin;
}

// Builds the scene behind the 3D view: a universe, a player to dress and a camera aimed at it. If
// the view or the universe cannot be created, m_pPreviewPlayer and m_pCamera stay null, and the
// other methods skip their preview work.
void TCtUiEMEditor::_BuildPreview()
{
    if (!m_pPreViewWin || !m_pPreViewWin->Create3D(137, 39, 184, 177))
        return;
    if (MSnDominator::IsInitialized())
    {
        m_pUniverse = GUtCheckNewPtr(new (std::nothrow) MSnUniverse(eUiUniverseIndex_Emotion, m_pPreViewWin->GWIdx(),
                                                                    m_pPreViewWin->SNIdx(), m_pPreViewWin->VPIdx(), 10),
                                     "MSnUniverse( eUiUniverseIndex_Emotion, m_pPreViewWin->GWIdx(), "
                                     "m_pPreViewWin->SNIdx(), m_pPreViewWin->VPIdx(), 10 )",
                                     kSource, __LINE__);
        if (m_pUniverse)
        {
            m_pPreviewPlayer = GUtCheckNewPtr(new (std::nothrow) TCtPlayer(m_pUniverse->BelongUniverseIndex()),
                                              "TCtPlayer(m_pUniverse->BelongUniverseIndex())", kSource, __LINE__);
            m_pCamera = GUtCheckNewPtr(new (std::nothrow) MSnCamera(m_pUniverse->BelongUniverseIndex(), 5),
                                       "MSnCamera( m_pUniverse->BelongUniverseIndex() )", kSource, __LINE__);
        }
        if (m_pCamera)
        {
            m_pCamera->Create((float)m_pPreViewWin->Width() / (float)m_pPreViewWin->Height(), 26.0f, 0.86f, 10.0f,
                              10000.0f);
            // Aims 25 units above the player's origin along the third axis instead of at its
            // origin.
            const float aOffset[3] = {0.0f, 0.0f, 25.0f};
            m_pCamera->SetTarget(m_pPreviewPlayer, TRUE, aOffset, nullptr, nullptr);
            if (MSnNodeEx* pNode = m_pCamera->MxCameraNode())
            {
                pNode->MoveForward(60.0f, FALSE, FALSE);
                pNode->MoveUp(10.0f);
            }
            // Comes after both moves, so that the camera turns to the target from its final place.
            m_pCamera->FaceToTarget();
            m_pPreViewWin->SetUserCamera(m_pCamera->CameraNode());
        }
    }
    if (m_pPreViewWin)
        TCtUiPreview::AddLight(*m_pPreViewWin);
}

// Null while there is no stage, no player system or no own player, so callers have to test the
// result.
TCtPlayer* TCtUiEMEditor::_LocalPlayer()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

void TCtUiEMEditor::_Notify(const GUtString& sText)
{
    if (TCtGameStage* pStage = TCtGameStage::GameStage())
        pStage->AddMessage(sText, 0);
}

// An index outside the loaded entries gives an empty text. That is what blanks the surplus rows of
// a short list, and the cell of a hot key that holds no valid emotion.
GUtString TCtUiEMEditor::_EmotionName(int i) const
{
    return i >= 0 && i < m_iEmotionCount ? m_sEmotionName[i] : GUtString();
}

GUtString TCtUiEMEditor::_MotionName(int i) const
{
    return i >= 0 && i < m_iMotionCount ? m_sMotionName[i] : GUtString();
}

// These are positions in the loaded motion list, not pose numbers, so a changed order in the pose
// table changes which motions are meant. _FillMotionList uses the dark font for them when the own
// player is a robot.
BOOL TCtUiEMEditor::_IsRobotOnlyMotion(int i)
{
    switch (i)
    {
    case 5:
    case 9:
    case 10:
    case 11:
    case 12:
    case 14:
    case 16:
    case 18:
        return TRUE;
    default:
        return FALSE;
    }
}

// Copies names, pose numbers and pictures into fixed arrays, stopping at kKept entries so that
// they cannot overflow. An entry of another type is skipped without using up an index, so the
// arrays have no gaps.
void TCtUiEMEditor::_LoadLists()
{
    m_iMotionCount = 0;
    m_iEmotionCount = 0;
    if (g_pCommonData)
    {
        TPrPoseNameTable& poses = g_pCommonData->m_PoseNameTable;
        for (GUtTableEntry* p = poses.GetFirstEntry(); p && m_iMotionCount < kKept; p = poses.GetNextEntry())
            if (auto* pRow = dynamic_cast<TPrPoseNameTableEntry*>(p))
            {
                m_sMotionName[m_iMotionCount] = pRow->sPoseName;
                // The count rises only with the second assignment, so the name and the pose number
                // share one index.
                m_iMotionPose[m_iMotionCount++] = pRow->iPoseNum;
            }
        TPrEMBubbleTable& bubbles = g_pCommonData->m_EMBubbleTable;
        for (GUtTableEntry* p = bubbles.GetFirstEntry(); p && m_iEmotionCount < kKept; p = bubbles.GetNextEntry())
            if (auto* pRow = dynamic_cast<TPrEMBubbleTableEntry*>(p))
            {
                m_sEmotionName[m_iEmotionCount] = pRow->sBubbleName;
                m_sEmotionImage[m_iEmotionCount++] = pRow->sImgName;
            }
    }
    // Only the kept rows scroll; a short list does not scroll at all.
    m_iEMMax = std::max(0, m_iEmotionCount - kListRows);
    // Never below 0, which std::clamp in SetMotionPage relies on: its upper limit must not be
    // smaller than its lower one.
    m_iMOMax = std::max(0, m_iMotionCount - kListRows);
    if (m_pEMScroll)
    {
        m_pEMScroll->MaxValue(m_iEMMax);
        m_pEMScroll->CurValue(0);
    }
    if (m_pMOScroll)
    {
        m_pMOScroll->MaxValue(m_iMOMax);
        m_pMOScroll->CurValue(0);
    }
    // Reset before the fill calls, which read the page to decide which entry stands in the first
    // row.
    m_iEMPage = 0;
    m_iMOPage = 0;
    _FillEmotionList();
    _FillMotionList();
    _FillGrid();
    m_bLoaded = 1;
}

void TCtUiEMEditor::_FillEmotionList()
{
    for (int r = 0; r < kListRows; ++r)
        if (m_pEMRows[r])
        {
            m_pEMRows[r]->Text(_EmotionName(m_iEMPage + r));
            // The highlight belongs to the row and not to the entry, so after scrolling it would
            // mark a different name.
            m_pEMRows[r]->HighLight(FALSE);
        }
}

// The font is chosen again on each fill because it depends on the entry and on whether the own
// player is a robot. A row that showed a dark motion may hold a normal one after scrolling.
void TCtUiEMEditor::_FillMotionList()
{
    TCtPlayer* pMe = _LocalPlayer();
    const BOOL bRobot = pMe && pMe->IsRobot() == 1;
    for (int r = 0; r < kListRows; ++r)
        if (GUiText* p = m_pMORows[r])
        {
            const int i = m_iMOPage + r;
            const GUiFont* pFont = bRobot && _IsRobotOnlyMotion(i) ? m_pOffFont : m_pListFont;
            if (pFont)
                p->Font(*pFont);
            p->Text(_MotionName(i));
            p->HighLight(FALSE);
        }
}

// Grid row r shows slot m_iETPage + r: with page 5, row 2 shows slot 7. Without the common data
// all cells are blank. The phrase edits are overwritten with the stored phrases, so typed text has
// to be stored by Enter or Save before the grid is filled again.
void TCtUiEMEditor::_FillGrid()
{
    const TCtEMHotKeySet* pKeys = g_pCommonData ? &g_pCommonData->m_EMHotKey : nullptr;
    for (int r = 0; r < kGridRows; ++r)
    {
        const int s = m_iETPage + r;
        const BOOL bSlot = s >= 0 && s < kSlots && pKeys;
        if (m_pKeyCells[r])
            m_pKeyCells[r]->Text(bSlot ? SlotName(s) : GUtString());
        if (m_pEMCells[r])
            m_pEMCells[r]->Text(bSlot ? _EmotionName(pKeys->GetBubble(s)) : GUtString());
        if (m_pMOCells[r])
            m_pMOCells[r]->Text(bSlot ? _MotionName(pKeys->GetPoseID(s)) : GUtString());
        if (m_pPhraseEdits[r])
            m_pPhraseEdits[r]->Text(bSlot ? pKeys->GetPhrase(s) : GUtString());
    }
}

// Selects a visible row, not a slot; the slot that later clicks change is worked out from the page
// and this row. A row outside the grid is ignored, which keeps m_iSelRow usable as an index
// without further tests.
void TCtUiEMEditor::_SelectGridRow(int r)
{
    if (r < 0 || r >= kGridRows)
        return;
    m_iSelRow = r;
    for (int i = 0; i < kGridRows; ++i)
    {
        const BOOL b = i == r;
        // The cast gives all four pointers the same type, without which the braced list could not
        // be deduced.
        for (GUiText* p : {m_pKeyCells[i], m_pEMCells[i], m_pMOCells[i], static_cast<GUiText*>(m_pPhraseEdits[i])})
            if (p)
                p->HighLight(b);
    }
}

void TCtUiEMEditor::SetEmotionPage(int i)
{
    m_iEMPage = std::clamp(i, 0, m_iEMMax);
    _FillEmotionList();
}

void TCtUiEMEditor::SetMotionPage(int i)
{
    m_iMOPage = std::clamp(i, 0, m_iMOMax);
    _FillMotionList();
}

void TCtUiEMEditor::SetGridPage(int i)
{
    m_iETPage = std::clamp(i, 0, kSlots - kGridRows);
    _FillGrid();
    // The selection stays on the same visible row, so its slot moves with the page: row 1 means
    // slot 1 on page 0 and slot 5 on page 4.
    _SelectGridRow(m_iSelRow);
}

int TCtUiEMEditor::OnEvent(GUiObject* pSource, const GUiEvent& e)
{
    if (e.EventID() == GUIEVENT_SLIDER_CHANGED)
    {
        // A scroll bar that could not be allocated is null, so the sender is tested first to keep
        // a null sender from matching it. Other senders go to the base class.
        GUiObject* pSender = e.Sender();
        if (pSender && pSender == m_pEMScroll)
            SetEmotionPage(m_pEMScroll->CurValue());
        else if (pSender && pSender == m_pMOScroll)
            SetMotionPage(m_pMOScroll->CurValue());
        else if (pSender && pSender == m_pETScroll)
            SetGridPage(m_pETScroll->CurValue());
        else
            return TCtUiBase::OnEvent(pSource, e);
        return 1;
    }
    return TCtUiBase::OnEvent(pSource, e);
}

// Gives the clicked emotion to the slot of the selected grid row and shows its picture. With the
// list at page 3, row 2 is emotion 5. A click on a blank row past the last entry changes nothing.
void TCtUiEMEditor::_ClickEmotion(int r)
{
    const int i = m_iEMPage + r;
    if (i >= m_iEmotionCount || !g_pCommonData)
        return;
    for (int k = 0; k < kListRows; ++k)
        if (m_pEMRows[k])
            m_pEMRows[k]->HighLight(k == r);
    if (m_pEMCells[m_iSelRow])
        m_pEMCells[m_iSelRow]->Text(m_sEmotionName[i]);
    const int s = m_iETPage + m_iSelRow;
    // Stores the list position, which _FillGrid later turns back into a name. It takes effect in
    // the common data at once, before Save is pressed.
    if (s < kSlots)
        g_pCommonData->m_EMHotKey.SetBubble(s, i);
    if (m_pBubblePreview)
    {
        m_pBubblePreview->SetImage(m_sEmotionImage[i], 0);
        m_pBubblePreview->SetImageColorKey(kPurple, TRUE);
        m_pBubblePreview->ImageLoopType(1, 3.0f, FALSE);
        m_pBubblePreview->Visible(TRUE, TRUE);
    }
    // Restarts the display time, so a second click does not inherit what the first picture had
    // already used up.
    m_iBubbleElapsed = 0;
}

void TCtUiEMEditor::_ClickMotion(int r)
{
    const int i = m_iMOPage + r;
    if (i >= m_iMotionCount || !g_pCommonData)
        return;
    for (int k = 0; k < kListRows; ++k)
        if (m_pMORows[k])
            m_pMORows[k]->HighLight(k == r);
    if (m_pMOCells[m_iSelRow])
        m_pMOCells[m_iSelRow]->Text(m_sMotionName[i]);
    const int s = m_iETPage + m_iSelRow;
    if (s < kSlots)
        g_pCommonData->m_EMHotKey.SetPoseID(s, m_iMotionPose[i]);
    TCtPlayer* pMe = _LocalPlayer();
    if (m_pPreviewPlayer && pMe)
    {
        // The own player translates the pose number into its barehanded form. The result is kept
        // so that UpdatePreview can play it again after building a new model.
        m_iPreviewPose = pMe->GetBarehandedPoseID(m_iMotionPose[i]);
        m_pPreviewPlayer->Pose(m_iPreviewPose, 2, 0, true, false);
    }
}

// Reads only the grid rows in view. An empty edit leaves the stored phrase of its slot as it is.
void TCtUiEMEditor::_SetPhrasesFromEdits()
{
    if (!g_pCommonData)
        return;
    for (int r = 0; r < kGridRows; ++r)
    {
        const int s = m_iETPage + r;
        if (s < kSlots && m_pPhraseEdits[r] && !m_pPhraseEdits[r]->Text().IsEmpty())
            g_pCommonData->m_EMHotKey.SetPhrase(s, m_pPhraseEdits[r]->Text());
    }
}

int TCtUiEMEditor::OnLClick(GUiObject* pChild)
{
    if (!pChild)
        return 0;
    if (pChild == m_pClose)
    {
        CloseUi();
        return 1;
    }
    if (pChild == m_pSave)
    {
        // Typed phrases may still exist only in the edits, so they are moved into the hot key set
        // before it is saved.
        _SetPhrasesFromEdits();
        if (g_pCommonData)
            g_pCommonData->SaveEMHotKey();
        _Notify(GameString(125, "Your emotion settings have been saved!"));
        return 1;
    }
    if (pChild == m_pDefault)
    {
        TCtUiSystem* pUI = GetUISystem();
        // Only asks the question. The dialog is given this window, and the reset itself happens in
        // OnOK.
        if (auto* pDialog = pUI ? dynamic_cast<TCtUiCommonDialog*>(pUI->Get(TCTGAMEUISYSTEM_COMMONDIALOG)) : nullptr)
            pDialog->ShowDialog(GameString(124, "Do you want to reset all your emotion settings?"), this, TRUE, FALSE,
                                kWhite);
        return 1;
    }
    for (int r = 0; r < kListRows; ++r)
    {
        if (pChild == m_pEMRows[r])
        {
            _ClickEmotion(r);
            return 1;
        }
        if (pChild == m_pMORows[r])
        {
            _ClickMotion(r);
            return 1;
        }
    }
    for (int r = 0; r < kGridRows; ++r)
        if (pChild == m_pKeyCells[r] || pChild == m_pEMCells[r] || pChild == m_pMOCells[r])
        {
            _SelectGridRow(r);
            return 1;
        }
    return 0;
}

// Resets the hot keys first and fills the grid afterwards, so that the cells show the defaults.
// The preview player goes back to its waiting pose.
void TCtUiEMEditor::OnOK()
{
    if (m_pPreviewPlayer)
        m_pPreviewPlayer->ChangePoseState(PS_Waiting01, 0, FALSE, FALSE);
    if (g_pCommonData)
        g_pCommonData->ResetEMHotKey();
    _FillGrid();
}

int TCtUiEMEditor::OnKeyDown(BYTE uKey)
{
    // 13 is the Enter key. It stores the phrase being edited and gives up the focus; with the
    // focus elsewhere the key is left unhandled.
    if (uKey != 13)
        return 0;
    GUiView* pFocus = GUiSystem::Focus();
    for (int r = 0; r < kGridRows; ++r)
        if (pFocus && pFocus == m_pPhraseEdits[r])
        {
            const int s = m_iETPage + r;
            if (g_pCommonData && s < kSlots && !m_pPhraseEdits[r]->Text().IsEmpty())
                g_pCommonData->m_EMHotKey.SetPhrase(s, m_pPhraseEdits[r]->Text());
            GUiSystem::Focus(nullptr);
            return 1;
        }
    return 0;
}

// Swings the preview between -45 and 45 degrees and times the emotion picture. The turn runs once
// the delay has dropped below 0, so its speed follows the step count rather than the number of
// calls.
void TCtUiEMEditor::OnControl(int iSteps)
{
    TCtUiBase::OnControl(iSteps);
    if (m_pPreviewPlayer)
    {
        m_iTurnDelay -= iSteps;
        if (m_iTurnDelay < 0)
        {
            m_fTurnAngle += m_fTurnStep;
            // The sign flips before the turn is applied, so the pass that reaches the limit
            // already turns back: with a step of 3, going from 42 to 45 turns by -3.
            if (m_fTurnAngle >= 45.0f || m_fTurnAngle <= -45.0f)
                m_fTurnStep = -m_fTurnStep;
            if (m_pPreViewWin && m_pPreViewWin->Is3DCreated())
            {
                LFnNode camera;
                camera.SetObjectID(m_pPreViewWin->Camera());
                camera.Rotate(2, m_fTurnStep, 2);
                if (MSnNodeEx* pTarget = m_pCamera ? m_pCamera->MxTargetNode() : nullptr)
                    pTarget->TurnRight(m_fTurnStep, FALSE);
            }
            m_iTurnDelay = kTurnDelay;
        }
    }
    if (m_pBubblePreview && m_pBubblePreview->IsVisible())
    {
        m_iBubbleElapsed += iSteps;
        // Hides the picture when its time is over; clicking an emotion shows it again.
        if (m_iBubbleElapsed > m_iBubbleLifeTime)
        {
            m_pBubblePreview->Visible(FALSE, TRUE);
            m_iBubbleElapsed = 0;
        }
    }
}

// The lists are loaded on the first opening only. The preview is brought up to date before the
// window is shown, so an outdated look is not seen.
void TCtUiEMEditor::OnUiOpen()
{
    if (!m_bLoaded)
        _LoadLists();
    if (m_pPreviewPlayer)
        m_pPreviewPlayer->ChangePoseState(PS_Waiting01, 0, FALSE, FALSE);
    UpdatePreview();
    Visible(TRUE, TRUE);
    LayerSort();
}

void TCtUiEMEditor::OnUiClose()
{
    if (m_pPreviewPlayer)
        m_pPreviewPlayer->ChangePoseState(PS_Stand, 0, FALSE, FALSE);
    // Forgets the last clicked motion, so a model rebuilt at a later opening does not start with
    // it.
    m_iPreviewPose = 0;
    Visible(FALSE, TRUE);
}

void TCtUiEMEditor::Visible(BOOL bVisible, BOOL bRecursive)
{
    TCtUiBase::Visible(bVisible, bRecursive);
    if (m_pPreViewWin)
        m_pPreViewWin->Visible(bVisible, bRecursive);
    // Follows the base call, whose recursive form would otherwise bring the picture up together
    // with the window. It should appear only after an emotion is clicked.
    if (m_pBubblePreview)
        m_pBubblePreview->Visible(FALSE, TRUE);
}

void TCtUiEMEditor::MoveTo(const GUiPoint& p)
{
    if (m_pPreViewWin)
        m_pPreViewWin->MoveTo(p);
    TCtUiBase::MoveTo(p);
}

void TCtUiEMEditor::UpdatePreview()
{
    TCtPlayer* pMe = _LocalPlayer();
    if (!pMe || !m_pPreViewWin || !m_pPreViewWin->Is3DCreated())
        return;
    // Runs even if the model needs no update, because the robot state decides the font of the
    // motion rows.
    _FillMotionList();
    if (!m_pPreviewPlayer)
        return;
    const int bRobot = pMe->IsRobot() == 1 ? 1 : 0;
    const int bFashion = pMe->IsFashionMode() ? 1 : 0;
    // A new model is built only when forced or when the robot or fashion state differs from the
    // last one shown; a change of equipment alone does not count.
    if (!m_bRebuild && bRobot == m_bRobotPreview && bFashion == m_bFashionPreview)
        return;
    TCtPlayer& p = *m_pPreviewPlayer;
    p.SetPartUpdateFlags(1);
    p.SetRobot(bRobot, FALSE);
    // The preview is kept in fashion mode whatever the own player uses, so the fashion slots
    // filled below must carry the normal equipment when that player is not in it.
    p.SetFashionMode(1, FALSE);
    p.SetHair(pMe->GetHair());
    p.SetFace(pMe->GetFace());
    p.SetSex(pMe->GetSex());
    TPrAppearanceAttrObj& look = *p.GetAppearanceAttrObj();
    for (int i = 0; i < PR_HUMAN_EQUIP_NUM; ++i)
        look.m_iEquipItemNo[i] = pMe->GetHumanEquipItemNo(i);
    for (int i = 0; i < PR_ROBOT_EQUIP_NUM; ++i)
        look.m_iRobotEquipItemNo[i] = pMe->GetRobotEquipItemNo(i);
    for (int i = 0; i < PR_FASHION_NUM; ++i)
    {
        // Outside fashion mode, fashion slot 0 takes equipment 0 and later slots are shifted by
        // one: slot 2 takes equipment 1 and slot 3 takes equipment 2. Slot 1 has no counterpart
        // and keeps its value.
        if (bFashion)
            look.m_iFashionItemNo[i] = pMe->GetFashionItemNo(i);
        else if (i == 0)
            look.m_iFashionItemNo[0] = pMe->GetHumanEquipItemNo(0);
        else if (i >= 2)
            look.m_iFashionItemNo[i] = pMe->GetHumanEquipItemNo(i - 1);
    }
    // The robot slots correspond one to one, so no shift is needed here.
    for (int i = 0; i < PR_FASHION_NUM; ++i)
        look.m_iRobotFashionItemNo[i] = bFashion ? pMe->GetRobotFashionItemNo(i) : pMe->GetRobotEquipItemNo(i);
    // Created only after the flags, face, hair and item numbers have been set on the preview
    // player.
    if (bRobot)
        p.CreateRobotModel(nullptr, FALSE);
    else
        p.CreateHumanModel(nullptr, FALSE);
    // Puts the newly built model back into the pose chosen last, or into pose 0 if none was
    // clicked since the window was last closed.
    p.Pose(m_iPreviewPose, 2, 0, true, false);
    if (MSnNodeEx* pNode = m_pCamera ? m_pCamera->MxCameraNode() : nullptr)
    {
        // Camera moves are relative, so the first build starts from the place set in
        // _BuildPreview: a robot is seen from 70 units further back and 10 higher, a human from 5
        // lower.
        if (m_bRebuild)
        {
            if (bRobot)
            {
                pNode->MoveForward(-70.0f, FALSE, FALSE);
                pNode->MoveUp(10.0f);
            }
            else
                pNode->MoveUp(-5.0f);
            m_bRobotCamera = bRobot;
        }
        else if (bRobot != m_bRobotPreview)
        {
            // The height step depends on which model was built first. Built as a robot, +10 - 15
            // gives the human height of -5; built as a human, -5 + 20 gives 15 for the robot, and
            // the way back returns to -5.
            const float d = m_bRobotCamera ? 15.0f : 20.0f;
            pNode->MoveForward(bRobot ? -70.0f : 70.0f, FALSE, FALSE);
            pNode->MoveUp(bRobot ? d : -d);
        }
    }
    // Stored last, because the camera code above still compares against the previous robot state.
    m_bRobotPreview = bRobot;
    m_bFashionPreview = bFashion;
    m_bRebuild = 0;
}
