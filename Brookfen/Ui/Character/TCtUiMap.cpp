/*
 * Builds the big map window once, then moves, shows and hides its views as the player scrolls,
 * clicks or hovers. _MarkOffset turns a world position into a pixel offset inside a cell, and
 * _PlaceMark turns cell and offset into window pixels for the view in use. These steps share the
 * view flag, the top left cell of the detail view and the own cell. SetViewOrigin must therefore
 * run before UpdateCellImages and the mark refresh, and UpdateOwnMark before UpdateGroupMarks,
 * which draws with the own cell.
 */
#include "Brookfen/Ui/Character/TCtUiMap.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Data/TSnSceneFNTable.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Social/TCtGroupSystem.h"
#include "Brookfen/Social/TGpGroupInfo.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Hud/TCtUiGPSMap.h"
#include "Brookfen/Ui/TCtUiNumbers.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

#include <climits>

namespace
{
const GUiColor kPurple(255, 0, 255);
// The last origin that still leaves three cells to show: 13, for cells 13, 14 and 15.
const int kLastOrigin = TCtUiMap::kGridCells - 3;

// The column comes first in the image name: column 4, row 7 gives "bigmap4-7".
GUtString CellImage(int iColumn, int iRow)
{
    GUtString s;
    s.Printf("bigmap%d-%d", iColumn, iRow);
    return s;
}

void SetFrames(GUiTouch* p)
{
    p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 2, 0.0f);
    p->SetImageSequence(GUiObject_ST_L_MOUSE_DOWN, 0, 2, 0.0f);
}
} // namespace

TCtUiMap::TCtUiMap(GUiView* pParent)
    : TCtUiBase((g_iResolutionX - MAP_WIDTH) / 2, (g_iResolutionY - MAP_HEIGHT) / 2, MAP_WIDTH, MAP_HEIGHT,
                GUtString("bigmap_layer02"), kPurple, TRUE, TRUE, pParent, FALSE)
{
    CanBeCloseByESC(true);
    Layer(48);
    WindowMovable(TRUE);
    SetDragArea(GUiRect(0, 0, MAP_WIDTH, 20));
    const int L = Layer();

    GUiFont labelFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor(255, 255, 255), GUiColor(255, 255, 255), FALSE,
                      FALSE);
    labelFont.NameEnglish("times new roman");
    const GUiFont titleFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor(15, 15, 15), GUiColor(255, 255, 255), FALSE,
                            FALSE);
    const GUiFont buttonFont(g_sStandardFont1, 13, 13, 0, 0, GUiColor(255, 255, 255), GUiColor(255, 255, 255),
                             FALSE, FALSE);
    auto view = [&](int x, int y, int w, int h, const GUtString& sImage, int iLayer)
    {
        auto* p = new GUiView(x, y, w, h, this);
        p->SetImage(sImage);
        p->SetImageColorKey(kPurple, TRUE);
        // A negative layer leaves the view's layer offset unset, as for the background.
        if (iLayer >= 0)
            p->SetLayerOffset(iLayer);
        return p;
    };
    auto text = [&](int x, int y, int w, int h, const GUtString& s, const GUiFont& font, int iLayer)
    {
        auto* p = new GUiText(x, y, w, h, this, s, GUiText::ALIGN_LEFT, font, FALSE);
        p->BackgroundColor(kPurple);
        p->SetImageColorKey(kPurple, TRUE);
        p->SetLayerOffset(iLayer);
        return p;
    };
    auto touch = [&](int x, int y, int w, int h, const GUtString& sCaption, const char* pImage, int iLayer)
    {
        auto* p = new GUiTouch(x, y, w, h, this, sCaption, GUiText::ALIGN_CENTER);
        p->SetImage(pImage);
        p->SetImageColorKey(kPurple, TRUE);
        SetFrames(p);
        p->SetLayerOffset(iLayer);
        return p;
    };

    m_pBackground = view(0, 0, MAP_WIDTH, MAP_HEIGHT, GUtString("bigmap_layer01"), -1);
    m_pTitle = text(20, 3, 100, 16, GameString(1157, "Big Map"), titleFont, L + 1);
    m_pCloseButton = touch(MAP_WIDTH - 38, 2, 16, 16, GUtString(), "uicmcl00", L + 1);
    // The cells are stored column by column: i is the column and j the row, so m_pCell[5] is
    // column 1, row 2, at (194, 380). UpdateCellImages relies on the same order.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m_pCell[3 * i + j] = view(MAP_FRAME_OFFSET_X + MAP_GRID_SIZE * i, MAP_FRAME_OFFSET_Y + MAP_GRID_SIZE * j,
                                      MAP_GRID_SIZE, MAP_GRID_SIZE, CellImage(i, j), L + 1);
    // The world picture starts at the same corner as the cells. Its 544 pixels are 16 cells of 34,
    // which is what lets the hover and click code find a cell by dividing by kWorldCell.
    m_pWorldMap = view(MAP_FRAME_OFFSET_X, MAP_FRAME_OFFSET_Y, MAP_BIGMAP_SIZE, MAP_BIGMAP_SIZE,
                       GUtString("wold_bigmap00"), L + 1);
    m_pWorldMap->Visible(FALSE, TRUE);
    m_pSelectLayer = view(440, 529, 116, 30, GUtString("bigmap_select_layer"), L + 2);
    m_pLegend[0] = text(465, 540, 100, 16, GameString(1158, "Player"), labelFont, L + 2);
    m_pLegend[1] = text(515, 540, 100, 16, GameString(1159, "Partner"), labelFont, L + 2);
    m_pLegendIcon[0] = view(453, 539, MAP_NOTE_SIZE_WIDTH, MAP_NOTE_SIZE_HEIGHT, GUtString("bu_map_iconr"), L + 3);
    m_pLegendIcon[1] = view(503, 539, MAP_NOTE_SIZE_WIDTH, MAP_NOTE_SIZE_HEIGHT, GUtString("bu_map_iconb"), L + 3);
    m_pGridLine = view(MAP_FRAME_OFFSET_X, MAP_FRAME_OFFSET_Y, MAP_BIGMAP_SIZE, MAP_BIGMAP_SIZE,
                       GUtString("bigmap_gridline"), L + 3);
    m_pGridLine->Enable(FALSE, FALSE);
    m_pWorldButton =
        touch(455, 40, 94, 27, GameString(1161, "Switch to world wap mode"), "bu_long_01", L + 3);
    m_pWorldButton->BackgroundColor(kPurple);
    m_pWorldButton->Font(buttonFont);
    m_pWorldButton->BorderHeight(8);
    m_pOwnMark = view(0, 0, MAP_NOTE_SIZE_WIDTH, MAP_NOTE_SIZE_HEIGHT, GUtString("bu_map_iconr"), L + 3);
    // The middle of the map area (12 + 272, 16 + 272), a starting place until the first refresh
    // moves the mark.
    m_pOwnMark->MoveTo(284, 288);
    AddTip(m_pOwnMark, g_pCommonData ? g_pCommonData->m_sName : GUtString());
    for (GUiView*& p : m_pGroupMark)
    {
        p = view(0, 0, MAP_NOTE_SIZE_WIDTH, MAP_NOTE_SIZE_HEIGHT, GUtString("bu_map_iconb"), L + 3);
        p->MoveTo(284, 288);
    }
    m_pAreaName = text(0, 0, 80, 14, GUtString(), buttonFont, L + 2);
    m_pAreaName->BackgroundColor(GUiColor(0, 0, 0));
    m_pAreaName->SetOpaque(0.7f);
    m_pAreaName->Visible(FALSE, TRUE);
    m_pAreaName->Enable(FALSE, FALSE);
    m_pMouseFrame = view(0, 0, 36, 36, GUtString("bigmap_mouse"), L + 3);
    m_pMouseFrame->SetOpaque(0.4f);
    m_pMouseFrame->Visible(FALSE, TRUE);
    // The frame and the area name lie above the world picture, while WidgetChanged reacts to mouse
    // moves on the picture itself. They are disabled so that they don't take the mouse from it.
    m_pMouseFrame->Enable(FALSE, FALSE);
    static const int kArrowPos[4][2] = {{268, 19}, {268, 523}, {13, 266}, {519, 266}};
    static const char* const kArrowImage[4] = {"bu_mapup_01", "bu_mapdown_01", "bu_mapleft_01", "bu_mapright_01"};
    for (int i = 0; i < 4; ++i)
        m_pArrow[i] = touch(kArrowPos[i][0], kArrowPos[i][1], 36, 36, GUtString(), kArrowImage[i], L + 4);

    LayerSort();
    Create();
    Visible(FALSE, TRUE);
}

TCtUiMap::~TCtUiMap()
{
    // The tips are removed while the marks they belong to still exist; the marks are deleted
    // below.
    RemoveTip(m_pOwnMark);
    for (GUiView* p : m_pGroupMark)
        RemoveTip(p);
    auto drop = [](auto*& p)
    {
        delete p;
        p = nullptr;
    };
    drop(m_pOwnMark);
    for (GUiView*& p : m_pGroupMark)
        drop(p);
    for (GUiView*& p : m_pCell)
        drop(p);
    for (int i = 0; i < 2; ++i)
    {
        drop(m_pLegend[i]);
        drop(m_pLegendIcon[i]);
    }
    for (GUiTouch*& p : m_pArrow)
        drop(p);
    drop(m_pBackground);
    drop(m_pGridLine);
    drop(m_pSelectLayer);
    drop(m_pWorldMap);
    drop(m_pTitle);
    drop(m_pMouseFrame);
    drop(m_pAreaName);
    drop(m_pWorldButton);
    drop(m_pCloseButton);
}

// The row is looked up on each call and not kept, so a change of m_iRegionID takes effect at the
// next refresh. Null without common data, so callers test the result.
TSnSceneFNTableEntry* TCtUiMap::_SceneRow()
{
    return g_pCommonData ? g_pCommonData->GetSceneFNEntry(g_pCommonData->m_iRegionID) : nullptr;
}

TCtPlayer* TCtUiMap::_Me()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

// Keeps the 3 x 3 window inside the grid: -1 becomes 0 and 14 becomes 13. It just stores the
// origin; the caller has to update the cell images and marks afterwards.
void TCtUiMap::SetViewOrigin(int iColumn, int iRow)
{
    auto clamp = [](int i) { return i < 0 ? 0 : (i + 3 > kGridCells ? kLastOrigin : i); };
    m_iViewColumn = clamp(iColumn);
    m_iViewRow = clamp(iRow);
}

// Takes the indices as given, without clamping. Callers here pass m_iViewColumn and m_iViewRow
// after SetViewOrigin has limited them, so the image names stay within 0 to 15.
void TCtUiMap::UpdateCellImages(int iColumn, int iRow)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m_pCell[3 * i + j]->SetImage(CellImage(iColumn + i, iRow + j));
}

bool TCtUiMap::WorldToCell(float& fOX, float& fOY, float fX, float fY, bool bSetOwnCell)
{
    TSnSceneFNTableEntry* pRow = _SceneRow();
    if (!pRow)
        return false;
    const int q = TCtGetQuadrant(fX, fY);
    if (bSetOwnCell)
    {
        // The own cell is stored before the rectangle is tested, so it changes even when the
        // method then returns false.
        m_iOwnColumn = pRow->GetMapCellX(q);
        m_iOwnRow = pRow->GetMapCellY(q);
    }
    // Four numbers per quarter: left, top, width and height. World y grows upwards and picture y
    // downwards, hence the swapped subtraction for fOY. With {0, 1000, 1000, 1000} the point (500,
    // 750) gives the offsets 91 and 45.5.
    const int* r = pRow->GetQuadrantRects() + 4 * q;
    // A quarter of no size maps nothing; the mark stays where it was.
    if (r[2] == 0 || r[3] == 0)
        return false;
    fOX = (fX - static_cast<float>(r[0])) / static_cast<float>(r[2]) * MAP_GRID_SIZE;
    fOY = (static_cast<float>(r[1]) - fY) / static_cast<float>(r[3]) * MAP_GRID_SIZE;
    return true;
}

void TCtUiMap::_PlaceMark(GUiView* pMark, int iColumn, int iRow, float fOX, float fOY)
{
    float fX, fY;
    if (m_bWorldView)
    {
        // The offset is in detail-view pixels, so it is first made a fraction of a cell. Column 5
        // with offset 91 gives 12 + 5.5 * 34 = 199.
        fX = MAP_FRAME_OFFSET_X + (static_cast<float>(iColumn) + fOX / MAP_GRID_SIZE) * kWorldCell;
        fY = MAP_FRAME_OFFSET_Y + (static_cast<float>(iRow) + fOY / MAP_GRID_SIZE) * kWorldCell;
    }
    else
    {
        if (iColumn < m_iViewColumn || iColumn > m_iViewColumn + 2 || iRow < m_iViewRow || iRow > m_iViewRow + 2)
        {
            pMark->Visible(FALSE, TRUE);
            return;
        }
        // Here a cell has its full size and the offset is added as it is. Column 5 with offset 91
        // and a view starting at column 4 gives 12 + 182 + 91 = 285.
        fX = static_cast<float>(MAP_FRAME_OFFSET_X + (iColumn - m_iViewColumn) * MAP_GRID_SIZE) + fOX;
        fY = static_cast<float>(MAP_FRAME_OFFSET_Y + (iRow - m_iViewRow) * MAP_GRID_SIZE) + fOY;
    }
    int iX = 0, iY = 0;
    // A place that is not finite or lies past the int range hides the mark.
    if (!TCtUiNumbers::TruncToInt(fX - 5.0f, INT_MIN, INT_MAX, iX) ||
        !TCtUiNumbers::TruncToInt(fY - 5.0f, INT_MIN, INT_MAX, iY))
    {
        pMark->Visible(FALSE, TRUE);
        return;
    }
    pMark->Visible(TRUE, TRUE);
    pMark->MoveTo(iX, iY);
}

bool TCtUiMap::_MarkOffset(TSnSceneFNTableEntry& row, float fX, float fY, bool bOwn, float& fOX, float& fOY)
{
    if (!row.HasFixedMapMark())
        return WorldToCell(fOX, fOY, fX, fY, bOwn);
    const int q = TCtGetQuadrant(fX, fY);
    m_iOwnColumn = row.GetMapCellX(q);
    m_iOwnRow = row.GetMapCellY(q);
    // A fixed mark is already given in cell pixels, so no quarter rectangle is needed and this
    // branch can't fail.
    fOX = static_cast<float>(row.GetFixedMapMarkX());
    fOY = static_cast<float>(row.GetFixedMapMarkY());
    return true;
}

void TCtUiMap::UpdateOwnMark()
{
    TSnSceneFNTableEntry* pRow = _SceneRow();
    TCtPlayer* pMe = _Me();
    if (!pRow || !pMe)
        return;
    float fOX = 0.0f, fOY = 0.0f;
    if (!_MarkOffset(*pRow, pMe->Position()[0], pMe->Position()[1], true, fOX, fOY))
        return;
    // A quarter that is not on the big map has no place for the mark.
    if (m_iOwnColumn < 0 || m_iOwnRow < 0)
    {
        m_pOwnMark->Visible(FALSE, TRUE);
        return;
    }
    _PlaceMark(m_pOwnMark, m_iOwnColumn, m_iOwnRow, fOX, fOY);
}

// Marks members who stand in the same quarter as the player. It reads the own cell, so
// UpdateOwnMark has to run first, as in RefreshMarks. Without a player, a group or its data it
// returns early and leaves the marks as they are.
void TCtUiMap::UpdateGroupMarks()
{
    TCtPlayer* pMe = _Me();
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtGroupSystem* pGroups = pStage ? pStage->GetGroupSystem() : nullptr;
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    TGpGroupInfo info;
    if (!pMe || pMe->GetGroup() == 0 || !pGroups || !pGroups->GetGroupInfo(pMe->GetGroup(), info))
        return;
    float afOwn[3];
    // The qualified call takes TPrPlayer's own GetPosition, whatever a derived class overrides.
    // The members' positions are read the same way, so the quarters compared below come from the
    // same source.
    pMe->TPrPlayer::GetPosition(afOwn[0], afOwn[1], afOwn[2]);
    const int q0 = TCtGetQuadrant(afOwn[0], afOwn[1]);
    for (int i = 0; i < kGroupMarks; ++i)
    {
        // Hidden first, so that each continue below leaves the slot hidden: the player's own
        // entry, a member who isn't found and one in another quarter.
        m_pGroupMark[i]->Visible(FALSE, TRUE);
        const unsigned int uOID = info.m_auMemberID[i];
        if (uOID == static_cast<unsigned int>(pMe->GetOID()))
            continue;
        // The tip is replaced when the slot's name changes, not on every refresh. The stored names
        // start empty, so a slot whose name is empty gets no tip.
        if (info.m_asMemberName[i] != m_sMemberName[i])
        {
            m_sMemberName[i] = info.m_asMemberName[i];
            RemoveTip(m_pGroupMark[i]);
            AddTip(m_pGroupMark[i], m_sMemberName[i]);
        }
        TCtPlayer* pMember = pPlayers ? pPlayers->GetPlayer(static_cast<int>(uOID)) : nullptr;
        if (!pMember)
            continue;
        float af[3];
        pMember->TPrPlayer::GetPosition(af[0], af[1], af[2]);
        if (TCtGetQuadrant(af[0], af[1]) != q0)
            continue;
        // PlaceGroupMark may hide the mark again when its cell lies outside the detail view.
        m_pGroupMark[i]->Visible(TRUE, TRUE);
        PlaceGroupMark(i, static_cast<int>(af[0]), static_cast<int>(af[1]));
    }
}

void TCtUiMap::PlaceGroupMark(int iSlot, int iX, int iY)
{
    TSnSceneFNTableEntry* pRow = _SceneRow();
    if (!pRow || iSlot < 0 || iSlot >= kGroupMarks)
        return;
    float fOX = 0.0f, fOY = 0.0f;
    // Passing false keeps WorldToCell from changing the own cell, which belongs to the player and
    // is used for the other slots too.
    if (!_MarkOffset(*pRow, static_cast<float>(iX), static_cast<float>(iY), false, fOX, fOY))
    {
        m_pGroupMark[iSlot]->Visible(FALSE, TRUE);
        return;
    }
    // Only members in the own quarter are placed, so the own cell is theirs.
    _PlaceMark(m_pGroupMark[iSlot], m_iOwnColumn, m_iOwnRow, fOX, fOY);
}

// The order matters: the own mark sets the own cell that the group marks are drawn with.
void TCtUiMap::RefreshMarks()
{
    UpdateOwnMark();
    UpdateGroupMarks();
}

// Applies the view to the child views and then places the marks for it. The arrows, grid lines,
// cells and world button belong to the detail view. The origin must be set before switching to
// that view, because the refresh at the end uses it.
void TCtUiMap::SetWorldView(bool bOn)
{
    m_bWorldView = bOn;
    const BOOL bDetail = bOn ? FALSE : TRUE;
    m_pWorldButton->Visible(bDetail, TRUE);
    for (GUiTouch* p : m_pArrow)
        p->Visible(bDetail, TRUE);
    m_pGridLine->Visible(bDetail, TRUE);
    for (GUiView* p : m_pCell)
        p->Visible(bDetail, TRUE);
    if (bOn)
        m_pWorldMap->Visible(TRUE, TRUE);
    else
    {
        m_pWorldMap->Visible(FALSE, TRUE);
        m_pMouseFrame->Visible(FALSE, TRUE);
        m_pAreaName->Visible(FALSE, TRUE);
    }
    // UpdateGroupMarks can return before it touches the marks, so they are hidden here to keep
    // none at a place from the previous view.
    for (GUiView* p : m_pGroupMark)
        p->Visible(FALSE, TRUE);
    RefreshMarks();
}

// At an edge the clamp keeps the origin, so the same images and marks are simply set again.
void TCtUiMap::_ScrollBy(int iColumns, int iRows)
{
    SetViewOrigin(m_iViewColumn + iColumns, m_iViewRow + iRows);
    UpdateCellImages(m_iViewColumn, m_iViewRow);
    RefreshMarks();
}

void TCtUiMap::ScrollUp()
{
    _ScrollBy(0, -1);
}

void TCtUiMap::ScrollDown()
{
    _ScrollBy(0, 1);
}

void TCtUiMap::ScrollLeft()
{
    _ScrollBy(-1, 0);
}

void TCtUiMap::ScrollRight()
{
    _ScrollBy(1, 0);
}

void TCtUiMap::CentreOnOwnPosition()
{
    TSnSceneFNTableEntry* pRow = _SceneRow();
    TCtPlayer* pMe = _Me();
    if (!pRow || !pMe)
        return;
    // The world view is the fallback: it stays chosen when the player's quarter has no cell on the
    // big map (-1). This method changes the flag but doesn't show or hide the map views, so
    // SetWorldView has to follow, as in OnUiOpen.
    m_bWorldView = true;
    m_pOwnMark->Visible(FALSE, TRUE);
    const int q = TCtGetQuadrant(pMe->Position()[0], pMe->Position()[1]);
    const int iColumn = pRow->GetMapCellX(q), iRow = pRow->GetMapCellY(q);
    if (iColumn == -1 || iRow == -1)
        return;
    m_bWorldView = false;
    m_pOwnMark->Visible(TRUE, TRUE);
    m_iOwnColumn = iColumn;
    m_iOwnRow = iRow;
    // One less than the own cell puts it in the middle: column 9 shows 8 to 10. At an edge the
    // clamp moves it off centre, so column 0 shows 0 to 2.
    SetViewOrigin(m_iOwnColumn - 1, m_iOwnRow - 1);
    UpdateCellImages(m_iViewColumn, m_iViewRow);
}

// Searches the quarters of each scene row in table order and stops at the first one on the cell,
// so if two share a cell the earlier row gives the name. sName is left unchanged when nothing
// matches.
bool TCtUiMap::FindAreaName(int iColumn, int iRow, GUtString& sName)
{
    if (!g_pCommonData)
        return false;
    TSnSceneFNTable& rows = g_pCommonData->m_SceneFNTable;
    for (GUtTableEntry* pEntry = rows.GetFirstEntry(); pEntry; pEntry = rows.GetNextEntry())
    {
        auto* pRow = static_cast<TSnSceneFNTableEntry*>(pEntry);
        for (int q = 0; q < TSnSceneFNTableEntry::AREA_COUNT; ++q)
            if (pRow->GetMapCellX(q) == iColumn && pRow->GetMapCellY(q) == iRow)
            {
                pRow->GetSceneName(sName, q);
                return true;
            }
    }
    return false;
}

int TCtUiMap::WidgetChanged(GUiWidget* pWidget)
{
    if (!TCtGameStage::GameStage())
        return 0;
    const GUiEvent* pEvent = pWidget ? pWidget->ChangedEvent() : nullptr;
    // Mouse moves over the world picture are handled here; any other change goes to the base
    // class.
    if (dynamic_cast<GUiView*>(pWidget) != m_pWorldMap || !pEvent || pEvent->EventID() != GUIEVENT_MOUSE_MOVE)
        return TCtUiBase::WidgetChanged(pWidget);
    const GUiPoint mouse = GUiSystem::LastMousePosition();
    const GUiPoint window = GPosition();
    // Screen position to cell: with the mouse at x 250 and the window at x 100, (250 - 100 - 12) /
    // 34 gives column 4.
    const int c = (mouse.X() - window.X() - MAP_FRAME_OFFSET_X) / kWorldCell;
    const int r = (mouse.Y() - window.Y() - MAP_FRAME_OFFSET_Y) / kWorldCell;
    GUtString sName;
    if (!FindAreaName(c, r, sName))
    {
        m_pMouseFrame->Visible(FALSE, TRUE);
        m_pAreaName->Visible(FALSE, TRUE);
        return 1;
    }
    m_pMouseFrame->MoveTo(c * kWorldCell + MAP_FRAME_OFFSET_X, r * kWorldCell + MAP_FRAME_OFFSET_Y);
    m_pMouseFrame->Visible(TRUE, TRUE);
    const int iWidth = GUiSystem::StringWidth(sName);
    m_pAreaName->SetSize(iWidth, m_pAreaName->Height());
    m_pAreaName->Text(sName);
    // Centres the name over the 36-pixel frame: a name 60 wide starts 12 pixels left of it. The
    // row offset of 4 instead of 16 lifts it 12 pixels above the frame.
    m_pAreaName->MoveTo(c * kWorldCell + MAP_FRAME_OFFSET_X - (iWidth - 36) / 2, r * kWorldCell + 4);
    m_pAreaName->Visible(TRUE, TRUE);
    return 1;
}

int TCtUiMap::OnLClick(GUiObject* pChild)
{
    // In the world view the own mark lies over the picture, so a click on it counts as a click on
    // the map beneath.
    if (pChild && (pChild == m_pWorldMap || (pChild == m_pOwnMark && m_bWorldView)))
    {
        const GUiPoint mouse = GUiSystem::LastMousePosition();
        const GUiPoint window = GPosition();
        // The clicked cell becomes the middle of the detail view: a click in column 5 gives origin
        // 4. Origin and images are set before SetWorldView, which places the marks from them.
        const int c = (mouse.X() - window.X() - MAP_FRAME_OFFSET_X) / kWorldCell - 1;
        const int r = (mouse.Y() - window.Y() - MAP_FRAME_OFFSET_Y) / kWorldCell - 1;
        SetViewOrigin(c, r);
        UpdateCellImages(m_iViewColumn, m_iViewRow);
        SetWorldView(false);
        return 1;
    }
    if (!pChild)
        return 0;
    if (pChild == m_pArrow[0])
        ScrollUp();
    else if (pChild == m_pArrow[1])
        ScrollDown();
    else if (pChild == m_pArrow[2])
        ScrollLeft();
    else if (pChild == m_pArrow[3])
        ScrollRight();
    else if (pChild == m_pWorldButton)
        SetWorldView(true);
    else if (pChild == m_pCloseButton)
        CloseUi();
    else
        return 0;
    return 1;
}

int TCtUiMap::OnRClick(GUiObject*)
{
    SetWorldView(true);
    return 1;
}

// Returning 1 reports the double click as handled, with nothing further to do.
int TCtUiMap::OnRDBClick(const GUiObject*)
{
    return 1;
}

int TCtUiMap::OnKeyDown(BYTE uKey)
{
    // The keys are left alone while a control has the focus, and in the world view, where the
    // whole map is visible and nothing scrolls.
    if (GUiSystem::Focus() || m_bWorldView)
        return 0;
    // Windows virtual key codes: 37 to 40 are left, up, right and down.
    switch (uKey)
    {
    case 38:
        ScrollUp();
        return 1;
    case 40:
        ScrollDown();
        return 1;
    case 37:
        ScrollLeft();
        return 1;
    case 39:
        ScrollRight();
        return 1;
    default:
        return 0;
    }
}

void TCtUiMap::OnUiOpen()
{
    Visible(TRUE, TRUE);
    // The hover shows these again over a named cell.
    m_pMouseFrame->Visible(FALSE, TRUE);
    m_pAreaName->Visible(FALSE, TRUE);
    // Chooses the view and origin first; SetWorldView then applies that choice to the child views
    // and refreshes the marks.
    CentreOnOwnPosition();
    SetWorldView(m_bWorldView);
}

// The child views are kept until the destructor, so the next open shows the same ones again.
void TCtUiMap::OnUiClose()
{
    Visible(FALSE, TRUE);
}
