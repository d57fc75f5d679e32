// The builders of triggers, models, creatures, lights, 3D sounds and effects from their object records.
#include "KLib/3D/G3DNode.h"
#include "KLib/Exporter/GXpCommon.h"
#include "KLib/Math/GMhScalar.h"
#include "WLib/MSn3DAudio.h"
#include "WLib/MSnCreature.h"
#include "WLib/MSnGxSlots.h"
#include "WLib/MSnLight.h"
#include "WLib/MSnModel.h"
#include "WLib/MSnObjPtrListData.h"
#include "WLib/MSnObjectListData.h"
#include "WLib/MSnSFX.h"
#include "WLib/MSnSpace.h"
#include "WLib/MSnSpaceObjects.h"
#include "WLib/MSnTrigger.h"

#include <cmath>
#include <string>

namespace
{
// Turns scene records into live nodes: a builder makes the node from the record's position, face
// and up rows, sets its name, bounds or animation as its kind needs, then registers it twice. The
// first registration is an entry in the space's class list; the second files the node into rooms
// through the _CloneObjectTo... methods, with the record's room flags and room list. Models,
// lights and 3D sounds may also take stored data from the numbered scene-model files, where an
// offset of 0 means there is none. Those files depend on the path prefix that
// _CreateObjectsFromList sets before it calls the builders.
const uint32_t kCubeBound = 0x02000003;

// The record's matrix is four rows of three floats, so face starts at 3, up at 6 and position at
// 9. These helpers return pointers into the record, which must outlive their use.
const float* RecordFace(const MSnObjectListData* p) { return &p->m_fMatrix[3]; }
const float* RecordUp(const MSnObjectListData* p) { return &p->m_fMatrix[6]; }
const float* RecordPosition(const MSnObjectListData* p) { return &p->m_fMatrix[9]; }

// Half sizes of 0 or below give the node no bound.
void CubeBound(MSnNodeEx* pNode, const MSnObjectListData* p)
{
    pNode->SetBound(kCubeBound, p->m_fBoundSizeX, p->m_fBoundSizeY, p->m_fBoundSizeZ, p->m_fBoundOffset, 1);
}

// Unlike CubeBound, this takes the magnitude of the sizes. A half size of -2 therefore gives no
// cube bound but still a show bound of 2.
void RenderShowBound(MSnNodeEx* pNode, const MSnObjectListData* p)
{
    pNode->SetRenderShowBound(std::fabs(p->m_fBoundSizeX), std::fabs(p->m_fBoundSizeY),
                              std::fabs(p->m_fBoundSizeZ), p->m_fBoundOffset);
}

// Must build the same name as _CreateSolidObjectFile: prefix, slot number, ".xo". With the prefix
// "scenes/hall", slot 3 gives "scenes/hall3.xo".
GUtString SolidObjectPath(const MSnSpace* pSpace, int iSlot)
{
    GUtString sPath(pSpace->SolidObjectPrefix());
    sPath += std::to_string(iSlot).c_str();
    sPath += ".xo";
    return sPath;
}
} // namespace

// Triggers go through _CloneObjectToTriggerList, so they end up in the trigger lists of the space
// or its rooms and not among the objects. They get a cube bound but no render show bound.
MSnNodeEx* MSnSpace::_CreateTrigger(MSnTriggerListData* pRecord)
{
    auto* pTrigger = new MSnTrigger(this, RecordPosition(pRecord), RecordFace(pRecord), RecordUp(pRecord), FALSE,
                                    m_iUniverseIdx, MCLSNUM_TRIGGER);
    pTrigger->Name(pRecord->m_szNodeName);
    CubeBound(pTrigger, pRecord);
    pTrigger->SetTriggerData(pRecord);
    auto* pItem = new MSnObjPtrListData(pTrigger, TRUE);
    AddToClassList(pItem);
    _CloneObjectToTriggerList(pItem, pRecord->m_bRoomBound, pRecord->m_bSpanRooms, pRecord->piBelongRoom);
    return pTrigger;
}

// Builds the model from geometry inside the numbered files when the record has an offset,
// otherwise from its own model file. Both ways share the set-up that follows.
MSnNodeEx* MSnSpace::_CreateModel(MSnModelListData* pRecord)
{
    const int iOffset = pRecord->m_iSolidObjOffset;
    const int iOffset2 = pRecord->m_iSolidObjOffset2;
    // An empty path stands for geometry that is not there. The second file also needs its enable
    // flag, so an offset alone does not bring it in.
    const GUtString sPath1 = iOffset != 0 ? SolidObjectPath(this, pRecord->m_iSolidObjFileNumber) : GUtString();
    const GUtString sPath2 = pRecord->m_bSolidObjFile2Enabled && iOffset2 != 0
                                 ? SolidObjectPath(this, pRecord->m_iSolidObjFileNumber2)
                                 : GUtString();
    // Without a second stream everything loads at once. With one, only dynamic models do; the
    // others are left to load later, and the violent show below is switched on for exactly those.
    const BOOL bLoadNow = m_iSecondStream == 0 || pRecord->m_bDynamic;
    const GUtString sFile = MSnNameWithoutFolder(pRecord->m_szFileName);
    MSnModel* pModel = nullptr;
    if (iOffset != 0 || iOffset2 != 0)
    {
        G3DNode* pNode = _GxICreateStreamedXoNode(sFile.c_str(), bLoadNow, sPath1.c_str(), iOffset,
                                                  sPath2.c_str(), iOffset2, MSnGxGameWorldIdx(m_iUniverseIdx),
                                                  MSnGxSceneIdx(m_iUniverseIdx));
        pModel = new MSnModel(pNode, this, RecordPosition(pRecord), RecordFace(pRecord), RecordUp(pRecord), FALSE,
                              m_iUniverseIdx, MCLSNUM_MODEL);
    }
    else
        pModel = new MSnModel(sFile.c_str(), this, RecordPosition(pRecord), RecordFace(pRecord), RecordUp(pRecord),
                              FALSE, bLoadNow, m_iUniverseIdx, TRUE, MCLSNUM_MODEL);
    pModel->EnableViolentShow(!bLoadNow, FALSE);
    pModel->SetAutoDeleteFlag(true);
    pModel->ModelType(pRecord->m_iModelType);
    pModel->Name(pRecord->m_szNodeName);
    // A dynamic model runs its XO animation even when the record's own animation flag is off.
    pModel->SetXOAnimation(pRecord->m_bDynamic || pRecord->m_bXOAnimation, 0, 0, 2);
    pModel->SetUVAnimation(pRecord->m_bUVAnimation != 0);
    pModel->SetTextureAnimation(pRecord->m_bTextureAnimation != 0);
    // Two negative model types double as camera-facing modes: -5 selects mode 2 and -6 mode 3.
    // Other types keep the orientation of the record.
    if (pRecord->m_iModelType == -5)
        pModel->FaceToCamera(2);
    else if (pRecord->m_iModelType == -6)
        pModel->FaceToCamera(3);
    CubeBound(pModel, pRecord);
    RenderShowBound(pModel, pRecord);
    auto* pItem = new MSnObjPtrListData(pModel, TRUE);
    AddToClassList(pItem);
    _CloneObjectToObjectList(pItem, pRecord->m_bRoomBound, pRecord->m_bSpanRooms, pRecord->piBelongRoom);
    return pModel;
}

// Creatures come from their file name alone; no stored object is read. Immediate loading depends
// only on the second stream, without the exception that _CreateModel makes for dynamic records.
MSnNodeEx* MSnSpace::_CreateCreature(MSnCreatureListData* pRecord)
{
    const GUtString sFile = MSnNameWithoutFolder(pRecord->m_szFileName);
    auto* pCreature = new MSnCreature(sFile.c_str(), this, RecordPosition(pRecord), RecordFace(pRecord),
                                      RecordUp(pRecord), FALSE, m_iSecondStream == 0, m_iUniverseIdx, TRUE,
                                      MCLSNUM_CREATURE);
    pCreature->EnableViolentShow(m_iSecondStream != 0);
    pCreature->Name(pRecord->m_szNodeName);
    CubeBound(pCreature, pRecord);
    RenderShowBound(pCreature, pRecord);
    pCreature->SetIdlePose(-1, -1, -1, -1);
    // The start pose has to be set before the frame count is read, because the count below is that
    // of the current pose.
    pCreature->Pose(pRecord->m_iStartPose, 2, 0, true, false);
    // A uniformly random start frame, so that a crowd of one kind does not move in step.
    // The count comes from the motion file: a value no int can hold starts at frame 0.
    const float fFrames = pCreature->CurrentPoseNumFrames();
    // 2147483520 is the largest float below 2^31, so what passes the test fits the cast. NaN fails
    // the comparisons and gives 0. A count of 30.7 becomes 30, and the random range below is then
    // 0 to 29.
    const int iFrames = fFrames >= 1.0f && fFrames < 2147483520.0f ? static_cast<int>(fFrames) : 0;
    pCreature->Frame(static_cast<float>(GMhRand(0, iFrames - 1, -1, 60, 5)));
    auto* pItem = new MSnObjPtrListData(pCreature, TRUE);
    AddToClassList(pItem);
    _CloneObjectToObjectList(pItem, pRecord->m_bRoomBound, pRecord->m_bSpanRooms, pRecord->piBelongRoom);
    return pCreature;
}

// The record's class and its own kind word must agree, or no light is built and the caller gets
// null. The three kinds differ in the type number, the source of the values and the cone.
MSnNodeEx* MSnSpace::_CreateLight(MSnObjectListData* pRecord)
{
    int iType = 0;
    // Points into the record and is set in each branch that does not return, so it needs no null
    // check further down. pfCone stays null except for spot lights.
    const MSnLightRecordValues* pValues = nullptr;
    const float* pfCone = nullptr;
    if (auto* p = dynamic_cast<MSnDirectionLightListData*>(pRecord); p && p->m_iObjectType == MX_OBJTYPE_DIRECTION_LIGHT)
    {
        iType = 2;
        pValues = &p->m_Light;
    }
    else if (auto* p = dynamic_cast<MSnSpotLightListData*>(pRecord); p && p->m_iObjectType == MX_OBJTYPE_SPOT_LIGHT)
    {
        iType = 3;
        pValues = &p->m_Light;
        pfCone = p->m_fSpotCone;
    }
    else if (auto* p = dynamic_cast<MSnPointLightListData*>(pRecord); p && p->m_iObjectType == MX_OBJTYPE_POINT_LIGHT)
    {
        iType = 1;
        pValues = &p->m_Light;
    }
    else
        return nullptr;
    MSnLight* pLight = nullptr;
    // A stored light is preferred, but pLight stays null when the offset is 0 or the read fails,
    // and the light is then built from the record alone.
    if (pRecord->m_iSolidObjOffset != 0)
    {
        GXpLight stored;
        if (MSnReadSolidObject(this, pRecord->m_iSolidObjFileNumber, pRecord->m_iSolidObjOffset, stored))
        {
            G3DNode* pNode =
                _GxICreateXoNode(&stored, MSnGxGameWorldIdx(m_iUniverseIdx), MSnGxSceneIdx(m_iUniverseIdx));
            pLight = new MSnLight(iType, pNode, this, RecordPosition(pRecord), RecordFace(pRecord),
                                  RecordUp(pRecord), FALSE, m_iUniverseIdx, MCLSNUM_LIGHT);
            pLight->SetAutoDeleteFlag(true);
        }
    }
    if (!pLight)
        pLight = new MSnLight(iType, this, RecordPosition(pRecord), RecordFace(pRecord), RecordUp(pRecord), FALSE,
                              m_iUniverseIdx, MCLSNUM_LIGHT);
    pLight->Name(pRecord->m_szNodeName);
    pLight->SetXOAnimation(pRecord->m_bDynamic, 0, 0, 2);
    // A direction light has no range, so whatever the record holds there is replaced by 0.
    const float fRange = iType == 2 ? 0.0f : pValues->m_fRange;
    // Lights without a cone pass three zeros for the cone values.
    pLight->SetupLight(pValues->m_fColor, pValues->m_fIntensity, fRange, pfCone ? pfCone[0] : 0.0f,
                       pfCone ? pfCone[1] : 0.0f, pfCone ? pfCone[2] : 0.0f);
    pLight->SetFlicker(pValues->m_iFlickerPeriod, pValues->m_fFlickerMin, pValues->m_fFlickerMax, -1);
    auto* pItem = new MSnObjPtrListData(pLight, TRUE);
    AddToClassList(pItem);
    _CloneObjectToObjectList(pItem, pRecord->m_bRoomBound, pRecord->m_bSpanRooms, pRecord->piBelongRoom);
    return pLight;
}

// Follows the same pattern as _CreateLight: a node made from stored data if it can be read, else
// one made from the sound's name.
MSnNodeEx* MSnSpace::_Create3DAudio(MSn3DAudioListData* pRecord)
{
    const GUtString sSound = MSnNameWithoutFolder(pRecord->m_szSoundFile);
    MSn3DAudio* pSound = nullptr;
    if (pRecord->m_iSolidObjOffset != 0)
    {
        // Read only to find out whether the stored object is there. Its contents are not used
        // afterwards; the node takes its values from the record and the sound name.
        GXpDummy stored;
        if (MSnReadSolidObject(this, pRecord->m_iSolidObjFileNumber, pRecord->m_iSolidObjOffset, stored))
        {
            G3DNode* pNode = _GxICreateAudioNode(sSound.c_str(), pRecord, MSnGxGameWorldIdx(m_iUniverseIdx),
                                                 MSnGxSceneIdx(m_iUniverseIdx));
            pSound = new MSn3DAudio(pNode, 0, this, RecordPosition(pRecord), RecordFace(pRecord), RecordUp(pRecord),
                                    FALSE, m_iUniverseIdx, MCLSNUM_3DAUDIO);
            pSound->SetAutoDeleteFlag(true);
        }
    }
    if (!pSound)
        pSound = new MSn3DAudio(sSound.c_str(), 0, this, RecordPosition(pRecord), RecordFace(pRecord),
                                RecordUp(pRecord), FALSE, FALSE, m_iUniverseIdx, MCLSNUM_3DAUDIO);
    pSound->EnableViolentShow(TRUE, FALSE);
    pSound->Name(pRecord->m_szNodeName);
    pSound->SetXOAnimation(pRecord->m_bDynamic, 0, 0, 2);
    pSound->SetSoundParams(pRecord->m_fConeInnerAngle, pRecord->m_fConeOuterAngle, pRecord->m_fConeOutsideVolume,
                           pRecord->m_fMinDistance, pRecord->m_fMaxDistance);
    auto* pItem = new MSnObjPtrListData(pSound, TRUE);
    AddToClassList(pItem);
    _CloneObjectToObjectList(pItem, pRecord->m_bRoomBound, pRecord->m_bSpanRooms, pRecord->piBelongRoom);
    return pSound;
}

// The plainest builder: the effect file's name and the record's placement are enough, and neither
// a stored object nor a bound is involved.
MSnNodeEx* MSnSpace::_CreateSFX(MSnSFXListData* pRecord)
{
    const GUtString sEffect = MSnNameWithoutFolder(pRecord->m_szEffectFile);
    auto* pEffect = new MSnSFX(sEffect.c_str(), 0, this, RecordPosition(pRecord), RecordFace(pRecord),
                               RecordUp(pRecord), FALSE, m_iUniverseIdx, MCLSNUM_SFX);
    auto* pItem = new MSnObjPtrListData(pEffect, TRUE);
    AddToClassList(pItem);
    _CloneObjectToObjectList(pItem, pRecord->m_bRoomBound, pRecord->m_bSpanRooms, pRecord->piBelongRoom);
    return pEffect;
}
