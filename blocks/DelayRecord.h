#pragma once
#include "WinTypes.h"

class CDataMan;

// Writing the delay record of an output (Layout0853::Delay) as the output delay block does it.
// (The driver alignment of a crossover group writes the same record without a step byte.)
// Value word: bits 16-31 the delay in samples, bits 8-15 the on byte, bits 0-7 the step byte.
namespace DelayRecord {

// Gives the record new delay and on bytes (bits 8-31 of newValue) and sends it. A member of a
// keep-offset group tells the other members how far it moved through its step byte, which
// holds a signed byte: a larger move goes out as several writes of at most 127 samples each,
// so every member moves by the whole amount. The local step byte is cleared after each send.
void Write(CDataMan& store, int record, DWORD newValue);
// The same with only the delay changed.
void WriteDelay(CDataMan& store, int record, int samples);

// Outputs j and j XOR 1 are stereo-linked when the top byte of their pair link word is 1.
bool IsPairLinked(const CDataMan& store, int output);
// Copies the output's whole value word to its stereo partner when the pair is linked.
void CopyToPartner(CDataMan& store, int output);

} // namespace DelayRecord
