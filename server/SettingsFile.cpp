/*
 * Turns a settings text into a list of tables, one line at a time. load() reads the file and
 * passes its text to parse(), which cuts comments and blanks, opens a table at each "[table]" line
 * and hands every other line to apply() for the table opened last. A table's cross-field rules can
 * be checked only when it is complete, so check() runs at the next "[table]" line and at the end
 * of the text.
 */
#include "server/SettingsFile.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace srv {

namespace {

constexpr size_t kMaxFileBytes = 1 << 20;
constexpr size_t kMaxNameBytes = 31;  // the room name field keeps one zero byte
constexpr size_t kMaxTables = 64;

std::string_view trim(std::string_view s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// The whole text must be digits: "", "-1", "12x" and 4294967296 (too large for 32 bits) all fail.
// On failure out keeps its old value.
bool number(std::string_view text, uint32_t lo, uint32_t hi, uint32_t& out) {
    uint32_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Ties a key to the member it sets and to its inclusive range, so a new numeric setting needs only
// a row in kNumbers.
struct NumberKey {
    const char* key;
    uint32_t TableSettings::*field;
    uint32_t lo, hi;
};

constexpr uint32_t kMax = 0xFFFFFFFFu;
const NumberKey kNumbers[] = {
    {"room", &TableSettings::roomId, 1, kMax},
    {"invite_code", &TableSettings::inviteCode, 0, kMax},
    {"small_blind", &TableSettings::smallBlind, 1, 100000000},
    {"big_blind", &TableSettings::bigBlind, 1, 100000000},
    {"min_buyin", &TableSettings::minBuyIn, 1, 1000000000},
    {"max_buyin", &TableSettings::maxBuyIn, 1, 1000000000},
    {"buyin_limit", &TableSettings::buyInLimit, 0, kMax},
    {"fee_percent", &TableSettings::feePercent, 0, 100},
    {"duration", &TableSettings::duration, 1, 10000000},
    {"owner", &TableSettings::ownerId, 0, kMax},
    {"think_time", &TableSettings::thinkTime, 1, 600},
    {"buyin_seconds", &TableSettings::buyInSeconds, 1, 3600},
    {"bots", &TableSettings::bots, 0, 8},
    {"bot_seconds", &TableSettings::botSeconds, 0, 60},
    {"bot_passive", &TableSettings::botPassive, 0, 1},
    {"hand_pause", &TableSettings::handPause, 1, 60},
    {"seed", &TableSettings::seed, 0, kMax},
    {"wealth", &TableSettings::wealth, 0, 2000000000},
    {"item_price", &TableSettings::itemPrice, 0, 1000000},
    {"delay_price", &TableSettings::delayPrice, 0, 1000000},
    {"delay_seconds", &TableSettings::delaySeconds, 1, 600},
    {"max_users", &TableSettings::maxUsers, 9, 1000000},
};

// Applies one key; false with a reason when the key or value is bad.
bool apply(TableSettings& t, std::string_view key, std::string_view value, std::string& why) {
    // A key given twice in one table simply overwrites, so the last value counts.
    for (const NumberKey& k : kNumbers) {
        if (key != k.key) continue;
        if (number(value, k.lo, k.hi, t.*k.field)) return true;
        why = "value must be a whole number from " + std::to_string(k.lo) + " to " + std::to_string(k.hi);
        return false;
    }
    if (key == "bring_in_control" || key == "autostart") {
        uint32_t flag = 0;
        if (!number(value, 0, 1, flag)) {
            why = "value must be 0 or 1";
            return false;
        }
        (key == "autostart" ? t.autoStart : t.bringInControl) = flag == 1;
        return true;
    }
    if (key == "name") {
        if (value.empty() || value.size() > kMaxNameBytes) {
            why = "name must have 1 to 31 bytes";
            return false;
        }
        t.name = std::string(value);
        return true;
    }
    why = "unknown key";
    return false;
}

// Cross-field rules once a table is complete.
bool check(const TableSettings& t, std::string& why) {
    if (t.smallBlind > t.bigBlind)
        why = "small_blind is above big_blind";
    else if (t.minBuyIn > t.maxBuyIn)
        why = "min_buyin is above max_buyin";
    else if (t.minBuyIn < t.bigBlind)
        why = "min_buyin is below big_blind";
    // The result is read from why itself, so the caller must pass it in empty.
    return why.empty();
}

}  // namespace

bool SettingsFile::parse(std::string_view text, std::vector<TableSettings>& tables, std::string& error) {
    tables.clear();
    size_t lineNo = 0;
    size_t pos = 0;
    // Clears the tables as well, so a failed parse never leaves a partial list behind.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        tables.clear();
        return false;
    };
    auto finishLast = [&]() {
        std::string why;
        if (!tables.empty() && !check(tables.back(), why)) return fail(why);
        return true;
    };
    // The bound is inclusive, so empty text still gets one pass with an empty line; pos ends at
    // size + 1, which stops the loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // A "#" cuts the line wherever it stands, so no value, not even a name, can contain one.
        size_t hash = line.find('#');
        if (hash != std::string_view::npos) line = line.substr(0, hash);
        line = trim(line);
        if (line.empty()) continue;
        if (line == "[table]") {
            if (!finishLast()) return false;
            if (tables.size() == kMaxTables) return fail("too many tables");
            tables.emplace_back();
            continue;
        }
        // Splits at the first "=", so a value may contain further ones.
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) return fail("expected key = value");
        if (tables.empty()) return fail("key before the first [table]");
        std::string why;
        if (!apply(tables.back(), trim(line.substr(0, eq)), trim(line.substr(eq + 1)), why)) return fail(why);
    }
    if (!finishLast()) return false;
    // Room numbers must be unique across the file; two tables that both leave out "room" share the
    // default and fail here too.
    for (size_t i = 0; i < tables.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (tables[i].roomId == tables[j].roomId)
                return fail("room " + std::to_string(tables[i].roomId) + " twice");
        }
    }
    if (tables.empty()) return fail("no [table]");
    return true;
}

bool SettingsFile::load(const std::string& path, std::vector<TableSettings>& tables, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The size is tested after the read and before parsing; on this path, as on an unreadable
    // file, tables keeps its former content.
    if (text.str().size() > kMaxFileBytes) {
        error = path + " is larger than 1 MiB";
        return false;
    }
    return parse(text.str(), tables, error);
}

}  // namespace srv
