/*
 * Moves between two frames: path data and searches use the coordinates of the space, while the
 * owner and the way points use world coordinates. PerformDestMove converts start and goal, then
 * either takes the straight line or hands a finder to StartSearch_. When UpdateSearch_ finds a
 * path it fills the way points, and ReadyToMove_ sends the owner to the first one. OnTimer must
 * then be called on each control pass, as it continues a search and switches to the next way point
 * whenever a straight leg ends.
 */
#pragma once
// The path follower of one creature move: it searches a path on the space's path-find data (at once for
// a blocking move, in 1/60 second slices on later control steps otherwise) and feeds the way points one
// after the other to the creature's straight-line movement.
#include "KLib/Math/GMhMatrix.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTimer.h"
#include "VLib/Pathfind/SPathFindDataGroup.h"
#include "VLib/Pathfind/SPathSolver.h"

#include <vector>

// T must offer Position, StepStraight_, IsStraightMove, SetStraightTarget_, SetRealDestination_
// and StartMovePose. The owner and the data group are borrowed and must outlive the handler; the
// finder and the timer belong to it.
template <class T> class TPathFindMoveHandler
{
  public:
    enum
    {
        // The order of the values matters: IsMoving tests for more than 3 and OnTimer for less
        // than 5. So kSearching (4) counts as moving but makes no step, while kFollowing (6) does
        // both.
        kNotStarted = 0,
        kArrived = 1,
        kNoPath = 2,
        kSearching = 4,
        kFollowing = 6,
    };
    struct WayPoint
    {
        float x;
        float y;
    };

    TPathFindMoveHandler(T* pOwner, SPathFindDataGroup* pGroup, const GMhM12& space)
        : m_pOwner(pOwner), m_pPathFinder(nullptr), m_iState(kNotStarted), m_iWayPointIndex(0),
          m_iWayPointSize(0), m_mSpace(space), m_pDataGroup(pGroup), m_bSearching(0),
          m_pTimer(
              GUtCheckNewPtr(new GUtTimer(-1.0f), "GUtTimer", "Brookfen/TPathFindMoveHandler", __LINE__)),
          m_iUpdateCount(0), m_bDirectPath(1)
    {
        m_fTarget[0] = m_fTarget[1] = 0.0f;
        m_fEndPos[0] = m_fEndPos[1] = m_fEndPos[2] = 0.0f;
    }
    ~TPathFindMoveHandler()
    {
        delete m_pPathFinder;
        delete m_pTimer;
    }
    // Not copyable, since two copies would delete the same finder and timer.
    TPathFindMoveHandler(const TPathFindMoveHandler&) = delete;
    TPathFindMoveHandler& operator=(const TPathFindMoveHandler&) = delete;

    // 0, or -1 when no base data holds the start or a blocking search ends without a way.
    int PerformDestMove(const float* pfDest, int iBlocking)
    {
        float afInverse[12];
        // m_mSpace leads from the space to the world, so its inverse brings the world positions
        // into the frame of the path data.
        GMtM12MakeInverse(afInverse, m_mSpace);
        float afStart[3], afEnd[3];
        GMtV3MultiplyM12(afStart, m_pOwner->Position(), afInverse);
        GMtV3MultiplyM12(afEnd, pfDest, afInverse);
        SPathFindBaseData* pBase =
            m_pDataGroup ? m_pDataGroup->GetDataByPoint(afStart[0], afStart[1], afStart[2]) : nullptr;
        // Also reached with a null data group. The return comes before any member is changed, so
        // an earlier move keeps its state.
        if (!pBase)
        {
            debug_out.DisplayMsg(0, 1, "TPathFindMoveHandler<T>::PerformDestMove", "basedata is invalid");
            return -1;
        }
        SPathFinder* pFinder =
            GUtCheckNewPtr(new SPathFinder(pBase, afStart, afEnd), "SPathFinder( pBaseData, start, end)",
                           "Brookfen/TPathFindMoveHandler", __LINE__);
        if (!pFinder)
            return -1;
        if (m_bDirectPath == 1 &&
            pBase->CanGoStraight(afStart, afEnd, pFinder->GetStartSector(), pFinder->GetEndSector()) == 1)
        {
            _ToWorld(pFinder->m_End, m_fEndPos);
            m_iState = kFollowing;
            m_WayPoints.clear();
            _AddWayPoint(afStart);
            _AddWayPoint(afEnd);
            delete m_pPathFinder;
            // From here the handler owns the new finder; the one of the previous move has just
            // been deleted.
            m_pPathFinder = pFinder;
            ReadyToMove_();
            return 0;
        }
        float afEndWorld[3];
        _ToWorld(pFinder->m_End, afEndWorld);
        // The budget also selects the mode: 9999 is above the limit of 1.0 in StartSearch_, so the
        // search runs at once, while 1/60 leaves the first slice to the next OnTimer.
        StartSearch_(afEndWorld, pFinder, iBlocking == 1 ? 9999.0f : 1.0f / 60.0f);
        if (iBlocking == 1)
            return IsMoving() ? 0 : -1;
        // For a search in slices 0 only means that it has begun; it may still end in kNoPath
        // later.
        return 0;
    }

    // One path step on the control pass: 0 while nothing moves, 1 otherwise.
    int OnTimer()
    {
        if (m_bSearching == 1)
        {
            // A search that succeeds here sets kFollowing, so the first step is made in this same
            // pass.
            UpdateSearch_(1.0f / 60.0f);
            ++m_iUpdateCount;
        }
        if (m_iState < 5)
            return 0;
        const int iResult = m_pOwner->StepStraight_(0);
        if (m_pOwner->IsStraightMove())
            return 1;
        ++m_iWayPointIndex;
        // With three way points the index goes from 1 to 2 and then to 3, which ends the move. The
        // arriving pass still returns 1; the next one returns 0.
        if (m_iWayPointIndex >= m_iWayPointSize)
        {
            m_iState = kArrived;
            return 1;
        }
        m_fTarget[0] = m_WayPoints[m_iWayPointIndex].x;
        m_fTarget[1] = m_WayPoints[m_iWayPointIndex].y;
        m_pOwner->SetStraightTarget_(m_fTarget[0], m_fTarget[1]);
        // After a negative result the next leg is stepped in the same pass. The index has grown by
        // then, so the recursion ends at the last way point at the latest.
        if (iResult < 0)
            return OnTimer();
        if (iResult == 1)
            debug_out.DisplayMsg(
                1, 1, "PATHFIND",
                "TPathFindMoveHandler<T>::OnTimer() I don't think it's possible going to this "
                "line(res==1)!");
        return 1;
    }

    BOOL IsMoving() const { return m_iState > 3; }
    int GetState() const { return m_iState; }
    const float* GetEndPos() const { return m_fEndPos; }
    const std::vector<WayPoint>& GetWayPoints() const { return m_WayPoints; }
    int GetWayPointIndex() const { return m_iWayPointIndex; }
    int GetUpdateCount() const { return m_iUpdateCount; }

    // Takes ownership of pFinder. It must not be the finder already held, because that one is
    // deleted before the new one is stored.
    void StartSearch_(const float* pfEndPos, SPathFinder* pFinder, float fBudget)
    {
        m_fEndPos[0] = pfEndPos[0];
        m_fEndPos[1] = pfEndPos[1];
        m_fEndPos[2] = pfEndPos[2];
        delete m_pPathFinder;
        m_pPathFinder = pFinder;
        m_bSearching = 1;
        m_iUpdateCount = 0;
        m_iState = kSearching;
        if (fBudget > 1.0f)
            UpdateSearch_(fBudget);
    }

    void UpdateSearch_(float fBudget)
    {
        if (!m_pPathFinder || !m_pTimer)
        {
            m_bSearching = 0;
            m_iState = kNoPath;
            return;
        }
        m_pTimer->SetInterval(fBudget);
        m_pTimer->Reset();
        for (;;)
        {
            // Time is checked between two updates of the finder. On a timeout the state stays
            // kSearching and m_bSearching stays 1, so the next slice goes on with the same finder.
            if (m_pTimer->IsTimeUp())
                return;
            const int iResult = m_pPathFinder->Update();
            if (iResult == 1)
            {
                m_iState = kFollowing;
                m_bSearching = 0;
                _LogCount();
                m_WayPoints.clear();
                for (const SPathPoint2D& p : m_pPathFinder->m_SmoothPath)
                {
                    // The smoothed path is flat, so z is 0 for the conversion to world
                    // coordinates.
                    const float afPoint[3] = {p.x, p.y, 0.0f};
                    _AddWayPoint(afPoint);
                }
                ReadyToMove_();
                return;
            }
            // A finished search that was not found is no path as well: the loop must end.
            if (iResult == 2 || iResult == 3)
            {
                m_iState = kNoPath;
                m_bSearching = 0;
                _LogCount();
                return;
            }
        }
    }

    void ReadyToMove_()
    {
        const int n = static_cast<int>(m_WayPoints.size());
        if (n < 2)
        {
            debug_out.DisplayMsg(0, 1, "TPathFindMoveHandler<T>::ReadyToMove_", "m_iWayPointSize %d <2", n);
            // Nothing to walk: the move ends as one that found no way.
            m_iState = kNoPath;
            return;
        }
        // Point 0 is the start, where the owner already stands, so the first target is point 1.
        // This is why fewer than two points cannot be walked.
        m_fTarget[0] = m_WayPoints[1].x;
        m_fTarget[1] = m_WayPoints[1].y;
        m_pOwner->SetStraightTarget_(m_fTarget[0], m_fTarget[1]);
        m_iWayPointIndex = 1;
        m_iWayPointSize = n;
        // The owner gets the end of the whole path here, while SetStraightTarget_ gets only the
        // current leg.
        m_pOwner->SetRealDestination_(m_fEndPos);
        m_pOwner->StartMovePose();
    }

  private:
    void _ToWorld(const float* pfSpace, float* pfWorld) const
    {
        GMtV3MultiplyM12(pfWorld, pfSpace, m_mSpace);
    }
    void _AddWayPoint(const float* pfSpace)
    {
        float afWorld[3];
        _ToWorld(pfSpace, afWorld);
        m_WayPoints.push_back({afWorld[0], afWorld[1]});
    }
    void _LogCount()
    {
        // OnTimer raises the count after each slice, so a search that ends in its third slice logs
        // 2, and one that ends in its first slice or in a blocking call logs nothing.
        if (m_iUpdateCount > 0)
            debug_out.DisplayMsg(0, "", "pathfind init update count %d", m_iUpdateCount);
    }

    T* m_pOwner;
    SPathFinder* m_pPathFinder;
    int m_iState;
    float m_fTarget[2];
    float m_fEndPos[3];
    int m_iWayPointIndex;
    int m_iWayPointSize;
    GMhM12 m_mSpace;
    std::vector<WayPoint> m_WayPoints;
    SPathFindDataGroup* m_pDataGroup;
    int m_bSearching;
    GUtTimer* m_pTimer;
    int m_iUpdateCount;
    // Set to 1 by the constructor and not changed in this class, so each move tries the straight
    // line first.
    int m_bDirectPath;
};
