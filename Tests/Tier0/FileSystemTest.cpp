#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "TestSupport/LogCapture.h"
#include "TestSupport/LpkWriter.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/Compression/util_MD5.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"
#include "Tier0/FileSystem/vfs_Volume.h"

using Bytes = std::vector<unsigned char>;

namespace {

Vfs::FileSystem* Fs()
{
    return Vfs::FileSystem::getInstance();
}

std::string Contents(Vfs::DataStream* stream)
{
    return stream ? std::string(reinterpret_cast<const char*>(stream->GetData()), stream->GetSize()) : "<null>";
}

std::string BundlePath(const std::string& name)
{
    return TestSupport::BundleFolder() + "/" + name;
}

// Remembers the containers it is told about.
class RecordingDelegate : public Vfs::FileSystem::Delegate
{
public:
    void OnContainerMounted(Vfs::Container* container) override
    {
        std::vector<Utils::String> names;
        container->ListItems(names);
        m_Mounted.push_back(names);
    }
    std::vector<std::vector<Utils::String>> m_Mounted;
};

// Every test starts and ends with an empty file system.
class FileSystemTest : public testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        Fs()->Shutdown();
        Fs()->SetDelegate(nullptr);
        Fs()->SetLogEnabled(false);
    }
};

} // namespace

TEST_F(FileSystemTest, BundleArchiveOpensEveryFileWithItsExactBytes)
{
    Bytes binary(70000);
    for (size_t i = 0; i < binary.size(); ++i)
        binary[i] = u8(i * 131 + (i >> 7));
    TestSupport::LpkWriter writer;
    writer.AddFile("core/strings.xml", std::string("<strings><s id=\"1\">hi</s></strings>"));
    writer.AddFile("data/monster.dbc", binary);
    writer.AddFile("data/stored.bin", std::string("kept at level 0"), false);
    writer.WriteTo(BundlePath("content.lpk"));

    Fs()->MountBundlePackages();
    EXPECT_TRUE(Fs()->IsBundleMounted());
    std::vector<Utils::String> names;
    Fs()->ListItems(names);
    EXPECT_EQ(names, (std::vector<Utils::String>{"core/strings.xml", "data/monster.dbc", "data/stored.bin"}));

    Vfs::DataStream* strings = Fs()->CreateDataReader("core/strings.xml");
    EXPECT_EQ(Contents(strings), "<strings><s id=\"1\">hi</s></strings>");
    Vfs::DataStream* monster = Fs()->CreateDataReader("data/monster.dbc", 1);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(Bytes(monster->GetData(), monster->GetData() + monster->GetSize()), binary);
    Vfs::DataStream* stored = Fs()->CreateDataReader("data/stored.bin");
    EXPECT_EQ(Contents(stored), "kept at level 0");
    EXPECT_EQ(strings->GetName(), "core/strings.xml");
    Fs()->CloseDataReader(strings);
    Fs()->CloseDataReader(monster);
    Fs()->CloseDataReader(stored);
}

TEST_F(FileSystemTest, UnknownOrWrongCaseNamesGiveTheMessageAndNull)
{
    TestSupport::MountTestFiles(std::map<std::string, std::string>{{"core/strings.xml", "x"}});
    TestSupport::LogCapture log;
    for (const char* name : {"CORE/STRINGS.XML", "Core/strings.xml", "core\\strings.xml", "missing.txt", ""}) {
        EXPECT_EQ(Fs()->CreateDataReader(name), nullptr) << name;
        EXPECT_TRUE(log.has(Utils::String::Format("CreateDataReader [%s] : Open Stream Error.", name))) << name;
    }
}

TEST_F(FileSystemTest, FirstMountedArchiveWinsANameClash)
{
    TestSupport::LpkWriter first;
    first.AddFile("core/core.txa", std::string("first"));
    first.AddFile("only/first.txt", std::string("1"));
    first.WriteTo(BundlePath("a.lpk"));
    TestSupport::LpkWriter second;
    second.AddFile("core/core.txa", std::string("second"));
    second.AddFile("only/second.txt", std::string("2"));
    second.WriteTo(BundlePath("b.lpk"));
    TestSupport::WriteFile(BundlePath("notes.txt"), std::string("not an archive"));

    std::vector<Utils::String> mounted;
    Fs()->MountBundlePackages(mounted);
    EXPECT_EQ(mounted, (std::vector<Utils::String>{BundlePath("a.lpk"), BundlePath("b.lpk")}));
    Vfs::DataStream* stream = Fs()->CreateDataReader("core/core.txa");
    EXPECT_EQ(Contents(stream), "first");
    Fs()->CloseDataReader(stream);

    // Each container lists only the names it provides.
    ASSERT_EQ(Fs()->GetContainers().size(), 2u);
    std::vector<Utils::String> ofSecond;
    Fs()->GetContainers()[1]->ListItems(ofSecond);
    EXPECT_EQ(ofSecond, std::vector<Utils::String>{"only/second.txt"});
}

TEST_F(FileSystemTest, MountBundlePackagesRunsOnceUntilUnmounted)
{
    TestSupport::LpkWriter writer;
    writer.AddFile("a.txt", std::string("a"));
    writer.WriteTo(BundlePath("one.lpk"));
    Fs()->MountBundlePackages();
    Fs()->MountBundlePackages();
    EXPECT_EQ(Fs()->GetContainers().size(), 1u);
    Fs()->UnmountAll();
    EXPECT_FALSE(Fs()->IsBundleMounted());
    EXPECT_TRUE(Fs()->GetContainers().empty());
    Fs()->MountBundlePackages();
    EXPECT_EQ(Fs()->GetContainers().size(), 1u);
}

TEST_F(FileSystemTest, EmptyBundleStillCountsAsMounted)
{
    Fs()->MountBundlePackages();
    EXPECT_TRUE(Fs()->IsBundleMounted());
    EXPECT_TRUE(Fs()->GetContainers().empty());
}

TEST_F(FileSystemTest, DamagedEntryFailsToOpenInsteadOfReturningData)
{
    TestSupport::LpkWriter writer;
    writer.AddFile("good.txt", std::string("good data here"));
    writer.AddFile("bad.txt", std::string("this entry will be damaged on disk, every byte of it"));
    Bytes bytes = writer.Build();
    bytes[TestSupport::LpkDataOffset(bytes, 1) + 6] ^= 0x01;
    TestSupport::WriteFile(BundlePath("damaged.lpk"), bytes);
    Fs()->MountBundlePackages();

    TestSupport::LogCapture log;
    EXPECT_EQ(Fs()->CreateDataReader("bad.txt"), nullptr);
    EXPECT_TRUE(log.contains("bad.txt")) << "the damage is logged";
    EXPECT_FALSE(Fs()->IsStreamOpen("bad.txt"));
    Vfs::DataStream* good = Fs()->CreateDataReader("good.txt");
    EXPECT_EQ(Contents(good), "good data here");
    Fs()->CloseDataReader(good);
}

TEST_F(FileSystemTest, OneOpenStreamPerName)
{
    TestSupport::MountTestFiles(std::map<std::string, std::string>{{"core/strings.xml", "abc"}});
    TestSupport::LogCapture log;
    Vfs::DataStream* first = Fs()->CreateDataReader("core/strings.xml");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Fs()->CreateDataReader("core/strings.xml"), nullptr);
    EXPECT_TRUE(log.has("CreateDataReader [core/strings.xml] : Stream [core/strings.xml] allready opened."));
    Fs()->CloseDataReader(first);
    Vfs::DataStream* again = Fs()->CreateDataReader("core/strings.xml");
    EXPECT_EQ(Contents(again), "abc");
    Fs()->CloseDataReader(again);
    Fs()->CloseDataReader(nullptr);
}

TEST_F(FileSystemTest, CloseFreesOnlyTheRegisteredStream)
{
    TestSupport::MountTestFiles(std::map<std::string, std::string>{{"a.txt", "abc"}});
    Vfs::DataStream* open = Fs()->CreateDataReader("a.txt");
    ASSERT_NE(open, nullptr);
    // A stream of the same name that the file system did not hand out.
    u8* bytes = new u8[3]{1, 2, 3};
    Vfs::DataStream* stranger = Vfs::DataStream::Create("a.txt", bytes, 3);
    Fs()->CloseDataReader(stranger);
    EXPECT_TRUE(Fs()->IsStreamOpen("a.txt"));
    EXPECT_EQ(Contents(open), "abc") << "the registered stream is untouched";
    delete stranger;
    Fs()->CloseDataReader(open);
    EXPECT_FALSE(Fs()->IsStreamOpen("a.txt"));
}

TEST_F(FileSystemTest, ItemsThatCannotOpen)
{
    TestSupport::LpkWriter writer;
    writer.AddFile("empty.txt", std::string());
    TestSupport::LpkEntry folder;
    folder.name = "data";
    folder.data = {'x', 'y'};
    folder.notAFile = true;
    writer.AddEntry(folder);
    writer.SetListFileText("empty.txt\ndata\nghost.txt\nempty.txt\n");
    writer.WriteTo(BundlePath("a.lpk"));
    Fs()->MountBundlePackages();

    std::vector<Utils::String> names;
    Fs()->ListItems(names);
    EXPECT_EQ(names, (std::vector<Utils::String>{"data", "empty.txt"})) << "the unknown listed name adds nothing";
    ASSERT_NE(Fs()->FindItem("data"), nullptr);
    EXPECT_EQ(Fs()->FindItem("data")->m_nKind, u32(Vfs::Item::KIND_FOLDER));

    TestSupport::LogCapture log;
    EXPECT_EQ(Fs()->CreateDataReader("data"), nullptr);
    EXPECT_TRUE(log.has("CreateDataReader [data] : Not a file."));
    log.clear();
    EXPECT_EQ(Fs()->CreateDataReader("empty.txt"), nullptr);
    EXPECT_TRUE(log.lines().empty()) << "an empty file gives null without a message";
}

TEST_F(FileSystemTest, PackagesThatDoNotOpenOrHaveNoList)
{
    TestSupport::WriteFile(BundlePath("a-broken.lpk"), std::string("LPK1 this is not an archive"));
    TestSupport::LpkWriter unlisted;
    unlisted.AddFile("hidden.txt", std::string("h"));
    unlisted.OmitListFile();
    unlisted.WriteTo(BundlePath("b-unlisted.lpk"));

    TestSupport::LogCapture log;
    Fs()->MountBundlePackages();
    EXPECT_TRUE(log.has("Can not open package file [" + BundlePath("a-broken.lpk") + "]."));
    EXPECT_TRUE(log.has("Package file [" + BundlePath("b-unlisted.lpk") + "] has no (listfile)."));
    ASSERT_EQ(Fs()->GetContainers().size(), 1u) << "the archive without a list is mounted";
    std::vector<Utils::String> names;
    Fs()->ListItems(names);
    EXPECT_TRUE(names.empty());
}

TEST_F(FileSystemTest, ItemInformationOfAPackage)
{
    TestSupport::LpkWriter writer;
    TestSupport::LpkEntry entry;
    entry.name = "a.txt";
    entry.data = {'a', 'b', 'c'};
    entry.time1 = 11;
    entry.time2 = 22;
    entry.time3 = 33;
    writer.AddEntry(entry);
    writer.WriteTo(BundlePath("a.lpk"));
    Fs()->MountBundlePackages();

    Vfs::Item* item = Fs()->FindItem("a.txt");
    ASSERT_NE(item, nullptr);
    Vfs::ItemInfo info;
    item->m_pContainer->GetItemInfo("a.txt", item, info);
    EXPECT_EQ(info.m_Md5, "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(info.m_nTime1, 11u);
    EXPECT_EQ(info.m_nTime2, 22u);
    EXPECT_EQ(info.m_nTime3, 33u);
    EXPECT_EQ(info.m_nReserved0, 0u);
}

TEST_F(FileSystemTest, ContainerListsItsOwnItemsBeforeMounting)
{
    TestSupport::LpkWriter writer;
    writer.AddFile("b.txt", std::string("b"));
    writer.AddFile("a.txt", std::string("a"));
    writer.WriteTo(BundlePath("a.lpk"));
    Vfs::LpkPackage* package = new Vfs::LpkPackage(BundlePath("a.lpk"));
    ASSERT_EQ(package->Open(), 0u);
    std::vector<Utils::String> before;
    package->ListItems(before);
    EXPECT_EQ(before, (std::vector<Utils::String>{"a.txt", "b.txt"}));
    EXPECT_FALSE(package->IsMounted());

    ASSERT_EQ(Fs()->Mount(package), 0u);
    EXPECT_EQ(Fs()->Mount(package), u32(RESULT_FAIL)) << "already mounted";
    EXPECT_TRUE(package->GetOwnItems().empty());
    std::vector<Utils::String> after;
    package->ListItems(after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(Fs()->Mount(nullptr), u32(RESULT_FAIL));
}

TEST_F(FileSystemTest, FolderVolumesNeverMount)
{
    Vfs::VolumeImpl* volume = Vfs::VolumeImpl::Create("/some/root");
    EXPECT_EQ(volume->GetRootPath(), "/some/root/Content");
    EXPECT_FALSE(volume->IsReady());
    EXPECT_EQ(Fs()->Mount(volume), u32(RESULT_FAIL)); // deletes it
    EXPECT_TRUE(Fs()->GetContainers().empty());
}

TEST_F(FileSystemTest, FolderVolumeItemsAndInformation)
{
    // Not mountable, but usable on its own.
    const std::string root = TestSupport::BundleFolder();
    Vfs::VolumeImpl* volume = Vfs::VolumeImpl::Create(root + "/");
    TestSupport::WriteFile(root + "/Content/x.txt", std::string("abc"));
    TestSupport::WriteFile(root + "/secret.txt", std::string("abc"));

    EXPECT_EQ(volume->AddItem("x.txt", 0), 0u);
    EXPECT_EQ(volume->AddItem("x.txt", 0), u32(RESULT_FAIL));
    EXPECT_EQ(volume->RenameItem("x.txt", "y.txt"), 0u);
    EXPECT_EQ(volume->RenameItem("x.txt", "z.txt"), u32(RESULT_FAIL));
    EXPECT_EQ(volume->AddItem("z.txt", 0), 0u);
    EXPECT_EQ(volume->RenameItem("y.txt", "z.txt"), u32(RESULT_FAIL));
    EXPECT_EQ(volume->RemoveItem("z.txt"), 0u);
    EXPECT_EQ(volume->RemoveItem("z.txt"), u32(RESULT_FAIL));
    EXPECT_EQ(volume->Reserved1(), u32(RESULT_FAIL));
    EXPECT_EQ(volume->OpenStream("y.txt", nullptr, 4), nullptr);

    Vfs::ItemInfo info;
    volume->GetItemInfo("x.txt", nullptr, info);
    EXPECT_EQ(info.m_Md5, "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_NE(info.m_nTime3, 0u) << "mode bits";
    volume->GetItemInfo("../secret.txt", nullptr, info);
    EXPECT_EQ(info.m_Md5, "") << "names stay below the root";
    volume->GetItemInfo("missing.txt", nullptr, info);
    EXPECT_EQ(info.m_Md5, "");
    EXPECT_EQ(info.m_nTime1, 0u);
    delete volume;
}

TEST_F(FileSystemTest, StartUpMountsBeforeTheDelegateIsSet)
{
    TestSupport::LpkWriter bundle;
    bundle.AddFile("core/core.txa", std::string("atlas"));
    bundle.WriteTo(BundlePath("content.lpk"));
    TestSupport::LpkWriter later;
    later.AddFile("dlc/extra.txa", std::string("extra"));
    later.WriteTo(TestSupport::DocumentsFolder() + "/dlc.lpk");

    // The application's order: options, bundle archives, then the delegate.
    RecordingDelegate delegate;
    Fs()->ApplyLaunchArguments({"-other"});
    EXPECT_FALSE(Fs()->IsLogEnabled());
    Fs()->ApplyLaunchArguments({"-vfslog"});
    EXPECT_TRUE(Fs()->IsLogEnabled());
    Fs()->MountBundlePackages();
    Fs()->SetDelegate(&delegate);
    EXPECT_TRUE(delegate.m_Mounted.empty()) << "bundle archives are not reported";

    Fs()->Mount(new Vfs::LpkPackage(TestSupport::DocumentsFolder() + "/dlc.lpk"));
    ASSERT_EQ(delegate.m_Mounted.size(), 1u);
    EXPECT_EQ(delegate.m_Mounted[0], std::vector<Utils::String>{"dlc/extra.txa"});
    EXPECT_EQ(Fs()->Mount(Vfs::VolumeImpl::Create("/x")), u32(RESULT_FAIL));
    EXPECT_EQ(delegate.m_Mounted.size(), 1u) << "a refused container is not reported";
}

TEST_F(FileSystemTest, LogFlagAddsOpenAndCloseLines)
{
    TestSupport::MountTestFiles(std::map<std::string, std::string>{{"a.txt", "abc"}});
    TestSupport::LogCapture log;
    Fs()->CloseDataReader(Fs()->CreateDataReader("a.txt"));
    EXPECT_TRUE(log.lines().empty());
    Fs()->SetLogEnabled(true);
    Fs()->CloseDataReader(Fs()->CreateDataReader("a.txt"));
    EXPECT_TRUE(log.contains("CreateDataReader [a.txt] : opened"));
    EXPECT_TRUE(log.contains("CloseDataReader [a.txt] : closed"));
}

TEST_F(FileSystemTest, UnmountAllKeepsOpenStreams)
{
    TestSupport::MountTestFiles(std::map<std::string, std::string>{{"a.txt", "abc"}});
    Vfs::DataStream* stream = Fs()->CreateDataReader("a.txt");
    Fs()->UnmountAll();
    EXPECT_EQ(Contents(stream), "abc");
    EXPECT_TRUE(Fs()->IsStreamOpen("a.txt"));
    Fs()->CloseDataReader(stream);
}

TEST_F(FileSystemTest, ConcurrentOpensOfOneNameNeverShareAStream)
{
    TestSupport::MountTestFiles(std::map<std::string, std::string>{{"shared.txt", std::string(4000, 's')}});
    // No LogCapture here: it is not made for lines from several threads at once.
    std::atomic<int> opened{0};
    auto worker = [&opened] {
        for (int i = 0; i < 200; ++i) {
            Vfs::DataStream* stream = Fs()->CreateDataReader("shared.txt");
            if (!stream)
                continue;
            ++opened;
            // A stream is ours alone until we close it.
            EXPECT_EQ(stream->GetSize(), 4000u);
            EXPECT_EQ(stream->ReadUChar(), 's');
            Fs()->CloseDataReader(stream);
        }
    };
    std::thread a(worker), b(worker), c(worker);
    a.join();
    b.join();
    c.join();
    EXPECT_GT(opened.load(), 0);
    EXPECT_FALSE(Fs()->IsStreamOpen("shared.txt"));
}

TEST_F(FileSystemTest, MountTestFilesReplacesWhatWasMounted)
{
    TestSupport::MountTestFiles(std::map<std::string, std::string>{{"old.txt", "o"}});
    TestSupport::MountTestFiles(std::map<std::string, Bytes>{{"new.bin", Bytes{0, 1, 2}}});
    std::vector<Utils::String> names;
    Fs()->ListItems(names);
    EXPECT_EQ(names, std::vector<Utils::String>{"new.bin"});
    Vfs::DataStream* stream = Fs()->CreateDataReader("new.bin");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->GetSize(), 3u);
    Fs()->CloseDataReader(stream);
}
