#pragma once
// The city view over the region. Until it is complete it holds the calls the game stage makes on it.
#include "KLib/Utility/GUtTypes.h"

class TCtCityViewer
{
  public:
    virtual ~TCtCityViewer() {}
    virtual BOOL IsShown() { return FALSE; }
    virtual void OnTick(int) {}
    // The left button released over the world while the view is shown.
    virtual void OnLMouseUp(int /*iX*/, int /*iY*/) {}
};
