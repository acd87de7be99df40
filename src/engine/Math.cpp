/*
 * Implements the quaternion operations and the text forms of the value types. euler and
 * eulerAngles are inverses up to equivalent angles and must keep the same axis order; slerp relies
 * on lerp for nearly equal rotations.
 */
#include "engine/Math.h"

#include <cstdio>

namespace engine {

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    float hx = xDeg * mathf::Deg2Rad * 0.5f, hy = yDeg * mathf::Deg2Rad * 0.5f,
          hz = zDeg * mathf::Deg2Rad * 0.5f;
    Quat qx{std::sin(hx), 0, 0, std::cos(hx)};
    Quat qy{0, std::sin(hy), 0, std::cos(hy)};
    Quat qz{0, 0, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): y * x * z order.
    float sinx = 2 * (w * x - y * z);
    // Rounding can push the sine slightly past 1, where asin gives NaN.
    sinx = mathf::clamp(sinx, -1.f, 1.f);
    float ex = std::asin(sinx);
    float ey, ez;
    if (std::fabs(sinx) < 0.99999f) {
        ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
        ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
    } else {
        // With x at plus or minus 90 degrees, y and z turn about the same axis, so z is set to 0
        // and y takes up the whole turn.
        ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
        ez = 0;
    }
    auto norm = [](float d) {
        d = std::fmod(d, 360.f);
        // Turns -30 into 330.
        return d < 0 ? d + 360.f : d;
    };
    return {norm(ex * mathf::Rad2Deg), norm(ey * mathf::Rad2Deg), norm(ez * mathf::Rad2Deg)};
}

Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    // Shortcut for q * v * inverse(q), valid for unit quaternions.
    Vec3 t = Vec3::cross(u, v) * 2.f;
    return v + t * w + Vec3::cross(u, t);
}

Quat Quat::lerp(Quat a, Quat b, float t) {
    t = mathf::clamp01(t);
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping b's sign takes the shorter way round.
    float s = d < 0 ? -1.f : 1.f;
    Quat q{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
           a.w + (s * b.w - a.w) * t};
    float m = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return m > 0 ? Quat{q.x / m, q.y / m, q.z / m, q.w / m} : Quat{};
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    t = mathf::clamp01(t);
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Near 1 the angle's sine tends to 0 and the divisions below lose accuracy.
    if (d > 0.9995f) return lerp(a, b, t);
    float th = std::acos(d), s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// Surplus trailing arguments are ignored by snprintf; text beyond 127 characters is cut.
static std::string fmt2(const char* f, float a, float b, float c = 0, float d = 0) {
    char buf[128];
    std::snprintf(buf, sizeof buf, f, a, b, c, d);
    return buf;
}
std::string toText(Vec2 v) {
    return fmt2("(%.2f, %.2f)", v.x, v.y);
}
std::string toText(Vec3 v) {
    return fmt2("(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
}
std::string toText(Color c) {
    return fmt2("RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
}
std::string toText(Rect r) {
    return fmt2("(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", r.x, r.y, r.width, r.height);
}

}  // namespace engine
