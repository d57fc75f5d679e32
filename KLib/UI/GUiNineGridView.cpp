/*
 * Draws a rectangle from nine child views, cut by two points that mark the centre's top-left and
 * bottom-right corners, so that the corners keep their size while the borders and the centre
 * stretch. The constructors that take image names pass them in part order to _BuildParts, which
 * creates the parts and records where each one began. ResizeX and ResizeY work from the size given
 * at construction and from those recorded positions. Visibility, layer and opacity are handed on
 * to each part that exists.
 */
#include "KLib/UI/GUiNineGridView.h"

#include "KLib/Utility/GUtLog.h"

#include <string>

GUiNineGridView::GUiNineGridView(int iX, int iY, int iW, int iH, GUiView* pParent)
    : GUiView(iX, iY, iW, iH, pParent), m_iBaseHeight(iH), m_iBaseWidth(iW)
{
}

GUiNineGridView::GUiNineGridView(int iX, int iY, int iW, int iH, GUiView* pParent, int iTLX, int iTLY,
                                 int iBRX, int iBRY, const char* pCenter, const char* pCornerTL,
                                 const char* pCornerTR, const char* pCornerBL, const char* pCornerBR,
                                 const char* pBorderT, const char* pBorderR, const char* pBorderB,
                                 const char* pBorderL)
    : GUiView(iX, iY, iW, iH, pParent), _corner_TL_X(iTLX), _corner_TL_Y(iTLY), _corner_BR_X(iBRX),
      _corner_BR_Y(iBRY), m_iBaseHeight(iH), m_iBaseWidth(iW)
{
    const char* apNames[PART_COUNT] = {pCornerTL, pCornerTR, pCornerBL, pCornerBR, pBorderT,
                                       pBorderR,  pBorderB,  pBorderL,  pCenter};
    _BuildParts(apNames);
}

GUiNineGridView::GUiNineGridView(int iX, int iY, int iW, int iH, GUiView* pParent, int iTLX, int iTLY,
                                 int iBRX, int iBRY, const char* pBaseName)
    : GUiView(iX, iY, iW, iH, pParent), _corner_TL_X(iTLX), _corner_TL_Y(iTLY), _corner_BR_X(iBRX),
      _corner_BR_Y(iBRY), m_iBaseHeight(iH), m_iBaseWidth(iW)
{
    static const char* const kSuffix[PART_COUNT] = {"_cornerTL", "_cornerTR", "_cornerBL",
                                                    "_cornerBR", "_borderT",  "_borderR",
                                                    "_borderB",  "_borderL",  "_center"};
    std::string base = pBaseName ? pBaseName : "";
    std::string asNames[PART_COUNT];
    const char* apNames[PART_COUNT];
    for (int i = 0; i < PART_COUNT; ++i)
    {
        // The pointers in apNames lead into asNames, so these strings must stay unchanged until
        // _BuildParts returns. A base name of box gives box_cornerTL for part 0.
        asNames[i] = base + kSuffix[i];
        apNames[i] = asNames[i].c_str();
    }
    _BuildParts(apNames);
}

void GUiNineGridView::_BuildParts(const char* const apNames[PART_COUNT])
{
    int w = Width(), h = Height();
    m_iCenterWidth = _corner_BR_X - _corner_TL_X;
    m_iCenterHeight = _corner_BR_Y - _corner_TL_Y;
    // The rows must keep the order of the name arrays: corners, borders, centre. For a 100 by 60
    // view with points (10, 8) and (90, 50), the centre is 80 by 42 at (10, 8) and the
    // bottom-right corner is 10 by 10 at (90, 50).
    const int aGeom[PART_COUNT][4] = {
        {0, 0, _corner_TL_X, _corner_TL_Y},
        {_corner_BR_X, 0, w - _corner_BR_X, _corner_TL_Y},
        {0, _corner_BR_Y, _corner_TL_X, h - _corner_BR_Y},
        {_corner_BR_X, _corner_BR_Y, w - _corner_BR_X, h - _corner_BR_Y},
        {_corner_TL_X, 0, m_iCenterWidth, _corner_TL_Y},
        {_corner_BR_X, _corner_TL_Y, w - _corner_BR_X, m_iCenterHeight},
        {_corner_TL_X, _corner_BR_Y, m_iCenterWidth, h - _corner_BR_Y},
        {0, _corner_TL_Y, _corner_TL_X, m_iCenterHeight},
        {_corner_TL_X, _corner_TL_Y, m_iCenterWidth, m_iCenterHeight},
    };
    for (int i = 0; i < PART_COUNT; ++i)
    {
        GUiView* p = new GUiView(aGeom[i][0], aGeom[i][1], aGeom[i][2], aGeom[i][3], this);
        p->SetImage(apNames[i] ? apNames[i] : "", 0, FALSE);
        p->SetImageColorKey(GUiColor(255, 0, 255), TRUE);
        m_apParts[i] = p;
        m_aPartPos[i] = GUiPoint(aGeom[i][0], aGeom[i][1]);
    }
}

GUiNineGridView::~GUiNineGridView()
{
    for (GUiView*& p : m_apParts)
    {
        // This runs before GUiView's own destructor, so the parts go while their parent still
        // exists.
        delete p;
        p = nullptr;
    }
}

BOOL GUiNineGridView::_HasAllParts() const
{
    for (GUiView* p : m_apParts)
        if (!p)
            return FALSE;
    return TRUE;
}

void GUiNineGridView::Visible(BOOL bShow, BOOL bFlag)
{
    for (int i = 0; i < PART_COUNT; ++i)
        if (m_apParts[i])
            m_apParts[i]->Visible(bShow, i == PART_CENTER ? TRUE : bFlag);
    GUiView::Visible(bShow, bFlag);
}

void GUiNineGridView::Layer(int iLayer)
{
    GUiView::Layer(iLayer);
    for (GUiView* p : m_apParts)
        if (p)
            p->Layer(iLayer);
}

void GUiNineGridView::SetImageOpaque(float fOpacity)
{
    for (GUiView* p : m_apParts)
        if (p)
            p->SetImageOpaque(fOpacity);
    GUiView::SetImageOpaque(fOpacity);
}

void GUiNineGridView::SetAllLayerOffset(int iOffset)
{
    SetLayerOffset(iOffset);
    for (GUiView* p : m_apParts)
        if (p)
            p->SetLayerOffset(iOffset);
}

void GUiNineGridView::ResizeX(float fFactor)
{
    // The factor applies to the base width, not the current one, so repeated calls do not add up:
    // a base of 100 with 1.5 gives 150 each time.
    int iNewWidth = static_cast<int>(static_cast<float>(m_iBaseWidth) * fFactor);
    // Without its parts (or with an empty centre) only the size changes.
    if (!_HasAllParts() || m_apParts[PART_CENTER]->Width() == 0)
    {
        Width(iNewWidth);
        return;
    }
    // With points at 10 and 90 and a new width of 150, iRight is 150 - 10 = 140 and the scale is
    // (140 - 10) / 80 = 1.625, so the centre spans 10 to 140. The scale stays above 0 only while
    // the new width exceeds both side widths together.
    int iRight = iNewWidth - (m_iBaseWidth - _corner_BR_X);
    for (int i : {PART_CORNER_TR, PART_CORNER_BR, PART_BORDER_R})
        m_apParts[i]->MoveTo(iRight, m_aPartPos[i].Y());
    float fScale =
        static_cast<float>(iRight - _corner_TL_X) / static_cast<float>(m_apParts[PART_CENTER]->Width());
    for (int i : {PART_BORDER_T, PART_BORDER_B, PART_CENTER})
    {
        // Reading the current scale first keeps the vertical stretch that ResizeY may have set.
        // The qualified call runs LFnSprite's own SetScale, even where a derived class overrides
        // it.
        float fX = 1.0f, fY = 1.0f;
        m_apParts[i]->GetScale(&fX, &fY);
        m_apParts[i]->LFnSprite::SetScale(fScale, fY);
    }
    Width(iNewWidth);
}

void GUiNineGridView::ResizeY(float fFactor)
{
    float fNewHeight = static_cast<float>(m_iBaseHeight) * fFactor;
    int iNewHeight = static_cast<int>(fNewHeight);
    if (!_HasAllParts() || m_apParts[PART_CENTER]->Height() == 0)
    {
        Height(iNewHeight);
        return;
    }
    // Unlike iRight, this is the height of the bottom strip and not a position. A base height of
    // 60 doubled to 120, with points at 8 and 50, gives a scale of (120 - 10 - 8) / 42, about
    // 2.43.
    int iBottom = m_iBaseHeight - _corner_BR_Y;
    for (int i : {PART_CORNER_BL, PART_CORNER_BR, PART_BORDER_B})
        m_apParts[i]->MoveTo(m_aPartPos[i].X(), iNewHeight - iBottom - 1);
    float fScale = static_cast<float>(iNewHeight - iBottom - _corner_TL_Y) /
                   static_cast<float>(m_apParts[PART_CENTER]->Height());
    for (int i : {PART_BORDER_L, PART_BORDER_R, PART_CENTER})
    {
        float fX = 1.0f, fY = 1.0f;
        m_apParts[i]->GetScale(&fX, &fY);
        m_apParts[i]->LFnSprite::SetScale(fX, fScale);
    }
    Height(iNewHeight);
}

void GUiNineGridView::Resize(float fX, float fY)
{
    ResizeX(fX);
    ResizeY(fY);
}
