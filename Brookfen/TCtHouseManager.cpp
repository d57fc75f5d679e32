/*
 * The house manager's place state starts as kPlaceValid, never unset.
 */
#include "Brookfen/TCtHouseManager.h"

TCtHouseManager::TCtHouseManager() : m_iPlaceState(kPlaceValid) {}

TCtHouseManager::~TCtHouseManager() = default;
