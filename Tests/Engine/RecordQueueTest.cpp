#include <gtest/gtest.h>

#include <vector>

#include "Engine/Visual3D/core_RecordQueue.h"

namespace {

using Core::RecordQueue;

std::vector<int> Values(const RecordQueue<int>& queue)
{
    std::vector<int> values;
    for (const int* record : queue.list())
        values.push_back(*record);
    return values;
}

// Records taken from the front and given back at the end keep their order
// round after round, also once the taken gap has to close.
TEST(RecordQueueTest, TakingAndGivingBackKeepsTheOrder)
{
    int records[6] = {0, 1, 2, 3, 4, 5};
    RecordQueue<int> queue;
    queue.reserve(6);
    for (int& record : records)
        queue.push_back(&record);
    std::vector<int*> taken;
    taken.reserve(6);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        queue.moveFrontTo(taken, 2);
        ASSERT_EQ(4u, queue.size());
        queue.append(taken.data(), taken.data() + taken.size());
        taken.clear();
    }
    // Five rounds of two: the front moved ten places around six records.
    EXPECT_EQ((std::vector<int>{4, 5, 0, 1, 2, 3}), Values(queue));
    EXPECT_EQ(6u, queue.size());

    // More than there is: all of it, and the queue is empty.
    queue.moveFrontTo(taken, 10);
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(6u, taken.size());
    EXPECT_EQ(4, *taken.front());
    EXPECT_TRUE(queue.list().empty());
}

} // namespace
