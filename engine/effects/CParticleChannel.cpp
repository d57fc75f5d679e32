#include "engine/effects/CParticleChannel.h"

CParticleChannel::CParticleChannel(CChannelManager* pOwner, CChannelData* pShared) : CBaseChannel(pOwner, pShared)
{
    SetKind(EFFECT_PARTICLE);
    SetName("Particle");
}
