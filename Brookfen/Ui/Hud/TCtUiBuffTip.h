#pragma once
// The buff tip (screen 88): name, note and remaining time of a status icon of the combat HUD, the time
// line kept current while it is open.
#include "Brookfen/Ui/TCtUiBase.h"
#include "KLib/UI/GUiBaseTypes.h"

class GUiMessageBoardEx;
class GUiText;
class TPrPlayer;

class TCtUiBuffTip : public TCtUiBase
{
  public:
    enum
    {
        kKinds = 7,
    };
    TCtUiBuffTip(BOOL bVisible, GUiView* pParent, BOOL bCreateNow = TRUE);
    ~TCtUiBuffTip() override;

    uint32_t ClassID() const override { return 0x2000022; }
    void OnControl(int iSteps) override;
    GUtString UiName() override { return GUtString("UiBuffTip"); }
    void OnUiOpen() override;
    void OnUiClose() override;

    void ShowBuffTip(int iKind, int iSlot, const GUiView* pAnchor);
    int GetKind() const { return m_iKind; }
    int GetSlot() const { return m_iSlot; }
    // Writes the time line and returns the update steps until its last shown unit can change.
    int FormatRemainTime(int iSeconds);

    GUiText* NameText() const { return m_pNameText; }
    GUiText* TimeText() const { return m_pTimeText; }
    GUiMessageBoardEx* NoteBoard() const { return m_pNoteBoard; }
    int GetRefreshSteps() const { return m_iRefreshSteps; }
    int GetStepCount() const { return m_iStepCount; }

  protected:
    void GetEquipTimeLimit(int iKind, int iSlot, int& riItemNo, int& riSeconds);
    BOOL GetItemBuffText(int iItemNo, GUtString& sName, GUtString& sNote);
    BOOL GetSkillBuffText(int iSkillID, GUtString& sName, GUtString& sNote);
    void SetBuffText(const GUtString& sName, const GUtString& sNote);
    void ResizeTip();
    void PlaceTip(const GUiView* pAnchor);

  private:
    int _EffectSeconds(int iSlot);

    GUiFont m_RedFont;
    GUiFont m_WhiteFont;
    GUiText* m_pNameText = nullptr;
    GUiText* m_pTimeText = nullptr;
    GUiMessageBoardEx* m_pNoteBoard = nullptr;
    int m_iSlot = 0;
    int m_iStepCount = 0;
    int m_iRefreshSteps = 30;
    int m_iKind = -1;
};

// Item number and expiry of a worn buff source (kinds 0 to 5); FALSE, both 0, outside a kind's slots.
BOOL TCtBuffEquipSource(const TPrPlayer& player, int iKind, int iSlot, int& riItemNo, int& riExpire);
