#pragma once
// Where the game stage gets each of its members, and its calls into the universe, the scene's dominator,
// the audio centre and the frame. The default builds the real classes; a test installs its own.
#include "KLib/Math/GMhVector.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

class TCtClient;
class TCtClientStageHooks;
class TCtGameStage;
class TCtGameUiSystem;
class TScSyncObjUpdater;
class TCtItemSystem;
class TCtFightingSystem;
class TCtPlayerSystem;
class TCtMonsterSystem;
class TCtNPCSystem;
class TCtPetSystem;
class TCtChatSystem;
class TCtChatHost;
class TCtIMSystem;
class TCtAiTalkSystem;
class TCtGmCommandSystem;
class TCtGmHost;
class TCtGuildSystem;
class TCtNGuildSystem;
class TCtFactionSystem;
class TCtSkillSystem;
class TCtTradeSystem;
class TCtGroupSystem;
class TCtGMToolSystem;
class TCtGMToolHost;
class TCtPKSystem;
class TCtMarketSystem;
class TCtEventSystem;
class TCtNewPlayerTipSystem;
class TCtPayBankSystem;
class TCtFortuneSystem;
class TCtHouseSystem;
class TCtAutoTip;
class TCt3DControl;
class TCtCreature;
class TPathFindDataManager;
namespace Quest
{
class TCtQuestSystem;
}
namespace Qm
{
class CGroupSystemCT;
}

class MSnUniverse;

// The stage's universe (universe slot 0), its dominator, its sounds and the frame it draws. The
// universe it creates is the process-wide one (`Universe`) until it deletes it.
class TCtGameScene
{
  public:
    TCtGameScene() = default;
    TCtGameScene(const TCtGameScene&) = delete;
    TCtGameScene& operator=(const TCtGameScene&) = delete;
    virtual ~TCtGameScene();

    MSnUniverse* GetUniverse() const { return m_pUniverse; }
    // The universe the live scene created, or null.
    static MSnUniverse* Universe();

    // The game world's largest texture.
    virtual void GetMaxTextureSize(int& iWidth, int& iHeight);
    virtual void SetParticleFactor(float fFactor);
    // The universe with its shadow-map material at that size, the scene path and a silent 3D volume.
    virtual void CreateUniverse(int iShadowWidth, int iShadowHeight);
    virtual BOOL LoadSPS(const GUtString& sScene, int iOption, const GUtString& sSecondary);
    // Render distance, the shadow mode, noon lighting, the weather period and the 3D audio.
    virtual void ApplySceneSettings(int iShadow, int iPerfType);
    // -1 when the image is not there.
    virtual int AddShadowImage(float fX0, float fX1, float fY0, float fY1, const GUtString& sName, int iWidth,
                               int iHeight);
    // The active camera's node hears the effects' sounds; Clear forgets it.
    virtual void AttachSoundListener();
    virtual void ClearSoundListener();
    // Minimum x, maximum x, minimum y, maximum y.
    virtual void GetSPSBound(float* pBound);
    virtual void InitialSwitch(const GMhVector& position, float fFacing);
    virtual void BSPSwitch(const GMhVector& position, const GMhVector* pFacing);
    // FALSE without an active camera.
    virtual BOOL GetCameraFacing(GMhVector& facing);
    virtual void ControlProcess(int iSteps);
    virtual void RenderPreProcess();
    virtual void AnimationProcess(int iSteps);
    virtual void Set3DMasterVolume(float fVolume);
    virtual void Render3DGameWorld();
    virtual void DeleteUniverse();

    // For the debug commands: the universe's show switch (hidden with all its spaces, shown again by a
    // fresh switch at the creature's position and facing), the space holding a creature (its scene name
    // and 3x4 world matrix; FALSE when there is none) and the id of scene 0 of universe 0.
    virtual BOOL IsUniverseShown();
    virtual void HideUniverse();
    virtual void ReInitialSwitch(TCtCreature* pCreature);
    virtual BOOL GetCreatureSpace(TCtCreature* pCreature, GUtString& sSceneName, float* pfMatrix12);
    virtual uint32_t GetSceneID();
    // The frame, through the game world of universe slot 0, into the file; 1 when it was written.
    virtual int SaveFrameToFile(const GUtString& sFile);

    // The audio centre: the region's music, the two sound switches, and its cached sounds.
    virtual void SetMP3(int iMusicID);
    virtual void ApplySoundSwitches();
    virtual void ClearSounds();

    // The UI's layers alone or over the 3D world, and the present of the finished frame.
    virtual void Render2DGameWorld(BOOL bClear);
    virtual void SwapBuffers();

  private:
    MSnUniverse* m_pUniverse = nullptr;
    // The viewpoint of the last switch, the previous point of the next one.
    float m_faLastPoint[3] = {0.0f, 0.0f, 0.0f};
    BOOL m_bSwitched = FALSE;
};

class TCtGameStageFactory
{
  public:
    virtual ~TCtGameStageFactory();

    virtual TCtGameUiSystem* CreateUiSystem(TCtGameStage* pStage, int iWidth, int iHeight);
    virtual TScSyncObjUpdater* CreateSyncUpdater(TCtClient* pClient);
    virtual TCtItemSystem* CreateItemSystem(TCtClient* pClient);
    virtual TCtFightingSystem* CreateFightingSystem(TCtClient* pClient);
    virtual TCtPlayerSystem* CreatePlayerSystem(TCtClient* pClient);
    virtual TCtMonsterSystem* CreateMonsterSystem(TCtClient* pClient);
    virtual TCtNPCSystem* CreateNPCSystem(TCtClient* pClient);
    virtual TCtPetSystem* CreatePetSystem(TCtClient* pClient);
    virtual TCtChatSystem* CreateChatSystem(TCtClient* pClient, TCtChatHost* pHost);
    virtual TCtIMSystem* CreateIMSystem(TCtClient* pClient);
    virtual TCtAiTalkSystem* CreateAiTalkSystem(TCtClient* pClient);
    virtual TCtGmCommandSystem* CreateGmCommandSystem(TCtClient* pClient, TCtGmHost* pHost);
    virtual TCtGuildSystem* CreateGuildSystem(TCtClient* pClient);
    virtual TCtNGuildSystem* CreateNGuildSystem(TCtClient* pClient);
    virtual TCtFactionSystem* CreateFactionSystem(TCtClient* pClient);
    virtual TCtSkillSystem* CreateSkillSystem(TCtClient* pClient);
    virtual TCtTradeSystem* CreateTradeSystem(TCtClient* pClient);
    virtual TCtGroupSystem* CreateGroupSystem(TCtClient* pClient);
    virtual TCtGMToolSystem* CreateGMToolSystem(TCtClient* pClient, TCtGMToolHost* pHost);
    virtual TCtPKSystem* CreatePKSystem(TCtClient* pClient);
    virtual TCtMarketSystem* CreateMarketSystem(TCtClient* pClient);
    virtual Quest::TCtQuestSystem* CreateQuestSystem(TCtClient* pClient);
    virtual TCtEventSystem* CreateEventSystem(TCtClient* pClient);
    virtual TCtNewPlayerTipSystem* CreateNewPlayerTipSystem(TCtClient* pClient);
    virtual Qm::CGroupSystemCT* CreateRecruitGroupSystem(TCtClient* pClient);
    virtual TCtPayBankSystem* CreatePayBankSystem(TCtClient* pClient);
    virtual TCtFortuneSystem* CreateFortuneSystem(TCtClient* pClient);
    virtual TPathFindDataManager* CreatePathFindDataManager();
    virtual TCt3DControl* Create3DControl(int iWidth, int iHeight);
    virtual TCtHouseSystem* CreateHouseSystem(TCtClient* pClient);
    virtual TCtAutoTip* CreateAutoTip(TCtPlayerSystem* pPlayers, TCtClientStageHooks* pStage);
    virtual TCtGameScene* CreateScene();
};

// Null puts the default back. The stage keeps the factory it was built with.
void SetGameStageFactory(TCtGameStageFactory* pFactory);
TCtGameStageFactory& GetGameStageFactory();
