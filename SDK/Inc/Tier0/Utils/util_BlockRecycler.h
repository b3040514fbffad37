#pragma once
// Blocks of one size kept for reuse once freed, for small objects made and
// dropped every few frames (messages between actors): after the first few, a
// new one takes a kept block and the heap is not asked. Blocks can also be
// stocked ahead, for the most that will be alive at once. Kept blocks are
// never given back; they stay reachable until the program ends. Any thread.
#include <cstddef>
#include <mutex>
#include <new>

namespace Utils {

template <size_t BLOCK_SIZE>
class BlockRecycler
{
public:
    static void* Take()
    {
        {
            std::lock_guard<std::mutex> lock(Mutex());
            Block*& head = Head();
            if (head) {
                Block* const block = head;
                head = block->m_pNext;
                --Kept();
                return block;
            }
        }
        return ::operator new(SIZE);
    }

    static void Give(void* p) noexcept
    {
        if (!p)
            return;
        Block* const block = static_cast<Block*>(p);
        std::lock_guard<std::mutex> lock(Mutex());
        block->m_pNext = Head();
        Head() = block;
        ++Kept();
    }

    // Makes blocks until at least that many are kept.
    static void Stock(size_t count)
    {
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(Mutex());
                if (Kept() >= count)
                    return;
            }
            Give(::operator new(SIZE));
        }
    }

    static size_t KeptCount()
    {
        std::lock_guard<std::mutex> lock(Mutex());
        return Kept();
    }

private:
    struct Block
    {
        Block* m_pNext;
    };
    static constexpr size_t SIZE = BLOCK_SIZE < sizeof(Block) ? sizeof(Block) : BLOCK_SIZE;

    static Block*& Head()
    {
        static Block* s_pHead = nullptr;
        return s_pHead;
    }
    static size_t& Kept()
    {
        static size_t s_nKept = 0;
        return s_nKept;
    }
    static std::mutex& Mutex()
    {
        static std::mutex s_Mutex;
        return s_Mutex;
    }
};

} // namespace Utils
