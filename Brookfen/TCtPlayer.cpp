#include "Brookfen/TCtPlayer.h"

TCtPlayer::TCtPlayer() = default;

TCtPlayer::~TCtPlayer() = default;

TCtMe::TCtMe() = default;

TCtMe::~TCtMe() = default;
