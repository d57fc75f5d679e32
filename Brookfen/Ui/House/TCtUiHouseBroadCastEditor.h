#pragma once
// The broadcast board editor (screen 40): the server opens it with the board's five lines; OK sends back
// the lines the player changed, Cancel only ends the item's use. ESC does not close it: it is left through
// its buttons, and a close from elsewhere tells the server nothing.
#include "Brookfen/Ui/TCtUiBase.h"

#include <vector>

class GUiIMEEdit;
class GUiText;
class GUiTouch;
class TCtHouseSystem;

class TCtUiHouseBroadCastEditor : public TCtUiBase
{
  public:
    enum
    {
        kLines = 5,
        // Bytes of the internal code page a line takes.
        kLineBytes = 40,
        kWidth = 314,
        kHeight = 138,
    };

    TCtUiHouseBroadCastEditor(GUiView* pParent, int iScreenID);
    ~TCtUiHouseBroadCastEditor() override;

    void SetHouseSystem(TCtHouseSystem* pSystem) { m_pSystem = pSystem; }
    // Fills the five lines (a missing text leaves its line empty, a long one is cut to the line's bytes)
    // and keeps what they show as the received lines; whatever was typed is lost.
    void SetMessages(const std::vector<GUtString>& vLines);
    void Open();
    void Close();
    // The lines that differ from the received ones go to the house system (none: the use ends).
    void SendChangedMessages();

    int OnLClick(GUiObject* pChild) override;
    void ResetUI() override;
    void OnUiClose() override;

    // What the five lines show.
    std::vector<GUtString> GetLines() const;
    GUiIMEEdit* GetEditLine(int i) const { return i >= 0 && i < kLines ? m_apEdit[i] : nullptr; }
    GUiText* GetTitle() const { return m_pTitle; }
    GUiTouch* GetOKButton() const { return m_pOK; }
    GUiTouch* GetCancelButton() const { return m_pCancel; }

  private:
    void _CreateControls();

    GUiView* m_pFace = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiIMEEdit* m_apEdit[kLines] = {};
    GUiTouch* m_pOK = nullptr;
    GUiTouch* m_pCancel = nullptr;
    int m_iScreenID = 0;
    GUtString m_asKept[kLines];
    TCtHouseSystem* m_pSystem = nullptr;
};
