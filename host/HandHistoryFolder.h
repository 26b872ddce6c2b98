#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <utility>

/// Keeps the hand histories the table hands over in a folder: one text file per table and day
/// ("table-<room>-<YYYY-MM-DD>.txt", the local date), each hand appended with a blank line after
/// it, the form tracking tools read a session from.
class HandHistoryFolder {
public:
    /// Files go to `folder`, created when the first hand arrives.
    explicit HandHistoryFolder(std::string folder) : folder_(std::move(folder)) {}

    /// Appends one hand of table `roomId` to the file of the day `when` falls on, whole or not at
    /// all, after a blank line; false with `error` (and its reason) set when the folder or the
    /// file cannot be written.
    bool append(int32_t roomId, const std::string& text, std::time_t when, std::string& error) const;
    /// The file of table `roomId` for the day `when` falls on.
    std::string fileFor(int32_t roomId, std::time_t when) const;

private:
    std::string folder_;
};
