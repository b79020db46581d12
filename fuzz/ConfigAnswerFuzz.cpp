// SPDX-License-Identifier: MIT
// The configuration service's answer, taken as far as the game takes it: the code, the error line,
// the configuration and event records and the text written to the downloaded file. A broken answer
// ends in a JsonError or no answer.
#include "engine/json/JsonError.h"
#include "fuzz/FuzzInput.h"
#include "game/meta/ConfigAnswer.h"
#include "game/meta/GameData.h"
#include "game/meta/MainEventInfo.h"

namespace {

template <class T>
void ReadRecord(const gf::ConfigAnswer& answer) {
    try {
        (void)answer.Record<T>("fuzz.json");
    } catch (const gf::JsonError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gf::fuzz::SetUpOnce();
    std::optional<gf::ConfigAnswer> answer;
    try {
        answer = gf::ConfigAnswer::Parse(gf::fuzz::AsText(data, size), "fuzz.json");
    } catch (const gf::JsonError&) {
        return 0;
    }
    if (!answer) return 0;
    (void)answer->ErrorLine();
    (void)answer->AppConfigText();
    ReadRecord<gf::GameData>(*answer);
    ReadRecord<gf::MainEventInfo>(*answer);
    return 0;
}
