#pragma once
// Emotions: the animated icon a creature shows over its head for 150 update steps, and the module state
// that keeps the shown icons in place and ages them out.
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"
#include "KLib/Utility/GUtSafeMap.h"

#include <set>

class TCtCreature;

class TCtUiEMBubble : public TCtUiBase
{
  public:
    enum
    {
        kSize = 40,
        kLifeTime = 150,
    };

    TCtUiEMBubble(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, TCtCreature* pCreature,
                  GUiView* pParent);
    ~TCtUiEMBubble() override;
    TCtUiEMBubble(const TCtUiEMBubble&) = delete;
    TCtUiEMBubble& operator=(const TCtUiEMBubble&) = delete;

    // The emotion of table row index + 1; 0 (and nothing shown) without that row.
    int ShowEmotion(int iIndex);
    void ShowImage(const GUtString& sImage);
    void UpdatePosition();
    void Tick(int iSteps);
    void Hide();
    // Set by the creature's move code while the bubble shows.
    void SetUpdatePosition(int i) { m_bPosDirty = i; }
    int GetUpdatePosition() const { return m_bPosDirty; }

    // The index of the last emotion shown, -1 before any.
    int GetEmotion() const { return m_iEmotion; }
    int GetElapsed() const { return m_iElapsed; }
    GUiView* GetImageView() const { return m_pImage; }
    TCtCreature* GetCreature() const { return m_pCreature; }

    static TCtUiEMBubble* FindShown(int iCreatureID);
    static int GetShownCount();
    static void SetRefresh(BOOL b);
    static int* CameraFlag();

  protected:
    // The screen point of a world point; FALSE where no game stage projects it.
    virtual BOOL _WorldToScreen(int& riX, int& riY, const float* pfWorld);

  private:
    friend void UpdateEMBubbles(int iSteps);

    GUiView* m_pImage = nullptr;
    int m_iElapsed = 0;
    int m_iLifeTime = kLifeTime;
    int m_bPosDirty = 0;
    TCtCreature* m_pCreature = nullptr;
    int m_iCreatureID = 0;
    int m_iEmotion = -1;
};

// Ages the shown bubbles by the update's steps and moves those whose creature (or the view) moved.
void UpdateEMBubbles(int iSteps);
void HideAllEMBubbles();
// Empties the index and the hide set, deleting nothing.
void ClearEMBubbles();
void RegisterEMBubbleCameraFlag();

class GUi3DView;
class GUiFont;
class GUiIMEEdit;
class GUiScrollBar;
class GUiText;
class GUiTouch;
class MSnCamera;
class MSnUniverse;
class TCtPlayer;

// The emotion editor (screen 57): binds an emotion, a motion and a phrase to each of the twenty hot keys
// Alt-0 .. Alt-9 and Ctrl-0 .. Ctrl-9, with a turning preview of the own character.

class TCtUiEMEditor : public TCtUiBase, public TCtUiCBInterFace
{
  public:
    enum
    {
        kWidth = 460,
        kHeight = 342,
        kListRows = 12,
        kGridRows = 5,
        kKept = 40,
        kSlots = 20,
        kBubbleLifeTime = 150,
        kTurnDelay = 10,
    };

    explicit TCtUiEMEditor(GUiView* pParent);
    ~TCtUiEMEditor() override;
    TCtUiEMEditor(const TCtUiEMEditor&) = delete;
    TCtUiEMEditor& operator=(const TCtUiEMEditor&) = delete;

    int OnLClick(GUiObject* pChild) override;
    void OnControl(int iSteps) override;
    GUtString UiName() override { return GUtString("UiEMEditor"); }
    int OnKeyDown(BYTE uKey) override;
    // A cancelled question leaves the hot keys as they were.
    void OnCancel() override {}
    void OnUiOpen() override;
    void OnUiClose() override;
    int OnEvent(GUiObject* pSource, const GUiEvent& e) override;
    void Visible(BOOL bVisible, BOOL bRecursive) override;
    void MoveTo(const GUiPoint& p) override;
    using GUiView::MoveTo;
    // The reset confirmation's OK.
    void OnOK() override;
    using TCtUiBase::OnOK;

    // Rebuilds the preview character when the own player's form or fashion mode changed.
    void UpdatePreview();

    // Scroll positions, kept within 0 .. the list's range.
    void SetEmotionPage(int i);
    void SetMotionPage(int i);
    void SetGridPage(int i);

    int GetEmotionCount() const { return m_iEmotionCount; }
    int GetMotionCount() const { return m_iMotionCount; }
    int GetEmotionScrollMax() const { return m_iEMMax; }
    int GetMotionScrollMax() const { return m_iMOMax; }
    int GetSelectedRow() const { return m_iSelRow; }
    int GetPreviewPose() const { return m_iPreviewPose; }
    float GetTurnAngle() const { return m_fTurnAngle; }
    float GetTurnStep() const { return m_fTurnStep; }
    int IsLoaded() const { return m_bLoaded; }
    GUiText* GetEmotionRow(int r) const { return r >= 0 && r < kListRows ? m_pEMRows[r] : nullptr; }
    GUiText* GetMotionRow(int r) const { return r >= 0 && r < kListRows ? m_pMORows[r] : nullptr; }
    GUiText* GetKeyCell(int r) const { return r >= 0 && r < kGridRows ? m_pKeyCells[r] : nullptr; }
    GUiText* GetEmotionCell(int r) const { return r >= 0 && r < kGridRows ? m_pEMCells[r] : nullptr; }
    GUiText* GetMotionCell(int r) const { return r >= 0 && r < kGridRows ? m_pMOCells[r] : nullptr; }
    GUiIMEEdit* GetPhraseEdit(int r) const { return r >= 0 && r < kGridRows ? m_pPhraseEdits[r] : nullptr; }
    GUiTouch* GetCloseBox() const { return m_pClose; }
    GUiTouch* GetSaveButton() const { return m_pSave; }
    GUiTouch* GetDefaultButton() const { return m_pDefault; }
    GUiScrollBar* GetGridScroll() const { return m_pETScroll; }
    GUiView* GetBubblePreview() const { return m_pBubblePreview; }
    GUi3DView* GetPreviewView() const { return m_pPreViewWin; }
    TCtPlayer* GetPreviewPlayer() const { return m_pPreviewPlayer; }
    MSnCamera* GetCamera() const { return m_pCamera; }
    const GUiFont* GetListFont() const { return m_pListFont; }
    const GUiFont* GetUnavailableFont() const { return m_pOffFont; }

  protected:
    // The own player whose look the editor shows; null outside a game stage.
    virtual TCtPlayer* _LocalPlayer();
    // A line on the chat board.
    virtual void _Notify(const GUtString& sText);

  private:
    void _BuildPreview();
    void _LoadLists();
    void _FillEmotionList();
    void _FillMotionList();
    void _FillGrid();
    void _SelectGridRow(int r);
    void _ClickEmotion(int r);
    void _ClickMotion(int r);
    void _SetPhrasesFromEdits();
    GUtString _EmotionName(int i) const;
    GUtString _MotionName(int i) const;
    static BOOL _IsRobotOnlyMotion(int i);

    GUiView* m_pBoard = nullptr;
    GUiText* m_pTexts[8] = {};
    GUiText* m_pEMRows[kListRows] = {};
    GUiText* m_pMORows[kListRows] = {};
    GUiText* m_pKeyCells[kGridRows] = {};
    GUiText* m_pEMCells[kGridRows] = {};
    GUiText* m_pMOCells[kGridRows] = {};
    GUiIMEEdit* m_pPhraseEdits[kGridRows] = {};
    GUiTouch* m_pClose = nullptr;
    GUiTouch* m_pSave = nullptr;
    GUiTouch* m_pDefault = nullptr;
    GUiScrollBar* m_pEMScroll = nullptr;
    GUiScrollBar* m_pMOScroll = nullptr;
    GUiScrollBar* m_pETScroll = nullptr;
    GUi3DView* m_pPreViewWin = nullptr;
    GUiView* m_pBubblePreview = nullptr;
    GUiFont* m_pListFont = nullptr;
    GUiFont* m_pOffFont = nullptr;

    GUtString m_sEmotionName[kKept];
    GUtString m_sEmotionImage[kKept];
    GUtString m_sMotionName[kKept];
    int m_iMotionPose[kKept] = {};
    int m_iEmotionCount = 0;
    int m_iMotionCount = 0;
    int m_iEMMax = 0;
    int m_iMOMax = 0;
    int m_bLoaded = 0;
    int m_iEMPage = 0;
    int m_iMOPage = 0;
    int m_iETPage = 0;
    int m_iSelRow = 0;

    MSnUniverse* m_pUniverse = nullptr;
    TCtPlayer* m_pPreviewPlayer = nullptr;
    MSnCamera* m_pCamera = nullptr;
    int m_iPreviewPose = 0;
    int m_iBubbleElapsed = 0;
    int m_iBubbleLifeTime = kBubbleLifeTime;
    int m_iTurnDelay = kTurnDelay;
    float m_fTurnAngle = 15.0f;
    float m_fTurnStep = 3.0f;
    int m_bRebuild = 1;
    int m_bRobotPreview = 0;
    int m_bFashionPreview = 0;
    int m_bRobotCamera = 0;
};
