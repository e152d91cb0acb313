/*
 * Chooses places on a ring by drawing random candidates and dropping those that fall in a clear
 * spot or too close to one already placed. All randomness comes from a counter hashed with the
 * rule's seed, so the same rule and height function give the same list in the same order. The
 * ground height is asked only for candidates that are kept.
 */
#include "survival/world/ScatterPlan.h"

#include "survival/world/ValueNoise.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tamberworks::World {
namespace {

// A counter-based stream of numbers in [0, 1): draw i of a seed is always the same.
struct Draws {
    uint32_t Seed;
    // Goes up by one with each draw, so the order of the calls to Fraction decides which value
    // gets which number.
    int32_t Next = 0;
    float Fraction() {
        return static_cast<float>(HashPoint(Seed, Next++, 0x51ED) >> 8) / static_cast<float>(1u << 24);
    }
};

} // namespace

std::vector<engine::MeshInstance> ScatterInstances(const ScatterRule& rule, const HeightAt& height,
                                                   float lift) {
    const int wanted = std::clamp(rule.Count, 0, 20000);
    // Swapped limits are put in order, so an inner radius of 10 and an outer of 5 give the ring
    // from 5 to 10; a negative inner radius becomes 0.
    const float inner = std::max(0.0f, std::min(rule.InnerRadius, rule.OuterRadius));
    const float outer = std::max(rule.InnerRadius, rule.OuterRadius);
    const float lowScale = std::min(rule.MinScale, rule.MaxScale),
                highScale = std::max(rule.MinScale, rule.MaxScale);
    const float spacing2 = rule.MinSpacing * rule.MinSpacing;
    std::vector<engine::MeshInstance> placed;
    placed.reserve(static_cast<size_t>(wanted));
    Draws draws{rule.Seed};
    // Rejection sampling with a bounded number of tries, so a crowded ring ends.
    const int tries = wanted * 30;
    // Each try takes its four draws before any rejection, so try k always uses draws 4k to 4k + 3.
    // A new clear spot therefore filters the same candidates instead of reshuffling them.
    for (int attempt = 0; attempt < tries && static_cast<int>(placed.size()) < wanted; ++attempt) {
        // Uniform over the ring's area: radius from the square root.
        const float r = std::sqrt(inner * inner + draws.Fraction() * (outer * outer - inner * inner));
        const float angle = draws.Fraction() * 2.0f * std::numbers::pi_v<float>;
        const float yaw = draws.Fraction() * 360.0f;
        const float scale = lowScale + draws.Fraction() * (highScale - lowScale);
        const float x = r * std::cos(angle), z = r * std::sin(angle);
        const bool inSpot =
            std::any_of(rule.ClearSpots.begin(), rule.ClearSpots.end(), [&](const ClearSpot& spot) {
                return (x - spot.X) * (x - spot.X) + (z - spot.Z) * (z - spot.Z) < spot.Radius * spot.Radius;
            });
        if (inSpot) continue;
        // Compares with every instance placed so far, so the cost grows quickly with Count; a
        // spacing of 0 skips the search.
        const bool crowded =
            spacing2 > 0.0f && std::any_of(placed.begin(), placed.end(), [&](const auto& other) {
                const float dx = other.Position.x - x, dz = other.Position.z - z;
                return dx * dx + dz * dz < spacing2;
            });
        if (crowded) continue;
        engine::MeshInstance instance;
        // An empty std::function throws when called, hence the test first.
        instance.Position = {x, (height ? height(x, z) : 0.0f) + lift * scale, z};
        instance.Yaw = yaw;
        instance.Scale = scale;
        placed.push_back(instance);
    }
    return placed;
}

} // namespace Tamberworks::World
