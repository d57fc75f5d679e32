/*
 * Creates the event window with its list already marked changed, so it starts out due for a
 * rebuild.
 */
#include "Brookfen/TCtUiEvent.h"

TCtUiEvent::TCtUiEvent(int iX, int iY, BOOL, GUiView* pParent)
    : TCtUiBase(iX, iY, 534, 382, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent), m_bListChanged(true)
{
}

TCtUiEvent::~TCtUiEvent() = default;
