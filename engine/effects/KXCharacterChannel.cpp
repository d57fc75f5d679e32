#include "engine/effects/KXCharacterChannel.h"

#include "engine/effects/CEffectEngine.h"
#include "engine/effects/R1Character.h"

#include <cstring>

namespace
{
bool NodeMatrix(int iNode, EffectMatrix* pOut)
{
    float afRows[12];
    if (iNode == 0 || !GetEffectEngine().GetNodeGlobalMatrix(iNode, afRows))
        return false;
    EffectMatrix m;
    for (int iRow = 0; iRow < 4; ++iRow)
        for (int j = 0; j < 3; ++j)
            m(iRow, j) = afRows[iRow * 3 + j];
    *pOut = m;
    return true;
}
} // namespace

KXCharacterChannel::KXCharacterChannel(CChannelManager* pOwner, CChannelData* pShared)
    : CBaseChannel(pOwner, nullptr)
{
    (void)pShared;
    std::strcpy(m_acName, "Character");
}

bool KXCharacterChannel::Update(float fTime)
{
    m_fTime = fTime;
    if (!m_pCharacter)
        return false;
    EffectMatrix m;
    if (NodeMatrix(m_pCharacter->GetSkeletonBaseNode(), &m))
        m_Transform.SetMatrix(m);
    return true;
}

void KXCharacterChannel::DestroyNode()
{
    m_pData->m_fEnd = 0.0f;
    m_pData->m_fDuration = 0.0f;
}

int KXCharacterChannel::GetBoneCount() const { return m_pCharacter ? m_pCharacter->GetNumBones() : 0; }

void KXCharacterChannel::GetBoneName(int iIndex, char* pName) const
{
    if (!pName)
        return;
    pName[0] = '\0';
    if (!m_pCharacter || iIndex < 0 || iIndex >= GetBoneCount())
        return;
    // The name comes from model files: whatever the character writes is cut at 63 characters.
    char acName[R1_BONE_NAME_SIZE + 1] = {};
    m_pCharacter->GetBoneName(iIndex, acName);
    acName[R1_BONE_NAME_SIZE - 1] = '\0';
    std::memcpy(pName, acName, R1_BONE_NAME_SIZE);
}

int KXCharacterChannel::FindBone(const char* pName) const
{
    if (!m_pCharacter || !pName)
        return -1;
    int n = GetBoneCount();
    char acName[R1_BONE_NAME_SIZE];
    for (int i = 0; i < n; ++i)
    {
        GetBoneName(i, acName);
        if (std::strcmp(acName, pName) == 0)
            return i;
    }
    return -1;
}

bool KXCharacterChannel::GetBoneMatrix(int iBone, EffectMatrix* pOut) const
{
    if (!m_pCharacter || !pOut || iBone < 0 || iBone >= GetBoneCount())
        return false;
    return NodeMatrix(m_pCharacter->GetBoneNode(iBone), pOut);
}

int KXCharacterChannel::GetNumWeapons() const { return m_pCharacter ? m_pCharacter->GetNumWeapon() : 0; }

void KXCharacterChannel::GetWeaponPointName(int iWeapon, int iPoint, char* pName) const
{
    if (!m_pCharacter || !pName || iWeapon >= GetNumWeapons())
        return;
    static const char* s_apNames[2][2] = {{"WeaponRS", "WeaponRE"}, {"WeaponLS", "WeaponLE"}};
    if (iWeapon != 0 && iWeapon != 1)
        return;
    std::strcpy(pName, iPoint == 0 || iPoint == 1 ? s_apNames[iWeapon][iPoint] : "");
}

int KXCharacterChannel::GetWeaponPointEnd(int iWeapon, const char* pName) const
{
    if (!m_pCharacter || !pName || iWeapon >= GetNumWeapons())
        return -1;
    if (std::strchr(pName, 'S'))
        return 0;
    if (std::strchr(pName, 'E'))
        return 1;
    return -1;
}

bool KXCharacterChannel::GetWeaponPointMatrix(int iWeapon, int iPoint, EffectMatrix* pOut) const
{
    if (!m_pCharacter || !pOut || iWeapon >= GetNumWeapons() || iPoint < 0 || iPoint >= 2)
        return false;
    return NodeMatrix(m_pCharacter->GetWeaponID(iPoint), pOut);
}
