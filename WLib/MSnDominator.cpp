/*
 * Keeps static tables, indexed by universe, of the live universes, spaces, lights, 3D sounds and
 * audio centres, and drives the control, animation and pre-render passes over them. Objects must
 * be registered before the passes or lookups can see them, and the tables hold plain pointers that
 * nothing here deletes. The animation and pre-render passes skip a universe index with no
 * registered universe, and after many built-in class processes they call an optional function
 * registered from outside. Two further pieces stand apart from the tables: control parameters with
 * a fixed stream layout, and a factory that turns an object type number into an empty list record.
 */
#include "WLib/MSnDominator.h"

#include "WLib/MSnCamera.h"
#include "WLib/MSnCreature.h"
#include "WLib/MSnGate.h"
#include "WLib/MSnLight.h"
#include "WLib/MSnSFX.h"

#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtRawDataStream.h"
#include "WLib/MSn3DAudio.h"
#include "WLib/MSnAudioCenter.h"
#include "WLib/MSnObjectListData.h"
#include "WLib/MSnStreamWords.h"
#include "WLib/MSnUniverse.h"

#include <new>

namespace
{
// The three arrays are indexed by class number, and a null entry means that no extra step is
// registered. Being local to this source, they are filled only by the setters below and emptied by
// ResetForTests.
MSnClassProcess s_apfnAnimation[MCLSTP_NODEEX_NUM] = {};
MSnClassProcess s_apfnAnimation1FPS[MCLSTP_NODEEX_NUM] = {};
MSnClassProcess s_apfnRenderPre[MCLSTP_NODEEX_NUM] = {};
MSnClassProcess s_pfnUniverseRenderPre = nullptr;
// It has no class of its own, so it is called with -1 as the class number.
MSnClassProcess s_pfnAudioCenterUpdate = nullptr;

// The universe index comes first here, while the AnimationProcess functions of the classes take
// the frames first. Both are plain ints, so a swapped pair compiles without an error.
void RunStep(MSnClassProcess pStep, int iUniverseIdx, int iArg, int iClassNumber)
{
    if (pStep)
        pStep(iUniverseIdx, iArg, iClassNumber);
}

void CheckUniverseIndex(int iUniverseIdx)
{
    // The valid range is 0 to 9, matching the ten entries of the two maximum tables.
    GUT_ASSERT(iUniverseIdx >= 0 && iUniverseIdx < 10);
}

} // namespace

using namespace msn_stream;

// Control parameters.

MSnCtlParam::MSnCtlParam()
    : m_iIdentifierA(-1), m_iIdentifierB(-1), m_iIdentifierC(-1), m_iValue1(0), m_iValue2(0), m_fValue3(0.0f),
      m_fValue4(0.0f), m_iValue5(0), m_iValue6(0), m_iValue7(0), m_fValue8(0.0f), m_fValue9(0.0f),
      m_fValue10(0.0f), m_iValue11(0), m_iValue12(0), m_iEnable(1)
{
}

// Delegating to the default constructor first gives each member a value before the whole object is
// copied over it.
MSnCtlParam::MSnCtlParam(const MSnCtlParam* pCtlParam) : MSnCtlParam()
{
    // The pointer is dereferenced on the next line, so a source object is required.
    GUT_ASSERT(pCtlParam);
    *this = *pCtlParam;
    // The copy starts enabled even when its source was disabled.
    m_iEnable = 1;
}

MSnCtlParam::~MSnCtlParam() = default;

// The order of the calls is the stream layout and must stay in step with Read. m_iValue11 goes
// right after the identifiers, ahead of m_iValue1, and m_iValue12 and m_iEnable are not stored,
// which leaves 14 of the 16 members.
void MSnCtlParam::Write(FILE* pFile)
{
    WriteInt(pFile, m_iIdentifierA);
    WriteInt(pFile, m_iIdentifierB);
    WriteInt(pFile, m_iIdentifierC);
    WriteInt(pFile, m_iValue11);
    WriteInt(pFile, m_iValue1);
    WriteInt(pFile, m_iValue2);
    WriteFloat(pFile, m_fValue3);
    WriteFloat(pFile, m_fValue4);
    WriteInt(pFile, m_iValue5);
    WriteInt(pFile, m_iValue6);
    WriteInt(pFile, m_iValue7);
    WriteFloat(pFile, m_fValue8);
    WriteFloat(pFile, m_fValue9);
    WriteFloat(pFile, m_fValue10);
}

// Mirrors Write call for call; a field moved in only one of them would shift the values after it.
// m_iValue12 and m_iEnable keep what they held before the call.
void MSnCtlParam::Read(FILE* pFile)
{
    m_iIdentifierA = ReadInt(pFile);
    m_iIdentifierB = ReadInt(pFile);
    m_iIdentifierC = ReadInt(pFile);
    m_iValue11 = ReadInt(pFile);
    m_iValue1 = ReadInt(pFile);
    m_iValue2 = ReadInt(pFile);
    m_fValue3 = ReadFloat(pFile);
    m_fValue4 = ReadFloat(pFile);
    m_iValue5 = ReadInt(pFile);
    m_iValue6 = ReadInt(pFile);
    m_iValue7 = ReadInt(pFile);
    m_fValue8 = ReadFloat(pFile);
    m_fValue9 = ReadFloat(pFile);
    m_fValue10 = ReadFloat(pFile);
}

// Registries.

BOOL MSnDominator::m_bInitialized = FALSE;
MSnUniverse* MSnDominator::m_pUniverse[MX_MAX_UNIVERSE] = {};
MSnSpace* MSnDominator::m_pSpace[MX_MAX_UNIVERSE][MX_MAX_SPACE] = {};
// The code that registers spaces keeps this count through the reference from TotalSpace; SetSpace
// does not touch it.
int MSnDominator::m_iTotalSpace[MX_MAX_UNIVERSE] = {};
MSnLight* MSnDominator::m_pLight[MX_MAX_UNIVERSE][MX_MAX_SLOT] = {};
int MSnDominator::m_iNumLight[MX_MAX_UNIVERSE] = {};
// Universe 0 may have 8 lights and the others none. AddLight does not consult this table, so a
// caller that wants the limit compares NumLight with MaxLight itself.
const int MSnDominator::m_iMaxLight[MX_MAX_UNIVERSE] = {8, 0, 0, 0, 0, 0, 0, 0, 0, 0};
MSn3DAudio* MSnDominator::m_p3DAudio[MX_MAX_UNIVERSE][MX_MAX_SLOT] = {};
int MSnDominator::m_iNum3DAudio[MX_MAX_UNIVERSE] = {};
const int MSnDominator::m_iMax3DAudio[MX_MAX_UNIVERSE] = {8, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// Changed from outside through the reference from Num3DAudioObject, and separate from
// m_iNum3DAudio, which follows the slots.
int MSnDominator::m_iNum3DAudioObject[MX_MAX_UNIVERSE] = {};
MSnAudioCenter* MSnDominator::m_pAudioCenter[MX_MAX_UNIVERSE] = {};

// The slot must be empty, so replacing a universe takes a RemoveUniverse first. The universe must
// already know its own index, because it is compared with the slot it was put in.
void MSnDominator::SetUniverse(int iUniverseIdx, MSnUniverse* pUniverse)
{
    CheckUniverseIndex(iUniverseIdx);
    GUT_ASSERT(m_pUniverse[iUniverseIdx] == 0);
    m_pUniverse[iUniverseIdx] = pUniverse;
    GUT_ASSERT(iUniverseIdx == pUniverse->BelongUniverseIndex());
}

// Only forgets the pointer, and expects one to be registered. The passes skip this index from then
// on.
void MSnDominator::RemoveUniverse(int iUniverseIdx)
{
    CheckUniverseIndex(iUniverseIdx);
    GUT_ASSERT(m_pUniverse[iUniverseIdx]);
    m_pUniverse[iUniverseIdx] = nullptr;
}

// Pass 0 for bNullAssert when a missing universe is an expected case; the result is then null and
// the caller has to test it.
MSnUniverse* MSnDominator::GetUniverse(int iUniverseIdx, BOOL bNullAssert)
{
    CheckUniverseIndex(iUniverseIdx);
    GUT_ASSERT(bNullAssert == 0 || m_pUniverse[iUniverseIdx]);
    return m_pUniverse[iUniverseIdx];
}

BOOL MSnDominator::HasUniverse(int iUniverseIdx)
{
    CheckUniverseIndex(iUniverseIdx);
    return m_pUniverse[iUniverseIdx] != nullptr;
}

// Overwrites the entry without looking at what it held, so passing null is how a space is taken
// out.
void MSnDominator::SetSpace(int iUniverseIdx, int iSpaceID, MSnSpace* pSpace)
{
    CheckUniverseIndex(iUniverseIdx);
    GUT_ASSERT(iSpaceID >= 0 && iSpaceID < 1024);
    m_pSpace[iUniverseIdx][iSpaceID] = pSpace;
}

MSnSpace* MSnDominator::GetSpace(int iUniverseIdx, int iSpaceID)
{
    CheckUniverseIndex(iUniverseIdx);
    GUT_ASSERT(iSpaceID >= 0 && iSpaceID < 1024);
    return m_pSpace[iUniverseIdx][iSpaceID];
}

// Returns a reference, so callers can change the count as well as read it.
int& MSnDominator::TotalSpace(int iUniverseIdx)
{
    CheckUniverseIndex(iUniverseIdx);
    return m_iTotalSpace[iUniverseIdx];
}

namespace
{
// Takes the first empty slot, so slots freed earlier are reused and the order of the array is not
// the order of adding. There is no search for duplicates: an item added twice fills two slots and
// counts twice. FALSE means that all slots were taken and nothing changed.
template <class T> BOOL AddToSlots(T** ppSlots, int& riCount, T* pItem)
{
    for (int i = 0; i < MX_MAX_SLOT; ++i)
    {
        if (ppSlots[i])
            continue;
        ppSlots[i] = pItem;
        ++riCount;
        return TRUE;
    }
    return FALSE;
}

// Clears the first match only and leaves a hole instead of moving later items down, so the other
// items keep their slot numbers. An item that is not found leaves the count alone.
template <class T> void RemoveFromSlots(T** ppSlots, int& riCount, T* pItem)
{
    for (int i = 0; i < MX_MAX_SLOT; ++i)
    {
        if (ppSlots[i] != pItem)
            continue;
        ppSlots[i] = nullptr;
        --riCount;
        return;
    }
}
} // namespace

BOOL MSnDominator::AddLight(int iUniverseIdx, MSnLight* pLight)
{
    CheckUniverseIndex(iUniverseIdx);
    return AddToSlots(m_pLight[iUniverseIdx], m_iNumLight[iUniverseIdx], pLight);
}

void MSnDominator::RemoveLight(int iUniverseIdx, MSnLight* pLight)
{
    CheckUniverseIndex(iUniverseIdx);
    // Empty slots are null too, so a null argument would match the first of them and lower the
    // count with nothing removed.
    if (pLight)
        RemoveFromSlots(m_pLight[iUniverseIdx], m_iNumLight[iUniverseIdx], pLight);
}

int MSnDominator::NumLight(int iUniverseIdx)
{
    CheckUniverseIndex(iUniverseIdx);
    return m_iNumLight[iUniverseIdx];
}

int MSnDominator::MaxLight(int iUniverseIdx)
{
    CheckUniverseIndex(iUniverseIdx);
    return m_iMaxLight[iUniverseIdx];
}

// The result may be null, since removals leave holes. A loop over the lights has to visit all
// MX_MAX_SLOT slots and not stop at NumLight: with lights in slots 0 and 2 the count is 2, but
// slot 1 is empty.
MSnLight* MSnDominator::GetLightSlot(int iUniverseIdx, int iSlot)
{
    CheckUniverseIndex(iUniverseIdx);
    GUT_ASSERT(iSlot >= 0 && iSlot < MX_MAX_SLOT);
    return m_pLight[iUniverseIdx][iSlot];
}

// Hides the first light in slot order that is not directional, and does nothing if there is none.
// The slot and the count are not changed here; that is left to RemoveLight.
void MSnDominator::DropOneLight(int iUniverseIdx)
{
    CheckUniverseIndex(iUniverseIdx);
    for (int i = 0; i < MX_MAX_SLOT; ++i)
    {
        MSnLight* pLight = m_pLight[iUniverseIdx][i];
        if (pLight && pLight->LightType() != MX_LIGHT_DIRECTIONAL)
        {
            pLight->Show(FALSE, -1, 2);
            return;
        }
    }
}

BOOL MSnDominator::Add3DAudio(int iUniverseIdx, MSn3DAudio* pAudio)
{
    CheckUniverseIndex(iUniverseIdx);
    return AddToSlots(m_p3DAudio[iUniverseIdx], m_iNum3DAudio[iUniverseIdx], pAudio);
}

void MSnDominator::Remove3DAudio(int iUniverseIdx, MSn3DAudio* pAudio)
{
    CheckUniverseIndex(iUniverseIdx);
    if (pAudio)
        RemoveFromSlots(m_p3DAudio[iUniverseIdx], m_iNum3DAudio[iUniverseIdx], pAudio);
}

int MSnDominator::Num3DAudio(int iUniverseIdx)
{
    CheckUniverseIndex(iUniverseIdx);
    return m_iNum3DAudio[iUniverseIdx];
}

int MSnDominator::Max3DAudio(int iUniverseIdx)
{
    CheckUniverseIndex(iUniverseIdx);
    return m_iMax3DAudio[iUniverseIdx];
}

MSn3DAudio* MSnDominator::Get3DAudioSlot(int iUniverseIdx, int iSlot)
{
    CheckUniverseIndex(iUniverseIdx);
    GUT_ASSERT(iSlot >= 0 && iSlot < MX_MAX_SLOT);
    return m_p3DAudio[iUniverseIdx][iSlot];
}

// Like DropOneLight but without a type test: the sound in the lowest occupied slot is the one
// hidden.
void MSnDominator::DropOne3DAudio(int iUniverseIdx)
{
    CheckUniverseIndex(iUniverseIdx);
    for (MSn3DAudio* pAudio : m_p3DAudio[iUniverseIdx])
        if (pAudio)
        {
            pAudio->Show(FALSE, -1, 2);
            return;
        }
}

int& MSnDominator::Num3DAudioObject(int iUniverseIdx)
{
    CheckUniverseIndex(iUniverseIdx);
    return m_iNum3DAudioObject[iUniverseIdx];
}

// Same contract as SetUniverse: an empty slot, and a centre that already reports this universe
// index.
void MSnDominator::SetAudioCenter(int iUniverseIdx, MSnAudioCenter* pAudioCenter)
{
    CheckUniverseIndex(iUniverseIdx);
    GUT_ASSERT(m_pAudioCenter[iUniverseIdx] == 0);
    m_pAudioCenter[iUniverseIdx] = pAudioCenter;
    GUT_ASSERT(iUniverseIdx == pAudioCenter->BelongUniverseIndex());
}

void MSnDominator::RemoveAudioCenter(int iUniverseIdx)
{
    CheckUniverseIndex(iUniverseIdx);
    GUT_ASSERT(m_pAudioCenter[iUniverseIdx]);
    m_pAudioCenter[iUniverseIdx] = nullptr;
}

MSnAudioCenter* MSnDominator::GetAudioCenter(int iUniverseIdx, BOOL bNullAssert)
{
    CheckUniverseIndex(iUniverseIdx);
    GUT_ASSERT(bNullAssert == 0 || m_pAudioCenter[iUniverseIdx]);
    return m_pAudioCenter[iUniverseIdx];
}

BOOL MSnDominator::HasAudioCenter(int iUniverseIdx)
{
    CheckUniverseIndex(iUniverseIdx);
    return m_pAudioCenter[iUniverseIdx] ? TRUE : FALSE;
}

// Object-list factory.

MSnObjectListData* MSnDominator::NewObjectListData(int iType)
{
    // Type 10 has no case, so it takes the error path like any unknown number. Null therefore
    // means either an unknown type, which is logged, or a failed allocation, which is not.
    MSnObjectListData* pData = nullptr;
    switch (iType)
    {
    case 0:
        pData = new (std::nothrow) MSnGhostListData;
        break;
    case 1:
        pData = new (std::nothrow) MSnTriggerListData;
        break;
    case 2:
        pData = new (std::nothrow) MSnModelListData;
        break;
    case 3:
        pData = new (std::nothrow) MSnCreatureListData;
        break;
    case 4:
        pData = new (std::nothrow) MSnGateListData;
        break;
    case 5:
        pData = new (std::nothrow) MSnSpaceListData;
        break;
    case 6:
        pData = new (std::nothrow) MSnDirectionLightListData;
        break;
    case 7:
        pData = new (std::nothrow) MSnSpotLightListData;
        break;
    case 8:
        pData = new (std::nothrow) MSnPointLightListData;
        break;
    case 9:
        pData = new (std::nothrow) MSn3DAudioListData;
        break;
    case 11:
        pData = new (std::nothrow) MSnSFXListData;
        break;
    default:
        debug_out.DisplayMsg(1, 1, "MSnDominator::NewObjectListData() error !", "Illeagle ObjectType - %d",
                             iType);
        return nullptr;
    }
    // The nothrow allocations above can yield null, so the type is stamped only on a real object.
    if (pData)
        pData->m_iObjectType = iType;
    return pData;
}

// Per-frame processes.

void MSnDominator::ControlProcess(int iFrames)
{
    for (int i = 0; i < MX_MAX_UNIVERSE; ++i)
    {
        MSnUniverse* pUniverse = m_pUniverse[i];
        if (pUniverse && pUniverse->EnableControlProcess())
            MSnNodeEx::ControlProcess(iFrames, i);
    }
    // Runs once per call, after the loop, however many universes exist or have control processing
    // enabled.
    GUtRawDataStreamManager::NonBlockingLoadProcess();
}

void MSnDominator::AnimationProcess(int iFrames)
{
    // The order of the entries is the order of processing. A step registered with SetAnimationStep
    // for a class missing from this list is not run.
    static const int s_aiEveryFrame[] = {MCLSNUM_UNIVERSE, MCLSNUM_SPACE,  MCLSNUM_CREATURE, MCLSNUM_MODEL,
                                         MCLSNUM_LIGHT,    MCLSNUM_CAMERA, MCLSNUM_SFX};
    // 3D sounds appear only in this list, while lights, cameras and effects appear only in the one
    // above.
    static const int s_aiOncePerSecond[] = {MCLSNUM_CREATURE, MCLSNUM_MODEL, MCLSNUM_3DAUDIO, MCLSNUM_SPACE,
                                            MCLSNUM_UNIVERSE};
    for (int i = 0; i < MX_MAX_UNIVERSE; ++i)
    {
        if (!m_pUniverse[i])
            continue;
        for (int iClass : s_aiEveryFrame)
        {
            // Universe, space and effect classes have no built-in process here and reach the
            // default case, so they run only their registered step.
            switch (iClass)
            {
            case MCLSNUM_CREATURE:
                MSnCreature::AnimationProcess(iFrames, i);
                break;
            case MCLSNUM_MODEL:
                MSnModel::AnimationProcess(iFrames, i);
                break;
            case MCLSNUM_LIGHT:
                MSnLight::AnimationProcess(iFrames, i);
                break;
            case MCLSNUM_CAMERA:
                MSnCamera::AnimationProcess(iFrames, i);
                break;
            default:
                break;
            }
            // The registered step comes after the built-in process of the same class and so sees
            // its results for this frame.
            RunStep(s_apfnAnimation[iClass], i, iFrames, iClass);
        }
        // A step may have ended the universe.
        MSnUniverse* pUniverse = m_pUniverse[i];
        if (!pUniverse)
            continue;
        const int iFPS = pUniverse->AnimateFPS();
        int iAccumulator = pUniverse->AnimateAccumulator();
        // The comparison is strict: an accumulator equal to the frame rate still waits for another
        // call.
        if (iAccumulator > iFPS)
        {
            // The frames of this call are not added: with 30 and one frame a call the block runs every 31.
            do
            {
                // Each pass hands on the iFrames of this call, not the number of frames in a
                // second.
                for (int iClass : s_aiOncePerSecond)
                {
                    if (iClass == MCLSNUM_CREATURE)
                        MSnCreature::Animation1FPSProcess(iFrames, i);
                    else if (iClass == MCLSNUM_MODEL)
                        MSnModel::Animation1FPSProcess(iFrames, i);
                    RunStep(s_apfnAnimation1FPS[iClass], i, iFrames, iClass);
                }
                RunStep(s_pfnAudioCenterUpdate, i, iFrames, -1);
                // Looked up again after the registered step, so a centre removed by that step is
                // not used.
                if (m_pAudioCenter[i])
                    m_pAudioCenter[i]->Update(iFrames);
                // A large backlog is worked off within one call: with 95 accumulated and a rate of
                // 30, the passes leave 65, 35 and 5, so the block runs three times. The test for a
                // positive rate ends the loop after one pass when the rate is zero, where
                // subtracting would never bring the accumulator down.
                iAccumulator -= iFPS;
            } while (iAccumulator > iFPS && iFPS > 0);
        }
        else
            iAccumulator += iFrames;
        // The once-per-second steps may also have removed the universe, so the earlier pointer
        // cannot be relied on for the writes below.
        pUniverse = m_pUniverse[i];
        if (!pUniverse)
            continue;
        pUniverse->AnimateAccumulator(iAccumulator);
        // This total grows by iFrames even on the calls whose frames were left out of the
        // once-per-second accumulator.
        pUniverse->AccumulateAniFrames(pUniverse->AccumulateAniFrames() + iFrames);
    }
}

// The calls run in a fixed order for each universe, cameras first and the universe step last.
// Registered steps are called only for the camera, 3D audio, model, light and effect classes; an
// entry set for another class has no effect in this pass.
void MSnDominator::RenderPreProcess(int iCamera)
{
    for (int i = 0; i < MX_MAX_UNIVERSE; ++i)
    {
        if (!m_pUniverse[i])
            continue;
        MSnCamera::RenderPreProcess(i, iCamera, MCLSNUM_CAMERA);
        RunStep(s_apfnRenderPre[MCLSNUM_CAMERA], i, iCamera, MCLSNUM_CAMERA);
        MSnGate::RenderPreProcess(i, iCamera, MCLSNUM_GATE);
        // The same function serves both universes and spaces, told apart by the class number, with
        // the universe class going first.
        MSnSpace::RenderPreProcess(i, iCamera, MCLSNUM_UNIVERSE);
        MSnSpace::RenderPreProcess(i, iCamera, MCLSNUM_SPACE);
        MSn3DAudio::RenderPreProcess(i, iCamera, MCLSNUM_3DAUDIO);
        RunStep(s_apfnRenderPre[MCLSNUM_3DAUDIO], i, iCamera, MCLSNUM_3DAUDIO);
        MSnCreature::RenderPreProcess(i, iCamera, MCLSNUM_CREATURE);
        MSnModel::RenderPreProcess(i, iCamera, MCLSNUM_MODEL);
        RunStep(s_apfnRenderPre[MCLSNUM_MODEL], i, iCamera, MCLSNUM_MODEL);
        MSnLight::RenderPreProcess(i, iCamera, MCLSNUM_LIGHT);
        RunStep(s_apfnRenderPre[MCLSNUM_LIGHT], i, iCamera, MCLSNUM_LIGHT);
        MSnSFX::RenderPreProcess(i, iCamera, MCLSNUM_SFX);
        RunStep(s_apfnRenderPre[MCLSNUM_SFX], i, iCamera, MCLSNUM_SFX);
        RunStep(s_pfnUniverseRenderPre, i, iCamera, MCLSNUM_UNIVERSE);
    }
}

// Replaces any earlier step of the class, since there is one entry for each; null switches the
// step off.
void MSnDominator::SetAnimationStep(int iClassNumber, MSnClassProcess pStep)
{
    GUT_ASSERT(iClassNumber >= 0 && iClassNumber < MCLSTP_NODEEX_NUM);
    s_apfnAnimation[iClassNumber] = pStep;
}

void MSnDominator::SetAnimation1FPSStep(int iClassNumber, MSnClassProcess pStep)
{
    GUT_ASSERT(iClassNumber >= 0 && iClassNumber < MCLSTP_NODEEX_NUM);
    s_apfnAnimation1FPS[iClassNumber] = pStep;
}

void MSnDominator::SetRenderPreStep(int iClassNumber, MSnClassProcess pStep)
{
    GUT_ASSERT(iClassNumber >= 0 && iClassNumber < MCLSTP_NODEEX_NUM);
    s_apfnRenderPre[iClassNumber] = pStep;
}

// The universe has its own pointer for this pass, so a step set through SetRenderPreStep with the
// universe class number is not the one called.
void MSnDominator::SetUniverseRenderPreStep(MSnClassProcess pStep)
{
    s_pfnUniverseRenderPre = pStep;
}

void MSnDominator::SetAudioCenterUpdate(MSnClassProcess pStep)
{
    s_pfnAudioCenterUpdate = pStep;
}

// Forgets pointers without deleting the objects, which stay the caller's to free. Counts are
// zeroed together with the slot arrays, because the add and remove helpers adjust them only by one
// at a time.
void MSnDominator::ResetForTests()
{
    for (int i = 0; i < MX_MAX_UNIVERSE; ++i)
    {
        m_pUniverse[i] = nullptr;
        m_iTotalSpace[i] = 0;
        m_iNumLight[i] = 0;
        m_iNum3DAudio[i] = 0;
        m_iNum3DAudioObject[i] = 0;
        for (int j = 0; j < MX_MAX_SPACE; ++j)
            m_pSpace[i][j] = nullptr;
        for (int j = 0; j < MX_MAX_SLOT; ++j)
        {
            m_pLight[i][j] = nullptr;
            m_p3DAudio[i][j] = nullptr;
        }
    }
    for (int i = 0; i < MCLSTP_NODEEX_NUM; ++i)
        s_apfnAnimation[i] = s_apfnAnimation1FPS[i] = s_apfnRenderPre[i] = nullptr;
    s_pfnUniverseRenderPre = s_pfnAudioCenterUpdate = nullptr;
    MSnNEXRegistry().ClearAll();
}
