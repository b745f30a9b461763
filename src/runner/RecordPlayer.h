#pragma once
// Plays a match record on a fresh engine: the recorded seed, options and saved values, the
// input queued before the very frames it was queued before, the recorded commands and clicks
// where they came, frames of the recorded lengths, up to the record's last frame. Then it
// prints the state hash ("state-hash XXXXXXXXXXXXXXXX"), which equals the recorded run's.
//
// Exit codes as for a script: 0 played; 2 the record cannot be read (messages
// "FILE:LINE: error: ..."), was made with other tuning data (unless forced), or one of
// its commands no longer applies.
#include <iosfwd>
#include <string>

#include "runner/HeadlessSession.h"
#include "runner/MatchRecord.h"

namespace velmora::headless {

class RecordPlayer {
public:
    static constexpr int kOk = 0;
    static constexpr int kBadRecord = 2;

    struct Options {
        bool force = false;    // play a record of other tuning data anyway
        bool echoLog = false;  // log lines to stderr
    };

    // `name` prefixes messages; the streams must outlive the player.
    RecordPlayer(std::string name, Options options, std::ostream& out, std::ostream& err);

    int playFile(const std::string& path);
    int play(const MatchRecord& record);

    // The session a record starts: its seed, device, boot, ads and saved values, the store
    // in memory.
    static SessionOptions sessionOptions(const MatchRecord& record);
    // The state hash the last play ended with (16 hex digits; empty before one).
    const std::string& stateHash() const { return hash_; }

private:
    std::string name_;
    Options options_;
    std::ostream* out_ = nullptr;
    std::ostream* err_ = nullptr;
    std::string hash_;
};

}  // namespace velmora::headless
