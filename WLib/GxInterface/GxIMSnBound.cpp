#include "WLib/GxInterface/GxIMSnBound.h"

namespace
{
GxIBoundDisplayMaker s_pMaker = nullptr;
} // namespace

GxIMSnBound::~GxIMSnBound()
{
    _DeleteDisplay();
}

void GxIMSnBound::SetDisplayMaker(GxIBoundDisplayMaker pMaker)
{
    s_pMaker = pMaker;
}

void GxIMSnBound::MakeDisplayLines(const float* pfSize, float fAxisScale, float* pfLines, int* piColours)
{
    const float s[3] = {pfSize[0], pfSize[1], pfSize[2]};
    int iLine = 0;
    for (int iAxis = 0; iAxis < 3; ++iAxis)
    {
        const int a = (iAxis + 1) % 3;
        const int b = (iAxis + 2) % 3;
        for (int i = 0; i < 4; ++i)
        {
            float* p = pfLines + iLine * GXI_BOUND_LINE_FLOATS;
            float fA = (i & 1) ? s[a] : -s[a];
            float fB = (i & 2) ? s[b] : -s[b];
            p[iAxis] = -s[iAxis];
            p[a] = fA;
            p[b] = fB;
            p[3 + iAxis] = s[iAxis];
            p[3 + a] = fA;
            p[3 + b] = fB;
            piColours[iLine++] = GXI_BOUND_RED;
        }
    }
    static const int s_aiAxisColours[3] = {GXI_BOUND_RED, GXI_BOUND_GREEN, GXI_BOUND_BLUE};
    for (int iAxis = 0; iAxis < 3; ++iAxis)
    {
        float* p = pfLines + iLine * GXI_BOUND_LINE_FLOATS;
        for (int i = 0; i < GXI_BOUND_LINE_FLOATS; ++i)
            p[i] = 0.0f;
        p[3 + iAxis] = s[iAxis] * fAxisScale;
        piColours[iLine++] = s_aiAxisColours[iAxis];
    }
}

void GxIMSnBound::_CreateDisplay(float fAxisScale)
{
    if (!s_pMaker)
        return;
    float afLines[GXI_BOUND_LINE_COUNT * GXI_BOUND_LINE_FLOATS];
    int aiColours[GXI_BOUND_LINE_COUNT];
    MakeDisplayLines(_GxBoundSize(), fAxisScale, afLines, aiColours);
    m_pDisplayNode = s_pMaker(_GxBoundUniverseIndex(), afLines, aiColours);
}

void GxIMSnBound::_DeleteDisplay()
{
    delete m_pDisplayNode;
    m_pDisplayNode = nullptr;
}

void GxIMSnBound::ShowBound(BOOL bShow, int iMode)
{
    if (!bShow)
    {
        _DeleteDisplay();
        return;
    }
    if (!m_pDisplayNode)
        _CreateDisplay(iMode == -1 ? 2.0f : 0.5f);
    if (m_pDisplayNode)
    {
        m_pDisplayNode->SetMatrix(_GxBoundGM());
        m_pDisplayNode->Show(TRUE);
    }
}

void GxIMSnBound::UpdateBoundMatrix()
{
    if (m_pDisplayNode)
        m_pDisplayNode->SetMatrix(_GxBoundGM());
}

void GxIMSnBound::RebuildDisplay()
{
    if (!m_pDisplayNode)
        return;
    _DeleteDisplay();
    _CreateDisplay(2.0f);
    if (m_pDisplayNode)
    {
        m_pDisplayNode->SetMatrix(_GxBoundGM());
        m_pDisplayNode->Show(TRUE);
    }
}
