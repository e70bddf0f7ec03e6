#pragma once
// The delay plug-in interface answered by a delay manager (the output delays or a crossover
// group's driver alignment): its texts as the manager writes them.
#include "DelayUnits.h"
#include "IDelayInfo.h"

template <class Manager>
class CDelayInfoPart final : public IDelayInfo
{
public:
    explicit CDelayInfoPart(const Manager& manager) : m_manager(manager) {}
    int GetTimeText(int output, int memory, std::string* text) override
    {
        *text = m_manager.GetTimeText(output, memory);
        return 0;
    }
    int GetDistanceText(int output, int memory, std::string* text) override
    {
        *text = m_manager.GetDistanceText(output, memory);
        return 0;
    }
    int GetUnitText(std::string* text) override
    {
        *text = DelayUnits::GetUnitName();
        return 0;
    }

private:
    const Manager& m_manager;
};
