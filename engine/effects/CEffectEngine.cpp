/*
 * Hands out one process-wide engine pointer; the installed object is never deleted here.
 */
#include "engine/effects/CEffectEngine.h"

namespace
{
CEffectEngine s_Default;
CEffectEngine* s_pEngine = &s_Default;
} // namespace

CEffectEngine& GetEffectEngine() { return *s_pEngine; }
void SetEffectEngine(CEffectEngine* pEngine) { s_pEngine = pEngine ? pEngine : &s_Default; }
