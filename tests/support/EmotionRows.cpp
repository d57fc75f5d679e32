/*
 * Builds the pose-name and emotion rows in memory and loads them into the common data's two
 * tables, with text made from a stem and an index so that a test can work out what a row holds.
 */
#include "support/EmotionRows.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "KLib/Utility/GUtTable.h"
#include "support/RowWriter.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace qmtest
{
namespace
{
std::string Numbered(const char* pStem, int i)
{
    char s[32];
    // Two digits at least: index 3 gives "emotion03", index 100 gives "emotion100".
    std::snprintf(s, sizeof s, "%s%02d", pStem, i);
    return s;
}
} // namespace

std::string EmotionName(int iIndex)
{
    return Numbered("emotion", iIndex);
}
std::string EmotionImage(int iIndex)
{
    return Numbered("em", iIndex);
}
std::string MotionName(int iIndex)
{
    return Numbered("motion", iIndex);
}

void LoadEmotionRows(TCtCommonData& data, int iMotions, int iEmotions)
{
    std::vector<RowWriter> vMotions, vEmotions;
    // The id runs one ahead of the index: the first row has id 1, "motion00" and pose number 0.
    for (int i = 0; i < iMotions; ++i)
        vMotions.push_back(RowWriter(Keyed(3)).Id(i + 1).Set(1, MotionName(i)).Set(2, std::to_string(i)));
    for (int i = 0; i < iEmotions; ++i)
        vEmotions.push_back(RowWriter(Keyed(3)).Id(i + 1).Set(1, EmotionName(i)).Set(2, EmotionImage(i)));
    data.m_PoseNameTable.CleanUp();
    data.m_EMBubbleTable.CleanUp();
    std::unique_ptr<GUtTableListData> pMotions(MakeRowTable(0, vMotions));
    std::unique_ptr<GUtTableListData> pEmotions(MakeRowTable(1, vEmotions));
    data.m_PoseNameTable.LoadTable(pMotions.get());
    data.m_EMBubbleTable.LoadTable(pEmotions.get());
}
} // namespace qmtest
