/*
 * Keeps one controller alive across scene loads and turns its authored list into scheduled
 * notifications when the application loses focus. The first onCreate claims the shared handle,
 * reports a launch from a notification and connects to focus changes; the first frame then asks
 * for the permission and registers the channel. After that, each focus change runs the cancel
 * step, and the emoji helpers build the titles and bodies.
 */
#include "game/notifications/notification_controller.h"

#include "engine/app/application.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/platform/platform.h"
#include "game/analytics/progression_events.h"
#include "game/sdk/zelk.h"

namespace game {

namespace {

engine::Handle<NotificationController> gKept;

// Encodes one code point: the lead byte carries the top bits and each following byte the next six.
// U+2600 becomes the three bytes E2 98 80. The shortest form written is two bytes, so the
// character must be U+0080 or above.
std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
    }
    out += char(0x80 | (c & 0x3F));
    return out;
}

}  // namespace

std::string NotificationController::FromUtf32(NotificationEmoji emoji) {
    switch (emoji) {
        case NotificationEmoji::Watermelon: return utf8(U'\U0001F349');
        case NotificationEmoji::MagicWand: return utf8(U'\U0001FA84');
        case NotificationEmoji::Sun: return utf8(U'\u2600');
        case NotificationEmoji::DroolingFace: return utf8(U'\U0001F924');
        case NotificationEmoji::Candy: return utf8(U'\U0001F36C');
        case NotificationEmoji::Confettie: return utf8(U'\U0001F389');
        case NotificationEmoji::None: break;
    }
    return "NoEmoji";
}

// Both spaces are added even when an emoji list is empty, so "Hi" without emoji becomes " Hi ".
std::string NotificationController::Decorate(const std::vector<NotificationEmoji>& start, const std::string& text,
                                             const std::vector<NotificationEmoji>& end) {
    std::string out;
    for (NotificationEmoji e : start) out += FromUtf32(e);
    out += ' ';
    out += text;
    out += ' ';
    for (NotificationEmoji e : end) out += FromUtf32(e);
    return out;
}

std::string NotificationController::OpenEventName(const std::string& intentData) {
    return "Notification_" + ProgressionEvents::Ins().Verison + ":" + intentData + ":Open";
}

void NotificationController::Calculate() {
    engine::log::info(FromUtf32(NotificationEmoji::Watermelon));
    for (const NotificationData& n : _notifications) n.GetFireTimeInMin();
}

void NotificationController::onCreate() {
    // The start scene opened again brings a second one: the first stays.
    if (NotificationController* kept = gKept.get(); kept && kept != this && !kept->isDestroying()) {
        // Returning here leaves the duplicate without a focus connection, so the list is not
        // scheduled twice and the launch is not reported again.
        world().destroy(gameObject());
        return;
    }
    gKept = this;
    _androidNotifications = gameObject().getComponent<AndroidNotifications>();
    if (const auto& intent = engine::Platform::current().notifications().launchIntent())
        zelk::Zelk::ANALYTICS_CustomEvent(OpenEventName(*intent));
    world().keepAcrossLoads(gameObject());
    if (engine::Application* app = engine::Application::current())
        _focusConnection = app->focusChanged.connect([this](bool focused) { OnApplicationFocus(focused); });
}

void NotificationController::onDestroy() {
    // The focus handler captures this, so it must be disconnected before the component is gone.
    _focusConnection.disconnect();
}

void NotificationController::onFirstFrame() {
    // A duplicate that still gets a first frame before it is destroyed must not ask for the
    // permission a second time.
    if (gKept.get() != this) return;
    if (!_androidNotifications) {
        engine::log::error("NotificationController: no AndroidNotifications on " + gameObject().name());
        return;
    }
    _androidNotifications->RequestAuthorization();
    _androidNotifications->RegisterNotificationChannel();
}

void NotificationController::OnApplicationFocus(bool focused) {
    // Cancelling comes first in both directions. On leaving, it keeps repeated focus losses from
    // piling up copies, and the delays count from the latest loss.
    engine::Platform::current().notifications().cancelAll();
    if (focused || !_androidNotifications) return;
    for (const NotificationData& n : _notifications)
        _androidNotifications->SendNotification(n.eventKey, Decorate(n.titleStartEmoji, n.title, n.titleEndEmoji),
                                                Decorate(n.bodyStartEmoji, n.body, n.bodyEndEmoji),
                                                n.GetFireTimeInMin());
}

}  // namespace game
