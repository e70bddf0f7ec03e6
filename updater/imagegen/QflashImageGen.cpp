// Writes the test firmware image that Qflash carries when the build is given no real one, and
// its check record. The image is long enough for the XMODEM block number to wrap and ends in a
// short block, so a transfer of it exercises both.
#include "FirmwareCheckRecord.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IMAGE CHECK-RECORD\n", argv[0]);
        return 2;
    }
    constexpr std::size_t kLength = 300 * 128 + 45;
    std::vector<std::uint8_t> image(kLength);
    std::uint32_t state = 0x5130u;
    for (std::uint8_t& byte : image) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    std::ofstream imageFile(argv[1], std::ios::binary | std::ios::trunc);
    imageFile.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    const std::string record = FirmwareCheckRecord::Make(image);
    std::ofstream recordFile(argv[2], std::ios::binary | std::ios::trunc);
    recordFile.write(record.data(), static_cast<std::streamsize>(record.size()));
    return imageFile && recordFile ? 0 : 1;
}
