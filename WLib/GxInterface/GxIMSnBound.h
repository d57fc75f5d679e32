#pragma once
// The renderer half of a bound: shows it as a wireframe box with coloured axes, for inspection. The
// display comes from an installable maker; the default one draws the lines with an engine node in the
// bound's universe scene.
#include "KLib/Math/GMhMatrix.h"
#include "KLib/Utility/GUtTypes.h"

// What draws a bound: its lines are fixed when it is made; it follows the bound's global matrix.
class GxIBoundDisplay
{
  public:
    virtual ~GxIBoundDisplay() {}
    virtual void SetMatrix(const GMhM12& globalMatrix) = 0;
    virtual void Show(BOOL bShow) = 0;
};

enum
{
    GXI_BOUND_LINE_COUNT = 15,     // 12 edges, then the x, y and z axes
    GXI_BOUND_LINE_FLOATS = 6,     // start and end point
};

enum GxIBoundColour
{
    GXI_BOUND_RED = 0,
    GXI_BOUND_GREEN = 1,
    GXI_BOUND_BLUE = 2,
};

// Makes the display of a bound in universe iUniverseIdx from GXI_BOUND_LINE_COUNT segments and their
// colours; null when it cannot.
typedef GxIBoundDisplay* (*GxIBoundDisplayMaker)(int iUniverseIdx, const float* pfLines, const int* piColours);

class GxIMSnBound
{
  public:
    GxIMSnBound() : m_pDisplayNode(nullptr) {}
    virtual ~GxIMSnBound();
    GxIMSnBound(const GxIMSnBound&) = delete;
    GxIMSnBound& operator=(const GxIMSnBound&) = delete;

    // Showing makes the display when there is none (axes at half the size, at twice the size for
    // iMode -1); hiding deletes it.
    void ShowBound(BOOL bShow, int iMode);
    void UpdateBoundMatrix();
    void RebuildDisplay();
    BOOL HasDisplay() const { return m_pDisplayNode != nullptr; }

    // Null puts the engine maker back.
    static void SetDisplayMaker(GxIBoundDisplayMaker pMaker);
    // The engine maker: null when the universe has no scene to draw in.
    static GxIBoundDisplay* MakeEngineDisplay(int iUniverseIdx, const float* pfLines, const int* piColours);
    // The 12 edges of the box with corners (+-sx, +-sy, +-sz) (first the four along x, then y, then z),
    // then the three axes from the origin scaled by fAxisScale; pfLines takes
    // GXI_BOUND_LINE_COUNT * GXI_BOUND_LINE_FLOATS floats, piColours GXI_BOUND_LINE_COUNT colours.
    static void MakeDisplayLines(const float* pfSize, float fAxisScale, float* pfLines, int* piColours);

  protected:
    virtual const float* _GxBoundSize() const = 0;
    virtual const GMhM12& _GxBoundGM() = 0;
    virtual int _GxBoundUniverseIndex() const = 0;

  private:
    void _CreateDisplay(float fAxisScale);
    void _DeleteDisplay();

    GxIBoundDisplay* m_pDisplayNode;
};
