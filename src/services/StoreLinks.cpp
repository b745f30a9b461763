/*
 * Turns a JSON object of addresses into a map that is either complete or not returned at all.
 * load() reads the whole file and hands the text to parse(), which checks that each field is
 * present, a string and an allowed address, and throws at the first fault.
 */
#include "services/StoreLinks.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/share/UrlOpener.h"

namespace velmora {

namespace {

// The required keys, checked in this order, so with several faults the earliest in the list is the
// one reported. Other keys in the file are ignored.
constexpr const char* kFields[] = {"store_page", "developer_page", "promoslot1",
                                   "promoslot2", "promoslot3",     "promoslot4",
                                   "promoslot5", "promoslot6",     "share_link"};

}  // namespace

// `path` is used only to label the error messages; nothing is read from it here.
StoreLinks StoreLinks::parse(const std::string& text, const std::string& path) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw StoreLinksError(path + ": not JSON: " + e.what());
    }
    if (!j.is_object()) throw StoreLinksError(path + ": expected an object of addresses");
    StoreLinks links;
    for (const char* field : kFields) {
        const auto it = j.find(field);
        if (it == j.end() || !it->is_string())
            throw StoreLinksError(path + ": " + field + ": missing or not a string");
        const std::string address = it->get<std::string>();
        if (!engine::UrlOpener::allowed(address))
            throw StoreLinksError(path + ": " + field + ": '" + address +
                                  "' is not an http or https address");
        links.addresses[field] = address;
    }
    // The menu commands name the pages by their keys.
    links.addresses["rate_us_game"] = links.addresses.at("store_page");
    // at() cannot throw here because the loop has stored both source keys. The originals stay
    // beside their aliases, giving eleven entries from nine fields.
    links.addresses["more_game"] = links.addresses.at("developer_page");
    return links;
}

StoreLinks StoreLinks::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw StoreLinksError(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

std::string storeLinksPath(const std::string& assetDir) { return assetDir + "/links.json"; }

}  // namespace velmora
