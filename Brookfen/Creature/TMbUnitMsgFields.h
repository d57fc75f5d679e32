#pragma once
// The bodies the NPC and monster blocks share: a pose change and an effect file, both in plain framing.
#include "KLib/Utility/GUtString.h"

struct TMbPoseFields
{
    int m_iOID = 0;
    int m_iPoseState = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iOID, 32);
        a.Int(m_iPoseState, 32);
    }
};

struct TMbEffectFields
{
    int m_iOID = 0;
    GUtString m_sEffect;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iOID, 32);
        a.Str(m_sEffect);
    }
};
