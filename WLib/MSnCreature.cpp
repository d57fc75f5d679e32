#include "WLib/MSnCreature.h"

MSnCreature::MSnCreature() : m_Face(1.0f, 0.0f, 0.0f), m_bShow(FALSE) {}

MSnCreature::~MSnCreature() = default;

void MSnCreature::Show(BOOL bShow)
{
    m_bShow = bShow ? TRUE : FALSE;
}
