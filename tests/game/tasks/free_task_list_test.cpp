/*
 * Checks FreeTaskList against a plain linear search that serves as the reference. Both are filled
 * with the same tasks in the same order and asked the same questions, and each answer removes the
 * task from both, so they must agree on every step for the next comparison to mean anything. A
 * second test reuses one list through repeated clearing and refilling.
 */
#include "game/tasks/free_task_list.h"
#include "tests/game/ai/ai_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>

using namespace game;
using namespace game::testing;
using engine::Vec3;

namespace {

// The selection as written: one walk over the list in order, strict comparison from 999.
struct InOrderWalk {
    struct Item {
        AI_Task* task;
        Vec3 position;
        ProductId product;
    };
    std::vector<Item> items;

    AI_Task* takeClosest(ProductId productId, Vec3 from) {
        // Together with the strict comparison below, this start value means that a task 999 or
        // more away is never found, that the earlier of two equal distances wins, and that a NaN
        // distance is passed over because comparing it is false.
        float best = 999;
        int found = -1;
        for (int i = 0; i < int(items.size()); ++i) {
            if (productId != ProductId::All && items[size_t(i)].product != productId) continue;
            float d = glm::distance(from, items[size_t(i)].position);
            if (d < best) {
                best = d;
                found = i;
            }
        }
        if (found < 0) return nullptr;
        AI_Task* task = items[size_t(found)].task;
        // Erasing keeps the remaining order, which later ties depend on; swapping with the last
        // item would change who wins.
        items.erase(items.begin() + found);
        return task;
    }
};

struct Layout {
    std::string name;
    int count;
    std::function<Vec3(std::mt19937&, int)> place;
};

TEST(FreeTaskList, LongListsGiveExactlyWhatTheInOrderWalkGives) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Layout layouts[] = {
        {"scattered floor", 400,
         [](std::mt19937& g, int) {
             std::uniform_real_distribution<float> u(-30, 30);
             return Vec3(u(g), 0, u(g));
         }},
        {"lattice with many equal distances", 300,
         [](std::mt19937& g, int) {
             std::uniform_int_distribution<int> u(-4, 4);
             return Vec3(float(u(g)), 0, float(u(g)));
         }},
        {"one row along x", 200, [](std::mt19937&, int i) { return Vec3(float(i) * 0.5f, 0, 0); }},
        {"all on one point", 64, [](std::mt19937&, int) { return Vec3(3, 1, 3); }},
        {"heights and far outliers", 200,
         [nan](std::mt19937& g, int i) {
             std::uniform_real_distribution<float> u(-20, 20);
             // The outliers cover positions that are out of reach, not a number, and close to the
             // limit: z = 990 is 930 away from a query at z = 60 but 1050 away from one at z =
             // -60.
             if (i % 50 == 7) return Vec3(1e6f, 0, 0);
             if (i % 50 == 13) return Vec3(nan, 0, 0);
             if (i % 50 == 29) return Vec3(0, 0, 990);
             return Vec3(u(g), u(g), u(g));
         }},
    };
    const ProductId products[] = {ProductId::All, ProductId::Fruit, ProductId::Candy, ProductId::StrawBale};

    for (const Layout& layout : layouts) {
        AiRoom r;
        std::mt19937 gen(1234);
        FreeTaskList list;
        InOrderWalk walk;
        // Skips index 0, so no task deals in All, while the queries further down draw from 0 to 3
        // and do ask for it.
        std::uniform_int_distribution<int> productOf(1, 3);
        for (int i = 0; i < layout.count; ++i) {
            ProductId product = products[productOf(gen)];
            PullTask& task = r.addTask(layout.place(gen, i), product);
            list.add(task);
            // Takes the position from the task, since calling place again would draw new random
            // numbers.
            walk.items.push_back({&task, task.transform().position(), product});
        }
        std::uniform_real_distribution<float> start(-60, 60);
        std::uniform_int_distribution<int> askFor(0, 3);
        // Each hit removes a task, so asking 20 times more than there are tasks guarantees at
        // least 20 empty answers.
        for (int q = 0; q < layout.count + 20; ++q) {
            Vec3 from(start(gen), 0, start(gen));
            // From here every task in these layouts is more than 999 away, so both sides must
            // return null and keep their items.
            if (q % 17 == 0) from = Vec3(1000, 0, -1000);  // outside the tasks' area
            ProductId asked = products[askFor(gen)];
            AI_Task* expected = walk.takeClosest(asked, from);
            ASSERT_EQ(list.takeClosest(asked, from), expected) << layout.name << ", query " << q;
        }
    }
}

TEST(FreeTaskList, AClearedAndRefilledListOffersEveryTaskAgain) {
    AiRoom r;
    FreeTaskList list;
    std::vector<PullTask*> tasks;
    for (int i = 0; i < 100; ++i) tasks.push_back(&r.addTask(Vec3(float(i % 10), 0, float(i / 10))));
    for (int round = 0; round < 3; ++round) {
        list.clear();
        for (PullTask* t : tasks) list.add(*t);
        EXPECT_EQ(list.size(), 100u);
        // Task 0 is about 0.22 away and its closest rival, task 1, about 0.81. Taking it leaves 99
        // entries behind for the next clear() to drop.
        EXPECT_EQ(list.takeClosest(ProductId::All, {0.2f, 0, 0.1f}), tasks[0]);
        EXPECT_EQ(list.size(), 99u);
    }
}

}  // namespace
