#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/TestPaths.h"
#include "winui/JpegBitmap.h"

namespace {

TEST(JpegBitmap, DecodesOurPictureIntoABitmap) {
    std::string bytes = testsupport::ReadFileBytes(testsupport::BinaryPath("resources/About.jpg"));
    ASSERT_FALSE(bytes.empty());
    std::string error;
    HBITMAP bitmap = winui::DecodeJpegToBitmap(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                               bytes.size(), &error);
    ASSERT_NE(bitmap, nullptr) << error;
    BITMAP info{};
    ASSERT_TRUE(GetObjectA(bitmap, sizeof(info), &info));
    EXPECT_EQ(info.bmWidth, 120);
    EXPECT_EQ(info.bmHeight, 80);
    // The picture the build draws: a dark blue night sky at the top, the
    // white aircraft near the top right, more than one colour in between.
    const auto* bits = static_cast<const std::uint8_t*>(info.bmBits);
    ASSERT_NE(bits, nullptr);
    const auto pixel = [&](int x, int y) { return bits + static_cast<size_t>(info.bmWidthBytes) * y + 3 * x; };  // BGR
    EXPECT_GT(pixel(60, 0)[0], pixel(60, 0)[2] + 20);  // blue above red in the sky
    EXPECT_LT(pixel(60, 0)[1], 80);                    // and dark
    int white = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 90; x < 115; ++x)
            if (pixel(x, y)[0] > 220 && pixel(x, y)[1] > 220 && pixel(x, y)[2] > 220) ++white;
    EXPECT_GT(white, 10) << "the aircraft";
    DeleteObject(bitmap);
}

TEST(JpegBitmap, RejectsDamagedData) {
    std::string bytes = testsupport::ReadFileBytes(testsupport::BinaryPath("resources/About.jpg"));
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
