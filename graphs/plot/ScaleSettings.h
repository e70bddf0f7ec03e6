#pragma once
// The frequency range and the value axes of one graph, kept by the unit so that a graph's ranges
// survive closing and reopening its editor. Not saved in documents.
#include "WinTypes.h"

enum GraphDisplayKind { DISPLAY_AMPLITUDE = 0, DISPLAY_PHASE = 1, DISPLAY_GROUP_DELAY = 2 };

// Value-axis limits by display kind, used when the axes are stepped.
struct ScaleLimits {
    double lowestBottom;
    double highestTop;
    double smallestStep;

    // The limits of kind (amplitude for an unknown kind).
    static const ScaleLimits& ForKind(int kind);
};

class ScaleSettings {
public:
    static constexpr int kValueCount = 11;
    enum Index { MIN_FREQUENCY = 0, MAX_FREQUENCY = 1 };
    static int TopIndex(int kind) { return 2 + 3 * kind; }
    static int BottomIndex(int kind) { return 3 + 3 * kind; }
    static int StepIndex(int kind) { return 4 + 3 * kind; }

    explicit ScaleSettings(int key = 0);

    int key;
    // An index outside 0..10 reads 0.0 and writes nothing.
    double GetValue(int index) const;
    void SetValue(int index, double value);

private:
    double m_values[kValueCount];
};
