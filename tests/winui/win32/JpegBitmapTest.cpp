#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/TestPaths.h"
#include "winui/JpegBitmap.h"

namespace {

TEST(JpegBitmap, DecodesOurPictureIntoABitmap) {
    std::string bytes = testsupport::ReadFileBytes(testsupport::SourcePath("resources/About.jpg"));
    ASSERT_FALSE(bytes.empty());
    std::string error;
    HBITMAP bitmap = winui::DecodeJpegToBitmap(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                               bytes.size(), &error);
    ASSERT_NE(bitmap, nullptr) << error;
    BITMAP info{};
    ASSERT_TRUE(GetObjectA(bitmap, sizeof(info), &info));
    EXPECT_EQ(info.bmWidth, 120);
    EXPECT_EQ(info.bmHeight, 80);
    // The picture is a blue-to-white gradient from top to bottom.
    const auto* bits = static_cast<const std::uint8_t*>(info.bmBits);
    ASSERT_NE(bits, nullptr);
    const std::uint8_t* top = bits;  // top-down rows, BGR
    EXPECT_GT(top[0], top[2]);       // blue above red at the top
    const std::uint8_t* bottom = bits + static_cast<size_t>(info.bmWidthBytes) * 79;
    EXPECT_GT(bottom[2], 200);       // nearly white at the bottom
    DeleteObject(bitmap);
}

TEST(JpegBitmap, RejectsDamagedData) {
    std::string bytes = testsupport::ReadFileBytes(testsupport::SourcePath("resources/About.jpg"));
    ASSERT_GT(bytes.size(), 100u);
    std::string error;
    std::string truncated = bytes.substr(0, 20);
    HBITMAP a = winui::DecodeJpegToBitmap(reinterpret_cast<const std::uint8_t*>(truncated.data()),
                                          truncated.size(), &error);
    if (a) DeleteObject(a);  // libjpeg may pad a truncated body; the header cut must fail
    EXPECT_EQ(a, nullptr);
    EXPECT_FALSE(error.empty());
    const char text[] = "GIF89a not a jpeg at all";
    EXPECT_EQ(winui::DecodeJpegToBitmap(reinterpret_cast<const std::uint8_t*>(text), sizeof(text), &error),
              nullptr);
    EXPECT_EQ(winui::DecodeJpegToBitmap(nullptr, 0, &error), nullptr);
}

}  // namespace
