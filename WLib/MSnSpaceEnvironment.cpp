// The environment file of a scene and the day/night lighting of a space.
#include "KLib/Utility/GUtConfiguration.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnObjPtrListData.h"
#include "WLib/MSnSpace.h"
#include "WLib/MSnUniverse.h"
#include "WLib/MSnWeather.h"

#include <algorithm>
#include <vector>

namespace
{
// Up to iMax values of the label into pfOut; values that are missing leave their field alone. Returns
// -1 without the label, else how many values were there.
int ReadFloats(GUtConfiguration& config, const char* pLabel, float* pfOut, int iMax)
{
    // FindLabel also selects the label whose parameters are walked next. The -1 lets a caller tell
    // an absent label from one that stands there without values, which returns 0.
    if (!config.FindLabel(pLabel))
        return -1;
    int iCount = 0;
    for (const GUtString* p = config.GetFirstParameter(); p && iCount < iMax; p = config.GetNextParameter())
    {
        // An empty value is a missing one.
        if (!p->IsEmpty())
            pfOut[iCount] = p->ToFloat();
        // Empty values are counted too, so later ones keep their place: 0.5, empty, 0.7 sets
        // elements 0 and 2, leaves 1 alone and returns 3.
        ++iCount;
    }
    return iCount;
}

// The label's first value, null without the label or when that value is missing.
const GUtString* FirstValue(GUtConfiguration& config, const char* pLabel)
{
    if (!config.FindLabel(pLabel))
        return nullptr;
    // Leaves the configuration's cursor on the first value, so a caller may go on with
    // GetNextParameter for the second.
    const GUtString* p = config.GetFirstParameter();
    return p && !p->IsEmpty() ? p : nullptr;
}

// A phase from start to end; an end of 0 is midnight. A phase that ends before it starts is refused
// so the slopes never divide by nothing or turn negative.
void ReadPhase(GUtConfiguration& config, const char* pLabel, float& fStart, float& fEnd)
{
    // Starts from the current phase, so a line with only a start keeps the old end.
    float f[2] = {fStart, fEnd};
    // Nothing is checked or reported when the label is absent, has no values or repeats the phase
    // already set.
    if (ReadFloats(config, pLabel, f, 2) <= 0 || (f[0] == fStart && f[1] == fEnd))
        return;
    // Only the check sees 24: a phase from 22 to 0 is compared as 22 to 24 and passes, while 22 to
    // 21 is refused.
    const float fCheckedEnd = f[1] == 0.0f ? 24.0f : f[1];
    // Written as a negated comparison so that a NaN on either side is refused as well.
    if (!(fCheckedEnd > f[0]))
    {
        debug_out.DisplayMsg(0, "MSnSpace::LoadSceneEnvironmentCFG message ",
                             "MSnSpace: %s %g, %g ends before it starts, ignored", pLabel, f[0], f[1]);
        return;
    }
    // Both ends are stored together after the check, so a refused line leaves the earlier phase
    // whole.
    fStart = f[0];
    fEnd = f[1];
}

float Clamp01(float f)
{
    return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
}
} // namespace

// Reads from the caller's parsed configuration if there is one, and then ignores folder and name;
// otherwise it parses the file itself. Labels that are absent mostly leave the environment's
// earlier values in place, so a file needs to list only what differs. Returns 0 only when its own
// file cannot be parsed.
int MSnSpace::LoadSceneEnvironmentCFG(const char* pFolder, const char* pName, GUtConfiguration* pConfig)
{
    GUtConfiguration ownConfig(TRUE);
    if (!pConfig)
    {
        const GUtString sPath = GUtString(pFolder ? pFolder : "") + GUtString(pName ? pName : "");
        if (!ownConfig._Parse(sPath))
        {
            debug_out.DisplayMsg(0, "MSnSpace::LoadSceneEnvironmentCFG message ",
                                 "MSnSpace: Can not open file- %s.cfg", pName ? pName : "");
            return 0;
        }
        pConfig = &ownConfig;
    }
    GUtConfiguration& config = *pConfig;
    MSnEnvironment& env = m_Environment;

    ReadPhase(config, "SUNRISETIME", env.m_fSunriseStart, env.m_fSunriseEnd);
    ReadPhase(config, "SUNSETTIME", env.m_fSunsetStart, env.m_fSunsetEnd);
    ReadFloats(config, "ENVIRONMENTLIGHTINGDAY", env.m_fEnvDay, 3);
    ReadFloats(config, "ENVIRONMENTLIGHTINGNIGHT", env.m_fEnvNight, 3);
    // The player's lighting follows the general one unless its own labels say otherwise, so the
    // copy must sit between the two groups of reads. With a general day value of 0.8 and no player
    // label, the player gets 0.8; a player label with one value replaces the first channel only.
    std::copy(env.m_fEnvDay, env.m_fEnvDay + 3, env.m_fPlayerEnvDay);
    std::copy(env.m_fEnvNight, env.m_fEnvNight + 3, env.m_fPlayerEnvNight);
    ReadFloats(config, "PLAYERENVIRONMENTLIGHTINGDAY", env.m_fPlayerEnvDay, 3);
    ReadFloats(config, "PLAYERENVIRONMENTLIGHTINGNIGHT", env.m_fPlayerEnvNight, 3);
    // Has to come after the phases and the lighting colours are read, since the slopes used by
    // SetSceneEnvironmentLighting depend on both.
    env.Recompute();

    if (const GUtString* p = FirstValue(config, "MAJORLIGHTNAME"))
        env.m_sMajorLightName = *p;
    // The label is looked up separately because its presence matters: without it the fog switch
    // stays as it was, while a label without a value turns the fog off.
    if (config.FindLabel("ENABLEFOG"))
    {
        const GUtString* p = FirstValue(config, "ENABLEFOG");
        env.m_bEnableFog = p && p->ToInteger() != 0 ? 1 : 0;
    }
    // ReadFloats fills an array, so the two distances pass through one. Preloading it keeps the
    // old far distance when only the near one is given.
    float fRange[2] = {env.m_fFogNear, env.m_fFogFar};
    ReadFloats(config, "FOGPLANE", fRange, 2);
    env.m_fFogNear = fRange[0];
    env.m_fFogFar = fRange[1];
    ReadFloats(config, "FOGCOLOR", env.m_fFogColor, 3);
    // As with the fog switch, a bare label has a meaning of its own: the intensity goes to 1,
    // whereas an absent label leaves it alone.
    if (config.FindLabel("FOGINTENSITY"))
    {
        const GUtString* p = FirstValue(config, "FOGINTENSITY");
        env.m_fFogIntensity = p ? p->ToFloat() : 1.0f;
    }
    if (const GUtString* p = FirstValue(config, "ADJUSTFOGRANGEWHENCAMERAPITCH"))
    {
        env.m_bAdjustFogRangeWhenCameraPitch = p->ToInteger() != 0 ? 1 : 0;
        // Continues from the cursor that FirstValue left on the switch. Another lookup in between
        // would lose the place.
        const GUtString* q = config.GetNextParameter();
        if (q && !q->IsEmpty())
            env.m_fFogPitchFactor = q->ToFloat();
    }
    ReadFloats(config, "SKYBACKGROUND", env.m_fSkyBackground, 3);
    // Missing channels scale by 1, which changes nothing. A bare label returns 0 and still passes
    // the test below, so it stores 1, 1, 1.
    float fScale[3] = {1.0f, 1.0f, 1.0f};
    if (ReadFloats(config, "ADJUSTVERTEXCOLOR", fScale, 3) >= 0)
    {
        std::copy(fScale, fScale + 3, m_fColourScale);
        for (int i = 0; i < m_iNumRoom; ++i)
            m_pRoom[i].ScaleVertexColour(fScale[0], fScale[1], fScale[2]);
    }
    ReadWeather(config);
    env.m_bLoaded = 1;
    return 1;
}

// Sorts the hour into night, sunrise, day or sunset and works out ambient, fog, sky and major
// light for it. The weather's offsets are added next, then the clamped colours go to the universe.
// The vertex darkening is kept in the environment instead.
void MSnSpace::SetSceneEnvironmentLighting(const MSnEnvStamp& stamp, BOOL)
{
    // An hour of exactly -1 marks a stamp that was never filled in.
    if (stamp.m_fHour == -1.0f)
    {
        debug_out.DisplayMsg(0, "MSnSpace::SetSceneEnvironmentLighting()", "Illegal EnvStamp !!");
        return;
    }
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
    if (!pUniverse)
        return;
    MSnEnvironment& env = m_Environment;
    const float h = stamp.m_fHour;
    const float fBase = pUniverse->QueryOrgMajorLightInty();
    float fAmbient[3], fFog[3], fSky[3];
    float fLight;
    // The limits themselves belong to night and day. With sunrise 5 to 7 and sunset 17 to 19, hour
    // 5 is night, 6 sunrise, 7 to 17 day, 18 sunset and 19 night again.
    if (h <= env.m_fSunriseStart || h >= env.m_fSunsetEnd)
    {
        for (int i = 0; i < 3; ++i)
        {
            fAmbient[i] = env.m_fPlayerEnvNight[i];
            // Darkening is the complement of light: an environment value of 0.3 darkens by 0.7.
            env.m_fVertexDarkening[i] = 1.0f - env.m_fEnvNight[i];
            fFog[i] = 0.0f;
            fSky[i] = 0.0f;
        }
        // Night caps the major light at 0.2; a light whose base is dimmer keeps its own value.
        fLight = std::min(0.2f, fBase);
    }
    else if (h < env.m_fSunriseEnd)
    {
        // Hours left until full day, so the slopes are subtracted from the day values and vanish
        // as a reaches 0. At hour 6 of a sunrise from 5 to 7, a is 1, and with a duration of 2 and
        // a reciprocal of 0.5, q is 0.5: fog, sky and major light stand at half.
        const float a = env.m_fSunriseEnd - h;
        const float q = (env.m_fSunriseDuration - a) * env.m_fSunriseReciprocal;
        for (int i = 0; i < 3; ++i)
        {
            env.m_fVertexDarkening[i] = 1.0f - (env.m_fEnvDay[i] - a * env.m_fSunriseEnvSlope[i]);
            fAmbient[i] = env.m_fPlayerEnvDay[i] - a * env.m_fSunrisePlayerSlope[i];
            fFog[i] = env.m_fFogColor[i] * q;
            fSky[i] = env.m_fSkyBackground[i] * q;
        }
        fLight = fBase * (1.0f - a / env.m_fSunriseDuration);
    }
    else if (h <= env.m_fSunsetStart)
    {
        for (int i = 0; i < 3; ++i)
        {
            fAmbient[i] = env.m_fPlayerEnvDay[i];
            env.m_fVertexDarkening[i] = 1.0f - env.m_fEnvDay[i];
            fFog[i] = env.m_fFogColor[i];
            fSky[i] = env.m_fSkyBackground[i];
        }
        fLight = fBase;
    }
    else
    {
        // The mirror of sunrise: a counts the hours since sunset began, so q falls from 1 towards
        // 0. At hour 18 of a sunset from 17 to 19 it is 0.5.
        const float a = h - env.m_fSunsetStart;
        const float q = (env.m_fSunsetDuration - a) * env.m_fSunsetReciprocal;
        for (int i = 0; i < 3; ++i)
        {
            env.m_fVertexDarkening[i] = 1.0f - (env.m_fEnvDay[i] - a * env.m_fSunsetEnvSlope[i]);
            fAmbient[i] = env.m_fPlayerEnvDay[i] - a * env.m_fSunsetPlayerSlope[i];
            fFog[i] = env.m_fFogColor[i] * q;
            fSky[i] = env.m_fSkyBackground[i] * q;
        }
        fLight = (1.0f - a / env.m_fSunsetDuration) * fBase;
    }
    float fFogIntensityOffset = 0.0f;
    if (const _MSnWeatherSet* pWeather = m_pWeatherSet)
    {
        const float* c = pWeather->ColourOffset();
        const float* f = pWeather->FogColourOffset();
        for (int i = 0; i < 3; ++i)
        {
            // Subtracted where the others are added, because darkening runs against light: a
            // weather that brightens by 0.1 lowers the darkening by 0.1.
            env.m_fVertexDarkening[i] -= c[i];
            fAmbient[i] += c[i];
            fSky[i] += c[i];
            fFog[i] += f[i];
        }
        fFogIntensityOffset = pWeather->FogIntensityOffset();
    }
    // The weather's offsets can push a channel out of the range 0 to 1.
    for (int i = 0; i < 3; ++i)
    {
        fSky[i] = Clamp01(fSky[i]);
        fAmbient[i] = Clamp01(fAmbient[i]);
        fFog[i] = Clamp01(fFog[i]);
    }
    pUniverse->SetBackgroundColor(fSky[0], fSky[1], fSky[2]);
    pUniverse->SetEnvironmentLighting(fAmbient[0], fAmbient[1], fAmbient[2]);
    pUniverse->SetMajorLightInty(fLight < 0.0f ? 0.0f : fLight);
    // The fog switch, range and intensity are passed on only when they differ from what the
    // universe has; the colours and the major light are set on each call.
    if ((env.m_bEnableFog != 0) != (pUniverse->CurEnableFog() != 0))
        pUniverse->EnableFog(env.m_bEnableFog);
    if (env.m_fFogNear != pUniverse->CurFogNearDistance() || env.m_fFogFar != pUniverse->CurFogFarDistance())
        pUniverse->SetFogRange(env.m_fFogNear, env.m_fFogFar);
    // Summed anew from the environment's own value, so the weather's offset does not pile up from
    // call to call.
    const float fIntensity = env.m_fFogIntensity + fFogIntensityOffset;
    if (fIntensity != pUniverse->CurFogIntensity())
        pUniverse->SetFogIntensity(fIntensity);
    pUniverse->SetFogColor(fFog[0], fFog[1], fFog[2]);
}

// A negative room means the whole space: its rooms, its child spaces and the objects outside the
// rooms. Otherwise only the rooms visible from iRoom are lit, plus those objects. A space that is
// not shown skips its children too.
void MSnSpace::ApplyEnvironmentLighting(int iRoom, BOOL bCheck, const MSnEnvStamp& stamp)
{
    if (!IsShow())
        return;
    if (iRoom < 0)
    {
        for (int i = 0; i < m_iNumRoom; ++i)
            m_pRoom[i].ApplyEnvironment(bCheck, stamp, FALSE);
        for (MSnSpace* pChild : m_ChildSpaces)
            pChild->ApplyEnvironmentLighting(-1, bCheck, stamp);
        _ApplyObjectsEnvironment(bCheck, stamp);
        return;
    }
    // Element 0 holds the count and the room numbers follow: 2, 4, 7 lights rooms 4 and 7. Without
    // a list the objects below are still lit.
    if (const uint16_t* pList = GetVisibleRooms(iRoom, -1.0f, nullptr))
        for (int i = 1; i <= pList[0]; ++i)
            if (MSnRoom* pRoom = GetRoom(pList[i]))
                pRoom->ApplyEnvironment(bCheck, stamp, FALSE);
    _ApplyObjectsEnvironment(bCheck, stamp);
}

// The objects outside the rooms: a room-lit space that rooms do not switch has no room of its own to take
// the lighting from.
void MSnSpace::_ApplyObjectsEnvironment(BOOL bCheck, const MSnEnvStamp& stamp)
{
    // Gathered first and lit afterwards, because the lists keep their cursor inside and the nested
    // calls walk object lists of their own.
    std::vector<MSnSpace*> spaces;
    for (GUtLList* pList : {&m_SpanningObjectList, &m_OwnObjectList})
        for (GUtListData* p = pList->GetFirst(); p; p = pList->GetNext())
        {
            MSnNodeEx* pObject = static_cast<MSnObjPtrListData*>(p)->m_pObject;
            MSnSpace* pSpace = pObject ? pObject->CastToMSnSpace() : nullptr;
            // Leaving out this space itself keeps the call below from recursing into it without
            // end.
            if (pSpace && pSpace != this && !pSpace->Settings().m_IsBSPSwitch && pSpace->IsRoomLighting())
                spaces.push_back(pSpace);
        }
    for (MSnSpace* pSpace : spaces)
        pSpace->ApplyEnvironmentLighting(-1, bCheck, stamp);
}
