/*
 * Builds deterministic test firmware from a seed and stores it with its check record under the
 * built-in resource ids, so in-memory images load like the real pair.
 */
#include "UpdaterTestSupport.h"

#include "FirmwareCheckRecord.h"
#include "QflashIds.h"

std::vector<BYTE> MakeTestImage(size_t length, unsigned seed)
{
    std::vector<BYTE> image(length);
    // The seed is scrambled first, so nearby seeds begin far apart.
    unsigned state = seed * 2654435761u + 1;
    for (BYTE& byte : image) {
        state = state * 1103515245u + 12345u;
        // Each byte is bits 16 to 23 of the linear congruential state.
        byte = static_cast<BYTE>(state >> 16);
    }
    return image;
}

void StoreImage(CMemoryImages& images, const std::vector<BYTE>& image)
{
    images.images[IDR_FIRMWARE_IMAGE] = image;
    // The check record is derived from the image, so the two always stay a matching pair.
    const std::string record = FirmwareCheckRecord::Make(image);
    images.images[IDR_FIRMWARE_CHECK] = std::vector<BYTE>(record.begin(), record.end());
}
