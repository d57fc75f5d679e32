/*
 * Registers a prototype with the factory for each recruitment message the client handles.
 */
#include "Brookfen/Social/Qm_GroupMsg.h"

#include "KLib/Utility/GUtSerializable.h"

namespace Qm
{

void RegisterGroupRecruitMsgs(GUtSerializableFactory& factory)
{
    // Entries are allocated here and handed to the factory, with no delete on this side. A message
    // class missing from this list, such as SGroupMessageGetAllRecruit, gets no prototype from
    // this function.
    factory.Register(new GUtSerialFactEntryT<SGroupMessageTestToCT>);
    factory.Register(new GUtSerialFactEntryT<SGroupMessageGetRecruitPage>);
    factory.Register(new GUtSerialFactEntryT<SGroupMessageGetRecruit>);
    factory.Register(new GUtSerialFactEntryT<SGroupMessageUpdateRecruitResult>);
    factory.Register(new GUtSerialFactEntryT<SGroupMessageDeleteRecruitResult>);
    factory.Register(new GUtSerialFactEntryT<SGroupMessageInductionMotionResult>);
    factory.Register(new GUtSerialFactEntryT<SGroupMessageInductionMotionNotice>);
    factory.Register(new GUtSerialFactEntryT<SGroupMessageInductionMotionCancel>);
    factory.Register(new GUtSerialFactEntryT<SGroupMessageInductionOpinionResult>);
    factory.Register(new GUtSerialFactEntryT<SGroupMessageRecruitFinish>);
}

} // namespace Qm
