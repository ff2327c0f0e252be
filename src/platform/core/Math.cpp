/*
 * Evaluates keyed curves; the keys must be in ascending order of time, because the segment around
 * t is found by binary search.
 */
#include "platform/core/Math.h"

namespace booster {

float AnimationCurve::evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto hi =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const CurveKey& k) { return v < k.time; });
    const CurveKey& b = *hi;
    const CurveKey& a = *(hi - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float u = (t - a.time) / span;
    float u2 = u * u, u3 = u2 * u;
    // Tangents are slopes per unit of time, so they are multiplied by span to suit u, which runs
    // from 0 to 1.
    float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace booster
