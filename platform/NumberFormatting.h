#pragma once
#include <cstdarg>
#include <cstddef>

// printf formatting of numbers as the C locale writes them ("2.5", never "2,5"), whatever
// locale the desktop gave the C runtime: every number the program shows, prints, stores or
// copies reads the same on every machine.
int FormatNumberInto(char* buffer, std::size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
int FormatNumberIntoV(char* buffer, std::size_t size, const char* format, va_list args);

// Sets the C runtime's numbers back to the C locale. The toolkit takes the desktop's locale for
// the whole C runtime when the application object is made; call this right after.
void UseCLocaleNumbers();
