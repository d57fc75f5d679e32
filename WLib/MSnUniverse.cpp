/*
 * Holds the scene-wide state of a universe, such as fog, render distance, sky scale, detail level,
 * cameras, 3D audio and the major light, and passes changes to the engine through the _GxI calls.
 * The constructor registers static steps with the dominator, which later calls them with a
 * universe index; they animate weather and models, advance time, release idle rooms and prepare
 * rendering. Distances are kept as whole bands of RoomBandUnit, and MaxDistanceRender derives the
 * view distance, the first-person forward distance and the sky and fog scale from one value.
 * Camera changes just mark the 3D audio as pending, and the render step commits it.
 */
#include "WLib/MSnUniverse.h"

#include "WLib/MSnCamera.h"
#include "WLib/MSnLight.h"
#include "WLib/MSnWeather.h"

#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Whole bands in a distance; a scene without a usable band unit has none.
int Bands(float fDistance, float fUnit)
{
    // Written as a negated comparison so that a NaN unit is turned away along with zero and
    // negative ones.
    if (!(fUnit > 0.0f) || !std::isfinite(fUnit))
        return 0;
    const double d = static_cast<double>(fDistance) / fUnit;
    // Limits come before the cast, because converting a double outside the range of int is
    // undefined. NaN fails the comparison too and gives 0. The cast drops the fraction: 1050 in
    // units of 100 is 10.5 and gives 10.
    if (!(d > -1.0e9))
        return d != d ? 0 : -1000000000;
    if (d > 1.0e9)
        return 1000000000;
    return static_cast<int>(d);
}
} // namespace

// Bits 8, 9 and 12 start set, which makes the flags 0x1300.
MSnTerrainData::MSnTerrainData()
    : m_fFloorHeight(0.0f), m_fWaterHeight(0.0f), m_fTriangle{}, m_iFloorAttribute(-1),
      m_uFlags((1u << 8) | (1u << 9) | (1u << 12))
{
}

// The event handler and terrain data start on built-in members, so both pointers are usable at
// once. The first-person scales 0.65 and 0.35 add up to 1: a distance of 1000 splits into 650 of
// view and 350 of forward shift. The audio commit starts as pending, so the first render step
// performs it.
MSnUniverse::MSnUniverse(int iUniverseIdx, int iGameWorldIdx, int iSceneIdx, int iViewportIdx,
                         int iNodeExNumber)
    : MSnSpace(iUniverseIdx, iNodeExNumber), m_pSceneEventHandler(&m_BuiltInHandler), m_szSPSPath{},
      m_pTerrainData(&m_BuiltInTerrain), m_pBSPSpace(nullptr), m_pLastBSPSpace(nullptr), m_iBSPRoom(-1),
      m_iDefaultRenderDistance(255), m_iRenderDistance(255), m_iViewDistance(255),
      m_fFPSForwardDistance(0.0f), m_fFPSForwardBase(0.0f), m_f3DMasterVolume(1.0f), m_fFPSViewScale(0.65f),
      m_fFPSForwardScale(0.35f), m_iGxGameWorldIdx(iGameWorldIdx), m_iGxSceneIdx(iSceneIdx),
      m_iGxViewportIdx(iViewportIdx), m_iControlFPS(30), m_iAnimateFPS(30), m_iRenderFPS(30),
      m_iAnimateAccumulator(0), m_iChangeWeatherPeriod(-1), m_fChangeTimePeriod(-1.0f),
      m_fTimeAccumulator(0.0f), m_pLightCamera(nullptr), m_pMajorPlayer(nullptr), m_pMajorLight(nullptr),
      m_fBaseMajorLightIntensity(0.0f), m_iRealTimeShadowMode(0),
      m_fShapeShadowRange(300.0f), m_pSky{}, m_fSkyScale{1.0f, 1.0f, 1.0f}, m_fFogColor{1.0f, 1.0f, 1.0f},
      m_fFogIntensity(1.0f), m_fFogNear(100.0f), m_fFogFar(3000.0f), m_iMipMapState(3), m_iMipMapLevel(0),
      m_iMipMapCount(0), m_fMipMapLODBias(-0.8f), m_fLODMax(1.0f), m_fLODMin(0.0f), m_iAutoLOD(0),
      m_iLODUseBase(1), m_f3DAudioUnit(0.0f), m_i3DAudioChannelType(0), m_i3DAudioSamplesPS(0),
      m_i3DAudioBitsPS(0), m_iAccumulateAniFrames(0), m_pActiveCamera{}, m_iLastMoveFailReason(0),
      m_iLastMoveFailWord(0), m_pLastCollideNode(nullptr), m_bUseMipMapFormat(0), m_bFogEnabled(0),
      m_bFPSMode(0), m_bScaleSky(0), m_bBSPInitialising(0), m_bForce2DSound(0), m_bEnableControlProcess(1),
      m_bFreezeSkyHeight(0), m_bBSPSwitchOn(0), m_b3DAudioCommitPending(1)
{
    // Starting at the end makes GetNextUsedControlledID return -1 when no walk has been started.
    m_UsedCursor = m_UsedIDs.end();
    // The universe's and its spaces' shares of the dominator's per-frame processes.
    MSnDominator::SetAnimationStep(MCLSNUM_UNIVERSE, &MSnUniverse::AnimationProcess);
    MSnDominator::SetAnimationStep(MCLSNUM_SPACE, &MSnSpace::AnimationProcess);
    MSnDominator::SetAnimation1FPSStep(MCLSNUM_UNIVERSE, &MSnUniverse::Animation1FPSProcess);
    MSnDominator::SetUniverseRenderPreStep(&MSnUniverse::UniverseRenderPreProcess);
    MSnDominator::SetUniverse(iUniverseIdx, this);
}

MSnUniverse::~MSnUniverse()
{
    // The rooms give back their engine nodes while the universe still names their scene.
    Reset(TRUE);
    _GxIReleaseShadow();
}

void MSnUniverse::ParentNode(MSnNode* pParent, bool bAutoDeleteByParent, int iParentTransformationMode,
                             BOOL bNotify)
{
    // A null parent goes through to the base class; a real one is logged and refused. The return
    // keeps the refusal in force where the assertion does not stop the program.
    if (pParent)
    {
        debug_out.DisplayMsg(1, 1, "MSnSpace::ParentNode error !", "a universe can't parent any object !!");
        GUT_ASSERT(0);
        return;
    }
    MSnSpace::ParentNode(pParent, bAutoDeleteByParent, iParentTransformationMode, bNotify);
}

void MSnUniverse::Reset(int bFull)
{
    for (int i = 0; i < MX_MAX_SKY_CONCURRENT; ++i)
    {
        // Skies are only forgotten here, not deleted, and their recorded scale goes back to 1 so
        // that the next rescale starts from an unscaled sky.
        m_pSky[i] = nullptr;
        m_fSkyScale[i] = 1.0f;
    }
    m_bFreezeSkyHeight = 0;
    m_bBSPSwitchOn = 0;
    m_bUseMipMapFormat = 0;
    m_iMipMapState = 3;
    m_iMipMapLevel = 0;
    m_iMipMapCount = 0;
    m_fMipMapLODBias = -0.8f;
    RealTimeShadowMode(0);
    // Gives the old light its stored intensity back, which follows the light pointer; it therefore
    // has to come before the space's own Reset below.
    SetMajorLight(nullptr, TRUE);
    SetMajorPlayer(nullptr, TRUE);
    m_pLastBSPSpace = m_pBSPSpace = nullptr;
    m_iBSPRoom = -1;
    m_EnvStamp.Reset();
    m_NextEnvStamp.Reset();
    m_iRenderDistance = 255;
    // Without bFull the space's own Reset is not run, and just the universe's settings go back.
    if (bFull)
        MSnSpace::Reset(TRUE);
    for (MSnCamera*& p : m_pActiveCamera)
        p = nullptr;
    m_f3DAudioUnit = 0.0f;
    m_i3DAudioChannelType = m_i3DAudioSamplesPS = m_i3DAudioBitsPS = 0;
    m_iLastMoveFailReason = m_iLastMoveFailWord = 0;
    m_pLastCollideNode = nullptr;
    m_iAccumulateAniFrames = 0;
    EnableFog(FALSE);
}

void MSnUniverse::SetSPSPath(const char* pPath)
{
    // Clearing the whole buffer and copying at most size - 1 characters keeps the last byte zero,
    // so a long path is cut but still terminated. A null path leaves it empty.
    std::memset(m_szSPSPath, 0, sizeof(m_szSPSPath));
    if (pPath)
        std::strncpy(m_szSPSPath, pPath, sizeof(m_szSPSPath) - 1);
}

int MSnUniverse::LoadSPS(const char* pPath, BOOL bStreamRooms, BOOL bStreamSecond, BOOL bLoadExtras,
                         BOOL bLoadEnvironment, const char* pName)
{
    const int iResult = MSnSpace::LoadSPS(pPath, bStreamRooms, bStreamSecond, bLoadExtras, bLoadEnvironment, pName);
    // A failed load leaves no band unit to measure the distance in.
    if (iResult)
        MaxDistanceRender(Settings().m_fDefaultRenderDistance);
    return iResult;
}

// Engine settings.

void MSnUniverse::SetEnvironmentLighting(float fR, float fG, float fB)
{
    _GxIEnvironmentLighting(fR, fG, fB);
}

void MSnUniverse::SetBackgroundColor(float fR, float fG, float fB)
{
    _GxIBackground(fR, fG, fB);
}

void MSnUniverse::EnableFog(BOOL bEnable)
{
    m_bFogEnabled = bEnable ? 1 : 0;
    _GxIFog(m_bFogEnabled);
}

void MSnUniverse::SetFogColor(float fR, float fG, float fB)
{
    m_fFogColor[0] = fR;
    m_fFogColor[1] = fG;
    m_fFogColor[2] = fB;
    _GxIFogColor(fR, fG, fB);
}

void MSnUniverse::_SendFogRange()
{
    // Intensity divides the far distance, so 0 is replaced by 0.001. With a far distance of 3000,
    // intensity 2 sends 1500 and intensity 0 sends 3000000.
    const float fIntensity = m_fFogIntensity == 0.0f ? 0.001f : m_fFogIntensity;
    const float fFar = m_fFogFar / fIntensity;
    // A strong fog could pull the far end in front of the near one: near 100, far 3000 and
    // intensity 40 give 75, and 100 is sent instead. The stored range stays unscaled.
    _GxIFogRange(m_fFogNear, fFar > m_fFogNear ? fFar : m_fFogNear);
}

void MSnUniverse::SetFogRange(float fNear, float fFar)
{
    m_fFogNear = fNear;
    m_fFogFar = fFar;
    _SendFogRange();
}

void MSnUniverse::SetFogIntensity(float fIntensity)
{
    m_fFogIntensity = fIntensity;
    // Computed again from the stored range, so repeated intensity changes do not build up.
    _SendFogRange();
}

void MSnUniverse::SetMipMap(int iState, int iLevel, int iCount, float fBias)
{
    // All four values are stored, but just the state and the bias are sent to the engine here.
    m_iMipMapState = iState;
    m_iMipMapLevel = iLevel;
    m_iMipMapCount = iCount;
    m_fMipMapLODBias = fBias;
    _GxIMipmap(iState);
    _GxIMipmapLODBias(fBias);
}

void MSnUniverse::SetMipMap(int iState, float fBias)
{
    SetMipMap(iState, m_iMipMapLevel, m_iMipMapCount, fBias);
}

void MSnUniverse::MipMapLODBiasFactor(float fBias)
{
    m_fMipMapLODBias = fBias;
    _GxIMipmapLODBias(fBias);
}

// Render distances and first-person mode.

void MSnUniverse::DefaultMaxDistanceRender(float fDistance)
{
    // This is the reference for the sky scale; storing it does not rescale anything until
    // MaxDistanceRender runs.
    m_iDefaultRenderDistance = Bands(fDistance, RoomBandUnit());
}

void MSnUniverse::MaxDistanceRender(float fDistance)
{
    const float fUnit = RoomBandUnit();
    if (m_bFPSMode)
    {
        // First-person mode shortens the view and turns the rest into a forward shift. With the
        // starting factors, a distance of 1000 and a unit of 100 give 6 bands of view and a shift
        // of 350; outside the mode they give 10 bands and no shift.
        m_iViewDistance = Bands(fDistance * m_fFPSViewScale, fUnit);
        m_fFPSForwardDistance = fDistance * m_fFPSForwardScale + m_fFPSForwardBase;
    }
    else
    {
        m_iViewDistance = Bands(fDistance, fUnit);
        m_fFPSForwardDistance = 0.0f;
    }
    // View distance is held within 0 to 255 bands.
    if (m_iViewDistance < 0)
        m_iViewDistance = 0;
    if (m_iViewDistance > 255)
        m_iViewDistance = 255;
    // Taken from the full distance in either mode and not limited to 255, as _RescaleSky needs the
    // true ratio to the default.
    m_iRenderDistance = Bands(fDistance, fUnit);
    _RescaleSky();
}

void MSnUniverse::FPSMode(BOOL bOn)
{
    // The mode can be switched on only when the scene setting m_iFPSMode is 1; otherwise a request
    // for it counts as off.
    const BYTE bMode = bOn && m_Settings.m_iFPSMode == 1 ? 1 : 0;
    if (bMode == m_bFPSMode)
        return;
    m_bFPSMode = bMode;
    // Passing the current distance back in recomputes the view and forward distances; the flag
    // must be set first, as it selects the formula.
    MaxDistanceRender(MaxDistanceRender());
}

void MSnUniverse::SetFPSFactor(float fForwardBase, float fViewScale, float fForwardScale)
{
    m_fFPSForwardBase = fForwardBase;
    m_fFPSViewScale = fViewScale;
    m_fFPSForwardScale = fForwardScale;
    MaxDistanceRender(MaxDistanceRender());
}

int MSnUniverse::QueryRoomBehind(const float* pfPoint, const float* pfDirection, float* pfOut,
                                 MSnSpace* pSpace)
{
    MSnSpace* s = pSpace ? pSpace : this;
    float d[3], q[3];
    for (int i = 0; i < 3; ++i)
    {
        // Outside first-person mode the forward distance is 0, so the point itself is queried.
        d[i] = pfDirection[i] * m_fFPSForwardDistance;
        q[i] = pfPoint[i] - d[i];
    }
    int r = s->QueryRoom(q);
    if (r == -1)
    {
        int iLast = -1;
        // Halving search for a point far behind that still lies in a room. With a shift of 320 the
        // first try is 320 behind; failing that, the steps are 160, 80, 40 and 20. A miss moves
        // toward the start point; a hit is saved and the search moves back again, so 160 found
        // leads to 240.
        for (int iStep = 0; iStep < 4; ++iStep)
        {
            for (float& f : d)
                f /= 2.0f;
            if (r == -1)
                for (int i = 0; i < 3; ++i)
                    q[i] += d[i];
            else
            {
                std::memcpy(pfOut, q, sizeof(q));
                iLast = r;
                for (int i = 0; i < 3; ++i)
                    q[i] -= d[i];
            }
            r = s->QueryRoom(q);
        }
        // When the last try misses, the latest saved hit stands, with its point already in pfOut.
        // If nothing was hit the result is -1 and pfOut is left unwritten.
        if (r == -1)
            return iLast;
    }
    std::memcpy(pfOut, q, sizeof(q));
    return r;
}

void MSnUniverse::_RescaleSky()
{
    // Zero or negative band counts are turned away, which also keeps the division below from
    // dividing by zero.
    if (!m_bScaleSky || m_iRenderDistance <= 0 || m_iDefaultRenderDistance <= 0)
        return;
    const float s = static_cast<float>(m_iRenderDistance) / static_cast<float>(m_iDefaultRenderDistance);
    if (s == m_fSkyScale[0])
        return;
    // Has to be taken before the loop overwrites the old scale. With a default of 20 bands, going
    // to 30 gives scale 1.5 and factor 1.5; going on to 10 gives scale 0.5 and factor one third.
    const float fFactor = s / m_fSkyScale[0];
    for (int i = 0; i < MX_MAX_SKY_CONCURRENT; ++i)
    {
        if (m_pSky[i])
        {
            // A sky already carries its earlier scale, so it gets the ratio of new to old. Empty
            // slots record the new scale as well, which keeps entry 0 valid as the measure for
            // all.
            const float afScale[3] = {s / m_fSkyScale[i], s / m_fSkyScale[i], s / m_fSkyScale[i]};
            m_pSky[i]->Scale(afScale);
        }
        m_fSkyScale[i] = s;
    }
    // The environment's fog range is changed in place, so it takes the relative factor; the
    // absolute scale would build up from call to call.
    m_Environment.m_fFogNear *= fFactor;
    m_Environment.m_fFogFar *= fFactor;
    SetFogRange(m_Environment.m_fFogNear, m_Environment.m_fFogFar);
}

// Level of detail.

void MSnUniverse::AutoLOD(BOOL bOn, BOOL bUseBase)
{
    m_iAutoLOD = bOn ? 1 : 0;
    m_iLODUseBase = bUseBase ? 1 : 0;
    // Switching off leaves the factors last set on models and creatures as they are.
    if (!bOn)
        return;
    SetLODFactorOfType(MCLSNUM_MODEL, m_fLODMax, bUseBase);
    SetLODFactorOfType(MCLSNUM_CREATURE, m_fLODMax, bUseBase);
}

void MSnUniverse::SetLODFactor(float fMax, float fMin)
{
    // The lower factor is passed on as the base factor as soon as it changes, whether automatic
    // detail is on or off.
    if (fMin != m_fLODMin)
    {
        m_fLODMin = fMin;
        SetBaseLODFactorOfType(MCLSNUM_MODEL, fMin, TRUE);
        SetBaseLODFactorOfType(MCLSNUM_CREATURE, fMin, TRUE);
    }
    if (fMax != m_fLODMax)
    {
        m_fLODMax = fMax;
        // With automatic detail off, the new upper factor is just stored and takes effect at the
        // next AutoLOD(TRUE).
        if (m_iAutoLOD)
            AutoLOD(TRUE, m_iLODUseBase);
    }
}

// Cameras and audio.

MSnCamera* MSnUniverse::ActiveCamera(int iIndex) const
{
    return iIndex >= 0 && iIndex < MX_MAX_ACTIVE_CAMERA ? m_pActiveCamera[iIndex] : nullptr;
}

void MSnUniverse::SetActiveCamera(MSnCamera* pCamera, int iIndex)
{
    if (iIndex < 0 || iIndex >= MX_MAX_ACTIVE_CAMERA)
        return;
    m_pActiveCamera[iIndex] = pCamera;
    // The commit waits for the render step, so several camera changes in one frame cost one
    // commit.
    m_b3DAudioCommitPending = 1;
    // The weather hangs under the camera's target: it follows the new one.
    if (m_pBSPSpace && m_pBSPSpace->WeatherSet())
        m_pBSPSpace->WeatherSet()->Switch(TRUE);
}

void MSnUniverse::Set3DAudioParams(int iChannelType, int iSamplesPS, int iBitsPS, float fUnit, float fRolloff)
{
    m_i3DAudioChannelType = iChannelType;
    m_i3DAudioSamplesPS = iSamplesPS;
    m_i3DAudioBitsPS = iBitsPS;
    m_f3DAudioUnit = fUnit;
    // Unit and rolloff reach the engine at once; the channel type, sample rate and bit count are
    // just stored.
    _GxI3DAudioFactors(fUnit, fRolloff);
}

void MSnUniverse::Set3DMasterVolume(float fVolume)
{
    m_f3DMasterVolume = fVolume < 0.0f ? 0.0f : (fVolume > 1.0f ? 1.0f : fVolume);
    Apply3DMasterVolume();
}

int MSnUniverse::GetFirstUsedControlledID()
{
    // One cursor serves the whole universe, so two walks over the used IDs cannot overlap. An
    // empty set gives -1.
    m_UsedCursor = m_UsedIDs.begin();
    return m_UsedCursor == m_UsedIDs.end() ? -1 : *m_UsedCursor;
}

int MSnUniverse::GetNextUsedControlledID()
{
    // The end is tested before the increment, since moving an iterator past the end is undefined.
    if (m_UsedCursor == m_UsedIDs.end() || ++m_UsedCursor == m_UsedIDs.end())
        return -1;
    return *m_UsedCursor;
}

int MSnUniverse::TotalSpace() const
{
    return MSnDominator::TotalSpace(m_iUniverseIdx);
}

int MSnUniverse::NumVisibleNodeEx(int iNodeExNumber)
{
    GUtLList* pList = RegistryList(m_iUniverseIdx, iNodeExNumber);
    // Counting moves the registry list's cursor, so its place is noted and put back below for a
    // caller in the middle of its own walk. An index outside the list is not restored.
    const int iCursor = pList->GetCurrentIndex();
    int iCount = 0;
    for (GUtListData* p = pList->GetFirst(); p; p = pList->GetNext())
    {
        MSnNodeEx* pNode = static_cast<_MSnNodeExRegListData*>(p)->m_pNodeEx;
        if (pNode->IsShow() || pNode->MustDoMe())
            ++iCount;
    }
    if (iCursor >= 0 && iCursor < pList->GetCount())
        pList->SetCurrent(iCursor);
    return iCount;
}

void MSnUniverse::SceneEventHandler(MSnSceneEventHandler* pHandler)
{
    // Null puts the built-in handler back, so the pointer stays usable without a test.
    m_pSceneEventHandler = pHandler ? pHandler : &m_BuiltInHandler;
}

MSnTerrainData* MSnUniverse::TerrainData()
{
    // ChangeTerrainData may have stored null; the built-in data then takes over at this call.
    if (!m_pTerrainData)
        m_pTerrainData = &m_BuiltInTerrain;
    return m_pTerrainData;
}

MSnTerrainData* MSnUniverse::ChangeTerrainData(MSnTerrainData* pData)
{
    MSnTerrainData* pOld = m_pTerrainData;
    m_pTerrainData = pData;
    // Handed back so that the caller can restore it later. It may be null or point at the built-in
    // member, which must not be deleted.
    return pOld;
}

MSnNodeEx* MSnUniverse::GetSky(int iIndex) const
{
    return iIndex >= 0 && iIndex < MX_MAX_SKY_CONCURRENT ? m_pSky[iIndex] : nullptr;
}

// Per-frame steps.

static std::vector<MSnUniverse*> UniversesOf(int iUniverseIdx)
{
    // The universes are copied out first, so the steps do not run inside a walk that depends on
    // the registry list's cursor.
    std::vector<MSnUniverse*> universes;
    GUtLList* pList = MSnNodeEx::RegistryList(iUniverseIdx, MCLSNUM_UNIVERSE);
    for (GUtListData* p = pList->GetFirst(); p; p = pList->GetNext())
        if (MSnUniverse* pUniverse = static_cast<_MSnNodeExRegListData*>(p)->m_pNodeEx->CastToMSnUniverse())
            universes.push_back(pUniverse);
    return universes;
}

void MSnUniverse::AnimationProcess(int iUniverseIdx, int iFrames, int)
{
    for (MSnUniverse* pUniverse : UniversesOf(iUniverseIdx))
    {
        if (pUniverse->m_pWeatherSet)
            pUniverse->m_pWeatherSet->Animate(iFrames);
        pUniverse->ModelAnimationStep(iFrames);
    }
}

void MSnUniverse::Animation1FPSProcess(int iUniverseIdx, int iFrames, int)
{
    for (MSnUniverse* pUniverse : UniversesOf(iUniverseIdx))
    {
        pUniverse->_AdvanceTime(iFrames);
        pUniverse->ReleaseIdleRooms();
    }
}

void MSnUniverse::UniverseRenderPreProcess(int iUniverseIdx, int, int)
{
    // Works on the one universe registered under the index, unlike the two steps above, which go
    // through the registry list.
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(iUniverseIdx, FALSE);
    if (!pUniverse)
        return;
    if (pUniverse->m_pMajorPlayer && pUniverse->m_pMajorLight)
        pUniverse->_RealTimeShadowStep();
    if (pUniverse->m_b3DAudioCommitPending)
    {
        pUniverse->_GxIPerform3DAudio();
        pUniverse->m_b3DAudioCommitPending = 0;
    }
}

void MSnUniverse::SetMajorLight(MSnLight* pLight, BOOL bRefresh)
{
    if (pLight == m_pMajorLight)
        return;
    // The outgoing light gets back the intensity it had on becoming major; this has to happen
    // before the stored value is replaced below.
    if (m_pMajorLight)
        m_pMajorLight->Intensity(m_fBaseMajorLightIntensity);
    // The light camera is owned here and goes with the old light. Setting the pointer to null
    // keeps a later call from deleting it twice.
    delete m_pLightCamera;
    m_pLightCamera = nullptr;
    m_pMajorLight = pLight;
    m_fBaseMajorLightIntensity = pLight ? pLight->Intensity() : 0.0f;
    if (bRefresh)
        RealTimeShadowMode(m_iRealTimeShadowMode);
}

void MSnUniverse::Perform3DAudio()
{
    _GxIPerform3DAudio();
    // Clearing the mark keeps the next render step from committing the same audio state again.
    m_b3DAudioCommitPending = 0;
}
