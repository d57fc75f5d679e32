/*
 * Describes the column layout of two global tables by walking the columns from left to right, and
 * makes a ready monster row on top of the first. Both layouts start at column 1, since column 0
 * holds the row id. Each is built once, on the first call, and shared by later callers.
 */
#include "MonsterRows.h"

namespace qmtest
{
const RowSchema& GlobalMonsterSchema()
{
    static const RowSchema s_Schema = []
    {
        RowSchema s(1);
        s.Col("name")
            .Skip()
            .Col("flag")
            .Col("efficacytexture")
            .Col("model")
            .Col("defaultsfx")
            .Col("efficacy");
        // Position matters here: value9 and value26 must land on columns 9 and 26, so a wrong Skip
        // count shifts every later name.
        s.Skip().Col("value9").Col("robot").Cols("appearance", 9).Skip().Col("maxhp").Skip(3).Col("level");
        s.Col("value26").Col("kind").Skip(14).Col("attackelement").Col("defenceelement").Col("defenceclass");
        s.Skip(3).Cols("bound", 4).Col("scale").Skip(3);
        // The 41 triples fill columns 56 to 178, which completes the 179 columns.
        for (int i = 0; i < 41; ++i)
            s.Col("dropgroup[" + std::to_string(i) + "]")
                .Col("dropitem[" + std::to_string(i) + "]")
                .Col("droprate[" + std::to_string(i) + "]");
        return s;
    }();
    return s_Schema;
}

RowWriter GlobalMonster(int iID, const char* pModel)
{
    RowWriter w(GlobalMonsterSchema());
    w.Id(iID).Set("name", "Wolf").Set("model", pModel).Set("maxhp", 100).Set("level", 5).Set("scale", 1.0);
    return w;
}

const RowSchema& GlobalNPCSchema()
{
    static const RowSchema s_Schema = []
    {
        RowSchema s(1);
        s.Col("name")
            .Col("model")
            .Col("body")
            .Cols("appearance", 9)
            .Col("value13")
            .Cols("bound", 4)
            .Col("talk");
        s.Col("questmark");
        return s;
    }();
    return s_Schema;
}
} // namespace qmtest
