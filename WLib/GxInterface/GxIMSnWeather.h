#pragma once
// The engine side of a weather effect: nothing beyond its destructor; the effect node's own half reaches
// the effect.
class _GxIMSnWeatherBase
{
  public:
    virtual ~_GxIMSnWeatherBase() {}
};
