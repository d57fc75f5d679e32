#pragma once
// The time of day a lighting was made for: the hour (-1: none, never applied) and a serial that lets a
// weather change relight at the same hour.
#include <cstdint>

class MSnEnvStamp
{
  public:
    MSnEnvStamp() : m_fHour(-1.0f), m_iSerial(-1) {}
    MSnEnvStamp(float fHour, int32_t iSerial) : m_fHour(fHour), m_iSerial(iSerial) {}

    bool operator==(const MSnEnvStamp& o) const { return m_fHour == o.m_fHour && m_iSerial == o.m_iSerial; }
    bool operator!=(const MSnEnvStamp& o) const { return !(*this == o); }
    bool IsLegal() const { return m_fHour != -1.0f; }
    void Reset()
    {
        m_fHour = -1.0f;
        m_iSerial = -1;
    }

    float m_fHour;
    int32_t m_iSerial;
};
