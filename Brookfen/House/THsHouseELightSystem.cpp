/*
 * Cycles a light through a list of colours, holding each for its play time and optionally fading
 * into the next. SetControllers copies the list, shows the first colour and starts the timer;
 * Update then has to be called once per tick. When the timer runs out, _Step decides between
 * starting a fade and moving on, using m_bFading and m_itCurrent.
 */
#include "Brookfen/House/THsHouseELightSystem.h"

#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtTimer.h"

#include <cmath>

namespace
{
// Server times: non-finite ones take the default, the rest are kept within 0..kMaxSeconds so the
// tick count of a fade stays an int.
float ClampSeconds(float f, float fDefault)
{
    // Must come first: NaN compares false with everything and would slip through both range tests.
    if (!std::isfinite(f))
        return fDefault;
    if (f < 0.0f)
        return 0.0f;
    return f > THsHouseELightSystem::kMaxSeconds ? THsHouseELightSystem::kMaxSeconds : f;
}
} // namespace

THsHouseELightSystem::THsHouseELightSystem()
    : m_itCurrent(m_listController.end()), m_bFading(FALSE), m_vStep{0.0f, 0.0f, 0.0f}, m_vColor{0.0f, 0.0f, 0.0f}
{
    m_pTimer = GUtCheckNewPtr(new GUtTimer(-1.0f), "GUtTimer", __FILE__, __LINE__);
}

THsHouseELightSystem::~THsHouseELightSystem()
{
    _Clear();
    delete m_pTimer;
}

void THsHouseELightSystem::_Clear()
{
    for (THsHouseELightController* p : m_listController)
        delete p;
    m_listController.clear();
    // The old iterator died with its node; end() marks "no current entry" for Update.
    m_itCurrent = m_listController.end();
}

// The list owns the controller. Null means either a full list or a failed creation.
THsHouseELightController* THsHouseELightSystem::AddController()
{
    if ((int)m_listController.size() >= kMaxControllers)
        return nullptr;
    THsHouseELightController* p =
        GUtCheckNewPtr(new THsHouseELightController, "THsHouseELightController", __FILE__, __LINE__);
    if (p)
        m_listController.push_back(p);
    return p;
}

void THsHouseELightSystem::SetControllers(const std::vector<THsHouseELightController>& list)
{
    _Clear();
    for (const THsHouseELightController& entry : list)
    {
        THsHouseELightController* p = AddController();
        if (!p)
            break;
        *p = entry;
        p->m_fFadeTime = ClampSeconds(p->m_fFadeTime, 3.0f);
        p->m_fPlayTime = ClampSeconds(p->m_fPlayTime, 5.0f);
    }
    m_bFading = FALSE;
    // With one entry the colour below is set and stays, as Update needs two to move on.
    if (m_listController.empty())
    {
        ResetLight();
        return;
    }
    m_itCurrent = m_listController.begin();
    THsHouseELightController* pCur = *m_itCurrent;
    _Restart(pCur->m_fPlayTime);
    SetLight(pCur->m_vColor[0], pCur->m_vColor[1], pCur->m_vColor[2]);
}

void THsHouseELightSystem::SetControllers(const std::vector<THsELightPoint>& list)
{
    std::vector<THsHouseELightController> v;
    v.reserve(list.size() < (size_t)kMaxControllers ? list.size() : (size_t)kMaxControllers);
    for (const THsELightPoint& point : list)
    {
        if ((int)v.size() >= kMaxControllers)
            break;
        THsHouseELightController c;
        for (int i = 0; i < 3; ++i)
            c.m_vColor[i] = point.m_vColor[i];
        c.m_iFade = point.m_iFade;
        c.m_fFadeTime = point.m_fFadeTime;
        c.m_fPlayTime = point.m_fPlayTime;
        v.push_back(c);
    }
    // Clamping of times is left to the other overload.
    SetControllers(v);
}

void THsHouseELightSystem::_Restart(float fSeconds)
{
    if (!m_pTimer)
        return;
    m_pTimer->SetInterval(fSeconds);
    m_pTimer->Reset();
}

void THsHouseELightSystem::Update()
{
    if (m_listController.size() < 2 || m_itCurrent == m_listController.end())
        return;
    // An expired timer takes precedence, so no fade step is added on the tick that changes phase.
    if (m_pTimer && m_pTimer->IsTimeUp())
    {
        _Step();
        return;
    }
    if (m_bFading)
    {
        for (int i = 0; i < 3; ++i)
            m_vColor[i] += m_vStep[i];
        SetLight(m_vColor[0], m_vColor[1], m_vColor[2]);
    }
}

void THsHouseELightSystem::_Step()
{
    auto itNext = std::next(m_itCurrent);
    if (itNext == m_listController.end())
        itNext = m_listController.begin();
    THsHouseELightController* pCur = *m_itCurrent;
    // m_bFading is tested first because m_itCurrent stays on the fading entry, whose m_iFade is
    // still 1; without it the fade would restart forever. Setting the next colour exactly also
    // drops rounding left by the steps.
    if (m_bFading || pCur->m_iFade != 1)
    {
        m_itCurrent = itNext;
        THsHouseELightController* pNext = *m_itCurrent;
        _Restart(pNext->m_fPlayTime);
        SetLight(pNext->m_vColor[0], pNext->m_vColor[1], pNext->m_vColor[2]);
        m_bFading = FALSE;
        return;
    }
    _Restart(pCur->m_fFadeTime);
    _StartFade(pCur->m_vColor, (*itNext)->m_vColor, pCur->m_fFadeTime);
}

void THsHouseELightSystem::_StartFade(const float* pFrom, const float* pTo, float fSeconds)
{
    m_bFading = TRUE;
    int n = (int)(fSeconds * (float)kTicksPerSecond);
    // At least one tick, so a zero fade time does not divide by zero.
    if (n <= 0)
        n = 1;
    for (int i = 0; i < 3; ++i)
    {
        m_vStep[i] = (pTo[i] - pFrom[i]) / (float)n;
        // The first step is taken here: from 0.2 to 0.8 in 30 ticks the step is 0.02 and the light
        // starts at 0.22.
        m_vColor[i] = pFrom[i] + m_vStep[i];
    }
    SetLight(m_vColor[0], m_vColor[1], m_vColor[2]);
}
