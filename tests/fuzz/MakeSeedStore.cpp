// Writes a small, valid preference store (the three value types, an odd key) to the path
// given, as a seed for the store-opening fuzz target.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/SqlitePreferences.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.sqlite3\n", argv[0]);
        return 2;
    }
    std::filesystem::remove(argv[1]);
    const std::unique_ptr<velmora::engine::SqlitePreferences> store =
        velmora::engine::SqlitePreferences::open(argv[1]);
    store->setInt("coins", 1250);
    store->setFloat("musicVolume", 0.75f);
    store->setString("playerName", "Ana");
    store->setString(std::string("key\0with nul", 12), "value");
    return store->writesToDisk() ? 0 : 1;
}
