#pragma once
// The broadcast board editor (screen 40): five lines of at most 40 bytes each.
// Until the screen is built it holds its slot: its five lines stand for the edit fields, and its OK and
// cancel answer the house system.
#include "Brookfen/Ui/TCtUiBase.h"

#include <vector>

class TCtHouseSystem;

class TCtUiHouseBroadCastEditor : public TCtUiBase
{
  public:
    enum
    {
        kLines = 5,
        // Bytes of the internal code page a field takes.
        kLineBytes = 40,
    };

    explicit TCtUiHouseBroadCastEditor(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    void SetHouseSystem(TCtHouseSystem* pSystem) { m_pSystem = pSystem; }
    // Fills the five fields (a missing text leaves its field empty) and takes what they hold as the
    // lines' starting texts.
    virtual void SetLines(const std::vector<GUtString>& vLines);
    // The player's text for a field, kept as the field keeps it; FALSE for a line outside 0 to 4.
    BOOL SetLineText(int iLine, const GUtString& sText);
    // The five fields.
    const std::vector<GUtString>& GetLines() const { return m_vLines; }
    // The lines that differ from their starting texts go to the house system; the editor closes.
    void OnOK(int iValue) override;
    // The house system hears of the cancel; the editor closes.
    void OnCancel() override;

  private:
    std::vector<GUtString> m_vLines = std::vector<GUtString>(kLines);
    std::vector<GUtString> m_vStart = std::vector<GUtString>(kLines);
    TCtHouseSystem* m_pSystem = nullptr;
};
