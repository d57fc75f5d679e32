#pragma once
// The engine side of an effect node: the effect behind it.
class CChannelManager;
class MSnSFX;

class GxIMSnSFX
{
  public:
    virtual ~GxIMSnSFX() {}

    // The effect of the owner's effect node.
    CChannelManager* GxIGetEffect();

  private:
    MSnSFX* _Owner();
};
