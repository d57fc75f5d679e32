#pragma once
// The scripted backend of the input methods: the test sets the layout, the IME's name, properties and
// conversion mode, the candidate list and the composition strings; the backend counts the calls.
#include "Platform/PfIme.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Pf
{
struct ScriptedIme
{
    KeyboardLayout layout = 0x04090409;
    bool bIsIme = false;
    std::string sName;
    uint32_t uProperty = 0;
    uint32_t uConversion = 0;
    uint32_t uSentence = 0;
    bool bHasContext = true;
    bool bNextLayoutFails = false;
    std::vector<uint8_t> candidates;         // a whole list block; empty for none
    std::map<uint32_t, std::string> strings; // by kind
    std::map<uint32_t, int32_t> errors;      // by kind: the negative result instead of the string
    int32_t iCursor = 0;

    bool bOpen = true;
    bool bAssociated = true;

    bool bLoadLayoutFails = false;
    std::vector<std::pair<std::string, uint32_t>> loadedLayouts; // id and flags, in call order

    int iNextLayouts = 0;
    int iOpenContexts = 0;
    int iCancels = 0;
    int iAssociations = 0;
    int iDetaches = 0;
};

// A candidate list block over the texts.
std::vector<uint8_t> MakeCandidateList(const std::vector<std::string>& texts, uint32_t uSelection,
                                       uint32_t uPageSize, uint32_t uPageStart = 0);

std::unique_ptr<InputMethods> CreateScriptedInputMethods(std::shared_ptr<ScriptedIme> script);
std::shared_ptr<ScriptedIme>& ScriptedImeScript();
} // namespace Pf
