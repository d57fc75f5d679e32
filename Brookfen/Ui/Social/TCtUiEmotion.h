#pragma once
// Emotions: the animated icon a creature shows over its head for 150 update steps, and the module state
// that keeps the shown icons in place and ages them out.
#include "Brookfen/Ui/TCtUiBase.h"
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
