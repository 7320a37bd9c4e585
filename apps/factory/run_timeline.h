#pragma once
// The run's timeline: one CSV line a game minute of the level, with the cash and diamonds held,
// the rooms open, the sum of the open rooms' levels, the cash the rooms' sales brought in since
// the line before (income per minute) and the sum of the open rooms' upgrade steps. `factory play --timeline FILE` writes it;
// the simulator reads it (each line is flushed, so a running game's progress can be followed).

#include "engine/object/world.h"

#include <cstdio>
#include <filesystem>
#include <string>

class RunTimeline {
public:
    static constexpr const char* kHeader = "game_minute,cash,diamonds,rooms_open,levels,income_per_minute,upgrades";

    // False (with `error` set) when the file cannot be written.
    bool open(const std::filesystem::path& file, std::string& error);
    ~RunTimeline();

    // Called once a frame, after the updates; writes a line when a game minute has begun.
    void sample(engine::World& world);

private:
    std::FILE* _file = nullptr;
    long _nextMinute = 0;
    double _soldBefore = 0;  // the sales' cash at the line before
};
