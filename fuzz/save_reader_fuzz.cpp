// The save reader on any bytes: the file check, then every table of the game read as its own
// loading reads it. Whatever it reads, what the game would write back must read again unchanged,
// with no damage and nothing left to clamp.

#include "save_table_list.h"

#include "engine/log/log.h"
#include "engine/storage/json_file.h"

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::LogCapture quiet;  // the reader logs every problem; a run of millions need not print them
    quiet.clear();
    engine::JsonFileRead file = engine::parseJsonObjectText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (file.state != engine::JsonFileState::Good) return 0;
    for (auto& [key, value] : file.object.items()) {
        const SaveTableReader* reader = saveTableReader(key);
        if (!reader) continue;
        StoredTableCheck first = reader->check(value);
        StoredTableCheck again = reader->check(first.readable);
        if (!again.damage.empty() || !again.clamped.empty() || again.readable != first.readable ||
            again.rows != first.rows) {
            std::fprintf(stderr, "table %s does not read back as written: %s\n", key.c_str(),
                         !again.damage.empty() ? again.damage.front().c_str()
                         : !again.clamped.empty() ? again.clamped.front().c_str()
                                                  : "the rows differ");
            std::abort();
        }
    }
    return 0;
}
