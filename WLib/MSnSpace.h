#pragma once
// The scene node that holds a scene. Here: its identity and the questions that nodes ask of it (the room
// of a point, the floor under a point, collisions of a bound, its height range, the visibility of its
// rooms and its child spaces), answered by the rooms, block rooms and partition trees of the full space;
// a space without them has no rooms, no floor and nothing to collide with.
#include "WLib/MSnNodeEx.h"

enum : uint32_t
{
    MCLSID_SPACE = 0x04020009,
};

class MSnSpace : public MSnNodeEx
{
  public:
    explicit MSnSpace(int iUniverseIdx = 0, int iNodeExNumber = MCLSNUM_SPACE);
    ~MSnSpace() override;

    uint32_t ClassID() const override { return MCLSID_SPACE; }
    int GetSpaceID() const { return m_iSpaceID; }

    // Room index of a point in space coordinates, or -1.
    virtual int QueryRoom(const float* pfPoint);
    // Floor search at a point in space coordinates within fReach below it: 0 found (the floor height is
    // left in the universe's terrain record), -2 or -4 none.
    virtual int QueryFloor(const float* pfPoint, float fReach);
    // Whether the bound, moved by pfMove (may be null), hits the space; pfStart and pfEnd give a sweep
    // segment or are null.
    virtual BOOL QueryCollision(const float* pfMove, MSnBound* pBound, const float* pfStart, const float* pfEnd);
    virtual float TopHeight() { return 0.0f; }
    virtual float BottomHeight() { return 0.0f; }
    // Room flags; FALSE for an index outside the rooms.
    virtual BOOL IsRoomVisible(int iRoom);
    virtual BOOL IsRoomBSPVisible(int iRoom);
    // Child spaces in their order; here the children that are spaces, in child order.
    virtual int CountChildSpace();
    virtual MSnSpace* GetChildSpace(int iIndex);

    // For every node of list [universe][class]: its BSP show, then its transform when it is shown or
    // must always be processed and it (or an ancestor) has one pending.
    static void RenderPreProcess(int iUniverseIdx, int iCamera, int iClassNumber);

  protected:
    int m_iSpaceID;
};
