/*
 * Keeps a holder count per entry string and changes the file utilities' search paths only when a
 * count returns to zero. hold leaves the paths alone: its caller has already asked for the entry
 * and passes on whether that added it. Each hold needs one drop with the same string.
 */
#include "common/SearchPathShares.h"

#include <algorithm>
#include <vector>

#include "engine/platform/FileUtils.h"

SearchPathShares* SearchPathShares::getInstance() {
    if (!s_instance) s_instance = new SearchPathShares();
    return s_instance;
}

void SearchPathShares::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void SearchPathShares::hold(const std::string& entry, bool addedNow) {
    Share& share = _shares[entry];
    ++share.holders;
    // Added again after someone else took it away: it is the holders' own from now on.
    if (addedNow) share.addedByHolder = true;
}

void SearchPathShares::drop(const std::string& entry) {
    auto it = _shares.find(entry);
    if (it == _shares.end()) return;
    // With two holders the first drop leaves 1 and returns; the second reaches 0 and goes on.
    if (--it->second.holders > 0) return;
    // Read before the erase, which destroys the share.
    bool remove = it->second.addedByHolder;
    _shares.erase(it);
    if (!remove) return;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    auto first = std::find(paths.begin(), paths.end(), entry);
    if (first == paths.end()) return;
    paths.erase(first);
    files->setSearchPaths(paths);
}

int SearchPathShares::holders(const std::string& entry) const {
    auto it = _shares.find(entry);
    return it == _shares.end() ? 0 : it->second.holders;
}
