/*
 * Registers factory entries for the pose and effect messages, which the monster system does for
 * its own factory while being constructed.
 */
#include "Brookfen/Creature/TMbMonsterSystem.h"

#include "KLib/Utility/GUtSerializable.h"

void TMbRegisterMonsterMsgs(GUtSerializableFactory& factory)
{
    factory.Register(new GUtSerialFactEntryT<TMbMsgMonsterPose>);
    factory.Register(new GUtSerialFactEntryT<TMbMsgMonsterEffect>);
}

TMbMonsterSystem::TMbMonsterSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID)
{
    TMbRegisterMonsterMsgs(GetMsgFactory());
}
