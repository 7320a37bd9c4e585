/*
 * Keeps a schedule of notifications in memory, mirrors it to a JSON file and shows entries as
 * their time comes. The constructor loads the file and moves entries already due to the missed
 * list. After that, update() must be called regularly: it takes due entries off the schedule,
 * shows them in time order and collects finished show commands. Changes to permission, channels or
 * schedule are followed by save(), which rewrites the whole file.
 */
#include "engine/platform/file_notifications.h"

#include "engine/log/log.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

// POSIX leaves this declaration to the program. The show command is given this environment, where
// it finds the session bus.
extern char** environ;

namespace engine {

namespace {

using Json = nlohmann::json;

int64_t toSeconds(WallClock::TimePoint at) {
    // Fractions of a second are cut off, so a time read back from the file can be up to a second
    // earlier than the one scheduled.
    return std::chrono::duration_cast<std::chrono::seconds>(at.time_since_epoch()).count();
}

std::string localText(WallClock::TimePoint at) {
    std::time_t t = std::time_t(toSeconds(at));
    std::tm local{};
    localtime_r(&t, &local);
    // The format gives 19 characters for a four-digit year, which fits with its ending zero.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// fire_time_local is there for people reading the file. Loading uses fire_time alone, so editing
// the local text changes nothing.
Json toJson(const LocalNotification& n) {
    return {{"channel", n.channelId},      {"title", n.title},
            {"text", n.text},              {"small_icon", n.smallIcon},
            {"large_icon", n.largeIcon},   {"fire_time", toSeconds(n.fireTime)},
            {"fire_time_local", localText(n.fireTime)}, {"intent_data", n.intentData}};
}

// A missing key takes the default given here, but a value of the wrong type throws, which load()
// catches.
LocalNotification notificationOf(const Json& j) {
    LocalNotification n;
    n.channelId = j.value("channel", "");
    n.title = j.value("title", "");
    n.text = j.value("text", "");
    n.smallIcon = j.value("small_icon", "");
    n.largeIcon = j.value("large_icon", "");
    n.fireTime = WallClock::TimePoint(std::chrono::seconds(j.value("fire_time", int64_t(0))));
    n.intentData = j.value("intent_data", "");
    return n;
}

}  // namespace

FileNotifications::FileNotifications(std::filesystem::path folder, Options options)
    : _file(std::move(folder) / "notifications.json"), _options(std::move(options)) {
    load();
    auto now = WallClock::now();
    // Entries still to come go first and both groups keep their order. With now at 100, times 150,
    // 90, 120 become 150, 120 and then 90, with `due` at the 90.
    auto due = std::stable_partition(_scheduled.begin(), _scheduled.end(),
                                     [now](const LocalNotification& n) { return n.fireTime > now; });
    if (due == _scheduled.end()) return;
    for (auto it = due; it != _scheduled.end(); ++it) {
        log::info("Notification fell due while the game was closed: \"" + it->title + "\" at " +
                  localText(it->fireTime));
        _missed.push_back(*it);
    }
    _scheduled.erase(due, _scheduled.end());
    save();
}

// Collects the commands that have already ended and does not wait for those still running.
FileNotifications::~FileNotifications() { reapShowCommands(); }

std::filesystem::path FileNotifications::findShowCommand() {
    // notify-send talks to the desktop's notification service over the session bus.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Either an address in the environment or a bus socket in the runtime folder counts as a
    // session bus.
    bool haveBus = (bus && *bus) || (runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus"));
    if (!haveBus) return {};
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty()) continue;
        std::filesystem::path candidate = std::filesystem::path(folder) / "notify-send";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

void FileNotifications::registerChannel(const NotificationChannel& channel) {
    // Registering an id again replaces the old channel, so ids added this way stay unique. The new
    // one goes to the end.
    std::erase_if(_channels, [&](const NotificationChannel& c) { return c.id == channel.id; });
    _channels.push_back(channel);
    save();
}

void FileNotifications::schedule(const LocalNotification& notification) {
    // Entries are not compared, so scheduling the same one twice shows it twice. One whose time
    // has already passed is shown at the next update().
    _scheduled.push_back(notification);
    save();
}

void FileNotifications::cancelAll() {
    _scheduled.clear();
    save();
}

bool FileNotifications::askPermission() {
    // A permission once granted stays granted, whatever the option says later.
    _granted = _granted || _options.grantOnRequest;
    save();
    return _granted;
}

void FileNotifications::update() {
    LocalNotifications::update();
    reapShowCommands();
    auto now = WallClock::now();
    std::vector<LocalNotification> due;
    // Due entries are copied out before they are erased, all against the same `now`.
    std::erase_if(_scheduled, [&](const LocalNotification& n) {
        if (n.fireTime > now) return false;
        due.push_back(n);
        return true;
    });
    if (due.empty()) return;
    // The schedule is in the order of the calls, not by time. Entries with equal times keep that
    // order.
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
    for (const LocalNotification& n : due) show(n);
    save();
}

void FileNotifications::show(const LocalNotification& n) {
    _shown.push_back(n);
    log::info("Notification shown: \"" + n.title + "\" \"" + n.text + "\"");
    if (_options.showCommand.empty()) return;
    // Arguments go to the program as they are, never through a shell.
    std::string program = _options.showCommand.string();
    // The "--" ends the options, so a title that begins with a dash is still taken as text.
    std::vector<std::string> args = {program, "--app-name=Candy Factory", "--", n.title, n.text};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay alive and unchanged until the spawn
    // call returns. The list has to end with a null pointer.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // The command's output is discarded so that it does not mix with the game's own.
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawn returns without waiting for the program to finish, so the pid is kept for
    // reapShowCommands().
    if (posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ) == 0) _running.push_back(pid);
    else log::warning("Could not run " + program + " to show a notification");
    posix_spawn_file_actions_destroy(&quiet);
}

// Ended children stay in the process table until waited for. WNOHANG gives 0 for one still
// running, which stays in the list. A finished pid or an error (-1) removes it. A failed exit is
// logged once per object, not for each notification.
void FileNotifications::reapShowCommands() {
    std::erase_if(_running, [this](pid_t pid) {
        int status = 0;
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0) && !_showFailed) {
            _showFailed = true;
            log::warning(_options.showCommand.string() + " could not show a notification");
        }
        return done != 0;
    });
}

void FileNotifications::load() {
    if (!std::filesystem::exists(_file)) return;
    std::ifstream in(_file);
    Json j = Json::parse(in, nullptr, false);
    if (!j.is_object()) {
        log::warning("The notification schedule " + _file.string() + " is damaged; it starts empty");
        return;
    }
    try {
        _granted = j.value("permission_granted", false);
        for (const Json& c : j.value("channels", Json::array()))
            _channels.push_back({c.value("id", ""), c.value("name", ""), c.value("description", ""),
                                 c.value("importance", 3)});
        for (const Json& n : j.value("scheduled", Json::array())) _scheduled.push_back(notificationOf(n));
    } catch (const Json::exception& e) {
        // Entries before the bad one may already be in the lists, so everything read is dropped
        // together, the permission included.
        log::warning("The notification schedule " + _file.string() + " has a bad entry (" + e.what() +
                     "); it starts empty");
        _granted = false;
        _channels.clear();
        _scheduled.clear();
    }
}

void FileNotifications::save() const {
    Json channels = Json::array();
    for (const NotificationChannel& c : _channels)
        channels.push_back({{"id", c.id}, {"name", c.name}, {"description", c.description},
                            {"importance", c.importance}});
    Json scheduled = Json::array();
    for (const LocalNotification& n : _scheduled) scheduled.push_back(toJson(n));
    Json j = {{"permission_granted", _granted}, {"channels", channels}, {"scheduled", scheduled}};
    std::error_code error;
    std::filesystem::create_directories(_file.parent_path(), error);
    // The text goes to a neighbouring file which then replaces the real one by rename. A reader
    // finds the old schedule or the new one, not a half-written mix.
    std::filesystem::path temp = _file;
    temp += ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream out(temp, std::ios::trunc);
        out << j.dump(2) << '\n';
        if (!out) {
            log::warning("Could not write the notification schedule " + _file.string());
            // Returning here leaves the previous schedule file in place.
            return;
        }
    }
    std::filesystem::rename(temp, _file, error);
    if (error) log::warning("Could not write the notification schedule " + _file.string());
}

}  // namespace engine
