#include "Brookfen/TCtAudioCenter.h"

TCtAudioCenter* g_pAudioCenter = nullptr;

TCtAudioCenter* GetAudioCenter()
{
    return g_pAudioCenter;
}
