/*
 * Starts a creature with no skill waited on and fighting state 0.
 */
#include "Brookfen/TFsCreature.h"

TFsCreature::TFsCreature() : m_iAimSkill(0), m_iFightingState(0) {}

TFsCreature::~TFsCreature() = default;
