#pragma once
#include <termios.h>

// Translation between a line speed in baud and the termios speed code.
// False / 0 for a speed the terminal layer cannot set.
bool BaudToTermiosSpeed(int baud, speed_t* speed);
int TermiosSpeedToBaud(speed_t speed);
