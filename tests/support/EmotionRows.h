#pragma once
// The two tables of "posename" for emotion tests: pose-name rows "motion00".. with pose numbers 0, 1, ..
// and emotion rows "emotion00".. with images "em00".., ids from 1.
#include <string>

class TCtCommonData;

namespace qmtest
{
std::string EmotionName(int iIndex);
std::string EmotionImage(int iIndex);
std::string MotionName(int iIndex);
// Replaces the common data's pose-name and emotion tables with iMotions and iEmotions rows.
void LoadEmotionRows(TCtCommonData& data, int iMotions, int iEmotions);
} // namespace qmtest
