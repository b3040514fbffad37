// The picture picker answered by a file: the image-picked callback gets PNG
// bytes no taller than the screen's long side in pixels, or the cancel; the
// picker goes down either way, or leaves the popover it was shown in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LibAux/Platform/aux_DeviceInfo.h"
#include "LibAux/Shell/aux_ImagePicker.h"
#include "LibAux/Shell/aux_MyAuxDelegate.h"
#include "ShellScope.h"
#include "TestSupport/ImageWriters.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/Platform/util_SystemInfo.h"
#include "Tier0/Utils/util_Callback.h"

namespace {

using TestSupport::Bytes;

const u64 PICKED = 0;
const u64 CANCELLED = 1;

// What the image-picked callback was handed: each call's first argument, and
// the bytes of the last picture (the blob lives only for the call).
struct PickedPictures
{
    u64 Heard(u64 result, u64 bytes, u64)
    {
        results.push_back(result);
        if (const Utils::DataBlob* const png = reinterpret_cast<const Utils::DataBlob*>(uintptr_t(bytes)))
            last.assign(png->GetData(), png->GetData() + png->GetSize());
        return 0;
    }
    std::vector<u64> results;
    Bytes last;
};

class ImagePickerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ImageLib::RegisterStandardCodecs();
        Utils::CFuncPtrWrapper* const callback = Utils::MakeCallback(&m_Pictures, &PickedPictures::Heard);
        Aux::SetImagePickedCallback(callback);
        callback->Release();
    }
    void TearDown() override { Aux::SetImagePickedCallback(nullptr); }

    // A picker over the root, answering the application's delegate; the
    // test holds one reference.
    Aux::ImagePicker* PresentedPicker()
    {
        Aux::ImagePicker* const picker = Aux::ImagePicker::Create();
        picker->SetDelegate(Aux::MyAuxDelegate::sharedInstance());
        EXPECT_TRUE(m_Shell.Root()->PresentModal(picker, true));
        return picker;
    }

    // A PNG file of the picture, the top half red and the bottom half blue.
    std::string WritePicture(const char* name, unsigned width, unsigned height)
    {
        Bytes pixels;
        for (unsigned y = 0; y < height; ++y)
            for (unsigned x = 0; x < width; ++x)
                pixels.insert(pixels.end(), {u8(y < height / 2 ? 255 : 0), 0, u8(y < height / 2 ? 0 : 255), 255});
        const std::string path = m_Folder.path() + "/" + name;
        TestSupport::WriteFile(path, TestSupport::EncodePng(width, height, 4, pixels));
        return path;
    }

    ShellTesting::ShellScope m_Shell;
    TestSupport::TempFolder m_Folder{"picker"};
    PickedPictures m_Pictures;
};

TEST_F(ImagePickerTest, APictureTallerThanTheScreenIsHandedOverReducedAsPng)
{
    const Utils::SystemInfo& device = Aux::DeviceInfo();
    const unsigned limit = unsigned(float(device.GetScreenLongSide()) * device.GetScreenScale());
    Aux::ImagePicker* const picker = PresentedPicker();
    ASSERT_TRUE(picker->PickFile(WritePicture("tall.png", 30, limit * 2)));
    EXPECT_EQ(m_Pictures.results, std::vector<u64>{PICKED});
    unsigned width = 0, height = 0;
    Bytes rgba;
    ASSERT_TRUE(TestSupport::DecodePngRgba(m_Pictures.last, width, height, rgba));
    EXPECT_EQ(width, 15u);
    EXPECT_EQ(height, limit);
    EXPECT_EQ(Bytes(rgba.begin(), rgba.begin() + 4), (Bytes{255, 0, 0, 255}));
    EXPECT_EQ(Bytes(rgba.end() - 4, rgba.end()), (Bytes{0, 0, 255, 255}));
    EXPECT_EQ(m_Shell.Root()->GetPresentedController(), nullptr) << "the picker goes down";
    EXPECT_EQ(picker->GetRefCount(), 1u);
    picker->Release();
}

TEST_F(ImagePickerTest, ASmallPictureKeepsItsSizeAndPixels)
{
    Aux::ImagePicker* const picker = PresentedPicker();
    ASSERT_TRUE(picker->PickFile(WritePicture("small.png", 8, 6)));
    unsigned width = 0, height = 0;
    Bytes rgba;
    ASSERT_TRUE(TestSupport::DecodePngRgba(m_Pictures.last, width, height, rgba));
    EXPECT_EQ(width, 8u);
    EXPECT_EQ(height, 6u);
    EXPECT_EQ(Bytes(rgba.begin() + 8 * 4 * 2, rgba.begin() + 8 * 4 * 2 + 4), (Bytes{255, 0, 0, 255}));
    EXPECT_EQ(Bytes(rgba.begin() + 8 * 4 * 3, rgba.begin() + 8 * 4 * 3 + 4), (Bytes{0, 0, 255, 255}));
    picker->Release();
}

TEST_F(ImagePickerTest, ACancelOrAFileThatIsNoPictureHandsOverTheCancel)
{
    TestSupport::LogCapture log;
    TestSupport::WriteFile(m_Folder.path() + "/notes.png", std::string("no picture"));
    const std::string cases[] = {"", m_Folder.path() + "/missing.png", m_Folder.path() + "/notes.png"};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path.empty() ? "cancelled" : path);
        m_Pictures.results.clear();
        Aux::ImagePicker* const picker = PresentedPicker();
        ASSERT_TRUE(path.empty() ? picker->Cancel() : picker->PickFile(path));
        EXPECT_EQ(m_Pictures.results, std::vector<u64>{CANCELLED});
        EXPECT_EQ(m_Shell.Root()->GetPresentedController(), nullptr);
        picker->Release();
    }
    EXPECT_TRUE(log.contains("ImagePicker: the picture [" + m_Folder.path() + "/missing.png] cannot be read."));
    EXPECT_TRUE(log.contains("is no picture this program reads"));
    EXPECT_TRUE(m_Pictures.last.empty());
}

TEST_F(ImagePickerTest, APickerInThePopoverIsDroppedFromItByItsAnswer)
{
    Aux::MyAuxDelegate* const delegate = Aux::MyAuxDelegate::sharedInstance();
    EXPECT_EQ(Aux::MyAuxDelegate::POPOVER_ANCHOR, Utils::Rect<float>(0.0f, 0.0f, 100.0f, 100.0f));
    for (const bool bPick : {true, false}) {
        SCOPED_TRACE(bPick);
        Aux::ImagePicker* const picker = Aux::ImagePicker::Create();
        picker->SetDelegate(delegate);
        delegate->popIPadImagePicker(picker);
        EXPECT_EQ(delegate->GetPopoverPicker(), picker);
        EXPECT_EQ(picker->GetRefCount(), 2u);
        ASSERT_TRUE(bPick ? picker->PickFile(WritePicture("pop.png", 4, 4)) : picker->Cancel());
        EXPECT_EQ(delegate->GetPopoverPicker(), nullptr);
        EXPECT_EQ(picker->GetRefCount(), 1u);
        picker->Release();
    }
    EXPECT_EQ(m_Pictures.results, (std::vector<u64>{PICKED, CANCELLED}));
}

TEST_F(ImagePickerTest, WithoutACallbackOrADelegateNothingIsHandedOver)
{
    Aux::SetImagePickedCallback(nullptr);
    EXPECT_EQ(Aux::GetImagePickedCallback(), nullptr);
    Aux::ImagePicker* const picker = PresentedPicker();
    ASSERT_TRUE(picker->PickFile(WritePicture("quiet.png", 4, 4)));
    EXPECT_TRUE(m_Pictures.results.empty());
    picker->SetDelegate(nullptr);
    EXPECT_FALSE(picker->PickFile(WritePicture("quiet.png", 4, 4)));
    EXPECT_FALSE(picker->Cancel());
    picker->Release();
}

} // namespace
