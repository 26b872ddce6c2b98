/*
 * Keeps track of the most recently constructed application and takes it through launch into the
 * main loop.
 */
#include "engine/Application.h"

#include "engine/Director.h"

namespace engine {

namespace {
Application* current = nullptr;
}  // namespace

Application::Application() {
    current = this;
}

Application::~Application() {
    // An older application destroyed later must not unregister its successor.
    if (current == this) current = nullptr;
}

Application* Application::getInstance() {
    return current;
}

void Application::initRenderAttributes(RenderAttributes&) {}

bool Application::launch() {
    View* view = Director::getInstance()->getView();
    RenderAttributes attributes = view->getRenderAttributes();
    // Starts from the view's current values, so the empty default keeps them.
    initRenderAttributes(attributes);
    view->setRenderAttributes(attributes);
    return applicationDidFinishLaunching();
}

int Application::run() {
    if (!launch()) return 1;
    Director::getInstance()->mainLoop();
    return 0;
}

}  // namespace engine
