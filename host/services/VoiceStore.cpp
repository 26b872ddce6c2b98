/*
 * Keeps one WAV file per user, its name derived from the user id alone. save() builds the whole
 * file in memory, a 44-byte header followed by the samples, then writes it to a side file and
 * renames that into place. Nothing is cached, so has() asks the file system each time.
 */
#include "host/services/VoiceStore.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

// Low byte first, as WAV requires on any host: 0x1234 is stored as 34 12.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void putTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

VoiceStore::VoiceStore(std::string folder) : folder_(std::move(folder)) {}

std::string VoiceStore::pathOf(UserId userId) const {
    return (fs::path(folder_) / ("voice_" + std::to_string(userId) + ".wav")).string();
}

bool VoiceStore::has(UserId userId) const {
    std::error_code error;
    return fs::is_regular_file(pathOf(userId), error);
}

bool VoiceStore::save(UserId userId, const std::vector<int16_t>& samples, int sampleRate) {
    if (samples.empty() || sampleRate <= 0) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> wav;
    wav.reserve(44 + dataBytes);
    putTag(wav, "RIFF");
    // Counts what follows this field: the 44 header bytes less the first 8, plus the data. 16000
    // samples give 32000 data bytes and 32036 here.
    put32(wav, 36 + dataBytes);
    putTag(wav, "WAVE");
    putTag(wav, "fmt ");
    put32(wav, 16);                                     // format chunk size
    put16(wav, 1);                                      // PCM
    put16(wav, 1);                                      // mono
    put32(wav, static_cast<uint32_t>(sampleRate));      // samples a second
    put32(wav, static_cast<uint32_t>(sampleRate) * 2);  // bytes a second
    put16(wav, 2);                                      // bytes a frame
    put16(wav, 16);                                     // bits a sample
    putTag(wav, "data");
    put32(wav, dataBytes);
    for (int16_t s : samples) put16(wav, static_cast<uint16_t>(s));

    std::error_code error;
    // A failure here is not checked; without the folder the fopen below fails and save() returns
    // false.
    fs::create_directories(folder_, error);
    // Written whole beside its name first, so a replay never meets half a file.
    const std::string path = pathOf(userId);
    const std::string part = path + ".part";
    std::FILE* file = std::fopen(part.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(wav.data(), 1, wav.size(), file) == wav.size();
    // fclose comes first in the condition so the file is closed even after a short write; it also
    // flushes, so its own failure means lost data.
    if (std::fclose(file) != 0 || !written) {
        fs::remove(part, error);
        return false;
    }
    fs::rename(part, path, error);
    return !error;
}
