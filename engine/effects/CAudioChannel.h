#pragma once
// A 3D sound that moves with its channel: played when the channel shows, stopped when it hides.
#include "engine/effects/CBaseChannel.h"

class CAudioChannel : public CBaseChannel
{
  public:
    CAudioChannel(CChannelManager* pOwner, CChannelData* pShared);
    ~CAudioChannel() override;

    bool Save(CEffectWriter& out) override;
    bool Load(CEffectReader& in) override;
    void CopyFrom(const CBaseChannel& source) override;
    void Create(const CBaseChannel* pSource, bool bCreateMaterial) override;
    void DestroyNode() override;
    void UpdateVisibility(bool bSkip) override;
    void SetVisible(bool bVisible) override;
    void SetVolume(float f);

    char m_acSound[16] = {};
    int32_t m_iPlaying = 0;
    int32_t m_iLoop = 0;
};
