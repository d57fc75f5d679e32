/*
 * Shows the own player's quarter of the region as a scaled picture with marks for the player,
 * group members, notes and quests. Init has to succeed first, as it supplies the region's
 * rectangles and picture size. ChangeGPSMarkPosition_ for the own player then picks the picture,
 * works out scale, offset and visible rectangle, and moves the notes and quest marks along. Group
 * marks, mouse conversion and new notes read these values, so the own player is updated before
 * them. Notes exist both as marks and as lines in two configuration files; quest marks are kept in
 * memory alone.
 */
#include "Brookfen/Ui/Hud/TCtUiGPSMap.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Data/TSnSceneFNTable.h"
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Social/TCtGroupSystem.h"
#include "Brookfen/Social/TGpGroupInfo.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Hud/TCtUiTextDialog.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/Utility/GUtDebug.h"
#include "KLib/Utility/GUtNumber.h"

#include <cmath>
#include <cstdlib>

// The part of the picture now in view, in unscaled picture pixels. The own player's update writes
// it, and group and quest marks are tested against it when zoomed in. Being static, it is shared
// by all instances.
int TCtUiGPSMap::s_iViewLeft = 0;
int TCtUiGPSMap::s_iViewTop = 0;
int TCtUiGPSMap::s_iViewRight = 0;
int TCtUiGPSMap::s_iViewBottom = 0;

namespace
{
const GUiColor kColorKey(255, 0, 255);
const char* const kTitle = "TCtUiGPSMap";

GUtString Decimal(int i)
{
    GUtString s;
    GUtInteger(i).ToString(s);
    return s;
}

GUtString Coordinates(int iX, int iY)
{
    return GUtString("(") + Decimal(iX) + "," + Decimal(iY) + ")";
}

// A name the configuration line would read back as another label or other values.
bool NameFitsALabel(const GUtString& s)
{
    // An empty name passes this test; OnTextOK and the name editor turn it away earlier.
    for (const char* p = s.c_str(); *p; ++p)
        if (*p == '=' || *p == ';' || *p == ',' || *p == '\n' || *p == '\r')
            return false;
    return true;
}

// The note's label with region, quarter, x and y; the file is written at once.
void SaveNote(GUtConfiguration& file, const GUtString& sLabel, int iQuadrant, int iX, int iY)
{
    file.AddLabel(sLabel);
    // AddParameter is given no label, so the label just added is looked up first and the values
    // follow it. Their order is the one LoadNotes reads by index: 0 region, 1 quarter, 2 x, 3 y.
    file.FindLabel(sLabel);
    for (int i : {g_pCommonData->m_iRegionID, iQuadrant, iX, iY})
        file.AddParameter(Decimal(i));
    file.Save();
}

// Accepts a value only if the text is a number to its end: 12 passes, 12a and an empty text fail,
// and so does an index past the last value. On failure riOut keeps its old value.
bool ReadInt(const GUtConfiguration::ValueList& values, size_t i, int& riOut)
{
    if (i >= values.size() || values[i].IsEmpty())
        return false;
    char* pEnd = nullptr;
    const long l = std::strtol(values[i].c_str(), &pEnd, 10);
    if (!pEnd || *pEnd != '\0')
        return false;
    riOut = static_cast<int>(l);
    return true;
}
} // namespace

// Numbers the quarters counterclockwise from the upper right: (5, 5) is 0, (-5, 5) is 1, (-5, -5)
// is 2 and (5, -5) is 3. A point on either axis counts as 0, so (-5, 0) is in quarter 0 and not in
// 1. Pictures, rectangles and saved notes all use these numbers.
int TCtGetQuadrant(float fX, float fY)
{
    if (fX == 0.0f || fY == 0.0f)
        return 0;
    if (fY > 0.0f)
        return fX > 0.0f ? 0 : 1;
    return fX < 0.0f ? 2 : 3;
}

// Position and quarter are kept in unscaled picture pixels, so they stay right at each zoom level
// while the mark itself is moved. Without a parent the note holds data alone and no mark is made.
TCtGPSNote::TCtGPSNote(int iQuadrant, int iX, int iY, GUiView* pParent, const GUiColor& color)
    : m_iQuadrant(iQuadrant), m_iX(iX), m_iY(iY)
{
    if (!pParent)
        return;
    m_pMark = new GUiText(iX, iY, TCtUiGPSMap::GPS_MARK_WIDTH, TCtUiGPSMap::GPS_MARK_HEIGHT, pParent, GUtString(),
                          GUiText::ALIGN_LEFT);
    m_pMark->SetLayerOffset(pParent->GetLayerOffset() + 3);
    m_pMark->BackgroundColor(color);
    m_pMark->SetImageColorKey(kColorKey, TRUE);
    m_pMark->Enable(TRUE, FALSE);
    m_pMark->EventHandler(&GPSNoteEventHandler::Shared());
    m_pMark->Create();
    m_bCreated = TRUE;
}

TCtGPSNote::~TCtGPSNote()
{
    // The note owns its mark, but the tip on it belongs to the map, which has to remove it before
    // deleting the note.
    if (m_bCreated)
        delete m_pMark;
}

// The window starts at y 18, right below the caption, and is 15 pixels higher than the map area to
// make room for the coordinate bar. ScreenToWorld and BeginNewNote repeat this origin in their own
// sums, so a move has to be made in all three. The picture is missing here on purpose of order:
// SetMapImage makes it once the quarter is known.
TCtUiGPSMap::TCtUiGPSMap(GUiView* pParent)
    : TCtUiBase(g_iResolutionX - GPS_WIDTH, 18, GPS_WIDTH, GPS_HEIGHT + 15, GUtString(), kColorKey, TRUE, TRUE,
                pParent),
      m_aGroupColor{GUiColor(255, 255, 255), GUiColor(15, 15, 15), GUiColor(0, 255, 255),
                    GUiColor(0, 255, 0),     GUiColor(0, 0, 255),    GUiColor(255, 255, 0)}
{
    // The base has made the window already: each child made here hangs its picture on the window's and
    // moves with it.
    const int iLayer = GetLayerOffset();
    m_pMeMark = new GUiView(0, 0, GPS_ME_MARK_WIDTH, GPS_ME_MARK_WIDTH, this);
    m_pMeMark->SetImage("uibf04");
    m_pMeMark->SetImageColorKey(kColorKey, TRUE);
    // Layers above the window's own: 1 for the picture and the bar, 2 for the own, group and quest
    // marks, 3 for the notes and the coordinate text.
    m_pMeMark->SetLayerOffset(iLayer + 2);
    m_pMeMark->EventHandler(&GPSNoteEventHandler::Shared());
    m_pMeMark->Create();
    m_pMeMark->ImageClip(0, 0, m_iMeMarkFrame);
    // A provisional place until the first update of the own player moves the mark.
    m_pMeMark->MoveTo(60, 60);

    for (int i = 0; i < kGroupMarks; ++i)
    {
        GUiText* p = new GUiText(0, 0, GPS_MARK_WIDTH, GPS_MARK_HEIGHT, this, GUtString(), GUiText::ALIGN_LEFT);
        // Each group mark takes the colour with its own index, so a higher kGroupMarks needs more
        // colours in the initialiser list, which has six.
        p->BackgroundColor(m_aGroupColor[i]);
        p->SetImageColorKey(kColorKey, TRUE);
        p->SetLayerOffset(iLayer + 2);
        p->Enable(TRUE, FALSE);
        p->EventHandler(&GPSNoteEventHandler::Shared());
        p->Create();
        p->Visible(FALSE, TRUE);
        m_pGroupMark[i] = p;
    }

    m_pAspectBar = new GUiView(0, GPS_HEIGHT, GPS_WIDTH, 15, this);
    m_pAspectBar->SetImage("uismapaspect");
    m_pAspectBar->SetImageColorKey(kColorKey, TRUE);
    m_pAspectBar->SetOpaque(0.5f);
    m_pAspectBar->SetLayerOffset(iLayer + 1);
    m_pAspectBar->Create();
    m_pAspectBar->Visible(TRUE, TRUE);

    GUiFont font(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_White, FALSE, FALSE);
    m_pCoordText = new GUiText(0, GPS_HEIGHT, GPS_WIDTH, 14, this, GUtString(), GUiText::ALIGN_CENTER, font, TRUE);
    m_pCoordText->BackgroundColor(kColorKey);
    m_pCoordText->SetImageColorKey(kColorKey, TRUE);
    m_pCoordText->SetLayerOffset(iLayer + 3);
    m_pCoordText->Create();
    m_pCoordText->Visible(TRUE, TRUE);

}

TCtUiGPSMap::~TCtUiGPSMap()
{
    delete m_pMapView;
    delete m_pAspectBar;
    // Tips are attached to marks, so here and in the loop each tip is removed while its mark still
    // exists.
    RemoveTip(m_pMeMark);
    delete m_pMeMark;
    for (GUiText*& p : m_pGroupMark)
    {
        RemoveTip(p);
        delete p;
        p = nullptr;
    }
    ClearNotes();
    ClearQuestMarks();
    delete m_pCoordText;
}

// Returns null as long as there is no stage, no player system or no own player, so each caller has
// to test the result.
TCtPlayer* TCtUiGPSMap::_Me() const
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

void TCtUiGPSMap::_Message(const GUtString& sText)
{
    if (TCtGameStage* pStage = TCtGameStage::GameStage())
        pStage->AddMessage(sText, 0);
    else if (auto* pUI = dynamic_cast<TCtGameUiSystem*>(m_pUISystem))
        pUI->AddMessage(sText, 0);
}

void TCtUiGPSMap::Init()
{
    TSnSceneFNTableEntry* pRow =
        g_pCommonData ? g_pCommonData->GetSceneFNEntry(g_pCommonData->m_iRegionID) : nullptr;
    const int iRegion = g_pCommonData ? g_pCommonData->m_iRegionID : 0;
    // The region id comes from the server: a region without a row leaves the map uninitialised.
    if (!pRow)
    {
        debug_out.DisplayMsg(1, 1, kTitle, "Init() Can't find Region Data from SceneFNTable!! RgnID = %d", iRegion);
        m_bInit = FALSE;
        return;
    }
    const int* pRects = pRow->GetQuadrantRects();
    // Positions are divided by the quarter's width and height and by the picture's size, so a size
    // of 0 must not get past this point. Each quarter has four numbers: left, top, width and
    // height, which puts the width of quarter 2 at index 10.
    BOOL bSizes = pRow->GetGPSMapWidth() > 0 && pRow->GetGPSMapHeight() > 0;
    for (int q = 0; q < 4 && bSizes; ++q)
        bSizes = pRects[4 * q + 2] > 0 && pRects[4 * q + 3] > 0;
    if (!bSizes)
    {
        debug_out.DisplayMsg(1, 1, kTitle, "Init() Region %d has a map or quarter size of 0 or less", iRegion);
        m_bInit = FALSE;
        return;
    }
    m_pSceneFN = pRow;
    m_pQuadrantRect = pRects;
    m_iMapWidth = pRow->GetGPSMapWidth();
    m_iMapHeight = pRow->GetGPSMapHeight();
    // The notes are loaded before SetZoom, because its update of the own player also places them.
    // Both need the row, rectangles and sizes set above.
    LoadNotes();
    SetZoom(m_iZoom);
    m_bInit = TRUE;
    // Quest marks of the region before are dropped, so marks for the new region have to be set
    // after Init.
    ClearQuestMarks();
}

// Stores the level without a check; a level outside 0 to 2 is reported and given up in
// ChangeGPSMarkPosition_. Without a player the level is kept and takes effect at the next update.
void TCtUiGPSMap::SetZoom(int iLevel)
{
    m_iZoom = iLevel;
    TCtPlayer* pMe = _Me();
    if (!pMe)
        return;
    // The own player goes first, since the group marks below are placed with the scale and visible
    // rectangle worked out here. The index 0 has no meaning for the own player.
    ChangeGPSMarkPosition_(0, pMe);
    if (pMe->GetGroup() >= 1)
        UpdateGroupMarks(pMe, FALSE);
}

void TCtUiGPSMap::SetGPSMap()
{
    TCtPlayer* pMe = _Me();
    if (!pMe)
    {
        debug_out.DisplayMsg(1, 1, kTitle, "SetGPSMap() Can't find Me");
        return;
    }
    if (!m_pSceneFN)
        return;
    const float* p = pMe->Position();
    // The picture follows the own player's quarter: the name ends in _02 for quarter 2.
    GUtString sName = m_pSceneFN->GetGPSMapName() + "_0" + Decimal(TCtGetQuadrant(p[0], p[1]));
    // This runs with each position update, so the picture is rebuilt only when its name changes.
    if (sName == m_sMapImage)
        return;
    m_sMapImage = sName;
    SetMapImage(m_iMapWidth, m_iMapHeight, sName);
    // With a new picture the coordinate text goes back to the own position until the mouse moves
    // again.
    m_bShowPointer = FALSE;
}

void TCtUiGPSMap::SetMapImage(int iWidth, int iHeight, const GUtString& sImage)
{
    // The old picture is replaced as a whole; on the first call the pointer is still null and the
    // delete does nothing.
    delete m_pMapView;
    m_pMapView = new GUiView(0, 0, iWidth, iHeight, this);
    m_pMapView->SetImage(sImage);
    m_pMapView->SetImageColorKey(kColorKey, TRUE);
    m_pMapView->SetOpaque(0.8f);
    m_pMapView->SetLayerOffset(GetLayerOffset() + 1);
    m_pMapView->Enable(FALSE, FALSE);
    m_pMapView->Create();
    m_pMapView->Visible(IsVisible(), TRUE);
    // Quest marks are shown only over a visible picture, so they are placed again now that the new
    // one exists. The sort comes last to bring the new child into its layer.
    PlaceQuestMarks();
    LayerSort();
}

// Converts a world position to unscaled picture pixels within its own quarter. World y grows
// upwards and picture y downwards, so y is measured from the top edge. With a rectangle of left 0,
// top 1000, width and height 1000 and a picture of 256 by 256, (250, 750) becomes (64, 64). Before
// the first successful Init the result is 0, 0.
void TCtUiGPSMap::WorldToMap(float& rfMX, float& rfMY, float fX, float fY) const
{
    if (!m_pQuadrantRect)
    {
        rfMX = rfMY = 0.0f;
        return;
    }
    const int* r = _Rect(TCtGetQuadrant(fX, fY));
    rfMX = (fX - r[0]) / r[2] * m_iMapWidth;
    rfMY = (r[1] - fY) / r[3] * m_iMapHeight;
}

// Turns a signed angle in degrees into one of eight frames, each 45 degrees wide and centred on
// its direction. 0 gives frame 0, 50 gives 1 and -50 gives 7; 180 and -180 meet in frame 4.
int TCtUiGPSMap::MeMarkFrame(float a)
{
    int d;
    if (a >= 0.0f)
        d = a < 22.5f ? 1 : a < 67.5f ? 2 : a < 112.5f ? 3 : a < 157.5f ? 4 : 5;
    else
        d = a > -22.5f ? 1 : a > -67.5f ? 8 : a > -112.5f ? 7 : a > -157.5f ? 6 : 5;
    return d - 1;
}

void TCtUiGPSMap::ChangeGPSMarkPosition_(int iIndex, TPrPlayer* pPlayer)
{
    auto* pCt = dynamic_cast<TCtPlayer*>(pPlayer);
    // A hidden map is not updated at all, so it has to be made visible before the call, and the
    // own player updated once it is shown.
    if (!IsVisible() || !pCt || !m_pQuadrantRect)
        return;
    const float* pos = pCt->Position();
    // The picture may be replaced here, so this comes before m_pMapView is moved and scaled below.
    SetGPSMap();
    float px = 0.0f, py = 0.0f;
    WorldToMap(px, py, pos[0], pos[1]);
    // This scale fits the whole picture into the window. Each zoom level goes half of the way from
    // there to full size: a starting scale of 0.5 gives 0.5, 0.75 and 1.0 for the levels 0, 1 and
    // 2.
    const float sx0 = static_cast<float>(GPS_WIDTH) / m_iMapWidth;
    const float sy0 = static_cast<float>(GPS_HEIGHT) / m_iMapHeight;
    m_fScaleX = sx0 + (1.0f - sx0) / 2.0f * m_iZoom;
    m_fScaleY = sy0 + (1.0f - sy0) / 2.0f * m_iZoom;
    // The window's size in picture pixels: 128 window pixels at a scale of 0.75 show 170 pixels of
    // the picture.
    const int w = static_cast<int>(static_cast<float>(GPS_WIDTH) / m_fScaleX);
    const int h = static_cast<int>(static_cast<float>(GPS_HEIGHT) / m_fScaleY);
    const int hw = w / 2, hh = h / 2;
    const BOOL bZoomOk = m_iZoom >= 0 && m_iZoom <= 2;

    // The own player is told by the object id and not by iIndex. This branch sets the state the
    // other marks depend on and returns before the index is looked at.
    if (g_pCommonData && pCt->GetOID() == g_pCommonData->m_iOID)
    {
        // Kept for _MoveNotePositionINGPS, which measures from here which notes are near enough to
        // show.
        m_fMyMapX = px;
        m_fMyMapY = py;
        static const float kNorth[3] = {0.0f, 1.0f, 0.0f};
        static const float kAxis[3] = {0.0f, 0.0f, -1.0f};
        const float a = GVtSAngle(kNorth, pCt->Face(), kAxis);
        m_iMeMarkFrame = MeMarkFrame(a);
        m_pMeMark->ImageClip(0, 0, m_iMeMarkFrame);
        m_pMeMark->Visible(TRUE, TRUE);
        if (!bZoomOk)
        {
            debug_out.DisplayMsg(1, 1, kTitle, "ChangeGPSMarkPosition_() Error GPS Map Size");
            return;
        }
        if (m_iZoom == 0)
        {
            m_iOffsetX = m_iOffsetY = 0;
            m_fScaleX = sx0;
            m_fScaleY = sy0;
            // No picture exists before SetGPSMap has made one, and that needs an own player and a
            // region row.
            if (m_pMapView)
            {
                m_pMapView->MoveTo(0, 0);
                m_pMapView->Scale(sx0, sy0);
                m_pMapView->SetCrop(0, 0, m_iMapWidth, m_iMapHeight);
            }
            s_iViewLeft = 0;
            s_iViewTop = 0;
            s_iViewRight = m_iMapWidth;
            s_iViewBottom = m_iMapHeight;
            m_pMeMark->MoveTo(static_cast<int>(px * sx0 - 4), static_cast<int>(py * sy0 - 4));
        }
        else
        {
            // The offset puts the player in the middle but stops at the picture's edges, so no
            // empty strip appears. With 100 of 256 pixels in view, a player at 20 gives 30, which
            // becomes 0; at 128 it gives -78; at 250 it gives -200, which becomes -156.
            m_iOffsetX = static_cast<int>(hw - px);
            if (m_iOffsetX > 0)
                m_iOffsetX = 0;
            else if (w - m_iOffsetX > m_iMapWidth)
                m_iOffsetX = w - m_iMapWidth;
            m_iOffsetY = static_cast<int>(hh - py);
            if (m_iOffsetY > 0)
                m_iOffsetY = 0;
            else if (h - m_iOffsetY > m_iMapHeight)
                m_iOffsetY = h - m_iMapHeight;
            if (m_pMapView)
            {
                // Offset and crop are given in picture pixels, so the scale is 1 while they are
                // set and the zoom's scale is applied last.
                m_pMapView->Scale(1.0f, 1.0f);
                m_pMapView->MoveTo(m_iOffsetX, m_iOffsetY);
                m_pMapView->SetCrop(-m_iOffsetX, -m_iOffsetY, w, h);
                m_pMapView->Scale(m_fScaleX, m_fScaleY);
            }
            s_iViewLeft = -m_iOffsetX;
            s_iViewTop = -m_iOffsetY;
            s_iViewRight = w - m_iOffsetX;
            s_iViewBottom = h - m_iOffsetY;
            // The offset is added in picture pixels before scaling. The 4 is taken off afterwards,
            // in window pixels, so it is the same at each zoom level.
            m_pMeMark->MoveTo(static_cast<int>((m_iOffsetX + px) * m_fScaleX - 4),
                              static_cast<int>((m_iOffsetY + py) * m_fScaleY - 4));
        }
        // Notes and quest marks come after offset, scale and visible rectangle, because they are
        // placed with them.
        _MoveNotePositionINGPS(hw, hh);
        ShowOwnPosition();
        return;
    }

    if (!bZoomOk)
    {
        debug_out.DisplayMsg(1, 1, kTitle, "ChangeGPSMarkPosition_() Error GPS Map Size");
        return;
    }
    // From here on the player is another one and needs a valid mark index.
    if (iIndex < 0 || iIndex >= kGroupMarks)
        return;
    GUiText* pMark = m_pGroupMark[iIndex];
    // An existing tip is left alone, so a mark that passes to another player keeps the old name
    // until UpdateGroupMarks renews it or HideGroupMark removes it.
    if (!GetTip(pMark))
        AddTip(pMark, pCt->GetName());
    if (m_iZoom == 0)
    {
        pMark->MoveTo(static_cast<int>(px * sx0 - 3), static_cast<int>(py * sy0 - 3));
        SetGroupMarkVisible(iIndex, TRUE);
    }
    else if (s_iViewLeft < px && px < s_iViewRight && s_iViewTop < py && py < s_iViewBottom)
    {
        // Zoomed in, the point is taken relative to the visible rectangle's corner and then
        // scaled: 100 with a left edge of 40 and a scale of 0.75 lands at 45. A point exactly on
        // the edge counts as outside.
        pMark->MoveTo(static_cast<int>((px - s_iViewLeft) * m_fScaleX), static_cast<int>((py - s_iViewTop) * m_fScaleY));
        SetGroupMarkVisible(iIndex, TRUE);
    }
    else
        SetGroupMarkVisible(iIndex, FALSE);
}

void TCtUiGPSMap::ShowOwnPosition()
{
    TCtPlayer* pMe = _Me();
    // While the mouse is over the map the text shows the pointed-at position, which must not be
    // overwritten.
    if (m_bShowPointer || !pMe)
        return;
    const float* p = pMe->Position();
    m_pCoordText->Text(Coordinates(static_cast<int>(p[0]), static_cast<int>(p[1])));
}

void TCtUiGPSMap::SetGroupMarkVisible(int iIndex, BOOL bShow)
{
    // On a hidden map this does nothing, even for hiding, so Visible settles the marks again when
    // the map is shown.
    if (iIndex < 0 || iIndex >= kGroupMarks || !IsVisible())
        return;
    m_pGroupMark[iIndex]->Visible(bShow, TRUE);
}

void TCtUiGPSMap::HideGroupMarks()
{
    for (int i = 0; i < kGroupMarks; ++i)
        SetGroupMarkVisible(i, FALSE);
}

void TCtUiGPSMap::HideGroupMark(int iIndex)
{
    if (iIndex < 0 || iIndex >= kGroupMarks)
        return;
    // The tip goes even if the map is hidden, so the next player placed at this mark gets a tip
    // with the right name.
    RemoveTip(m_pGroupMark[iIndex]);
    SetGroupMarkVisible(iIndex, FALSE);
}

// Slot i of the group belongs to mark i. A mark is placed when its member is known to the player
// system and stands in the same quarter as pPlayer; otherwise it is hidden. Without a group, or
// when its data is not found, the function returns and the marks stay as they are, so hiding them
// is up to the caller.
void TCtUiGPSMap::UpdateGroupMarks(TCtPlayer* pPlayer, BOOL bRenewTips)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtGroupSystem* pGroups = pStage ? pStage->GetGroupSystem() : nullptr;
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    TGpGroupInfo info;
    if (!pPlayer || pPlayer->GetGroup() == 0 || !pGroups || !pGroups->GetGroupInfo(pPlayer->GetGroup(), info))
        return;
    float x, y, z;
    pPlayer->TPrPlayer::GetPosition(x, y, z);
    const int q = TCtGetQuadrant(x, y);
    for (int i = 0; i < kGroupMarks; ++i)
    {
        const unsigned int uMember = info.m_auMemberID[i];
        BOOL bPlaced = FALSE;
        // The player's own slot gets no group mark, since the own mark already shows that place;
        // bPlaced stays FALSE and the mark is hidden below.
        if (static_cast<int>(uMember) != pPlayer->GetOID())
        {
            if (bRenewTips)
            {
                RemoveTip(m_pGroupMark[i]);
                AddTip(m_pGroupMark[i], info.m_asMemberName[i]);
            }
            // A member id of 0 is an empty slot and is not looked up.
            TCtPlayer* pMember = pPlayers && uMember ? pPlayers->GetPlayer(static_cast<int>(uMember)) : nullptr;
            if (pMember)
            {
                float mx, my, mz;
                pMember->TPrPlayer::GetPosition(mx, my, mz);
                if (TCtGetQuadrant(mx, my) == q)
                {
                    ChangeGPSMarkPosition_(i, pMember);
                    // Placed means handed over: when zoomed in, ChangeGPSMarkPosition_ may still
                    // have hidden a member outside the view.
                    bPlaced = TRUE;
                }
            }
        }
        if (!bPlaced)
            SetGroupMarkVisible(i, FALSE);
    }
}

void TCtUiGPSMap::Visible(BOOL bShow, BOOL bSecond)
{
    // The base goes first, because the group marks can be changed only while the map counts as
    // visible.
    TCtUiBase::Visible(bShow, bSecond);
    if (!bShow)
        return;
    // All marks are hidden before the update, as UpdateGroupMarks leaves them untouched for a
    // player without a group.
    HideGroupMarks();
    if (TCtPlayer* pMe = _Me())
        UpdateGroupMarks(pMe, FALSE);
}

// The way back from a screen point to the world, using the own player's quarter because that is
// the one on display. Returns 0 and leaves pfPoint alone without map data or a player. A point
// outside the window is converted as well, without a range check.
int TCtUiGPSMap::ScreenToWorld(int iSX, int iSY, float* pfPoint)
{
    TCtPlayer* pMe = _Me();
    if (!m_pSceneFN || !m_pQuadrantRect || !pMe)
        return 0;
    // Undoes the placing of marks in reverse order: window origin, then scale, then offset.
    const int ix = static_cast<int>((iSX - (g_iResolutionX - GPS_WIDTH)) / m_fScaleX) - m_iOffsetX;
    const int iy = static_cast<int>((iSY - 18) / m_fScaleY) - m_iOffsetY;
    const float* p = pMe->Position();
    const int* r = _Rect(TCtGetQuadrant(p[0], p[1]));
    // Multiplying before dividing keeps the whole-number result exact: pixel 64 of 256 in a
    // quarter 1000 wide gives 250, while 64 / 256 first would give 0.
    pfPoint[0] = static_cast<float>(ix * r[2] / m_iMapWidth + r[0]);
    pfPoint[1] = static_cast<float>(r[1] - iy * r[3] / m_iMapHeight);
    pfPoint[2] = 0.0f;
    return 1;
}

int TCtUiGPSMap::OnEvent(GUiObject* pSource, const GUiEvent& e)
{
    if (e.EventID() == GUIEVENT_MOUSE_MOVE)
    {
        TCtPlayer* pMe = _Me();
        float afPoint[3];
        // The pointed-at position is shown only while the player's inner space id is 0; elsewhere
        // the own position stays in the text.
        if (pMe && pMe->GetInnerSpaceID() == 0 && ScreenToWorld(e.Argu0(), e.Argu1(), afPoint))
        {
            m_pCoordText->Text(Coordinates(static_cast<int>(afPoint[0]), static_cast<int>(afPoint[1])));
            m_bShowPointer = TRUE;
        }
    }
    else if (e.EventID() == GUIEVENT_MOUSE_OUT)
        m_bShowPointer = FALSE;
    else if (e.EventID() == GUIEVENT_L_MOUSE_DOWN && pSource == this && GUiSystem::IsInit() &&
             GUiSystem::IsKeyDown(17))
    {
        TCtGameStage* pStage = TCtGameStage::GameStage();
        TCtFightingSystem* pFight = pStage ? pStage->GetFightingSystem() : nullptr;
        TCtPlayer* pMe = _Me();
        // A lasting skill is cancelled before the walk only if the fighting system allows it; the
        // walk is tried either way.
        if (pFight && pMe && pMe->GetDurativeSkill() != 0 && pFight->IsDurativeSkillInterruptable())
            pMe->CancelAttack();
        MoveToMapPoint();
    }
    // The base gets each event too, whatever was done with it above.
    return TCtUiBase::OnEvent(pSource, e);
}

void TCtUiGPSMap::MoveToMapPoint()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCt3DControl* pControl = pStage ? pStage->Get3DControl() : nullptr;
    if (!pControl || !pControl->IsControlEnabled())
        return;
    // The point is read from the last mouse position and not from the event, so this has to run
    // while that click is being handled.
    const GUiPoint& mouse = GUiSystem::LastMousePosition();
    float afPoint[3] = {0.0f, 0.0f, 0.0f};
    if (!ScreenToWorld(mouse.X(), mouse.Y(), afPoint))
        return;
    TCtPlayer* pMe = _Me();
    if (!pMe)
        return;
    // A running action is cancelled before the new move is ordered.
    if (pMe->IsBusy())
        pMe->CancelAttack();
    pMe->MoveThere(GMhVector(afPoint[0], afPoint[1], afPoint[2]), 0.0f, 0);
}

// Notes.

GUtString TCtUiGPSMap::_Label(int iQuadrant, const GUtString& sName) const
{
    // The key of a note in the file: region 12, quarter 3 and the name Inn give 123Inn. LoadNotes
    // cuts this prefix off again, so both have to change together.
    return Decimal(g_pCommonData ? g_pCommonData->m_iRegionID : 0) + Decimal(iQuadrant) + sName;
}

void TCtUiGPSMap::_PlaceMark(GUiView* pMark, int iX, int iY)
{
    // From picture pixels to window pixels: x 100 with an offset of -40 and a scale of 0.75 lands
    // at 45.
    pMark->MoveTo(static_cast<int>((iX + m_iOffsetX) * m_fScaleX), static_cast<int>((iY + m_iOffsetY) * m_fScaleY));
}

TCtGPSNote* TCtUiGPSMap::_NewNote(std::vector<TCtGPSNote*>& vec, const GUtString& sName, int iQuadrant, int iX,
                                  int iY, const GUiColor& color)
{
    auto* pNote = new TCtGPSNote(iQuadrant, iX, iY, this, color);
    _PlaceMark(pNote->m_pMark, iX, iY);
    // The tip is more than a hint: DeleteNote rebuilds the file label from it, so it has to hold
    // the bare name without the prefix.
    AddTip(pNote->m_pMark, sName);
    vec.push_back(pNote);
    return pNote;
}

void TCtUiGPSMap::LoadNotes()
{
    if (TCtPlayer* pMe = _Me())
    {
        RemoveTip(m_pMeMark);
        AddTip(m_pMeMark, pMe->GetName());
    }
    ClearNotes();
    if (!g_pCommonData)
        return;
    const int iRegion = g_pCommonData->m_iRegionID;
    // The digits of the region plus one for the quarter: 3 characters for region 12.
    const int uPrefix = static_cast<int>(Decimal(iRegion).Length()) + 1;
    struct Entry
    {
        GUtString sLabel;
        int iQuadrant, iX, iY;
    };
    // Reads the notes of this region from one file; lines that are not a note are skipped with a log line.
    auto read = [&](GUtConfiguration& file, std::vector<Entry>& out) {
        GUtString sLabel;
        for (GUtConfiguration::ValueList* p = file.GetFirstLabel(sLabel); p; p = file.GetNextLabel(sLabel))
        {
            int iRgn = 0;
            // Notes of other regions share the file and are passed over without a log line.
            if (!ReadInt(*p, 0, iRgn) || iRgn != iRegion)
                continue;
            Entry e{sLabel, 0, 0, 0};
            // The quarter must be 0 to 3, and the label must be at least as long as the prefix,
            // because the name is later read from behind it.
            if (!ReadInt(*p, 1, e.iQuadrant) || !ReadInt(*p, 2, e.iX) || !ReadInt(*p, 3, e.iY) || e.iQuadrant < 0 ||
                e.iQuadrant > 3 || sLabel.Length() < uPrefix)
            {
                debug_out.DisplayMsg(1, 1, kTitle, "LoadNotes() Skipped the note line %s", sLabel.c_str());
                continue;
            }
            out.push_back(e);
        }
    };
    // The entries are collected first and used afterwards, so that labels are not removed while
    // the file is still being walked through.
    std::vector<Entry> user, defaults;
    read(g_pCommonData->m_GPSNote, user);
    read(g_pCommonData->m_GPSDefaultNote, defaults);
    BOOL bRemoved = FALSE;
    for (const Entry& e : user)
    {
        // The notes come from the file, so TRUE keeps AddUserNote from storing them again, which
        // would fail on the label already there.
        if (m_vecNote.size() < kMaxUserNotes)
            AddUserNote(GUtString(e.sLabel.c_str() + uPrefix), e.iQuadrant, e.iX, e.iY, TRUE);
        else
        {
            // Notes past the limit are also taken out of the file; those read first are kept. The
            // file is saved once after the loop.
            g_pCommonData->m_GPSNote.RemoveLabel(e.sLabel);
            bRemoved = TRUE;
        }
    }
    if (bRemoved)
        g_pCommonData->m_GPSNote.Save();
    for (const Entry& e : defaults)
    {
        TCtGPSNote* p = _NewNote(m_vecDefaultNote, GUtString(e.sLabel.c_str() + uPrefix), e.iQuadrant, e.iX, e.iY,
                                 GUiColor_Red);
        p->m_pMark->Visible(IsVisible(), TRUE);
    }
}

void TCtUiGPSMap::ClearNotes()
{
    for (std::vector<TCtGPSNote*>* pVec : {&m_vecNote, &m_vecDefaultNote})
    {
        for (TCtGPSNote* p : *pVec)
        {
            // The tip is removed through the mark, and the mark dies with the note, so this order
            // matters.
            RemoveTip(p->m_pMark);
            delete p;
        }
        pVec->clear();
    }
}

int TCtUiGPSMap::OnRClick(GUiObject* pChild)
{
    // The same click deletes or adds depending on whether key 17 is held down.
    if (GUiSystem::IsInit() && GUiSystem::IsKeyDown(17))
        DeleteNote(pChild);
    else
        BeginNewNote(pChild);
    return 1;
}

void TCtUiGPSMap::BeginNewNote(GUiObject* pChild)
{
    // The limit is tested before anything else, so the message appears even if the click hit a
    // mark.
    if (m_vecNote.size() >= kMaxUserNotes)
    {
        _Message(GameString(6, "Note buffer is full, Can't build new Note!!"));
        return;
    }
    if (pChild != this)
        return;
    const GUiPoint& mouse = GUiSystem::LastMousePosition();
    // The point is stored in picture pixels because the name is entered later, in the dialogue. It
    // stays here until OnTextOK adds the note, and the 3 shifts the mark's corner up and to the
    // left of the click.
    m_iEditX = static_cast<int>((mouse.X() - (g_iResolutionX - GPS_WIDTH)) / m_fScaleX) - m_iOffsetX - 3;
    m_iEditY = static_cast<int>((mouse.Y() - 18) / m_fScaleY) - m_iOffsetY - 3;
    auto* pUI = dynamic_cast<TCtGameUiSystem*>(m_pUISystem);
    auto* pDialog = pUI ? dynamic_cast<TCtUiTextDialog*>(pUI->Get(TCTGAMEUISYSTEM_COMMON_TEXT)) : nullptr;
    if (pDialog)
        pDialog->ShowDialog(GameString(396, "Please enter Tag name : "), this, FALSE, nullptr, 15);
}

void TCtUiGPSMap::OnTextOK(const GUtString& sName)
{
    if (sName.IsEmpty() || !g_pCommonData)
        return;
    if (g_pCommonData->m_GPSNote.FindLabel(sName))
    {
        _Message(GameString(397, "The name is used, please change to another name"));
        return;
    }
    TCtPlayer* pMe = _Me();
    if (!pMe)
        return;
    const int q = TCtGetQuadrant(pMe->Position()[0], pMe->Position()[1]);
    // The quarter is the player's at the moment of confirming. Default notes skip the limit, which
    // is tested for user notes alone.
    if (m_bEditDefaultNote)
        AddDefaultNote(sName, q);
    else if (m_vecNote.size() >= kMaxUserNotes)
        _Message(GameString(6, "Note buffer is full, Can't build new Note!!"));
    else
        AddUserNote(sName, q, 0, 0, FALSE);
}

BOOL TCtUiGPSMap::_StoreNote(GUtConfiguration& file, const GUtString& sName, int iQuadrant, int iX, int iY)
{
    // The saved line would read back as another label.
    if (!NameFitsALabel(sName))
    {
        debug_out.DisplayMsg(1, 1, kTitle, "Refused the note name %s", sName.c_str());
        return FALSE;
    }
    const GUtString sLabel = _Label(iQuadrant, sName);
    // The label includes region and quarter, so the same name may be used once in each quarter.
    if (file.FindLabel(sLabel))
    {
        _Message(GameString(7, "The same name note used!!!"));
        return FALSE;
    }
    SaveNote(file, sLabel, iQuadrant, iX, iY);
    return TRUE;
}

// Returns 1 if the note was added and 0 if it was refused. With bFromFile the note is already
// stored and only its mark is made.
int TCtUiGPSMap::AddUserNote(const GUtString& sName, int iQuadrant, int iX, int iY, BOOL bFromFile)
{
    if (m_vecNote.size() >= kMaxUserNotes || !g_pCommonData)
        return 0;
    // The position 0, 0 stands for the point BeginNewNote stored at the right click.
    if (iX == 0 && iY == 0)
    {
        iX = m_iEditX;
        iY = m_iEditY;
    }
    // Storing comes before the mark is made, so a refused name leaves no mark behind.
    if (!bFromFile && !_StoreNote(g_pCommonData->m_GPSNote, sName, iQuadrant, iX, iY))
        return 0;
    TCtGPSNote* p = _NewNote(m_vecNote, sName, iQuadrant, iX, iY, GUiColor_Blue);
    p->m_pMark->Visible(IsVisible(), TRUE);
    LayerSort();
    return 1;
}

int TCtUiGPSMap::AddDefaultNote(const GUtString& sName, int iQuadrant)
{
    if (!g_pCommonData)
        return 0;
    if (!_StoreNote(g_pCommonData->m_GPSDefaultNote, sName, iQuadrant, m_iEditX, m_iEditY))
        return 0;
    _NewNote(m_vecDefaultNote, sName, iQuadrant, m_iEditX, m_iEditY, GUiColor_Red);
    LayerSort();
    return 1;
}

void TCtUiGPSMap::DeleteNote(GUiObject* pView)
{
    if (!g_pCommonData)
        return;
    // Only notes of the kind being edited can be deleted; a click on one of the other kind, or on
    // anything else, finds no match and does nothing.
    std::vector<TCtGPSNote*>& vec = m_bEditDefaultNote ? m_vecDefaultNote : m_vecNote;
    GUtConfiguration& file = m_bEditDefaultNote ? g_pCommonData->m_GPSDefaultNote : g_pCommonData->m_GPSNote;
    for (auto it = vec.begin(); it != vec.end(); ++it)
    {
        TCtGPSNote* p = *it;
        if (static_cast<GUiObject*>(p->m_pMark) != pView)
            continue;
        // The tip is read for the label before RemoveTip takes it away.
        const GUtString* pTip = GetTip(p->m_pMark);
        file.RemoveLabel(_Label(p->m_iQuadrant, pTip ? *pTip : GUtString()));
        file.Save();
        RemoveTip(p->m_pMark);
        delete p;
        // The erase makes the iterator invalid, so the function has to leave the loop right after
        // it.
        vec.erase(it);
        return;
    }
}

void TCtUiGPSMap::_MoveNotePositionINGPS(int iHalfWidth, int iHalfHeight)
{
    if (!IsVisible())
        return;
    TCtPlayer* pMe = _Me();
    if (!pMe)
    {
        debug_out.DisplayMsg(1, 1, kTitle, "_MoveNotePositionINGPS() Can't find Me");
        return;
    }
    // Quest marks depend on the same view and are moved along with the notes.
    PlaceQuestMarks();
    const int q = TCtGetQuadrant(pMe->Position()[0], pMe->Position()[1]);
    for (std::vector<TCtGPSNote*>* pVec : {&m_vecNote, &m_vecDefaultNote})
        for (TCtGPSNote* p : *pVec)
        {
            // A note of another quarter would land on the wrong picture, so it is hidden whatever
            // its position.
            BOOL bShow = p->m_iQuadrant == q;
            if (bShow && m_iZoom == 0)
                p->m_pMark->MoveTo(static_cast<int>(p->m_iX * m_fScaleX), static_cast<int>(p->m_iY * m_fScaleY));
            else if (bShow)
            {
                // Zoomed in, the distance to the own player's map point decides. With a half width
                // of 85 and the player at 128, a note at 200 is 72 away and shown, one at 220 is
                // 92 away and hidden. The mark's height is taken off the vertical limit.
                bShow = std::fabs(p->m_iX - m_fMyMapX) < iHalfWidth &&
                        std::fabs(p->m_iY - m_fMyMapY) < iHalfHeight - p->m_pMark->Height();
                if (bShow)
                    _PlaceMark(p->m_pMark, p->m_iX, p->m_iY);
            }
            p->m_pMark->Visible(bShow, TRUE);
        }
}

// Quest marks.

// A new quest mark stays hidden until it is placed.
void TCtUiGPSMap::_NewQuestMark(int iID, float fX, float fY, int iType, BOOL bImage)
{
    QuestMark m;
    m.fX = fX;
    m.fY = fY;
    m.iType = iType;
    m.pView = new GUiView(0, 0, 10, 10, this);
    if (bImage)
        m.pView->SetImage(GUtString("quest") + Decimal(iType));
    m.pView->SetLayerOffset(GetLayerOffset() + 2);
    m.pView->Create();
    m.pView->Visible(FALSE, TRUE);
    // This overwrites an existing entry and would lose its view, so both callers look the id up
    // first.
    m_mapQuestMark[iID] = m;
}

void TCtUiGPSMap::SetQuestMark(int iID, float fX, float fY, int iType)
{
    auto it = m_mapQuestMark.find(iID);
    if (it == m_mapQuestMark.end())
    {
        // The new mark has no picture yet and is not placed; PlaceQuestMarks gives it both at the
        // next update of the own player.
        _NewQuestMark(iID, fX, fY, iType, FALSE);
        return;
    }
    it->second.fX = fX;
    it->second.fY = fY;
    // The picture is loaded again only if the type differs; the position is taken over in any
    // case.
    if (it->second.iType != iType)
    {
        it->second.iType = iType;
        it->second.pView->SetImage(GUtString("quest") + Decimal(iType));
    }
    PlaceQuestMark(iID);
}

void TCtUiGPSMap::SetQuestMarkType(int iID, int iType)
{
    auto it = m_mapQuestMark.find(iID);
    if (it == m_mapQuestMark.end())
    {
        // The position is not known yet and starts at 0, 0; SetQuestMark fills it in later under
        // the same id.
        _NewQuestMark(iID, 0.0f, 0.0f, iType, TRUE);
        return;
    }
    it->second.iType = iType;
    it->second.pView->SetImage(GUtString("quest") + Decimal(iType));
    PlaceQuestMark(iID);
}

void TCtUiGPSMap::RemoveQuestMark(int iID)
{
    auto it = m_mapQuestMark.find(iID);
    if (it == m_mapQuestMark.end())
        return;
    // The map holds plain pointers, so the view is deleted before the entry that leads to it is
    // erased.
    delete it->second.pView;
    m_mapQuestMark.erase(it);
}

void TCtUiGPSMap::ClearQuestMarks()
{
    for (auto& [id, m] : m_mapQuestMark)
        delete m.pView;
    m_mapQuestMark.clear();
}

void TCtUiGPSMap::PlaceQuestMark(int iID)
{
    auto it = m_mapQuestMark.find(iID);
    if (it == m_mapQuestMark.end())
        return;
    QuestMark& m = it->second;
    // The mark is hidden first, so each return below leaves it hidden and only a place within the
    // view shows it again.
    m.pView->Visible(FALSE, TRUE);
    TCtPlayer* pMe = _Me();
    if (!pMe || !m_pMapView || !m_pMapView->IsVisible() || !m_pQuadrantRect)
        return;
    // WorldToMap measures within the mark's own quarter, which fits the picture only if the player
    // is in that quarter too.
    if (TCtGetQuadrant(m.fX, m.fY) != TCtGetQuadrant(pMe->Position()[0], pMe->Position()[1]))
        return;
    float mx, my;
    WorldToMap(mx, my, m.fX, m.fY);
    if (m_iZoom == 0)
    {
        const int x = static_cast<int>((m_iOffsetX + mx) * m_fScaleX - 4);
        const int y = static_cast<int>((m_iOffsetY + my) * m_fScaleY - 4);
        m.pView->MoveTo(x, y);
        // At level 0 the window itself is the limit, and a mark whose corner falls on its left or
        // top edge stays hidden.
        if (x > 0 && y > 0 && x < Width() && y < Height())
            m.pView->Visible(TRUE, TRUE);
    }
    else if (s_iViewLeft < mx && mx < s_iViewRight && s_iViewTop < my && my < s_iViewBottom)
    {
        // Half the view's size is taken off so that its middle sits on the point: a view 10 wide
        // whose point is at 45 starts at 40.
        m.pView->MoveTo(static_cast<int>((mx - s_iViewLeft) * m_fScaleX - m.pView->Width() / 2),
                        static_cast<int>((my - s_iViewTop) * m_fScaleY - m.pView->Height() / 2));
        m.pView->Visible(TRUE, TRUE);
    }
}

void TCtUiGPSMap::PlaceQuestMarks()
{
    for (auto& [id, m] : m_mapQuestMark)
    {
        // Marks made by SetQuestMark have no picture until this line sets it. PlaceQuestMark
        // neither adds nor removes entries, so the loop may call it while walking through the map.
        m.pView->SetImage(GUtString("quest") + Decimal(m.iType));
        PlaceQuestMark(id);
    }
}
