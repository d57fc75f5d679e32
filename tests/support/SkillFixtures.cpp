#include "SkillFixtures.h"

#include "TestMessages.h"

BOOL FakeSkillHost::SendToServer(GUtMsg* pMsg, BOOL bGuaranteed)
{
    m_Sent.push_back({pMsg->GetTypeID(), bGuaranteed, WriteLinkPayload(*pMsg)});
    return TRUE;
}

namespace qmtest
{
const RowSchema& SkillListSchema()
{
    static const RowSchema s = RowSchema(1).Skip(TSsSkillTableEntry::CELL_COUNT - 1);
    return s;
}

RowWriter SkillListRow(int iID, int iCap, int iFun, int iGroup, int iJob)
{
    RowWriter r(SkillListSchema());
    r.Id(iID).Set(1, "Skill" + std::to_string(iID)).Set(3, "1").Set(4, std::to_string(iCap));
    r.Set(5, std::to_string(iFun)).Set(6, std::to_string(iGroup)).Set(7 + iJob, "1");
    for (int i = 0; i < iCap; ++i)
        r.Set(53 + i, "1").Set(133 + i, std::to_string(10 * (i + 1)));
    return r;
}
} // namespace qmtest
