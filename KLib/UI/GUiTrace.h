#pragma once
// Paths that move a point from a start to an end as a parameter runs from 0 to 1 (views move along
// them with GUiView::DoMove).
class GUiTrace
{
  public:
    GUiTrace(float fX0, float fY0, float fZ0, float fX1, float fY1, float fZ1)
        : m_afStart{fX0, fY0, fZ0}, m_afEnd{fX1, fY1, fZ1}, m_afCurrent{fX0, fY0, fZ0}
    {
    }
    virtual GUiTrace* Clone() const = 0;
    virtual ~GUiTrace() = default;
    virtual void Update(float fT) = 0;

    float T() const { return m_fT; }
    float X() const { return m_afCurrent[0]; }
    float Y() const { return m_afCurrent[1]; }
    float Z() const { return m_afCurrent[2]; }

  protected:
    float m_fT = 0.0f;
    float m_afStart[3];
    float m_afEnd[3];
    float m_afCurrent[3];
};

class GUiLineTrace : public GUiTrace
{
  public:
    using GUiTrace::GUiTrace;
    GUiTrace* Clone() const override { return new GUiLineTrace(*this); }
    void Update(float fT) override
    {
        m_fT = fT;
        for (int i = 0; i < 3; ++i)
            m_afCurrent[i] = m_afStart[i] + (m_afEnd[i] - m_afStart[i]) * fT;
    }
};
