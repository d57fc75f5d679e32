// The universe's part of the environment file, its time of day and the lighting of whole stamps.
#include "KLib/Utility/GUtConfiguration.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnLight.h"
#include "WLib/MSnUniverse.h"

namespace
{
// An empty value is a missing one.
const GUtString* ValueOf(const GUtString* p)
{
    return p && !p->IsEmpty() ? p : nullptr;
}
} // namespace

int MSnUniverse::LoadSceneEnvironmentCFG(const char* pFolder, const char* pName, GUtConfiguration* pConfig)
{
    // Used only when the caller passes no configuration. It lives until the function returns, so
    // the space's load at the end can still read from it.
    GUtConfiguration ownConfig(TRUE);
    if (!pConfig)
    {
        // Folder and name are joined with nothing between them, so the folder must end with its
        // own separator.
        const GUtString sPath = GUtString(pFolder ? pFolder : "") + GUtString(pName ? pName : "");
        if (!ownConfig._Parse(sPath))
        {
            debug_out.DisplayMsg(0, "MSnUniverse::LoadSceneEnvironmentCFG message ",
                                 "MSnUniverse: Can not open file- %s.cfg", pName ? pName : "");
            return 0;
        }
        pConfig = &ownConfig;
    }
    GUtConfiguration& config = *pConfig;
    // A missing label or an empty value leaves the current setting untouched; this holds for each
    // key here.
    if (config.FindLabel("RENDERLIMIT"))
        if (const GUtString* p = ValueOf(config.GetFirstParameter()))
        {
            const float fLimit = p->ToFloat();
            DefaultMaxDistanceRender(fLimit);
            MaxDistanceRender(fLimit);
        }
    if (config.FindLabel("SCALESKY"))
        if (const GUtString* p = ValueOf(config.GetFirstParameter()))
            m_bScaleSky = p->ToInteger() != 0 ? 1 : 0;
    if (config.FindLabel("MIPMAPLODBIASFACTOR"))
        if (const GUtString* p = ValueOf(config.GetFirstParameter()))
            SetMipMap(m_iMipMapState, p->ToFloat());
    // Handing on the parsed configuration lets the space read its keys without opening the file
    // again.
    return MSnSpace::LoadSceneEnvironmentCFG(pFolder, pName, &config);
}

void MSnUniverse::SetMajorLightInty(float fIntensity)
{
    if (m_pMajorLight)
        m_pMajorLight->Intensity(fIntensity);
}

void MSnUniverse::SetSceneEnvironmentLighting(const MSnEnvStamp& stamp, BOOL bCheck)
{
    if ((bCheck && stamp == m_EnvStamp) || stamp.m_fHour == -1.0f)
        return;
    // Stored before the rooms are lit, so a later checked call with the same stamp returns early.
    m_EnvStamp = stamp;
    MSnSpace::SetSceneEnvironmentLighting(stamp, bCheck);
    // With no viewer space known, the universe lights itself with room -1; otherwise only the
    // viewer's space is lit here, and only if it uses room lighting.
    if (!m_pBSPSpace)
        ApplyEnvironmentLighting(-1, bCheck, stamp);
    else if (m_pBSPSpace->IsRoomLighting())
        m_pBSPSpace->ApplyEnvironmentLighting(m_iBSPRoom, bCheck, stamp);
}

void MSnUniverse::_AdvanceTime(int iFrames)
{
    const float fPeriod = m_fChangeTimePeriod;
    if (fPeriod > 0.0f)
    {
        // Gathering and moving take turns. With 30 frames a call and a period of 300, one call
        // raises the accumulator from 0 to 30, and the next moves the hour from 12.0 to 12.1 and
        // clears it.
        if (m_fTimeAccumulator < 3.0f)
            m_fTimeAccumulator += static_cast<float>(iFrames);
        else
        {
            float fHour = m_EnvStamp.m_fHour + m_fTimeAccumulator / fPeriod;
            // Past midnight the day starts again at 0; the overshoot is dropped.
            if (fHour >= 24.0f)
                fHour = 0.0f;
            m_NextEnvStamp = MSnEnvStamp(fHour, m_EnvStamp.m_iSerial);
            m_fTimeAccumulator = 0.0f;
        }
    }
    // Also applies a stamp left by SetNextEnvStamp, on a call in which the hour did not move.
    if (m_NextEnvStamp != m_EnvStamp)
        SetSceneEnvironmentLighting(m_NextEnvStamp, TRUE);
}
