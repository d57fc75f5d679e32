#pragma once
// One item lying in the world (or, for a monster's drop, waiting for the monster's fall): what the server
// said of it, its reservation, its flight and its countdown. The world item belongs to the item system.
#include "Brookfen/Item/TIsItemRecord.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTimer.h"

#include <vector>

class TCtItem;

class TCtGroundItem
{
  public:
    enum
    {
        kGroundLife = 2400,
        kPendingDelay = 150,
        kPathPoints = 30,
    };

    TCtGroundItem() : m_ReserveTimer(-1.0f) { m_ReserveTimer.Enable(FALSE); }

    int m_iItemID = 0;
    int m_iItemNo = 0;
    int m_iRefine = 0;
    TIsRandValue m_RandValue;
    TIsItemOptionList m_OptionList;
    GUtString m_sName;
    std::vector<int> m_vReservedOwners;
    GUtTimer m_ReserveTimer;
    BOOL m_bReserving = FALSE; // the timer runs
    int m_bParty = 0;
    TCtItem* m_pItem = nullptr;
    int m_iFlightStep = kPathPoints;
    float m_afPath[kPathPoints][3] = {};
    int m_iSpaceID = 0;
    float m_afPos[3] = {0, 0, 0};
    int m_iCountdown = kGroundLife;
    int m_iMonsterOID = 0;
};
