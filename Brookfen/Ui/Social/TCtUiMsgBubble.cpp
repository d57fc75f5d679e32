/*
 * Wraps a chat text into lines inside an initially hidden window, places that window beside a
 * creature's head and hides it again once its time has run out. SetMessage builds the lines, shows
 * the bubble and enters it in the static map under its owner id. UpdateAllBubbles then drives the
 * entered bubbles: it ages them, drops the expired ones and moves those whose screen point may
 * have changed. Movement is reported through flags, m_bOwnerMoved for one bubble, ms_bMeMoved and
 * ms_iCameraObserver for all of them.
 */
#include "Brookfen/Ui/Social/TCtUiMsgBubble.h"

#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/Utility/GUtCheckNewPtr.h"

#include <new>

GUtSafePtrMap<int, TCtUiMsgBubble> TCtUiMsgBubble::ms_MsgBubbleMap(FALSE);
std::set<int> TCtUiMsgBubble::ms_MsgBubbleRemoveSet;
int TCtUiMsgBubble::ms_iCameraObserver = 0;
BOOL TCtUiMsgBubble::ms_bMeMoved = FALSE;

namespace
{
const GUiColor kColorKey(255, 0, 255);

} // namespace

// The owner id is copied here, so later map clean-up does not have to ask the creature for it. The
// window ends up hidden whatever bVisible says, until SetMessage shows it.
TCtUiMsgBubble::TCtUiMsgBubble(const GUiColor& textColor, BOOL bUseColorKey, BOOL bVisible, TCtCreature* pOwner,
                               GUiView* pParent)
    : TCtUiBase(38, g_iResolutionY - 42, 360, 42, GUtString(), kColorKey, bUseColorKey, bVisible, pParent),
      m_pOwner(pOwner), m_iOwnerID(pOwner ? (int)pOwner->CreatureOID() : 0)
{
    WindowMovable(FALSE);
    m_pFont = GUtCheckNewPtr(new (std::nothrow) GUiFont(g_sStandardFont1, 12, 12, 1, 0, textColor, textColor,
                                                        FALSE, FALSE),
                             "GUiFont(g_sStandardFont1, 12, 12, 1, 0, color, color, FALSE, FALSE)", __FILE__,
                             __LINE__);
    m_pBg = GUtCheckNewPtr(new (std::nothrow) GUiText(0, 0, 200, 100, this), "GUiText( 0, 0, 200, 100, this )",
                           __FILE__, __LINE__);
    if (m_pBg)
    {
        m_pBg->BackgroundColor(GUiColor(0, 40, 80));
        m_pBg->SetImageOpaque(0.8f);
        m_pBg->SetLayerOffset(GetLayerOffset());
        m_pBg->Create();
    }
    Visible(FALSE, TRUE);
}

TCtUiMsgBubble::~TCtUiMsgBubble()
{
    _DeleteLines();
    delete m_pBg;
    delete m_pFont;
    // A newer bubble of a creature with the same id keeps its entry.
    if (m_pOwner && ms_MsgBubbleMap.Find(m_iOwnerID) == this)
        ms_MsgBubbleMap.Erase(m_iOwnerID);
}

// Nulling each slot lets GetLineCount and GetLine see it as empty, and a repeated call deletes
// nothing.
void TCtUiMsgBubble::_DeleteLines()
{
    for (GUiText*& p : m_pLines)
    {
        delete p;
        p = nullptr;
    }
}

int TCtUiMsgBubble::GetLineCount() const
{
    int n = 0;
    for (GUiText* p : m_pLines)
        n += p ? 1 : 0;
    return n;
}

// A text of up to 80 pixels gets the narrow width, a wider one 185. At 400 pixels two lines take
// about 185 each and the last about 30, so iLines ends at 2 and the height is 3 * 18 = 54. A
// fourth line takes whatever remains, even if it is too wide.
void TCtUiMsgBubble::SetMessage(const GUtString& sText)
{
    _DeleteLines();
    if (!m_pFont)
        return;
    GUiSystem::Font(*m_pFont);
    m_iWidth = GUiSystem::StringWidth(sText) <= kNarrowWidth ? kNarrowWidth : kWideWidth;
    auto NewLine = [&](int iLine, const GUtString& s)
    {
        GUiText* p = GUtCheckNewPtr(new (std::nothrow) GUiText(5, kLineHeight * iLine, m_iWidth, kLineHeight, this,
                                                               s, GUiText::ALIGN_LEFT, *m_pFont, TRUE),
                                    "GUiText(5, TUI_MSG_BUBBLE_LINE_HEIGHT*lines, m_iWidth, "
                                    "TUI_MSG_BUBBLE_LINE_HEIGHT, this, GUtString(str), GUiText::ALIGN_LEFT, "
                                    "*m_pFont, TRUE)",
                                    __FILE__, __LINE__);
        if (p)
        {
            p->SetLayerOffset(GetLayerOffset() + 1);
            p->Create();
        }
        return p;
    };
    GUtString sRest = sText;
    int iLines = 0;
    while (iLines < kMaxLines - 1 && GUiSystem::StringWidth(sRest) > m_iWidth)
    {
        // Whole characters only: a double-byte character never splits between two lines.
        const int n = GUiSystem::CountCharWithinPixel(sRest, m_iWidth);
        // When not even one character fits, the rest goes into the current line instead of leaving
        // empty lines behind.
        if (n <= 0)
            break;
        m_pLines[iLines] = NewLine(iLines, sRest.SubString(0, n));
        sRest.RemoveLeftString(n);
        ++iLines;
    }
    m_pLines[iLines] = NewLine(iLines, sRest);
    m_iHeight = (iLines + 1) * kLineHeight;
    if (m_pBg)
        m_pBg->SetSize(m_iWidth + 10, m_iHeight);
    // UpdatePosition subtracts m_iHeight, so the height has to be final by now.
    UpdatePosition();
    if (IsEnable())
        Enable(FALSE, TRUE);
    Visible(TRUE, TRUE);
    if (m_pBg)
        m_pBg->SetLayerOffset(GetLayerOffset());
    LayerSort();
    if (m_pOwner)
    {
        ms_MsgBubbleMap.Erase(m_iOwnerID);
        ms_MsgBubbleMap.Insert(m_iOwnerID, this);
    }
    m_iElapsed = 0;
}

// The anchor lies above the creature's position by twice the third bound value: height 10 and
// bound 1.5 give 13. A screen point (400, 300) and a bubble 36 high put the window at (425, 264).
// Without an owner or a 3D control the window stays where it is.
void TCtUiMsgBubble::UpdatePosition()
{
    if (!m_pOwner)
        return;
    const float* pPos = m_pOwner->Position();
    const float afHead[3] = {pPos[0], pPos[1], pPos[2] + 2.0f * m_pOwner->GetRealBound()[2]};
    int iX = 0, iY = 0;
    if (_WorldToScreen(iX, iY, afHead))
        MoveTo(iX + 25, iY - m_iHeight);
}

BOOL TCtUiMsgBubble::_WorldToScreen(int& riX, int& riY, const float* pfWorld)
{
    return StageWorldToScreen(riX, riY, pfWorld);
}

BOOL TCtUiMsgBubble::StageWorldToScreen(int& riX, int& riY, const float* pfWorld)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCt3DControl* pControl = pStage ? pStage->Get3DControl() : nullptr;
    if (!pControl)
        return FALSE;
    pControl->WorldToScreen(riX, riY, pfWorld);
    return TRUE;
}

// With a life of 150 the bubble still stands at 150 and goes at 151.
void TCtUiMsgBubble::UpdateTime(int iSteps)
{
    m_iElapsed += iSteps;
    if (m_iElapsed > m_iLifeTime)
    {
        HideBubble();
        m_iElapsed = 0;
    }
}

// UpdateTime gets here from inside the walk over the map, so the id is just noted and the entry
// stays until that walk is over.
void TCtUiMsgBubble::HideBubble()
{
    Visible(FALSE, TRUE);
    _DeleteLines();
    if (m_pOwner)
        ms_MsgBubbleRemoveSet.insert(m_iOwnerID);
}

// Noted ids are erased between the two walks, so an expired bubble is gone before placing starts.
// A move of the own player or the camera shifts every screen point, hence bAll.
void TCtUiMsgBubble::UpdateAllBubbles(int iSteps)
{
    GUtSafeMapIter<int, TCtUiMsgBubble> it(&ms_MsgBubbleMap);
    for (TCtUiMsgBubble* p = it.First(); p; p = it.Next())
        p->UpdateTime(iSteps);
    for (int iID : ms_MsgBubbleRemoveSet)
        ms_MsgBubbleMap.Erase(iID);
    ms_MsgBubbleRemoveSet.clear();
    const BOOL bAll = ms_bMeMoved || ms_iCameraObserver;
    for (TCtUiMsgBubble* p = it.First(); p; p = it.Next())
        if (bAll || p->m_bOwnerMoved)
        {
            p->UpdatePosition();
            p->m_bOwnerMoved = 0;
        }
    ms_bMeMoved = FALSE;
    ms_iCameraObserver = 0;
}

void TCtUiMsgBubble::HideAllBubbles()
{
    GUtSafeMapIter<int, TCtUiMsgBubble> it(&ms_MsgBubbleMap);
    for (TCtUiMsgBubble* p = it.First(); p; p = it.Next())
        p->HideBubble();
    ClearAllBubbles();
}

void TCtUiMsgBubble::ClearAllBubbles()
{
    ms_MsgBubbleMap.Clear();
    ms_MsgBubbleRemoveSet.clear();
}

void TCtUiMsgBubble::RegisterCameraObserver()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    // The camera registers a flag once, however often the own player's data complete.
    if (TCt3DControl* pControl = pStage ? pStage->Get3DControl() : nullptr)
        pControl->AddObserver(&ms_iCameraObserver);
}

GUiView* TCtUiMsgBubble::DefaultParent()
{
    return g_pCommonData ? g_pCommonData->m_pGameUiSystem : nullptr;
}

// A bubble hidden since the last pass still counts until UpdateAllBubbles erases its id.
int TCtUiMsgBubble::GetShownCount()
{
    return ms_MsgBubbleMap.Count();
}
