#pragma once
// The state dumps a scenario's `dump` commands wrote into the runner's output: each is one
// line of JSON, between the runner's other lines.
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace velmora::testing_support {

inline std::vector<nlohmann::json> stateDumps(const std::string& output) {
    std::vector<nlohmann::json> dumps;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.front() == '{') dumps.push_back(nlohmann::json::parse(line));
    return dumps;
}

}  // namespace velmora::testing_support
