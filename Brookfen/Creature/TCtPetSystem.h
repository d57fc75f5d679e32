#pragma once
// The client's pet system: every pet the own player sees, kept by object id, and which of them is the
// own. Announced pets wait in a create list (with their owner) and leaving ones in a delete list; each
// update deletes at most one and creates at most one. It handles the server's pet messages, sends the own
// player's pet requests, watches the own chat lines for words addressed to the pet and keeps the owner's
// pet-info records.
#include "Brookfen/Stage/TCtObjectMap.h"
#include "Brookfen/Creature/TCtPet.h"
#include "Brookfen/Creature/TMbPetSystem.h"

#include <functional>
#include <map>
#include <memory>
#include <set>

class TCtUiPet;

class TCtPetSystem : public TMbPetSystem
{
    GUT_DECLARE_MSG_MAP(TCtPetSystem)

  public:
    enum
    {
        kConnectedMode = 152,
    };

    // The two script functions the system calls; the script host puts its own in place.
    struct ScriptHooks
    {
        std::function<void(TCtPet*)> onLearnPoseSucceed;        // "OnLearnPoseSucceed"
        std::function<BOOL(const GUtString&, BOOL&)> isPraise; // "IsPraiseCommand": FALSE when the call fails
    };
    static ScriptHooks& Scripts();

    explicit TCtPetSystem(GDsApp* pApp);
    ~TCtPetSystem() override;

    void OnInitialize() override;
    void OnFrameUpdate(int iSteps) override;
    int OnParseCommand(int iPlayerID, const GUtString& sCommand, int iArgc, const GUtString* pArgs,
                       GUtString& sOut) override;

    // An id already waiting keeps its first owner.
    void AddToCreateList(int iOID, int iOwnerOID) { m_CreateList.emplace(iOID, iOwnerOID); }
    // A pet leaving before its queued creation was served is never built.
    void AddToDeleteList(int iOID);
    // The region's batch enter (pets with owners) and leave messages; nothing without a system.
    static void OnBatchCreate(TCtPetSystem* pSystem, const std::map<int, int>& mapPets);
    static void OnBatchDelete(TCtPetSystem* pSystem, const std::set<int>& setPets);
    // The game stage's pet system, or null.
    static TCtPetSystem* StagePetSystem();
    const std::map<int, int>& GetCreateList() const { return m_CreateList; }
    const std::set<int>& GetDeleteList() const { return m_DeleteList; }

    void CreatePet(int iOID, int iOwnerOID);
    void KillPet(int iOID);

    // Null for an unknown id.
    virtual TCtPet* GetPet(int iOID) { return m_Pets.Find(iOID); }
    // The own pet, null when the own player has none in view.
    virtual TCtPet* GetMyPet() { return m_pMyPet; }
    void SetMyPet(TCtPet* pPet) { m_pMyPet = pPet; }
    virtual TCtPet* GetFirstPet(int& riSlot) { return m_Pets.First(riSlot); }
    virtual TCtPet* GetNextPet(int iSlot) { return m_Pets.Next(iSlot); }
    virtual void EndPetIteration(int iSlot) { m_Pets.End(iSlot); }
    // The stage's per-update pass (nothing: the frame update drives the pets) and animation pass.
    virtual void OnControl(int) {}
    virtual void OnAnimate(int iSteps);

    // Takes the pet; FALSE for a null pet or an id already known. bMine makes it the own pet.
    BOOL AddPet(TCtPet* pPet, BOOL bMine);
    BOOL RemovePet(int iOID);
    int GetPetCount() const { return m_Pets.GetCount(); }

    // Requests; dropped without a connection.
    void OnEnterIdle();
    void OnEnterFollow();
    void AskPlayLearnPose(int iIndex);
    void AskPraisePet();
    void AskUpdatePetInfoData();
    void AskPetGoHome();
    void AskSummonPet(int iPet);

    BOOL IsPetInfoDataValid() const { return m_bInfoValid; }
    TMbPetInfo* GetPetInfoData(unsigned int uDBID);
    int GetPetInfoDataNum() const { return (int)m_Infos.size(); }
    TMbPetInfo* GetPetInfoDataByOrder(int n);

    // The own player's chat line before it is sent.
    void OnHandleChatMessage(const GUtString& sText);

    void _OnPetPosFace(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnPlayEmotion(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnLearnPoseSucceed(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnUpdatePetInfoList(GUtMsg* pMsg, GUtMsgSource pSource);

  protected:
    // Seams for tests: the avatars made, the own object id and the sending.
    virtual TCtPet* _NewPet(BOOL bMine) { return bMine ? new TCtMyPet() : new TCtPet(); }
    virtual int _OwnOID();
    virtual BOOL _Send(GUtMsg* pMsg);
    virtual BOOL _PlacePet(TCtPet* pPet, const TPtMsgPetPosFace& msg);
    // The pet window, or null.
    virtual TCtUiPet* _PetWindow();

  private:
    void _CheckChatWord(const GUtString& sWord);

    std::map<int, int> m_CreateList;
    std::set<int> m_DeleteList;
    int m_bInfoValid = 0;
    int m_iInfoSlot = -1;
    TCtPet* m_pMyPet = nullptr;
    std::map<unsigned int, TMbPetInfo> m_Infos;
    TCtObjectMap<TCtPet> m_Pets;
};
