#pragma once
// How components receive animation events. An animator delivers each event of its clips to
// every component of its object that derives from AnimationEventReceiver; a relay component
// (one that forwards to its machine, say) is just a receiver that passes the call on.
//
//   class Fader : public Component, public AnimationEventReceiver {
//       bool onAnimationEvent(std::string_view name, std::string_view arg) override {
//           static const AnimationEventTable<Fader> table{{"ANM_FadeInEnd", &Fader::ANM_FadeInEnd},
//                                                        {"ANM_Trigger", &Fader::ANM_Trigger}};
//           return table.call(*this, name, arg);
//       }
//       void ANM_FadeInEnd();
//       void ANM_Trigger(std::string_view key);
//   };

#include <initializer_list>
#include <string_view>
#include <vector>

namespace engine {

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    // Returns true when this receiver has a handler of that name (and ran it).
    virtual bool onAnimationEvent(std::string_view name, std::string_view argument) = 0;
};

// A table of named handlers of a component type: with no argument or with the event's string.
template <class C>
class AnimationEventTable {
public:
    struct Entry {
        Entry(std::string_view n, void (C::*f)()) : name(n), plain(f) {}
        Entry(std::string_view n, void (C::*f)(std::string_view)) : name(n), withArgument(f) {}
        std::string_view name;
        void (C::*plain)() = nullptr;
        void (C::*withArgument)(std::string_view) = nullptr;
    };

    AnimationEventTable(std::initializer_list<Entry> entries) : _entries(entries) {}

    bool call(C& self, std::string_view name, std::string_view argument) const {
        for (const Entry& e : _entries) {
            if (e.name != name) continue;
            if (e.plain)
                (self.*e.plain)();
            else
                (self.*e.withArgument)(argument);
            return true;
        }
        return false;
    }

private:
    std::vector<Entry> _entries;
};

}  // namespace engine
