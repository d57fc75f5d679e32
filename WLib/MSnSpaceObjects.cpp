// Scene objects from object lists: dispatch by kind, the control parameters, the filing into the rooms,
// the numbered scene-model files, and the builders of ghosts (and skies), gates and child spaces.
#include "KLib/3D/G3DNode.h"
#include "KLib/Exporter/GXpCommon.h"
#include "KLib/Exporter/GXpFileHeader.h"
#include "KLib/Math/GMhMatrix.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtFilePath.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"
#include "WLib/MSnGate.h"
#include "WLib/MSnGhost.h"
#include "WLib/MSnGxSlots.h"
#include "WLib/MSnModel.h"
#include "WLib/MSnObjPtrListData.h"
#include "WLib/MSnObjectListData.h"
#include "WLib/MSnSkyListData.h"
#include "WLib/MSnSpace.h"
#include "WLib/MSnSpaceObjects.h"
#include "WLib/MSnUniverse.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Turns a scene's record list into nodes and files them into the space and its rooms.
// _CreateObjectsFromList sets the path prefix of the numbered scene-model files, hands each record
// to the builder of its kind and closes the files at the end. The builders read stored objects
// through MSnReadSolidObject, which opens a file on first use and keeps it for the rest of the
// pass. They then file their nodes through FileIntoRooms, where one routine serves both objects
// and triggers. Child spaces load scenes of their own, so _CreateSpace checks for cycles and depth
// before it creates one.
const uint32_t kCubeBound = 0x02000003;
// The ghost type that brings a sky model with it; see _CreateGhost.
const int kSkyGhost = -3;

const char* const kRoomCountText = "obj:%s in room %d, but there are only %d rooms in this room.";
const char* const kMissingRoomText = "Can't get room ! obj:%s in room %d, but there are only %d rooms in this room.";
const char* const kMoreRoomsText = "obj:%s belong more than 1 room, but MSnSpace only assign it to 1 room";

// What differs between filing into the object lists and into the trigger lists.
struct FilingLists
{
    // 1 for objects, 2 for triggers. It is handed on to BelongRoomParam, and FileIntoRooms tests
    // it for the cases where triggers go elsewhere.
    BYTE ucListType;
    // Pointers to MSnRoom's list getters, so the filing code can pick the right list on whichever
    // room it has found.
    GUtLList* (MSnRoom::*pOwnList)();
    GUtLList* (MSnRoom::*pSharedList)();
    const char* pOneRoomTitle;
    const char* pMissingRoomTitle;
    const char* pWarningTitle;
};

const FilingLists kObjectLists = {1,
                                  &MSnRoom::OwnObjects,
                                  &MSnRoom::SharedObjects,
                                  "Load scene file error!",
                                  "Load scene file error!",
                                  "MSnSpace::_CloneObjectToObjectList warning!"};
// Rooms keep a single trigger list, so the own and the shared getter are the same: a spanning
// trigger lands in the same list as one bound to a single room.
const FilingLists kTriggerLists = {2,
                                   &MSnRoom::Triggers,
                                   &MSnRoom::Triggers,
                                   "Scene file error!",
                                   "Load scene file error!",
                                   "MSnSpace::_CloneObjectToTriggerList warning!"};

// The rows of a record's placement.
const float* RecordFace(const MSnObjectListData* p) { return &p->m_fMatrix[3]; }
const float* RecordUp(const MSnObjectListData* p) { return &p->m_fMatrix[6]; }
const float* RecordPosition(const MSnObjectListData* p) { return &p->m_fMatrix[9]; }

// A placement that can be inverted: finite, and its three axes span space (a zero row or NaN would
// reach the inverse of the node's matrix).
bool PlacementInvertible(const float* m)
{
    for (int i = 0; i < 12; ++i)
        if (!std::isfinite(m[i]))
            return false;
    // The determinant of the three axis rows, worked out in double because small scales would
    // vanish in float: three axes of length 1e-20 give 1e-60, which float rounds to 0. An unscaled
    // rotation gives 1 or close to it, a zero row gives 0.
    const double dDet = double(m[0]) * (double(m[4]) * m[8] - double(m[5]) * m[7]) -
                        double(m[1]) * (double(m[3]) * m[8] - double(m[5]) * m[6]) +
                        double(m[2]) * (double(m[3]) * m[7] - double(m[4]) * m[6]);
    return std::isfinite(dDet) && dDet != 0.0;
}

BOOL SameSceneName(const char* pA, const char* pB)
{
    // Ignores case, and a null name counts as the empty one.
    return GUtString(pA ? pA : "").ToUpper() == GUtString(pB ? pB : "").ToUpper();
}
} // namespace

// Keeps what follows the last slash, backslash or colon: "maps\old/hall.sps" and "C:hall.sps" both
// give "hall.sps". A name that ends in a separator gives an empty string, so callers must expect
// one.
GUtString MSnNameWithoutFolder(const char* pName)
{
    if (!pName)
        return GUtString();
    const char* pStart = pName;
    for (const char* p = pName; *p; ++p)
        if (*p == '\\' || *p == '/' || *p == ':')
            pStart = p + 1;
    // These two would still name a folder after the cut, so they count as no name.
    if (std::strcmp(pStart, ".") == 0 || std::strcmp(pStart, "..") == 0)
        return GUtString();
    return GUtString(pStart);
}

void _MSnSolidObjectFiles::CloseAll()
{
    for (FILE*& pFile : m_pFile)
    {
        if (pFile)
            std::fclose(pFile);
        // An emptied slot makes a second call harmless and lets _CreateSolidObjectFile open the
        // file again.
        pFile = nullptr;
    }
}

// Dispatch.

BOOL MSnSpace::_CreateObjectsFromList(GUtLList* pList)
{
    // Open files are looked up by slot number alone. One left from an earlier prefix would be
    // taken for this scene's file of the same number.
    _CloseSolidObjectFiles();
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
    GUtString sPrefix(pUniverse ? pUniverse->SPSPath() : "");
    sPrefix += m_szSceneName;
    // _CreateSolidObjectFile adds the slot number and ".xo" to this, so it must be set before the
    // first builder runs.
    m_sSolidObjectPrefix = sPrefix;
    // _CreateSpace raises this when it refuses a child; it is how the refusal reaches the return
    // value, since a null node alone is not an error.
    m_bObjectRefused = false;
    // Stays in force while the builders run and is undone by the restore call after the loop.
    _GxISetTextureOnmiFile(m_szSceneName);
    // Taken first: the list's cursor is not ours to keep while the builders run.
    std::vector<MSnObjectListData*> records;
    // A null list gives no records, and entries of another class are passed over.
    for (GUtListData* pData = pList ? pList->GetFirst() : nullptr; pData; pData = pList->GetNext())
        if (auto* pRecord = dynamic_cast<MSnObjectListData*>(pData))
            records.push_back(pRecord);
    for (MSnObjectListData* pRecord : records)
    {
        MSnNodeEx* pNode = nullptr;
        bool bMatches = true;
        switch (pRecord->m_iObjectType)
        {
        case MX_OBJTYPE_GHOST:
            if (auto* p = dynamic_cast<MSnGhostListData*>(pRecord))
                pNode = _CreateGhost(p);
            else
                bMatches = false;
            break;
        case MX_OBJTYPE_TRIGGER:
            if (auto* p = dynamic_cast<MSnTriggerListData*>(pRecord))
                pNode = _CreateTrigger(p);
            else
                bMatches = false;
            break;
        case MX_OBJTYPE_MODEL:
            if (auto* p = dynamic_cast<MSnModelListData*>(pRecord))
                pNode = _CreateModel(p);
            else
                bMatches = false;
            break;
        case MX_OBJTYPE_CREATURE:
            if (auto* p = dynamic_cast<MSnCreatureListData*>(pRecord))
                pNode = _CreateCreature(p);
            else
                bMatches = false;
            break;
        case MX_OBJTYPE_GATE:
            if (auto* p = dynamic_cast<MSnGateListData*>(pRecord))
                pNode = _CreateGate(p);
            else
                bMatches = false;
            break;
        case MX_OBJTYPE_SPACE:
            if (auto* p = dynamic_cast<MSnSpaceListData*>(pRecord))
                pNode = _CreateSpace(p);
            else
                bMatches = false;
            break;
        case MX_OBJTYPE_DIRECTION_LIGHT:
        case MX_OBJTYPE_SPOT_LIGHT:
        case MX_OBJTYPE_POINT_LIGHT:
            // No cast here: _CreateLight sorts out the three light classes itself.
            pNode = _CreateLight(pRecord);
            break;
        case MX_OBJTYPE_3DAUDIO:
            if (auto* p = dynamic_cast<MSn3DAudioListData*>(pRecord))
                pNode = _Create3DAudio(p);
            else
                bMatches = false;
            break;
        case MX_OBJTYPE_SFX:
            if (auto* p = dynamic_cast<MSnSFXListData*>(pRecord))
                pNode = _CreateSFX(p);
            else
                bMatches = false;
            break;
        // Unknown kinds build nothing and are not reported.
        default:
            break;
        }
        // The kind word ahead of a record chose its reader; the record's own kind word may say otherwise.
        if (!bMatches)
            debug_out.DisplayMsg(1, 1, "MSnSpace::_CreateObjectsFromList error!",
                                 "obj:%s of kind %d is stored as another kind", pRecord->m_szNodeName,
                                 pRecord->m_iObjectType);
        const MSnCtlParam& ctl = pRecord->m_CtlParam;
        // -1 marks an identifier that is not set; with both unset the node gets no control
        // parameters.
        if (pNode && (ctl.m_iIdentifierA != -1 || ctl.m_iIdentifierB != -1))
        {
            // The node gets a copy of its own, so it does not depend on the record afterwards.
            auto* pCopy = new MSnCtlParam(&ctl);
            // A missing second identifier is derived from the first: 5 and -1 become 5 and 2053. A
            // missing first one stays -1.
            if (pCopy->m_iIdentifierB == -1)
                pCopy->m_iIdentifierB = pCopy->m_iIdentifierA + 2048;
            pNode->CtlParam(pCopy);
        }
    }
    _GxIRestoreTextureOnmiFile();
    _CloseSolidObjectFiles();
    // Taken before the flag is cleared. FALSE means that at least one child space was refused; the
    // other records have been built all the same.
    const bool bRefused = m_bObjectRefused;
    m_bObjectRefused = false;
    return bRefused ? FALSE : TRUE;
}

// Filing into the rooms.

static void FileIntoRooms(MSnSpace* pSpace, MSnObjPtrListData* pItem, BOOL bRoomBound, BOOL bSpanRooms,
                          const int* piBelongRoom, const FilingLists& lists)
{
    GUT_ASSERT(pItem);
    if (!pItem || !pItem->m_pObject)
        return;
    // Only the node is taken from pItem; each list below gets a new entry of its own.
    // BelongRoomParam is told where the node went: a room number for a single room, -3 for rooms
    // that share it, -4 for the space's spanning list and -2 for the space's own object or trigger
    // list.
    MSnNodeEx* pNode = pItem->m_pObject;
    const int iSpaceID = pSpace->GetSpaceID();
    const bool bTrigger = lists.ucListType == 2;
    // A node not bound to rooms goes to the lists of the space itself, and its room list is not
    // looked at.
    if (!bRoomBound)
    {
        auto* pNew = new MSnObjPtrListData(pNode, FALSE);
        // The space has one trigger list, so bSpanRooms makes no difference to a trigger here.
        if (bTrigger)
        {
            pSpace->TriggerList()->Add(pNew);
            pNode->BelongRoomParam(lists.ucListType, iSpaceID, -2, pNew);
        }
        else if (bSpanRooms)
        {
            pSpace->SpanningObjectList()->Add(pNew);
            pNode->BelongRoomParam(lists.ucListType, iSpaceID, -4, pNew);
        }
        else
        {
            pSpace->OwnObjectList()->Add(pNew);
            pNode->BelongRoomParam(lists.ucListType, iSpaceID, -2, pNew);
        }
        return;
    }
    const int iCount = pSpace->GetNumRoom();
    // A membership without a room is placed by its position, as one without a membership.
    if (!piBelongRoom || piBelongRoom[0] <= 0)
    {
        const int iRoom = pSpace->QueryRoom(pNode->LPosition());
        MSnRoom* pRoom = pSpace->GetRoom(iRoom);
        if (!pRoom)
        {
            // A trigger that lies in no room is still filed, in the space's own trigger list.
            if (bTrigger)
            {
                auto* pNew = new MSnObjPtrListData(pNode, FALSE);
                pSpace->TriggerList()->Add(pNew);
                pNode->BelongRoomParam(lists.ucListType, iSpaceID, -2, pNew);
            }
            return;
        }
        auto* pNew = new MSnObjPtrListData(pNode, FALSE);
        if (bSpanRooms)
        {
            (pRoom->*lists.pSharedList)()->Add(pNew);
            // No entry is passed for a shared node, since it may have one in several rooms and
            // none of them stands for it.
            pNode->BelongRoomParam(lists.ucListType, iSpaceID, -3, nullptr);
        }
        else
        {
            (pRoom->*lists.pOwnList)()->Add(pNew);
            pNode->BelongRoomParam(lists.ucListType, iSpaceID, iRoom, pNew);
        }
        return;
    }
    const char* pName = pNode->Name().c_str();
    if (bSpanRooms)
    {
        pNode->BelongRoomParam(lists.ucListType, iSpaceID, -3, nullptr);
        // Element 0 is the count: 2, 0, 3 files the node into rooms 0 and 3. A room number out of
        // range is reported and the remaining rooms are still served.
        for (int i = 1; i <= piBelongRoom[0]; ++i)
        {
            const int iRoom = piBelongRoom[i];
            MSnRoom* pRoom = iRoom >= 0 && iRoom < iCount ? pSpace->GetRoom(iRoom) : nullptr;
            if (pRoom)
                (pRoom->*lists.pSharedList)()->Add(new MSnObjPtrListData(pNode, FALSE));
            else
                debug_out.DisplayMsg(1, 1, "Scene file error!", kRoomCountText, pName, iRoom, iCount);
        }
        return;
    }
    // Without spanning only the first listed room counts: 2, 4, 7 files the node into room 4 and
    // gives the warning at the end.
    const int iRoom = piBelongRoom[1];
    if (iRoom < 0 || iRoom >= iCount)
        debug_out.DisplayMsg(1, 1, lists.pOneRoomTitle, kRoomCountText, pName, iRoom, iCount);
    else if (MSnRoom* pRoom = pSpace->GetRoom(iRoom))
    {
        auto* pNew = new MSnObjPtrListData(pNode, FALSE);
        pNode->BelongRoomParam(lists.ucListType, iSpaceID, iRoom, pNew);
        (pRoom->*lists.pOwnList)()->Add(pNew);
    }
    else
        debug_out.DisplayMsg(1, 1, lists.pMissingRoomTitle, kMissingRoomText, pName, iRoom, iCount);
    if (piBelongRoom[0] > 1)
        debug_out.DisplayMsg(2, 1, lists.pWarningTitle, kMoreRoomsText, pName);
}

// Files into the own or shared object lists; the trigger variant below differs only in the set of
// lists and message titles.
void MSnSpace::_CloneObjectToObjectList(MSnObjPtrListData* pItem, BOOL bRoomBound, BOOL bSpanRooms,
                                        const int* piBelongRoom)
{
    FileIntoRooms(this, pItem, bRoomBound, bSpanRooms, piBelongRoom, kObjectLists);
}

void MSnSpace::_CloneObjectToTriggerList(MSnObjPtrListData* pItem, BOOL bRoomBound, BOOL bSpanRooms,
                                         const int* piBelongRoom)
{
    FileIntoRooms(this, pItem, bRoomBound, bSpanRooms, piBelongRoom, kTriggerLists);
}

// Numbered scene-model files.

FILE* MSnSpace::_CreateSolidObjectFile(int iSlot)
{
    // The slot number comes from a record in the scene file, so it is checked before it indexes
    // the array.
    if (iSlot < 0 || iSlot >= MX_SOLID_OBJECT_FILES)
        return nullptr;
    FILE*& pSlot = m_SolidObjectFiles.m_pFile[iSlot];
    // An open file is shared by the builders and stands wherever the last read ended, so callers
    // must seek before they read.
    if (pSlot)
        return pSlot;
    GUtString sName = m_sSolidObjectPrefix;
    sName += std::to_string(iSlot).c_str();
    sName += ".xo";
    FILE* pFile = Pf::OpenStream(sName.c_str(), "rb");
    if (!pFile)
    {
        debug_out.DisplayMsg(1, "MSnSpace::_CreateSolidObjectFile error !", "\n can't load file - %s",
                             sName.c_str());
        return nullptr;
    }
    // The header is checked once, on opening. A file that fails is closed and its slot stays
    // empty, so the next request tries again.
    if (!GXpSceneLoader::ReadXoHeader(pFile, sName))
    {
        debug_out.DisplayMsg(1, "Load xo file error!", "error header of XO file -- %s", sName.c_str());
        std::fclose(pFile);
        return nullptr;
    }
    pSlot = pFile;
    return pSlot;
}

void MSnSpace::_CloseSolidObjectFiles()
{
    m_SolidObjectFiles.CloseAll();
}

// Seeks from the start of the file on each call, so stored objects can be read in any order.
// Callers pass different record classes through their GXpDummy base. FALSE covers a bad slot, a
// missing file, a negative offset and a failed read alike, and the builders then go on without the
// stored data.
BOOL MSnReadSolidObject(MSnSpace* pSpace, int iSlot, int iOffset, GXpDummy& record)
{
    FILE* pFile = pSpace->_CreateSolidObjectFile(iSlot);
    if (!pFile || iOffset < 0 || std::fseek(pFile, iOffset, SEEK_SET) != 0)
        return FALSE;
    return record.ReadFromFile(pFile);
}

// Ghosts and skies.

MSnNodeEx* MSnSpace::_CreateGhost(MSnGhostListData* pRecord)
{
    auto* pGhost = new MSnGhost(this, RecordPosition(pRecord), RecordFace(pRecord), RecordUp(pRecord), FALSE,
                                m_iUniverseIdx, MCLSNUM_GHOST);
    pGhost->Name(pRecord->m_szNodeName);
    pGhost->SetGhostWords(pRecord);
    // Takes magnitudes, so a negative size still gives a bound, and uses an offset of 0 instead of
    // the record's.
    pGhost->ResizeGhostBound(kCubeBound, std::fabs(pRecord->m_fBoundSizeX), std::fabs(pRecord->m_fBoundSizeY),
                             std::fabs(pRecord->m_fBoundSizeZ), 0.0f);
    auto* pItem = new MSnObjPtrListData(pGhost, TRUE);
    AddToClassList(pItem);
    // An ordinary ghost is filed into rooms and done. A sky ghost is not filed; the rest of the
    // method builds its sky model, which goes to m_SkyList.
    if (pRecord->m_iGhostType != kSkyGhost)
    {
        _CloneObjectToObjectList(pItem, pRecord->m_bRoomBound, pRecord->m_bSpanRooms, pRecord->piBelongRoom);
        return pGhost;
    }
    const int iWorld = MSnGxGameWorldIdx(m_iUniverseIdx);
    const int iScene = MSnGxSceneIdx(m_iUniverseIdx);
    GXpModel model;
    // A failed read may leave the model partly filled. Setting the count to 0 sends it down the
    // same path as a record without stored geometry.
    if (pRecord->m_iSolidObjOffset != 0 &&
        !MSnReadSolidObject(this, pRecord->m_iSolidObjFileNumber, pRecord->m_iSolidObjOffset, model))
        model.m_iVertexCount = 0;
    MSnModel* pSky = nullptr;
    if (model.m_iVertexCount <= 0)
    {
        // Without stored geometry the sky is the model file the ghost is named after.
        const GUtString sFile = MSnNameWithoutFolder(pRecord->m_szNodeName);
        // The sky gets neither a space nor a placement, unlike the models of _CreateModel.
        pSky = new MSnModel(sFile.c_str(), nullptr, nullptr, nullptr, nullptr, FALSE, TRUE, m_iUniverseIdx, TRUE,
                            MCLSNUM_MODEL);
    }
    else
    {
        const GUtString sFile = MSnNameWithoutFolder(pRecord->m_szFileName);
        G3DNode* pNode = _GxICreateSkyNode(sFile.c_str(), &model, iWorld, iScene);
        float fU = 0.0f, fV = 0.0f;
        // The scroll speed comes with the stored model, so only this branch has one to hand to the
        // node.
        model.GetScrollSpeed(fU, fV);
        pNode->ISetUVMove(fU, fV);
        pSky = new MSnModel(pNode, nullptr, nullptr, nullptr, nullptr, FALSE, m_iUniverseIdx, MCLSNUM_MODEL);
        pSky->SetAutoDeleteFlag(true);
    }
    // Words 0, 1 and 4 of the ghost's parameters switch the sky's UV, texture and XO animation.
    const int* piWords = pRecord->m_iParam;
    pSky->SetUVAnimation(piWords[0] != 0);
    pSky->SetTextureAnimation(piWords[1] != 0);
    pSky->SetXOAnimation(piWords[4] != 0, 0, 0, 2);
    if (G3DNode* pObject = pSky->Object())
        pObject->ISetRenderOption(5, 0);
    m_SkyList.Add(new _SkyListData(pSky));
    // The ghost is returned and not the sky, so the record's control parameters go to the ghost.
    return pGhost;
}

// Gates.

MSnNodeEx* MSnSpace::_CreateGate(MSnGateListData* pRecord)
{
    // A gate is listed in the inner scene but belongs to the space around it, which holds and
    // files it. A scene loaded on its own has no such space, and its gates are left out.
    MSnSpace* pOuter = QueryAncestorSpace();
    if (!pOuter)
        return nullptr;
    float afPos[3], afFace[3], afUp[3];
    GMtV3MultiplyM12(afPos, RecordPosition(pRecord), LM());
    GMtV3MultiplyM12(afFace, RecordFace(pRecord), LM());
    GMtV3MultiplyM12(afUp, RecordUp(pRecord), LM());
    auto* pGate = new MSnGate(pOuter, afPos, afFace, afUp, FALSE, m_iUniverseIdx, MCLSNUM_GATE);
    pGate->Name(pRecord->m_szNodeName);
    auto* pItem = new MSnObjPtrListData(pGate, TRUE);
    pOuter->AddToClassList(pItem);
    // The record's room numbers count the rooms of this space, so they are not passed on. With a
    // null list, a room-bound gate finds its outer room by its position.
    pOuter->_CloneObjectToObjectList(pItem, pRecord->m_bRoomBound, pRecord->m_bSpanRooms, nullptr);
    pGate->m_pInnerSpace = this;
    // Element 0 is the count, so the first listed room is element 1; -1 sends the choice below to
    // the position.
    const int iListed = pRecord->BelongRoomCount() >= 1 ? pRecord->piBelongRoom[1] : -1;
    // A listed room that this space does not have is found again by the position.
    pGate->m_iInnerRoom =
        iListed >= 0 && iListed < m_iNumRoom ? iListed : QueryRoom(RecordPosition(pRecord));
    pGate->ShowFlag(pRecord->m_bGateShow, TRUE, TRUE);
    // A second entry, so this space can reach the gate although the outer space's class list holds
    // it too.
    m_GateList.Add(new MSnObjPtrListData(pGate, FALSE));
    return pGate;
}

// Child spaces.

MSnNodeEx* MSnSpace::_CreateSpace(MSnSpaceListData* pRecord)
{
    // A record without a scene name is passed over and does not count as a refusal, so the load
    // can still succeed.
    if (pRecord->m_szSceneName[0] == 0)
        return nullptr;
    const char* pTitle = "MSnSpace::_CreateSpace error !";
    // The child's scene lies in the scene folder whatever folder the record names.
    const GUtString sScene = MSnNameWithoutFolder(pRecord->m_szSceneName);
    // Reached by names that are nothing but a folder, such as "maps/". Unlike an empty name, this
    // makes the whole object load report failure.
    if (sScene.IsEmpty())
    {
        debug_out.DisplayMsg(1, 1, pTitle, "child space has no scene name - %s", pRecord->m_szSceneName);
        m_bObjectRefused = true;
        return nullptr;
    }
    const GUtString sSceneName = GUtFilePath(sScene).GetName();
    int iDepth = 0;
    // One walk up the ancestors serves two checks. It counts the depth, with this space as 1, and
    // compares scene names, since a scene that contains itself would load without end.
    for (MSnSpace* pSpace = this; pSpace; pSpace = pSpace->QueryAncestorSpace())
    {
        ++iDepth;
        if (SameSceneName(pSpace->GetSceneName(), sSceneName.c_str()))
        {
            debug_out.DisplayMsg(1, 1, pTitle, "child space - %s is the scene of this space or one around it",
                                 sScene.c_str());
            m_bObjectRefused = true;
            return nullptr;
        }
    }
    // iDepth covers this space and those around it, so a space that already lies MX_SPACE_NESTING
    // deep takes no child.
    if (iDepth >= MX_SPACE_NESTING)
    {
        debug_out.DisplayMsg(1, 1, pTitle, "child space - %s nests deeper than %d spaces", sScene.c_str(),
                             MX_SPACE_NESTING);
        m_bObjectRefused = true;
        return nullptr;
    }
    // The last check before the child is created; the refusals return with nothing to release.
    if (!PlacementInvertible(pRecord->m_fMatrix))
    {
        debug_out.DisplayMsg(1, 1, pTitle, "child space - %s has a singular placement matrix", sScene.c_str());
        m_bObjectRefused = true;
        return nullptr;
    }
    auto* pChild = new MSnSpace(m_iUniverseIdx, MCLSNUM_SPACE);
    // The parent must be set before the scene loads: the child's load compares its scene with
    // those of its ancestors, and _CreateGate finds the outer space the same way.
    pChild->ParentNode(this, false, 1, TRUE);
    _LoadChildScene(pChild, sScene.c_str());
    pChild->SetLM(GMhM12(pRecord->m_fMatrix));
    float afMatrix[16];
    pChild->GM().Dump(afMatrix);
    // Comes after the load, which brings the rooms, and after SetLM, so that the matrix includes
    // the child's placement.
    pChild->SetRoomsMatrix(afMatrix, 0);
    pChild->SetBound(kCubeBound, pRecord->m_fBoundSizeX, pRecord->m_fBoundSizeY, pRecord->m_fBoundSizeZ,
                     pRecord->m_fBoundOffset, 1);
    const int iWorld = MSnGxGameWorldIdx(m_iUniverseIdx);
    const int iScene = MSnGxSceneIdx(m_iUniverseIdx);
    GXpGroup group;
    // Without a stored group, or when it cannot be read, the node is created from null, so the
    // child has a 3D model call either way.
    const bool bGroup = pRecord->m_iSolidObjOffset != 0 &&
                        MSnReadSolidObject(this, pRecord->m_iSolidObjFileNumber, pRecord->m_iSolidObjOffset, group);
    pChild->Set3DModel(pChild->_GxICreateXoNode(bGroup ? &group : nullptr, iWorld, iScene));
    pChild->Name(pRecord->m_szNodeName);
    pChild->StartModelAnimation(pRecord->m_bDynamic, 0, 0, 2);
    auto* pItem = new MSnObjPtrListData(pChild, TRUE);
    AddToClassList(pItem);
    _CloneObjectToObjectList(pItem, pRecord->m_bRoomBound, pRecord->m_bSpanRooms, pRecord->piBelongRoom);
    if (!pRecord->m_bSpanRooms)
        pChild->PutToSpaceObjectList(TRUE);
    return pChild;
}
