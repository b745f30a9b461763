#include "menus/AllTournaments.h"

#include "platform/Operations.h"

namespace velmora {

namespace {

constexpr const char* kTournamentButton = "tournamentbtn";

}  // namespace

void AllTournaments::tournamentsAllWorkAndOther(const std::string& param) {
    // "tournamentbtn" is the one key, and it has no steps; other keys are unknown.
    if (knows(param)) return;
}

bool AllTournaments::knows(const std::string& param) { return param == kTournamentButton; }

void AllTournaments::exposeOperations(engine::Operations& ops) {
    Behaviour::exposeOperations(ops);
    ops.add("tournamentsAllWorkAndOther", this, &AllTournaments::tournamentsAllWorkAndOther);
}

}  // namespace velmora
