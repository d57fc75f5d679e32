#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/TFsUnit.h"

TFsUnit* TCtGameStage::CreateObject(int iOID)
{
    // The world reads this stage's player, monster and NPC systems.
    return TFsUnit::Create(iOID);
}
