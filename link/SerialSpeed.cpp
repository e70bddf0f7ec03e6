/*
 * Maps line speeds in baud to termios speed codes and back by a linear search of one fixed table
 * of twenty pairs, so both directions accept the same set of speeds.
 */
#include "SerialSpeed.h"

namespace {

struct SpeedPair
{
    int baud;
    speed_t code;
};

constexpr SpeedPair Speeds[] = {
    {50, B50},         {75, B75},         {110, B110},       {134, B134},
    {150, B150},       {200, B200},       {300, B300},       {600, B600},
    {1200, B1200},     {1800, B1800},     {2400, B2400},     {4800, B4800},
    {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
    {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

} // namespace

bool BaudToTermiosSpeed(int baud, speed_t* speed)
{
    for (const SpeedPair& pair : Speeds) {
        // A speed not in the table leaves *speed unchanged.
        if (pair.baud == baud) {
            *speed = pair.code;
            return true;
        }
    }
    return false;
}

int TermiosSpeedToBaud(speed_t speed)
{
    // B0, and any other code not in the table, gives 0.
    for (const SpeedPair& pair : Speeds)
        if (pair.code == speed)
            return pair.baud;
    return 0;
}
