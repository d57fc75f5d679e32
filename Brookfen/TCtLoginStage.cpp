/*
 * Stores the size and reads the re-entry flag once, so later common-data changes have no effect.
 */
#include "Brookfen/TCtLoginStage.h"

#include "Brookfen/TCtCommonData.h"

TCtLoginStage::TCtLoginStage(int iWidth, int iHeight)
    : m_iWidth(iWidth), m_iHeight(iHeight),
      m_bReentry(g_pCommonData && g_pCommonData->m_bReturningToSelect == 1 ? TRUE : FALSE)
{
}

TCtLoginStage::~TCtLoginStage() = default;
