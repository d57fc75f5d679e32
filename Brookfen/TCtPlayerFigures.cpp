// The own player's screen figures.
#include "Brookfen/TCtPlayer.h"

void TCtPlayer::CalculateMeUiData() {}
