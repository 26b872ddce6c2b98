/*
 * Reads fee levels from text with one "MIN MAX RATE" a line, skipping blank lines and '#'
 * comments. The caller's levels are replaced only once every line has passed, so a failure leaves
 * them as they were.
 */
#include "host/services/FeeLevelFile.h"

#include <cmath>
#include <fstream>
#include <sstream>

bool FeeLevelFile::parse(const std::string& text, std::vector<HostInterface::FeeLevel>& levels,
                         std::string& error) {
    std::vector<HostInterface::FeeLevel> parsed;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Without a '#', find returns npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        std::string first;
        // Probing for a first word tells an empty line from a malformed one, as both would fail
        // the number reads below.
        if (!(fields >> first)) continue;
        fields.str(line);
        // Reading a lone word sets the end-of-file state, which str does not reset.
        fields.clear();
        // Wider than the stored int32_t, so the range checks see the value before it is narrowed.
        long long min = 0, max = 0;
        double rate = 0;
        std::string extra;
        const auto fail = [&](const char* why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        if (!(fields >> min >> max >> rate)) return fail("expected MIN MAX RATE");
        if (fields >> extra) return fail("more than three fields");
        if (min < 0 || min > INT32_MAX) return fail("MIN out of range");
        // "100 -1 0.05" passes, "100 50 0.05" does not.
        if (max != -1 && (max < min || max > INT32_MAX)) return fail("MAX must be -1 or at least MIN");
        if (!std::isfinite(rate) || rate < 0 || rate > 1) return fail("RATE must lie between 0 and 1");
        parsed.push_back({static_cast<int32_t>(min), static_cast<int32_t>(max), static_cast<float>(rate)});
    }
    levels = std::move(parsed);
    return true;
}

bool FeeLevelFile::load(const std::string& path, std::vector<HostInterface::FeeLevel>& levels,
                        std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!parse(text.str(), levels, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}
