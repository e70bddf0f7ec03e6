#pragma once
#include "SettingRanges.h"
#include "WinTypes.h"

#include <QByteArray>
#include <QString>

#include <array>

class CProfile;

// The administrator password as a document keeps it: the value words of four system records
// hold 16 bytes, a 4-byte random salt and the first 12 bytes of PBKDF2-HMAC-SHA256 of the
// password's UTF-8 bytes. The form tag and the iteration count that made the block lie beside
// it, so a block stays checkable when the setting changes. All 16 bytes zero: no password.
struct AdminPasswordBlock
{
    static constexpr int kBytes = 16;
    static constexpr int kSaltBytes = 4;
    static constexpr int kHashBytes = kBytes - kSaltBytes;

    std::array<BYTE, kBytes> bytes{};
    DWORD form = 0;       // CAdminPassword::kForm for a block this program made
    DWORD iterations = 0; // PBKDF2 iterations that made it

    bool IsEmpty() const;
    bool operator==(const AdminPasswordBlock&) const = default;
};

// Making and checking password blocks (OpenSSL's libcrypto). The text itself is never kept.
class CAdminPassword
{
public:
    static constexpr DWORD kForm = 0x31484B50;   // "PKH1"
    // The longest password: 16 bytes as the Japanese code page counts them (a Japanese character
    // two), as the password fields have always limited it.
    static constexpr int kMaxBytes = 16;
    static constexpr int kDefaultIterations = 600000;
    // A stored count above this is not believed.
    static constexpr int kMaxIterations =
        static_cast<int>(SettingRanges::Find(SettingRanges::kSettings, "Password-Iterations")->high);
    // Profile value (section "Settings") with the iterations of new passwords.
    static const char* const kIterationsKey;

    enum class Check
    {
        Match,
        Mismatch,
        Unverifiable, // not in this program's form (an older document): cannot be checked
    };

    // The iterations for new passwords: the setting, or the default when it is out of range.
    static int IterationsSetting(CProfile& profile);

    // Whether a password is no longer than kMaxBytes.
    static bool IsWithinLimit(const QString& text);
    // A new block for the password (at most kMaxBytes) with a fresh random salt; false when the
    // text is too long or no random salt could be had.
    static bool Make(const QByteArray& utf8, int iterations, AdminPasswordBlock& out);
    // Compares in constant time. An empty block is no password and never matches.
    static Check Verify(const AdminPasswordBlock& block, const QByteArray& utf8);
    static bool IsVerifiable(const AdminPasswordBlock& block);
};
