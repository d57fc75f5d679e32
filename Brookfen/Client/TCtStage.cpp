#include "Brookfen/Client/TCtStage.h"

#include "Brookfen/Client/TCtClient.h"
#include "KLib/Utility/GUtLog.h"

namespace
{
void ShowNothing(int, const char*, const char*) {}
} // namespace

TCtNextStageTicket::~TCtNextStageTicket() = default;

TCtStage::TCtStage() : m_pClient(::GetClient()), m_bDone(FALSE), m_bBack(FALSE)
{
    debug_out.SetDisplayCallback(&ShowNothing);
}

TCtStage::~TCtStage()
{
    debug_out.SetDefaultDisplayCallback();
}

// A stage without work of its own draws and updates nothing; each stage overrides what it does.
void TCtStage::Render(int) {}

void TCtStage::Update(int) {}

void TCtStage::LateUpdate(int) {}

void TCtStage::SetDone()
{
    if (!m_bBack)
        m_bDone = TRUE;
}

void TCtStage::SetBack()
{
    if (!m_bDone)
        m_bBack = TRUE;
}
