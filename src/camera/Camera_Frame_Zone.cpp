/*
 * Narrows a follow camera's vertical limits to the height of this object's collider while the
 * player overlaps it. Entry saves the camera's limits and sets working ones wide enough for the
 * present view; each frame then draws these toward the zone and passes them to the camera. When
 * the last player collider leaves, or the component is disabled, the saved limits return.
 */
#include "camera/Camera_Frame_Zone.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/MapBounds.h"

namespace booster {

void Camera_Frame_Zone::describe(TypeBuilder<Camera_Frame_Zone>& t) {
    t.field("followCamera", &Camera_Frame_Zone::followCamera)
        .field("easeSeconds", &Camera_Frame_Zone::easeSeconds)
        .mayLookUp("CM_Camera", "FollowCamera");
}

void Camera_Frame_Zone::onStart() {
    if (!followCamera.get()) followCamera = engine().findComponent<FollowCamera>("CM_Camera");
}

void Camera_Frame_Zone::onTriggerEnter(Collider& other) {
    // A player may have several colliders, so they are counted and only the first to enter starts
    // the framing; saving again on the second would store the zone's limits as the camera's own.
    if (!other.object().compareTag("Player") || playerColliders_++ > 0) return;
    FollowCamera* follow = followCamera.get();
    const Collider* zone = get<Collider>();
    if (!follow || !zone) return;
    savedMin_ = follow->boundsMin;
    savedMax_ = follow->boundsMax;
    // Start the limits where the view is now, so taking them in moves the view smoothly.
    bottom_ = zone->bounds().min().y;
    top_ = zone->bounds().max().y;
    if (const Camera* view = follow->drivenCamera()) {
        const float y = follow->object().position().y, h = view->orthographicSize;
        // Limits only widen here: a zone from 8 to 12 and a view centred on 10 with half-height 5
        // start at 5 and 15.
        bottom_ = std::min(bottom_, y - h);
        top_ = std::max(top_, y + h);
    }
    framing_ = true;
    apply(*follow);
    engine().noteActivity("Camera_Frame_Zone", "frame", follow->object());
}

void Camera_Frame_Zone::onFrame() {
    FollowCamera* follow = followCamera.get();
    const Collider* zone = get<Collider>();
    if (!framing_ || !follow || !zone) return;
    // The exponential makes easing independent of frame rate: with easeSeconds 0.3, three frames
    // of 0.1 s leave about 37% of the gap, as one of 0.3 s does. Zero or less snaps to the zone at
    // once.
    const float k = easeSeconds > 0 ? std::exp(-engine().time().deltaTime / easeSeconds) : 0.0f;
    const float lo = zone->bounds().min().y, hi = zone->bounds().max().y;
    bottom_ = lo + (bottom_ - lo) * k;
    top_ = hi + (top_ - hi) * k;
    apply(*follow);
}

void Camera_Frame_Zone::apply(FollowCamera& follow) const {
    // Sideways the view keeps the camera's own limits, else the map's: any limit set by hand
    // turns the map's off, so they are copied in.
    Vec2 lo{0, bottom_}, hi{0, top_};
    // An empty range means no limit. If the camera had only vertical limits, both x values stay 0
    // and the map's are not used.
    if (savedMax_.x > savedMin_.x) {
        lo.x = savedMin_.x;
        hi.x = savedMax_.x;
    } else if (!(savedMax_.y > savedMin_.y)) {
        if (const MapBounds* map = mapBoundsOf(engine())) {
            lo.x = map->min.x;
            hi.x = map->max.x;
        }
    }
    follow.setBounds(lo, hi);
}

void Camera_Frame_Zone::release() {
    // Without this check, a zone that never began framing would overwrite the camera's limits with
    // its unset saved ones.
    if (!framing_) return;
    framing_ = false;
    if (FollowCamera* follow = followCamera.get()) follow->setBounds(savedMin_, savedMax_);
}

void Camera_Frame_Zone::onTriggerExit(Collider& other) {
    // The zero test keeps an exit that arrives after onDisable has reset the count from driving it
    // negative.
    if (!other.object().compareTag("Player") || playerColliders_ == 0 || --playerColliders_ > 0) return;
    release();
}

void Camera_Frame_Zone::onDisable() {
    playerColliders_ = 0;
    release();
}

}  // namespace booster
