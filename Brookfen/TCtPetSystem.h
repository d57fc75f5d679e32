#pragma once
// The client's pet system: every pet in the world, kept by object id, and which of them is the own.
#include "Brookfen/TCtObjectMap.h"
#include "Brookfen/TCtPet.h"
#include "Brookfen/TMbPetSystem.h"

class TCtPetSystem : public TMbPetSystem
{
  public:
    explicit TCtPetSystem(GDsApp* pApp);
    ~TCtPetSystem() override;

    void OnInitialize() override;

    // Null for an unknown id.
    virtual TCtPet* GetPet(int iOID) { return m_Pets.Find(iOID); }
    // The own pet, null when the own player has none out.
    virtual TCtPet* GetMyPet();
    virtual TCtPet* GetFirstPet(int& riSlot) { return m_Pets.First(riSlot); }
    virtual TCtPet* GetNextPet(int iSlot) { return m_Pets.Next(iSlot); }
    virtual void EndPetIteration(int iSlot) { m_Pets.End(iSlot); }
    // The stage's per-update pass and animation pass.
    virtual void OnControl(int) {}
    virtual void OnAnimate(int) {}

    // Takes the pet; FALSE for a null pet or an id already known. bMine makes it the own pet.
    BOOL AddPet(TCtPet* pPet, BOOL bMine);
    BOOL RemovePet(int iOID);
    int GetPetCount() const { return m_Pets.GetCount(); }

  private:
    TCtObjectMap<TCtPet> m_Pets;
    int m_iMyPetOID;
};
