#pragma once
#include <string>
#include <vector>

// Finds an expected reply text in a stream of bytes, one byte at a time. A reply that follows a
// partial match of itself is still found ("chechecking" holds "checking"): on a mismatch the
// matcher falls back to the longest part already seen that can still begin the text.
class CTextMatcher
{
public:
    enum Outcome
    {
        Matched,  // the last byte completed the text
        Partial,  // the last byte belongs to a possible start of the text
        Stray,    // the last byte cannot be part of the text
    };

    explicit CTextMatcher(std::string text);
    Outcome Feed(unsigned char byte);
    void Reset() { m_position = 0; }

private:
    std::string m_text;
    std::vector<size_t> m_fallback;
    size_t m_position = 0;
};
