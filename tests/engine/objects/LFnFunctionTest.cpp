#include "engine/objects/LFnFunction.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(LFnFunctionTest, HandleHoldsOnlyAnIdThatStartsAtZero)
{
    LFnFunction handle;
    EXPECT_EQ(0u, handle.GetObjectID());
    handle.SetObjectID(0x09000003u);
    LFnFunction copy = handle;
    EXPECT_EQ(0x09000003u, copy.GetObjectID());
    {
        LFnFunction* pTemp = new LFnFunction(copy);
        delete pTemp;
    }
    EXPECT_EQ(0x09000003u, handle.GetObjectID());
    EXPECT_EQ(sizeof(uint32_t), sizeof(LFnFunction));
}
