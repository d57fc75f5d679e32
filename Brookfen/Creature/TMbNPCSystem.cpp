/*
 * Registers the two NPC message types with the subsystem's message factory as soon as the system
 * is constructed.
 */
#include "Brookfen/Creature/TMbNPCSystem.h"

#include "KLib/Utility/GUtSerializable.h"

void TMbRegisterNPCMsgs(GUtSerializableFactory& factory)
{
    factory.Register(new GUtSerialFactEntryT<TMbNPCPose>);
    factory.Register(new GUtSerialFactEntryT<TMbMsgNPCEffect>);
}

TMbNPCSystem::TMbNPCSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID)
{
    TMbRegisterNPCMsgs(GetMsgFactory());
}
