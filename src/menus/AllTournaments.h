#pragma once
// A small scene component behind one button of the tournament screens: its command
// dispatcher knows a single key, "tournamentbtn", which is recognised and does nothing.
// It has no fields.
#include <string>

#include "platform/Behaviour.h"

namespace velmora {

class AllTournaments : public engine::Behaviour {
    VELMORA_COMPONENT(AllTournaments)
public:
    // Runs the steps of `param`; every key, "tournamentbtn" included, changes nothing.
    void tournamentsAllWorkAndOther(const std::string& param);
    // Whether the dispatcher knows `param` (exact, case-sensitive).
    static bool knows(const std::string& param);

    void exposeOperations(engine::Operations& ops) override;
};

}  // namespace velmora
