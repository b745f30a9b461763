#pragma once
// The addresses the game opens and shares, read from assets/links.json: this game's store
// page ("rate_us_game", also the share link), the maker's developer page ("more_game") and
// the six cross-promotion pages ("promoslot1".."promoslot6"). Every address must be http or
// https; a missing or bad one is a StoreLinksError naming the file and the field.
#include <map>
#include <stdexcept>
#include <string>

namespace velmora {

class StoreLinksError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct StoreLinks {
    // Command key -> address, and "share_link".
    std::map<std::string, std::string> addresses;

    static StoreLinks load(const std::string& path);
    static StoreLinks parse(const std::string& text, const std::string& path);
};

// <assetDir>/links.json.
std::string storeLinksPath(const std::string& assetDir);

}  // namespace velmora
