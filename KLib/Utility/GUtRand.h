#pragma once
// The program's rand()/srand(): range 0..32767 and the classic linear-congruential sequence, so rolls,
// picks and scatter keep the ranges and sequences the game was tuned with. One state per process.

const int GUT_RAND_MAX = 32767;

// Next value in 0..GUT_RAND_MAX: state = state * 214013 + 2531011, result bits 16..30.
int GUtRand();
// Restarts the sequence; the state at start is 1.
void GUtSRand(unsigned int uSeed);
