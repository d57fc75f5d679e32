#pragma once
// The speech bubble over a creature: up to four lines of the creature's last chat line, shown for 150
// update steps and kept over the creature's head. Shown bubbles stand in one map by owner id, which the
// class-wide passes walk: the game stage's update ages and places them, a UI reset hides them all, the
// stage's end forgets them.
#include "Brookfen/Ui/TCtUiBase.h"
#include "KLib/Utility/GUtSafeMap.h"

#include <set>

class GUiFont;
class GUiText;
class TCtCreature;

class TCtUiMsgBubble : public TCtUiBase
{
  public:
    enum
    {
        kClassID = 0x2000023,
        kLineHeight = 18,
        kNarrowWidth = 80,
        kWideWidth = 185,
        kMaxLines = 4,
        kLifeTime = 150,
    };

    TCtUiMsgBubble(const GUiColor& textColor, BOOL bUseColorKey, BOOL bVisible, TCtCreature* pOwner,
                   GUiView* pParent);
    ~TCtUiMsgBubble() override;
    TCtUiMsgBubble(const TCtUiMsgBubble&) = delete;
    TCtUiMsgBubble& operator=(const TCtUiMsgBubble&) = delete;

    uint32_t ClassID() const override { return kClassID; }

    virtual void SetMessage(const GUtString& sText);
    void UpdatePosition();
    virtual void UpdateTime(int iSteps);
    virtual void HideBubble();
    void SetOwnerMoved(BOOL b) { m_bOwnerMoved = b; }
    BOOL IsOwnerMoved() const { return m_bOwnerMoved; }
    // Kept under the older name for the creatures' move code.
    void SetUpdatePosition(int i) { m_bOwnerMoved = i; }

    int GetLineWidth() const { return m_iWidth; }
    int GetBubbleHeight() const { return m_iHeight; }
    int GetLineCount() const;
    GUiText* GetLine(int i) const { return i >= 0 && i < kMaxLines ? m_pLines[i] : nullptr; }
    GUiText* GetBackground() const { return m_pBg; }
    int GetElapsed() const { return m_iElapsed; }
    TCtCreature* GetOwner() const { return m_pOwner; }

    static void UpdateAllBubbles(int iSteps);
    static void HideAllBubbles();
    // Empties the shown bubbles and the bubbles waiting for removal, deleting nothing.
    static void ClearAllBubbles();
    static void RegisterCameraObserver();
    // The game UI root the creatures' bubbles stand in, or null before a game stage built it.
    static GUiView* DefaultParent();
    static int GetShownCount();
    static TCtUiMsgBubble* FindShown(int iOwnerID) { return ms_MsgBubbleMap.Find(iOwnerID); }
    static BOOL IsMeMoved() { return ms_bMeMoved; }
    static void SetMeMoved(BOOL b) { ms_bMeMoved = b; }
    static int* CameraObserverFlag() { return &ms_iCameraObserver; }
    // The screen point of a world point, through the running game stage's 3D control; FALSE without one.
    static BOOL StageWorldToScreen(int& riX, int& riY, const float* pfWorld);

  protected:
    // The screen point of a world point, through the running game stage's 3D control; FALSE without one.
    virtual BOOL _WorldToScreen(int& riX, int& riY, const float* pfWorld);

  private:
    void _DeleteLines();

    int m_iWidth = kNarrowWidth;
    int m_iHeight = kLineHeight;
    GUiText* m_pBg = nullptr;
    GUiFont* m_pFont = nullptr;
    GUiText* m_pLines[kMaxLines] = {};
    int m_iElapsed = 0;
    int m_iLifeTime = kLifeTime;
    int m_bOwnerMoved = 0;
    TCtCreature* m_pOwner = nullptr;
    int m_iOwnerID = 0;

    static GUtSafePtrMap<int, TCtUiMsgBubble> ms_MsgBubbleMap;
    static std::set<int> ms_MsgBubbleRemoveSet;
    static int ms_iCameraObserver;
    static BOOL ms_bMeMoved;
};
