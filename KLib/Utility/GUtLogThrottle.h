#pragma once
// Keeps a log line that a peer can make us write at will (one per packet or datagram) from flooding the
// log: the first one is written, later ones within the period are only counted, and the count is written
// as one line before the next line that passes, or when the throttle goes.
#include "KLib/Utility/GUtTimer.h"
#include "KLib/Utility/GUtTypes.h"

class GUtLog;

class GUtLogThrottle
{
  public:
    enum
    {
        DEFAULT_PERIOD = 60
    };
    // pLabel names the line in the count line ("<label>: 12 more times\n") and must outlive the
    // throttle; the count goes to pLog (null: debug_out).
    explicit GUtLogThrottle(const char* pLabel, GUtLog* pLog = nullptr,
                            float fPeriod = float(DEFAULT_PERIOD));
    ~GUtLogThrottle();
    GUtLogThrottle(const GUtLogThrottle&) = delete;
    GUtLogThrottle& operator=(const GUtLogThrottle&) = delete;

    // TRUE: the caller writes its line now. FALSE: the line was counted instead.
    BOOL Pass();
    // Writes the count of the lines held back, if there are any.
    void Flush();
    int HeldBack() const { return m_nHeldBack; }

  private:
    const char* m_pLabel;
    GUtLog* m_pLog;
    float m_fPeriod;
    GUtTimer m_Timer;
    int m_nHeldBack;
    bool m_bOpen;
};
