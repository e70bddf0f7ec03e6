/*
 * Formats numbers under the C locale switched in for this thread only during each call, leaving
 * other threads untouched; UseCLocaleNumbers instead sets the process-wide numeric category.
 */
#include "NumberFormatting.h"

#include <clocale>
#include <cstdio>
#include <locale.h>

namespace {

locale_t CLocale()
{
    // Made on the first call and kept for the rest of the program.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// The C locale for this thread while it lives; other threads keep theirs.
class ThreadCLocale
{
public:
    ThreadCLocale() : m_previous(uselocale(CLocale())) {}
    ~ThreadCLocale() { uselocale(m_previous); }
    ThreadCLocale(const ThreadCLocale&) = delete;
    ThreadCLocale& operator=(const ThreadCLocale&) = delete;

private:
    locale_t m_previous;
};

} // namespace

int FormatNumberIntoV(char* buffer, std::size_t size, const char* format, va_list args)
{
    // The guard restores the thread's previous locale once vsnprintf returns.
    const ThreadCLocale c;
    return std::vsnprintf(buffer, size, format, args);
}

int FormatNumberInto(char* buffer, std::size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int length = FormatNumberIntoV(buffer, size, format, args);
    va_end(args);
    return length;
}

void UseCLocaleNumbers()
{
    std::setlocale(LC_NUMERIC, "C");
}
