#pragma once
// The channel through which an effect follows a character. A least form: no character can be bound
// yet, so every lookup finds nothing and the effect frame stays the identity.
#include "engine/effects/CBaseChannel.h"

class KXCharacterChannel : public CBaseChannel
{
  public:
    KXCharacterChannel(CChannelManager* pOwner, CChannelData* pShared) : CBaseChannel(pOwner, pShared) {}

    bool IsBound() const { return false; }
    bool Update(float fTime) override;
    // -1 when the bound character has no bone of that name.
    int FindBone(const char* pName) const;
    bool GetBoneMatrix(int iBone, EffectMatrix* pOut) const;
    int GetNumWeapons() const { return 0; }
    // Null when the weapon or point does not exist.
    const char* GetWeaponPointName(int iWeapon, int iPoint) const;
    int GetWeaponPointEnd(int iWeapon, const char* pName) const;
    bool GetWeaponPointMatrix(int iWeapon, int iPoint, EffectMatrix* pOut) const;
};
