#pragma once
// Blinks a ground item's model: a level runs 5 → 0 → 5 and back by the steps it is given. Every live
// control is stepped by the game stage through the class-wide StepAll, in creation order.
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

    virtual void Attach(T* pTarget) { m_pTarget = pTarget; }
    void Detach() override { m_pTarget = nullptr; }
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
    }

    int GetLevel() const { return m_iLevel; }
    int GetDirection() const { return m_iDirection; }
    T* GetTarget() const { return m_pTarget; }

  private:
    int m_iDirection;
    int m_iLevel;
    T* m_pTarget;
};
