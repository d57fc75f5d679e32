#pragma once
// A house interior's looped light sequence: up to 12 colours, each held for its play time and faded
// into the next one when asked. This class only computes the colours; the client applies them.
#include "Brookfen/House/THsHouseSystemMsg.h"
#include "KLib/Utility/GUtTypes.h"

#include <list>
#include <vector>

class GUtTimer;

// One step of the sequence: six words, copied as a whole.
struct THsHouseELightController
{
    float m_vColor[3] = {0.0f, 0.0f, 0.0f};
    int m_iFade = 1;          // 1: fades into the next step
    float m_fFadeTime = 3.0f; // seconds
    float m_fPlayTime = 5.0f; // seconds
};

class THsHouseELightSystem
{
  public:
    enum
    {
        kMaxControllers = 12,
        kTicksPerSecond = 30,
    };
    // Times from the server are kept within this many seconds.
    static constexpr float kMaxSeconds = 3600.0f;

    THsHouseELightSystem();
    virtual ~THsHouseELightSystem();
    THsHouseELightSystem(const THsHouseELightSystem&) = delete;
    THsHouseELightSystem& operator=(const THsHouseELightSystem&) = delete;

    virtual void SetLight(float /*fRed*/, float /*fGreen*/, float /*fBlue*/) {}
    virtual void ResetLight() {}

    // Replaces the sequence and starts it; entries past the twelfth are ignored.
    void SetControllers(const std::vector<THsHouseELightController>& list);
    void SetControllers(const std::vector<THsELightPoint>& list);
    // Once per house-system tick.
    void Update();
    // A controller with the defaults, or null when 12 are there.
    THsHouseELightController* AddController();

    int GetControllerCount() const { return (int)m_listController.size(); }
    BOOL IsFading() const { return m_bFading; }
    const std::list<THsHouseELightController*>& GetControllers() const { return m_listController; }

  private:
    void _Clear();
    void _Step();
    void _StartFade(const float* pFrom, const float* pTo, float fSeconds);
    void _Restart(float fSeconds);

    std::list<THsHouseELightController*> m_listController;
    std::list<THsHouseELightController*>::iterator m_itCurrent;
    BOOL m_bFading;
    float m_vStep[3];
    float m_vColor[3];
    GUtTimer* m_pTimer;
};
