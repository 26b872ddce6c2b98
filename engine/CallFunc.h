#pragma once

#include <functional>

#include "engine/ActionInstant.h"

namespace engine {

/// Calls a function when reached.
class CallFunc : public ActionInstant {
public:
    /// Calls `function()`, autoreleased.
    static CallFunc* create(std::function<void()> function);

protected:
    void execute() override;

private:
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
    std::function<void()> function_;
};

}  // namespace engine
