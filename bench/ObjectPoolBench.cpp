// Lending and returning pooled objects is on the hot path when many items fly at once;
// these measure one lend/return pair through a pool and through the keyed manager, and the
// priority queue that buildings serve waiting creatures from.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Modules/DesignPatterns/Keys/PriorityQueue.h"
#include "Modules/DesignPatterns/ObjectPools/ObjectPool.h"
#include "Modules/DesignPatterns/ObjectPools/ObjectPoolManager.h"

using namespace Modules::DesignPatterns::ObjectPools;

namespace {

class Chip : public IPoolable {
public:
    void Create() override { active = false; }
    void GetFromPool() override { active = true; }
    void ReturnToPool() override { active = false; }
    bool active = false;
};

void BM_PoolLendAndReturn(benchmark::State& state) {
    ObjectPool<Chip> pool(20, 20, true, [] { return new Chip(); });
    for (auto _ : state) {
        Chip* c = pool.GetObject();
        benchmark::DoNotOptimize(c);
        pool.ReturnObject(c);
    }
}
BENCHMARK(BM_PoolLendAndReturn);

void BM_ManagerLendAndReturn(benchmark::State& state) {
    auto& manager = ObjectPoolManager::Instance();
    const std::string key = "BenchPool";
    manager.CreatePool<Chip>(key, 20, 20, true, [] { return new Chip(); });
    for (auto _ : state) {
        Chip* c = manager.GetObject<Chip>(key, nullptr);
        benchmark::DoNotOptimize(c);
        manager.ReturnObject(key, c);
    }
    manager.DestroyPool<Chip>(key);
}
BENCHMARK(BM_ManagerLendAndReturn);

// A desk queue of guests with the player cutting in, drained and refilled.
void BM_PriorityQueueServe(benchmark::State& state) {
    const int guests = static_cast<int>(state.range(0));
    std::vector<int> ids(static_cast<size_t>(guests));
    for (int i = 0; i < guests; ++i) ids[static_cast<size_t>(i)] = i;
    for (auto _ : state) {
        PriorityQueue<int*> q;
        for (int& id : ids) q.Enqueue(&id, 2);
        q.Enqueue(nullptr, 0);
        while (q.Count() > 0) benchmark::DoNotOptimize(q.Dequeue());
    }
}
BENCHMARK(BM_PriorityQueueServe)->Arg(10)->Arg(100);

}  // namespace
