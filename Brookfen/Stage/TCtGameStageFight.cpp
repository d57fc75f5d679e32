#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Fight/TFsUnit.h"

TFsUnit* TCtGameStage::CreateObject(int iOID)
{
    // The world reads this stage's player, monster and NPC systems.
    return TFsUnit::Create(iOID);
}
