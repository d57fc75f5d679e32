#pragma once
// The registry of everything that lives per universe (universes, spaces, the lights and 3D sounds that
// hold one of a universe's eight slots) and the three per-frame processes that drive every scene object.
// All of it is static: no dominator object is ever made. Bad indices and double registrations are
// program errors (assertions); no file value reaches them.
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>
#include <cstdio>

class MSnUniverse;
class MSnSpace;
class MSnLight;
class MSn3DAudio;
class MSnAudioCenter;
class MSnObjectListData;

enum
{
    MX_MAX_UNIVERSE = 10,
    MX_MAX_SPACE = 1024,
    MX_MAX_SLOT = 8,
    MCLSTP_NODEEX_NUM = 12,
};

// Control parameters of an object placed from a scene file. Fields 1 to 14 are saved, in the order
// A, B, C, value 11, values 1 to 10; value 12 is only copied and the switch is never stored.
class MSnCtlParam
{
  public:
    MSnCtlParam();
    explicit MSnCtlParam(const MSnCtlParam* pCtlParam);
    virtual ~MSnCtlParam();

    void Write(FILE* pFile);
    void Read(FILE* pFile);

    int m_iIdentifierA;
    int m_iIdentifierB;
    int m_iIdentifierC;
    int m_iValue1;
    int m_iValue2;
    float m_fValue3;
    float m_fValue4;
    int m_iValue5;
    int m_iValue6;
    int m_iValue7;
    float m_fValue8;
    float m_fValue9;
    float m_fValue10;
    int m_iValue11;
    int m_iValue12;
    int m_iEnable;
};

// A step of a per-frame process that belongs to a class built elsewhere (models, creatures, cameras,
// lights, 3D sounds, effects, the universe's own steps, the audio centre): (universe, frames or camera,
// class number). Unset steps are skipped.
typedef void (*MSnClassProcess)(int iUniverseIdx, int iArg, int iClassNumber);

class MSnDominator
{
  public:
    MSnDominator() {}
    virtual ~MSnDominator() {}

    static void Initialize() { m_bInitialized = TRUE; }
    static BOOL IsInitialized() { return m_bInitialized; }

    static void SetUniverse(int iUniverseIdx, MSnUniverse* pUniverse);
    static void RemoveUniverse(int iUniverseIdx);
    static MSnUniverse* GetUniverse(int iUniverseIdx, BOOL bNullAssert = TRUE);
    static BOOL HasUniverse(int iUniverseIdx);

    static void SetSpace(int iUniverseIdx, int iSpaceID, MSnSpace* pSpace);
    static MSnSpace* GetSpace(int iUniverseIdx, int iSpaceID);
    static int& TotalSpace(int iUniverseIdx);

    static BOOL AddLight(int iUniverseIdx, MSnLight* pLight);
    static void RemoveLight(int iUniverseIdx, MSnLight* pLight);
    static int NumLight(int iUniverseIdx);
    static int MaxLight(int iUniverseIdx);
    static MSnLight* GetLightSlot(int iUniverseIdx, int iSlot);
    // Hides the first light in the slots that is not directional; directional lights are never dropped.
    static void DropOneLight(int iUniverseIdx);
    static BOOL Add3DAudio(int iUniverseIdx, MSn3DAudio* pAudio);
    static void Remove3DAudio(int iUniverseIdx, MSn3DAudio* pAudio);
    static int Num3DAudio(int iUniverseIdx);
    static int Max3DAudio(int iUniverseIdx);
    static MSn3DAudio* Get3DAudioSlot(int iUniverseIdx, int iSlot);
    // Hides the sound in the first occupied slot, which frees the slot.
    static void DropOne3DAudio(int iUniverseIdx);
    static int& Num3DAudioObject(int iUniverseIdx);

    // One audio centre per universe; the centre registers itself and its update runs in the
    // once-per-second block of the animation process.
    static void SetAudioCenter(int iUniverseIdx, MSnAudioCenter* pAudioCenter);
    static void RemoveAudioCenter(int iUniverseIdx);
    static MSnAudioCenter* GetAudioCenter(int iUniverseIdx, BOOL bNullAssert = TRUE);
    static BOOL HasAudioCenter(int iUniverseIdx);

    // The kind comes straight from a scene file: any kind without a record class gives null and a log line.
    static MSnObjectListData* NewObjectListData(int iType);

    static void ControlProcess(int iFrames);
    static void AnimationProcess(int iFrames);
    static void RenderPreProcess(int iCamera);

    // Steps of other classes, by class number: the every-frame animation steps, the once-per-second
    // steps and the render preparation. Class 10's render hook is the universe's final
    // UniverseRenderPreProcess; the audio centre's update is its own hook.
    static void SetAnimationStep(int iClassNumber, MSnClassProcess pStep);
    static void SetAnimation1FPSStep(int iClassNumber, MSnClassProcess pStep);
    static void SetRenderPreStep(int iClassNumber, MSnClassProcess pStep);
    static void SetUniverseRenderPreStep(MSnClassProcess pStep);
    static void SetAudioCenterUpdate(MSnClassProcess pStep);

    // Empties every registry and hook; the initialized flag stays. For test environments.
    static void ResetForTests();

  private:
    static BOOL m_bInitialized;
    static MSnUniverse* m_pUniverse[MX_MAX_UNIVERSE];
    static MSnSpace* m_pSpace[MX_MAX_UNIVERSE][MX_MAX_SPACE];
    static int m_iTotalSpace[MX_MAX_UNIVERSE];
    static MSnLight* m_pLight[MX_MAX_UNIVERSE][MX_MAX_SLOT];
    static int m_iNumLight[MX_MAX_UNIVERSE];
    static const int m_iMaxLight[MX_MAX_UNIVERSE];
    static MSn3DAudio* m_p3DAudio[MX_MAX_UNIVERSE][MX_MAX_SLOT];
    static int m_iNum3DAudio[MX_MAX_UNIVERSE];
    static const int m_iMax3DAudio[MX_MAX_UNIVERSE];
    static int m_iNum3DAudioObject[MX_MAX_UNIVERSE];
    static MSnAudioCenter* m_pAudioCenter[MX_MAX_UNIVERSE];
};
