// The numeric edit: five digits at most, and only a number above 0 reaches the owner.
#include "Brookfen/Ui/Hud/TCtUiNumEdit.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "KLib/UI/GUiEdit.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiTouch.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class Owner : public TCtUiBase
{
  public:
    Owner() : TCtUiBase(0, 0, 10, 10, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE) {}
    void OnOK(int iValue) override { m_Values.push_back(iValue); }
    std::vector<int> m_Values;
};

class NumEditTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        m_pEdit = std::make_unique<TCtUiNumEdit>();
        m_pOwner = std::make_unique<Owner>();
    }
    void TearDown() override
    {
        // The edit goes first because Open may have left it holding a raw pointer to the owner.
        m_pEdit.reset();
        m_pOwner.reset();
        UiFixture::TearDown();
    }
    void Type(const std::string& s)
    {
        GUiSystem::Focus(m_pEdit->GetEdit());
        // The cast keeps a char above 127 from turning negative where char is signed.
        for (char c : s)
            m_Driver.FireChar(static_cast<unsigned char>(c));
    }
    std::unique_ptr<TCtUiNumEdit> m_pEdit;
    std::unique_ptr<Owner> m_pOwner;
};
} // namespace

TEST_F(NumEditTest, ItIsHiddenAtTheOriginWithAFiveByteFieldAndItsOK)
{
    EXPECT_EQ(0, m_pEdit->LX());
    EXPECT_EQ(0, m_pEdit->LY());
    EXPECT_EQ(120, m_pEdit->Width());
    EXPECT_EQ(40, m_pEdit->Height());
    EXPECT_FALSE(m_pEdit->IsVisible());
    EXPECT_EQ(5, m_pEdit->GetEdit()->MaxStringByte());
    EXPECT_TRUE(m_pEdit->GetEdit()->IsClearTextWhenFirstChar());
    EXPECT_EQ(65, m_pEdit->GetOK()->LX());
    EXPECT_EQ(44, m_pEdit->GetOK()->Width());
    EXPECT_EQ(23, m_pEdit->GetOK()->Height());
    EXPECT_EQ(60, m_pEdit->GetEdit()->Width());
}

TEST_F(NumEditTest, OnlyANumberAboveZeroReachesTheOwner)
{
    m_pEdit->Open(m_pOwner.get());
    struct Case
    {
        const char* pText;
        std::vector<int> values;
    } kCases[] = {{"", {}}, {"0", {}}, {"99999", {99999}}, {"12", {12}}};
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.pText);
        m_pOwner->m_Values.clear();
        // Open runs before the text is set, so each row starts from a freshly opened edit and an
        // empty record.
        m_pEdit->Open(m_pOwner.get());
        m_pEdit->GetEdit()->Text(GUtString(c.pText));
        EXPECT_EQ(0, m_pEdit->OnLClick(m_pEdit->GetOK()));
        EXPECT_EQ(c.values, m_pOwner->m_Values);
    }
    // Other children do nothing.
    m_pOwner->m_Values.clear();
    m_pEdit->OnLClick(m_pEdit->GetBack());
    EXPECT_TRUE(m_pOwner->m_Values.empty());
}

TEST_F(NumEditTest, ASixthDigitIsRefused)
{
    m_pEdit->Open(m_pOwner.get());
    m_pEdit->Visible(TRUE, TRUE);
    // Five characters fill the field, so the 6 is dropped and the first five stay.
    Type("123456");
    EXPECT_STREQ("12345", m_pEdit->GetEdit()->Text().c_str());
}

TEST_F(NumEditTest, OKWithoutAnOwnerDoesNothing)
{
    // Open is skipped here, so a valid 42 has nobody to go to and GetOwner stays null.
    m_pEdit->GetEdit()->Text(GUtString("42"));
    EXPECT_EQ(0, m_pEdit->OnLClick(m_pEdit->GetOK()));
    EXPECT_EQ(nullptr, m_pEdit->GetOwner());
}
