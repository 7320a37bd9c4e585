/*
 * Ties the names used in scene data to the members of the notification structs and components.
 * Structs are registered ahead of the types that contain them: TimeData before NotificationData,
 * and both before the controller that holds the list. The strings are the contract with the data,
 * so a changed string needs the same change there.
 */
#include "game/notifications/notification_types.h"

#include "engine/assets/enum_names.h"
#include "engine/assets/field_list.h"
#include "engine/component_registry/component_registry.h"
#include "game/notifications/notification_controller.h"

namespace game {

void registerNotificationTypes() {
    engine::registerStruct<TimeData>("TimeData").field("hour", &TimeData::hour).field("min", &TimeData::min);
    // Both timing values are bound, whichever one applies: _fireAtSpecificTime selects _fireTime
    // when set and _fireTimeInMin otherwise.
    engine::registerStruct<NotificationData>("NotificationData")
        .field("eventKey", &NotificationData::eventKey)
        .field("titleStartEmoji", &NotificationData::titleStartEmoji)
        .field("titleEndEmoji", &NotificationData::titleEndEmoji)
        .field("title", &NotificationData::title)
        .field("bodyStartEmoji", &NotificationData::bodyStartEmoji)
        .field("bodyEndEmoji", &NotificationData::bodyEndEmoji)
        .field("body", &NotificationData::body)
        .field("_fireAtSpecificTime", &NotificationData::_fireAtSpecificTime)
        .field("_fireTimeInMin", &NotificationData::_fireTimeInMin)
        .field("_fireTime", &NotificationData::_fireTime);
    engine::registerStruct<NotificationChannelData>("NotificationChannelData")
        .field("id", &NotificationChannelData::id)
        .field("name", &NotificationChannelData::name)
        .field("importance", &NotificationChannelData::importance)
        .field("description", &NotificationChannelData::description);
    engine::registerComponent<AndroidNotifications>("AndroidNotifications")
        .field("_channelData", &AndroidNotifications::_channelData);
    engine::registerComponent<IOSNotifications>("IOSNotifications");
    // Only the list is authored. The _androidNotifications handle is not bound because onCreate
    // finds that component on the controller's own object.
    engine::registerComponent<NotificationController>("NotificationController")
        .field("_notifications", &NotificationController::_notifications);
}

}  // namespace game
