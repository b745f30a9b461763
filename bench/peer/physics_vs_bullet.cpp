// Our physics world against Debian's Bullet on the same trigger scene (TriggerLayout): 150
// and 1,000 static trigger boxes, one sphere flying through a row of them. The two run in
// turns (which goes first alternates), each round a fixed number of steps; it prints the
// median step time of each and their ratio, ours / Bullet (the goal: at most 0.5). Both
// must count the same trigger entries and exits, or it fails.
//
//   build/release/velmora_physics_peer_bench [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "peer/BulletTriggerScene.h"
#include "peer/OurTriggerScene.h"

namespace {

using velmora::bench::BulletTriggerScene;
using velmora::bench::OurTriggerScene;
using velmora::bench::TriggerCounts;

constexpr int kStepsPerRound = 2000;

// Microseconds per step over one round.
template <class Scene>
double timeRound(Scene& scene) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kStepsPerRound; ++i) scene.step();
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / kStepsPerRound;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool compare(int boxes, int rounds) {
    OurTriggerScene ours(boxes);
    BulletTriggerScene bullet(boxes);
    timeRound(ours);  // warm both up
    timeRound(bullet);
    std::vector<double> ourTimes;
    std::vector<double> bulletTimes;
    for (int r = 0; r < rounds; ++r) {
        if (r % 2 == 0) {
            ourTimes.push_back(timeRound(ours));
            bulletTimes.push_back(timeRound(bullet));
        } else {
            bulletTimes.push_back(timeRound(bullet));
            ourTimes.push_back(timeRound(ours));
        }
    }
    const TriggerCounts a = ours.counts();
    const TriggerCounts b = bullet.counts();
    const double mo = median(ourTimes);
    const double mb = median(bulletTimes);
    std::printf(
        "%5d boxes: ours %.3f us/step, Bullet %.3f us/step, ratio %.2f"
        "  (entries %llu/%llu, exits %llu/%llu, %d rounds of %d steps)\n",
        boxes, mo, mb, mo / mb, static_cast<unsigned long long>(a.entries),
        static_cast<unsigned long long>(b.entries), static_cast<unsigned long long>(a.exits),
        static_cast<unsigned long long>(b.exits), rounds, kStepsPerRound);
    if (!(a == b) || a.entries == 0) {
        std::fprintf(stderr, "physics_vs_bullet: the worlds counted different trigger events\n");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    bool ok = true;
    for (int boxes : {150, 1000}) ok = compare(boxes, rounds) && ok;
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
