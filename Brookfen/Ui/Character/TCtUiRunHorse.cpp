/*
 * Plays queued texts one after another on a strip that fades in for the first and out after the
 * last. A task waits in m_WaitTask until its interval has passed, moves to m_ReadyTask, and goes
 * back to waiting after a play if plays are left. Update drives this: it ages the waiting tasks,
 * starts a ready one when the strip is hidden or idle, and rolls the text on. The fade and roll
 * callbacks change the state that the next Update acts on, so a fade blocks new texts until its
 * callback arrives.
 */
#include "Brookfen/Ui/Character/TCtUiRunHorse.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "KLib/UI/GUiRollingMsg.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"

#include <algorithm>
#include <new>

namespace
{
const GUiColor kColorKey(255, 0, 255);
const int kStepsPerSecond = 30;
// The roll waits until this many update steps have gathered.
const int kRollBatch = 6;
// The marquee's ranges: received values beyond them are clamped.
const int kMaxPlayTimes = 255;
const int kMaxIntervalSeconds = 65535;
// Announcements waiting or ready at once; more are refused.
const size_t kMaxTasks = 64;
} // namespace

// The interval comes in seconds and is kept in steps: 10 becomes 300, and 0 is raised to 1 second,
// or 30 steps.
RHTask::RHTask(const GUtString& sContent, int iPlayerTimes, int iInterval)
    : m_sContent(sContent), m_iPlayerTimes(std::clamp(iPlayerTimes, 0, kMaxPlayTimes)),
      m_iInterval(std::clamp(iInterval, 1, kMaxIntervalSeconds) * kStepsPerSecond)
{
    // The width is measured with the same font settings the ticker draws with. A text up to 229
    // wide takes 6 seconds; one of 458 takes 12, so longer texts move at the same pace.
    GUiSystem::Font(GUiFont(g_sStandardFont1, 12, 12, 1, 0));
    const int iWidth = GUiSystem::StringWidth(m_sContent);
    m_fRollTime = iWidth <= TCT_RUN_HORSE_TEXT_WIDTH
                      ? 6.0f
                      : static_cast<float>(iWidth) * 6.0f / static_cast<float>(TCT_RUN_HORSE_TEXT_WIDTH);
}

TCtUiRunHorse::TCtUiRunHorse(GUiView* pParent, int iX, int iY, const GUiColor& textColor)
    : TCtUiBase(iX, iY, TCT_RUN_HORSE_WIDTH, TCT_RUN_HORSE_HEIGHT, GUtString(), kColorKey, FALSE, FALSE,
                pParent, TRUE)
{
    WindowMovable(FALSE);
    m_pFont = new GUiFont(g_sStandardFont1, 12, 12, 1, 0);
    m_pFont->Color(textColor);

    m_pBG = new GUiView(0, 0, TCT_RUN_HORSE_WIDTH, TCT_RUN_HORSE_HEIGHT, this);
    m_pBG->SetImage("uirhbg00");
    m_pBG->SetImageColorKey(kColorKey, TRUE);
    m_pBG->SetMaxImageOpaque(0.5f);
    m_pBG->SetLayerOffset(GetLayerOffset());
    m_pBG->Create();

    m_pFrame = new GUiView(0, 0, TCT_RUN_HORSE_WIDTH, TCT_RUN_HORSE_HEIGHT, this);
    m_pFrame->SetImage("uirhbg90");
    m_pFrame->SetImageColorKey(kColorKey, TRUE);
    m_pFrame->SetLayerOffset(GetLayerOffset() + 2);
    m_pFrame->Create();

    m_pRolling = new GUiRollingMessage(TCT_RUN_HORSE_TEXT_X, TCT_RUN_HORSE_TEXT_Y, TCT_RUN_HORSE_TEXT_WIDTH,
                                       TCT_RUN_HORSE_TEXT_HEIGHT, this);
    m_pRolling->Font(*m_pFont);
    m_pRolling->BackgroundColor(kColorKey);
    m_pRolling->SetImageColorKey(kColorKey, TRUE);
    m_pRolling->SetLayerOffset(GetLayerOffset() + 3);
    m_pRolling->Create();
    Visible(FALSE, TRUE);
}

TCtUiRunHorse::~TCtUiRunHorse()
{
    // Must come before the deletes: it may call Hide, which fades m_pBG and m_pFrame.
    ClearAllTask();
    delete m_pRolling;
    delete m_pFrame;
    delete m_pBG;
    delete m_pFont;
}

void TCtUiRunHorse::AddTask(const GUtString& sContent, int iPlayerTimes, int iInterval)
{
    if (sContent.IsEmpty())
        return;
    if (m_WaitTask.size() + m_ReadyTask.size() >= kMaxTasks)
    {
        debug_out.DisplayMsg(0, "Warning", "TCtUiRunHorse::AddTask(), %d announcements wait already, refused\n",
                             (int)kMaxTasks);
        return;
    }
    RHTask* pTask = GUtCheckNewPtr(new (std::nothrow) RHTask(sContent, iPlayerTimes, iInterval),
                                   "RHTask(sContent,iPlayerTimes,iInterval)", __FILE__, __LINE__);
    if (!pTask)
        return;
    // SetReady makes the elapsed time equal to the interval, and IsReady asks for more than that,
    // so the first update with at least one step releases the task.
    pTask->SetReady();
    m_WaitTask.push_back(pTask);
}

void TCtUiRunHorse::ClearAllTask()
{
    for (RHTask* p : m_WaitTask)
        delete p;
    for (RHTask* p : m_ReadyTask)
        delete p;
    m_WaitTask.clear();
    m_ReadyTask.clear();
    if (m_iState != STATE_HIDDEN)
        Hide();
}

void TCtUiRunHorse::Hide()
{
    if (m_iState == STATE_HIDDEN)
        return;
    m_iState = STATE_FADING_OUT;
    FadeOutAll();
}

void TCtUiRunHorse::FadeInAll()
{
    FadeIn(0.5f, 1.0f, FALSE);
    m_pBG->FadeIn(0.5f, 1.0f, TRUE);
    m_pFrame->FadeIn(0.5f, 1.0f, TRUE);
}

void TCtUiRunHorse::FadeOutAll()
{
    FadeOut(0.5f, 1.0f, FALSE);
    m_pBG->FadeOut(0.5f, 1.0f, TRUE);
    m_pFrame->FadeOut(0.5f, 1.0f, TRUE);
}

void TCtUiRunHorse::UpdateTask(int iSteps)
{
    for (auto it = m_WaitTask.begin(); it != m_WaitTask.end();)
    {
        RHTask* pTask = *it;
        pTask->AddTime(iSteps);
        if (!pTask->IsReady())
        {
            ++it;
            continue;
        }
        // The constructor expects seconds and would turn 300 steps into 9000; the assignment that
        // follows restores the task's own values. When the allocation fails, the task is dropped.
        RHTask* pCopy = GUtCheckNewPtr(
            new (std::nothrow) RHTask(pTask->GetContent(), pTask->GetPlayerTimes(), pTask->GetInterval()),
            "RHTask(pTask->GetContent(), pTask->GetPlayerTimes(), pTask->GetInterval())", __FILE__, __LINE__);
        if (pCopy)
        {
            *pCopy = *pTask;
            m_ReadyTask.push_back(pCopy);
        }
        delete pTask;
        it = m_WaitTask.erase(it);
    }
}

void TCtUiRunHorse::Update(int iSteps)
{
    // Waiting tasks age during fades and rolls as well.
    UpdateTask(iSteps);
    if (m_iState == STATE_FADING_IN || m_iState == STATE_FADING_OUT)
        return;
    if ((m_iState == STATE_HIDDEN || m_iState == STATE_SHOWN) && !m_ReadyTask.empty())
    {
        RHTask* pTask = m_ReadyTask.front();
        m_ReadyTask.pop_front();
        pTask->DecreasePlayerTimes();
        m_pRolling->SetMessage(pTask->GetContent(), pTask->GetRollTime(), 1, nullptr, FALSE);
        if (pTask->GetPlayerTimes() > 0)
        {
            // The interval runs from the start of this play, not from its end.
            pTask->ResetTime();
            m_WaitTask.push_back(pTask);
        }
        else
            delete pTask;
        // A strip still on screen takes the next text without a new fade.
        if (m_iState == STATE_SHOWN)
            m_iState = STATE_ROLLING;
        else
        {
            m_iState = STATE_FADING_IN;
            FadeInAll();
        }
        m_bRollEnd = FALSE;
    }
    if (m_iState == STATE_ROLLING)
    {
        // Steps gather until a batch is full: updates of 4 and 4 steps give one Roll of 8.
        m_iStepSum += iSteps;
        if (m_iStepSum < kRollBatch)
            return;
        m_pRolling->Roll(m_iStepSum);
        // The strip stays shown until the next Update, which either starts another ready text or
        // fades out.
        if (m_bRollEnd)
            m_iState = STATE_SHOWN;
        m_iStepSum = 0;
    }
    else if (m_iState == STATE_SHOWN)
    {
        m_iState = STATE_FADING_OUT;
        FadeOutAll();
    }
}

void TCtUiRunHorse::OnFadeInFinished()
{
    m_iState = STATE_ROLLING;
    m_pBG->Visible(TRUE, TRUE);
    LayerSort();
}

void TCtUiRunHorse::OnFadeOutFinished()
{
    m_iState = STATE_HIDDEN;
}

void TCtUiRunHorse::OnRollingMsgEnd()
{
    m_bRollEnd = TRUE;
}
