#pragma once
// The 24-byte check record that follows a firmware image: the image length and the 32-bit sum
// of its bytes, then a 16-bit check value, as lower-case hexadecimal text ending in CR LF.
// The real unit defines its own check value; the test images of this build use CRC-16/XMODEM
// (polynomial 0x1021, start 0) so that the test unit can verify them.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace FirmwareCheckRecord {

inline constexpr std::size_t kSize = 24;

inline std::uint16_t CheckValue(const std::vector<std::uint8_t>& image)
{
    std::uint16_t crc = 0;
    for (std::uint8_t byte : image) {
        crc = static_cast<std::uint16_t>(crc ^ (byte << 8));
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

inline std::string Make(const std::vector<std::uint8_t>& image)
{
    std::uint32_t sum = 0;
    for (std::uint8_t byte : image)
        sum += byte;
    char text[kSize + 1];
    std::snprintf(text, sizeof text, "%08x %08x %04x\r\n", static_cast<unsigned>(image.size()), static_cast<unsigned>(sum),
                  static_cast<unsigned>(CheckValue(image)));
    return std::string(text, kSize);
}

} // namespace FirmwareCheckRecord
