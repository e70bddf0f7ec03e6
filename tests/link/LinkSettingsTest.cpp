/*
 * Checks the free functions that read link settings from an ILinkSettings store. Both a null store
 * and an empty one must give the defaults. Stored values are read under their profile names.
 * Addresses format with the top byte first, and "a.b.c.d:port" text from the command line must
 * parse strictly.
 */
#include "LinkSettings.h"
#include "MapLinkSettings.h"

#include <gtest/gtest.h>

TEST(LinkSettings, DefaultsWithoutAStoreOrAValue)
{
    MapLinkSettings empty;
    // A null pointer and an empty MapLinkSettings must give the same defaults.
    for (const ILinkSettings* settings : {static_cast<const ILinkSettings*>(nullptr),
                                          static_cast<const ILinkSettings*>(&empty)}) {
        EXPECT_EQ(GetUseStreamSocket(settings), 0);
        EXPECT_EQ(GetSocketIpAddress(settings), DefaultSocketIpAddress);
        EXPECT_EQ(GetSocketPortNumber(settings), 256);
        EXPECT_TRUE(GetExtraSerialPorts(settings).empty());
    }
}

TEST(LinkSettings, ReadsTheProfileValuesUnderTheirOwnNames)
{
    MapLinkSettings settings;
    settings.ints["Use Stream Socket"] = 1;
    // Stored as a negative int; the getter must return it as the same 32-bit DWORD.
    settings.ints["Socket IP Address"] = static_cast<int>(0xC0A80102u); // negative as an int
    settings.ints["Socket Port Number"] = 4001;
    // Entries split on ';' lose their surrounding spaces, and empty entries are dropped.
    settings.strings["Extra Serial Ports"] = " /dev/pts/7 ;;/dev/ttyX1;";
    EXPECT_EQ(GetUseStreamSocket(&settings), 1);
    EXPECT_EQ(GetSocketIpAddress(&settings), 0xC0A80102u);
    EXPECT_EQ(FormatIpAddress(GetSocketIpAddress(&settings)), "192.168.1.2");
    EXPECT_EQ(GetSocketPortNumber(&settings), 4001);
    EXPECT_EQ(GetExtraSerialPorts(&settings), (std::vector<std::string>{"/dev/pts/7", "/dev/ttyX1"}));
}

TEST(LinkSettings, FormatsTheAddressFirstFieldFromTheTopByte)
{
    EXPECT_EQ(FormatIpAddress(0x7F000001u), "127.0.0.1");
    EXPECT_EQ(FormatIpAddress(0xFFFFFFFFu), "255.255.255.255");
    EXPECT_EQ(FormatIpAddress(DefaultSocketIpAddress), "192.168.0.10");
}

TEST(LinkSettings, SocketAddressFromTheCommandLine)
{
    const struct
    {
        const char* text;
        bool valid;
        DWORD address;
        int port;
    } cases[] = {
        {"127.0.0.1:10530", true, 0x7F000001u, 10530},
        {"192.168.0.10:1", true, DefaultSocketIpAddress, 1},
        {"255.255.255.255:65535", true, 0xFFFFFFFFu, 65535},
        {"127.0.0.1", false, 0, 0},
        {"127.0.0.1:", false, 0, 0},
        {"127.0.0.1:0", false, 0, 0},
        {"127.0.0.1:65536", false, 0, 0},
        {"256.0.0.1:80", false, 0, 0},
        {"127.0.1:80", false, 0, 0},
        {"127.0.0.1.5:80", false, 0, 0},
        {"127.0.0.1:80x", false, 0, 0},
        {"localhost:80", false, 0, 0},
        {"", false, 0, 0},
    };
    // A failed parse must leave both outputs alone. They start at 1 and 2 so that any write shows.
    // Valid text needs four fields each 0 to 255, a port from 1 to 65535, and nothing after the
    // port.
    for (const auto& c : cases) {
        DWORD address = 1;
        int port = 2;
        EXPECT_EQ(ParseSocketAddress(c.text, &address, &port), c.valid) << c.text;
        EXPECT_EQ(address, c.valid ? c.address : 1u) << c.text;
        EXPECT_EQ(port, c.valid ? c.port : 2) << c.text;
    }
}
