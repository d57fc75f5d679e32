#pragma once
// Blinks an item's model: a level runs 5 → 0 → 5 and back by the steps it is given, and at both ends the
// model's third material colour turns dark (0.8) or bright (1.0). Every live control is stepped by the game
// stage through the class-wide StepAll, in creation order.
#include <vector>

class TCtBlinkControlBase
{
  public:
    TCtBlinkControlBase();
    virtual ~TCtBlinkControlBase();
    TCtBlinkControlBase(const TCtBlinkControlBase&) = delete;
    TCtBlinkControlBase& operator=(const TCtBlinkControlBase&) = delete;

    virtual void Detach() = 0;
    virtual void Step(int iSteps) = 0;

    static void StepAll(int iSteps);
    static int GetLiveCount() { return (int)ms_List.size(); }
    // Forgets every control (they stay alive but are no longer stepped), for a fresh program state.
    static void ResetList() { ms_List.clear(); }

  private:
    static std::vector<TCtBlinkControlBase*> ms_List;
};

template <class T> class TCtBlinkControl : public TCtBlinkControlBase
{
  public:
    enum
    {
        kTopLevel = 5,
    };

    explicit TCtBlinkControl(T* pTarget) : m_iDirection(-1), m_iLevel(kTopLevel), m_pTarget(nullptr)
    {
        Attach(pTarget);
    }
    ~TCtBlinkControl() override = default;

    // Keeps the model's material and lights it flat until detached.
    virtual void Attach(T* pTarget)
    {
        m_pTarget = pTarget;
        if (!m_pTarget)
            return;
        float(*pafSaved)[3] = m_pTarget->SavedMaterial();
        for (int i = 0; i < 4; ++i)
            pafSaved[i][0] = pafSaved[i][1] = pafSaved[i][2] = 0.0f;
        m_pTarget->GetMaterial(pafSaved);
        const float afFlat[4][3] = {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}};
        m_pTarget->SetMaterial(afFlat);
    }
    void Detach() override
    {
        if (m_pTarget)
            m_pTarget->SetMaterial(m_pTarget->SavedMaterial());
        m_pTarget = nullptr;
    }
    void Step(int iSteps) override
    {
        if (!m_pTarget)
            return;
        m_iLevel += iSteps * m_iDirection;
        if (m_iLevel > kTopLevel)
        {
            m_iDirection = -m_iDirection;
            m_iLevel = 2 * kTopLevel - m_iLevel;
        }
        else if (m_iLevel < 0)
        {
            m_iDirection = -m_iDirection;
            m_iLevel = -m_iLevel;
        }
        _Apply();
    }

    int GetLevel() const { return m_iLevel; }
    int GetDirection() const { return m_iDirection; }
    T* GetTarget() const { return m_pTarget; }

  private:
    void _Apply()
    {
        if (m_iLevel != 0 && m_iLevel != kTopLevel)
            return;
        float afColors[4][3] = {};
        if (!m_pTarget->GetMaterial(afColors))
            return;
        const float* pfFactor = m_pTarget->GetBlinkColorFactor();
        for (int i = 0; i < 3; ++i)
            afColors[2][i] = m_iLevel * pfFactor[i] / 25.0f + 0.8f;
        m_pTarget->SetMaterial(afColors);
    }

    int m_iDirection;
    int m_iLevel;
    T* m_pTarget;
};
