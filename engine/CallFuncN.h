#pragma once

#include <functional>

#include "engine/ActionInstant.h"

namespace engine {

/// Calls a function with the node when reached.
class CallFuncN : public ActionInstant {
public:
    /// Calls `function(node)`, autoreleased.
    static CallFuncN* create(std::function<void(Node*)> function);

protected:
    void execute() override;

private:
    explicit CallFuncN(std::function<void(Node*)> function) : function_(std::move(function)) {}
    std::function<void(Node*)> function_;
};

}  // namespace engine
