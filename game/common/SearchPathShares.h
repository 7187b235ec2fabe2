// Counts the screens that hold each search-path entry they asked for. The file utilities keep
// one entry per folder, so two open screens of the same folder share it: the entry goes only
// when the last of them closes, and an entry that was there before any screen asked for it
// (start-up's folders) is never removed by a screen.
#pragma once

#include <string>
#include <unordered_map>

class SearchPathShares {
public:
    static SearchPathShares* getInstance();
    // Tests only: forgets every share, as a new launch (with new file utilities) would.
    static void destroyInstance();

    // Records one more holder of `entry` (as the file utilities store it); `addedNow` tells
    // whether the holder's request put the entry into the search paths.
    void hold(const std::string& entry, bool addedNow);
    // One holder lets go; the last one removes the first equal search-path entry, unless the
    // entry was not added by a holder.
    void drop(const std::string& entry);
    // Holders of `entry` now (0 when none).
    int holders(const std::string& entry) const;

private:
    struct Share {
        int holders = 0;
        bool addedByHolder = false;
    };
    SearchPathShares() = default;
    static inline SearchPathShares* s_instance = nullptr;

    std::unordered_map<std::string, Share> _shares;
};
