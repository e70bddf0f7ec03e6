#pragma once
#include "CCommRingBuffer.h"

// The receive ring of the TCP transport: the serial ring's rules at a smaller size.
class CSocketRingBuffer : public CCommRingBuffer
{
public:
    static constexpr int SocketRingSize = 4096;
    CSocketRingBuffer() : CCommRingBuffer(SocketRingSize) {}
};
