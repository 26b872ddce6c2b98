// The desktop host: starts the table library the way the phone app does (the library's entry
// point, the start-up call that hands over the user and the table, then the engine's launch and
// main loop) and shows the table in a window, or off-screen when there is no display.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bridge/HostBridge.h"
#include "bridge/NormalFunction.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scheduler.h"
#include "engine/backend/SdlBackend.h"
#include "host/DesktopHost.h"
#include "host/HostOptions.h"

namespace {

constexpr double OFFSCREEN_SECONDS = 3;

bool hasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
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

    DesktopHost host(options);
    HostBridge::attach(&host);
    engine::Director* director = engine::Director::getInstance();
    director->setBackend(&backend);
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(
        options.resourceRoot.empty() ? std::string(PT_HOST_RESOURCE_ROOT) : options.resourceRoot);
    NormalFunction::shareInstance()->tarvinInit();

    const double seconds = options.seconds > 0 ? options.seconds : (window ? 0 : OFFSCREEN_SECONDS);
    bool saved = true;
    if (seconds > 0) {
        director->getScheduler()->schedule(
            [&](float) {
                if (!options.screenshot.empty()) saved = backend.savePng(options.screenshot);
                director->end();
            },
            &host, 0, 0, static_cast<float>(seconds), false, "host.stop");
    }

    engine::Application* application = engine::Application::getInstance();
    const int code = application ? application->run() : 1;
    director->setBackend(nullptr);
    if (!saved) {
        std::fprintf(stderr, "host: cannot write %s\n", options.screenshot.c_str());
        return 1;
    }
    if (!options.screenshot.empty()) std::fprintf(stderr, "host: wrote %s\n", options.screenshot.c_str());
    return code;
}
