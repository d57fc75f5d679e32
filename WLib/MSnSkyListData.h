#pragma once
// One sky model of a space's sky list; the entry owns the model.
#include "KLib/Utility/GUtLList.h"
#include "WLib/MSnNodeEx.h"

class _SkyListData : public GUtListData
{
  public:
    explicit _SkyListData(MSnNodeEx* pSky) : m_pSky(pSky) {}
    ~_SkyListData() override { delete m_pSky; }
    _SkyListData(const _SkyListData&) = delete;
    _SkyListData& operator=(const _SkyListData&) = delete;

    MSnNodeEx* m_pSky;
};
