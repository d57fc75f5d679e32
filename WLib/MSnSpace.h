#pragma once
// The scene node that holds a scene: rooms and block rooms, the collision triangles, the objects placed in
// it sorted into lists by class, its gates and sky objects, its child spaces, an optional model whose
// animation moves it, and its environment block. Ids are unique per universe while the space lives. The
// questions nodes ask of a space (room, floor and collisions of a point) come with the room queries; until
// then a space has no room, no floor and nothing to collide with.
#include "KLib/3D/G3DShadowMap.h"
#include "KLib/Graphics/GGxVertex.h"
#include "KLib/Utility/GUtBTree.h"
#include "KLib/Utility/GUtLList.h"
#include "KLib/Utility/GUtString.h"
#include "WLib/GxInterface/GxIMSnSpace.h"
#include "WLib/MSnEnvStamp.h"
#include "WLib/MSnNodeEx.h"
#include "WLib/MSnRoom.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class G3DNode;
class GUtConfiguration;
class _MSnWeatherSet;
class MSnObjectListData;
class MSnGhostListData;
class MSnTriggerListData;
class MSnModelListData;
class MSnCreatureListData;
class MSnGateListData;
class MSnSpaceListData;
class MSn3DAudioListData;
class MSnSFXListData;

enum : uint32_t
{
    MCLSID_SPACE = 0x04020009,
};

enum
{
    MX_SCENE_NAME_LENGTH = 64,
    MX_BLOCKROOMS_PER_BRM = 2048,
    MX_BLOCKROOMS_PER_BRG = 2048,
    MX_ROOMS_PER_GRM = 256,
    // Hidden streamed rooms given back in one release pass.
    MX_ROOM_RELEASE_PER_PASS = 16,
    // Numbered scene-model files a space may hold open while it creates its objects.
    MX_SOLID_OBJECT_FILES = 1000,
    // Spaces nested inside one another by object lists, the top space counted.
    MX_SPACE_NESTING = 16,
};

// The open numbered scene-model files of a space, by slot; closed on destruction.
struct _MSnSolidObjectFiles
{
    _MSnSolidObjectFiles() = default;
    ~_MSnSolidObjectFiles() { CloseAll(); }
    _MSnSolidObjectFiles(const _MSnSolidObjectFiles&) = delete;
    _MSnSolidObjectFiles& operator=(const _MSnSolidObjectFiles&) = delete;
    void CloseAll();

    FILE* m_pFile[MX_SOLID_OBJECT_FILES] = {};
};

// What a scene's ".sps" file sets.
struct MSnSpaceSettings
{
    int m_iFPSMode = 0;
    float m_fDefaultRenderDistance = 0.0f;
    float m_fRoomBandUnit = 0.0f;
    int m_iReserved = 0;
    float m_fBlockRoomBandUnit = 0.0f;
    int m_IsBSPSwitch = 1;
    int m_iRoomLighting = 0;
};

enum
{
    // Neighbour lists name cells in 16 bits, so no scene holds more rooms or block rooms.
    MX_SCENE_MAX_CELLS = 65536,
    // Collision vertices and triangles a scene may hold.
    MX_SCENE_MAX_GEOMETRY = 1 << 21,
};

// Sunrise and sunset, the day and night colours, fog and sky background of a space.
struct MSnEnvironment
{
    MSnEnvironment() { Reset(); }
    // The defaults, with the slopes derived from them.
    void Reset();
    // Sunrise and sunset ends of 0 are 24; durations, slopes and their reciprocals from the values.
    void Recompute();

    GUtString m_sMajorLightName;
    float m_fSunriseStart, m_fSunriseEnd;
    float m_fSunsetStart, m_fSunsetEnd;
    float m_fSunriseDuration, m_fSunsetDuration;
    float m_fFogNear, m_fFogFar;
    float m_fEnvDay[3];
    float m_fEnvNight[3];
    float m_fPlayerEnvDay[3];
    float m_fPlayerEnvNight[3];
    float m_fFogColor[3];
    float m_fFogIntensity;
    float m_fFogPitchFactor;
    float m_fSkyBackground[3];
    float m_fSunriseEnvSlope[3];
    float m_fSunriseReciprocal;
    float m_fSunsetEnvSlope[3];
    float m_fSunsetReciprocal;
    float m_fSunrisePlayerSlope[3];
    float m_fSunsetPlayerSlope[3];
    float m_fVertexDarkening[3];
    BYTE m_bLoaded;
    BYTE m_bEnableFog;
    BYTE m_bAdjustFogRangeWhenCameraPitch;
};

class MSnSpace : public MSnNodeEx, public GxIMSnSpace
{
  public:
    explicit MSnSpace(int iUniverseIdx = 0, int iNodeExNumber = MCLSNUM_SPACE);
    ~MSnSpace() override;

    uint32_t ClassID() const override { return MCLSID_SPACE; }
    using MSnNodeEx::ParentNode;
    // Only spaces parent a space.
    void ParentNode(MSnNode* pParent, bool bAutoDeleteByParent = false, int iParentTransformationMode = 1,
                    BOOL bNotify = TRUE) override;
    void RPPTransform() override;
    // Unloads the scene; the argument is the universe's.
    virtual void Reset(int iFull);

    int GetSpaceID() const { return m_iSpaceID; }
    const char* GetSceneName() const { return m_szSceneName; }
    // Cut to 63 characters.
    void SetSceneName(const char* pName);
    MSnSpaceSettings& Settings() { return m_Settings; }
    const MSnSpaceSettings& Settings() const { return m_Settings; }
    float RoomBandUnit() const { return m_Settings.m_fRoomBandUnit; }
    float BlockRoomBandUnit() const { return m_Settings.m_fBlockRoomBandUnit; }
    BOOL IsRoomLighting() const { return m_Settings.m_iRoomLighting != 0; }
    MSnEnvironment& Environment() { return m_Environment; }
    const float* VertexDarkening() const { return m_Environment.m_fVertexDarkening; }
    const float* VertexBrightening() const { return m_fVertexBrightening; }
    // Scene-file header: the magic (four bytes, the last NUL), version 3.3 and the name cut to 21 characters.
    static void _WriteHeader(FILE* pFile, const char* pMagic, const GUtString& sName);
    // Checks magic, then version (any of the n pairs, or only 3.3 without a list), then name (ignoring
    // case); TRUE hands back the file's version and reserved block to the outputs given.
    static BOOL _ReadHeader(FILE* pFile, const char* pMagic, const GUtString& sName, int iNumVersion,
                            const BYTE (*pVersions)[2], BYTE* pVersionOut = nullptr,
                            BYTE* pReservedOut = nullptr);
    // Scene files, each kind under one base path (folder and scene name, no extension); numbered kinds
    // add the file number in at least two digits. Savers give 1, or 0 with a log line when a file cannot
    // be written; loaders 1, or 0 with a log line, and what they read stays in the space until Reset.
    int SaveSpaceInfo(const GUtString& sBasePath);
    int SaveBlockRoom(const GUtString& sBasePath, MSnBlockRoom* pBlockRooms, int iCount, int iPerFile);
    // Room i's geometry is item i of the list.
    int SaveRoom(const GUtString& sBasePath, MSnRoom* pRooms, int iCount, GUtLList* pGeometryList,
                 int iPerFile);
    int SaveSpaceGeometry(const GUtString& sBasePath, int iPerFile);
    // The base path of the argument + ".olk", or (full path) the argument itself; the magic is the
    // extension's first three letters in capitals.
    int SaveOLK(const GUtString& sPath, GUtLList* pList, BOOL bFullPath);
    int SaveEOL(const GUtString& sPath, GUtLList* pList);
    int SaveSE(const GUtString& sPath, GUtLList* pList);
    int LoadSpaceInfo(const GUtString& sBasePath);
    // Into the space's own block rooms and rooms, counts and per-file counts.
    int LoadBlockRoom(const GUtString& sBasePath);
    int LoadRoom(const GUtString& sBasePath, BOOL bStream);
    int LoadSpaceGeometry(const GUtString& sBasePath);
    // Appends the records read to the list. With the full-path flag a missing file is silent.
    int LoadOLK(const GUtString& sPath, GUtLList* pList, BOOL bFullPath);
    // The optional object lists (scene folder or as named, + ".eol" / ".se"); their objects are created.
    int LoadEOL(const char* pName, BOOL bInSceneFolder);
    int LoadSE(const char* pName, BOOL bInSceneFolder);
    // A whole scene in the fixed order, its objects, the extras and the environment; 1 on success. A
    // space inside another space loads only a base name from the universe's scene folder, never one
    // that it or an ancestor holds, and at most 16 deep.
    virtual int LoadSPS(const char* pPath, BOOL bStreamRooms, BOOL bStreamSecond, BOOL bLoadExtras,
                        BOOL bLoadEnvironment, const char* pName = "");
    // The same with the room geometry and object-link lists kept unless bReleaseLists.
    int LoadSPS(const char* pPath, BOOL bStreamRooms, BOOL bStreamSecond, BOOL bLoadExtras,
                BOOL bLoadEnvironment, BOOL bReleaseLists, const char* pName);
    // Every kind; 1, or 0 at the first saver that fails.
    int SaveSPS(const char* pPath);
    // Loads with the room geometry kept (whatever the version) and saves under the target.
    BOOL ResaveSPS(const char* pSource, const char* pTarget);
    // Face indices a block room accepts: the triangle count, or any while a scene load has not yet read
    // the collision geometry (they are checked again after it).
    int _BlockRoomFaceLimit() const { return m_bFacesPending ? INT32_MAX : m_iNumTriangle; }
    // TRUE when every face index of every block room names a triangle of the space; else logged.
    BOOL _CheckBlockRoomFaces();
    const std::string* GetMaterial(int iIndex) const
    {
        return iIndex >= 0 && iIndex < m_iNumMaterial ? m_pMaterial[iIndex] : nullptr;
    }
    int GetNumMaterial() const { return m_iNumMaterial; }

    // The environment keys from the given configuration, else from the folder's file of the name ("bcf"
    // or "cfg" when the name has no extension); 1 on success, 0 when the file cannot be read.
    virtual int LoadSceneEnvironmentCFG(const char* pFolder, const char* pName,
                                        GUtConfiguration* pConfig = nullptr);
    // The lighting of the stamp's hour from this space's block, sent to the universe's engine state.
    virtual void SetSceneEnvironmentLighting(const MSnEnvStamp& stamp, BOOL bCheck);
    // Rooms (all, or those seen from iRoom) and child spaces take the space's darkening for the stamp.
    void ApplyEnvironmentLighting(int iRoom, BOOL bCheck, const MSnEnvStamp& stamp);
    // The room-lit spaces among the objects outside the rooms take the lighting of their whole tree.
    void _ApplyObjectsEnvironment(BOOL bCheck, const MSnEnvStamp& stamp);
    const float* ColourScale() const { return m_fColourScale; }
    const float* GetBoundingBox() const { return m_fBoundingBox; }
    void SetBoundingBox(const float* pfBox);

    // Rooms, block rooms and collision geometry: the scene loader fills what these make.
    void _AllocateRooms(int iCount);
    void _AllocateBlockRooms(int iCount);
    void _SetCollisionGeometry(int iNumVertex, const GGxVertex* pVertices, int iNumTriangle,
                               const GGxTriangle* pTriangles);
    int GetNumRoom() const { return m_iNumRoom; }
    MSnRoom* GetRoom(int iIndex) { return iIndex >= 0 && iIndex < m_iNumRoom ? &m_pRoom[iIndex] : nullptr; }
    int GetNumBlockRoom() const { return m_iNumBlockRoom; }
    MSnBlockRoom* GetBlockRoom(int iIndex)
    {
        return iIndex >= 0 && iIndex < m_iNumBlockRoom ? &m_pBlockRoom[iIndex] : nullptr;
    }
    int GetNumVertex() const { return m_iNumVertex; }
    const GGxVertex* GetVertices() const { return m_pVertex; }
    int GetNumTriangle() const { return m_iNumTriangle; }
    const GGxTriangle* GetTriangles() const { return m_pTriangle; }
    // 1 / (twice the x-y area) per triangle, 0 for a triangle flat in x-y.
    const float* GetInverseAreas() const { return m_pfInverseArea; }
    int ShownRoomCount() const { return m_iShownRoom; }
    int SwitchedRoomCount() const { return m_iSwitchedRoom; }
    // A room was shown or hidden (switched on or off for BSP); the first shows the space, the last hides it.
    void _RoomShown(BOOL bShown);
    void _RoomBSPShown(BOOL bShown);
    BOOL IsRoomStream() const { return m_iRoomStream; }
    void SetStreamSwitches(int iRoomStream, int iSecondStream)
    {
        m_iRoomStream = iRoomStream;
        m_iSecondStream = iSecondStream;
    }

    // Room index of a point in space coordinates, or -1.
    virtual int QueryRoom(const float* pfPoint);
    // Floor search at a point in space coordinates within fReach below it: 0 found (the floor height is
    // left in the universe's terrain record), -2 or -4 none.
    virtual int QueryFloor(const float* pfPoint, float fReach);
    // Whether the bound, moved by pfMove (may be null), hits the space; pfStart and pfEnd give a sweep
    // segment or are null.
    virtual BOOL QueryCollision(const float* pfMove, MSnBound* pBound, const float* pfStart, const float* pfEnd);
    // The partition trees that find rooms and block rooms (elements are MSnPartitionElement).
    GUtBTree* RoomTree() { return &m_RoomTree; }
    GUtBTree* BlockRoomTree() { return &m_BlockRoomTree; }
    // Block-room index of a point in space coordinates, or -1.
    int QueryBlockRoom(const float* pfPoint);
    // The deepest space, this or a descendant, whose bounding box holds the world point.
    MSnSpace* QueryInnermostSpace(const float* pfWorldPoint);
    // Block-room index of the point and the deepest space whose block room holds it (null with -1).
    int QueryBlockRoomSpace(const float* pfPoint, MSnSpace** ppSpace);
    // Floor search at a point in space coordinates: 0 (floor height left in the terrain record in this
    // space's frame), -2 no floor below, -4 outside the block rooms.
    int SearchFloor(const float* pfPoint);
    int SearchSlope(const float* pfPoint, float* pfHeight);
    // World queries through the innermost space and its ancestors; heights come back as world z.
    int QueryFloorHeight(const float* pfWorldPoint, float fHeightOffset);
    int QuerySlopeHeight(const float* pfWorldPoint, float fHeightOffset, float* pfHeight);
    BOOL HitTestBlockRoomTriangle(const float* pfStart, const float* pfEnd, const float* pfReference,
                                  BOOL bTestFloor, BOOL bTestSlope, BOOL bTestBox, BOOL bNearest,
                                  float* pfHit);
    // Neighbour lists (element 0 the count) with how many entries lie within the distance.
    const uint16_t* GetVisibleRooms(int iRoom, float fDistance, int* piCount);
    const uint16_t* GetNeighbourBlockRooms(int iBlockRoom, float fDistance, int* piCount);
    // Shows or hides the rooms seen from iRoom (-1: every room); gates call it on their inner space.
    // A space with gates leaves its rooms to them; otherwise showing it shows its rooms.
    void Show(BOOL bShow, int iRoom = -1, int iUnused = 2) override;
    void BSPShow(BOOL bOn) override;
    int ApplyBSPShow() override;
    virtual int ShowRooms(BOOL bShow, int iRoom, BOOL bWithSharedObjects);
    int BSPShowRooms(BOOL bOn, int iRoom, BOOL bWithSharedObjects);
    int VisibleRoomCount() const { return m_iVisibleRoom; }
    int BSPState() const { return m_iBSPState; }
    int BSPCurrentRoom() const { return m_iBSPCurrentRoom; }
    int BSPPreviousRoom() const { return m_iBSPPreviousRoom; }
    // Records the camera in the deepest space that holds it; the room there, or -1.
    int BSPLocate(const float* pfPosition, const float* pfDirection, MSnSpace** ppSpace);
    void BSPSwitch();
    void BSPEndSwitch();
    void ResetBSP();
    void ShowAllRooms(BOOL bShow);
    void BSPShowAllRooms(BOOL bOn);
    // The space's height range (its box), the reach of a floor test that ignores the step height.
    virtual float TopHeight() { return m_fBoundingBox[5]; }
    virtual float BottomHeight() { return m_fBoundingBox[4]; }
    // Room flags; FALSE for an index outside the rooms.
    virtual BOOL IsRoomVisible(int iRoom);
    virtual BOOL IsRoomBSPVisible(int iRoom);

    // Child spaces in the order they were parented.
    int CountChildSpace() const { return static_cast<int>(m_ChildSpaces.size()); }
    MSnSpace* GetChildSpace(int iIndex);
    MSnSpace* GetFirstChildSpace();
    MSnSpace* GetNextChildSpace();
    // This space for its own id, else the space registered under the id in this universe, or null.
    MSnSpace* GetSpaceByID(int iID);

    // Class lists: every node put into the space, owned through its item when so marked.
    void AddToClassList(MSnObjPtrListData* pItem);
    GUtLList* ClassList(int iClass);
    MSnNodeEx* GetFirstObject(int iClass);
    MSnNodeEx* GetNextObject(int iClass);
    // The first node of the class whose control parameters carry identifier B; with children, depth first.
    MSnNodeEx* FindObject(int iClass, int iIdentifierB, BOOL bWithChildren);
    // The first node of the class whose name contains the text; with children, one level of child spaces.
    MSnNodeEx* FindObject(int iClass, const char* pText, BOOL bWithChildren, BOOL bCaseSensitive);
    GUtLList* GateList() { return &m_GateList; }
    MSnNodeEx* GetFirstGate();
    MSnNodeEx* GetNextGate();
    GUtLList* OwnObjectList() { return &m_OwnObjectList; }
    GUtLList* SpanningObjectList() { return &m_SpanningObjectList; }
    GUtLList* TriggerList() { return &m_TriggerList; }
    GUtLList* SkyList() { return &m_SkyList; }
    GUtLList* RoomGeometryList() { return &m_RoomGeometryList; }
    GUtLList* ObjectLinkList() { return &m_ObjectLinkList; }

    // The model whose animation moves the space; owned.
    void Set3DModel(G3DNode* p3DModel);
    G3DNode* Get3DModel() const { return m_p3DModel; }
    void StartModelAnimation(BOOL bPlay, int iPose, int iPoseMode, int iStepMode);
    void ModelAnimationStep(int iFrames);
    BOOL IsModelAnimationPlaying() const { return m_bModelAnimationPlaying; }
    virtual void* OnModelAnimationEnd();
    virtual void* OnModelAnimationStep();

    // Every room's engine node gets the matrix.
    void SetRoomsMatrix(const float* pfMatrix16, int iMode);
    void SetRoomsViewingCheck(int iFlag);
    void SetRoomsRenderOption(int iOption, int iValue);
    // The whole tree: every room's engine node, the models and creatures in the rooms and outside them,
    // then every child space.
    void SetViewingCheck(int iFlag);
    void SetRenderOption(int iOption, int iValue);
    // Room vertex colours scaled (each clamped at 255) and the scale kept; the undo scales back by the
    // kept scale and keeps (1, 1, 1).
    void SetColourScale(float fR, float fG, float fB, BOOL bRecursive);
    void UndoColourScale(BOOL bRecursive);
    // The block room of every collision vertex and of every triangle (by its first vertex); one in no
    // block room is logged and counted in block room 0.
    void _CalculateRoomOfBlockRoomGeometry(std::vector<int>& vertexBlockRooms,
                                           std::vector<int>& triangleBlockRooms);
    // Hidden streamed rooms count down; at 0 they give back their engine node (at most 16 a pass).
    void ReleaseIdleRooms();
    // Level of detail of the models (7) or creatures (8) of the space tree.
    void SetLODFactorOfType(int iClass, float fFactor, BOOL bUseBase);
    void SetBaseLODFactorOfType(int iClass, float fFactor, BOOL bUseBase);
    // Every 3D sound of the space tree sets its own volume again, so the universe's master volume applies.
    void Apply3DMasterVolume();

    // Objects from an object list, in list order, filed into the class lists and the rooms; the
    // numbered scene-model files they read stay open until the end. FALSE when a record was refused
    // (a child space naming this scene or an ancestor's, or nested deeper than MX_SPACE_NESTING); the
    // other records are still built.
    BOOL _CreateObjectsFromList(GUtLList* pList);
    // Files the item's node into the room structure: outside the rooms unless room-bound; by its
    // position without a membership (element 0 the count, then room indices).
    void _CloneObjectToObjectList(MSnObjPtrListData* pItem, BOOL bRoomBound, BOOL bSpanRooms,
                                  const int* piBelongRoom);
    void _CloneObjectToTriggerList(MSnObjPtrListData* pItem, BOOL bRoomBound, BOOL bSpanRooms,
                                   const int* piBelongRoom);
    // The numbered scene-model file of the slot (0..999), opened and its header checked on first use;
    // null when it cannot be. Readers seek first: the position is where the last one left it.
    FILE* _CreateSolidObjectFile(int iSlot);
    void _CloseSolidObjectFiles();
    // Scene folder and scene name: the numbered scene-model files are this, the slot and ".xo".
    const char* SolidObjectPrefix() const { return m_sSolidObjectPrefix.c_str(); }
    void SetSolidObjectPrefix(const char* pPrefix) { m_sSolidObjectPrefix = pPrefix ? pPrefix : ""; }
    int SecondStream() const { return m_iSecondStream; }
    // The builders by record kind; each gives the created node, owned by this space, or null.
    MSnNodeEx* _CreateGhost(MSnGhostListData* pRecord);
    MSnNodeEx* _CreateTrigger(MSnTriggerListData* pRecord);
    MSnNodeEx* _CreateModel(MSnModelListData* pRecord);
    MSnNodeEx* _CreateCreature(MSnCreatureListData* pRecord);
    MSnNodeEx* _CreateGate(MSnGateListData* pRecord);
    MSnNodeEx* _CreateSpace(MSnSpaceListData* pRecord);
    // Kinds 6, 7 and 8.
    MSnNodeEx* _CreateLight(MSnObjectListData* pRecord);
    MSnNodeEx* _Create3DAudio(MSn3DAudioListData* pRecord);
    MSnNodeEx* _CreateSFX(MSnSFXListData* pRecord);
    // The child space built from a record loads its scene (a base name in the universe's scene folder)
    // with this space's stream switches, its extras and its environment; 1 on success.
    virtual int _LoadChildScene(MSnSpace* pChild, const char* pSceneName);

    // Owned; null when the environment enables no weather.
    _MSnWeatherSet* WeatherSet() const { return m_pWeatherSet; }
    // The scene's shadow images, which shade the creatures standing in them.
    G3DShadowMap& ShadowMap() { return m_ShadowMap; }
    // ENABLEWEATHER exactly "1": a new weather set for the space's universe, read from the same
    // configuration, replaces the current one. Anything else changes nothing.
    void ReadWeather(GUtConfiguration& config);
    void DeleteWeather();

    // For every node of list [universe][class]: its BSP show, then its transform when it is shown or
    // must always be processed and it (or an ancestor) has one pending.
    static void RenderPreProcess(int iUniverseIdx, int iCamera, int iClassNumber);
    // The model-animation step of every space of the universe.
    static void AnimationProcess(int iUniverseIdx, int iFrames, int iClassNumber);

    // The name of ground material iIndex; null outside the space's list.
    const char* GroundMaterialName(int iIndex) const
    {
        if (!m_pMaterial || iIndex < 0 || iIndex >= m_iNumMaterial)
            return nullptr;
        return m_pMaterial[iIndex][0].c_str();
    }

  protected:
    // A scene whose switch is off answers room show requests as an empty space, warned once.
    BOOL _NoBSPSwitch();
    int _SegmentTest(const float* pfStart, const float* pfEnd, int iBlockRoom, BOOL bTestFloor,
                     BOOL bTestSlope, BOOL bTestBox, BOOL bNearest, float* pfHit);
    void _ShowOutsideObjects(BOOL bShow);
    void _BSPShowOutsideObjects(BOOL bOn);
    void _ClearObjectLists();
    void _FreeCells();

    int m_iNumRoom;
    MSnRoom* m_pRoom;
    int m_iNumBlockRoom;
    MSnBlockRoom* m_pBlockRoom;
    int m_iNumVertex;
    GGxVertex* m_pVertex;
    int m_iNumTriangle;
    GGxTriangle* m_pTriangle;
    int m_iNumMaterial;
    // Two strings per material, kept byte for byte.
    std::string (*m_pMaterial)[2];
    float* m_pfInverseArea;
    _MSnWeatherSet* m_pWeatherSet;
    G3DShadowMap m_ShadowMap;
    float m_fBoundingBox[6];
    std::vector<MSnSpace*> m_ChildSpaces;
    size_t m_uChildCursor;
    GUtLList m_RoomGeometryList;
    GUtLList m_ObjectLinkList;
    GUtLList m_SpanningObjectList;
    GUtLList m_OwnObjectList;
    GUtLList m_GateList;
    GUtLList m_TriggerList;
    MSnSpaceSettings m_Settings;
    char m_szSceneName[MX_SCENE_NAME_LENGTH];
    int m_iBSPState;
    int m_iBSPCurrentRoom;
    int m_iBSPPreviousRoom;
    G3DNode* m_p3DModel;
    GUtLList m_SkyList;
    float m_fColourScale[3];
    int m_iModelAnimationStepMode;
    BYTE m_bModelAnimationPlaying;
    GUtLList* m_pClassList[MCLSTP_NODEEX_NUM];
    int m_iShownRoom;
    int m_iSwitchedRoom;
    int m_iSpaceID;
    int m_iRoomStream;
    int m_iSecondStream;
    int m_iBlockRoomsPerBRM;
    int m_iBlockRoomsPerBRG;
    int m_iRoomsPerGRM;
    bool m_bFacesPending = false;
    // Room geometry of any version goes to the room geometry list while set (resaving).
    bool m_bKeepRoomGeometry = false;
    MSnEnvironment m_Environment;
    float m_fVertexBrightening[3];
    GUtBTree m_RoomTree;
    GUtBTree m_BlockRoomTree;
    int m_iVisibleRoom = 0;
    float m_fQueryPosition[3] = {0, 0, 0};
    float m_fQueryDirection[3] = {0, 0, 0};
    float m_fPrevQueryPosition[3] = {0, 0, 0};
    float m_fPrevQueryDirection[3] = {0, 0, 0};
    bool m_bWarnedNoBSPSwitch = false;
    GUtString m_sSolidObjectPrefix;
    _MSnSolidObjectFiles m_SolidObjectFiles;
    // Set by a builder that refuses its record; _CreateObjectsFromList reports it.
    bool m_bObjectRefused = false;
};
