#pragma once

#include "engine/View.h"

namespace engine {

/// The application the engine runs: one instance, created by the program's entry point. The
/// engine calls it at launch and when the app goes to the background or comes back.
class Application {
public:
    /// Registers this object as the application.
    Application();
    virtual ~Application();

    /// The application, or nullptr before one exists.
    static Application* getInstance();

    /// Asked before the view is made: the bit depths for the drawing surface.
    virtual void initRenderAttributes(RenderAttributes& attributes);
    /// The engine is ready: set up the view and run the first scene. Answers false to quit.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The app went to the background.
    virtual void applicationDidEnterBackground() = 0;
    /// The app came back to the foreground.
    virtual void applicationWillEnterForeground() = 0;

    /// Asks for the render attributes, launches and runs the director's main loop; answers the
    /// process exit code.
    int run();
    /// Asks for the render attributes and launches, without a loop (tests and hosts step frames).
    bool launch();
};

}  // namespace engine
