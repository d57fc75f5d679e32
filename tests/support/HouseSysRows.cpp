/*
 * Builds housing tables as text for tests. A schema function fixes the order of a table's columns,
 * a row function starts a RowWriter on that schema and fills in defaults, and HouseSys joins the
 * rows of tables 0 to 8 into one string. Tests may also take a single row and replace cells by
 * name before writing it, so renaming a column here breaks those Set calls too.
 */
#include "HouseSysRows.h"

namespace qmtest::housesys
{
// The schema is a function-local static, built at the first call, so rows can be made from any
// other static initialiser without depending on link order.
const RowSchema& SysRow()
{
    static const RowSchema s = RowSchema(0).Col("size").Col("model1").Col("model2").Col("name3");
    return s;
}
const RowSchema& GeneralRow()
{
    static const RowSchema s = RowSchema(0).Col("id").Col("ap").Col("cost").Col("item").Col("count");
    return s;
}
const RowSchema& OutsideRow()
{
    // The cells are addressed by name and, for a group, by index: "pos" takes 0 to 2, "len" 0 and
    // 1. With the groups counted out a row has 13 cells.
    static const RowSchema s = RowSchema(0)
                                   .Col("id")
                                   .Cols("pos", 3)
                                   .Cols("len", 2)
                                   .Col("param")
                                   .Col("name1")
                                   .Col("name2")
                                   .Cols("f", 3)
                                   .Col("name3");
    return s;
}
const RowSchema& BlockRow()
{
    // One schema serves two tables: HouseSys writes Block rows into table 3 and table 5, so a
    // change of columns here alters both.
    static const RowSchema s = RowSchema(0).Col("scene").Cols("at", 3).Cols("len", 3).Col("kind");
    return s;
}
const RowSchema& InsideRow()
{
    static const RowSchema s = RowSchema(0).Col("id").Cols("pos", 3).Cols("len", 2).Col("param").Col("scene");
    return s;
}
const RowSchema& UpdateRow()
{
    static const RowSchema s = RowSchema(0).Col("type").Col("region").Cols("v", 9);
    return s;
}
const RowSchema& GrowthRow()
{
    static const RowSchema s = RowSchema(0)
                                   .Col("type")
                                   .Col("lv")
                                   .Col("inside")
                                   .Col("outside")
                                   .Col("box")
                                   .Col("reborn")
                                   .Col("sell")
                                   .Col("colors")
                                   .Col("ap");
    return s;
}
const RowSchema& ColorRow()
{
    static const RowSchema s =
        RowSchema(0).Col("id").Col("color").Col("cost").Col("item").Col("count").Col("text");
    return s;
}

RowWriter Sys(int iSize, const char* p1, const char* p2)
{
    RowWriter r(SysRow());
    r.Set("size", iSize).Set("model1", p1).Set("model2", p2).Set("name3", "n");
    return r;
}
RowWriter General(int iID, int iAP)
{
    // Cost, item and count are only defaults; a caller that needs others sets them again on the
    // returned row, as the house style fixture does with cost 0.
    RowWriter r(GeneralRow());
    r.Set("id", iID).Set("ap", iAP).Set("cost", 1000).Set("item", 7).Set("count", 2);
    return r;
}
RowWriter Inside(int iID, int iX, int iY, const char* pScene)
{
    RowWriter r(InsideRow());
    r.Set("id", iID).Set("pos", 0, 1.5).Set("pos", 1, 2.0).Set("pos", 2, -3.0);
    r.Set("len", 0, iX).Set("len", 1, iY).Set("param", 4).Set("scene", pScene);
    return r;
}
RowWriter Outside(int iID, int iX, int iY)
{
    RowWriter r(OutsideRow());
    r.Set("id", iID).Set("pos", 0, 10.0).Set("pos", 1, 20.0).Set("pos", 2, 30.0);
    r.Set("len", 0, iX).Set("len", 1, iY).Set("param", 9).Set("name1", "out1").Set("name2", "out2");
    r.Set("f", 0, 0.5).Set("f", 1, 0.25).Set("f", 2, 2.0).Set("name3", "out3");
    return r;
}
RowWriter Block(int iScene, int iX, int iKind)
{
    RowWriter r(BlockRow());
    // Only the first "at" cell varies. Block(2005, 4, 0) gives at 4, 2, 0 and len 1, 3, 24.
    r.Set("scene", iScene).Set("at", 0, iX).Set("at", 1, 2).Set("at", 2, 0);
    r.Set("len", 0, 1).Set("len", 1, 3).Set("len", 2, 24).Set("kind", iKind);
    return r;
}
RowWriter Update(int iType, int iRegion, int iBase)
{
    RowWriter r(UpdateRow());
    r.Set("type", iType).Set("region", iRegion);
    // The nine values run up from iBase, so a value read back tells which row it came from: base 1
    // gives 1 to 9, base 100 gives 100 to 108.
    for (int i = 0; i < 9; ++i)
        r.Set("v", i, iBase + i);
    return r;
}
RowWriter Growth(int iType, int iLv, int iAP)
{
    RowWriter r(GrowthRow());
    // The three counts differ (101, 102, 103), so a test notices when one column is read in place
    // of another.
    r.Set("type", iType).Set("lv", iLv).Set("inside", 101).Set("outside", 102).Set("box", 103);
    r.Set("reborn", 5).Set("sell", 0).Set("colors", 3).Set("ap", iAP);
    return r;
}
RowWriter Color(int iID, int iColor, int iCost)
{
    RowWriter r(ColorRow());
    r.Set("id", iID)
        .Set("color", iColor)
        .Set("cost", iCost)
        .Set("item", 20)
        .Set("count", 30)
        .Set("text", "red");
    return r;
}

std::string HouseSys(bool bWithUpdateTable)
{
    std::string s;
    // Size 0 comes twice with different model names, which shows which of two rows with the same
    // key was kept.
    s += qmtest::TabRows(0, {Sys(0, "land0a", "land0b"), Sys(2, "", "land2b"), Sys(0, "again", "again")});
    s += qmtest::TabRows(
        1, {General(2005, 50), General(1003, 60), General(4001, 70), General(2005, 80), General(-5, 90)});
    // Style 2009 has no General row in table 1, and 1003 has one but comes here with a first
    // length of 0.
    s += qmtest::TabRows(2, {Outside(2005, 8, 6), Outside(2009, 8, 6), Outside(1003, 0, 6)});
    s += qmtest::TabRows(3, {Block(2005, 4, 0), Block(4001, 1, 0)});
    s += qmtest::TabRows(
        4, {Inside(2005, 12, 10, "hin2005"), Inside(2006, 12, 10, "x"), Inside(1003, 300, 10, "big")});
    s += qmtest::TabRows(5, {Block(2005, 1, 0), Block(2005, 3, 1), Block(4001, 5, 0), Block(3007, 6, 0)});
    // Without the flag table 6 is left out altogether, not written empty. With it, type 2 and
    // region 11 appear twice, with bases 1 and 100.
    if (bWithUpdateTable)
        s += qmtest::TabRows(6, {Update(2, 11, 1), Update(2, 11, 100), Update(5, 1, 1), Update(0, 3, 40)});
    s += qmtest::TabRows(7, {Growth(2, 1, 500), Growth(2, 2, 900), Growth(2, 1, 7), Growth(-1, 1, 7)});
    s += qmtest::TabRows(8, {Color(2005, 1, 10), Color(2005, 2, 11), Color(2005, 1, 99), Color(1003, 1, 12)});
    return s;
}
} // namespace qmtest::housesys
