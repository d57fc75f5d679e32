#pragma once
// The broadcast board editor (screen 40): five lines of at most 40 bytes each.
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/TCtUiBase.h"

#include <vector>

class TCtUiHouseBroadCastEditor : public TCtUiBase
{
  public:
    explicit TCtUiHouseBroadCastEditor(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // Fills the five fields and takes the texts as the lines' starting texts.
    // The stand-in keeps the texts it was given.
    virtual void SetLines(const std::vector<GUtString>& vLines) { m_vLines = vLines; }
    const std::vector<GUtString>& GetLines() const { return m_vLines; }

  protected:
    std::vector<GUtString> m_vLines;
};
