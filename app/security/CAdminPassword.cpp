/*
 * Turns a password's UTF-8 bytes into a 16-byte block made of a random salt and a truncated
 * PBKDF2-HMAC-SHA256 hash, and checks a password against such a block. Make and Verify both hash
 * through Derive, so a block checks only with the salt, iteration count and byte counts it was
 * made with. The form tag and the iteration count travel in the block itself. An all-zero block is
 * kept for "no password": Make never returns one, and Verify never matches one.
 */
#include "CAdminPassword.h"

#include "CProfile.h"
#include "CShiftJisText.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>

const char* const CAdminPassword::kIterationsKey = "Password-Iterations";

namespace {

bool Derive(const QByteArray& utf8, const BYTE* salt, int iterations, BYTE* out)
{
    // OpenSSL returns 1 on success; anything else is a failure, and callers then treat the output
    // bytes as no result.
    return PKCS5_PBKDF2_HMAC(utf8.constData(), static_cast<int>(utf8.size()), salt, AdminPasswordBlock::kSaltBytes,
                             iterations, EVP_sha256(), AdminPasswordBlock::kHashBytes, out)
        == 1;
}

} // namespace

bool AdminPasswordBlock::IsEmpty() const
{
    return std::all_of(bytes.begin(), bytes.end(), [](BYTE b) { return b == 0; });
}

int CAdminPassword::IterationsSetting(CProfile& profile)
{
    return profile.GetProfileInt(QStringLiteral("Settings"), QString::fromLatin1(kIterationsKey), kDefaultIterations);
}

bool CAdminPassword::IsWithinLimit(const QString& text)
{
    return CShiftJisText::ByteLength(text) <= static_cast<std::size_t>(kMaxBytes);
}

bool CAdminPassword::Make(const QByteArray& utf8, int iterations, AdminPasswordBlock& out)
{
    // The byte limit is checked on the text decoded from the bytes, counted as the password fields
    // count it. An iteration count outside 1..kMaxIterations is refused before any hashing is
    // done.
    if (!IsWithinLimit(QString::fromUtf8(utf8)) || iterations < 1 || iterations > kMaxIterations)
        return false;
    AdminPasswordBlock block;
    block.form = kForm;
    block.iterations = static_cast<DWORD>(iterations);
    // All zero means "no password"; a password must never come out as that.
    do {
        // Each pass draws a fresh salt and hashes into the bytes that follow it. The loop repeats
        // only when salt and hash together come out all zero.
        if (RAND_bytes(block.bytes.data(), AdminPasswordBlock::kSaltBytes) != 1)
            return false;
        if (!Derive(utf8, block.bytes.data(), iterations, block.bytes.data() + AdminPasswordBlock::kSaltBytes))
            return false;
    } while (block.IsEmpty());
    out = block;
    // The local copy is wiped once out holds the block.
    OPENSSL_cleanse(block.bytes.data(), block.bytes.size());
    return true;
}

bool CAdminPassword::IsVerifiable(const AdminPasswordBlock& block)
{
    return block.form == kForm && block.iterations >= 1 && block.iterations <= static_cast<DWORD>(kMaxIterations);
}

CAdminPassword::Check CAdminPassword::Verify(const AdminPasswordBlock& block, const QByteArray& utf8)
{
    // This test comes before the form check, so an empty block reports Mismatch even though its
    // form and iterations are 0.
    if (block.IsEmpty())
        return Check::Mismatch;
    if (!IsVerifiable(block))
        return Check::Unverifiable;
    if (!IsWithinLimit(QString::fromUtf8(utf8)))
        return Check::Mismatch;
    BYTE hash[AdminPasswordBlock::kHashBytes];
    if (!Derive(utf8, block.bytes.data(), static_cast<int>(block.iterations), hash))
        return Check::Mismatch;
    // CRYPTO_memcmp takes the same time wherever the bytes first differ.
    const bool same = CRYPTO_memcmp(hash, block.bytes.data() + AdminPasswordBlock::kSaltBytes, sizeof hash) == 0;
    OPENSSL_cleanse(hash, sizeof hash);
    return same ? Check::Match : Check::Mismatch;
}
