// Scene objects from object lists: dispatch by kind, room filing and the numbered scene-model files.
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnObjectListData.h"
#include "WLib/MSnObjPtrListData.h"
#include "WLib/MSnSpace.h"

void _MSnSolidObjectFiles::CloseAll()
{
    for (FILE*& pFile : m_pFile)
    {
        if (pFile)
            std::fclose(pFile);
        pFile = nullptr;
    }
}

BOOL MSnSpace::_CreateObjectsFromList(GUtLList*) { return TRUE; }

void MSnSpace::_CloneObjectToObjectList(MSnObjPtrListData*, BOOL, BOOL, const int*) {}

void MSnSpace::_CloneObjectToTriggerList(MSnObjPtrListData*, BOOL, BOOL, const int*) {}

FILE* MSnSpace::_CreateSolidObjectFile(int) { return nullptr; }

void MSnSpace::_CloseSolidObjectFiles() { m_SolidObjectFiles.CloseAll(); }

MSnNodeEx* MSnSpace::_CreateGhost(MSnGhostListData*) { return nullptr; }
MSnNodeEx* MSnSpace::_CreateTrigger(MSnTriggerListData*) { return nullptr; }
MSnNodeEx* MSnSpace::_CreateModel(MSnModelListData*) { return nullptr; }
MSnNodeEx* MSnSpace::_CreateCreature(MSnCreatureListData*) { return nullptr; }
MSnNodeEx* MSnSpace::_CreateGate(MSnGateListData*) { return nullptr; }
MSnNodeEx* MSnSpace::_CreateSpace(MSnSpaceListData*) { return nullptr; }
MSnNodeEx* MSnSpace::_CreateLight(MSnObjectListData*) { return nullptr; }
MSnNodeEx* MSnSpace::_Create3DAudio(MSn3DAudioListData*) { return nullptr; }
MSnNodeEx* MSnSpace::_CreateSFX(MSnSFXListData*) { return nullptr; }
