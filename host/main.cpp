// The desktop host: starts the table library the way the phone app does (the library's entry
// point, the start-up call that hands over the user and the table, then the engine's launch)
// and runs the frames itself, so that the game server's socket is polled once per frame on the
// engine's thread. It shows the table in a window, or off-screen when there is no display.

#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "bridge/HostBridge.h"
#include "bridge/NormalFunction.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/InputScript.h"
#include "engine/backend/SdlBackend.h"
#include "host/DesktopHost.h"
#include "host/HostOptions.h"
#include "host/ScreenshotSeries.h"
#include "host/services/FeeLevelFile.h"

namespace fs = std::filesystem;

namespace {

constexpr double OFFSCREEN_SECONDS = 3;

volatile std::sig_atomic_t stopSignal = 0;

void onStopSignal(int) {
    stopSignal = 1;
}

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

// Runs frames at the director's interval until the table is closed, the window is closed, a
// stop signal comes, `seconds` (when above 0) have passed or, off-screen, the script has ended.
// Each frame first hands the library what the services brought and plays the script's input,
// then steps the engine.
void runFrames(engine::Director* director, DesktopHost& host, ScreenshotSeries* series, double seconds,
               engine::InputScript* script, bool untilScriptEnds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    while (!director->hasEnded() && !stopSignal) {
        const auto frameStart = Clock::now();
        const double dt = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        host.poll(dt);
        if (script) {
            script->update(static_cast<float>(dt));
            if (!script->error().empty() || (untilScriptEnds && script->isFinished())) break;
        }
        director->stepFrame(static_cast<float>(dt));
        if (director->hasEnded()) break;
        if (series) series->frameDrawn(dt);
        if (seconds > 0 && std::chrono::duration<double>(frameStart - start).count() >= seconds) break;
        std::this_thread::sleep_until(frameStart +
                                      std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(director->getAnimationInterval())));
    }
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
    // Ours before SDL's, so that a stop request ends the frames the same way in both modes.
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);

    const bool window = !options.offscreen && hasDisplay();
    engine::SdlBackend::Config config;
    config.mode = window ? engine::SdlBackend::Mode::WINDOW : engine::SdlBackend::Mode::OFFSCREEN;
    // A window at half the phone's size fits a desktop screen; off-screen draws at full size.
    config.width = options.width ? options.width : (window ? 375 : 750);
    config.height = options.height ? options.height : (window ? 667 : 1334);
    config.title = "pokertable";
    engine::SdlBackend backend(config);
    if (!backend.ok()) {
        std::fprintf(stderr, "host: cannot open the %s surface\n", window ? "window" : "off-screen");
        return 1;
    }
    // The script's shots go with the other screenshots, or beside the script.
    const fs::path shotFolder =
        !options.screenshots.empty() ? fs::path(options.screenshots) : fs::path(options.script).parent_path();
    script.onShot = [&](const std::string& name) {
        std::error_code ignored;
        if (!shotFolder.empty()) fs::create_directories(shotFolder, ignored);
        return backend.savePng((shotFolder / name).string());
    };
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
    DesktopHost host(options, std::move(feeLevels), services);
    if (series) host.setAfterPacket([&] { series->eventArrived(); });

    HostBridge::attach(&host);
    engine::Director* director = engine::Director::getInstance();
    director->setBackend(&backend);
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(
        options.resourceRoot.empty() ? std::string(PT_HOST_RESOURCE_ROOT) : options.resourceRoot);
    NormalFunction::shareInstance()->tarvinInit();

    engine::Application* application = engine::Application::getInstance();
    if (!application || !application->launch()) return 1;
    const bool scripted = !options.script.empty();
    runFrames(director, host, series ? &*series : nullptr,
              options.seconds > 0 ? options.seconds : (window || scripted ? 0 : OFFSCREEN_SECONDS),
              scripted ? &script : nullptr, scripted && !window);

    const bool saved = options.screenshot.empty() || backend.savePng(options.screenshot);
    if (!director->hasEnded()) {
        director->end();
        director->stepFrame(0);  // removes the scene with its clean-up
    }
    director->setBackend(nullptr);
    HostInterface::setCurrent(nullptr);
    std::error_code ignored;
    fs::remove_all(session, ignored);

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
