#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <thread>

#include "TestSupport/TempFolders.h"
#include "Tier0/Utils/util_Callback.h"
#include "Tier0/Utils/util_DataBlob.h"
#include "Tier0/Platform/util_Thread.h"

namespace {

struct Counted : Utils::RefCount
{
    explicit Counted(int* hooks, bool* deleted) : m_pHooks(hooks), m_pDeleted(deleted) {}
    ~Counted() override { *m_pDeleted = true; }
    void OnRelease() override { ++*m_pHooks; }
    int* m_pHooks;
    bool* m_pDeleted;
};

} // namespace

TEST(RefCount, HookRunsOnEveryReleaseAndDeleteAtZero)
{
    int hooks = 0;
    bool deleted = false;
    Counted* object = new Counted(&hooks, &deleted);
    object->AddRef();
    EXPECT_EQ(object->Release(), 1u);
    EXPECT_EQ(hooks, 1);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(hooks, 2);
    EXPECT_TRUE(deleted);
}

TEST(DataBlob, CopyAndBorrow)
{
    unsigned char bytes[4] = {1, 2, 3, 4};
    Utils::DataBlob* borrowed = Utils::DataBlob::Create(bytes, 4, false);
    EXPECT_EQ(borrowed->GetData(), bytes);
    EXPECT_FALSE(borrowed->OwnsData());
    borrowed->Release();
    EXPECT_EQ(bytes[3], 4) << "a borrowed buffer survives the blob";

    Utils::DataBlob* copied = Utils::DataBlob::Create(bytes, 4, true);
    EXPECT_NE(copied->GetData(), bytes);
    EXPECT_TRUE(copied->OwnsData());
    EXPECT_EQ(memcmp(copied->GetData(), bytes, 4), 0);
    copied->Release();
}

TEST(DataBlob, CreateFromFile)
{
    EXPECT_EQ(Utils::DataBlob::CreateFromFile(nullptr), nullptr);

    const std::string folder = TestSupport::DocumentsFolder();
    TestSupport::WriteFile(folder + "/empty.bin", std::string());
    TestSupport::WriteFile(folder + "/five.bin", std::string("hello"));

    FILE* empty = fopen((folder + "/empty.bin").c_str(), "rb");
    Utils::DataBlob* emptyBlob = Utils::DataBlob::CreateFromFile(empty);
    fclose(empty);
    ASSERT_NE(emptyBlob, nullptr);
    EXPECT_EQ(emptyBlob->GetSize(), 0u);
    emptyBlob->Release();

    FILE* five = fopen((folder + "/five.bin").c_str(), "rb");
    fgetc(five);
    Utils::DataBlob* fiveBlob = Utils::DataBlob::CreateFromFile(five);
    fclose(five);
    ASSERT_NE(fiveBlob, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(fiveBlob->GetData()), fiveBlob->GetSize()), "hello");
    fiveBlob->Release();

    // A stream that cannot seek (a pipe) gives null rather than a short blob.
    FILE* pipe = popen("printf abc", "r");
    ASSERT_NE(pipe, nullptr);
    EXPECT_EQ(Utils::DataBlob::CreateFromFile(pipe), nullptr);
    pclose(pipe);
}

namespace {

struct CallbackTarget
{
    virtual ~CallbackTarget() = default;
    virtual u64 OnEvent(u64 a, u64 b, u64 c)
    {
        seen = {a, b, c, Utils::CFuncPtrWrapper::LastArgument};
        return 1;
    }
    std::vector<u64> seen;
};

struct DerivedCallbackTarget : CallbackTarget
{
    u64 OnEvent(u64 a, u64 b, u64 c) override
    {
        CallbackTarget::OnEvent(a, b, c);
        return 2;
    }
};

} // namespace

TEST(Callback, CarriesUserValueAndLastArgument)
{
    CallbackTarget target;
    Utils::CFuncPtrWrapper* wrapper = Utils::MakeCallback(&target, &CallbackTarget::OnEvent, 77);
    EXPECT_EQ(wrapper->Invoke(1, 2, 3), 1u);
    EXPECT_EQ(target.seen, (std::vector<u64>{1, 2, 77, 3}));
    wrapper->Release();
}

TEST(Callback, VirtualMethodDispatchesToOverride)
{
    DerivedCallbackTarget target;
    Utils::CFuncPtrWrapper* wrapper = Utils::MakeCallback<CallbackTarget>(&target, &CallbackTarget::OnEvent);
    EXPECT_EQ(wrapper->Invoke(4, 5, 6), 2u);
    EXPECT_EQ(target.seen, (std::vector<u64>{4, 5, 0, 6}));
    wrapper->Release();
}

namespace {

// Reads LastArgument only after a worker thread has started a runnable of its own.
struct CrossThreadWitness
{
    u64 OnEvent(u64, u64, u64)
    {
        Utils::CFuncPtrWrapper* body = Utils::MakeCallback(this, &CrossThreadWitness::OnWorker);
        Utils::Runnable* runnable = Utils::Runnable::Create(body, false);
        std::thread worker([runnable] { runnable->Run(); });
        worker.join();
        runnable->Release();
        seen = Utils::CFuncPtrWrapper::LastArgument;
        return 0;
    }
    u64 OnWorker(u64, u64, u64) { return 0; }
    u64 seen = 0;
};

} // namespace

TEST(Callback, LastArgumentIsNotOverwrittenByAnotherThread)
{
    // A handler run on the main thread reads the control that raised it from
    // LastArgument; a worker starting meanwhile must not replace it.
    CrossThreadWitness witness;
    Utils::CFuncPtrWrapper* wrapper = Utils::MakeCallback(&witness, &CrossThreadWitness::OnEvent);
    wrapper->Invoke(1, 2, 0xC0FFEE);
    EXPECT_EQ(witness.seen, 0xC0FFEEu);
    wrapper->Release();
}
