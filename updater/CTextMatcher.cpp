/*
 * Implements the byte-by-byte search as a Knuth–Morris–Pratt matcher: the constructor precomputes
 * the fallback table, and Feed advances one position kept between calls.
 */
#include "CTextMatcher.h"

#include <utility>

CTextMatcher::CTextMatcher(std::string text)
    : m_text(std::move(text))
    , m_fallback(m_text.size(), 0)
{
    // m_fallback[i]: length of the longest proper border of text[0..i].
    size_t border = 0;
    for (size_t i = 1; i < m_text.size(); ++i) {
        while (border > 0 && m_text[i] != m_text[border])
            border = m_fallback[border - 1];
        if (m_text[i] == m_text[border])
            ++border;
        m_fallback[i] = border;
    }
}

CTextMatcher::Outcome CTextMatcher::Feed(unsigned char byte)
{
    if (m_text.empty())
        return Stray;
    const char c = static_cast<char>(byte);
    // On a mismatch, drop to the longest border: matching "checking", after "chec" an 'h' falls
    // back to 1 (border "c") and then advances to 2.
    while (m_position > 0 && m_text[m_position] != c)
        m_position = m_fallback[m_position - 1];
    if (m_text[m_position] == c)
        ++m_position;
    if (m_position == m_text.size()) {
        m_position = 0;
        return Matched;
    }
    return m_position > 0 ? Partial : Stray;
}
