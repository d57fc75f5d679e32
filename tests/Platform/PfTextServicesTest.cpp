// The text-services backends: none has no framework; the scripted one hands out cookies and elements.
#include "Platform/PfTextServices.h"

#include <gtest/gtest.h>

namespace
{
// Accepts each callback and does nothing; the tests need only an object whose address can be
// registered.
class NullSink final : public Pf::TsfSink
{
  public:
    int32_t BeginUIElement(uint32_t, int32_t*) override { return 0; }
    int32_t UpdateUIElement(uint32_t) override { return 0; }
    int32_t EndUIElement(uint32_t) override { return 0; }
    int32_t OnActivated() override { return 0; }
    int32_t OnChange(Pf::TsfCompartment) override { return 0; }
};
} // namespace

TEST(PfTextServices, NoneHasNoFrameworkAndIsTheDefault)
{
    // Null puts the default back, whatever was installed before.
    Pf::SetTextServices(nullptr);
    Pf::TextServices& t = Pf::GetTextServices();
    uint32_t uId = 0, uCookie = 0;
    NullSink sink;
    EXPECT_FALSE(t.CreateThreadManager());
    EXPECT_FALSE(t.ActivateUiLess(uId));
    EXPECT_FALSE(t.AdviseElementSink(&sink, uCookie));
    // A refused registration still writes the cookie, setting it to the no-cookie value.
    EXPECT_EQ(uCookie, Pf::kTsfNoCookie);
    EXPECT_EQ(t.GetUIElement(1), nullptr);
    EXPECT_FALSE(t.CurrentProfileIsInputProcessor());
}

TEST(PfTextServices, ScriptedAdvisesOnlyWithAThreadManagerAndUnadvisesOnce)
{
    // The test and the services share this script: the test sees registrations through it and can
    // add elements while the services are in use.
    auto script = std::make_shared<Pf::ScriptedTextServicesScript>();
    auto p = Pf::CreateScriptedTextServices(script);
    NullSink sink;
    uint32_t uCookie = 0, uId = 0;
    // No thread manager exists yet, so both calls are refused; the same calls succeed once it has
    // been created.
    EXPECT_FALSE(p->AdviseElementSink(&sink, uCookie));
    EXPECT_FALSE(p->ActivateUiLess(uId));
    ASSERT_TRUE(p->CreateThreadManager());
    ASSERT_TRUE(p->ActivateUiLess(uId));
    EXPECT_EQ(uId, 7u);
    ASSERT_TRUE(p->AdviseElementSink(&sink, uCookie));
    EXPECT_EQ(script->pSink, &sink);
    p->Unadvise(uCookie);
    // The cookie was already given up, so this second call must not raise the count checked next.
    p->Unadvise(uCookie);
    EXPECT_EQ(script->iUnadvises, 1);
    script->elements[5].kind = Pf::TsfElementKind::CandidateList;
    ASSERT_NE(p->GetUIElement(5), nullptr);
    // Elements are found by their id in the script: 5 was added above, 6 was not.
    EXPECT_EQ(p->GetUIElement(6), nullptr);
}
