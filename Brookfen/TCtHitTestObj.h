#pragma once
// The pick box of a creature, built from its real bound.
#include "KLib/Math/GMhVector.h"

class TCtHitTestObj
{
  public:
    // Half sizes of the box round the creature's position.
    explicit TCtHitTestObj(const GMhVector& halfSize) : m_HalfSize(halfSize) {}
    const GMhVector& GetHalfSize() const { return m_HalfSize; }

  private:
    GMhVector m_HalfSize;
};
