/*
 * Picks tasks from a snapshot of entries that stay in place until the next clear; a chosen one is
 * only marked taken. The closest search walks a short list and uses a grid for a long one, and
 * both must give the same answer. The grid is built lazily and stores entry indices, so it
 * outlives selections but not a clear or an add.
 */
#include "game/tasks/free_task_list.h"

#include "game/tasks/ai_task.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Below this many entries a walk of the list is cheaper than building the grid.
constexpr size_t kGridMinEntries = 32;

bool isFinite(engine::Vec3 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

void FreeTaskList::clear() {
    _entries.clear();
    _remaining = 0;
    _grid.built = false;
}

void FreeTaskList::add(AI_Task& task) {
    _entries.push_back(
        Entry{task.transform().position(), task.GetProductId(), task.Priority(), false, &task});
    ++_remaining;
    _grid.built = false;
}

AI_Task* FreeTaskList::takeClosest(ProductId productId, engine::Vec3 from) {
    // A chosen task may have been deleted since the snapshot. take then returns null but still
    // marks the entry, so each pass shrinks _remaining and the search ends.
    while (_remaining > 0) {
        uint32_t index = kNone;
        if (_entries.size() < kGridMinEntries) {
            index = closestByWalk(productId, from);
        } else {
            if (!_grid.built) buildGrid();
            index = _grid.nx == 0 ? closestByWalk(productId, from) : closestByGrid(productId, from);
        }
        if (index == kNone) return nullptr;
        if (AI_Task* task = take(index)) return task;
    }
    return nullptr;
}

AI_Task* FreeTaskList::takePriority(ProductId productId, int ignoreCount) {
    while (_remaining > 0) {
        // The count starts afresh on each pass, since a repeated pass walks the list from the
        // beginning again. With ignoreCount 2 and live tasks A, B, C, D, only C and D compete.
        int skip = ignoreCount;
        int best = kMinPriority;
        uint32_t bestIndex = kNone;
        for (uint32_t i = 0; i < _entries.size(); ++i) {
            Entry& e = _entries[i];
            if (e.taken) continue;
            if (skip > 0) {
                // A task deleted since the rebuild is no longer listed, so it is not counted.
                if (e.task)
                    --skip;
                else
                    take(i);
                continue;
            }
            if (matches(e, productId) && e.priority > best) {
                best = e.priority;
                bestIndex = i;
            }
        }
        if (bestIndex == kNone) return nullptr;
        if (AI_Task* task = take(bestIndex)) return task;
    }
    return nullptr;
}

AI_Task* FreeTaskList::take(uint32_t index) {
    Entry& e = _entries[index];
    e.taken = true;
    --_remaining;
    return e.task.get();
}

uint32_t FreeTaskList::closestByWalk(ProductId productId, engine::Vec3 from) const {
    float best = kMaxDistance;
    uint32_t bestIndex = kNone;
    for (uint32_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        if (!matches(e, productId)) continue;
        float d = glm::distance(from, e.position);
        // The strict comparison keeps the earlier of two equal tasks and refuses one exactly 999
        // away. A NaN distance fails it too.
        if (d < best) {
            best = d;
            bestIndex = i;
        }
    }
    return bestIndex;
}

// Visits cells in square rings around the start's cell until no unvisited cell can hold a
// task nearer than the best found. The lowest index among equal distances wins, which is
// the task the in-order walk keeps.
uint32_t FreeTaskList::closestByGrid(ProductId productId, engine::Vec3 from) const {
    const Grid& g = _grid;
    // Allows for rounding in the cell borders, which grows with the size of the coordinates.
    // Without it a cell holding the nearest task could be skipped by a hair.
    const float slack = g.slack + 1e-5f * (std::abs(from.x) + std::abs(from.z));
    // A start outside the grid is moved to the nearest border cell; distances are still measured
    // from the real point.
    const int cx0 = cellIndex(from.x - g.minX, g.nx);
    const int cz0 = cellIndex(from.z - g.minZ, g.nz);
    float best = kMaxDistance;
    uint32_t bestIndex = kNone;

    auto visit = [&](int x, int z) {
        // The gaps are the horizontal distance from the start to the cell's rectangle, 0 when
        // inside. Height can only add to that, so a cell whose gap exceeds the best distance holds
        // nothing nearer.
        const float x0 = g.minX + float(x) * g.cell, z0 = g.minZ + float(z) * g.cell;
        const float gapX = std::max({0.f, x0 - from.x, from.x - (x0 + g.cell)});
        const float gapZ = std::max({0.f, z0 - from.z, from.z - (z0 + g.cell)});
        const float reach = best + slack;
        if (gapX * gapX + gapZ * gapZ > reach * reach) return;
        const int c = z * g.nx + x;
        for (uint32_t k = g.cellStart[size_t(c)]; k < g.cellStart[size_t(c) + 1]; ++k) {
            const uint32_t i = g.items[k];
            const Entry& e = _entries[i];
            if (!matches(e, productId)) continue;
            const float d = glm::distance(from, e.position);
            // Rings do not follow list order, so ties are settled by index. The kNone test keeps a
            // task exactly 999 away from tying with the initial limit.
            if (d < best || (d == best && bestIndex != kNone && i < bestIndex)) {
                best = d;
                bestIndex = i;
            }
        }
    };

    // The ring that reaches the farthest border: with 5 columns and a start in column 1, three
    // rings are needed to reach column 4.
    const int lastRing = std::max({cx0, g.nx - 1 - cx0, cz0, g.nz - 1 - cz0});
    for (int r = 0; r <= lastRing; ++r) {
        // Every cell of ring r lies at least r - 1 cells away from the start.
        if (r >= 2 && float(r - 1) * g.cell - slack > best) break;
        if (r == 0) {
            visit(cx0, cz0);
            continue;
        }
        for (int x = std::max(0, cx0 - r); x <= std::min(g.nx - 1, cx0 + r); ++x) {
            if (cz0 - r >= 0) visit(x, cz0 - r);
            if (cz0 + r < g.nz) visit(x, cz0 + r);
        }
        // The rows above already covered the corners, so the sides leave them out and no cell is
        // visited twice.
        for (int z = std::max(0, cz0 - r + 1); z <= std::min(g.nz - 1, cz0 + r - 1); ++z) {
            if (cx0 - r >= 0) visit(cx0 - r, z);
            if (cx0 + r < g.nx) visit(cx0 + r, z);
        }
    }
    return bestIndex;
}

int FreeTaskList::cellIndex(float offset, int count) const {
    const float f = offset * _grid.invCell;
    // Written as a negation so that NaN lands in cell 0 as well; converting NaN or an oversized
    // float to int is undefined, hence both tests before the cast.
    if (!(f > 0.f)) return 0;
    if (f >= float(count)) return count - 1;
    return int(f);
}

void FreeTaskList::buildGrid() {
    Grid& g = _grid;
    // Set before the early return, so a list that cannot be gridded is not measured again on every
    // query.
    g.built = true;
    float minX = INFINITY, maxX = -INFINITY, minZ = INFINITY, maxZ = -INFINITY, maxAbs = 0;
    size_t placed = 0;
    for (const Entry& e : _entries) {
        if (!isFinite(e.position)) continue;  // never within reach of any start
        minX = std::min(minX, e.position.x);
        maxX = std::max(maxX, e.position.x);
        minZ = std::min(minZ, e.position.z);
        maxZ = std::max(maxZ, e.position.z);
        maxAbs = std::max({maxAbs, std::abs(e.position.x), std::abs(e.position.z)});
        ++placed;
    }
    const float width = maxX - minX, depth = maxZ - minZ;
    if (placed == 0 || !std::isfinite(width) || !std::isfinite(depth)) {
        g.nx = 0;  // nothing to place, or a spread no float grid spans: walk the list
        return;
    }

    // About two tasks per cell, and never more cells than tasks along one side.
    const float target = float(std::max<size_t>(1, placed / 2));
    // 100 tasks over 100 by 50 units give a target of 50 and a cell of sqrt(5000 / 50) = 10, so 11
    // by 6 cells. For tasks in a line the area is 0 and the second term takes over: 100 / 50 = 2.
    float cell = std::max(std::sqrt(width * depth / target), std::max(width, depth) / target);
    // Tasks all at one point give a zero size, which would make invCell infinite.
    if (!(cell > 0.f) || !std::isfinite(cell)) cell = 1.f;
    g.minX = minX;
    g.minZ = minZ;
    g.cell = cell;
    g.invCell = 1.f / cell;
    g.nx = int(width * g.invCell) + 1;
    g.nz = int(depth * g.invCell) + 1;
    g.slack = 1e-3f * cell + 1e-5f * maxAbs;

    const size_t cells = size_t(g.nx) * size_t(g.nz);
    g.cellStart.assign(cells + 1, 0);
    g.cellOfEntry.resize(_entries.size());
    for (size_t i = 0; i < _entries.size(); ++i) {
        const engine::Vec3 p = _entries[i].position;
        if (!isFinite(p)) {
            g.cellOfEntry[i] = kNone;
            continue;
        }
        const uint32_t c = uint32_t(cellIndex(p.z - minZ, g.nz) * g.nx + cellIndex(p.x - minX, g.nx));
        g.cellOfEntry[i] = c;
        // Counted one slot late so that the running sum yields starts: cells with 2, 0 and 1 tasks
        // count as 0, 2, 0, 1 and sum to 0, 2, 2, 3.
        ++g.cellStart[c + 1];
    }
    for (size_t c = 1; c <= cells; ++c) g.cellStart[c] += g.cellStart[c - 1];
    // Counting sort, stable: cellStart[c] runs forward over cell c, then is shifted back.
    g.items.resize(placed);
    for (size_t i = 0; i < _entries.size(); ++i)
        if (g.cellOfEntry[i] != kNone) g.items[g.cellStart[g.cellOfEntry[i]]++] = uint32_t(i);
    // Placing the items moved each start to its cell's end, 2, 2, 3, 3 in that example; the shift
    // restores 0, 2, 2, 3.
    for (size_t c = cells; c > 0; --c) g.cellStart[c] = g.cellStart[c - 1];
    g.cellStart[0] = 0;
}

}  // namespace game
