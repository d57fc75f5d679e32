#include "engine/effects/KXCharacterChannel.h"

bool KXCharacterChannel::Update(float fTime)
{
    m_fTime = fTime;
    return false;
}
int KXCharacterChannel::FindBone(const char*) const { return -1; }
bool KXCharacterChannel::GetBoneMatrix(int, EffectMatrix*) const { return false; }
const char* KXCharacterChannel::GetWeaponPointName(int, int) const { return nullptr; }
int KXCharacterChannel::GetWeaponPointEnd(int, const char*) const { return -1; }
bool KXCharacterChannel::GetWeaponPointMatrix(int, int, EffectMatrix*) const { return false; }
