// The desktop host: starts the table library the way the phone app does (the library's entry
// point, the start-up call that hands over the user and the table, then the engine's launch)
// and runs the frames itself, so that the game server's socket is polled once per frame on the
// engine's thread. It shows the table in a window, or off-screen when there is no display.

#include <poll.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "bridge/HostBridge.h"
#include "bridge/LogSink.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/InputScript.h"
#include "engine/TextureCache.h"
#include "engine/backend/NullBackend.h"
#include "engine/backend/SdlBackend.h"
#include "host/DesktopHost.h"
#include "host/FrameStats.h"
#include "host/HostOptions.h"
#include "host/ScreenshotSeries.h"
#include "host/SessionRecorder.h"
#include "host/SessionReplay.h"
#include "host/StopSignal.h"
#include "host/services/FeeLevelFile.h"
#include "view/AccessibleTable.h"

namespace fs = std::filesystem;

namespace {

constexpr double OFFSCREEN_SECONDS = 3;
// A wait watches the window's events, the socket and the stop signal at once, for as long as
// nothing else is due. While the connection has no socket yet (its address being looked up) the
// window, or off-screen the connection, is looked at in slices.
constexpr double WINDOW_WAIT_SLICE = 0.01;
constexpr double OFFSCREEN_WAIT_SLICE = 0.1;

bool hasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// Downloaded head pictures outlive the session, in the user's cache folder when there is one.
fs::path headCacheFolder(const fs::path& session) {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return fs::path(xdg) / "pokertable-host" / "heads";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".cache" / "pokertable-host" / "heads";
    return session / "heads";
}

using Clock = std::chrono::steady_clock;

Clock::duration toDuration(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// A wait in seconds as the whole milliseconds poll(2) takes, rounded up.
int milliseconds(double seconds) {
    return static_cast<int>(std::ceil(std::max(seconds, 0.0) * 1000));
}

// Waits until `until`, returning as soon as input, data from the game server or a stop signal is
// there. `window` is the backend when it shows a window.
void waitForWork(engine::Backend& backend, engine::SdlBackend* window, DesktopHost& host,
                 const StopSignal& stop, Clock::time_point until) {
    while (!stop.raised()) {
        const double left = std::chrono::duration<double>(until - Clock::now()).count();
        if (left <= 0) return;
        if (backend.waitEvent(0) || host.wait(0)) return;
        pollfd watched[2] = {{stop.descriptor(), POLLIN, 0}, {-1, 0, 0}};
        const bool watchable = host.pollDescriptor(watched[1].fd, watched[1].events);
        if (window) {
            if (window->waitEventOr(watchable ? left : std::min(left, WINDOW_WAIT_SLICE), watched, 2)) return;
        } else if (watchable) {
            // Off-screen input comes only from the script, whose next step the caller waits for.
            poll(watched, 2, milliseconds(left));
        } else {
            host.wait(std::min(left, OFFSCREEN_WAIT_SLICE));
        }
    }
}

// Runs frames until the table is closed, the window is closed, a stop signal comes, `seconds`
// (when above 0) have passed or, off-screen, the script has ended. Each frame first hands the
// library what the services brought and plays the script's input, then steps the engine, which
// draws only what changed. With a recorder the pictures that are loading are waited for before
// each step, so that they arrive in the same step when the record is replayed, and each step's
// time is recorded. While something moves (or a script plays) the frames come at the
// director's interval; when nothing does, the loop sleeps until input, server data, the next
// timer of the engine or the services, or the next screenshot.
void runFrames(engine::Director* director, engine::Backend& backend, engine::SdlBackend* window,
               DesktopHost& host, const StopSignal& stop, ScreenshotSeries* series, FrameStats* stats,
               double seconds, engine::InputScript* script, bool untilScriptEnds, SessionRecorder* recorder) {
    const auto start = Clock::now();
    auto last = start;
    while (!director->hasEnded() && !stop.raised()) {
        const auto frameStart = Clock::now();
        const double dt = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        host.poll(dt);
        if (script) {
            script->update(static_cast<float>(dt));
            if (!script->error().empty() || (untilScriptEnds && script->isFinished())) break;
        }
        if (recorder) director->getTextureCache()->waitForAsyncLoads();
        const bool drew = director->stepFrame(static_cast<float>(dt));
        if (recorder) recorder->frame(dt);
        if (director->hasEnded()) break;
        if (series) series->frameDrawn(dt);
        if (stats)
            stats->stepped(Clock::now(), drew, host.resourcesLoaded(), director->getDrawnFrames(),
                           director->getTotalFrames());
        const double elapsed = std::chrono::duration<double>(frameStart - start).count();
        if (seconds > 0 && elapsed >= seconds) break;
        double idle = std::min(director->getIdleTime(), host.idleSeconds());
        if (script) idle = std::min(idle, script->secondsToNext());
        if (series) idle = std::min(idle, series->secondsToNext());
        if (stats) idle = std::min(idle, stats->secondsToNext(frameStart));
        if (seconds > 0) idle = std::min(idle, seconds - elapsed);
        const double interval = director->getAnimationInterval();
        std::this_thread::sleep_until(frameStart + toDuration(interval));
        if (idle > interval)
            waitForWork(backend, window, host, stop, frameStart + toDuration(std::min(idle, 3600.0)));
    }
}

// Plays a record as runFrames played it: each frame hands the library the recorded deliveries
// and input, waits for the pictures loading, then steps the engine by the recorded time, paced
// at the recorded clock divided by `speed`. Ends with the record, after `until` recorded seconds
// (when above 0), when the table or the window is closed or at a stop signal.
void runReplay(engine::Director* director, SessionReplay& replay, const StopSignal& stop,
               ScreenshotSeries* series, double speed, double until) {
    const auto start = Clock::now();
    double played = 0;
    double dt = 0;
    while (!director->hasEnded() && !stop.raised() && replay.nextFrame(dt)) {
        director->getTextureCache()->waitForAsyncLoads();
        director->stepFrame(static_cast<float>(dt));
        if (director->hasEnded()) break;
        if (series) series->frameDrawn(dt);
        played += dt;
        if (until > 0 && played >= until) break;
        const auto due = start + toDuration(played / speed);
        pollfd watched{stop.descriptor(), POLLIN, 0};
        while (!stop.raised() && Clock::now() < due)
            poll(&watched, 1, milliseconds(std::chrono::duration<double>(due - Clock::now()).count()));
    }
}

// The world a record tells the library about: the host's answers and the surface size.
SessionRecord::Header headerOf(const HostOptions& options,
                               const std::vector<HostInterface::FeeLevel>& feeLevels, int width, int height) {
    SessionRecord::Header header;
    header.build = PT_BUILD_ID;
    header.width = static_cast<uint32_t>(width);
    header.height = static_cast<uint32_t>(height);
    header.userId = options.userId;
    header.nickName = options.nickName;
    header.tableId = options.tableId;
    header.club = options.club;
    header.voice = options.voice;
    header.language = options.language;
    header.feeLevels = feeLevels;
    return header;
}

// The options and fee levels a replay runs with: the recorded answers and size.
void takeRecordedWorld(const SessionRecord::Header& header, HostOptions& options,
                       std::vector<HostInterface::FeeLevel>& feeLevels) {
    options.userId = header.userId;
    options.nickName = header.nickName;
    options.tableId = header.tableId;
    options.club = header.club;
    options.voice = header.voice;
    options.language = header.language;
    options.width = static_cast<int>(header.width);
    options.height = static_cast<int>(header.height);
    feeLevels = header.feeLevels;
}

}  // namespace

int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), HostOptions::usage(argv[0]).c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(HostOptions::usage(argv[0]).c_str(), stdout);
        return 0;
    }
    std::vector<HostInterface::FeeLevel> feeLevels;
    if (!options.feeLevels.empty() && !FeeLevelFile::load(options.feeLevels, feeLevels, error)) {
        std::fprintf(stderr, "host: %s: %s\n", options.feeLevels.c_str(), error.c_str());
        return 2;
    }
    engine::InputScript script;
    if (!options.script.empty() && !script.load(options.script, error)) {
        std::fprintf(stderr, "host: %s\n", error.c_str());
        return 2;
    }
    LibraryDelivery library;
    std::optional<SessionReplay> replay;
    if (!options.replay.empty()) {
        replay.emplace(library);
        if (!replay->open(options.replay, error)) {
            std::fprintf(stderr, "host: record %s: %s\n", options.replay.c_str(), error.c_str());
            return 2;
        }
        if (replay->header().build != PT_BUILD_ID)
            std::fprintf(stderr, "host: record %s was made by build %s, this is %s; frames may differ\n",
                         options.replay.c_str(), replay->header().build.c_str(), PT_BUILD_ID);
        takeRecordedWorld(replay->header(), options, feeLevels);
    }
    // Ours before SDL's, so that a stop request ends the frames the same way in both modes.
    StopSignal stop;

    const bool window = !options.offscreen && !options.headless && hasDisplay();
    // A window at half the phone's size fits a desktop screen; off-screen draws at full size.
    const int width = options.width ? options.width : (window ? 375 : 750);
    const int height = options.height ? options.height : (window ? 667 : 1334);
    std::unique_ptr<engine::Backend> surface;
    if (options.headless) {
        surface = std::make_unique<engine::NullBackend>(width, height);
    } else {
        auto drawn = std::make_unique<engine::SdlBackend>(engine::SdlBackend::Config{
            window ? engine::SdlBackend::Mode::WINDOW : engine::SdlBackend::Mode::OFFSCREEN, width, height,
            "pokertable", options.gl});
        if (!drawn->ok()) {
            std::fprintf(stderr, "host: cannot open the %s surface\n", window ? "window" : "off-screen");
            return 1;
        }
        surface = std::move(drawn);
    }
    engine::Backend& backend = *surface;
    // The script's shots go with the other screenshots, or beside the script.
    const fs::path shotFolder =
        !options.screenshots.empty() ? fs::path(options.screenshots) : fs::path(options.script).parent_path();
    script.onShot = [&](const std::string& name) {
        std::error_code ignored;
        if (!shotFolder.empty()) fs::create_directories(shotFolder, ignored);
        engine::Director::getInstance()->drawIfChanged();  // the input just played may have changed it
        return backend.savePng((shotFolder / name).string());
    };
    script.onPress = AccessibleTable::pressWords;
    std::optional<ScreenshotSeries> series;
    if (!options.screenshots.empty()) {
        series.emplace(backend, options.screenshots);
        if (!series->open()) return 1;
    }

    // Voice clips live for the session only.
    const fs::path session = fs::temp_directory_path() / ("pokertable-host-" + std::to_string(getpid()));
    HostServices::Config services;
    services.avatarFolder = options.avatars;
    services.cacheFolder = headCacheFolder(session).string();
    services.voiceFolder = (session / "voice").string();
    std::optional<SessionRecorder> recorder;
    if (!options.record.empty()) {
        recorder.emplace(library);
        if (!recorder->open(options.record, headerOf(options, feeLevels, width, height), error)) {
            std::fprintf(stderr, "host: cannot write %s: %s\n", options.record.c_str(), error.c_str());
            return 1;
        }
    }
    DesktopHost host(options, std::move(feeLevels), services);
    if (series) host.setAfterPacket([&] { series->eventArrived(); });
    // The script's wait-log watches the library's log and the host's own.
    if (!options.script.empty()) {
        LogSink::setWatcher([&](const std::string& line) { script.logged(line); });
        host.setLogWatcher([&](const std::string& line) { script.logged(line); });
    }
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (recorder) {
        host.setRecorder(&*recorder);
        dispatcher->setInputFilter(
            [&](const engine::InputEvent& event) { return recorder->input(event), true; });
    }
    if (replay) {
        host.setReplay(&*replay);
        replay->setHeadFolder((session / "replayed-heads").string());
        if (series) replay->afterPacket = [&] { series->eventArrived(); };
        // Only the recorded input reaches the table; the window still closes.
        dispatcher->setInputFilter([&](const engine::InputEvent&) { return replay->injecting(); });
    }

    HostBridge::attach(&host);
    engine::Director* director = engine::Director::getInstance();
    director->setBackend(&backend);
    director->setDamageRegions(!options.fullFrames);
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(
        options.resourceRoot.empty() ? std::string(PT_HOST_RESOURCE_ROOT) : options.resourceRoot);
    std::optional<FrameStats> stats;
    if (options.stats) stats.emplace(Clock::now());
    HostBridge::tarvinInit();

    engine::Application* application = engine::Application::getInstance();
    if (!application || !application->launch()) return 1;
    const bool scripted = !options.script.empty();
    if (replay)
        runReplay(director, *replay, stop, series ? &*series : nullptr, options.replaySpeed, options.until);
    else
        runFrames(director, backend, window ? static_cast<engine::SdlBackend*>(surface.get()) : nullptr, host,
                  stop, series ? &*series : nullptr, stats ? &*stats : nullptr,
                  options.seconds > 0 ? options.seconds : (window || scripted ? 0 : OFFSCREEN_SECONDS),
                  scripted ? &script : nullptr, scripted && !window, recorder ? &*recorder : nullptr);
    if (stats) stats->finished(Clock::now(), director->getDrawnFrames(), director->getTotalFrames());
    std::fprintf(stderr, "host: %llu frames drawn in %llu steps\n",
                 static_cast<unsigned long long>(director->getDrawnFrames()),
                 static_cast<unsigned long long>(director->getTotalFrames()));

    const bool saved = options.screenshot.empty() || backend.savePng(options.screenshot);
    if (!director->hasEnded()) {
        director->end();
        director->stepFrame(0);  // removes the scene with its clean-up
    }
    director->setBackend(nullptr);
    dispatcher->setInputFilter(nullptr);
    HostInterface::setCurrent(nullptr);
    LogSink::setWatcher(nullptr);
    std::error_code ignored;
    fs::remove_all(session, ignored);

    if (recorder) {
        if (!recorder->close(error)) {
            std::fprintf(stderr, "host: cannot write %s: %s\n", options.record.c_str(), error.c_str());
            return 1;
        }
        std::fprintf(stderr, "host: recorded %llu bytes into %s\n",
                     static_cast<unsigned long long>(recorder->size()), options.record.c_str());
    }
    if (replay) {
        if (!replay->error().empty()) {
            std::fprintf(stderr, "host: record %s: %s\n", options.replay.c_str(), replay->error().c_str());
            return 2;
        }
        const std::string divergence = replay->divergence();
        if (!divergence.empty() && !stop.raised()) {
            std::fprintf(stderr, "host: replay differs from the record: %s\n", divergence.c_str());
            return 1;
        }
        std::fprintf(stderr, "host: replay: %llu packets sent as recorded\n",
                     static_cast<unsigned long long>(replay->matchedPackets()));
    }
    if (!script.error().empty()) {
        std::fprintf(stderr, "host: %s: %s\n", options.script.c_str(), script.error().c_str());
        return 1;
    }
    if (series)
        std::fprintf(stderr, "host: wrote %u screenshots to %s\n", series->written(),
                     options.screenshots.c_str());
    if (!saved) {
        std::fprintf(stderr, "host: cannot write %s\n", options.screenshot.c_str());
        return 1;
    }
    if (!options.screenshot.empty()) std::fprintf(stderr, "host: wrote %s\n", options.screenshot.c_str());
    return series && !series->ok() ? 1 : 0;
}
