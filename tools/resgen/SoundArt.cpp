/*
 * Synthesises short sound effects as lists of mono samples and writes them to disk as WAV files,
 * one of them passed on to an external MP3 encoder. Each recipe makes a silent buffer of fixed
 * length, adds tones and filtered noise at chosen times, and scales the result to its own peak as
 * the last step. The writer then runs the recipes from a table and turns samples into 16-bit
 * stereo. Noise comes from seeded generators local to each use, so recipes share no state and may
 * run in any order.
 */
#include "SoundArt.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

// POSIX leaves this declaration to the program; it lets the encoder inherit the current
// environment.
extern char** environ;

namespace {

constexpr int kRate = 44100;

// A fixed-seed generator: every run draws the same noise.
class Noise {
public:
    explicit Noise(uint32_t seed) : m_state(seed) {}
    float next() {
        // The multiplication wraps modulo 2^32 by design. The low 8 bits, the weakest of such a
        // generator, are dropped; the other 24 fit a float exactly and map to -1 up to just under
        // 1. A state of 0x80000000 gives 0.
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<float>(m_state >> 8) / 8388608.0f - 1.0f;
    }

private:
    uint32_t m_state;
};

// A mono buffer that voices are added into. Anything past its end is cut off, and sums may go
// beyond 1 until normalise() runs. Start times must not be negative, since they are cast to an
// unsigned index.
struct Track {
    std::vector<float> samples;

    explicit Track(double seconds) : samples(static_cast<size_t>(seconds * kRate), 0.0f) {}

    // A decaying tone with a short attack; `bright` adds the second and third harmonics.
    void tone(double start, double freq, double length, double amp, double decay, double bright = 0) {
        const size_t from = static_cast<size_t>(start * kRate);
        const size_t n = static_cast<size_t>(length * kRate);
        for (size_t i = 0; i < n && from + i < samples.size(); ++i) {
            const double t = double(i) / kRate;
            // The 4 ms ramp keeps the tone from starting with a click; `decay` is the time in
            // which the level falls to about 37 percent.
            const double env = std::fmin(1.0, t / 0.004) * std::exp(-t / decay);
            const double w = 2 * M_PI * freq * t;
            samples[from + i] += static_cast<float>(
                amp * env * (std::sin(w) + bright * 0.5 * std::sin(2 * w) + bright * 0.25 * std::sin(3 * w)));
        }
    }

    // Band-limited noise: a one-pole low-pass at `low` Hz minus one at `high` Hz, under an envelope
    // that rises for `rise` seconds and then decays.
    void noise(double start, double length, double amp, double rise, double decay, double high, double low,
               uint32_t seed) {
        Noise rng(seed);
        const size_t from = static_cast<size_t>(start * kRate);
        const size_t n = static_cast<size_t>(length * kRate);
        // Turns a cut-off in Hz into the share of the difference the filter follows per sample.
        // Mind the argument order: the lower edge comes first, so 1500, 7000 keeps roughly the
        // band between those two.
        const double aLow = 1 - std::exp(-2 * M_PI * low / kRate);
        const double aHigh = 1 - std::exp(-2 * M_PI * high / kRate);
        double lp = 0, hp = 0;
        for (size_t i = 0; i < n && from + i < samples.size(); ++i) {
            const double t = double(i) / kRate;
            const double x = rng.next();
            lp += aLow * (x - lp);
            hp += aHigh * (x - hp);
            // With `rise` at 0 the first branch is never taken, so there is no division by zero.
            const double env = t < rise ? t / rise : std::exp(-(t - rise) / decay);
            samples[from + i] += static_cast<float>(amp * env * (lp - hp));
        }
    }

    // Two ceramic chips striking: bright partials that die within a few milliseconds.
    void clack(double start, double amp, uint32_t seed) {
        // Spreads chips over five pitches: seeds 10 to 13 give factors 1, 1.04, 1.08 and 1.12.
        const double detune = 1 + 0.04 * (seed % 5);
        tone(start, 2900 * detune, 0.05, amp * 0.5, 0.012);
        tone(start, 4300 * detune, 0.04, amp * 0.35, 0.008);
        tone(start, 6100 * detune, 0.03, amp * 0.2, 0.006);
        noise(start, 0.02, amp * 0.9, 0.0005, 0.003, 2000, 9000, seed);
    }

    // A knuckle on the padded rail: a low thump with a falling pitch.
    void knock(double start, double amp, uint32_t seed) {
        const size_t from = static_cast<size_t>(start * kRate);
        double phase = 0;
        for (size_t i = 0; i < static_cast<size_t>(0.12 * kRate) && from + i < samples.size(); ++i) {
            const double t = double(i) / kRate;
            // The pitch falls from 260 Hz towards 120 Hz. Adding up the phase sample by sample
            // keeps the wave continuous while the frequency changes.
            phase += 2 * M_PI * (120 + 140 * std::exp(-t / 0.015)) / kRate;
            samples[from + i] += static_cast<float>(amp * std::exp(-t / 0.03) * std::sin(phase));
        }
        noise(start, 0.04, amp * 0.6, 0.001, 0.008, 200, 2500, seed);
    }

    // Scales the loudest sample to `peak`, so amplitudes inside a recipe only matter relative to
    // each other. A silent track is left as it is.
    void normalise(double peak) {
        float top = 0;
        for (float s : samples) top = std::fmax(top, std::fabs(s));
        if (top <= 0) return;
        const float k = static_cast<float>(peak / top);
        for (float& s : samples) s *= k;
    }
};

std::vector<float> distributeCard() {
    Track t(0.18);
    t.noise(0, 0.12, 1.0, 0.03, 0.025, 1500, 7000, 3);  // the card sliding over the felt
    t.tone(0.085, 1800, 0.03, 0.25, 0.006);             // and landing
    t.normalise(0.7);
    return t.samples;
}

std::vector<float> chipsToTable() {
    Track t(0.3);
    const double at[] = {0, 0.045, 0.08, 0.12};
    // Each chip is 0.18 quieter than the one before: 1, 0.82, 0.64, 0.46.
    for (int i = 0; i < 4; ++i) t.clack(at[i], 1.0 - i * 0.18, 10 + i);
    t.normalise(0.75);
    return t.samples;
}

std::vector<float> chipsToPot() {
    Track t(0.55);
    // The extra 0, 7 or 14 ms and the sine on the level keep nine strikes from sounding
    // mechanical.
    for (int i = 0; i < 9; ++i)
        t.clack(i * 0.04 + (i % 3) * 0.007, 0.6 + 0.4 * std::sin(i * 0.7 + 1), 30 + i);
    t.noise(0, 0.45, 0.15, 0.1, 0.12, 3000, 9000, 77);  // the pile settling
    t.normalise(0.75);
    return t.samples;
}

std::vector<float> check() {
    Track t(0.32);
    t.knock(0, 1.0, 5);
    t.knock(0.13, 0.85, 6);
    t.normalise(0.85);
    return t.samples;
}

std::vector<float> fold() {
    Track t(0.3);
    t.noise(0, 0.28, 1.0, 0.09, 0.06, 600, 4000, 9);  // cards swept away
    t.normalise(0.6);
    return t.samples;
}

std::vector<float> yourTurn() {
    Track t(0.9);
    t.tone(0, 1318.5, 0.8, 0.6, 0.22, 0.6);
    // The second note starts at 0.13 s and lasts 0.77 s, ending exactly with the track.
    t.tone(0.13, 1975.5, 0.77, 0.55, 0.28, 0.5);
    t.normalise(0.7);
    return t.samples;
}

std::vector<float> timeout() {
    // A clock ticking through the last seven seconds; each second a tick and a tock.
    Track t(7.0);
    for (int i = 0; i < 14; ++i) {
        t.tone(i * 0.5, i % 2 ? 1500 : 2100, 0.04, 0.8, 0.008);
        t.noise(i * 0.5, 0.01, 0.3, 0.0005, 0.002, 1500, 8000, 100 + i);
    }
    t.normalise(0.6);
    return t.samples;
}

std::vector<float> normalWin() {
    Track t(1.2);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    // The last note rings longer, and at 0.3 s plus 0.9 s it just fills the track.
    for (int i = 0; i < 4; ++i) t.tone(i * 0.1, notes[i], 0.9, 0.5, i == 3 ? 0.35 : 0.18, 0.7);
    t.normalise(0.75);
    return t.samples;
}

std::vector<float> allinWin() {
    // A rising fanfare into a held chord, with sparkles over it.
    Track t(2.0);
    const double run[] = {392.0, 523.25, 659.25, 783.99};
    for (int i = 0; i < 4; ++i) t.tone(i * 0.09, run[i], 0.3, 0.45, 0.12, 0.8);
    const double chord[] = {523.25, 659.25, 783.99, 1046.5};
    for (double f : chord) t.tone(0.4, f, 1.5, 0.3, 0.6, 0.8);
    Noise rng(4242);
    for (int i = 0; i < 10; ++i) {
        // Time and pitch are drawn in separate statements, which fixes their order and so the
        // result. Sparkles start between 0.42 and 1.38 s, at 3000 to 6000 Hz.
        const double at = 0.45 + i * 0.1 + 0.03 * rng.next();
        t.tone(at, 3000 + 1500 * (rng.next() + 1), 0.15, 0.12, 0.04);
    }
    t.normalise(0.8);
    return t.samples;
}

std::vector<float> pokerClick() {
    Track t(0.08);
    t.tone(0, 1200, 0.05, 0.7, 0.01);
    t.noise(0, 0.01, 0.5, 0.0005, 0.002, 1000, 8000, 21);
    t.normalise(0.7);
    return t.samples;
}

void put16(std::ofstream& out, uint16_t v) {
    // WAV fields are little-endian; writing the bytes by hand makes the file the same on any host.
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void put32(std::ofstream& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

// Runs lame with a fixed argument list (no shell): it writes no time or path into the stream.
bool encodeMp3(const std::string& wav, const std::string& mp3) {
    // Joint stereo at 96 kbit/s would make lame drop to 32 kHz; the mixer runs at 44.1.
    const char* argv[] = {"lame", "--quiet",    "--noreplaygain", "-m",        "j",         "-b",
                          "96",   "--resample", "44.1",           wav.c_str(), mp3.c_str(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns an error number rather than -1, so anything but 0 means that no process
    // was started.
    if (posix_spawnp(&pid, "lame", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
        return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    // An encoder killed by a signal counts as failed, as does a non-zero exit code.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool SoundArt::writeWav(const std::string& path, const std::vector<float>& samples, int rate) {
    constexpr uint16_t kChannels = 2;
    constexpr uint16_t kFrameBytes = kChannels * 2;
    std::ofstream out(path, std::ios::binary);
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * kFrameBytes);
    out.write("RIFF", 4);
    // The RIFF size counts everything after itself: 36 header bytes plus the data. 1000 samples
    // make 4000 data bytes, so 4036 is written.
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, kChannels);
    put32(out, static_cast<uint32_t>(rate));
    put32(out, static_cast<uint32_t>(rate * kFrameBytes));
    put16(out, kFrameBytes);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    for (float s : samples) {
        // Clamping first keeps the value within 16 bits: 1 becomes 32767 and -1 becomes -32767.
        const long v = std::lround(std::fmax(-1.0f, std::fmin(1.0f, s)) * 32767.0f);
        for (uint16_t channel = 0; channel < kChannels; ++channel)
            put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return static_cast<bool>(out);
}

bool SoundArt::write(const std::string& dir) {
    const std::string audio = dir + "/audio";
    std::error_code ec;
    // The error code form does not throw. If the folder cannot be made, opening the files in it
    // fails and that is what gets reported.
    std::filesystem::create_directories(audio, ec);
    struct Sound {
        const char* name;
        std::vector<float> (*make)();
    };
    const Sound sounds[] = {
        {"audio_distributeCard", distributeCard},
        {"audio_chipsToTable", chipsToTable},
        {"audio_chipsToPot", chipsToPot},
        {"audio_check", check},
        {"audio_fold", fold},
        {"audio_yourTurn", yourTurn},
        {"audio_timeout", timeout},
        {"audio_normalWin", normalWin},
        {"audio_allinWin", allinWin},
    };
    bool ok = true;
    // `ok` stands last so that a failure doesn't stop the remaining sounds from being written.
    for (const auto& s : sounds) ok = writeWav(audio + "/" + s.name + ".wav", s.make(), kRate) && ok;
    // The click ships as MP3; its WAV is only the encoder's input.
    const std::string clickWav = audio + "/audio_pokerClick.tmp.wav";
    // Here the order matters the other way: the encoder runs only if its input was written, and an
    // earlier failure is still carried along.
    ok =
        writeWav(clickWav, pokerClick(), kRate) && encodeMp3(clickWav, audio + "/audio_pokerClick.mp3") && ok;
    std::filesystem::remove(clickWav, ec);
    return ok;
}
