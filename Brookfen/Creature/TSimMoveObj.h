/*
 * Smooths a creature's movement by holding received points in a queue between AddPath, which fills
 * it, and Update, which must be called once per control step to empty it. Whenever the owner
 * reports no move, Update sends it to the front point; once the queue is empty too, a countdown
 * runs and the pending facing is applied. Flush cuts this short by jumping to the end of the path,
 * and SetActive uses it when the creature is switched off. The owner is a plain pointer that is
 * neither checked nor deleted here, so it must outlive this object.
 */
#pragma once
// Plays back the positions the server sends for a creature: the points are queued and walked at a speed
// that covers the whole queue in about 15 control steps, a far first point is jumped to, and a received
// facing is applied once the creature has come to rest. T is a creature class (TCtCreature or derived).
#include "Brookfen/Stage/TBase.h"
#include "KLib/Utility/GUtLog.h"

#include <cmath>
#include <deque>

// The program-wide smoothing switch: 0 applies every point at once by a direct move.
int& SimMoveSmoothMode();

template <class T> class TSimMoveObj
{
  public:
    // fDistance is the ground distance from the point queued before this one, or from the creature
    // when the queue was empty. Height is left out.
    struct PathPoint
    {
        float fDistance;
        float x;
        float y;
        float z;
    };

    explicit TSimMoveObj(T* pOwner) : m_pOwner(pOwner) {}
    ~TSimMoveObj() = default;
    TSimMoveObj(const TSimMoveObj&) = delete;
    TSimMoveObj& operator=(const TSimMoveObj&) = delete;

    // The synchronised position's three elements as the next point.
    template <class E> void AddPathOf(const E (&aPos)[3])
    {
        AddPath(aPos[0].GetValue(), aPos[1].GetValue(), aPos[2].GetValue());
    }

    void AddPath(float x, float y, float z)
    {
        // While inactive nothing is queued: the creature is put straight at the point, and the
        // first-point mark stays set for later.
        if (!m_bActive)
        {
            _Teleport(x, y, z);
            return;
        }
        const float* pfPos = m_pOwner->Position();
        if (m_bFirstPoint)
        {
            // Cleared before the test, so one point at most is tested until SetActive switches the
            // creature on again.
            m_bFirstPoint = 0;
            const float dx = x - pfPos[0];
            const float dy = y - pfPos[1];
            // 8100 is 90 squared, which saves the root: a first point 100 away (10000) is jumped
            // to, one exactly 90 away is walked.
            if (dx * dx + dy * dy > 8100.0f)
            {
                _Teleport(x, y, z);
                return;
            }
        }
        if (SimMoveSmoothMode() == 0)
        {
            const float afPos[3] = {x, y, z};
            if (m_pOwner->GMoveTo(afPos, FALSE, FALSE) != 1)
                debug_out.DisplayMsg(0, 1, "TSimMoveObj<T>::AddPath", " %d gmoveto fail %.2f %.2f %.2f",
                                     static_cast<int>(m_pOwner->CreatureOID()), x, y, z);
        }
        else
        {
            // Measured from the last queued point, not from the creature, so that the distances
            // add up along the path.
            const float fFromX = m_Path.empty() ? pfPos[0] : m_Path.back().x;
            const float fFromY = m_Path.empty() ? pfPos[1] : m_Path.back().y;
            const float dx = x - fFromX;
            const float dy = y - fFromY;
            m_Path.push_back({std::sqrt(dx * dx + dy * dy), x, y, z});
        }
        // A new point stops a running countdown and asks for the facing again, so the last known
        // direction is applied after this walk even if no new one arrives.
        m_bSettling = 0;
        m_bDirectionPending = 1;
    }

    void Update(int)
    {
        if (m_pOwner->CheckMove() == 0)
        {
            if (!m_Path.empty())
            {
                const PathPoint first = m_Path.front();
                // Measured before the pop, so the leg about to start counts too. Points at 30 and
                // a further 45 give 75 / 15 = a speed of 5, and the speed is worked out anew for
                // each leg.
                const float fLength = PathLength(m_pOwner->Position());
                m_pOwner->SetMoveSpeed(fLength / 15.0f);
                // The walk keeps the creature's present height; the queued z is used by Flush
                // alone.
                const float afTarget[3] = {first.x, first.y, m_pOwner->Position()[2]};
                m_pOwner->MoveThere(afTarget, 0.0f, TRUE);
                m_Path.pop_front();
            }
            else if (!m_bSettling && m_bDirectionPending)
            {
                // The countdown starts in this same call, 30 to 29, and ends when it falls below
                // 0, so the facing is applied in the 31st Update.
                m_iSettleCount = 30;
                m_bSettling = 1;
            }
        }
        if (m_bSettling)
        {
            if (--m_iSettleCount < 0)
            {
                SetDirection(m_iPendingDirection);
                m_bSettling = 0;
                m_bDirectionPending = 0;
            }
        }
    }

    void SetActive(int bActive)
    {
        if (!bActive && m_bActive)
        {
            // Comes first so that the creature is hidden at the end of its path, with no points
            // left over.
            Flush();
            m_pOwner->ShowFlag(FALSE, TRUE, TRUE);
            m_bActive = 0;
        }
        else if (bActive && !m_bActive)
        {
            m_bActive = 1;
            // After being switched on again the creature may be far from where the server has it,
            // so the next point gets the distance test.
            m_bFirstPoint = 1;
            m_pOwner->ShowFlag(TRUE, TRUE, TRUE);
        }
    }

    // Facings come from the server: one above 15 (or below 0) faces direction 0.
    void RequestDirection(int iIndex)
    {
        iIndex = _CheckedDirection(iIndex);
        if (!m_bActive)
        {
            SetDirection(iIndex);
            return;
        }
        // While walking or settling the facing is only noted. A later request replaces it without
        // restarting the countdown.
        if (m_pOwner->CheckMove() || !m_Path.empty() || m_bSettling)
        {
            m_iPendingDirection = iIndex;
            m_bDirectionPending = 1;
            return;
        }
        SetDirection(iIndex);
        // Remembered as well, because the end of the next walk applies m_iPendingDirection.
        m_iPendingDirection = iIndex;
    }

    void SetDirection(int iIndex)
    {
        // Checked here too, since this is public and can be called without RequestDirection.
        iIndex = _CheckedDirection(iIndex);
        float afFace[3];
        DirToVector(iIndex, afFace);
        const float afUp[3] = {0.0f, 0.0f, 1.0f};
        m_pOwner->GFaceTo(afFace, afUp, FALSE);
        m_iDirection = iIndex;
    }

    void Flush()
    {
        // With no move and no points there is nothing to cut short, and a waiting facing is left
        // to its countdown.
        if (!m_pOwner->CheckMove() && m_Path.empty())
            return;
        m_pOwner->StopMove(TRUE);
        float afEnd[3];
        // The last queued point is the end of the path. With an empty queue the move under way
        // decides x and y, and the height stays the present one.
        if (!m_Path.empty())
        {
            afEnd[0] = m_Path.back().x;
            afEnd[1] = m_Path.back().y;
            afEnd[2] = m_Path.back().z;
        }
        else
        {
            float afReal[3] = {0.0f, 0.0f, 0.0f};
            m_pOwner->GetRealDestination(afReal);
            afEnd[0] = afReal[0];
            afEnd[1] = afReal[1];
            afEnd[2] = m_pOwner->Position()[2];
        }
        _Teleport(afEnd[0], afEnd[1], afEnd[2]);
        SetDirection(m_iPendingDirection);
        m_bSettling = 0;
        m_bDirectionPending = 0;
        m_Path.clear();
    }

    // Drops the queued points and the waiting facing, moving nothing.
    void ClearPath()
    {
        m_Path.clear();
        m_bSettling = 0;
        m_bDirectionPending = 0;
    }

    // The first leg is measured from pfFrom because the creature may have moved since the point
    // was queued; the front point's own fDistance is therefore skipped.
    float PathLength(const float* pfFrom) const
    {
        if (m_Path.empty())
            return 0.0f;
        const float dx = m_Path.front().x - pfFrom[0];
        const float dy = m_Path.front().y - pfFrom[1];
        float fLength = std::sqrt(dx * dx + dy * dy);
        for (size_t i = 1; i < m_Path.size(); ++i)
            fLength += m_Path[i].fDistance;
        return fLength;
    }

    const std::deque<PathPoint>& GetPath() const { return m_Path; }
    int GetDirection() const { return m_iDirection; }
    int GetPendingDirection() const { return m_iPendingDirection; }
    int IsSettling() const { return m_bSettling; }
    int GetSettleCount() const { return m_iSettleCount; }
    int IsActive() const { return m_bActive; }
    int IsDirectionPending() const { return m_bDirectionPending; }

  private:
    static int _CheckedDirection(int iIndex) { return (iIndex < 0 || iIndex > 15) ? 0 : iIndex; }

    void _Teleport(float x, float y, float z)
    {
        const float afPos[3] = {x, y, z};
        // If the first call fails, the jump is tried once more with the fourth argument FALSE;
        // that second result is not looked at.
        if (m_pOwner->GTeleportTo(afPos, 1000.0f, FALSE, TRUE, 0.0f))
            return;
        m_pOwner->GTeleportTo(afPos, 1000.0f, FALSE, FALSE, 0.0f);
    }

    std::deque<PathPoint> m_Path;
    int m_iDirection = 0;
    int m_iPendingDirection = 0;
    int m_iSettleCount = 0;
    T* m_pOwner;
    int m_bSettling = 0;
    int m_bActive = 1;
    // Starts at 1 with direction 0 pending, so a creature that receives no points still gets a
    // facing after the first countdown.
    int m_bDirectionPending = 1;
    int m_bFirstPoint = 1;
};
