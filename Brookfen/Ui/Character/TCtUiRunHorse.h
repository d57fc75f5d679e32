#pragma once
// An announcement ticker (screens 66 and 67): texts roll across a strip near the top of the screen, each
// a number of times with a pause between plays, moved on by the steps of every stage update.
#include "Brookfen/Ui/TCtUiBase.h"

#include <deque>

class GUiFont;
class GUiRollingMessage;

enum
{
    TCT_RUN_HORSE_WIDTH = 240,
    TCT_RUN_HORSE_HEIGHT = 28,
    TCT_RUN_HORSE_TEXT_X = 5,
    TCT_RUN_HORSE_TEXT_Y = 10,
    TCT_RUN_HORSE_TEXT_WIDTH = 229,
    TCT_RUN_HORSE_TEXT_HEIGHT = 12,
};

// One announcement: its text, the plays left and the pause between plays in update steps.
class RHTask
{
  public:
    RHTask(const GUtString& sContent, int iPlayerTimes, int iInterval);
    RHTask(const RHTask&) = default;
    RHTask& operator=(const RHTask&) = default;

    const GUtString& GetContent() const { return m_sContent; }
    int GetPlayerTimes() const { return m_iPlayerTimes; }
    // Steps.
    int GetInterval() const { return m_iInterval; }
    float GetRollTime() const { return m_fRollTime; }
    void AddTime(int iSteps) { m_iElapsed += iSteps; }
    BOOL IsReady() const { return m_iElapsed > m_iInterval; }
    void ResetTime() { m_iElapsed = 0; }
    void SetReady() { m_iElapsed = m_iInterval; }
    void DecreasePlayerTimes() { --m_iPlayerTimes; }

  private:
    GUtString m_sContent;
    int m_iPlayerTimes;
    int m_iInterval;
    int m_iElapsed = 0;
    // Seconds one roll takes.
    float m_fRollTime;
};

class TCtUiRunHorse : public TCtUiBase
{
  public:
    enum
    {
        STATE_HIDDEN = 0,
        STATE_SHOWN = 1,
        STATE_FADING_IN = 2,
        STATE_FADING_OUT = 3,
        STATE_ROLLING = 4,
    };
    TCtUiRunHorse(GUiView* pParent, int iX, int iY, const GUiColor& textColor);
    ~TCtUiRunHorse() override;

    // An empty text is ignored; the new task plays at the next update.
    void AddTask(const GUtString& sContent, int iPlayerTimes, int iInterval);
    void ClearAllTask();
    void Update(int iSteps);
    void ResetUI() override { ClearAllTask(); }
    void Hide();
    void FadeInAll();
    void FadeOutAll();

    void OnFadeOutFinished() override;
    void OnFadeInFinished() override;
    void OnRollingMsgEnd() override;

    int GetState() const { return m_iState; }
    const std::deque<RHTask*>& GetWaitTasks() const { return m_WaitTask; }
    const std::deque<RHTask*>& GetReadyTasks() const { return m_ReadyTask; }
    GUiRollingMessage* GetRolling() const { return m_pRolling; }
    GUiView* GetBackground(int i) const { return i == 0 ? m_pBG : i == 1 ? m_pFrame : nullptr; }

  private:
    void UpdateTask(int iSteps);

    int m_iState = STATE_HIDDEN;
    int m_iStepSum = 0;
    BOOL m_bRollEnd = FALSE;
    std::deque<RHTask*> m_WaitTask;
    std::deque<RHTask*> m_ReadyTask;
    GUiFont* m_pFont = nullptr;
    GUiView* m_pBG = nullptr;
    GUiView* m_pFrame = nullptr;
    GUiRollingMessage* m_pRolling = nullptr;
};
