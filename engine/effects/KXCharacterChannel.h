#pragma once
// The channel through which an effect follows a bound character: each frame it takes the matrix of
// the character's base node, and it answers the bone and weapon-point names channels link to. It has
// no node and is not stored in effect files.
#include "engine/effects/CBaseChannel.h"

class R1Character;

class KXCharacterChannel : public CBaseChannel
{
  public:
    KXCharacterChannel(CChannelManager* pOwner, CChannelData* pShared);

    // Not owned; null unbinds.
    void SetCharacter(R1Character* pCharacter) { m_pCharacter = pCharacter; }
    R1Character* GetCharacter() const { return m_pCharacter; }
    bool IsBound() const { return m_pCharacter != nullptr; }

    bool Update(float fTime) override;
    void Create(const CBaseChannel*, bool) override {}
    void DestroyNode() override;
    void UpdateVisibility(bool) override {}

    int GetBoneCount() const;
    // "" without a character or for an index outside the bones; pName holds 64 bytes.
    void GetBoneName(int iIndex, char* pName) const;
    // Exact and case-sensitive; -1 when no bone has the name.
    int FindBone(const char* pName) const;
    bool GetBoneMatrix(int iBone, EffectMatrix* pOut) const;
    int GetNumWeapons() const;
    // "WeaponRS"/"WeaponRE" for weapon 0, "WeaponLS"/"WeaponLE" for weapon 1; another point gives "";
    // a weapon the character lacks leaves pName as it is.
    void GetWeaponPointName(int iWeapon, int iPoint, char* pName) const;
    // 0 for a name holding "S", 1 for one holding "E", -1 otherwise or without the weapon.
    int GetWeaponPointEnd(int iWeapon, const char* pName) const;
    bool GetWeaponPointMatrix(int iWeapon, int iPoint, EffectMatrix* pOut) const;

  private:
    R1Character* m_pCharacter = nullptr;
};
