#pragma once
// A player's avatar in the world: the player data model on a creature. The own player is a TCtMe.
#include "Brookfen/TCtCreature.h"
#include "Brookfen/TPrPlayer.h"

class TCtPlayer : public TPrPlayer, public TCtCreature
{
  public:
    TCtPlayer();
    ~TCtPlayer() override;

    int IsAttackable() override { return 1; }
};

class TCtMe : public TCtPlayer
{
  public:
    TCtMe();
    ~TCtMe() override;
};
