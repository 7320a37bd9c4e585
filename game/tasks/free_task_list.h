#pragma once
// One frame's free tasks of one kind on a task board, in registration order, and the two
// selections workers make on it. A selection takes its task off the list, so no other worker
// gets it in the same frame.
//
// The list is a snapshot: position, product and priority of each task are read when the task
// is added (at the board's rebuild), and a task that has been deleted since is passed over.
// Closest selection on a long list goes through a grid over the x-z plane, built on the first
// such query after a rebuild; it returns exactly what a walk of the whole list in order would.
// After warm-up neither rebuilding nor querying allocates.

#include "engine/math/math.h"
#include "engine/object/handle.h"
#include "game/ids/product_id.h"

#include <cstdint>
#include <vector>

namespace game {

class AI_Task;

class FreeTaskList {
public:
    // Selections never choose a task this far away or farther (world units)...
    static constexpr float kMaxDistance = 999.f;
    // ...nor one of this priority or lower.
    static constexpr int kMinPriority = -999;

    void clear();
    void add(AI_Task& task);
    bool empty() const { return _remaining == 0; }
    size_t size() const { return _remaining; }

    // The nearest task to `from` (straight line to the task's own position); with a product
    // other than All, only tasks of that product. Equal distances keep the earlier task.
    AI_Task* takeClosest(ProductId productId, engine::Vec3 from);
    // The task of highest priority after passing over the first `ignoreCount` listed tasks,
    // whatever their product. Equal priorities keep the earlier task.
    AI_Task* takePriority(ProductId productId, int ignoreCount);

private:
    static constexpr uint32_t kNone = UINT32_MAX;

    struct Entry {
        engine::Vec3 position;
        ProductId productId;
        int priority;
        bool taken;
        engine::Handle<AI_Task> task;
    };

    struct Grid {
        bool built = false;
        float minX = 0, minZ = 0, cell = 1, invCell = 1, slack = 0;
        int nx = 1, nz = 1;
        std::vector<uint32_t> cellStart;  // entries of cell c: items[cellStart[c] .. cellStart[c + 1])
        std::vector<uint32_t> items;      // entry indices by cell, in list order within a cell
        std::vector<uint32_t> cellOfEntry;
    };

    bool matches(const Entry& e, ProductId productId) const {
        return !e.taken && (productId == ProductId::All || e.productId == productId);
    }
    uint32_t closestByWalk(ProductId productId, engine::Vec3 from) const;
    uint32_t closestByGrid(ProductId productId, engine::Vec3 from) const;
    void buildGrid();
    int cellIndex(float offset, int count) const;
    AI_Task* take(uint32_t index);

    std::vector<Entry> _entries;
    size_t _remaining = 0;
    Grid _grid;
};

}  // namespace game
