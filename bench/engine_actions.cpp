// The action manager's cost per call beside the number of other targets running actions: a chip
// starting its flight and another one landing (its actions stopped as it leaves the table), with
// 10 to 10 000 other nodes in flight. The floor is the cost with 10; the cost must stay flat.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/ActionManager.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/Node.h"

namespace {

using namespace engine;

void BM_StartAndStopAmongOthers(benchmark::State& state) {
    ActionManager manager;
    std::vector<Node*> others;
    for (int64_t i = 0; i < state.range(0); ++i) {
        Node* node = Node::create();
        node->retain();
        manager.addAction(DelayTime::create(60), node, false);
        others.push_back(node);
    }
    Node* chip = Node::create();
    chip->retain();
    for (auto _ : state) {
        manager.addAction(DelayTime::create(1), chip, false);
        manager.removeAllActionsFromTarget(chip);
    }
    manager.removeAllActions();
    chip->release();
    for (Node* node : others) node->release();
}
BENCHMARK(BM_StartAndStopAmongOthers)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
