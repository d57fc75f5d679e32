#pragma once
// The two kinds of cell a space is cut into: rooms (what is drawn and shown together, with the objects
// placed in them) and block rooms (the collision faces that lie in them). Both keep a list of the cells
// near them in ascending distance bands, and both are stored in a plain buffer form and, for files, in
// that form compressed. Stored cells are checked against the space's counts before anything uses them.
#include "KLib/Utility/GUtLList.h"
#include "KLib/Utility/GUtRawDataStream.h"
#include "KLib/Utility/GUtTypes.h"
#include "WLib/GxInterface/GxIMSnRoom.h"
#include "WLib/MSnEnvStamp.h"

#include <cstdint>
#include <cstdio>

class MSnSpace;
class MSnRoom;
class MSnBound;
class MSnNodeEx;
class MSnRoomGeometryListData;

// Flag bits of the universe's terrain record, and which of its triangles is which.
enum : uint32_t
{
    MX_TERRAIN_FLOOR_FOUND = 1u << 0,
    MX_TERRAIN_WATER_FOUND = 1u << 1,
    MX_TERRAIN_FLOOR_TRIANGLE = 1u << 2,
    MX_TERRAIN_WATER_TRIANGLE = 1u << 3,
    MX_TERRAIN_HIT_TRIANGLE = 1u << 4,
    MX_TERRAIN_FLOOR_SEARCH = 1u << 8,
    MX_TERRAIN_WATER_SEARCH = 1u << 9,
    MX_TERRAIN_WANT_FLOOR_TRIANGLE = 1u << 10,
    MX_TERRAIN_WANT_WATER_TRIANGLE = 1u << 11,
    MX_TERRAIN_WANT_HIT_TRIANGLE = 1u << 12,
};
enum
{
    MX_TERRAIN_TRI_FLOOR = 0,
    MX_TERRAIN_TRI_WATER = 1,
    MX_TERRAIN_TRI_HIT = 2,
};

enum
{
    // Neighbour counts are kept in 16 bits.
    MX_MAX_NEIGHBOUR = 65535,
    // A streamed room that stays hidden this many release passes gives back its engine node.
    MX_ROOM_RELEASE_COUNTDOWN = 20,
};

// Cells near a cell: entry 0 of the indices is the count n, entries 1..n the cell indices; bands 1..n
// their distances in whole band units.
class MSnNeighbourList
{
  public:
    MSnNeighbourList() : m_pIndices(nullptr), m_pBands(nullptr) {}
    ~MSnNeighbourList() { Clear(); }
    MSnNeighbourList(const MSnNeighbourList&) = delete;
    MSnNeighbourList& operator=(const MSnNeighbourList&) = delete;

    void Clear();
    int Count() const { return m_pIndices ? m_pIndices[0] : 0; }
    // Bytes of the stored form: 5 (n + 1) with a list, 4 without.
    int StoredSize() const;
    int Write(BYTE* pBuffer) const;
    // Reads at most iSize bytes; every index must be below iCellCount. -1 refuses (the list stays empty).
    int Read(const BYTE* pBuffer, int iSize, int iCellCount);

    uint16_t* m_pIndices;
    uint8_t* m_pBands;
};

class MSnRoomRawDataStream : public GUtRawDataStream
{
  public:
    explicit MSnRoomRawDataStream(MSnRoom* pBelongRoom);
    ~MSnRoomRawDataStream() override;

    // Round 0 is the room's geometry in its room file.
    void* LoadRound(int iRound, FILE* pFile) override;
    void OnLoadResult(void** ppResults) override;

    // Where round 0 lies; an empty path leaves the stream without a file.
    void SetRound0(const GUtString& sPath, int iOffset);
    int Round0FileID() const { return _m_aiFileID[0]; }
    int Round0Offset() const { return _m_aiFileOffset[0]; }

    MSnRoomGeometryListData* m_pGeometry;
    MSnRoom* pBelongRoom;
};

class MSnRoom : public GxIMSnRoom
{
  public:
    explicit MSnRoom(MSnSpace* pParentSpace = nullptr);
    ~MSnRoom() override;

    // The space gives a room its owner after the room array is made.
    void SetParentSpace(MSnSpace* pSpace) { m_pParentSpace = pSpace; }
    void Clear();

    MSnSpace* GetParentSpace() const { return m_pParentSpace; }
    const uint16_t* GetLevelTable() const { return m_Neighbours.m_pIndices; }
    const uint8_t* GetLevelBands() const { return m_Neighbours.m_pBands; }
    int GetNumNeighbour() const { return m_Neighbours.Count(); }
    float GetMinX() const { return m_fBox[0]; }
    float GetMaxX() const { return m_fBox[1]; }
    float GetMinY() const { return m_fBox[2]; }
    float GetMaxY() const { return m_fBox[3]; }
    float GetMinZ() const { return m_fBox[4]; }
    float GetMaxZ() const { return m_fBox[5]; }
    const float* GetBox() const { return m_fBox; }
    void SetBox(const float* pfBox);
    BOOL IsShow() const { return m_bShow; }
    BOOL IsBSPShow() const { return m_bBSPShow; }
    BOOL IsObjectsShow() const { return m_bObjectsShow; }
    int GetNumTriangle() const { return m_iNumTriangle; }
    int GetReleaseCountdown() const { return m_iReleaseCountdown; }
    void SetReleaseCountdown(int iCountdown) { m_iReleaseCountdown = iCountdown; }
    const MSnEnvStamp& RoomLightingStamp() const { return m_RoomLightingStamp; }
    const MSnEnvStamp& ObjectLightingStamp() const { return m_ObjectLightingStamp; }
    MSnRoomRawDataStream* Stream() { return m_pStream; }
    GUtLList* SharedObjects() { return &m_SharedObjects; }
    GUtLList* OwnObjects() { return &m_OwnObjects; }
    GUtLList* Triggers() { return &m_Triggers; }

    // How many leading neighbour entries lie within the distance.
    int QueryLevel(float fDistance);

    // With a null buffer only the size. The neighbour list from given indices and bands (n entries).
    int WriteToBuffer(BYTE* pBuffer);
    // Bytes consumed, or -1 when the record is refused (logged by the caller; the room is left clear).
    int ReadFromBuffer(const BYTE* pBuffer, int iSize);
    void SetNeighbours(int iCount, const uint16_t* pIndices, const uint8_t* pBands);
    void _SaveSpaceData(FILE* pFile);
    // 1, or 0 with a log line when the stored cell is refused.
    int _LoadSpaceData(FILE* pFile);

    void CreateRenderNode(MSnRoomGeometryListData* pGeometry, BOOL bStreamed);
    // Gives back the engine node and forgets what lighting it had.
    void ReleaseRenderNode();

    void Show(BYTE bShow, BYTE bIncludeGates, BYTE bWithObjects);
    void BSPShow(BYTE bShow, BYTE bIncludeGates);
    void ShowObjects(BYTE bShow, BYTE bIncludeGates);
    void BSPShowObjects(BYTE bShow, BYTE bIncludeGates);
    void ShowSharedObjects(BYTE bShow, BYTE bIncludeGates);
    void BSPShowSharedObjects(BYTE bShow, BYTE bIncludeGates);

    void ApplyEnvironment(BOOL bOnlyIfChanged, const MSnEnvStamp& stamp, BOOL bMarkOnly);
    void ApplyRoomLighting(BOOL bOnlyIfChanged, const MSnEnvStamp& stamp);
    void ApplyObjectLighting(BOOL bOnlyIfChanged, const MSnEnvStamp& stamp);

    // The room's engine node; with recurse also the models and creatures of its lists, and the whole tree
    // of a space among them.
    void SetViewingCheck(int iFlag, BOOL bRecurse);
    void SetRenderOption(int iOption, int iValue, BOOL bRecurse);
    // The same for the objects of one list; spaces only when asked.
    static void _ListViewingCheck(GUtLList* pList, int iFlag, BOOL bSpaces);
    static void _ListRenderOption(GUtLList* pList, int iOption, int iValue, BOOL bSpaces);

    // The first shown, collidable object (not a space) whose bound is hit, or null.
    MSnNodeEx* CollideObjects(MSnBound* pBound, const float* pfStart, const float* pfEnd);

  private:
    void _ShowList(GUtLList* pList, BYTE bShow, BYTE bIncludeGates, BOOL bBSP);

    MSnNeighbourList m_Neighbours;
    int m_iNumTriangle;
    float m_fBox[6];
    GUtLList m_SharedObjects;
    GUtLList m_OwnObjects;
    GUtLList m_Triggers;
    int m_iReleaseCountdown;
    MSnSpace* m_pParentSpace;
    MSnEnvStamp m_RoomLightingStamp;
    MSnEnvStamp m_ObjectLightingStamp;
    MSnRoomRawDataStream* m_pStream;
    BYTE m_bBSPShow;
    BYTE m_bShow;
    BYTE m_bObjectsShow;
};

class MSnBlockRoom
{
  public:
    explicit MSnBlockRoom(MSnSpace* pParentSpace = nullptr);
    virtual ~MSnBlockRoom();
    MSnBlockRoom(const MSnBlockRoom&) = delete;
    MSnBlockRoom& operator=(const MSnBlockRoom&) = delete;

    void SetParentSpace(MSnSpace* pSpace) { m_pParentSpace = pSpace; }
    void Clear();

    MSnSpace* GetParentSpace() const { return m_pParentSpace; }
    const float* GetBox() const { return m_fBox; }
    void SetBox(const float* pfBox);
    int GetNumFloorFace() const { return m_iNumFloor; }
    int GetNumSlopeFace() const { return m_iNumSlope; }
    int GetNumWaterFace() const { return m_iNumWater; }
    const int* GetFloorFaces() const { return m_piFloor; }
    const int* GetSlopeFaces() const { return m_piSlope; }
    const int* GetWaterFaces() const { return m_piWater; }
    const uint16_t* GetLevelTable() const { return m_Neighbours.m_pIndices; }
    const uint8_t* GetLevelBands() const { return m_Neighbours.m_pBands; }
    int GetNumNeighbour() const { return m_Neighbours.Count(); }
    // iKind 0 floor, 1 slope, 2 water.
    void SetFaces(int iKind, int iCount, const int* piFaces);
    void SetNeighbours(int iCount, const uint16_t* pIndices, const uint8_t* pBands);

    int WriteToBuffer(BYTE* pBuffer);
    int ReadFromBuffer(const BYTE* pBuffer, int iSize);
    void _SaveSpaceData(FILE* pFile);
    int Load(FILE* pFile);

    // Surface queries in space coordinates; results go to the universe's terrain record.
    // The highest floor face at or below the point: 0, else -2.
    int QueryFloor(const float* pfPoint);
    // The last water face over the point, at any height: 0, else -2.
    int QueryWater(const float* pfPoint);
    // The highest slope face at or below the point: 0 with the height, else -6.
    int QuerySlope(const float* pfPoint, float* pfHeight);
    // 1 when the segment crosses a slope or floor face (the nearest one in nearest mode).
    int HitTestLine(const float* pfStart, const float* pfEnd, BOOL bTestBox, BOOL bTestFloor, BOOL bTestSlope,
                    BOOL bNearest, float* pfHit, float* pfT);
    // 1 when the bound touches a face (not one facing along pfFacing) or the segment crosses one.
    int HitTestBound(const float* pfFacing, MSnBound* pBound, const float* pfStart, const float* pfEnd,
                     BOOL bTestBox, BOOL bTestFloor, BOOL bTestSlope);
    int IsLineIntersectBox(const float* pfStart, const float* pfEnd);
    BOOL IsBoundIntersectBox(MSnBound* pBound);

  private:
    // The nine vertex floats of a face with its attribute and inverse doubled area; FALSE for an index the
    // space does not hold.
    BOOL _Face(int iTriangle, float* pfTri, int* piAttribute, float* pfInverseArea) const;
    // Records a triangle (space frame) in global coordinates.
    void _RecordTriangle(float* pfOut, const float* pfTri);

    float m_fBox[6];
    int m_iNumFloor;
    int* m_piFloor;
    int m_iNumSlope;
    int* m_piSlope;
    int m_iNumWater;
    int* m_piWater;
    MSnNeighbourList m_Neighbours;
    MSnSpace* m_pParentSpace;
};
